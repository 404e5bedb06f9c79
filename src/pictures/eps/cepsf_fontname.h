#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/own_font_faces.h"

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

namespace platform {
class fontconfig_fonts;
}

// The font catalogue: the faces of the TrueType (.ttf), collection (.ttc) and OpenType (.otf)
// files in its folders; it maps a family name with style flags to the PostScript name the font
// file declares. fontconfig names the files that may hold a face, and only those are read, each
// once, so that a face the system lacks costs a query rather than a read of every font file.
// The program's own faces in the first folder are found without fontconfig: they lead the scan
// order, their folder being the first and their files TrueType files.
class cepsf_fontname {
 public:
  explicit cepsf_fontname(std::vector<std::filesystem::path> folders);
  ~cepsf_fontname();
  cepsf_fontname(const cepsf_fontname&) = delete;
  cepsf_fontname& operator=(const cepsf_fontname&) = delete;

  // True, with the name (which may be empty), for the first face whose family is exactly `face`,
  // whose style is exactly `style` (1 bold, 2 italic) and that has a best record. Faces are
  // taken in the order of a scan of the folders: the kinds in the order above, then the
  // folders in order, then the files of a folder and its subfolders sorted by path.
  bool find_postscript_name(std::string_view face, int style, std::string& out);
  // The first face, in the same order, whose best record declares the PostScript name; null
  // when none does.
  const cepsf_fontinfo* find_postscript_face(std::string_view postscript);

  // fontconfig over the system's fonts and the catalogue's folders, as the screen asks it; made
  // on first use.
  platform::fontconfig_fonts& fontconfig();

 private:
  using face_list = std::vector<std::unique_ptr<cepsf_fontinfo>>;

  // The first face in scan order with a best record that fits: the program's own file first, when
  // there is one, then the candidates under the name.
  const cepsf_fontinfo* first_face(const std::optional<std::filesystem::path>& own, bool family, std::string_view name,
                                   const std::function<bool(const cepsf_fontinfo&)>& fits);
  // The files of the folders that fontconfig lists under the name, in scan order; asked once.
  const std::vector<std::filesystem::path>& candidates(bool family, std::string_view name);
  // The faces of a file, read on first use; none when it cannot be read or holds no naming table.
  const face_list& faces_of(const std::filesystem::path& file);

  std::vector<std::filesystem::path> folders_;
  platform::own_font_faces own_;  // of the first folder
  std::map<std::filesystem::path, face_list> files_;
  std::map<std::pair<bool, std::string>, std::vector<std::filesystem::path>, std::less<>> candidates_;
  std::map<std::string, std::optional<std::string>> names_;  // by style and face: the answers given
  std::unique_ptr<platform::fontconfig_fonts> fontconfig_;  // made on first use
};

// The faces of a font file's naming tables: one for a TrueType or OpenType file, the first ten
// of a collection. `kind` is "ttf", "ttc" or "otf".
std::vector<std::unique_ptr<cepsf_fontinfo>> read_font_faces(std::string_view bytes, std::string_view kind);
