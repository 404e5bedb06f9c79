#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct _FcConfig;

namespace platform {

// The names fontconfig lists fonts by.
enum class font_name_kind { family, postscript };

// How a family's fonts are made, as fontconfig's font format tells: TrueType or OpenType
// outlines, other outlines (Type 1 and the like), or bitmaps only.
enum class font_family_kind { truetype, other_outline, bitmap };

struct font_family {
  std::string name;
  font_family_kind kind = font_family_kind::truetype;
};

// The font file that fontconfig picks for a family and style.
struct matched_font {
  std::string file;
  int index = 0;
};

// A fontconfig configuration: the system's fonts plus the program's font folder. Loading one reads
// the system's configuration files and font caches, so the process keeps one for each list of
// folders and every object made for that list holds a reference to it; fonts put into a folder
// after its first use in the process are not seen.
class fontconfig_fonts {
 public:
  // An empty folder adds nothing; a folder that cannot be added is ignored.
  explicit fontconfig_fonts(const std::filesystem::path& app_font_folder);
  // The system's fonts plus those of every folder the system's configuration does not list.
  explicit fontconfig_fonts(const std::vector<std::filesystem::path>& font_folders);

  // The best installed font for the family; fontconfig falls back to a default family when the
  // family is not installed. Nothing only when no font is installed at all. Each request is asked
  // of fontconfig once a process; any thread may ask.
  std::optional<matched_font> match(std::string_view family, bool bold, bool italic) const;
  // The font fontconfig ranks first for the code among those with a glyph for it, nearest the
  // family and style (a serif for a serif family); nothing when no installed font has one. Asked
  // once a process for each request, a miss too.
  std::optional<matched_font> match_covering(std::string_view family, bool bold, bool italic, char32_t code) const;

  // The files of the installed fonts that carry the name, as fontconfig compares names (case and
  // blanks ignored), sorted, without duplicates.
  std::vector<std::string> files_with_name(font_name_kind kind, std::string_view name) const;

  // Every family name of every installed font, sorted, without duplicates.
  std::vector<std::string> families() const;
  // The same families, each with the best kind among its fonts (TrueType before other outlines
  // before bitmaps).
  std::vector<font_family> family_kinds() const;

 private:
  // The answer to a request, asked of fontconfig only the first time; code 0 asks for no glyph.
  std::optional<matched_font> answer(std::string_view family, bool bold, bool italic, char32_t code) const;
  std::optional<matched_font> ask_match(std::string_view family, bool bold, bool italic, char32_t code) const;

  std::shared_ptr<_FcConfig> config_;  // the process's configuration for the folders
};

}  // namespace platform
