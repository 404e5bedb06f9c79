#include "pictures/eps/eps_document.h"

#include <cmath>

#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/settings/cunit.h"
#include "model/elements/geometry_rects.h"
#include "pictures/eps/eps_body.h"
#include "pictures/eps/eps_fonts.h"
#include "pictures/eps/eps_header_lines.h"
#include "pictures/eps/epsf_items.h"
#include "pictures/eps/picture_items.h"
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
                std::string& body, std::vector<epsf_fontname_t>* composed) {
  document.clear();
  body.clear();
  eps_export_context ctx(equation, options, catalogue);
  const export_layout layout(equation);
  eps_item_tree items;
  if (equation.root() != nullptr && !items.collect(equation, equation.root(), myrect{})) return false;
  eps_write_body(ctx, items.items(), body);
  const eps_header_input in = header_input(equation);
  for (const eps_header_line line : eps_header_lines) line(ctx, in, document);
  append_procedures(ctx, document);
  std::string background;
  append_background(ctx, in, background);
  body.insert(0, background);
  document += body;
  document += "end QJDEF restore\r";
  if (composed != nullptr) *composed = ctx.composed;
  if (!ctx.composed.empty()) {
    platform::current_services().prompter.show(eps_composed_names_text(ctx) + "\n\n" + std::string(composed_warning),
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
