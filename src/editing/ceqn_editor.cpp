/*
 * Builds an editor around an empty equation and runs its typing, deleting, inserting, undo and
 * view commands. A command method hands small callables to one of the runners, which create the
 * action, execute it and decide whether it enters the undo list. The flag actions.merge_typing
 * ties consecutive commands together: while it is set, a character, Return, Delete or Backspace
 * may extend the last undo entry instead of adding one. A recorded command clears the flag before
 * it runs, and the typing and deleting commands set it again once they are recorded.
 */
#include "editing/ceqn_editor.h"

#include <new>
#include <string>
#include <utility>

#include "editing/caction_char.h"
#include "editing/caction_insert.h"
#include "editing/caction_delete.h"
#include "editing/caction_return.h"
#include "editing/caction_selectall.h"
#include "editing/caction_viewrate.h"
#include "editing/ceqn_editor_fonts.h"
#include "model/elements/auto_style.h"
#include "model/elements/celem_rows.h"
#include "model/editstate/caret_insert.h"
#include "model/tree/ceq_subtree_flags.h"
#include "model/elements/geometry_rects.h"
#include "model/settings/symbol_name_index.h"
#include "platform/app_settings.h"
#include "platform/message_box.h"
#include "platform/services.h"

namespace {

constexpr std::uint32_t initial_view_rate = 400;

// The one-time work of the first construction in the process.
bool first_construction_done = false;

}  // namespace

// Both insert tables are made from the editor before the body below has set the view rate, the
// root box and the caret.
ceqn_editor::ceqn_editor() : template_table(make_template_table(*this)), symbol_table(make_symbol_table(*this)) {
  size_unit = platform::current_services().app_profile.get_int(platform::settings_section, "SizeUnit", 2);
  if (!first_construction_done) {
    // The TeX keyword index lives with the TeX reader above the editor and builds itself at its
    // first lookup.
    build_symbol_index();
    check_missing_fonts();
    // Set last: an exception from either step leaves it false, so the next editor constructed
    // tries both again.
    first_construction_done = true;
  }
  view_rate = initial_view_rate;
  view_options.show_controls = 1;
  view_options.show_empty_slots = 1;
  // A box without its info record never lays out: the box's own constructor gives it one.
  set_root(celem_box::create(0, 0));
  ceq* const box = root();
  relayout(box);
  apply_auto_styles(box);
  format_stale = 1;
  // A null node means the start of the box, the one place a caret can have in an empty box.
  set_caret(box, nullptr);
  take_format_from(box);
}

ceqn_editor::~ceqn_editor() = default;

void ceqn_editor::set_current_size(float size, bool relative) {
  const float new_size = relative ? format_point_size + size : size;
  // Written as a negated comparison so that a NaN is refused along with zero and negative results.
  // At size 12 a relative -12 gives 0, and 12 stays.
  if (!(new_size > 0.0f)) return;
  format_point_size = new_size;
}

bool ceqn_editor::set_view_rate(std::uint32_t percent) {
  // Through run_output a zoom leaves merge_typing set, so a character typed after it can still
  // join the undo entry from before it. The cast holds because the maker beside it creates exactly
  // this type.
  return run_output([this] { return std::make_unique<caction_viewrate>(this); },
                    [percent](ceqn_action& action) { return static_cast<caction_viewrate&>(action).execute(percent); });
}

void ceqn_editor::check_missing_fonts() {
  const platform::services& services = platform::current_services();
  // Any other value of the setting skips the check before the font list is built.
  if (services.state.settings.check_missing_font != 1) return;
  const std::string missing = list_missing_fonts(*this, services.state.installed_fonts);
  if (missing.empty()) return;
  platform::message_box_printf<const char*, const char*>(
      "%s  \n\n  %s \n\n", "The following Velmorant fonts are not found.", missing.c_str());
  platform::show_message_box(
      "One or more of required Velmorant fonts are not installed properly.\nPlease install "
      "Velmorant fonts again by using the installer.\n\nMissing font checking can be turned "
      "On/Off from Preferences dialog.\n\n");
}

