/*
 * Binds the commands of the active document, from clipboard and styles to matrices and zoom, to
 * calls on its editor. Most commands are rows of constant tables that pair an id with a handler
 * and an update rule; families that differ only in data, such as sizes or lines, are registered in
 * loops with the row copied into the lambdas. Every such command goes through
 * document_command_table, which looks up the active document when the command runs. Handlers
 * change the editor and then redraw, while rules fill a command_ui and may bring the editor's
 * cached format up to date first. The host is held by reference and must outlive the registered
 * commands.
 */
#include "app/commands/document_commands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "app/commands/command_host.h"
#include "app/commands/command_registry.h"
#include "app/document/cvelmorant_doc.h"
#include "app/clipboard/export_texts.h"
#include "app/bars/point_sizes.h"
#include "app/dialogs/size_unit_dialog_model.h"
#include "app/commands/speech_link.h"
#include "app/commands/template_families.h"
#include "app/commands/tex_run.h"
#include "app/options/unit_text.h"
#include "convert/entry/cml_convert.h"
#include "convert/tree/cml_error.h"
#include "editing/caction_restyle.h"
#include "editing/ceqn_export_selection.h"
#include "editing/equation_clipboard_writer.h"
#include "editing/insert_groups.h"
#include "editing/insert_ui.h"
#include "platform/clipboard.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/settings/cunit.h"
#include "model/settings/spacing_entries.h"
#include "model/tree/ceq_search.h"
#include "model/tree/ceq_subtree_flags.h"
#include "model/tree/template_ids.h"
#include "platform/app_settings.h"
#include "platform/codepage.h"
#include "platform/message_box.h"
#include "platform/services.h"
#include "platform/speech.h"

namespace {

using doc_handler = std::function<void(CVelmorantDoc&, command_host&)>;
using doc_rule = std::function<void(CVelmorantDoc&, command_host&, command_ui&)>;

// One command of the active document: its id, its handler and its update rule (none: enabled).
struct document_command {
  command_id id;
  // Plain function pointers rather than std::function keep the tables constexpr. Templates with
  // fixed arguments and lambdas without captures both convert to them, which is why the rows below
  // use those two forms.
  void (*run)(CVelmorantDoc&, command_host&);
  void (*rule)(CVelmorantDoc&, command_host&, command_ui&);
};

constexpr const char* select_first_message =
    "Please select a part before you apply this command.\n\nVelmorant automatically applies the default setting while "
    "typing. So some settings should be applied after typing.\n";
constexpr const char* no_voice_message =
    "Built-in TTS Engine is not available on this computer.\n\nPlease install a TTS engine and try again.\nOr, you may "
    "use an internet based TTS service from\n  File -> Import/Export Options dialog: Speech tab.";

// Fetched at each use and not stored, so a handler works with the services that are current when
// it runs, not with those at registration.
const platform::services& services() { return platform::current_services(); }

// Registers a command of the active document: without one it is disabled and does nothing.
class document_command_table {
 public:
  document_command_table(command_registry& registry, command_host& host) : registry_(registry), host_(host) {}

  void add(command_id id, doc_handler run, doc_rule rule = {}) {
    // The lambdas capture the host itself and not this table: the table is a local of
    // register_document_commands and is gone before the first command runs.
    command_host& host = host_;
    registry_.add(
        id,
        [&host, run = std::move(run)] {
          // The document is asked for on each run, so one registration serves whichever window is
          // active at the time. Without a document the handler is not called.
          if (CVelmorantDoc* const doc = host.active_document()) run(*doc, host);
        },
        [&host, rule = std::move(rule)](command_ui& ui) {
          // The row's rule takes the document by reference, so it can be called only once there is
          // one. Without a document the item is disabled here, and command_registry::run then
          // refuses the command too.
          CVelmorantDoc* const doc = host.active_document();
          if (doc == nullptr) {
            ui.enabled = false;
            return;
          }
          // An empty rule leaves the command_ui as it came, which means enabled, unchecked and
          // with the menu's caption.
          if (rule) rule(*doc, host, ui);
        });
  }
  void add(std::span<const document_command> rows) {
    // A null rule pointer turns into an empty std::function, which the lambda above skips. This is
    // how a nullptr in a table row comes to mean "enabled whenever a document is active".
    for (const document_command& row : rows) add(row.id, row.run, row.rule);
  }

