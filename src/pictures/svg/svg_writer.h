#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/myrbtree.h"
#include "pictures/svg/svg_markup.h"
#include "pictures/svg/svg_outlines.h"

class ceq;
class ceqn;
struct epsf_t;

// The options and settings an SVG export reads.
struct svg_options {
  bool xml_header = true;      // "SVGExportXMLHeader": begin with the XML declaration
  bool indent = false;         // "MathMLImpIndentOutput": one element a line
  bool embed_glyphs = true;    // "SVGExportEmbedQJFonts": draw the program's fonts' glyphs as paths
  float export_rate = 200.0f;  // "ExportRate": picture scale in percent
  bool color_in_gray = false;  // "SColorInGray"
  std::filesystem::path outline_folder;  // the outline resources of the program's fonts
};

// The options with the view settings of the installed services.
svg_options current_svg_options();

// The codes drawn in one face, keyed "family", "family-bold", "family-italic" or
// "family-bold-italic"; codes in order of first use, each once.
struct svg_fontuse_t {
  std::string key;
  std::vector<std::uint16_t> codes;
};

// The key of a face in a style (bit 0 bold, bit 1 italic): "family", "family-bold",
// "family-italic" or "family-bold-italic".
std::string svg_font_key(std::string_view font, std::int32_t style);

// A number as a default-formatted stream writes it: six significant digits.
std::string svg_float_text(double value);
// A number with three decimals, as path data and the root's sizes take it.
std::string svg_fixed_text(double value);
// The same appended to a text.
void svg_append_float(std::string& out, double value);
void svg_append_fixed(std::string& out, double value);

// The writer of one SVG export: it walks the drawing items of an equation laid out at 3200
// percent (32 layout units a point) and builds the document in points.
class csvg_writer {
 public:
  csvg_writer(ceqn& equation, const svg_options& options);
  csvg_writer(const csvg_writer&) = delete;
  csvg_writer& operator=(const csvg_writer&) = delete;

  // The whole document carrying `data` in its leading comment; false, with `out` empty, when the
  // document holds a character XML forbids.
  bool write_document(const myrbtree<epsf_t*>& items, std::string_view data, std::string& out);

  // Where the drawing elements go: one level below the root, in drawing order.
  svg_markup& markup() { return markup_; }
  // The elements written so far.
  const std::string& elements() const { return elements_; }

  // The drawing elements of the items in the items' order.
  void write_elements(const myrbtree<epsf_t*>::node* entry);
  // The background and the rule below a line of a box node, for the item and its chain.
  void write_box_node(const epsf_t* first);

  // One "text" element of a glyph at (x, y) in points; style bit 0 bold, bit 1 italic. Codes
  // below 256 are Windows-1252 codes, larger ones Unicode values.
  void write_glyph(double x, double y, std::uint32_t code, std::string_view font, double size, std::int32_t style,
                   std::uint32_t color_index);
  // The same with the fill given as text; `stretch` widens the glyph about its origin.
  void write_glyph_rgb(double x, double y, std::uint32_t code, std::string_view font, double size, std::int32_t style,
                       std::string_view fill, double stretch = 1.0);

  void add_font_use(std::string_view key, std::uint16_t code);
  const std::vector<svg_fontuse_t>& font_uses() const { return font_uses_; }
  // "clip0", "clip1", ... within one document.
  std::string next_clip_id();
  // "#rrggbb" of a colour of the equation's table; grey when the options ask for it.
  std::string color_text(std::uint32_t color_index) const;
  // A rectangle filled in a colour of the equation's table, its place and size in points.
  void filled_rect(std::uint32_t color_index, double x, double y, double width, double height);
  std::string rgb_text(int red, int green, int blue) const;

  ceqn& equation() { return eqn_; }
  const svg_options& options() const { return options_; }

 private:
  // With embedding on, draws a glyph of the program's fonts through its outline; false when it has
  // none, and the glyph is then written as text.
  bool write_embedded_glyph(double x, double y, std::uint32_t code, std::string_view key, double size,
                            std::string_view fill, double stretch);
  // The glyph's character as the content of the open element.
  void write_glyph_char(std::uint32_t code);
  // The "defs" element of the outlines drawn.
  void write_embedded_outlines(svg_markup& root) const;

  ceqn& eqn_;
  svg_options options_;
  std::string elements_;
  svg_markup markup_;
  std::vector<svg_fontuse_t> font_uses_;
  svg_outline_set& outlines_;
  std::vector<std::pair<std::string, const std::string*>> embedded_;  // outline ids and paths, in first use
  std::int32_t clip_counter_ = 0;
};
