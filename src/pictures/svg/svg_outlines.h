#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

// The glyph outlines of the program's math fonts, read from the outline resources (one SVG "font"
// element a face, "<resource id>.svg" in the outline folder) as a face is first asked for.
// Outlines are in units of 1/1000 em, y upwards from the baseline.
class svg_outline_set {
 public:
  explicit svg_outline_set(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The outline of a code in the face with that key ("family", "family-bold", ...); null when
  // the face is not one of ours, its resource is missing, or it has no such glyph.
  const std::string* outline(std::string_view key, std::uint32_t code);

 private:
  std::filesystem::path folder_;
  std::map<std::string, std::map<std::uint32_t, std::string>, std::less<>> faces_;
};

// The process-wide outline set of a folder, so that each resource is read once per process.
// The UI thread alone exports pictures.
svg_outline_set& svg_outlines_in(const std::filesystem::path& folder);

// The glyphs of one outline resource by code: the "d" of each "glyph" element under the code its
// "unicode" attribute names (one character, or a character reference). Other lines are skipped.
std::map<std::uint32_t, std::string> read_svg_outlines(std::string_view resource);
