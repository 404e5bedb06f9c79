/*
 * Reads a family table once, in the constructor, and turns it into two maps of file paths, one by
 * family and style, one by PostScript name. The constructor never looks for the font files
 * themselves. Each lookup checks the disk anew, so a listed file that comes or goes later is seen
 * by the next call. Nothing changes the maps after construction.
 */
#include "platform/own_font_faces.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace platform {

namespace {

// A style of the table's style lists, with the word the font build ends its file names with.
struct style_name {
  std::string_view listed;
  std::string_view file_suffix;
};

// In the order of a family's files: regular, bold, italic, bold italic.
constexpr std::array<style_name, 4> styles = {{
    {"regular", "Regular"},
    {"bold", "Bold"},
    {"italic", "Italic"},
    {"bold-italic", "BoldItalic"},
}};

// Bold adds 1 and italic adds 2, so bold italic is slot 3. This must agree with the order of
// styles, since the constructor fills the slots by position there and find reads them by this
// number.
std::size_t style_slot(bool bold, bool italic) { return (bold ? 1 : 0) + (italic ? 2 : 0); }

}  // namespace

own_font_faces::own_font_faces(const std::filesystem::path& folder) {
  if (folder.empty()) return;
  // A table that cannot be opened ends the loop below at once and leaves both maps empty, so every
  // lookup answers nothing.
  std::ifstream table(folder / "families.tsv");
  // The folder as fontconfig names the files it adds from it.
  const std::filesystem::path base = (folder / "").lexically_normal().parent_path();
  std::string line;
  while (std::getline(table, line)) {
    if (line.empty() || line.front() == '#') continue;
    // family, glyph set, styles
    std::istringstream fields(line);
    std::string family;
    std::string glyphs;
    std::string listed;
    // The third read takes the rest of the line. A line with fewer than three fields, or with
    // nothing after the second tab, is skipped before it makes a family entry.
    if (!std::getline(fields, family, '\t') || !std::getline(fields, glyphs, '\t') || !std::getline(fields, listed)) {
      continue;
    }
    std::string compact = family;
    compact.erase(std::remove(compact.begin(), compact.end(), ' '), compact.end());
    // A family listed on several lines keeps one entry, and the styles of those lines add up in
    // it.
    std::array<std::filesystem::path, 4>& files = families_[family];
    std::istringstream words(listed);
    std::string word;
    while (std::getline(words, word, ',')) {
      const auto style =
          std::find_if(styles.begin(), styles.end(), [&word](const style_name& s) { return s.listed == word; });
      // Words must match exactly: in "bold, italic" the second word starts with a blank and is
      // passed over.
      if (style == styles.end()) continue;
      const std::string postscript = compact + '-' + std::string(style->file_suffix);
      // The family "Some Sans" with "bold-italic" gives "SomeSans-BoldItalic.ttf" in slot 3.
      files[static_cast<std::size_t>(style - styles.begin())] = base / (postscript + ".ttf");
      by_postscript_.emplace(postscript, base / (postscript + ".ttf"));
    }
  }
}

std::optional<std::filesystem::path> own_font_faces::find(std::string_view family, bool bold, bool italic) const {
  const auto found = families_.find(family);
  if (found == families_.end()) return std::nullopt;
  const std::filesystem::path& file = found->second[style_slot(bold, italic)];
  std::error_code error;
  // An empty path is a style the table did not list. With the error code passed in, a failing file
  // check answers false instead of throwing.
  if (file.empty() || !std::filesystem::is_regular_file(file, error)) return std::nullopt;
  return file;
}

std::optional<std::filesystem::path> own_font_faces::find_postscript(std::string_view postscript) const {
  const auto found = by_postscript_.find(postscript);
  std::error_code error;
  if (found == by_postscript_.end() || !std::filesystem::is_regular_file(found->second, error)) return std::nullopt;
  return found->second;
}

bool own_font_faces::has_family(std::string_view family) const {
  return find(family, false, false) || find(family, true, false) || find(family, false, true) ||
         find(family, true, true);
}

}  // namespace platform