// Running out of memory ends a command with false; these runners are where the editor meets an
// allocation failure, whichever step of the command it comes from.
bool ceqn_editor::run_navigation(const action_maker& make) {
  try {
    const std::unique_ptr<ceqn_action> action = make();
    // A move that fails returns before the flag is cleared, so typing can go on in the same undo
    // entry.
    if (action == nullptr || !action->execute()) return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
  // The caret or selection may have changed, so the next character has to start an undo entry of
  // its own.
  actions.merge_typing = 0;
  return true;
}

bool ceqn_editor::run_output(const action_maker& make, const action_runner& run) {
  try {
    const std::unique_ptr<ceqn_action> action = make();
    return action != nullptr && run(*action);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool ceqn_editor::run_recorded(const action_maker& make, const action_runner& run, const action_runner& after,
                               bool keeps_nudged_nodes) {
  try {
    std::unique_ptr<ceqn_action> action = make();
    // Cleared before the command runs, so one that fails or is not recorded also ends the typing
    // run. From here on only `after` turns merging on again.
    actions.merge_typing = 0;
    if (action == nullptr || !run(*action)) return false;
    // Comes before the test for recording, because a command that the undo list does not take may
    // still have changed the tree.
    if (!keeps_nudged_nodes) sync_nudges();
    // Only a command the undo list takes ends what could be redone.
    if (action->undoable == 0 || action->state != action_done || actions.capacity() == 0) return false;
    actions.clear_redo();
    // Taken before the move below empties `action`; `after` still needs the object, which the undo
    // list owns by then.
    ceqn_action& recorded = *action;
    actions.record(std::move(action));
    if (after) after(recorded);
    return true;
  } catch (const std::bad_alloc&) {
    // The command may have stopped halfway: no undo step is known to lead back from here.
    actions.clear();
    return false;
  }
}

bool ceqn_editor::run_merging(const std::function<bool()>& merge, const action_maker& make, const action_runner& run,
                              const action_runner& after, bool keeps_nudged_nodes) {
  try {
    // The flag is tested first, so `merge` is not called outside a typing run. When it answers
    // false, control falls through to run_recorded and a new command is made.
    if (actions.merge_typing != 0 && merge()) {
      // A merged command does not pass through run_recorded, so its nudge sync is done here.
      if (!keeps_nudged_nodes) sync_nudges();
      return false;
    }
  } catch (const std::bad_alloc&) {
    // A merge cut short may have changed the equation without completing its undo entry, so the
    // history goes, as in run_recorded.
    actions.clear();
    return false;
  }
  return run_recorded(make, run, after, keeps_nudged_nodes);
}

bool ceqn_editor::type_char(std::uint16_t character, bool shift) {
  const auto merge = [&] {
    // Return and the delete commands set merge_typing too, so the last entry may be of another
    // type. The cast then gives null, as it does for a null entry.
    auto* const last = dynamic_cast<caction_char*>(actions.last_undo());
    if (last == nullptr) return false;
    last->add_char(character, shift);
    return true;
  };
  const auto make = [this] { return std::make_unique<caction_char>(this); };
  const auto run = [&](ceqn_action& action) { return static_cast<caction_char&>(action).execute(character, shift); };
  // A typed character comes without a nudge; only a selection it replaces can take nudged nodes out.
  const bool keeps_nudged_nodes = has_selection == 0;
  return run_merging(
      merge, make, run,
      [this](ceqn_action&) {
        // Reached only after the command is recorded. Typing a, b and c in a row records one entry
        // for a, and b and c are added to it.
        actions.merge_typing = 1;
        return true;
      },
      keeps_nudged_nodes);
}

bool ceqn_editor::insert_return() {
  // Done before the merge test, so continues_at_caret judges the caret as this call leaves it.
  if (has_selection == 0) enter_line_at_caret(*this);
  const auto merge = [this] {
    auto* const last = dynamic_cast<caction_return*>(actions.last_undo());
    // Executing the recorded entry again extends it; the caret test keeps a Return typed elsewhere
    // out of the run.
    return last != nullptr && last->continues_at_caret() && last->execute();
  };
  return run_merging(merge, [this] { return std::make_unique<caction_return>(this); },
                     [](ceqn_action& action) { return action.execute(); },
                     [this](ceqn_action&) {
                       actions.merge_typing = 1;
                       return true;
                     });
}

namespace {

// A further Delete or Backspace step joins the last one's run when it removes one more plain element.
bool merge_delete_step(ceqn_editor& editor, std::int32_t type) {
  ceqn_action* const last = editor.actions.last_undo();
  // The type has to match, so a Backspace after two Deletes starts a second undo entry. The match
  // also makes the cast below valid, since the callers pass only the ids of the two delete steps.
  if (last == nullptr || last->type != type || editor.has_selection != 0) return false;
  auto& step = static_cast<caction_delete_step&>(*last);
  if (step.block != nullptr || step.info.kind() != ceqn_delete_info::kind_normal) return false;
  const ceq* const n = step.element_at_caret();
  // With no element, or with a template, the merge is declined and the command gets its own entry.
  if (n == nullptr || n->kind == kind_template) return false;
  if (n->kind == kind_char) {
    const auto* const info = ceq_info_as<cinfo_char>(n);
    // A character that carries attached elements is not a plain one, so it is not merged either.
    if (info != nullptr && info->first_attached != nullptr) return false;
  }
  // The recorded step runs once more on the next element, so one undo covers the whole run.
  step.execute();
  return true;
}

bool keep_merging_after_delete(ceqn_editor& editor, ceqn_action& action) {
  const auto& step = static_cast<caction_delete_step&>(action);
  // Read after execution, when the step knows what it removed. A block or any other kind than
  // normal leaves the flag 0, and the next delete is recorded separately.
  editor.actions.merge_typing = step.block == nullptr && step.info.kind() == ceqn_delete_info::kind_normal ? 1 : 0;
  return true;
}

}  // namespace

bool ceqn_editor::delete_forward() {
  if (has_selection == 0) enter_line_at_caret(*this);
  return run_merging([this] { return merge_delete_step(*this, caction_delete::type_id); },
                     [this] { return std::make_unique<caction_delete>(this); },
                     [](ceqn_action& action) { return action.execute(); },
                     [this](ceqn_action& action) { return keep_merging_after_delete(*this, action); });
}

// Takes the same path as delete_forward; the other type id keeps the two directions in separate
// undo entries.
bool ceqn_editor::delete_backward() {
  if (has_selection == 0) enter_line_at_caret(*this);
  return run_merging([this] { return merge_delete_step(*this, caction_backdelete::type_id); },
                     [this] { return std::make_unique<caction_backdelete>(this); },
                     [](ceqn_action& action) { return action.execute(); },
                     [this](ceqn_action& action) { return keep_merging_after_delete(*this, action); });
}

bool ceqn_editor::undo() {
  const bool undone = actions.undo();
  // Undo does not go through the runners, so the nudge list is brought up to date here, whatever
  // the answer was.
  sync_nudges();
  return undone;
}

bool ceqn_editor::redo() {
  const bool redone = actions.redo();
  // Needed as in undo: a replayed command can add or remove nudged nodes.
  sync_nudges();
  return redone;
}

bool ceqn_editor::select_all() {
  // Success clears merge_typing, so a character that then replaces the selection is recorded as a
  // new entry.
  return run_navigation([this] { return std::make_unique<caction_selectall>(this); });
}

bool ceqn_editor::insert_template(std::int32_t group, std::int32_t item) {
  // Without an `after` callable merge_typing stays 0, and typing after the insertion begins a new
  // entry. Capturing the arguments by reference is enough, as the runner finishes before this
  // method returns.
  return run_recorded([this] { return std::make_unique<caction_template>(this); },
                      [&](ceqn_action& action) { return static_cast<caction_template&>(action).execute(group, item); });
}

bool ceqn_editor::insert_symbol(std::int32_t group, std::int32_t item) {
  return run_recorded([this] { return std::make_unique<caction_symbol>(this); },
                      [&](ceqn_action& action) { return static_cast<caction_symbol&>(action).execute(group, item); });
}

// The initializer list saves both switches before the body clears them. The editor is held by
// reference and must outlive the scope.
hide_controls_scope::hide_controls_scope(ceqn_editor& editor)
    : editor_(editor), show_controls_(editor.view_options.show_controls), show_empty_slots_(editor.view_options.show_empty_slots) {
  editor_.view_options.show_controls = 0;
  editor_.view_options.show_empty_slots = 0;
}

// Puts back the saved values instead of 1, so switches that were already off stay off and nested
// scopes unwind correctly. It also runs when an exception leaves the scope.
hide_controls_scope::~hide_controls_scope() {
  editor_.view_options.show_controls = show_controls_;
  editor_.view_options.show_empty_slots = show_empty_slots_;
}
