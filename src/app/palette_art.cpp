/*
 * Draws the pictures of palette sheets and buttons by really inserting each item into a throwaway
 * editor and painting the result off screen. The item is measured, shrunk if it is too large for
 * its cell, painted, and copied pixel by pixel into an opaque white picture. When the drawing is
 * done, white is turned into transparency, so the picture can lie on a background of another
 * colour. Sizes come from the palette scale in unscaled pixels and are multiplied by the ratio
 * before anything is drawn.
 */
#include "app/palette_art.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/palette_categories.h"
#include "app/palette_scale.h"
#include "editing/ceqn_draw.h"
#include "editing/ceqn_editor.h"
#include "model/elements/geometry_rects.h"
#include "platform/image_canvas.h"

namespace {

constexpr int max_sheet_rows = 8;
constexpr int min_sheet_columns = 4;
// The view rate, percent, at which an item is drawn in a cell of code 0; larger items shrink to
// fit their cell.
constexpr double item_rate = 150.0;
// Pixels kept free around an item inside its cell, at code 0.
constexpr int cell_padding = 2;
constexpr std::uint32_t opaque_white = 0xFFFFFFFF;

// The reference points into the editor, which must outlive it. A kind other than template means
// the symbol table, so the public functions check the kind before they come here.
const std::vector<ceqn_do>& table_of(const ceqn_editor& editor, int kind) {
  return kind == palette_kind_template ? editor.template_table : editor.symbol_table;
}

// Changes the editor: on success it holds the inserted item. The group and the item are checked
// first because the group indexes the table directly.
bool inserts(ceqn_editor& editor, int kind, int group, int item) {
  const auto& table = table_of(editor, kind);
  if (group < 0 || group >= static_cast<int>(table.size())) return false;
  if (!table[static_cast<std::size_t>(group)].supports(item)) return false;
  return kind == palette_kind_template ? editor.insert_template(group, item) : editor.insert_symbol(group, item);
}

std::uint32_t argb_of(const platform::color& c) {
  return 0xFF000000U | (static_cast<std::uint32_t>(c.red) << 16) | (static_cast<std::uint32_t>(c.green) << 8) | c.blue;
}

// Draws what the item inserts centred into the picture's cell, at most `rate` percent.
void draw_item(platform::font_engine& fonts, int kind, int group, int item, double rate, const myrect& cell,
               palette_picture& out) {
  // A new editor for each item keeps one cell's content out of the next.
  ceqn_editor editor;
  if (!inserts(editor, kind, group, item)) return;
  myrect box;
  myrect extent;
  // Refills box and extent, which width_of and height_of read by reference, so after a second call
  // both give the size at the new rate.
  const auto measure = [&](std::uint32_t percent) {
    editor.set_view_rate(percent);
    bounding_rects(editor.root(), editor.nudges, editor.view_rate, box, extent);
  };
  measure(static_cast<std::uint32_t>(rate));
  const auto width_of = [&] { return std::max(box.right, extent.right) - std::min(box.left, extent.left); };
  const auto height_of = [&] { return std::max(box.bottom, extent.bottom) - std::min(box.top, extent.top); };
  const int padding = cell_padding * out.ratio;
  const int room_x = cell.width() - 2 * padding;
  const int room_y = cell.height() - 2 * padding;
  if (width_of() <= 0 || height_of() <= 0 || room_x <= 0 || room_y <= 0) return;
  // A 32 by 36 cell with padding 2 has room for 28 by 32. An item of 56 by 32 gives min(1, 0.5, 1)
  // = 0.5, so a rate of 150 drops to 75. Small items are not enlarged.
  const double shrink = std::min({1.0, static_cast<double>(room_x) / width_of(), static_cast<double>(room_y) / height_of()});
  if (shrink < 1.0) measure(static_cast<std::uint32_t>(std::max(1.0, std::floor(rate * shrink))));
  // The size at the reduced rate need not shrink exactly in proportion. Cutting it to the cell
  // keeps the copy below inside the cell and out of its neighbours.
  const int width = std::min(width_of(), cell.width());
  const int height = std::min(height_of(), cell.height());
  if (width <= 0 || height <= 0) return;
  editor.view_rect = {0, 0, width, height};
  // Scrolls the top left corner of the box and extent together to pixel (0, 0) of the frame.
  editor.scroll = {std::min(box.left, extent.left), std::min(box.top, extent.top)};
  // No caret: nothing is put on a screen, only the frame is painted.
  ceqn_draw painter(&editor);
  if (!painter.resize_buffers(fonts)) return;
  painter.redraw();
  const platform::image_canvas* frame = painter.frame();
  if (frame == nullptr) return;
  const int left = cell.left + (cell.width() - width) / 2;
  const int top = cell.top + (cell.height() - height) / 2;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::optional<platform::color> c = frame->pixel({x, y});
      // A position without a pixel keeps the white of the blank picture.
      if (!c) continue;
      out.argb[static_cast<std::size_t>((top + y) * out.width + left + x)] = argb_of(*c);
    }
  }
}

