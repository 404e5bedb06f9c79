/*
 * Builds the opening of an EPS file from a table of small writers that append to one shared string
 * and are meant to run in table order. Geometry comes in units of 1/32 point and is divided down
 * to points before the margins, already in points, are applied. The lines up to %%EndComments are
 * structured comments, and those after it are PostScript code that prepares the page for later
 * drawing.
 */
#include "pictures/eps/eps_header_lines.h"

#include <charconv>
#include <chrono>
#include <ctime>

#include "core/equation_data_codec.h"
#include "core/blob.h"
#include "core/mystring.h"
#include "model/tree/ceqn.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "pictures/eps/eps_document.h"
#include "pictures/eps/eps_export_context.h"
#include "pictures/eps/eps_fonts.h"
#include "pictures/eps/picture_items.h"
#include "platform/services.h"

namespace {

// 32 layout units make one point, so a coordinate of 80 is 2.5 points.
constexpr double units_per_point = 32.0;

void numbers(std::string& out, std::initializer_list<double> values) { append_fixed(out, values); }

void magic(eps_export_context&, const eps_header_input&, std::string& out) { out += "%!PS-Adobe-3.0 EPSF-3.0\r"; }

void bounding_box(eps_export_context& ctx, const eps_header_input& in, std::string& out) {
  for (const eps_bounding_rule& rule : eps_bounding_rules) {
    // The table has one row for each value of the option, so exactly one box is written.
    if (rule.use_min_bounding_box != ctx.options.use_min_bounding_box) continue;
    out += "%%BoundingBox: ";
    numbers(out, {rule.llx(in), rule.lly(in), rule.urx(in), rule.ury(in)});
    out += '\r';
  }
}

void creator(eps_export_context&, const eps_header_input&, std::string& out) {
  out += "%%Creator: Velmorant Solo Win v8.42\r";
}

void title(eps_export_context&, const eps_header_input&, std::string& out) {
  out += "%%Title: Velmorant Equation EPS\r";
}

void creation_date(eps_export_context&, const eps_header_input&, std::string& out) {
  const std::time_t now = std::chrono::system_clock::to_time_t(platform::current_services().clock_source.now());
  std::tm local{};
  localtime_r(&now, &local);
  out += "%%CreationDate: ";
  out += std::to_string(local.tm_year + 1900) + '.' + std::to_string(local.tm_mon + 1) + '.' +
         std::to_string(local.tm_mday);
  out += '\r';
}

void default_font_size(eps_export_context& ctx, const eps_header_input&, std::string& out) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, static_cast<float>(ctx.eqn.full_size_points()),
                                          std::chars_format::fixed, 1);
  out += "%%DefaultFontSize: ";
  out.append(text, error == std::errc() ? end : text);
  out += '\r';
}

void document_fonts(eps_export_context& ctx, const eps_header_input&, std::string& out) {
  bool first = true;
  for (const std::string& name : ctx.document_fonts) {
    // Only the first name carries the keyword, later ones continue it with %%+, and an empty list
    // writes nothing.
    out += first ? "%%DocumentFonts: " : "%%+ ";
    out += name;
    out += '\r';
    first = false;
  }
}

void baseline(eps_export_context&, const eps_header_input& in, std::string& out) {
  out += "%%Baseline: ";
  numbers(out, {in.extent.bottom / units_per_point + in.margin_top});
  out += '\r';
}

void dimensions(eps_export_context&, const eps_header_input& in, std::string& out) {
  // 72 points of 32 units make 2304 units an inch, so a height of 1152 prints as 0.5000.
  constexpr double units_per_inch = 72.0 * units_per_point;
  const auto inches = [](double v) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, static_cast<float>(v / units_per_inch),
                                            std::chars_format::fixed, 4);
    return std::string(text, error == std::errc() ? end : text);
  };
  out += "%%Dimensions: H=" + inches(in.root_box.height()) + "in, W=" + inches(in.root_box.width()) + "in\r";
}

void language_level(eps_export_context&, const eps_header_input&, std::string& out) { out += "%%LanguageLevel: 2\r"; }