 private:
  command_registry& registry_;
  command_host& host_;
};

// has_selection is an integer, and this test accepts the value 1 alone. Many handlers below test
// for 0 or not 0 instead, so keep the two forms in mind when its values change.
bool selected(const CVelmorantDoc& doc) { return doc.editor().has_selection == 1; }
void enable_on_selection(CVelmorantDoc& doc, command_host&, command_ui& ui) { ui.enabled = selected(doc); }
void disable_while_selected(CVelmorantDoc& doc, command_host&, command_ui& ui) {
  ui.enabled = doc.editor().has_selection == 0;
}
// A missing root and a root without children both count as empty, so the rules can ask this of a
// document that has no tree yet.
bool not_empty(const CVelmorantDoc& doc) {
  return doc.editor().root() != nullptr && doc.editor().root()->child != nullptr;
}

// The common end of commands that may move the caret, such as cut, paste and undo: the scroll
// position is settled first and the document is refreshed after it.
void scroll_and_refresh(CVelmorantDoc& doc) {
  doc.editor().scroll_to_caret();
  doc.Refresh();
}

// The selection as own text, or the whole document without one; empty when it cannot be written.
std::string selection_or_document_text(const CVelmorantDoc& doc) {
  mystring out;
  ceqn_export_mgr writer;
  const bool written = doc.editor().has_selection != 0 ? write_selection(writer, doc.editor(), out)
                                                       : writer.write_document(doc.editor(), out);
  // The text is copied out because the view belongs to a local string. A failed write and an empty
  // document both give an empty result, and speak() and web_query() end silently on either.
  return written ? std::string(out.view()) : std::string();
}

void report_export_error(const CMlError& error) {
  platform::message_box_printf<const char*>("Error while Exporting!!\n%s.", error.GetErrorText().c_str());
}

// ---- Editing and clipboard -------------------------------------------------------------------

bool clipboard_offers_equation(const CVelmorantDoc& doc) {
  // Only the presence of a format is tested, not its content, so any text at all enables Paste.
  // Text is asked for first; the own format, embedded objects and PNG pictures follow.
  const platform::clipboard* const clipboard = doc.editor().clipboard;
  if (clipboard == nullptr) return false;
  if (clipboard->has(platform::clipboard_text)) return true;
  for (const std::string_view format : {"CF_VELMORANT", "Embedded Object", "PNG", "image/png"}) {
    if (clipboard->has(format)) return true;
  }
  return false;
}

// The editor's paste() takes no arguments, so the choices travel in its paste_options. They are
// reset before, so that no field is left over from elsewhere, and again afterwards, so that a
// paste started by another path does not inherit as_text or convert_tex.
void run_paste(CVelmorantDoc& doc, bool as_text, bool convert_tex) {
  doc.editor().paste_options = paste_parameters{};
  doc.editor().paste_options.as_text = as_text;
  doc.editor().paste_options.convert_tex = convert_tex;
  doc.editor().paste();
  doc.editor().paste_options = paste_parameters{};
  scroll_and_refresh(doc);
}

// Copy As PNG: only the picture, made from the selection's own text; the document is not touched.
void copy_as_png(CVelmorantDoc& doc, command_host&) {
  if (doc.editor().clipboard == nullptr) return;
  mystring text;
  ceqn_export_mgr writer;
  // Leaves before the clipboard is written when the selection cannot be written or gives no text,
  // so what the user copied earlier stays there.
  if (!write_selection(writer, doc.editor(), text) || text.view().empty()) return;
  copy_equation_to_clipboard(*doc.editor().clipboard, text.view(), copy_png);
}

void convert_tex(CVelmorantDoc& doc, command_host&) {
  // Conversion is a paste with convert_tex set, and it works on a selection. When there is none,
  // the run of TeX before the caret has to be selected first; if that fails, nothing is pasted.
  if (doc.editor().has_selection == 0 && !select_tex_run_before_caret(doc.editor())) return;
  run_paste(doc, false, true);
}

void convertible_tex(CVelmorantDoc& doc, command_host&, command_ui& ui) {
  ui.enabled = tex_run_convertible(doc.editor());
}

void cut(CVelmorantDoc& doc, command_host&) {
  doc.editor().cut();
  scroll_and_refresh(doc);
}

// Copying changes neither the tree nor the caret position, so unlike cut() it needs no scroll and
// no refresh.
void copy(CVelmorantDoc& doc, command_host&) { doc.editor().copy(); }

void delete_selection(CVelmorantDoc& doc, command_host&) {
  // Uses the editor's forward delete. The command means "delete the selection" only because its
  // rule enables it with a selection, and the registry asks that rule before it runs the handler.
  doc.editor().delete_forward();
  scroll_and_refresh(doc);
}

void paste(CVelmorantDoc& doc, command_host&) { run_paste(doc, false, false); }
void paste_as_text(CVelmorantDoc& doc, command_host&) { run_paste(doc, true, false); }

void pastable(CVelmorantDoc& doc, command_host&, command_ui& ui) { ui.enabled = clipboard_offers_equation(doc); }
void pastable_as_text(CVelmorantDoc& doc, command_host&, command_ui& ui) {
  // Narrower than pastable(): a clipboard that holds only a picture or only the own format enables
  // Paste but not Paste As Text.
  ui.enabled = doc.editor().clipboard != nullptr && doc.editor().clipboard->has(platform::clipboard_text);
}

void undo(CVelmorantDoc& doc, command_host&) {
  doc.editor().undo();
  scroll_and_refresh(doc);
}

void redo(CVelmorantDoc& doc, command_host&) {
  doc.editor().redo();
  scroll_and_refresh(doc);
}

void undoable(CVelmorantDoc& doc, command_host&, command_ui& ui) { ui.enabled = doc.editor().actions.can_undo(); }
void redoable(CVelmorantDoc& doc, command_host&, command_ui& ui) { ui.enabled = doc.editor().actions.can_redo(); }

// The view is updated without relayout, since selecting moves no element, and it is not scrolled
// to the caret, so the user keeps the place in view.
void select_all(CVelmorantDoc& doc, command_host&) {
  doc.editor().select_all();
  doc.UpdateFirstView(false);
}

void enable_when_not_empty(CVelmorantDoc& doc, command_host&, command_ui& ui) { ui.enabled = not_empty(doc); }

void make_clip(CVelmorantDoc& doc, command_host& host) {
  if (doc.editor().has_selection == 0 || !host.has_clip_grid()) return;
  mystring text;
  ceqn_export_mgr writer;
  // A failed write may leave part of the text behind, so it is replaced by an empty string. The
  // clip is still added then, with empty text.
  if (!write_selection(writer, doc.editor(), text)) text = mystring();
  host.add_clip(text.view());
}

void clip_makeable(CVelmorantDoc& doc, command_host& host, command_ui& ui) {
  ui.enabled = selected(doc) && host.has_clip_grid();
}

// The prefix keys' commands: the next key picks from the template, symbol or Greek keys.
template <std::int32_t prefix>
void prefix_input(CVelmorantDoc& doc, command_host&) {
  // Only the state is stored here, and nothing is inserted or redrawn. The rows below pass 1 for
  // templates, 2 for symbols and 3 for Greek letters, and these numbers must match what the
  // editor's key handling expects.
  doc.editor().prefix_state = prefix;
}

// The number given to copy_as_tex or copy_as_latex selects the flavour of the output: for
// copy_as_latex 0 is plain LaTeX and 1 is AMS-LaTeX, for example. The three prefix rows have no
// rule, as they need no selection.
constexpr std::array edit_commands = {
    document_command{command_edit_cut, cut, enable_on_selection},
    document_command{command_edit_copy, copy, enable_on_selection},
    document_command{command_edit_delete, delete_selection, enable_on_selection},
    document_command{command_edit_paste, paste, pastable},
    document_command{command_edit_paste_as_text, paste_as_text, pastable_as_text},
    document_command{command_edit_undo, undo, undoable},
    document_command{command_edit_redo, redo, redoable},
    document_command{command_edit_select_all, select_all, enable_when_not_empty},
    document_command{command_edit_convert_tex, convert_tex, convertible_tex},
    document_command{command_edit_make_clip, make_clip, clip_makeable},
    document_command{command_edit_copy_as_plain_tex, [](CVelmorantDoc& d, command_host&) { d.editor().copy_as_tex(0); },
                     enable_on_selection},
    document_command{command_edit_copy_as_google_docs,
                     [](CVelmorantDoc& d, command_host&) { d.editor().copy_as_tex(1); }, enable_on_selection},
    document_command{command_edit_copy_as_mathml, [](CVelmorantDoc& d, command_host&) { d.editor().copy_as_mathml(); },
                     enable_on_selection},
    document_command{command_edit_copy_as_ams_latex,
                     [](CVelmorantDoc& d, command_host&) { d.editor().copy_as_latex(1); }, enable_on_selection},
    document_command{command_edit_copy_as_latex, [](CVelmorantDoc& d, command_host&) { d.editor().copy_as_latex(0); },
                     enable_on_selection},
    document_command{command_edit_copy_as_mediawiki,
                     [](CVelmorantDoc& d, command_host&) { d.editor().copy_as_latex(2); }, enable_on_selection},
    document_command{command_edit_copy_as_zoho, [](CVelmorantDoc& d, command_host&) { d.editor().copy_as_latex(4); },
                     enable_on_selection},
    document_command{command_edit_copy_as_edmodo, [](CVelmorantDoc& d, command_host&) { d.editor().copy_as_latex(8); },
                     enable_on_selection},
    document_command{command_edit_copy_as_asciimath,
                     [](CVelmorantDoc& d, command_host&) { d.editor().copy_as_asciimath(); }, enable_on_selection},
    document_command{command_edit_copy_as_wolfram_alpha,
                     [](CVelmorantDoc& d, command_host&) { d.editor().copy_as_wolfram_alpha(); }, enable_on_selection},
    document_command{command_edit_copy_as_speech_text,
                     [](CVelmorantDoc& d, command_host&) { d.editor().copy_as_speech_text(); }, enable_on_selection},
    document_command{command_edit_copy_as_png, copy_as_png, enable_on_selection},
    document_command{command_edit_template_input, prefix_input<1>, nullptr},
    document_command{command_edit_symbol_input, prefix_input<2>, nullptr},
    document_command{command_edit_greek_input, prefix_input<3>, nullptr},
};

// ---- Speak and the web query -------------------------------------------------------------------

void speak(CVelmorantDoc& doc, command_host& host) {
  // With a selection, a caret node that is part of a template or of a character ends the command
  // without a message, before any text is exported.
  if (doc.editor().has_selection == 1 && ceq_is_template_or_char_part(doc.editor().caret_node)) return;
  const std::string own = selection_or_document_text(doc);
  if (own.empty()) return;
  // Copied once, so that the export, the choice between voice and link and the address all follow
  // the same set of options.
  const ImpExpOptionValues values = services().state.import_export;
  std::string speech;
  if (const CMlConversionResult result = export_text(export_target::speech, values, own, export_use::clipboard, speech);
      !result) {
    report_export_error(result.error);
    return;
  }
  if (speech.empty()) return;
  // With 0 the platform's voice speaks, and when there is none or it is not available a message
  // says so. Any other value opens a web page instead. Neither way falls back on the other.
  if (values.math_speech_use_link == 0) {
    platform::speech* const voice = host.voice();
    if (voice == nullptr || !voice->available()) {
      platform::show_message_box(no_voice_message);
      return;
    }
    voice->speak(speech);
    return;
  }
  // Only a web page is opened, with the text percent-encoded into its query.
  if (const std::optional<std::string> address = speech_link_url(values, speech)) host.open_link(*address);
}

void web_query(CVelmorantDoc& doc, command_host& host) {
  const std::string own = selection_or_document_text(doc);
  if (own.empty()) return;
  const ImpExpOptionValues values = services().state.import_export;
  // Value-initialised, so every field not set below starts at zero; only the compact form and the
  // delimiter are taken from the user's export options.
  AsciiMathExportParams params{};
  params.compact = static_cast<short>(values.compact_format);
  params.delimiter = values.ascii_math_delimiter;
  std::string address;
  const CMlConversionResult result = BuildWolframAlphaQueryUrl(own, address, &params);
  if (!result) {
    // A failure with code 0 carries no error to report, so the command ends quietly; any other
    // code is shown to the user. In both cases no address is opened.
    if (result.error.GetCode() != 0) report_export_error(result.error);
    return;
  }
  // Warnings do not stop the query: they are shown first, and the address is opened once the
  // message is closed.
  if (const std::string warnings = result.warnings.GetWarningText(); !warnings.empty()) {
    platform::show_message_box(warnings);
  }
  // The finished address is tested once more before it goes to the browser; one that is not a web
  // address is dropped without a message.
  if (is_web_address(address)) host.open_link(address);
}

void speakable(CVelmorantDoc& doc, command_host&, command_ui& ui) {
  // The caption tells what speak() will read, the selection or everything. The ampersand marks the
  // menu's mnemonic letter, and the part after the tab is the shortcut shown at the right.
  ui.caption = selected(doc) ? "Sp&eak Selection\tShift+Ctrl+Alt+T" : "Sp&eak All\tShift+Ctrl+Alt+T";
  ui.enabled = not_empty(doc);
}

constexpr std::array speech_commands = {
    document_command{command_edit_speak_selection, speak, speakable},
    document_command{command_edit_wolfram_alpha_result, web_query, enable_when_not_empty},
};

// ---- Styles, faces, fonts and sizes ----------------------------------------------------------------

constexpr std::int32_t format_valid_level = 0x01;
constexpr std::int32_t format_valid_style = 0x02;
constexpr std::int32_t format_valid_font = 0x08;
constexpr std::int32_t format_valid_point_size = 0x10;
constexpr std::int32_t format_valid_face = 0x20;
constexpr std::int32_t format_valid_align = 0x80;

// The current format brought up to date; a selection's format is always taken afresh.
bool format_has(CVelmorantDoc& doc, std::int32_t bit) {
  // Marking the format stale makes update_format_state take it again; without a selection the
  // editor's own mark decides. The result says whether the field behind the bit may be used. Rules
  // such as check_style call this on the left of &&, so the field on the right is read after the
  // update.
  if (doc.editor().has_selection != 0) doc.editor().format_stale = 1;
  doc.editor().update_format_state();
  return (doc.editor().format_valid & bit) != 0;
}

template <std::int32_t style>
void apply_style(CVelmorantDoc& doc, command_host&) {
  // The style is a template argument and not a parameter, so that each instance has the plain
  // signature a table row needs.
  doc.editor().set_style(static_cast<std::uint32_t>(style));
  doc.Refresh();
}

void apply_default_style(CVelmorantDoc& doc, command_host&) {
  // The default style has an editor call of its own instead of set_style(0), but once applied it
  // is still recognised as style 0 by check_style<0>.
  doc.editor().apply_default_style();
  doc.Refresh();
}

template <std::int32_t style>
void check_style(CVelmorantDoc& doc, command_host&, command_ui& ui) {
  ui.checked = format_has(doc, format_valid_style) && doc.editor().format_style == style;
}

// The level is passed to set_size and also compared with format_size_level for the check mark, so
// it must be the number the editor itself uses for that size.
struct size_level_row {
  command_id id;
  std::uint32_t level;
  bool relayout_only;  // UpdateFirstView with relayout instead of Refresh
};

constexpr std::array size_level_rows = {
    size_level_row{command_size_full, 0, false},
    size_level_row{command_size_subscript, 1, true},
    size_level_row{command_size_sub_subscript, 2, true},
    size_level_row{command_size_symbol, 3, true},
    size_level_row{command_size_sub_symbol, 4, true},
    size_level_row{command_size_user_1, 5, false},
    size_level_row{command_size_user_2, 6, false},
    size_level_row{command_size_user_3, 7, false},
};

// Relies on the unit constants running from pt to pc without a gap. It keeps a dialog answer
// outside them away from set_document_size_unit.
bool known_unit(std::int32_t unit) { return unit >= cunit::pt && unit <= cunit::pc; }

std::string point_size_caption(std::int32_t unit, double value) {
  switch (unit) {
    case cunit::pt: return platform::format_text<int>("%d pt", static_cast<int>(value));
    case cunit::q: return platform::format_text<int, const char*>("%d %s", static_cast<int>(value), "q");
    case cunit::mm: return platform::format_text<double>("%g mm", value);
    case cunit::in: return platform::format_text<double>("%g in", value);
    case cunit::pc: return format_unit_number(static_cast<float>(value), 7, cunit::pc);
    default: return "??";
  }
}

// The size steps by unit: the large and the small step, in the unit.
constexpr std::array<std::array<double, 2>, 5> size_steps = {{
    {1, 0.1},
    {1, 0.1},
    {0.5, 0.05},
    {0.01, 0.001},
    {1.0 / 12, 1.0 / 120},
}};

// small picks the column of size_steps and increase the sign. A pica is 12 points, so its steps of
// 1/12 and 1/120 are 1 pt and 0.1 pt; that is why pica_caption is written in points.
struct size_step_row {
  command_id id;
  bool small;
  bool increase;
  const char* keys;  // the shortcut text after the tab
  const char* pica_caption;
};

constexpr std::array size_step_rows = {
    size_step_row{command_size_plus_1_pt, false, true, "Ctrl+.", "+1 pt"},
    size_step_row{command_size_plus_tenth_pt, true, true, "Ctrl+Shift+.", "+0.1 pt"},
    size_step_row{command_size_minus_1_pt, false, false, "Ctrl+,", "-1 pt"},
    size_step_row{command_size_minus_tenth_pt, true, false, "Ctrl+Shift+,", "-0.1 pt"},
};

double signed_step(const size_step_row& row, std::int32_t unit) {
  // The unit picks the row and small the column. In millimetres the row is {0.5, 0.05}, so the
  // small decrease gives -0.05. The result is in the unit, not yet in points.
  const double step = size_steps[unit_column(unit)][row.small ? 1 : 0];
  return row.increase ? step : -step;
}

// Whether a step applies at the selection's common size (0 when the sizes differ).
bool step_applies(const CVelmorantDoc& doc, const size_step_row& row) {
  float current = 0.0f;
  // A selection without one common size is treated as size 0, and for that the limits below are
  // not checked, because there is no single result to compare with them.
  if (!doc.editor().selection_point_size(current)) current = 0.0f;
  const double step = unit_points(doc.editor().size_unit, signed_step(row, doc.editor().size_unit));
  if (current == 0.0f) return true;
  // The step is negative for a decrease, so it is added in both cases. The result must stay below
  // 128 pt going up and at 3 pt or more going down: from 127 pt a step of 1 is refused and one of
  // 0.1 is allowed, while from 4 pt down to 3 pt still works.
  return row.increase ? current + step < 128 : current + step >= 3;
}

std::string size_step_caption(const size_step_row& row, std::int32_t unit) {
  const double step = signed_step(row, unit);
  switch (unit) {
    case cunit::pt: return platform::format_text<double, const char*>("%+g pt\t%s", step, row.keys);
    case cunit::q: return platform::format_text<double, const char*, const char*>("%+g %s\t%s", step, "q", row.keys);
    case cunit::mm: return platform::format_text<double, const char*>("%+g mm\t%s", step, row.keys);
    case cunit::in: return platform::format_text<double, const char*>("%+g in\t%s", step, row.keys);
    case cunit::pc: return row.pica_caption;
    default: return "??";
  }
}

void font_dialog(CVelmorantDoc& doc, command_host& host) {
  // The format is taken afresh even without a selection, unlike in format_has, so the dialog does
  // not start from an old state. Each part goes into the request only when its bit in format_valid
  // is set; otherwise the dialog starts with no choice for it.
  doc.editor().format_stale = 1;
  doc.editor().update_format_state();
  command_dialogs::font_request request;
  request.style_set = (doc.editor().format_valid & format_valid_face) != 0;
  request.face_bits = request.style_set ? doc.editor().format_face : 0;
  request.face_set = (doc.editor().format_valid & format_valid_font) != 0;
  // At most 31 characters of the name are handed on; a shorter name is taken whole, as substr
  // stops at the end.
  if (request.face_set) request.face = platform::to_utf8(doc.editor().format_font.view().substr(0, 31));
  request.size_set = (doc.editor().format_valid & format_valid_point_size) != 0;
  // The dialog works in whole points, so a size of 10.5 starts as 10.
  if (request.size_set) request.points = static_cast<std::int32_t>(doc.editor().format_point_size);
  command_dialogs::font_answer answer;
  if (!host.dialogs_of_commands().choose_font(request, answer)) return;
  // OK without any choice counts as no change: neither set_font nor a refresh follows.
  if (!answer.face_chosen && !answer.style_chosen && !answer.size_chosen) return;
  font_change change;
  change.font_name = mystring(platform::from_utf8(answer.face).c_str());
  change.use_name = answer.face_chosen;
  // Bold gives 1, italic 2 and both 3. Neither of them gives 0, which looks the same as no choice
  // made, so use_face has to carry that difference.
  change.face = (answer.bold ? 1 : 0) | (answer.italic ? 2 : 0);
  change.use_face = answer.style_chosen;
  change.point_size = static_cast<float>(answer.points);
  // A chosen size of 0 or less is not applied, while the face name and style of the same answer
  // still are.
  change.use_size = answer.size_chosen && answer.points > 0;
  doc.editor().set_font(change);
  doc.Refresh();
}

void other_size(CVelmorantDoc& doc, command_host& host) {
  // Without a selection there is nothing to size, so the user is told before the dialog opens
  // rather than after typing a number.
  if (doc.editor().has_selection == 0) {
    platform::show_message_box(select_first_message);
    return;
  }
  float points = 0.0f;
  // Written as a negated comparison so that a NaN is refused too; points <= 0 would be false for
  // it and let it through.
  if (!host.dialogs_of_commands().choose_other_size(points) || !(points > 0.0f)) return;
  // The false marks the value as the new size itself; apply_size_step passes true for a
  // difference. The format controls are updated only when the editor really took the size.
  if (doc.ApplyFontSize(points, false)) doc.UpdateFormatControls();
}

// Change Size Unit: the unit changes and the view follows; no size is applied (the dialog has
// none to give).
void change_size_unit(CVelmorantDoc& doc, command_host& host) {
  // Starts at the current unit, so a dialog that ends with OK without writing an answer leaves the
  // unit as it is.
  std::int32_t unit = doc.editor().size_unit;
  if (!host.dialogs_of_commands().choose_size_unit(doc.editor().size_unit, unit) || !known_unit(unit)) return;
  set_document_size_unit(doc, unit);
}

// Both face bits at once, so that the change is one undo step.
bool set_both_faces(CVelmorantDoc& doc, bool on) {
  font_change change;
  // The value 3 names the bold and italic bits together, and face_on says whether the named bits
  // are set or cleared.
  change.face = 3;
  change.use_face = true;
  change.face_on = on;
  return doc.editor().set_font(change);
}

void bold_italic(CVelmorantDoc& doc, command_host&) {
  // Only when both bits are on are they turned off; any other state turns both on. Bold alone (1)
  // therefore becomes 3, and the next run brings 3 down to 0.
  const bool both = format_has(doc, format_valid_face) && (doc.editor().format_face & 3) == 3;
  set_both_faces(doc, !both);
  scroll_and_refresh(doc);
}

void define_more_styles(CVelmorantDoc& doc, command_host&) {
  services().prompter.beep();
  doc.Refresh();
}

void never_enabled(CVelmorantDoc&, command_host&, command_ui& ui) { ui.enabled = false; }

// Also false when the format has no valid face, so bold() and italic() then turn the bit on for
// the whole selection instead of off.
bool face_on(CVelmorantDoc& doc, std::int32_t bit) {
  return format_has(doc, format_valid_face) && (doc.editor().format_face & bit) != 0;
}

void bold(CVelmorantDoc& doc, command_host&) {
  doc.editor().set_face(1, !face_on(doc, 1));
  scroll_and_refresh(doc);
}

void italic(CVelmorantDoc& doc, command_host&) {
  doc.editor().set_face(2, !face_on(doc, 2));
  scroll_and_refresh(doc);
}

void plain(CVelmorantDoc& doc, command_host&) {
  // Without a selection only the typing format loses bold, as the face commands leave it.
  if (doc.editor().has_selection == 0) {
    doc.editor().set_face(1, false);
    return;
  }
  // Clears bold and italic together in one change, unlike two calls of set_face.
  set_both_faces(doc, false);
  scroll_and_refresh(doc);
}

// Enabled with a selection; checked while the face has the bit.
template <std::int32_t bit>
void check_face_bit(CVelmorantDoc& doc, command_host&, command_ui& ui) {
  // The item is disabled without a selection but its check mark is still computed, so it shows the
  // face that typing would use.
  ui.enabled = doc.editor().has_selection != 0;
  ui.checked = face_on(doc, bit);
}

// Enabled with a selection; checked while the face bits are exactly these.
template <std::int32_t bits>
void check_face(CVelmorantDoc& doc, command_host&, command_ui& ui) {
  ui.enabled = doc.editor().has_selection != 0;
  // When the face is not valid, -1 stands in, which equals none of the bit patterns, so neither
  // Plain (0) nor Bold Italic (3) is checked. The mask keeps only bold and italic.
  const std::int32_t face = format_has(doc, format_valid_face) ? doc.editor().format_face & 3 : -1;
  ui.checked = face == bits;
}

// The style-definition sheet on one of its pages: Spacing (0), Style (1) or Size (2).
template <std::int32_t page>
void define_style_sheet(CVelmorantDoc& doc, command_host& host) {
  host.dialogs_of_commands().define_style_sheet(doc, page);
}

void style_sets(CVelmorantDoc& doc, command_host& host) { host.dialogs_of_commands().run_style_sets(doc); }
void preferences(CVelmorantDoc& doc, command_host& host) { host.dialogs_of_commands().run_preferences(doc); }

// In each style row both templates must carry the same number, or the check mark would show on an
// item other than the one applied. Rows without a rule stay enabled without a selection;
// other_size then answers with a message.
constexpr std::array style_commands = {
    document_command{command_style_math_default, apply_default_style, check_style<0>},
    document_command{command_style_function, apply_style<1>, check_style<1>},
    document_command{command_style_variable, apply_style<2>, check_style<2>},
    document_command{command_style_vector, apply_style<5>, check_style<5>},
    document_command{command_style_number, apply_style<6>, check_style<6>},
    document_command{command_style_text, apply_style<7>, check_style<7>},
    document_command{command_style_user_1, apply_style<8>, check_style<8>},
    document_command{command_style_user_2, apply_style<9>, check_style<9>},
    document_command{command_style_blackboard_bold, apply_style<33>, check_style<33>},
    document_command{command_style_calligraphic, apply_style<34>, check_style<34>},
    document_command{command_style_fraktur, apply_style<35>, check_style<35>},
    document_command{command_style_sans_serif, apply_style<36>, check_style<36>},
    document_command{command_style_monospace, apply_style<37>, check_style<37>},
    document_command{command_style_define_more, define_more_styles, never_enabled},
    document_command{command_style_bold, bold, check_face_bit<1>},
    document_command{command_style_italic, italic, check_face_bit<2>},
    document_command{command_style_bold_italic, bold_italic, check_face<3>},
    document_command{command_style_plain, plain, check_face<0>},
    document_command{command_style_font, font_dialog, nullptr},
    document_command{command_size_other, other_size, nullptr},
    document_command{command_size_change_unit, change_size_unit, nullptr},
    document_command{command_format_define_spacing, define_style_sheet<0>, nullptr},
    document_command{command_style_define, define_style_sheet<1>, nullptr},
    document_command{command_size_define, define_style_sheet<2>, nullptr},
    document_command{command_edit_style_set, style_sets, nullptr},
    document_command{command_edit_preferences, preferences, nullptr},
};

struct auto_style_row {
  command_id id;
  const char* key;
  // The rule reads this member directly while the toggle goes through set() by key, so key and
  // member in a row must stand for the same setting.
  int platform::app_settings::*member;
};

constexpr std::array auto_style_rows = {
    auto_style_row{command_auto_style_function, "AutoStyle_Function", &platform::app_settings::auto_style_function},
    auto_style_row{command_auto_style_variable, "AutoStyle_Variable", &platform::app_settings::auto_style_variable},
    auto_style_row{command_auto_style_number, "AutoStyle_Number", &platform::app_settings::auto_style_number},
};

void toggle_auto_style(const auto_style_row& row) {
  platform::app_settings& settings = services().state.settings;
  // Any value other than 0 counts as on and is turned to 0; 0 is turned to 1. The profile is
  // passed along so that the choice can be stored.
  settings.set(services().app_profile, row.key, settings.*row.member != 0 ? 0 : 1);
}

void apply_size_level(CVelmorantDoc& doc, const size_level_row& row) {
  doc.editor().set_size(row.level);
  if (row.relayout_only) {
    doc.UpdateFirstView(true);
  } else {
    doc.Refresh();
  }
}

void apply_point_size(CVelmorantDoc& doc, const point_size_row& row) {
  if (doc.editor().has_selection == 0) {
    platform::show_message_box(select_first_message);
    return;
  }
  // A row holds one figure for each unit. The one for the document's unit is picked and converted,
  // because ApplyFontSize takes points; the false marks it as the new size and not a difference.
  if (doc.ApplyFontSize(unit_points(doc.editor().size_unit, row.values[unit_column(doc.editor().size_unit)]), false)) {
    doc.UpdateFormatControls();
  }
}

void point_size_state(CVelmorantDoc& doc, const point_size_row& row, command_ui& ui) {
  // Caption and check mark both come from the figure in the document's unit, so after a change of
  // unit the whole size menu reads differently the next time its state is asked for.
  const double value = row.values[unit_column(doc.editor().size_unit)];
  ui.caption = point_size_caption(doc.editor().size_unit, value);
  // Compared in the precision the size is kept in, so that 4 mm finds the 4 mm it applied.
  ui.checked = format_has(doc, format_valid_point_size) &&
               static_cast<float>(unit_points(doc.editor().size_unit, value)) == doc.editor().format_point_size;
}

void apply_size_step(CVelmorantDoc& doc, const size_step_row& row) {
  // Asks step_applies again, so a step beyond the limits does nothing even when the handler is
  // called without its rule. Unlike the fixed sizes it gives no message without a selection.
  if (doc.editor().has_selection == 0 || !step_applies(doc, row)) return;
  const std::int32_t unit = doc.editor().size_unit;
  // The true marks a difference to be added to the present sizes. The sign survives the
  // conversion, so a decrease reaches ApplyFontSize as a negative number of points.
  if (doc.ApplyFontSize(unit_points(unit, signed_step(row, unit)), true)) doc.UpdateFormatControls();
}

void size_step_state(CVelmorantDoc& doc, const size_step_row& row, command_ui& ui) {
  // Leaves before the caption is set, so without a selection the item keeps the caption of the
  // menu.
  if (doc.editor().has_selection == 0) {
    ui.enabled = false;
    return;
  }
  ui.caption = size_step_caption(row, doc.editor().size_unit);
  ui.enabled = step_applies(doc, row);
}

void register_style_commands(document_command_table& table) {
  table.add(style_commands);
  // In this and the following loops the row is copied into both lambdas, so the handlers do not
  // depend on how long the range they came from lives.
  for (const auto_style_row& row : auto_style_rows) {
    // These switches belong to the program's settings and not to the document, but as they are
    // registered through the table they are disabled when no document is active.
    table.add(row.id, [row](CVelmorantDoc&, command_host&) { toggle_auto_style(row); },
              [row](CVelmorantDoc&, command_host&, command_ui& ui) {
                ui.checked = services().state.settings.*row.member != 0;
              });
  }
  for (const size_level_row& row : size_level_rows) {
    table.add(row.id, [row](CVelmorantDoc& d, command_host&) { apply_size_level(d, row); },
              [row](CVelmorantDoc& d, command_host&, command_ui& ui) {
                // The level is stored unsigned for set_size and is cast here, because the editor
                // keeps the current level as a signed number.
                ui.checked = format_has(d, format_valid_level) &&
                             d.editor().format_size_level == static_cast<std::int32_t>(row.level);
              });
  }
  for (const point_size_row& row : point_size_rows()) {
    table.add(row.id, [row](CVelmorantDoc& d, command_host&) { apply_point_size(d, row); },
              [row](CVelmorantDoc& d, command_host&, command_ui& ui) { point_size_state(d, row, ui); });
  }
  for (const size_step_row& row : size_step_rows) {
    table.add(row.id, [row](CVelmorantDoc& d, command_host&) { apply_size_step(d, row); },
              [row](CVelmorantDoc& d, command_host&, command_ui& ui) { size_step_state(d, row, ui); });
  }
}

// ---- Alignment, fences, templates, matrices and lines -----------------------------------------

bool caret_in_kinds(const CVelmorantDoc& doc, std::initializer_list<std::int32_t> kinds) {
  // Walks from the caret box itself up to the root, so a match at any depth counts, not just the
  // nearest parent. Without a caret box the loop does not start and the answer is false.
  for (const ceq* n = doc.editor().caret_box; n != nullptr; n = n->parent) {
    if (std::find(kinds.begin(), kinds.end(), n->kind) != kinds.end()) return true;
  }
  return false;
}

struct line_align_row {
  command_id id;
  // Also decides which of the two values of set_alignment the row's value goes into, and which
  // parents enable the item.
  std::int32_t kind;  // 1 lines (horizontal), 2 matrix rows (vertical)
  std::int32_t value;
  bool full_refresh;  // Refresh after; else the lighter view update
};

constexpr std::array line_align_rows = {
    line_align_row{command_format_align_left, 1, 0, false},
    line_align_row{command_format_align_center, 1, 1, false},
    line_align_row{command_format_align_right, 1, 2, true},
    line_align_row{command_format_align_at_relation, 1, 3, true},
    line_align_row{command_format_align_all_at_relation, 1, 4, true},
    line_align_row{command_format_align_at_point, 1, 5, true},
    line_align_row{command_format_align_at_comma, 1, 6, true},
    line_align_row{command_matrix_align_base, 2, 0, true},
    line_align_row{command_matrix_align_top, 2, 1, true},
    line_align_row{command_matrix_align_bottom, 2, 2, false},
};

// The fence's height adjustment; none without a fence target or with a selection.
std::optional<std::int32_t> fence_height(const CVelmorantDoc& doc) {
  if (doc.editor().has_selection != 0) return std::nullopt;
  const ceq* const fence = target_template(doc.editor(), family_fences);
  if (fence == nullptr) return std::nullopt;
  // Slot 3 of a fence's alignment values holds the height adjustment, while slot 1 holds its
  // alignment. The number can be negative, and 0 means no adjustment.
  return template_align_value(fence, 3);
}

// Enabled without a selection when the caret is in a template of the family.
template <const auto& family>
void family_rule(CVelmorantDoc& doc, command_host&, command_ui& ui) {
  // The family is a template parameter taken by reference, so each array of subtypes gives a plain
  // function of its own that a table row can point to.
  ui.enabled = doc.editor().has_selection == 0 && target_template(doc.editor(), family) != nullptr;
}

// Runs an alignment change on the family's target: nothing with a selection or without one.
void with_target(CVelmorantDoc& doc, std::span<const std::uint32_t> family, const std::function<void(ceq&)>& change) {
  // The change is called before this function returns, so the lambdas passed in may safely capture
  // the document and the host by reference.
  if (doc.editor().has_selection != 0) return;
  if (ceq* const target = target_template(doc.editor(), family)) change(*target);
}

void set_fence_height_to(CVelmorantDoc& doc, std::int32_t delta, bool reset) {
  ceq* const fence = doc.editor().has_selection == 0 ? target_template(doc.editor(), family_fences) : nullptr;
  if (fence == nullptr) return;
  // A reset ignores delta and sets 0. No limit is applied here; the rules keep the range: at 9 a
  // step up is still enabled and gives 10, where it is disabled, and going down the last value is
  // -10 in the same way.
  doc.editor().set_fence_height(fence, reset ? 0 : template_align_value(fence, 3) + delta);
  doc.Refresh();
}

// The sign is stored after the limits, so its position grows with their number: child 1 without
// limits, 2 with one limit and 3 with two. Other subtypes give null.
ceq* integral_sign(const ceq* tmpl) {
  switch (tmpl->subtype) {
    case template_int_box: return ceq_nth_child(tmpl, 1);
    case template_int_sub_box:
    case template_int_under_box: return ceq_nth_child(tmpl, 2);
    case template_int_sub_super_box:
    case template_int_under_over_box: return ceq_nth_child(tmpl, 3);
    default: return nullptr;
  }
}

// The box a line-between-boxes item works on: the caret box, a box in a multibox, and the box
// above (for the Above items) or the caret box with a box below it; null when there is none.
ceq* line_box(const CVelmorantDoc& doc, bool above) {
  // Only a box that lies directly in a multibox has neighbours to draw a line between, so any
  // other caret place ends here.
  ceq* const box = doc.editor().caret_box;
  if (box == nullptr || box->kind != kind_box || box->parent == nullptr || box->parent->kind != kind_multibox) {
    return nullptr;
  }
  // A line belongs to the box above the gap. With the caret in the second of two boxes Above
  // returns the first, and with the caret in the first Below returns that same box, so both items
  // work on one line.
  if (above) return box->prev != nullptr && box->prev->kind == kind_box ? box->prev : nullptr;
  return box->next != nullptr && box->next->kind == kind_box ? box : nullptr;
}

// Flags on the box above the gap: a line as wide as that box, or as wide as the widest one. Either
// of them counts as an existing line.
constexpr std::uint32_t line_this_box_wide = 0x100000;
constexpr std::uint32_t line_max_box_wide = 0x200000;

struct line_row {
  command_id id;
  bool above;
  std::int32_t mode;  // 4 this box wide, 8 the widest box; 0 the add-or-delete item
};

constexpr std::array line_rows = {
    line_row{command_line_above, true, 0},
    line_row{command_line_above_this_box_wide, true, 4},
    line_row{command_line_above_max_box_wide, true, 8},
    line_row{command_line_below, false, 0},
    line_row{command_line_below_this_box_wide, false, 4},
    line_row{command_line_below_max_box_wide, false, 8},
};

void toggle_line(CVelmorantDoc& doc, const line_row& row) {
  ceq* const box = line_box(doc, row.above);
  if (box == nullptr) return;
  std::int32_t mode = row.mode;
  // Mode 0 is not passed on as it stands but resolved first: with a line there it stays 0, which
  // deletes the line, and without one it becomes a width.
  if (mode == 0) {
    // format_align is read below, so the cached format has to be brought up to date first.
    doc.editor().update_format_state();
    const bool exists = (box->flags & (line_this_box_wide | line_max_box_wide)) != 0;
    const bool right_aligned = (doc.editor().format_valid & format_valid_align) != 0 && doc.editor().format_align == 2;
    // A new line is as wide as its own box (4) when the lines are right-aligned, and as wide as
    // the widest box (8) otherwise. A left-aligned box without a line thus gets mode 8, and a
    // second run finds the flag and passes 0.
    mode = exists ? 0 : box->parent != nullptr && box->parent->kind == kind_multibox && right_aligned ? 4 : 8;
  }
  doc.editor().set_box_line(box, mode);
  doc.Refresh();
}

// The matrix cell rule: the caret element, else the caret box, is a box in a matrix row.
bool in_matrix_cell(const CVelmorantDoc& doc) {
  if (doc.editor().has_selection != 0) return false;
  // A row box alone is not enough: a matrix template must also be found above it. The cast is
  // there because the search takes a non-const node; its result is only compared with null.
  const auto cell = [](const ceq* n) {
    return n != nullptr && n->kind == kind_box && n->parent != nullptr && n->parent->kind == kind_rowbox &&
           ceq_find_template_up(const_cast<ceq*>(n), family_matrix) != nullptr;
  };
  // The caret element can be a cell itself; if it is not, the box that holds the caret is tried.
  return cell(doc.editor().caret_node) || cell(doc.editor().caret_box);
}

void fence_alignment(CVelmorantDoc& doc, command_host& host) {
  with_target(doc, family_fences, [&](ceq& fence) {
    std::int32_t chosen = 0;
    // Cancelling leaves before anything is set or redrawn. The target found here serves the
    // dialog's starting value; the editor call below gets the chosen value only.
    if (!host.dialogs_of_commands().choose_fence_alignment(template_align_value(&fence, 1), chosen)) return;
    doc.editor().set_fence_alignment(chosen);
    doc.Refresh();
  });
}

void fence_alignment_rotate(CVelmorantDoc& doc, command_host&) {
  with_target(doc, family_fences, [&](ceq& fence) {
    const std::int32_t a = template_align_value(&fence, 1);
    // Steps through 0 to 5 and then starts again: 4 goes to 5, and 5 or anything above goes to 0.
    doc.editor().set_fence_alignment(a >= 5 ? 0 : a + 1);
    doc.Refresh();
  });
}

void adjust_fence_height(CVelmorantDoc& doc, command_host& host) {
  if (const std::optional<std::int32_t> height = fence_height(doc)) {
    host.dialogs_of_commands().adjust_fence_height(doc, *height);
    // Needed however the dialog ended, because heights are applied to the document while it is
    // open.
    doc.Refresh();
  }
}

void fence_height_adjustable(CVelmorantDoc& doc, command_host&, command_ui& ui) {
  ui.enabled = fence_height(doc).has_value();
}

void increase_fence_height(CVelmorantDoc& doc, command_host&) { set_fence_height_to(doc, 1, false); }
void decrease_fence_height(CVelmorantDoc& doc, command_host&) { set_fence_height_to(doc, -1, false); }
void reset_fence_height(CVelmorantDoc& doc, command_host&) { set_fence_height_to(doc, 0, true); }

void fence_height_increasable(CVelmorantDoc& doc, command_host&, command_ui& ui) {
  const std::optional<std::int32_t> height = fence_height(doc);
  ui.enabled = height && *height <= 9;
}

void fence_height_decreasable(CVelmorantDoc& doc, command_host&, command_ui& ui) {
  const std::optional<std::int32_t> height = fence_height(doc);
  ui.enabled = height && *height >= -9;
}

void fence_height_resettable(CVelmorantDoc& doc, command_host&, command_ui& ui) {
  const std::optional<std::int32_t> height = fence_height(doc);
  ui.enabled = height && *height != 0;
  // The caption shows the present adjustment with its sign, such as "Reset Fence Height [+3]".
  // Zero has its own format, as %+d would print it as "+0". Without a fence the caption of the
  // menu stays.
  if (height) {
    ui.caption = *height != 0 ? platform::format_text<const char*, int>("%s [%+d]", "Reset Fence Height", *height)
                              : platform::format_text<const char*, int>("%s [%d]", "Reset Fence Height", *height);
  }
}

void change_fence_type(CVelmorantDoc& doc, command_host&) {
  if (doc.editor().has_selection != 0 || target_template(doc.editor(), family_fence_types) == nullptr) return;
  insert_ui::fence_choice choice;
  // The choice comes from the insert dialogs and not from command_dialogs. Cancelling returns at
  // once; a dialog ended with OK but without a change still leads to the refresh below.
  if (!current_insert_ui().choose_fence(choice)) return;
  if (choice.change) doc.editor().change_fence_type(choice.left, choice.right);
  doc.Refresh();
}

void template_alignment(CVelmorantDoc& doc, command_host& host) {
  with_target(doc, family_aligned, [&](ceq& tmpl) {
    std::int32_t chosen = 0;
    if (!host.dialogs_of_commands().choose_template_alignment(template_align_value(&tmpl, 2), chosen)) return;
    doc.editor().set_template_alignment(chosen);
    doc.Refresh();
  });
}

void template_alignment_rotate(CVelmorantDoc& doc, command_host&) {
  with_target(doc, family_aligned, [&](ceq& tmpl) {
    const std::int32_t a = template_align_value(&tmpl, 2);
    // The order is 0, 1, 2 and back to 0; any other value also goes to 0.
    doc.editor().set_template_alignment(a == 0 ? 1 : a == 1 ? 2 : 0);
    doc.Refresh();
  });
}

void script_alignment(CVelmorantDoc& doc, command_host& host) {
  with_target(doc, family_scripts, [&](ceq& tmpl) {
    // The size level is read from the cached format, so that must be current. The dialog knows
    // just three modes: level 2 gives 1, level 10 gives 2 and every other level gives 0.
    doc.editor().update_format_state();
    const std::int32_t level = doc.editor().format_size_level;
    const std::int32_t size_mode = level == 2 ? 1 : level == 10 ? 2 : 0;
    std::int32_t alignment = template_align_value(&tmpl, 1);
    std::int32_t second = template_align_value(&tmpl, 3);
    // Both variables start with the present values and are overwritten by the dialog. They are
    // applied only after OK, so a cancelled dialog cannot change the template, though the refresh
    // still follows.
    if (host.dialogs_of_commands().choose_script_alignment(size_mode, alignment, second)) {
      doc.editor().set_script_alignment(alignment, second);
    }
    doc.Refresh();
  });
}

void script_alignment_rotate(CVelmorantDoc& doc, command_host&) {
  with_target(doc, family_scripts, [&](ceq& tmpl) {
    const std::int32_t a = template_align_value(&tmpl, 1);
    // The order is 0, 1, 2, 3, 4, 5 and back to 0; a value outside that range goes to 1. The call
    // sets two values at once, so the second one is read and passed back unchanged.
    doc.editor().set_script_alignment(a >= 1 && a <= 4 ? a + 1 : a == 5 ? 0 : 1, template_align_value(&tmpl, 3));
    doc.Refresh();
  });
}

void largeop_alignment(CVelmorantDoc& doc, command_host& host) {
  with_target(doc, family_large_operators, [&](ceq& op) {
    std::int32_t value = template_align_value(&op, 2);
    // value is both the start and the answer, so a cancelled dialog may have written to it. It is
    // read from the template again, and setting it then keeps the present alignment.
    if (!host.dialogs_of_commands().choose_largeop_alignment(value, value)) value = template_align_value(&op, 2);
    doc.editor().set_largeop_alignment(value);
    doc.Refresh();
  });
}

void largeop_alignment_rotate(CVelmorantDoc& doc, command_host&) {
  with_target(doc, family_large_operators, [&](ceq& op) {
    // Switches between two values: 1 goes to 0 and anything else goes to 1.
    doc.editor().set_largeop_alignment(template_align_value(&op, 2) == 1 ? 0 : 1);
    doc.Refresh();
  });
}

void change_integral_height(CVelmorantDoc& doc, command_host&) {
  if (doc.editor().has_selection != 0 || target_template(doc.editor(), family_integrals) == nullptr) return;
  doc.editor().change_integral_height();
  doc.Refresh();
}

void integral_height_state(CVelmorantDoc& doc, command_host&, command_ui& ui) {
  const ceq* const integral =
      doc.editor().has_selection == 0 ? target_template(doc.editor(), family_integrals) : nullptr;
  ui.enabled = integral != nullptr;
  if (integral == nullptr) return;
  // A stretchy sign is one of variable height, so the item offers the fixed one. A sign of another
  // kind, or none found by integral_sign, offers the variable height.
  const ceq* const sign = integral_sign(integral);
  ui.caption = sign != nullptr && sign->kind == kind_stretchy ? "Change to Fixed Height Integral"
                                                                : "Change to Variable Height Integral";
}

void change_limit_position(CVelmorantDoc& doc, command_host&) {
  if (doc.editor().has_selection != 0 || target_template(doc.editor(), family_limits) == nullptr) return;
  doc.editor().change_limit_position();
  doc.Refresh();
}

void limit_position_state(CVelmorantDoc& doc, command_host&, command_ui& ui) {
  const ceq* const limit = doc.editor().has_selection == 0 ? target_template(doc.editor(), family_limits) : nullptr;
  ui.enabled = limit != nullptr;
  if (limit == nullptr) return;
  static constexpr std::array<std::uint32_t, 7> under_over = {
      template_op_under_over,      template_op_under,     template_op_over,          template_int_under_box,
      template_int_under_over_box, template_op_under_box, template_op_under_over_box};
  // The listed subtypes carry their limits under or over the sign, so the item offers the other
  // position. Whatever else family_limits contains is taken to have them as sub- and superscripts.
  const bool to_sub_super = std::find(under_over.begin(), under_over.end(), limit->subtype) != under_over.end();
  ui.caption = to_sub_super ? "Change Limit Position to Sub-Super" : "Change Limit Position to Under-Over";
}

void add_matrix(CVelmorantDoc& doc, command_host&) {
  doc.editor().insert_template(template_group_matrix, 11);
  doc.Refresh();
}

void change_matrix(CVelmorantDoc& doc, command_host& host) {
  if (doc.editor().has_selection != 0) return;
  ceq* const matrix = target_template(doc.editor(), family_matrix);
  if (matrix == nullptr) return;
  // The dialog gives null when it was cancelled or nothing changed; the tree is then left alone
  // and only the refresh follows.
  if (ceq_ptr replacement = host.dialogs_of_commands().change_matrix(doc, *matrix)) {
    // The new matrix passes into the editor's ownership here. The old pointer is not used after
    // this call, and must not be, since its node may have been replaced.
    doc.editor().matrix_change(matrix, std::move(replacement));
  }
  doc.Refresh();
}

// Adds a row (1) or a column (2) on the caret's cell: before it (1) or after it (0).
template <std::int32_t what, std::int32_t where>
void add_matrix_line(CVelmorantDoc& doc, command_host&) {
  // The same test as in matrix_cell_rule, repeated so that a direct call outside a matrix cell
  // does nothing.
  if (!in_matrix_cell(doc)) return;
  doc.editor().matrix_add(what, where);
  doc.Refresh();
}

// Deletes the caret cell's row (1) or column (2).
template <std::int32_t what>
void delete_matrix_line(CVelmorantDoc& doc, command_host&) {
  if (!in_matrix_cell(doc)) return;
  doc.editor().matrix_delete(what);
  doc.Refresh();
}

void matrix_cell_rule(CVelmorantDoc& doc, command_host&, command_ui& ui) { ui.enabled = in_matrix_cell(doc); }

void line_spacing(CVelmorantDoc& doc, command_host& host) {
  host.dialogs_of_commands().adjust_line_spacing(doc);
  doc.Refresh();
}

void line_spacing_rule(CVelmorantDoc& doc, command_host&, command_ui& ui) {
  // The caret box can be missing, so it is tested before its kind is read. A selection does not
  // matter for this item.
  ui.enabled = doc.editor().caret_box != nullptr && doc.editor().caret_box->kind == kind_box;
}

// Handler and rule in a row have to name the same family. With different ones an item could be
// enabled although its handler finds no target and does nothing.
constexpr std::array format_commands = {
    document_command{command_fence_alignment, fence_alignment, family_rule<family_fences>},
    document_command{command_fence_alignment_rotate, fence_alignment_rotate, family_rule<family_fences>},
    document_command{command_fence_height_adjust, adjust_fence_height, fence_height_adjustable},
    document_command{command_fence_height_increase, increase_fence_height, fence_height_increasable},
    document_command{command_fence_height_decrease, decrease_fence_height, fence_height_decreasable},
    document_command{command_fence_height_reset, reset_fence_height, fence_height_resettable},
    document_command{command_fence_type, change_fence_type, family_rule<family_fence_types>},
    document_command{command_template_alignment, template_alignment, family_rule<family_aligned>},
    document_command{command_template_alignment_rotate, template_alignment_rotate, family_rule<family_aligned>},
    document_command{command_script_alignment, script_alignment, family_rule<family_scripts>},
    document_command{command_script_alignment_rotate, script_alignment_rotate, family_rule<family_scripts>},
    document_command{command_largeop_alignment, largeop_alignment, family_rule<family_large_operators>},
    document_command{command_largeop_alignment_rotate, largeop_alignment_rotate, family_rule<family_large_operators>},
    document_command{command_integral_height, change_integral_height, integral_height_state},
    document_command{command_limit_position, change_limit_position, limit_position_state},
    document_command{command_matrix_add, add_matrix, disable_while_selected},
    document_command{command_matrix_change, change_matrix, family_rule<family_matrix>},
    document_command{command_matrix_add_row_above, add_matrix_line<1, 1>, matrix_cell_rule},
    document_command{command_matrix_add_row_below, add_matrix_line<1, 0>, matrix_cell_rule},
    document_command{command_matrix_add_column_right, add_matrix_line<2, 0>, matrix_cell_rule},
    document_command{command_matrix_add_column_left, add_matrix_line<2, 1>, matrix_cell_rule},
    document_command{command_matrix_delete_row, delete_matrix_line<1>, matrix_cell_rule},
    document_command{command_matrix_delete_column, delete_matrix_line<2>, matrix_cell_rule},
    document_command{command_format_line_spacing, line_spacing, line_spacing_rule},
};

void apply_line_alignment(CVelmorantDoc& doc, const line_align_row& row) {
  // Only the value of the row's own direction is passed, and the other is 0: Align Right becomes
  // (1, 2, 0) and the matrix rows' Align Top becomes (2, 0, 1). The kind tells the editor which of
  // the two counts.
  doc.editor().set_alignment(row.kind, row.kind == 1 ? row.value : 0, row.kind == 2 ? row.value : 0);
  if (row.full_refresh) {
    doc.Refresh();
  } else {
    doc.UpdateFirstView(true);
  }
}

void line_alignment_state(CVelmorantDoc& doc, const line_align_row& row, command_ui& ui) {
  // Horizontal alignment applies to lines as well as matrix rows, vertical alignment to matrix
  // rows only. The caret may be nested at any depth below them.
  ui.enabled = row.kind == 1 ? caret_in_kinds(doc, {kind_multibox, kind_rowbox}) : caret_in_kinds(doc, {kind_rowbox});
  const std::int32_t current = row.kind == 1 ? doc.editor().format_align : doc.editor().format_valign;
  ui.checked = format_has(doc, format_valid_align) && current == row.value;
}

void box_line_state(CVelmorantDoc& doc, const line_row& row, command_ui& ui) {
  const ceq* const box = line_box(doc, row.above);
  ui.enabled = box != nullptr;
  if (box == nullptr) return;
  // The add-or-delete item is not checked; it shows an existing line by changing its caption to
  // Delete, and without a line it keeps the caption of the menu.
  if (row.mode == 0) {
    if ((box->flags & (line_this_box_wide | line_max_box_wide)) != 0) {
      ui.caption = row.above ? "Delete Line Above" : "Delete Line Below";
    }
    return;
  }
  // The two items with a fixed width are checked by their own flag, so at most the one that
  // matches the present line is marked when a single flag is set.
  ui.checked = (box->flags & (row.mode == 4 ? line_this_box_wide : line_max_box_wide)) != 0;
}

void register_format_commands(document_command_table& table) {
  table.add(format_commands);
  for (const line_align_row& row : line_align_rows) {
    table.add(row.id, [row](CVelmorantDoc& d, command_host&) { apply_line_alignment(d, row); },
              [row](CVelmorantDoc& d, command_host&, command_ui& ui) { line_alignment_state(d, row, ui); });
  }
  for (const line_row& row : line_rows) {
    table.add(row.id, [row](CVelmorantDoc& d, command_host&) { toggle_line(d, row); },
              [row](CVelmorantDoc& d, command_host&, command_ui& ui) { box_line_state(d, row, ui); });
  }
}

// ---- Zoom, view switches and nudging --------------------------------------------------------------

constexpr std::array<std::int32_t, 9> zoom_presets = {100, 150, 200, 300, 400, 600, 800, 1600, 3200};
template <std::int32_t rate>
void zoom_to(CVelmorantDoc& doc, command_host& host) {
  // The rate is not checked here, as it comes from the table below, where it runs from 100 to
  // 3200.
  host.set_view_zoom(doc, rate);
  doc.Refresh();
}

template <std::int32_t rate>
void check_zoom(CVelmorantDoc& doc, command_host& host, command_ui& ui) {
  // Without a view the host answers 0, which is no preset, so no item is checked.
  ui.checked = host.view_zoom(doc) == rate;
}

template <std::int32_t step>
void zoom_by(CVelmorantDoc& doc, command_host& host) {
  // The result is held between 100 and 3200, so 3150 plus 100 ends at 3200 and 150 minus 100 ends
  // at 100.
  host.set_view_zoom(doc, std::clamp(host.view_zoom(doc) + step, 100, 3200));
  doc.Refresh();
}

// Enabled while the step stays within 100 % to 3200 %.
template <std::int32_t step>
void zoom_step_rule(CVelmorantDoc& doc, command_host& host, command_ui& ui) {
  const std::int32_t rate = host.view_zoom(doc);
  // A negative step is subtracted, which raises the lower limit: for -100 the rate must be at
  // least 200. For +10 it may be at most 3190.
  ui.enabled = step < 0 ? rate >= 100 - step : rate <= 3200 - step;
}

// The preset after (zoom in) or before (zoom out) a rate that is one of the presets; 150 zooms
// in to 200, as 100 does, and out to 100, as 200 does.
std::optional<std::int32_t> zoom_by_preset(std::int32_t rate, bool in) {
  const auto* const at = std::find(zoom_presets.begin(), zoom_presets.end(), rate);
  if (at == zoom_presets.end()) return std::nullopt;
  if (in) {
    // Also keeps the step to the next element inside the array, because 3200 is the last preset.
    // The test for 100 below does the same for the first one. In between, 300 goes in to 400 and
    // out to 200.
    if (rate == 3200) return std::nullopt;
    return rate == 100 ? 200 : *(at + 1);
  }
  if (rate == 100) return std::nullopt;
  return rate == 200 ? 100 : *(at - 1);
}

struct display_switch_row {
  command_id id;
  const char* key;
};

constexpr std::array display_switch_rows = {
    display_switch_row{command_view_show_bounds, "SBound"},
    display_switch_row{command_view_show_center_lines, "SCenterLine"},
    display_switch_row{command_view_show_master_center_line, "SMCenterLine"},
    display_switch_row{command_view_show_nesting_level, "SNestingLevel"},
    display_switch_row{command_view_show_baselines, "SBaseLine"},
    display_switch_row{command_view_show_master_baseline, "SMBaseLine"},
    display_switch_row{command_view_insert_baseline, "SInsBaseLine"},
    display_switch_row{command_view_show_color_in_gray, "SColorInGray"},
    display_switch_row{command_view_show_nudged_parts, "SNudgedParts"},
};

int display_switch(const char* key) {
  // Read from the profile at each call, with 0, which means off, for a switch that was never
  // stored.
  return services().app_profile.get_int(platform::settings_section, key, 0);
}

// Writes the switch; the engine's own copy follows for the switches it keeps.
void set_display_switch(const char* key, int value) {
  platform::app_settings& settings = services().state.settings;
  // set() answers false for a key that the settings do not keep. The value is then written to the
  // profile directly, because display_switch reads it from there.
  if (!settings.set(services().app_profile, key, value)) {
    services().app_profile.write_int(platform::settings_section, key, value);
  }
}

// Zooms in (true) or out to the next preset; a rate that is not a preset beeps and stays.
template <bool in>
void zoom_to_next_preset(CVelmorantDoc& doc, command_host& host) {
  const std::optional<std::int32_t> next = zoom_by_preset(host.view_zoom(doc), in);
  // The ends give no next preset either, so zooming in at 3200 and out at 100 also only beep.
  if (!next) {
    services().prompter.beep();
    return;
  }
  host.set_view_zoom(doc, *next);
  doc.Refresh();
}

void refresh(CVelmorantDoc& doc, command_host&) { doc.Refresh(); }

void show_cursor(CVelmorantDoc& doc, command_host&) {
  // A reference into the shared state of the services, so the switch holds for all documents and
  // not just this one. It is not written to the profile here.
  bool& shown = services().state.show_cursor;
  shown = !shown;
  doc.Refresh();
}

void check_show_cursor(CVelmorantDoc&, command_host&, command_ui& ui) { ui.checked = services().state.show_cursor; }

void application_key(CVelmorantDoc&, command_host&) {
  // Shared by all documents like the cursor switch, but nothing in the view depends on it here, so
  // no refresh follows.
  bool& on = services().state.application_key;
  on = !on;
}

void check_application_key(CVelmorantDoc&, command_host&, command_ui& ui) {
  ui.checked = services().state.application_key;
}

void show_controls(CVelmorantDoc& doc, command_host&) {
  doc.editor().view_options.show_controls = doc.editor().view_options.show_controls != 0 ? 0 : 1;
  // The drawn mark is cleared on the whole tree before the view is updated, so that elements
  // already drawn without the controls, or with them, are drawn again. No relayout is asked for.
  ceq_set_subtree_flags(doc.editor().root(), flag_drawn, false);
  doc.UpdateFirstView(false);
}

void check_show_controls(CVelmorantDoc& doc, command_host&, command_ui& ui) {
  ui.checked = doc.editor().view_options.show_controls != 0;
}

void show_empty_slots(CVelmorantDoc& doc, command_host&) {
  doc.editor().view_options.show_empty_slots = doc.editor().view_options.show_empty_slots != 0 ? 0 : 1;
  doc.Refresh();
}

void check_show_empty_slots(CVelmorantDoc& doc, command_host&, command_ui& ui) {
  ui.checked = doc.editor().view_options.show_empty_slots != 0;
}

void show_width_margin(CVelmorantDoc& doc, command_host&) {
  // Without a maximum width there is no margin to show, so the switch is left alone. This is the
  // condition that width_margin_state uses to enable the item.
  if (!(doc.editor().spacing(spacing_max_equation_width).value() > 0.0f)) return;
  doc.editor().show_width_margin = doc.editor().show_width_margin != 0 ? 0 : 1;
  doc.Refresh();
}

// Only with a maximum width; without one the margin is off.
void width_margin_state(CVelmorantDoc& doc, command_host&, command_ui& ui) {
  ui.enabled = doc.editor().spacing(spacing_max_equation_width).value() > 0.0f;
  // This rule also changes the document: once the maximum width is gone the switch is turned off,
  // so it does not come back by itself when a width is set again.
  if (!ui.enabled) doc.editor().show_width_margin = 0;
  ui.checked = doc.editor().show_width_margin == 1;
}

// The editor's method is a template argument, so one function serves all four directions and each
// instance still fits a table row. The method's answer is not used; the refresh follows either
// way.
template <bool (ceqn_editor::*move)()>
void nudge(CVelmorantDoc& doc, command_host&) {
  (doc.editor().*move)();
  doc.Refresh();
}

void reset_nudge(CVelmorantDoc& doc, command_host&) {
  doc.editor().set_nudge(0, 0);
  doc.Refresh();
}

// Enabled with a selection that is not all at no nudge.
void nudge_resettable(CVelmorantDoc& doc, command_host&, command_ui& ui) {
  mypoint shared;
  // The point is read only after selection_nudge answered true. When it answers false the parts
  // share no single nudge, so there is something to reset and the item is enabled.
  ui.enabled = selected(doc) && !(doc.editor().selection_nudge(shared) && shared.x == 0 && shared.y == 0);
}

// Each fixed zoom carries its rate twice, once to set it and once for the check mark, and the two
// must agree. Zoom in and out have no rule: at the ends they stay enabled and beep.
constexpr std::array view_commands = {
    document_command{command_view_zoom_100, zoom_to<100>, check_zoom<100>},
    document_command{command_view_zoom_150, zoom_to<150>, check_zoom<150>},
    document_command{command_view_zoom_200, zoom_to<200>, check_zoom<200>},
    document_command{command_view_zoom_300, zoom_to<300>, check_zoom<300>},
    document_command{command_view_zoom_400, zoom_to<400>, check_zoom<400>},
    document_command{command_view_zoom_600, zoom_to<600>, check_zoom<600>},
    document_command{command_view_zoom_800, zoom_to<800>, check_zoom<800>},
    document_command{command_view_zoom_1600, zoom_to<1600>, check_zoom<1600>},
    document_command{command_view_zoom_3200, zoom_to<3200>, check_zoom<3200>},
    document_command{command_view_zoom_minus_100, zoom_by<-100>, zoom_step_rule<-100>},
    document_command{command_view_zoom_plus_100, zoom_by<100>, zoom_step_rule<100>},
    document_command{command_view_zoom_plus_10, zoom_by<10>, zoom_step_rule<10>},
    document_command{command_view_zoom_plus_1, zoom_by<1>, zoom_step_rule<1>},
    document_command{command_view_zoom_in, zoom_to_next_preset<true>, nullptr},
    document_command{command_view_zoom_out, zoom_to_next_preset<false>, nullptr},
    document_command{command_view_refresh, refresh, nullptr},
    document_command{command_view_show_cursor, show_cursor, check_show_cursor},
    document_command{command_edit_application_key, application_key, check_application_key},
    document_command{command_view_show_controls, show_controls, check_show_controls},
    document_command{command_view_show_empty_slots, show_empty_slots, check_show_empty_slots},
    document_command{command_view_show_width_margin, show_width_margin, width_margin_state},
    document_command{command_nudge_left, nudge<&ceqn_editor::nudge_left>, enable_on_selection},
    document_command{command_nudge_right, nudge<&ceqn_editor::nudge_right>, enable_on_selection},
    document_command{command_nudge_up, nudge<&ceqn_editor::nudge_up>, enable_on_selection},
    document_command{command_nudge_down, nudge<&ceqn_editor::nudge_down>, enable_on_selection},
    document_command{command_nudge_reset, reset_nudge, nudge_resettable},
};

void toggle_display_switch(CVelmorantDoc& doc, const display_switch_row& row) {
  // Any value other than 0 counts as on here and becomes 0; 0 becomes 1.
  set_display_switch(row.key, display_switch(row.key) != 0 ? 0 : 1);
  doc.Refresh();
}

void check_display_switch(const display_switch_row& row, command_ui& ui) {
  const int value = display_switch(row.key);
  // The nudged-parts switch counts as on only at 1, while the others do at any value but 0: a
  // stored 2 leaves it unchecked and checks the others. The string_view makes this a comparison of
  // text and not of addresses.
  ui.checked = std::string_view(row.key) == "SNudgedParts" ? value == 1 : value != 0;
}

void register_view_commands(document_command_table& table) {
  table.add(view_commands);
  for (const display_switch_row& row : display_switch_rows) {
    table.add(row.id, [row](CVelmorantDoc& d, command_host&) { toggle_display_switch(d, row); },
              [row](CVelmorantDoc&, command_host&, command_ui& ui) { check_display_switch(row, ui); });
  }
}

}  // namespace

// The registry keeps one entry for an id, the last one added, so what is registered here replaces
// earlier entries of the same ids, and what is added later replaces these. The host must live as
// long as the registry can run commands.
void register_document_commands(command_registry& registry, command_host& host) {
  document_command_table table(registry, host);
  table.add(edit_commands);
  table.add(speech_commands);
  register_style_commands(table);
  register_format_commands(table);
  register_view_commands(table);
  struct link_row {
    command_id id;
    const char* path;
  };
  // The help links go straight into the registry without the document table and without a rule, so
  // they work when no document is open.
  for (const link_row& row : {link_row{command_help_home_page, ""},
                              link_row{command_help_shortcut_keys, "/support/WinShortcut.html"},
                              link_row{command_help_report_bug, "/support/br.html"},
                              link_row{command_help_ask_question, "/support/question.html"}}) {
    // An empty path stands for the home page, which has a full address of its own; the other paths
    // are appended to the help host. The address is built once and copied into the handler.
    const std::string address =
        *row.path == 0 ? std::string(home_page_address) : help_host_address + std::string(row.path);
    registry.add(row.id, [&host, address] { host.open_link(address); });
  }
}
