#include "app/palettes/palette_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "app/dialogs/fence_grid.h"
#include "app/palettes/palette_category.h"
#include "app/palettes/palette_scale.h"
#include "editing/ceqn_draw.h"
#include "editing/ceqn_editor.h"
#include "editing/insert_groups.h"
#include "editing/insert_ui.h"
#include "model/elements/celem_control_marks.h"
#include "model/elements/geometry_rects.h"
#include "model/settings/matrix_settings.h"
#include "model/tree/ceq.h"
#include "platform/image_canvas.h"

namespace {

constexpr int max_sheet_rows = 8;
constexpr int min_sheet_columns = 4;
// The view rate, percent, at which an item is drawn in a cell of code 0; larger items shrink to
// fit their cell.
constexpr double item_rate = 150.0;
// Pixels kept free around an item inside its cell, at code 0.
constexpr int cell_padding = 2;
// How much a button or a sheet may enlarge an item drawn only in control marks (spaces, struts,
// alignment marks).
constexpr double max_mark_growth = 4.0;
constexpr std::uint32_t opaque_white = 0xFFFFFFFF;

const std::vector<ceqn_do>& table_of(const ceqn_editor& editor, int kind) {
  return kind == palette_kind_template ? editor.template_table : editor.symbol_table;
}

// Answers each dialog an item asks for with the choice it opens with, and shows none: drawing a
// cell never opens a window, and the cell shows what the item inserts when its dialog is taken
// as it opens.
class opening_choices final : public insert_ui {
 public:
  bool shift_held() override { return false; }
  bool choose_fence(fence_choice& choice) override {
    const fence_type_choice opening(nullptr, false);
    choice.left = fence_code_at(opening.left());
    choice.right = fence_code_at(opening.right());
    return true;
  }
  bool choose_frame(std::int32_t style, bool, frame_choice& choice) override {
    choice.style = style;
    return true;
  }
  bool choose_matrix(std::int32_t columns, std::int32_t rows, matrix_settings& settings) override {
    settings.columns = columns;
    settings.rows = rows;
    return true;
  }
  void show_horizontal_fence_dialog() override { shown_dialog = true; }
  void show_style_sheet(std::int32_t) override { shown_dialog = true; }

  // An item that only shows a dialog asked for one.
  bool shown_dialog = false;
};

// The frame dialog answered with one frame type.
class frame_answer final : public insert_ui {
 public:
  explicit frame_answer(std::int32_t style) : style_(style) {}
  bool shift_held() override { return false; }
  bool choose_fence(fence_choice&) override { return false; }
  bool choose_frame(std::int32_t, bool, frame_choice& choice) override {
    choice.style = style_;
    return true;
  }
  bool choose_matrix(std::int32_t, std::int32_t, matrix_settings&) override { return false; }
  void show_horizontal_fence_dialog() override {}
  void show_style_sheet(std::int32_t) override {}

 private:
  std::int32_t style_;
};

// Where a cell's item is shown: into an empty equation, or beside a letter for an item that acts
// on the character before the caret (accents, strike-throughs) or whose slots sit about a base
// (scripts and limits left or right of it), so that a cell shows on which side they sit. A base
// after the item is typed first, and the item inserted before it.
enum class base_letter { none, before, after };

struct cell_setting {
  int kind;
  int group;
  int first;
  int last;
  base_letter base;
};

// The item of the frames group that asks the frame dialog for its type.
constexpr int frame_dialog_item = 9;

constexpr cell_setting cell_settings[] = {
    {palette_kind_template, template_group_sbspscript, 0, 2, base_letter::before},
    {palette_kind_template, template_group_sbspscript, 3, 5, base_letter::after},
    {palette_kind_template, template_group_sbspscript, 6, 8, base_letter::before},
    {palette_kind_template, template_group_accent, 0, 23, base_letter::before},
    {palette_kind_template, template_group_negate, 0, 6, base_letter::before},
    {palette_kind_template, template_group_limit, 0, 2, base_letter::before},
};

constexpr std::uint16_t base_char = 'x';

base_letter base_of(int kind, int group, int item) {
  for (const cell_setting& row : cell_settings) {
    if (row.kind == kind && row.group == group && item >= row.first && item <= row.last) return row.base;
  }
  return base_letter::none;
}

// What a cell shows: nothing (a reserved item), only the letter its item acts on (an accent
// removed from a letter that has none), an ellipsis for an item that only opens a dialog, or the
// item.
enum class shown { nothing, base_alone, dialog, item };

shown show_item(ceqn_editor& editor, int kind, int group, int item) {
  const auto& table = table_of(editor, kind);
  if (group < 0 || group >= static_cast<int>(table.size())) return shown::nothing;
  if (!table[static_cast<std::size_t>(group)].supports(item)) return shown::nothing;
  opening_choices choices;
  const insert_ui_override no_dialogs(choices);
  const base_letter base = base_of(kind, group, item);
  if (base != base_letter::none) editor.type_char(base_char, false);
  if (base == base_letter::after) editor.move_home();
  const bool inserted =
      kind == palette_kind_template ? editor.insert_template(group, item) : editor.insert_symbol(group, item);
  if (inserted) return shown::item;
  if (base != base_letter::none) return shown::base_alone;
  if (!choices.shown_dialog) return shown::nothing;
  for (int dot = 0; dot < 3; ++dot) editor.type_char('.', false);
  return shown::dialog;
}

std::uint32_t argb_of(const platform::color& c) {
  return 0xFF000000U | (static_cast<std::uint32_t>(c.red) << 16) | (static_cast<std::uint32_t>(c.green) << 8) | c.blue;
}

// What the painter drew of an equation: opaque pixels, white where nothing is drawn.
struct drawn_equation {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;

