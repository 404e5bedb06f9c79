#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/tree/ceq_free.h"

class ceq;
class CVelmorantDoc;
namespace platform {
class speech;
}

// The dialogs the document's commands open. The window plugs its dialogs in; tests script the
// answers. Each "choose" answers true when the dialog ended with OK, its choice then filled.
class command_dialogs {
 public:
  // The font dialog: what it starts with (a part not set starts with no choice) and what the user
  // chose.
  struct font_request {
    std::string face;  // UTF-8
    bool face_set = false;
    std::int32_t face_bits = 0;  // 1 bold, 2 italic
    bool style_set = false;
    std::int32_t points = 0;
    bool size_set = false;
  };
  struct font_answer {
    std::string face;  // UTF-8
    bool face_chosen = false;
    bool bold = false;
    bool italic = false;
    bool style_chosen = false;
    std::int32_t points = 0;
    bool size_chosen = false;
  };

  virtual ~command_dialogs() = default;

  virtual bool choose_font(const font_request& request, font_answer& answer) = 0;
  // Other Size: the size typed, converted to points.
  virtual bool choose_other_size(float& points) = 0;
  // The size unit (2 pt, 3 Q, 4 mm, 5 in, 6 pica), starting at the document's.
  virtual bool choose_size_unit(std::int32_t current, std::int32_t& unit) = 0;
  virtual bool choose_fence_alignment(std::int32_t current, std::int32_t& chosen) = 0;
  virtual bool choose_template_alignment(std::int32_t current, std::int32_t& chosen) = 0;
  virtual bool choose_largeop_alignment(std::int32_t current, std::int32_t& chosen) = 0;
  // size_mode: 1 at size level 2, 2 at level 10, else 0.
  virtual bool choose_script_alignment(std::int32_t size_mode, std::int32_t& alignment, std::int32_t& second) = 0;
  // The fence-height dialog applies each height through CVelmorantDoc::SetFenceHeight while open.
  virtual void adjust_fence_height(CVelmorantDoc& document, std::int32_t height) = 0;
  // The line-spacing dialog applies through CVelmorantDoc::SetLineSpacing while open.
  virtual void adjust_line_spacing(CVelmorantDoc& document) = 0;
  // The matrix dialog filled from a matrix: the new matrix, or null when cancelled or unchanged.
  virtual ceq_ptr change_matrix(CVelmorantDoc& document, const ceq& matrix) = 0;
  // The style-set dialog and the preferences; each applies and stores what the user chose.
  virtual void run_style_sets(CVelmorantDoc& document) = 0;
  virtual void run_preferences(CVelmorantDoc& document) = 0;

  // The style-sheet sheet on a page (0 Spacing, 1 Style, 2 Size, 3 Shape); it applies and stores
  // what the user chose itself.
  virtual void define_style_sheet(CVelmorantDoc& document, std::int32_t page) = 0;
};

// What the document's commands need of the program around them.
class command_host {
 public:
  virtual ~command_host() = default;

  // The document the commands act on (the active window's); null without one.
  virtual CVelmorantDoc* active_document() = 0;
  virtual command_dialogs& dialogs_of_commands() = 0;
  // The zoom (percent) the document's view shows, and setting it; without a view 0 and nothing.
  virtual std::int32_t view_zoom(CVelmorantDoc& document) = 0;
  virtual void set_view_zoom(CVelmorantDoc& document, std::int32_t zoom) = 0;
  // The voice; null when the platform has none.
  virtual platform::speech* voice() = 0;
  // Opens a web address in the desktop's browser.
  virtual void open_link(const std::string& address) = 0;
  // Whether the main window has a clip grid, and adding own text to it.
  virtual bool has_clip_grid() = 0;
  virtual void add_clip(std::string_view own_text) = 0;
};