// Left out whole when the document cannot be written or packed.
void data_block(eps_export_context& ctx, const eps_header_input&, std::string& out) {
  std::string packed;
  if (!packed_equation(ctx.eqn, packed)) return;
  const int packed_size = static_cast<int>(packed.size());
  std::string encoded(static_cast<std::size_t>(packed_length(packed_size)), '\0');
  const int length = pack_six_bit(packed.data(), encoded.data(), packed_size);
  if (length <= 0) return;
  encoded.resize(static_cast<std::size_t>(length));
  out += eps_data_block(encoded);
}

void end_comments(eps_export_context&, const eps_header_input&, std::string& out) { out += "%%EndComments\r"; }

// save keeps the interpreter's state under QJDEF for a later restore, and the new dictionary
// receives the definitions that follow.
void save(eps_export_context&, const eps_header_input&, std::string& out) { out += "/QJDEF save def 40 dict begin\r"; }

void page_origin(eps_export_context&, const eps_header_input& in, std::string& out) {
  // translate takes the top two numbers and scale then finds the 1 and -1 beneath them, so y grows
  // downwards from a new origin at united's left and bottom.
  out += "1 -1 ";
  numbers(out, {in.united.left / units_per_point, in.united.bottom / units_per_point});
  out += " translate scale\r";
}

void show_baseline(eps_export_context& ctx, const eps_header_input&, std::string& out) {
  // Written either way, because the marker code tests the variable when the file is interpreted.
  out += ctx.options.show_baseline ? "/SHOWBSLINE 1 def\r" : "/SHOWBSLINE 0 def\r";
}

void baseline_marker(eps_export_context&, const eps_header_input& in, std::string& out) {
  // With united.left 33 and a left margin of 2, the line starts at 32 / 32 - 2 = -1.
  const double h = (in.united.left - 1) / units_per_point - in.margin_left;
  const double j = (in.united.right + 1) / units_per_point + in.margin_right;
  const double i = (in.root_baseline - in.united.top + 1) / units_per_point;
  out += "SHOWBSLINE 1 eq {0 1.0 1.0 0 setcmykcolor .7 setlinewidth ";
  numbers(out, {h, i});
  out += " moveto ";
  numbers(out, {j, i});
  // The second stroke is white, thinner and 0.1 shorter at each end, which leaves a red line with
  // a white core.
  out += " lineto stroke \r 0 0 0 0 setcmykcolor .1 setlinewidth ";
  numbers(out, {h + 0.1, i});
  out += " moveto ";
  numbers(out, {j - 0.1, i});
  out += " lineto stroke} if\r";
}

}  // namespace

// Each edge moves out by 3 units, just under a tenth of a point, and then by its margin. The first
// row measures y upwards from united's bottom: with united.bottom 320, ink.bottom 285 and no
// margin, lly is (320 - 285 - 3) / 32 = 1. The second row uses united's edges without turning y
// over.
const std::array<eps_bounding_rule, 2> eps_bounding_rules = {{
    {true,
     [](const eps_header_input& in) { return (in.ink.left - 3) / units_per_point - in.margin_left; },
     [](const eps_header_input& in) { return (in.united.bottom - in.ink.bottom - 3) / units_per_point - in.margin_bottom; },
     [](const eps_header_input& in) { return (in.ink.right + 3) / units_per_point + in.margin_right; },
     [](const eps_header_input& in) { return (in.united.bottom - in.ink.top - in.united.top + 3) / units_per_point + in.margin_top; }},
    {false,
     [](const eps_header_input& in) { return (in.united.left - 3) / units_per_point - in.margin_left; },
     [](const eps_header_input& in) { return (in.united.top - 3) / units_per_point - in.margin_bottom; },
     [](const eps_header_input& in) { return (in.united.right + 3) / units_per_point + in.margin_right; },
     [](const eps_header_input& in) { return (in.united.bottom + 3) / units_per_point + in.margin_top; }},
}};

// The order matters: the file is recognised by its first characters, save opens the dictionary
// before SHOWBSLINE is defined in it, and the marker needs both that variable and the axes set by
// page_origin.
const std::array<eps_header_line, 16> eps_header_lines = {
    magic, bounding_box, creator, title, creation_date, default_font_size, document_fonts, baseline,
    dimensions, language_level, data_block, end_comments, save, page_origin, show_baseline, baseline_marker,
};
