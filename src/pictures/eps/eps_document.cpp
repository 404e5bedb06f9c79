#include "pictures/eps/eps_document.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/recent_values.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/settings/cunit.h"
#include "model/elements/geometry_rects.h"
#include "pictures/eps/cepsf_fontname.h"
#include "pictures/eps/eps_body.h"
#include "pictures/eps/eps_fonts.h"
#include "pictures/eps/eps_header_lines.h"
#include "pictures/eps/epsf_items.h"
#include "pictures/eps/eps_type42.h"
#include "pictures/eps/font_file_bytes.h"
#include "pictures/eps/picture_items.h"
#include "pictures/equation_data/picture_data_file.h"
#include "platform/fontconfig_fonts.h"
#include "platform/prompt.h"
#include "platform/services.h"

namespace {

constexpr std::size_t data_line_length = 100;
constexpr double units_per_point = 32.0;
constexpr std::int32_t margin_left = 57, margin_right = 58, margin_top = 59, margin_bottom = 60;

constexpr std::string_view composed_warning =
    "Could not get the PostScript name from a font used in the equation.\n"
    "Velmorant will compose the Postscript name but the EPS file may not be displayed/printed correctly.\n"
    "Please see if it has the used face(Bold or Italic) and use with caution.";

double margin(const ceqn& eqn, std::int32_t setting) { return eqn.spacing(setting).convert_to(cunit::pt, 100.0f); }

eps_header_input header_input(const ceqn& eqn) {
  eps_header_input in;
  in.margin_left = margin(eqn, margin_left);
  in.margin_right = margin(eqn, margin_right);
  in.margin_top = margin(eqn, margin_top);
  in.margin_bottom = margin(eqn, margin_bottom);
  const ceq* const root = eqn.root();
  if (root == nullptr) return in;
  myrect box;
  bounding_rects(root, eqn.nudges, eqn.view_rate, box, in.extent);
  in.united = united(box, in.extent);
  in.root_box = root->box;
  in.root_baseline = root->baseline;
  return in;
}

void append_background(eps_export_context& ctx, const eps_header_input& in, std::string& document) {
  if (ctx.eqn.back_color <= 1) return;
  const auto l = static_cast<int>(in.united.left - units_per_point * in.margin_left - 6);
  const auto t = static_cast<int>(in.united.top - units_per_point * in.margin_top - 6);
  const auto r = static_cast<int>(in.united.right + units_per_point * in.margin_right + 6);
  const auto b = static_cast<int>(in.united.bottom + units_per_point * in.margin_bottom + 6);
  document += "gsave\r";
  eps_color_command(ctx, document, static_cast<std::uint32_t>(ctx.eqn.back_color), 1);
  append_points(document, {static_cast<double>(l), static_cast<double>(t), static_cast<double>(r),
                           static_cast<double>(b)});
  document += " BUZ0line\rgrestore\r";
}

void append_procedures(const eps_export_context& ctx, std::string& document) {
  const auto used = [&ctx](eps_procedure p) { return ctx.used[p]; };
  const bool ellipse_group = used(eps_oval) || used(eps_rrect) || used(eps_rRrect) || used(eps_ovalfill) ||
                             used(eps_rrectfill) || used(eps_rRrectfill);
  const bool line = used(eps_line) || ctx.eqn.back_color > 1;
  for (const eps_procedure p : eps_prolog_order) {
    const bool wanted = p == eps_ellipse2 ? ellipse_group : p == eps_line ? line : used(p);
    if (!wanted) continue;
    for (const char c : eps_prolog_text(p)) document += c == '\n' ? '\r' : c;
  }
}

// A single-byte Type 42 font keeps every code of its face, so it depends on the font file and the
// name alone; the fonts of the faces used last are kept for the pictures after.
constexpr std::size_t kept_fonts = 16;

struct type42_font_key {
  font_file_key file;
  int index = 0;
  std::string name;
  bool operator==(const type42_font_key&) const = default;
};

std::shared_ptr<const std::string> type42_font(const cepsf_fontinfo& face, const std::string& name) {
  std::optional<font_file_key> file = font_file_key_of(face.file);
  if (!file) return nullptr;
  static recent_values<type42_font_key, std::string> kept(kept_fonts);
  return kept.find_or_make({std::move(*file), face.index, name}, [&face, &name]() -> std::shared_ptr<const std::string> {
    const std::optional<std::string> bytes = read_picture_file(face.file);
    if (!bytes) return nullptr;
    std::optional<std::string> font = eps_type42_font(*bytes, face.index, name);
    if (!font) return nullptr;
    return std::make_shared<const std::string>(std::move(*font));
  });
}

// A composite font depends on the font file, the name and the characters it shows; the fonts
// of the pictures made last are kept, by bytes, for the pictures after.
constexpr std::size_t kept_wide_font_bytes = 32u << 20;

struct wide_font_key {
  font_file_key file;
  int index = 0;
  std::string name;
  std::map<std::uint16_t, char32_t> characters;
  bool operator==(const wide_font_key&) const = default;
};

// Double-byte text under a name is drawn by a composite font over the face fontconfig resolves
// for it, as the screen draws it; the body noted the character of each code it shows.
std::shared_ptr<const std::string> wide_font(const std::string& name, const eps_export_context::wide_text& text,
                                             cepsf_fontname& catalogue) {
  const std::optional<platform::matched_font> match =
      catalogue.fontconfig().match(text.face, (text.style & 1) != 0, (text.style & 2) != 0);
  if (!match) return nullptr;
  std::optional<font_file_key> file = font_file_key_of(match->file);
  if (!file) return nullptr;
  const wide_font_key key{std::move(*file), match->index, name, text.characters};
  static recent_values<wide_font_key, std::string> kept(
      kept_wide_font_bytes, [](const wide_font_key&, const std::string& font) { return font.size(); });
  return kept.find_or_make(key, [&]() -> std::shared_ptr<const std::string> {
    const std::shared_ptr<const std::string> bytes = font_file_bytes(match->file);
    if (bytes == nullptr) return nullptr;
    std::optional<std::string> font = eps_wide_font(*bytes, match->index, name, text.characters);
    if (!font) return nullptr;
    return std::make_shared<const std::string>(std::move(*font));
  });
}

// The faces the body names, each carried as a Type 42 font, so that the picture draws the same
// glyphs wherever it is printed. A face whose file is not a TrueType font stays a reference.
// Answers the names the picture carries a font for.
std::set<std::string, std::less<>> append_fonts(eps_export_context& ctx, std::string& document) {
  std::set<std::string, std::less<>> carried;
  for (const std::string& name : ctx.document_fonts) {
    const auto wide = ctx.wide.find(name);
    // Single-byte text under the name takes precedence: a composite font would read it as pairs.
    if (wide != ctx.wide.end() && !ctx.single_byte_fonts.contains(name)) {
      if (const std::shared_ptr<const std::string> font = wide_font(name, wide->second, ctx.catalogue)) {
        document += *font;
        carried.insert(name);
      }
    } else if (const cepsf_fontinfo* const face = ctx.catalogue.find_postscript_face(name)) {
      if (const std::shared_ptr<const std::string> font = type42_font(*face, name)) {
        document += *font;
        carried.insert(name);
      }
    }
  }
  return carried;
}

}  // namespace

