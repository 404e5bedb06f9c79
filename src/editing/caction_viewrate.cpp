/*
 * Changes the zoom by storing the rate in the editor, then laying the whole equation out again;
 * the caret rectangle and goal column come last because they are read off the new layout.
 */
#include "editing/caction_viewrate.h"

#include "editing/ceqn_editor.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_subtree_flags.h"

namespace {

constexpr std::uint32_t mask_full_layout = flag_new | flag_changed;
constexpr std::uint32_t mask_laid_out_and_drawn = flag_laid_out | flag_drawn;

}  // namespace

caction_viewrate::caction_viewrate(ceqn_editor* editor) : ceqn_action(editor, type_id, false), editor_(editor) {}

bool caction_viewrate::execute(std::uint32_t percent) {
  if (editor_ == nullptr) return false;
  editor_->view_rate = percent;
  ceq_set_subtree_flags(editor_->root(), mask_full_layout, true);
  // Cleared before relayout, so nothing still counts as finished at the old rate.
  ceq_set_subtree_flags(editor_->root(), mask_laid_out_and_drawn, false);
  editor_->relayout(editor_->root());
  editor_->update_caret_rect();
  editor_->update_goal_column();
  return true;
}
