#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/mypoint.h"
#include "core/myrect.h"
#include "editing/ceqn_action_mgr.h"
#include "model/ceq.h"
#include "model/ceqn_edit_state.h"
#include "platform/canvas_region.h"

// The editing object of one document: an equation with a caret, a selection and a current
// format (ceqn_edit_state), and the view state the painter shares with it.
class ceqn_editor : public ceqn_edit_state {
 public:
  // An editor holding an empty equation: one empty root box with the caret in it, view rate 400.
  ceqn_editor();
  ~ceqn_editor() override;

  // Current point size: the size, or the old size plus the size when relative; a result not
  // above 0 keeps the old size.
  void set_current_size(float size, bool relative);
  // Sets the view rate (percent), marks the whole tree for a full layout, lays it out again and
  // refreshes the caret.
  void set_view_rate(std::uint32_t percent);
  // Stores the view rectangle at the last paint.
  void set_last_view_rect(const myrect& rect) { last_view_rect = rect; }

  // The missing-font check of the first construction in the process.
  void check_missing_fonts();

  // The four ways a command method runs its command. `make` creates the command, `run` executes
  // it with the method's arguments.
  using action_maker = std::function<std::unique_ptr<ceqn_action>()>;
  using action_runner = std::function<bool(ceqn_action&)>;
  // Navigation: run and discard; a successful run ends a typing run.
  bool run_navigation(const action_maker& make);
  // Output and view: run and discard; the typing run is left alone.
  bool run_output(const action_maker& make, const action_runner& run);
  // Recorded: on success the redo list is emptied and the command recorded, then `after` runs;
  // a command the undo list refuses is destroyed and leaves the redo list as it was. When the
  // command cannot be made the history is dropped.
  bool run_recorded(const action_maker& make, const action_runner& run, const action_runner& after = {});
  // Merging: when `merge` absorbs the command into the last undo entry nothing is created and
  // the answer is false; otherwise as run_recorded.
  bool run_merging(const std::function<bool()>& merge, const action_maker& make, const action_runner& run,
                   const action_runner& after = {});

  // Editing commands.
  bool type_char(std::uint16_t character, bool shift);
  // Splits the line at the caret; a run of Returns is one undo step.
  bool insert_return();
  bool delete_forward();
  bool delete_backward();
  bool undo();
  bool redo();
  // Selects the whole equation (the root box, or the root multibox as a whole).
  bool select_all();

  ceqn_action_mgr actions{undo_capacity};
  static constexpr std::uint32_t undo_capacity = 20;

  // The screen region last inverted to show the selection; made and dropped by the painter.
  std::unique_ptr<platform::canvas_region> selection_region;
  mypoint scroll;            // view scroll offset in layout units
  mypoint painted_scroll;    // scroll offset at the last paint
  std::uint8_t caret_shown = 1;
  std::uint8_t caret_drawn = 0;
  std::uint8_t selection_drawn = 0;
  std::int32_t tab_state = 0;  // 0 none, 1 after Tab, 2 after Shift+Tab
  std::int32_t prefix_state = 0;
  std::int32_t palette_key_state = 0;
  std::int32_t show_width_margin = 0;
  std::int32_t size_unit = 2;  // cunit unit code in which point sizes are shown
  ceq* tab_start_box = nullptr;
  ceq* tab_template = nullptr;
  // The view's client rectangle (0, 0, width, height), and the view rectangle and view rate of
  // the last paint, kept by the painter.
  myrect view_rect;
  myrect last_view_rect;
  std::uint32_t last_view_rate = 0;
};

// Turns off both show switches of an editor for its own lifetime (printing, pictures) and
// restores them afterwards.
class hide_controls_scope {
 public:
  explicit hide_controls_scope(ceqn_editor& editor);
  ~hide_controls_scope();
  hide_controls_scope(const hide_controls_scope&) = delete;
  hide_controls_scope& operator=(const hide_controls_scope&) = delete;

 private:
  ceqn_editor& editor_;
  std::uint8_t show_controls_;
  std::uint8_t show_empty_slots_;
};
