#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The faces of the program's own fonts, known from the folder's "families.tsv" without asking
// fontconfig, whose set-up is most of a short run's cost. The font build writes a family's face
// of a style as "<family without blanks>-<Style>.ttf", a face fontconfig gives for the family's
// name and style, and names it with the file's name without ".ttf" as its PostScript name.
class own_font_faces {
 public:
  // No faces when the folder has no family table.
  explicit own_font_faces(const std::filesystem::path& folder);

  // The file of the family's face in the style, when the table lists it and the file is there;
  // the family as the font tables name it.
  std::optional<std::filesystem::path> find(std::string_view family, bool bold, bool italic) const;
  // The file of the face the table gives the PostScript name, when the file is there.
  std::optional<std::filesystem::path> find_postscript(std::string_view postscript) const;
  // True when the family has a face whose file is there: fontconfig then lists the family.
  bool has_family(std::string_view family) const;

 private:
  // The files of a family by style: regular, bold, italic, bold italic; empty for a style it lacks.
  std::map<std::string, std::array<std::filesystem::path, 4>, std::less<>> families_;
  std::map<std::string, std::filesystem::path, std::less<>> by_postscript_;
};

}  // namespace platform
