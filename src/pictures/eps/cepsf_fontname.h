#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The names of one face in one language: family (name id 1), subfamily (2), PostScript name (6).
struct epsf_fontinfo_t {
  std::string family;
  std::string subfamily;
  std::string postscript;
  std::uint16_t language = 0;
};

// One face of a font file, with one record per language in order of first appearance.
class cepsf_fontinfo {
 public:
  bool has_family(std::string_view family) const;
  // The record of the most preferred language (Macintosh English, then Windows English, then
  // language 43 hex); null when no record has such a language.
  const epsf_fontinfo_t* best() const;
  // 1 bold, 2 italic, from the best record's subfamily; 0 without a best record.
  int style() const;
  epsf_fontinfo_t& record(std::uint16_t language);
  // Keeps a name of id 1, 2 or 6; other ids are ignored.
  void set_name(std::uint16_t language, std::uint16_t name_id, std::string text);
  bool empty() const { return records_.empty(); }

  // The font file the face was read from, and its number inside a collection.
  std::filesystem::path file;
  int index = 0;

 private:
  std::vector<epsf_fontinfo_t> records_;
};

// The font catalogue: the faces of every TrueType (.ttf), collection (.ttc) and OpenType (.otf)
// file in its folders, read on the first lookup; it maps a family name with style flags to the
// PostScript name the font file declares.
class cepsf_fontname {
 public:
  explicit cepsf_fontname(std::vector<std::filesystem::path> folders);

  // True, with the name (which may be empty), for the first face whose family is exactly `face`,
  // whose style is exactly `style` (1 bold, 2 italic) and that has a best record.
  bool find_postscript_name(std::string_view face, int style, std::string& out);
  // The first face whose best record declares the PostScript name; null when none does.
  const cepsf_fontinfo* find_postscript_face(std::string_view postscript);
  // Reads the folders again: every file of the three kinds, in that order of kinds. Files that
  // cannot be read or hold no naming table add nothing.
  void scan_font_folder();

  const std::vector<std::unique_ptr<cepsf_fontinfo>>& faces() const { return faces_; }

 private:
  void read_file(const std::filesystem::path& file, std::string_view kind);

  std::vector<std::filesystem::path> folders_;
  std::vector<std::unique_ptr<cepsf_fontinfo>> faces_;
  bool scanned_ = false;
};

// The faces of a font file's naming tables: one for a TrueType or OpenType file, the first ten
// of a collection. `kind` is "ttf", "ttc" or "otf".
std::vector<std::unique_ptr<cepsf_fontinfo>> read_font_faces(std::string_view bytes, std::string_view kind);
