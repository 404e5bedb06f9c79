/*
 * Measures an equation and turns the measures into the size bar's texts. Measuring may go through
 * a temporary copy laid out at the requested zoom; the result carries the rate its lengths belong
 * to, and the formatting step divides by that rate to get points before converting to the chosen
 * unit.
 */
#include "app/bars/size_bar_fields.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/options/unit_text.h"
#include "core/mystring.h"
#include "core/rounding.h"
#include "editing/ceqn_document_file.h"
#include "model/elements/geometry_rects.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/settings/spacing_entries.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"

namespace {

constexpr int pica_index = 4;

// Takes points, rounds them to whole ones and splits them into picas of twelve: 39 points read
// "3p3".
std::string pica_text(float points) {
  const int p = round_to_int(points);
  char text[32];
  std::snprintf(text, sizeof text, "%0dp%0d", p / 12, p % 12);
  return text;
}

}  // namespace

std::array<std::string, 7> size_bar_texts(const size_bar_measures& measures, int unit_index) {
  // A rate of 0 is taken as 100, since the lengths are divided by it.
  const std::uint32_t rate = measures.view_rate == 0 ? 100 : measures.view_rate;
  const auto points = [rate](std::int64_t length) {
    // A width of 240 at rate 200 gives 120 points. Width and height lose their sign here, while
    // the baseline below keeps it.
    return static_cast<float>(static_cast<double>(std::llabs(length)) * 100.0 / static_cast<double>(rate));
  };
  const float lengths[3] = {points(measures.width), points(measures.height),
                            static_cast<float>(static_cast<double>(measures.baseline) * 100.0 / static_cast<double>(rate))};
  std::array<std::string, 7> texts;
  if (unit_index == pica_index) {
    for (std::size_t i = 0; i < 3; ++i) texts[i] = pica_text(lengths[i]);
    // Margins are converted to points, not picas, because pica_text does the splitting itself.
    for (std::size_t i = 0; i < 4; ++i) texts[3 + i] = pica_text(measures.margins[i].convert_to(cunit::pt, 0));
    return texts;
  }
  const bool known = unit_index >= 0 && unit_index < static_cast<int>(size_bar_units.size());
  const std::int32_t unit = known ? size_bar_units[static_cast<std::size_t>(unit_index)].unit : cunit::pt;
  for (std::size_t i = 0; i < 3; ++i) texts[i] = format_decimal(cunit(cunit::pt, lengths[i]).convert_to(unit, 0), 2, false);
  for (std::size_t i = 0; i < 4; ++i) texts[3 + i] = format_decimal(measures.margins[i].convert_to(unit, 0), 3, false);
  return texts;
}

size_bar_measures size_bar_measures_of(const ceqn& equation, std::uint32_t zoom) {
  // Declared outside the block because measured may point into the copy until the function
  // returns.
  std::unique_ptr<ceqn_editor> copy;
  const ceqn* measured = &equation;
  if (zoom != 0 && equation.view_rate != zoom && equation.root() != nullptr) {
    mystring text;
    ceqn_export_mgr writer;
    // When writing or loading fails, measured stays on the original equation, and its own rate is
    // reported with the lengths.
    if (writer.write_document(equation, text)) copy = load_document_text(text.view(), zoom);
    if (copy != nullptr && copy->root() != nullptr) measured = copy.get();
  }
  size_bar_measures measures;
  measures.view_rate = measured->view_rate;
  if (measured->root() == nullptr) return measures;
  myrect box;
  myrect extent;
  bounding_rects(measured->root(), measured->nudges, measured->view_rate, box, extent);
  measures.width = box.width();
  measures.height = box.height();
  measures.baseline = measured->root()->baseline;
  measures.margins = {measured->spacing(spacing_top_margin), measured->spacing(spacing_left_margin),
                      measured->spacing(spacing_right_margin), measured->spacing(spacing_bottom_margin)};
  return measures;
}