  std::uint32_t at(int x, int y) const { return argb[static_cast<std::size_t>(y * width + x)]; }
};

// The largest drawing render makes for a cell that takes all of the equation's ink.
constexpr int unlimited_side = 1 << 14;

// Draws the editor's equation at `percent` into a picture of its box and extent with `margin`
// pixels around them, cut to the largest size. An extent of no width or height (a strut, an
// alignment mark) still shows the thin mark the painter draws for it.
drawn_equation render(platform::font_engine& fonts, ceqn_editor& editor, std::uint32_t percent, int margin,
                      int largest_width, int largest_height) {
  editor.set_view_rate(percent);
  myrect box;
  myrect extent;
  bounding_rects(editor.root(), editor.nudges, editor.view_rate, box, extent);
  const myrect all{std::min(box.left, extent.left) - margin, std::min(box.top, extent.top) - margin,
                   std::max(box.right, extent.right) + margin, std::max(box.bottom, extent.bottom) + margin};
  drawn_equation drawn;
  drawn.width = std::min(all.width(), largest_width);
  drawn.height = std::min(all.height(), largest_height);
  if (drawn.width <= 0 || drawn.height <= 0) return {};
  editor.view_rect = {0, 0, drawn.width, drawn.height};
  editor.scroll = {all.left, all.top};
  // No caret: nothing is put on a screen, only the frame is painted.
  ceqn_draw painter(&editor);
  if (!painter.resize_buffers(fonts)) return {};
  painter.redraw();
  const platform::image_canvas* frame = painter.frame();
  if (frame == nullptr) return {};
  drawn.argb.assign(static_cast<std::size_t>(drawn.width) * static_cast<std::size_t>(drawn.height), opaque_white);
  for (int y = 0; y < drawn.height; ++y) {
    for (int x = 0; x < drawn.width; ++x) {
      if (const std::optional<platform::color> c = frame->pixel({x, y})) {
        drawn.argb[static_cast<std::size_t>(y * drawn.width + x)] = argb_of(*c);
      }
    }
  }
  return drawn;
}

// The smallest rectangle holding every pixel that is not white; empty when there is none.
myrect ink_bounds(const drawn_equation& drawn) {
  myrect ink{drawn.width, drawn.height, 0, 0};
  for (int y = 0; y < drawn.height; ++y) {
    for (int x = 0; x < drawn.width; ++x) {
      if (drawn.at(x, y) == opaque_white) continue;
      ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1), std::max(ink.bottom, y + 1)};
    }
  }
  return ink.left < ink.right ? ink : myrect{};
}

// Copies a part of the drawing centred into the picture's cell, cut to the cell's size.
void place(const drawn_equation& drawn, const myrect& part, const myrect& cell, palette_picture& out) {
  const int width = std::min(part.width(), cell.width());
  const int height = std::min(part.height(), cell.height());
  const int left = cell.left + (cell.width() - width) / 2;
  const int top = cell.top + (cell.height() - height) / 2;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      out.argb[static_cast<std::size_t>((top + y) * out.width + left + x)] = drawn.at(part.left + x, part.top + y);
    }
  }
}

std::uint32_t percent_of(double rate) { return static_cast<std::uint32_t>(std::max(1.0, std::floor(rate))); }

