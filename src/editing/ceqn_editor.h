#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/mypoint.h"
#include "editing/ceqn_do.h"
#include "core/myrect.h"
#include "core/mystring.h"
#include "editing/ceqn_action_mgr.h"
#include "editing/nudge_targets.h"
#include "editing/paste_parameters.h"
#include "model/tree/ceq.h"
#include "model/editstate/ceqn_edit_state.h"
#include "platform/canvas_region.h"

struct font_change;
struct ceqn_settings_tables;
namespace platform {
class clipboard;
}

// A caret position: the box and the child right of which the caret stands (null at the start),
// or, for a template-part hit, the part.
struct caret_position {
  ceq* box = nullptr;
  ceq* node = nullptr;
  bool operator==(const caret_position&) const = default;
};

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
  // refreshes the caret rectangle and the goal column (the zoom command, caction_viewrate).
  bool set_view_rate(std::uint32_t percent);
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
  // a command the undo list refuses is destroyed and leaves the redo list as it was. When memory
  // runs out on the way the answer is false and the history is dropped.
  bool run_recorded(const action_maker& make, const action_runner& run, const action_runner& after = {},
                    bool keeps_nudged_nodes = false);
  // Merging: when `merge` absorbs the command into the last undo entry nothing is created and
  // the answer is false; otherwise as run_recorded. A command that `keeps_nudged_nodes`, merged or
  // new, neither adds nor removes a nudged node, so the nudge list is not synced after it.
  bool run_merging(const std::function<bool()>& merge, const action_maker& make, const action_runner& run,
                   const action_runner& after = {}, bool keeps_nudged_nodes = false);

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
  // An item of the template table or of the symbol table inserted at the caret.
  bool insert_template(std::int32_t group, std::int32_t item);
  bool insert_symbol(std::int32_t group, std::int32_t item);

  // Nudging (ceqn_editor_nudge.cpp). Offsets are in 1/32 point; each coordinate stays within
  // -nudge_limit .. nudge_limit.
  static constexpr std::int32_t nudge_limit = 320;
  // One screen pixel at the view rate: round(3200 / view rate).
  std::int32_t nudge_step() const;
  // Adds a delta to one node's nudge; a coordinate that would pass the limit beeps and does not
  // move. Answers the delta that was applied.
  mypoint nudge_node_by(ceq* node, std::int16_t dx, std::int16_t dy);
  // Sets one node's nudge; a coordinate past the limit beeps and is set to the limit.
  void set_node_nudge(ceq* node, std::int16_t x, std::int16_t y);
  // The node and every node below it have this nudge.
  bool subtree_has_nudge(const ceq* node, const mypoint& nudge) const;
  // nudge_node_by on every selected element; answers what each element moved.
  std::vector<nudge_move> nudge_selection_by(std::int16_t dx, std::int16_t dy);
  // set_node_nudge on every selected element; answers what each element moved.
  std::vector<nudge_move> set_selection_nudge(std::int16_t x, std::int16_t y);
  // Moves each element by its recorded delta (or back by it) and marks the selection's nodes
  // for painting and layout as a selection-wide nudge does.
  void apply_nudge_moves(const std::vector<nudge_move>& moves, bool back);
  // One step; nothing without a selection. Answer what moved.
  std::vector<nudge_move> nudge_selection_left();
  std::vector<nudge_move> nudge_selection_right();
  std::vector<nudge_move> nudge_selection_up();
  std::vector<nudge_move> nudge_selection_down();
  // The nudge that every selected element shares while nothing inside them is nudged.
  bool selection_nudge(mypoint& out) const;
  // The undoable nudge commands.
  bool nudge_left();
  bool nudge_right();
  bool nudge_up();
  bool nudge_down();
  bool set_nudge(std::int16_t x, std::int16_t y);
  // Format commands (ceqn_editor_apply_format.cpp, caction_restyle.cpp). The apply operations
  // change the selection and answer the node the equation was invalidated from.
  ceq* apply_font_name(const mystring& font_name);
  ceq* apply_point_size(float size, bool relative);
  ceq* apply_face(std::int32_t bits, bool on);
  ceq* apply_style(std::uint32_t style_code);
  ceq* apply_size_level(std::uint32_t level);
  // An index the colour table does not hold gives the default colour.
  ceq* apply_color(std::uint32_t color_index);
  using ceqn::set_style;
  bool set_face(std::int32_t bits, bool on);
  bool set_style(std::uint32_t style_code);
  bool apply_default_style();
  bool set_size(std::uint32_t size_level);
  bool set_font(const font_change& change);
  bool set_color(std::uint32_t color_index);
  bool set_background_color(std::uint32_t color_index, ceq* node);
  bool set_alignment(std::int32_t flags, std::int32_t horizontal, std::int32_t vertical);

  // Alignment values (ceqn_editor_alignment.cpp). Flag bit 1 sets the horizontal value, bit 2
  // the vertical one.
  bool set_alignment_in_subtree(ceq* node, std::int32_t flags, std::int32_t horizontal, std::int32_t vertical);
  bool set_enclosing_alignment(std::int32_t flags, std::int32_t horizontal, std::int32_t vertical);
  bool set_selection_alignment(std::int32_t flags, std::int32_t horizontal, std::int32_t vertical);
  bool swap_fence_alignment(std::int32_t value, std::int32_t& old);
  bool swap_template_alignment(std::int32_t value, std::int32_t& old);
  bool swap_largeop_alignment(std::int32_t value, std::int32_t& old);
  bool swap_script_alignment(std::int32_t first, std::int32_t& old_first, std::int32_t third, std::int32_t& old_third);

  // Template adjustments (caction_template_adjust.cpp).
  bool set_template_alignment(std::int32_t value);
  bool set_script_alignment(std::int32_t first, std::int32_t third);
  bool set_largeop_alignment(std::int32_t value);
  bool set_fence_alignment(std::int32_t value);
  bool set_fence_height(ceq* fence, std::int32_t level);
  // -1 for a side without a delimiter; both -1 removes the fence and keeps its content.
  bool change_fence_type(std::int32_t left, std::int32_t right);
  bool change_frame_type(std::int32_t frame_style);
  bool change_integral_height();
  bool change_limit_position();
  bool set_line_spacing(std::int32_t unit_1, float value_1, std::int32_t unit_2, float value_2);
  // Line type 4 a rule as wide as the box, 8 as wide as the widest box, 0 none.
  bool set_box_line(ceq* box, std::int32_t line_type);

  // Matrix commands (caction_matrix.cpp): what 1 row, 2 column; where non-zero before.
  bool matrix_add(std::int32_t what, std::int32_t where);
  bool matrix_delete(std::int32_t what);
  // Puts the replacement in the matrix's place; a replacement that cannot go in is freed.
  bool matrix_change(ceq* matrix, ceq_ptr replacement);

  // The style sheet's tables exchanged with the equation's (caction_definestylesheet.cpp).
  bool define_style_sheet(const ceqn_settings_tables& tables);

  // Clipboard commands (caction_paste.cpp, caction_copy.cpp).
  bool paste();
  bool insert_macro(const mystring& text);
  bool insert_mathml(const mystring& text);
  bool copy();
  // Mode 0 plain TeX, else the Google Docs equation.
  bool copy_as_tex(std::int32_t mode);
  // 1 AMS LaTeX, 2 MediaWiki, 4 Zoho, 8 Edmodo, else LaTeX.
  bool copy_as_latex(std::int32_t variant);
  bool copy_as_mathml();
  bool copy_as_asciimath();
  bool copy_as_wolfram_alpha();
  bool copy_as_speech_text();
  bool cut();

  // The window's clipboard; without one copy and paste fail.
  platform::clipboard* clipboard = nullptr;
  // What the caller of paste sets for one run (Paste as Text, drops, Convert TeX to equation).
  paste_parameters paste_options;

  // Caret, keys and mouse (ceqn_editor_caret.cpp, ceqn_editor_steps.cpp, caction_move.cpp,
  // ceqn_editor_hit.cpp, ceqn_editor_mouse.cpp, ceqn_editor_keys.cpp).
  //
  // Elementary caret moves: each changes only caret_box and caret_node and does nothing when the
  // move is not possible (or, for the moves, while a selection exists and extending is off).
  void caret_left();
  void caret_right();
  void caret_to_box_start();
  void caret_to_box_end();
  void caret_to_top();
  void caret_to_bottom();
  // The caret at the left or right end of the selection; the caller clears has_selection.
  void collapse_selection_to_start();
  void collapse_selection_to_end();
  // Where Tab and Shift+Tab go from a position; nothing without the box or the start box.
  std::optional<caret_position> next_slot_position(ceq* start_box, ceq* box, ceq* node) const;
  std::optional<caret_position> previous_slot_position(ceq* start_box, ceq* box, ceq* node) const;
  // Shift+Tab.
  void caret_backtab();
  // The neighbouring slot above or below a slot of a template (a multibox's last or first line).
  static ceq* slot_above(const ceq* box);
  static ceq* slot_below(const ceq* box);
  // Keeps the moving end of the selection, or the caret, 12 pixels inside the view.
  void scroll_to_caret();
  // Scrolls during a drag, keeping the origin between 0 and the root's size less the view's.
  void scroll_by(std::int32_t dx, std::int32_t dy);

  // Without a selection: the caret rectangles and caret_x, and the goal column, from the caret.
  void update_caret_rect();
  void update_goal_column();
  // Element-wise steps while a selection is extended, vertical steps at a goal column, Tab.
  void step_left();
  void step_right();
  void step_up(std::int32_t goal);
  void step_down(std::int32_t goal);
  void step_next_slot();

  // The caret and view commands: run and discard, not undoable.
  bool move_top();
  bool move_bottom();
  bool move_home();
  bool move_end();
  bool move_left();
  bool move_right();
  bool move_up();
  bool move_down();
  bool tab_forward();
  bool tab_backward();

  // Hit tests over document points (the view has taken off its margin, scroll and zoom).
  std::optional<caret_position> hit_test(ceq* node, const myrect& parent_rect, mypoint point, bool part_mode);
  std::optional<caret_position> hit_position(ceq* box, mypoint point, bool part_mode) const;
  std::optional<caret_position> hit_test_upward(ceq* start_box, mypoint point);

  // Mouse: a click places the caret (with the left Alt key held it selects one template part),
  // a double click selects the run at the caret, a third click the whole box, a drag or
  // Shift+click extends the selection from where the button went down.
  bool click_at(mypoint point);
  // The left-Alt click's part selection, for windows whose system takes Alt+click.
  bool select_part_at(mypoint point);
  bool select_run_at_caret();
  bool select_box_content();
  void select_to_point(mypoint point);

  // The two keyboard mechanisms that insert: Ctrl shortcuts with the Ctrl+T, Ctrl+K and Ctrl+G
  // prefixes, and palette picking with the Application key. They read Shift, Ctrl, Caps Lock and
  // the Application key from the platform's key state.
  bool handle_shortcut_key(std::int32_t virtual_key);
  bool handle_palette_key(std::int32_t virtual_key);

  ceqn_action_mgr actions{undo_capacity};
  // The insert tables, 18 groups each, by group number.
  std::vector<ceqn_do> template_table;
  std::vector<ceqn_do> symbol_table;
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
  // Set by the view when the last click was a double click, so that it knows the third click;
  // every click clears it.
  bool double_click_state = false;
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
