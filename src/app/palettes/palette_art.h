#pragma once

#include <cstdint>
#include <vector>

namespace platform {
class font_engine;
}

// A picture of palette artwork: rows of non-premultiplied ARGB pixels, `ratio` device pixels to
// one palette pixel.
struct palette_picture {
  int width = 0;
  int height = 0;
  int ratio = 1;
  std::vector<std::uint32_t> argb;
};

// The number of items in an insert group of a kind (0 template, 1 symbol); 0 outside the tables.
int palette_item_count(int kind, int group);
// Which items of a group the editor supports and does not reserve; any other shows an empty cell
// that picks nothing.
std::vector<bool> palette_supported_items(int kind, int group);
// The columns of a group's sheet: four, or more so that no sheet grows past eight rows.
int palette_sheet_columns(int item_count);
int palette_sheet_rows(int item_count);

// A group's sheet at a scale code: cell n shows what item n inserts into an empty equation (beside
// a letter for accents, strike-throughs, scripts and limits; an item with a dialog as the dialog
// opens, which is never shown), drawn by the editor's painter with its empty slots; a cell whose
// item shows nothing stays empty. White turns into transparency, so the sheet shows on any
// background.
palette_picture draw_palette_sheet(platform::font_engine& fonts, int kind, int group, int code, int ratio);
// A group's button: its first item that draws anything, in one cell of the code; empty when none
// does.
palette_picture draw_palette_button(platform::font_engine& fonts, int kind, int group, int code, int ratio);

// The frame dialog's picture of a frame type (0..36): the framed empty slot its OK inserts, in a
// cell of code 0.
palette_picture draw_frame_type(platform::font_engine& fonts, int style, int ratio);

// Whether any pixel is not fully transparent.
bool has_ink(const palette_picture& picture);

// Makes white transparent: each pixel becomes the colour that, laid over white with its alpha,
// gives the pixel back, so antialiased edges keep no white fringe.
void white_to_alpha(palette_picture& picture);
