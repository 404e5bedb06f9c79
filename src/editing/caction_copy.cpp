/*
 * Carries out the editor's copy and cut calls through command objects. Each copy command reduces
 * its settings to a mask of clipboard formats, and copy_with writes the selection to text once and
 * hands text and mask to the clipboard writer. Cut runs the editor's own copy first and then a
 * block deletion, which it keeps, so that undo and redo concern the deletion alone.
 */
#include "editing/caction_copy.h"

#include "editing/ceqn_editor.h"
#include "editing/recorded_command.h"
#include "editing/ceqn_export_selection.h"
#include "editing/equation_clipboard_writer.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "platform/clipboard.h"
#include "platform/services.h"

namespace {

constexpr std::int32_t ams_latex_variant = 1;
constexpr std::int32_t mediawiki_variant = 2;
constexpr std::int32_t zoho_variant = 4;
constexpr std::int32_t edmodo_variant = 8;

// The text form ClipboardTextIdx chooses; 0 for none.
std::uint32_t text_format_of(std::int32_t index) {
  // Index 6 and others not listed give 0, which adds no bit to the mask: the copy goes on without
  // a text form.
  switch (index) {
    case 1:
      return copy_mathml;
    case 2:
      return copy_ams_latex;
    case 3:
      return copy_latex;
    case 4:
      return copy_plain_tex;
    case 5:
      return copy_mediawiki;
    case 7:
      return copy_own_text;
    default:
      return 0;
  }
}

}  // namespace

caction_copy_formats::caction_copy_formats(ceqn_editor* editor, std::int32_t type)
    : ceqn_action(editor, type, false), editor_(*editor) {}

// False without a clipboard, or when the selection cannot be written or gives empty text; the
// clipboard writer is not called in these cases.
bool caction_copy_formats::copy_with(std::uint32_t mask) {
  if (editor_.clipboard == nullptr) return false;
  ceqn_export_mgr writer;
  mystring text;
  if (!write_selection(writer, editor_, text) || text.length() == 0) return false;
  return copy_equation_to_clipboard(*editor_.clipboard, text.view(), mask);
}

std::uint32_t caction_copy::mask_from_options() {
  const platform::import_export_values& options = platform::current_services().state.import_export;
  // Both branches ask for the own format, so it is there even with each option off. With OLE and
  // text at 1 and a text index of 3, the mask is copy_ole_object, copy_own_format and copy_latex.
  std::uint32_t mask = options.clipboard_ole == 1 ? copy_ole_object | copy_own_format : copy_own_format;
  if (options.clipboard_wmf == 1) mask |= copy_metafile;
  if (options.clipboard_bitmap == 1) mask |= copy_bitmap | copy_png;
  if (options.clipboard_text == 1) mask |= text_format_of(options.clipboard_text_idx);
  return mask;
}

bool caction_copy::execute() { return copy_with(mask_from_options()); }

bool caction_copyAsTeX::execute(std::int32_t mode) {
  return copy_with(mode == 0 ? copy_plain_tex | copy_own_format : copy_google_docs | copy_plain_tex | copy_own_format);
}

std::uint32_t caction_copyAsLaTeX::mask_of(std::int32_t variant) {
  // The variants are compared whole, not as bits: 3 does not combine 1 and 2 but falls to the
  // default, copy_latex.
  switch (variant) {
    case ams_latex_variant:
      return copy_ams_latex | copy_own_format;
    case mediawiki_variant:
      return copy_mediawiki | copy_own_format;
    case zoho_variant:
      return copy_latex_in_math_tags | copy_own_format;
    case edmodo_variant:
      return copy_google_docs | copy_latex_in_math_tags | copy_own_format;
    default:
      return copy_latex | copy_own_format;
  }
}

bool caction_copyAsLaTeX::execute(std::int32_t variant) { return copy_with(mask_of(variant)); }

caction_cut::caction_cut(ceqn_editor* editor) : ceqn_action(editor, type_id, true), editor_(*editor) {}

bool caction_cut::execute() {
  // Copying comes first, so a failed copy leaves the selection undeleted. If the deletion then
  // fails, the copy has already been made, but the state stays action_new and undo refuses.
  if (state != action_new || !editor_.copy()) return false;
  auto deletion = std::make_unique<caction_blockdelete>(&editor_);
  if (!deletion->execute()) return false;
  deletion_ = std::move(deletion);
  state = action_done;
  return true;
}

bool caction_cut::undo() {
  // The state moves only after the deletion is undone; on failure the command still counts as
  // done.
  if (state != action_done || deletion_ == nullptr || !deletion_->undo()) return false;
  state = action_undone;
  return true;
}

bool caction_cut::redo() {
  if (state != action_undone || deletion_ == nullptr || !deletion_->redo()) return false;
  state = action_done;
  return true;
}

namespace {

// The cast reaches the execute overloads that take a mode or variant, which are not virtual. It is
// valid only for the object the first lambda makes, so both lambdas must name the same Command.
template <class Command, class... Args>
bool run_copy(ceqn_editor& editor, const Args&... args) {
  return editor.run_output([&editor] { return std::make_unique<Command>(&editor); },
                           [&](ceqn_action& action) { return static_cast<Command&>(action).execute(args...); });
}

// The mask goes in through the constructor, so the virtual execute without arguments is enough and
// no cast is needed.
bool run_copy_as(ceqn_editor& editor, std::int32_t type, std::uint32_t mask) {
  return editor.run_output([&] { return std::make_unique<caction_copy_as>(&editor, type, mask); },
                           [](ceqn_action& action) { return action.execute(); });
}

}  // namespace

bool ceqn_editor::copy() { return run_copy<caction_copy>(*this); }

bool ceqn_editor::copy_as_tex(std::int32_t mode) { return run_copy<caction_copyAsTeX>(*this, mode); }

bool ceqn_editor::copy_as_latex(std::int32_t variant) { return run_copy<caction_copyAsLaTeX>(*this, variant); }

bool ceqn_editor::copy_as_mathml() { return run_copy_as(*this, caction_copy_as::mathml_type, copy_mathml | copy_own_format); }

bool ceqn_editor::copy_as_asciimath() {
  return run_copy_as(*this, caction_copy_as::asciimath_type, copy_asciimath | copy_own_format);
}

bool ceqn_editor::copy_as_wolfram_alpha() {
  return run_copy_as(*this, caction_copy_as::wolfram_alpha_type, copy_wolfram_alpha | copy_own_format);
}

bool ceqn_editor::copy_as_speech_text() {
  return run_copy_as(*this, caction_copy_as::speech_type, copy_speech | copy_own_format);
}

// Unlike the copies, this changes the equation and runs as a recorded command; its execute calls
// copy() from within.
bool ceqn_editor::cut() {
  return run_recorded_command<caction_cut>(*this);
}