// Draws the editor's equation centred into the picture's cell at `rate` percent, shrunk to fit.
void draw_equation(platform::font_engine& fonts, ceqn_editor& editor, double rate, const myrect& cell,
                   palette_picture& out) {
  const int padding = cell_padding * out.ratio;
  const int room_x = cell.width() - 2 * padding;
  const int room_y = cell.height() - 2 * padding;
  if (room_x <= 0 || room_y <= 0) return;
  // One pixel around the extent keeps a mark on its edge.
  const int margin = out.ratio;
  myrect box;
  myrect extent;
  editor.set_view_rate(percent_of(rate));
  bounding_rects(editor.root(), editor.nudges, editor.view_rate, box, extent);
  const int width = std::max(box.right, extent.right) - std::min(box.left, extent.left) + 2 * margin;
  const int height = std::max(box.bottom, extent.bottom) - std::min(box.top, extent.top) + 2 * margin;
  if (width <= 2 * margin && height <= 2 * margin) return;
  const double shrink = std::min({1.0, static_cast<double>(room_x) / width, static_cast<double>(room_y) / height});
  const drawn_equation drawn = render(fonts, editor, percent_of(rate * shrink), margin, cell.width(), cell.height());
  place(drawn, {0, 0, drawn.width, drawn.height}, cell, out);
}

// Control marks reach past their boxes (an alignment mark has a box of no width), so they are
// drawn with half a line at the rate around, where 100 percent draws a point as a pixel, and cut
// to their ink.
drawn_equation render_marks(platform::font_engine& fonts, ceqn_editor& editor, std::uint32_t percent) {
  return render(fonts, editor, percent, static_cast<int>(percent / 16) + 1, unlimited_side, unlimited_side);
}

// How much control marks drawn at `rate` percent may grow, up to `largest_growth`, to fill the
// cell; they shrink when they do not fit.
double marks_growth(platform::font_engine& fonts, ceqn_editor& editor, double rate, double largest_growth,
                    const myrect& cell, int ratio) {
  const int padding = cell_padding * ratio;
  const myrect ink = ink_bounds(render_marks(fonts, editor, percent_of(rate)));
  if (ink.width() <= 0) return largest_growth;
  return std::min({largest_growth, static_cast<double>(cell.width() - 2 * padding) / ink.width(),
                   static_cast<double>(cell.height() - 2 * padding) / ink.height()});
}

// Draws control marks alone at `rate` percent, centred on their ink in the cell.
void draw_marks(platform::font_engine& fonts, ceqn_editor& editor, double rate, const myrect& cell,
                palette_picture& out) {
  const drawn_equation drawn = render_marks(fonts, editor, percent_of(rate));
  place(drawn, ink_bounds(drawn), cell, out);
}

// The grey of a control mark, or its blend with white.
bool is_mark_grey(std::uint32_t pixel) {
  const std::uint32_t r = (pixel >> 16) & 0xFF;
  return r == ((pixel >> 8) & 0xFF) && r == (pixel & 0xFF) && r >= control_mark_grey.red;
}

template <typename Visit>
void for_each_pixel(palette_picture& picture, const myrect& cell, Visit visit) {
  for (int y = cell.top; y < cell.bottom; ++y) {
    for (int x = cell.left; x < cell.right; ++x) visit(picture.argb[static_cast<std::size_t>(y * picture.width + x)]);
  }
}

// Whether the rows hold only invisible elements (spaces, struts, alignment marks, tabs, fills),
// which the painter shows as control marks; `any` tells whether they hold one at all.
bool only_invisible(const ceq* node, bool& any) {
  for (; node != nullptr; node = node->next) {
    if (node->kind >= kind_mathstrut && node->kind <= kind_linespace) {
      any = true;
      continue;
    }
    if (node->kind != kind_box && node->kind != kind_rowbox && node->kind != kind_multibox) return false;
    if (!only_invisible(node->child, any)) return false;
  }
  return true;
}

bool shows_only_control_marks(ceqn_editor& editor) {
  bool any = false;
  return only_invisible(editor.root(), any) && any;
}

// The screen draws control marks light grey beside the equation; alone in a small cell that is
// too faint to read, so their grey becomes black, blends with white keeping their share.
void darken_control_marks(palette_picture& picture, const myrect& cell) {
  constexpr std::uint32_t grey = control_mark_grey.red;
  for_each_pixel(picture, cell, [](std::uint32_t& pixel) {
    if (pixel == opaque_white || !is_mark_grey(pixel)) return;
    const std::uint32_t v = ((pixel & 0xFF) - grey) * 255 / (255 - grey);
    pixel = 0xFF000000U | (v << 16) | (v << 8) | v;
  });
}

// Draws what the cell of an item shows; false when that is not the item itself. An item drawn
// only in control marks is drawn dark, grown up to `mark_growth` to fill its cell.
bool draw_item(platform::font_engine& fonts, int kind, int group, int item, double rate, const myrect& cell,
               palette_picture& out, double mark_growth) {
  ceqn_editor editor;
  const shown what = show_item(editor, kind, group, item);
  if (what == shown::nothing) return false;
  if (shows_only_control_marks(editor)) {
    const double growth = marks_growth(fonts, editor, rate, mark_growth, cell, out.ratio);
    if (growth > 0) draw_marks(fonts, editor, rate * growth, cell, out);
    darken_control_marks(out, cell);
  } else {
    draw_equation(fonts, editor, rate, cell, out);
  }
  return what == shown::item;
}

