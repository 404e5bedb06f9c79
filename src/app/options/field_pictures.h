#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "app/palettes/palette_art.h"
#include "app/options/spacing_page_catalogue.h"
#include "editing/caction_definestylesheet.h"

namespace platform {
class font_engine;
}

// The explanatory picture of a field of the style sheet's pages: a small equation that the editor
// builds from an edit script and lays out with the sheet's settings, and the length the field sets
// marked on it.
struct field_sample {
  const char* page;      // the page's class name ("CDefineSizePage" for the sizes)
  std::int32_t picture;  // the page's picture number of the field
  const char* script;    // edit script building the equation from an empty one
  // The length is a blank between two parts of one node's ink (an accent over its letter), found
  // by comparing the painted pictures rather than the layout's edges.
  bool ink_gap = false;
};

// Every page's samples, by page in tab order and by picture number.
std::span<const field_sample> field_samples();
const field_sample* field_sample_of(std::string_view page, std::int32_t picture);

// Whether a field's picture marks its length. Not for lengths the editor's layout does not show
// (drawn only, thresholds, settings of exported pictures alone) nor where no pair of layout edges
// bounds the length itself (an accent's height, the radical sign's parts, overhangs past a box edge).
bool field_picture_marked(std::string_view page, std::int32_t picture);

// The settings entry a page's picture number stands for.
enum class entry_table { spacing, size };
struct field_entry {
  entry_table table;
  std::int32_t index;
  spacing_control control = spacing_control::unit_field;
  // A choice's picture shows the entry at its own choice instead of the sheet's value.
  std::optional<float> value;
};
std::optional<field_entry> field_entry_of(std::string_view page, std::int32_t picture);

// The marked length in the picture's device pixels: along y (vertical) or x from `from` to `to`,
// standing at `across` on the other axis.
struct picture_mark {
  bool vertical = true;
  std::int32_t from = 0;
  std::int32_t to = 0;
  std::int32_t across = 0;
  std::int32_t extent() const { return to - from; }
};

struct field_picture {
  palette_picture image;  // white made transparent
  std::optional<picture_mark> mark;
};

// Draws a sample into a picture of width x height pixels at a device pixel ratio, laid out with the
// settings and the entry's value from them. The mark is the pair of box, ink or baseline edges of
// the laid-out equation whose distance follows the entry's value: of the pairs whose distance
// changes at least half as much as the most when the value changes, the one whose distance is most
// nearly in proportion to the value. No mark when the value moves nothing in the sample or the
// field is not marked.
field_picture draw_field_picture(platform::font_engine& fonts, const ceqn_settings_tables& settings,
                                 const field_sample& sample, std::int32_t width, std::int32_t height,
                                 std::int32_t ratio);

// A script's equation without a mark, as large as fits: tab images and shape pictures.
palette_picture draw_sample_picture(platform::font_engine& fonts, const ceqn_settings_tables& settings,
                                    const char* script, std::int32_t width, std::int32_t height, std::int32_t ratio);