std::string eps_data_block(std::string_view encoded) {
  std::string block = "%%QJFDataBegin";
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    if (i % data_line_length == 0) block += "\r%% ";
    block += encoded[i];
  }
  block += "\r%%QJFDataEnd\r";
  return block;
}

bool eps_export(ceqn& equation, const eps_options& options, cepsf_fontname& catalogue, std::string& document,
                std::string& body, std::vector<epsf_fontname_t>* composed,
                std::vector<eps_outline_glyph>* outline_glyphs) {
  document.clear();
  body.clear();
  eps_export_context ctx(equation, options, catalogue);
  const export_layout layout(equation);
  eps_item_tree items;
  if (equation.root() != nullptr && !items.collect(equation, equation.root(), myrect{})) return false;
  eps_write_body(ctx, items.items(), body);
  eps_header_input in = header_input(equation);
  in.ink = ctx.backgrounds ? united(in.extent, *ctx.backgrounds) : in.extent;
  for (const eps_header_line line : eps_header_lines) line(ctx, in, document);
  append_procedures(ctx, document);
  const std::set<std::string, std::less<>> carried = append_fonts(ctx, document);
  std::string background;
  append_background(ctx, in, background);
  body.insert(0, background);
  document += body;
  document += "end QJDEF restore\r";
  if (composed != nullptr) *composed = ctx.composed;
  if (outline_glyphs != nullptr) {
    *outline_glyphs = std::move(ctx.outline_glyphs);
    for (eps_outline_glyph& glyph : *outline_glyphs) {
      glyph.begin += background.size();
      glyph.end += background.size();
    }
  }
  // The warning names the faces of one picture but says the same for every picture: once a run.
  // A composed name the picture carries a font under draws wherever the picture goes.
  std::vector<epsf_fontname_t> missing;
  for (const epsf_fontname_t& record : ctx.composed) {
    if (!carried.contains(record.composed)) missing.push_back(record);
  }
  const platform::services& services = platform::current_services();
  if (!missing.empty() && !services.state.composed_font_names_reported) {
    services.state.composed_font_names_reported = true;
    services.prompter.show(eps_composed_names_text(missing) + "\n\n" + std::string(composed_warning),
                           platform::message_buttons::ok, platform::message_icon::warning);
  }
  return true;
}

myrect eps_bounding_box(ceqn& equation) {
  const export_layout layout(equation);
  const ceq* const root = equation.root();
  if (root == nullptr) return {};
  const myrect& box = root->box;
  return {static_cast<std::int32_t>(std::floor(box.left / units_per_point - margin(equation, margin_left))),
          static_cast<std::int32_t>(std::floor(box.top / units_per_point - margin(equation, margin_top))),
          static_cast<std::int32_t>(std::ceil(box.right / units_per_point + margin(equation, margin_right))),
          static_cast<std::int32_t>(std::ceil(box.bottom / units_per_point + margin(equation, margin_bottom)))};
}