myrect scaled(const myrect& r, int ratio) { return {r.left * ratio, r.top * ratio, r.right * ratio, r.bottom * ratio}; }

// The growth every mark-only cell of a sheet shares, so that struts keep their heights relative
// to one another: a mark a point wide drawn at the sheet's rate alone may be a pixel or two, too
// small to show its shape.
double sheet_mark_growth(platform::font_engine& fonts, int kind, int group, double rate, const sheet_grid& grid,
                         int columns, int ratio) {
  double growth = max_mark_growth;
  for (int item = 0; item < palette_item_count(kind, group); ++item) {
    ceqn_editor editor;
    if (show_item(editor, kind, group, item) == shown::nothing || !shows_only_control_marks(editor)) continue;
    growth = marks_growth(fonts, editor, rate, growth, scaled(scaled_palette::sheet_cell(grid, columns, item), ratio),
                          ratio);
  }
  // A mark too large for its cell shrinks alone; the others keep the sheet's rate.
  return std::max(1.0, growth);
}

palette_picture blank(int width, int height, int ratio) {
  palette_picture picture;
  picture.width = width * ratio;
  picture.height = height * ratio;
  picture.ratio = ratio;
  picture.argb.assign(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height), opaque_white);
  return picture;
}

}  // namespace

int palette_item_count(int kind, int group) {
  if (kind != palette_kind_template && kind != palette_kind_symbol) return 0;
  if (group < 0 || group >= palette_group_count) return 0;
  const ceqn_editor editor;
  return table_of(editor, kind)[static_cast<std::size_t>(group)].item_count();
}

std::vector<bool> palette_supported_items(int kind, int group) {
  if (kind != palette_kind_template && kind != palette_kind_symbol) return {};
  if (group < 0 || group >= palette_group_count) return {};
  // A reserved item shows nothing and picks nothing. The answers hold for the run.
  static std::vector<bool> known[2][palette_group_count];
  std::vector<bool>& answer = known[kind][group];
  if (answer.empty()) {
    for (int item = 0; item < palette_item_count(kind, group); ++item) {
      ceqn_editor editor;
      answer.push_back(show_item(editor, kind, group, item) != shown::nothing);
    }
  }
  return answer;
}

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
  const sheet_grid grid = grid_of_group(code, kind, group);
  const palette_size size = scaled_palette::sheet_size(grid, columns, palette_sheet_rows(count));
  palette_picture picture = blank(size.cx, size.cy, ratio);
  const double rate = item_rate * metrics_of_code(code).factor * ratio;
  const double mark_growth = sheet_mark_growth(fonts, kind, group, rate, grid, columns, ratio);
  for (int item = 0; item < count; ++item) {
    draw_item(fonts, kind, group, item, rate, scaled(scaled_palette::sheet_cell(grid, columns, item), ratio), picture,
              mark_growth);
  }
  white_to_alpha(picture);
  return picture;
}

palette_picture draw_palette_button(platform::font_engine& fonts, int kind, int group, int code, int ratio) {
  const palette_metrics& m = metrics_of_code(code);
  const int count = palette_item_count(kind, group);
  // The first item that draws anything: some insert only space, or need a selection.
  for (int item = 0; item < count; ++item) {
    palette_picture picture = blank(m.cell_width, m.cell_height, ratio);
    if (!draw_item(fonts, kind, group, item, item_rate * m.factor * ratio, {0, 0, picture.width, picture.height}, picture,
                   max_mark_growth)) {
      continue;
    }
    white_to_alpha(picture);
    if (has_ink(picture)) return picture;
  }
  palette_picture none = blank(m.cell_width, m.cell_height, ratio);
  white_to_alpha(none);
  return none;
}

palette_picture draw_frame_type(platform::font_engine& fonts, int style, int ratio) {
  const palette_metrics& m = metrics_of_code(0);
  palette_picture picture = blank(m.cell_width, m.cell_height, ratio);
  ceqn_editor editor;
  frame_answer answer(style);
  const insert_ui_override dialog(answer);
  if (editor.insert_template(template_group_box, frame_dialog_item)) {
    draw_equation(fonts, editor, item_rate * ratio, {0, 0, picture.width, picture.height}, picture);
  }
  white_to_alpha(picture);
  return picture;
}

bool has_ink(const palette_picture& picture) {
  return std::any_of(picture.argb.begin(), picture.argb.end(), [](std::uint32_t pixel) { return pixel != 0; });
}

void white_to_alpha(palette_picture& picture) {
  for (std::uint32_t& pixel : picture.argb) {
    const int r = static_cast<int>((pixel >> 16) & 0xFF);
    const int g = static_cast<int>((pixel >> 8) & 0xFF);
    const int b = static_cast<int>(pixel & 0xFF);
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