palette_picture blank(int width, int height, int ratio) {
  palette_picture picture;
  picture.width = width * ratio;
  picture.height = height * ratio;
  picture.ratio = ratio;
  // The background must be opaque white, because white_to_alpha reads a pixel's distance from
  // white as its ink.
  picture.argb.assign(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height), opaque_white);
  return picture;
}

myrect scaled(const myrect& r, int ratio) { return {r.left * ratio, r.top * ratio, r.right * ratio, r.bottom * ratio}; }

}  // namespace

// An unknown kind or group counts 0 items, which also keeps the drawing functions from touching
// the tables with it.
int palette_item_count(int kind, int group) {
  if (kind != palette_kind_template && kind != palette_kind_symbol) return 0;
  if (group < 0 || group >= palette_group_count) return 0;
  const ceqn_editor editor;
  return table_of(editor, kind)[static_cast<std::size_t>(group)].item_count();
}

std::vector<bool> palette_supported_items(int kind, int group) {
  std::vector<bool> supported;
  if (kind != palette_kind_template && kind != palette_kind_symbol) return supported;
  if (group < 0 || group >= palette_group_count) return supported;
  const ceqn_editor editor;
  const ceqn_do& items = table_of(editor, kind)[static_cast<std::size_t>(group)];
  for (int item = 0; item < items.item_count(); ++item) supported.push_back(items.supports(item));
  return supported;
}

// The sheet widens only when eight rows of four are not enough: 10 items take 4 columns and 3
// rows, 40 items take 5 columns and 8 rows.
int palette_sheet_columns(int item_count) {
  return std::max(min_sheet_columns, (item_count + max_sheet_rows - 1) / max_sheet_rows);
}

int palette_sheet_rows(int item_count) {
  const int columns = palette_sheet_columns(item_count);
  return (item_count + columns - 1) / columns;
}

palette_picture draw_palette_sheet(platform::font_engine& fonts, int kind, int group, int code, int ratio) {
  const int count = palette_item_count(kind, group);
  const int columns = palette_sheet_columns(count);
  const palette_size size = scaled_palette::sheet_size(code, columns, palette_sheet_rows(count));
  palette_picture picture = blank(size.cx, size.cy, ratio);
  // The ratio belongs in the rate as well as in the cell size: code 1 at ratio 2 draws at 150 *
  // 1.5 * 2 = 450 percent.
  const double rate = item_rate * metrics_of_code(code).factor * ratio;
  for (int item = 0; item < count; ++item) {
    draw_item(fonts, kind, group, item, rate, scaled(scaled_palette::sheet_cell(code, columns, item), ratio), picture);
  }
  white_to_alpha(picture);
  return picture;
}

palette_picture draw_palette_button(platform::font_engine& fonts, int kind, int group, int code, int ratio) {
  const palette_metrics& m = metrics_of_code(code);
  const int count = palette_item_count(kind, group);
  // The first item that draws anything: some insert only space, or need a selection.
  for (int item = 0; item < count; ++item) {
    // Each try starts from a blank picture, so nothing of a rejected item remains.
    palette_picture picture = blank(m.cell_width, m.cell_height, ratio);
    draw_item(fonts, kind, group, item, item_rate * m.factor * ratio, {0, 0, picture.width, picture.height}, picture);
    white_to_alpha(picture);
    // The test has to follow white_to_alpha, since before it the white background itself is not 0
    // and would count as ink.
    if (has_ink(picture)) return picture;
  }
  palette_picture none = blank(m.cell_width, m.cell_height, ratio);
  white_to_alpha(none);
  return none;
}

bool has_ink(const palette_picture& picture) {
  return std::any_of(picture.argb.begin(), picture.argb.end(), [](std::uint32_t pixel) { return pixel != 0; });
}

// Run it once per picture, after all drawing: a pixel already set to 0 would read as black and
// come back opaque.
void white_to_alpha(palette_picture& picture) {
  for (std::uint32_t& pixel : picture.argb) {
    const int r = static_cast<int>((pixel >> 16) & 0xFF);
    const int g = static_cast<int>((pixel >> 8) & 0xFF);
    const int b = static_cast<int>(pixel & 0xFF);
    // The darkest channel sets the alpha, the smallest one that can still produce the colour over
    // white. Grey 128 gives ink 127 and unmixes to black, 0x7F000000; pure red has ink 255 and
    // stays as it is.
    const int ink = 255 - std::min({r, g, b});
    if (ink == 0) {
      pixel = 0;
      continue;
    }
    // p = a * c + (1 - a) * 255 for each channel, with a = ink / 255.
    const auto unmix = [ink](int p) { return static_cast<std::uint32_t>(255 - (255 - p) * 255 / ink); };
    pixel = (static_cast<std::uint32_t>(ink) << 24) | (unmix(r) << 16) | (unmix(g) << 8) | unmix(b);
  }
}
