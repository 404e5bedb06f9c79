/*
 * Binds command numbers to actions on the active document and to the rules that set a command's
 * enabled, checked and caption state. The table object looks up the active document each time a
 * command runs or its state is asked for, so no handler holds on to a document between calls.
 * Handlers change the document through its own methods and then refresh the view; dialogs, voice,
 * links and zoom go through the host. Row tables describe families of similar commands, and a loop
 * registers one handler per row. Handlers refer to the host, so it must outlive the registry's use
 * of them.
 */
#include "app/document_commands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "app/command_host.h"
#include "app/command_registry.h"
#include "app/cvelmorant_doc.h"
#include "app/export_texts.h"
#include "app/point_sizes.h"
#include "app/size_unit_dialog.h"
#include "app/speech_link.h"
#include "app/template_families.h"
#include "app/tex_run.h"
#include "app/unit_text.h"
#include "convert/entry/cml_convert.h"
#include "convert/tree/cml_error.h"
#include "editing/caction_restyle.h"
#include "editing/ceqn_export_selection.h"
#include "editing/equation_clipboard_writer.h"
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

using doc_handler = std::function<void(CVelmorantDoc&)>;
using doc_rule = std::function<void(CVelmorantDoc&, command_ui&)>;

constexpr const char* select_first_message =
    "Please select a part before you apply this command.\n\nVelmorant automatically applies the default setting while "
    "typing. So some settings should be applied after typing.\n";
constexpr const char* no_voice_message =
    "Built-in TTS Engine is not available on this computer.\n\nPlease install a TTS engine and try again.\nOr, you may "
    "use an internet based TTS service from\n  File -> Import/Export Options dialog: Speech tab.";

const platform::services& services() { return platform::current_services(); }

// Registers a command of the active document: without one it is disabled and does nothing.
class document_command_table {
 public:
  document_command_table(command_registry& registry, command_host& host) : registry_(registry), host_(host) {}

  void add(std::uint16_t id, doc_handler run, doc_rule rule = {}) {
    // The lambdas capture this reference, not the table object, which is a local of
    // register_document_commands and is gone by the time a command runs.
    command_host& host = host_;
    registry_.add(
        id,
        [&host, run = std::move(run)] {
          // Running a command does not evaluate its rule here. A handler whose action depends on a
          // condition has to test it itself, as the fence, matrix and size-step handlers do.
          if (CVelmorantDoc* const doc = host.active_document()) run(*doc);
        },
        [&host, rule = std::move(rule)](command_ui& ui) {
          CVelmorantDoc* const doc = host.active_document();
          if (doc == nullptr) {
            ui.enabled = false;
            return;
          }
          // The rule is optional, and calling an empty std::function would throw. Without a rule,
          // the state passed in stays as it was while a document is active.
          if (rule) rule(*doc, ui);
        });
  }

 private:
  command_registry& registry_;
  command_host& host_;
};

// Exactly 1 counts as selected. With any other nonzero value, this rule and disable_while_selected
// would both leave their commands disabled.
bool selected(const CVelmorantDoc& doc) { return doc.has_selection == 1; }
void enable_on_selection(CVelmorantDoc& doc, command_ui& ui) { ui.enabled = selected(doc); }
void disable_while_selected(CVelmorantDoc& doc, command_ui& ui) { ui.enabled = doc.has_selection == 0; }
bool not_empty(const CVelmorantDoc& doc) { return doc.root() != nullptr && doc.root()->child != nullptr; }

void scroll_and_refresh(CVelmorantDoc& doc) {
  doc.scroll_to_caret();
  doc.Refresh();
}

// The selection as own text, or the whole document without one; empty when it cannot be written.
std::string selection_or_document_text(const CVelmorantDoc& doc) {
  mystring out;
  ceqn_export_mgr writer;
  // The choice tests for any nonzero selection state. Callers take an empty result as nothing to
  // do, so a failed write ends the speak and web query commands without a message.
  const bool written = doc.has_selection != 0 ? write_selection(writer, doc, out) : writer.write_document(doc, out);
  return written ? std::string(out.view()) : std::string();
}

void report_export_error(const CMlError& error) {
  platform::message_box_printf<const char*>("Error while Exporting!!\n%s.", error.GetErrorText().c_str());
}

// ---- Editing and clipboard -------------------------------------------------------------------

bool clipboard_offers_equation(const CVelmorantDoc& doc) {
  const platform::clipboard* const clipboard = doc.clipboard;
  if (clipboard == nullptr) return false;
  // Only the presence of a format is tested, not what the clipboard holds, so Paste can be enabled
  // for text that turns out to be no equation.
  if (clipboard->has(platform::clipboard_text)) return true;
  for (const std::string_view format : {"CF_VELMORANT", "Embedded Object", "PNG", "image/png"}) {
    if (clipboard->has(format)) return true;
  }
  return false;
}

void run_paste(CVelmorantDoc& doc, bool as_text, bool convert_tex) {
  // paste() takes no arguments and reads its options from the document. They are set to defaults
  // first so that no earlier field survives, and reset afterwards so that a later paste by another
  // route does not inherit the text or TeX mode of this one.
  doc.paste_options = paste_parameters{};
  doc.paste_options.as_text = as_text;
  doc.paste_options.convert_tex = convert_tex;
  doc.paste();
  doc.paste_options = paste_parameters{};
  scroll_and_refresh(doc);
}

// The copy member is a plain function pointer. Lambdas without captures convert to it, which lets
// the table below be constexpr; a row that needed captured state would not fit.
struct copy_as_row {
  std::uint16_t id;
  bool (*copy)(CVelmorantDoc&);
};

constexpr std::array copy_as_rows = {
    copy_as_row{32921, [](CVelmorantDoc& d) { return d.copy_as_tex(0); }},
    copy_as_row{32979, [](CVelmorantDoc& d) { return d.copy_as_tex(1); }},
    copy_as_row{32923, [](CVelmorantDoc& d) { return d.copy_as_mathml(); }},
    copy_as_row{32924, [](CVelmorantDoc& d) { return d.copy_as_latex(1); }},
    copy_as_row{32925, [](CVelmorantDoc& d) { return d.copy_as_latex(0); }},
    copy_as_row{32926, [](CVelmorantDoc& d) { return d.copy_as_latex(2); }},
    copy_as_row{32980, [](CVelmorantDoc& d) { return d.copy_as_latex(4); }},
    copy_as_row{33113, [](CVelmorantDoc& d) { return d.copy_as_latex(8); }},
    copy_as_row{32998, [](CVelmorantDoc& d) { return d.copy_as_asciimath(); }},
    copy_as_row{32300, [](CVelmorantDoc& d) { return d.copy_as_wolfram_alpha(); }},
    copy_as_row{32999, [](CVelmorantDoc& d) { return d.copy_as_speech_text(); }},
};

// Copy As PNG: only the picture, made from the selection's own text; the document is not touched.
void copy_as_png(CVelmorantDoc& doc) {
  if (doc.clipboard == nullptr) return;
  mystring text;
  ceqn_export_mgr writer;
  // Leaving before the copy call keeps the clipboard as it was when the selection cannot be
  // written or gives no text.
  if (!write_selection(writer, doc, text) || text.view().empty()) return;
  copy_equation_to_clipboard(*doc.clipboard, text.view(), copy_png);
}

void convert_tex(CVelmorantDoc& doc) {
  // Without a selection, the TeX run before the caret has to be selected first; if there is none,
  // the command does nothing. From there on both cases are the same paste with convert_tex set.
  if (doc.has_selection == 0 && !select_tex_run_before_caret(doc)) return;
  run_paste(doc, false, true);
}

void register_edit_commands(document_command_table& table, command_host& host) {
  table.add(57635, [](CVelmorantDoc& d) { d.cut(); scroll_and_refresh(d); }, enable_on_selection);
  table.add(57634, [](CVelmorantDoc& d) { d.copy(); }, enable_on_selection);
  table.add(32825, [](CVelmorantDoc& d) { d.delete_forward(); scroll_and_refresh(d); }, enable_on_selection);
  table.add(57637, [](CVelmorantDoc& d) { run_paste(d, false, false); },
            [](CVelmorantDoc& d, command_ui& ui) { ui.enabled = clipboard_offers_equation(d); });
  table.add(32927, [](CVelmorantDoc& d) { run_paste(d, true, false); },
            [](CVelmorantDoc& d, command_ui& ui) {
              ui.enabled = d.clipboard != nullptr && d.clipboard->has(platform::clipboard_text);
            });
  table.add(57643, [](CVelmorantDoc& d) { d.undo(); scroll_and_refresh(d); },
            [](CVelmorantDoc& d, command_ui& ui) { ui.enabled = d.actions.can_undo(); });
  table.add(57644, [](CVelmorantDoc& d) { d.redo(); scroll_and_refresh(d); },
            [](CVelmorantDoc& d, command_ui& ui) { ui.enabled = d.actions.can_redo(); });
  table.add(57642, [](CVelmorantDoc& d) { d.select_all(); d.UpdateFirstView(false); },
            [](CVelmorantDoc& d, command_ui& ui) { ui.enabled = not_empty(d); });
  table.add(32922, convert_tex, [](CVelmorantDoc& d, command_ui& ui) { ui.enabled = tex_run_convertible(d); });
  table.add(32819, [&host](CVelmorantDoc& d) {
    if (d.has_selection == 0 || !host.has_clip_grid()) return;
    mystring text;
    ceqn_export_mgr writer;
    // A failed write could leave part of the text behind, so the text is cleared. The clip is
    // still added in that case, with an empty text.
    if (!write_selection(writer, d, text)) text = mystring();
    host.add_clip(text.view());
  }, [&host](CVelmorantDoc& d, command_ui& ui) { ui.enabled = selected(d) && host.has_clip_grid(); });
  for (const copy_as_row& row : copy_as_rows) {
    // The copy function's success flag is dropped, so this handler shows no message of its own
    // when a copy fails.
    table.add(row.id, [copy = row.copy](CVelmorantDoc& d) { copy(d); }, enable_on_selection);
  }
  table.add(33112, copy_as_png, enable_on_selection);
  // The prefix keys' commands: the next key picks from the template, symbol or Greek keys.
  for (const auto& [id, prefix] : {std::pair<std::uint16_t, std::int32_t>{32896, 1}, {32897, 2}, {32898, 3}}) {
    // The init-capture copies the number into the handler; the pair it comes from lives only as
    // long as this loop.
    table.add(id, [prefix = prefix](CVelmorantDoc& d) { d.prefix_state = prefix; });
  }
}

// ---- Speak and the web query -------------------------------------------------------------------

void speak(CVelmorantDoc& doc, command_host& host) {
  // A selection whose caret node passes this test is not spoken, and the command ends silently
  // before any export.
  if (doc.has_selection == 1 && ceq_is_template_or_char_part(doc.caret_node)) return;
  const std::string own = selection_or_document_text(doc);
  if (own.empty()) return;
  // The options are copied once, so the export and the later choice between voice and link work
  // from the same values.
  const ImpExpOptionValues values = services().state.import_export;
  std::string speech;
  // The result is declared in the if statement so that its error is still at hand in the failure
  // branch. A successful export may still give an empty text, which is caught separately below.
  if (const CMlConversionResult result = export_text(export_target::speech, values, own, export_use::clipboard, speech);
      !result) {
    report_export_error(result.error);
    return;
  }
  if (speech.empty()) return;
  // Zero means the local voice, and that branch returns in each case, so the link is not a
  // fallback for a missing voice: the message only tells the user about it. With a nonzero value
  // the voice is not consulted at all.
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
  AsciiMathExportParams params{};
  params.compact = static_cast<short>(values.compact_format);
  params.delimiter = values.ascii_math_delimiter;
  std::string address;
  const CMlConversionResult result = BuildWolframAlphaQueryUrl(own, address, &params);
  // A failure with error code 0 ends silently, while another code is reported. Warnings come with
  // a successful result and do not stop the command: they are shown first, and then the address is
  // opened if it passes the web address test.
  if (!result) {
    if (result.error.GetCode() != 0) report_export_error(result.error);
    return;
  }
  if (const std::string warnings = result.warnings.GetWarningText(); !warnings.empty()) {
    platform::show_message_box(warnings);
  }
  if (is_web_address(address)) host.open_link(address);
}

void register_speech_commands(document_command_table& table, command_host& host) {
  table.add(33000, [&host](CVelmorantDoc& d) { speak(d, host); }, [](CVelmorantDoc& d, command_ui& ui) {
    // The caption follows the choice made in selection_or_document_text, so the user sees whether
    // the selection or the whole document will be spoken.
    ui.caption = selected(d) ? "Sp&eak Selection\tShift+Ctrl+Alt+T" : "Sp&eak All\tShift+Ctrl+Alt+T";
    ui.enabled = not_empty(d);
  });
  table.add(33001, [&host](CVelmorantDoc& d) { web_query(d, host); },
            [](CVelmorantDoc& d, command_ui& ui) { ui.enabled = not_empty(d); });
}

// ---- Styles, faces, fonts and sizes ----------------------------------------------------------------

constexpr std::int32_t format_valid_level = 0x01;
constexpr std::int32_t format_valid_style = 0x02;
constexpr std::int32_t format_valid_font = 0x08;
constexpr std::int32_t format_valid_point_size = 0x10;
constexpr std::int32_t format_valid_face = 0x20;
constexpr std::int32_t format_valid_align = 0x80;

// The current format brought up to date; a selection's format is always taken afresh.
bool format_has(CVelmorantDoc& doc, std::int32_t bit) {
  // Marking the format stale makes update_format_state work it out again; without a selection the
  // stored state may be reused. A clear bit in format_valid means that the matching format field
  // holds no usable value.
  if (doc.has_selection != 0) doc.format_stale = 1;
  doc.update_format_state();
  return (doc.format_valid & bit) != 0;
}

struct style_row {
  std::uint16_t id;
  std::uint32_t style;
};

constexpr std::array style_rows = {
    style_row{32779, 1},
    style_row{32780, 2},
    style_row{32781, 5},
    style_row{32782, 6},
    style_row{32783, 7},
    style_row{32960, 8},
    style_row{32961, 9},
    style_row{32985, 33},
    style_row{32986, 34},
    style_row{32987, 35},
    style_row{32988, 36},
    style_row{32989, 37},
};

doc_rule check_style(std::int32_t style) {
  return [style](CVelmorantDoc& d, command_ui& ui) {
    // format_has must stand on the left. It brings format_style up to date before the comparison
    // reads it, and a clear bit keeps the comparison from running.
    ui.checked = format_has(d, format_valid_style) && d.format_style == style;
  };
}

struct size_level_row {
  std::uint16_t id;
  std::uint32_t level;
  bool relayout_only;  // UpdateFirstView with relayout instead of Refresh
};

constexpr std::array size_level_rows = {
    size_level_row{32784, 0, false},
    size_level_row{32785, 1, true},
    size_level_row{32786, 2, true},
    size_level_row{32787, 3, true},
    size_level_row{32788, 4, true},
    size_level_row{32962, 5, false},
    size_level_row{32963, 6, false},
    size_level_row{32964, 7, false},
};

// The range test relies on the unit numbers being contiguous from pt to pc.
bool known_unit(std::int32_t unit) { return unit >= cunit::pt && unit <= cunit::pc; }

std::string point_size_caption(std::int32_t unit, double value) {
  switch (unit) {
    // Points and q are shown as whole numbers because of the cast, while millimetres and inches
    // keep their fraction through %g: 0.5 in reads "0.5 in".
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

struct size_step_row {
  std::uint16_t id;
  bool small;
  bool increase;
  const char* keys;  // the shortcut text after the tab
  // Picas use a fixed caption in points because their steps are fractions of a pica: 1/12 pica is
  // 1 point and 1/120 pica is 0.1 point.
  const char* pica_caption;
};

constexpr std::array size_step_rows = {
    size_step_row{32912, false, true, "Ctrl+.", "+1 pt"},
    size_step_row{32913, true, true, "Ctrl+Shift+.", "+0.1 pt"},
    size_step_row{32914, false, false, "Ctrl+,", "-1 pt"},
    size_step_row{32915, true, false, "Ctrl+Shift+,", "-0.1 pt"},
};

double signed_step(const size_step_row& row, std::int32_t unit) {
  // unit_column picks the line of size_steps, so those lines must stay in the order in which it
  // numbers the units. The result is in the document's unit, not in points; callers that need
  // points pass it through unit_points.
  const double step = size_steps[unit_column(unit)][row.small ? 1 : 0];
  return row.increase ? step : -step;
}

// Whether a step applies at the selection's common size (0 when the sizes differ).
bool step_applies(const CVelmorantDoc& doc, const size_step_row& row) {
  float current = 0.0f;
  // A failed query is treated like a selection of mixed sizes: the size counts as 0, and a step in
  // either direction is then allowed without a limit check.
  if (!doc.selection_point_size(current)) current = 0.0f;
  const double step = unit_points(doc.size_unit, signed_step(row, doc.size_unit));
  if (current == 0.0f) return true;
  // The step is already signed and in points. Going up, the new size must stay below 128, so 127 +
  // 1 is refused; going down, it may reach 3 exactly, so 4 - 1 passes and 3.5 - 1 = 2.5 does not.
  return row.increase ? current + step < 128 : current + step >= 3;
}

std::string size_step_caption(const size_step_row& row, std::int32_t unit) {
  const double step = signed_step(row, unit);
  switch (unit) {
    // %+g writes the sign for both directions, such as "+1 pt" and "-0.1 pt". The shortcut text
    // follows the tab.
    case cunit::pt: return platform::format_text<double, const char*>("%+g pt\t%s", step, row.keys);
    case cunit::q: return platform::format_text<double, const char*, const char*>("%+g %s\t%s", step, "q", row.keys);
    case cunit::mm: return platform::format_text<double, const char*>("%+g mm\t%s", step, row.keys);
    case cunit::in: return platform::format_text<double, const char*>("%+g in\t%s", step, row.keys);
    case cunit::pc: return row.pica_caption;
    default: return "??";
  }
}

void font_dialog(CVelmorantDoc& doc, command_host& host) {
  // The format is forced to be worked out afresh even without a selection, since the dialog's
  // starting values are taken from it. A part without its valid bit goes to the dialog as not set,
  // so no misleading value is offered.
  doc.format_stale = 1;
  doc.update_format_state();
  command_dialogs::font_request request;
  request.style_set = (doc.format_valid & format_valid_face) != 0;
  request.face_bits = request.style_set ? doc.format_face : 0;
  request.face_set = (doc.format_valid & format_valid_font) != 0;
  // At most the first 31 characters of the stored name are taken, and the cut comes before the
  // conversion to UTF-8, so it cannot split a converted character.
  if (request.face_set) request.face = platform::to_utf8(doc.format_font.view().substr(0, 31));
  request.size_set = (doc.format_valid & format_valid_point_size) != 0;
  // The dialog works in whole points, so a current size of 10.5 is offered as 10.
  if (request.size_set) request.points = static_cast<std::int32_t>(doc.format_point_size);
  command_dialogs::font_answer answer;
  if (!host.dialogs_of_commands().choose_font(request, answer)) return;
  // Confirming the dialog without choosing a face, style or size ends here, so set_font is not
  // called for a change that holds nothing.
  if (!answer.face_chosen && !answer.style_chosen && !answer.size_chosen) return;
  font_change change;
  change.font_name = mystring(platform::from_utf8(answer.face).c_str());
  change.use_name = answer.face_chosen;
  // Bold is bit 1 and italic is bit 2, so both together give 3, the value that the face commands
  // compare with.
  change.face = (answer.bold ? 1 : 0) | (answer.italic ? 2 : 0);
  change.use_face = answer.style_chosen;
  change.point_size = static_cast<float>(answer.points);
  // A size is passed on as used only when it is above 0, so a size chosen as 0 leaves the other
  // parts of the change in force.
  change.use_size = answer.size_chosen && answer.points > 0;
  doc.set_font(change);
  doc.Refresh();
}

void other_size(CVelmorantDoc& doc, command_host& host) {
  if (doc.has_selection == 0) {
    platform::show_message_box(select_first_message);
    return;
  }
  float points = 0.0f;
  // Written as !(points > 0) so that a NaN is refused along with zero and negative sizes.
  if (!host.dialogs_of_commands().choose_other_size(points) || !(points > 0.0f)) return;
  // The false argument marks points as a size to apply, whereas the step commands pass true with a
  // signed change. The format controls are updated only when a size was applied.
  if (doc.ApplyFontSize(points, false)) doc.UpdateFormatControls();
}

// Change Size Unit: the unit changes and the view follows; no size is applied (the dialog has
// none to give).
void change_size_unit(CVelmorantDoc& doc, command_host& host) {
  std::int32_t unit = doc.size_unit;
  // An unknown unit is refused here because the size captions and the step table are selected by
  // the document's unit. A cancelled dialog leaves the unit alone.
  if (!host.dialogs_of_commands().choose_size_unit(doc.size_unit, unit) || !known_unit(unit)) return;
  set_document_size_unit(doc, unit);
}

// Both face bits at once, so that the change is one undo step.
bool set_both_faces(CVelmorantDoc& doc, bool on) {
  font_change change;
  // face names the two bits to touch (1 bold, 2 italic) and face_on tells whether they are set or
  // cleared, so the same call serves Bold Italic and Plain.
  change.face = 3;
  change.use_face = true;
  change.face_on = on;
  return doc.set_font(change);
}

void bold_italic(CVelmorantDoc& doc) {
  // Both faces are cleared only when the whole format is known to have both. Bold alone gives 1 &
  // 3 = 1, which is not 3, so the command turns both on; a selection without a valid common face
  // is treated the same way.
  const bool both = format_has(doc, format_valid_face) && (doc.format_face & 3) == 3;
  set_both_faces(doc, !both);
  scroll_and_refresh(doc);
}

void register_style_commands(document_command_table& table, command_host& host) {
  table.add(32778, [](CVelmorantDoc& d) { d.apply_default_style(); d.Refresh(); }, check_style(0));
  for (const style_row& row : style_rows) {
    table.add(row.id, [style = row.style](CVelmorantDoc& d) { d.set_style(style); d.Refresh(); }, check_style(static_cast<std::int32_t>(row.style)));
  }
  table.add(32990, [](CVelmorantDoc& d) { services().prompter.beep(); d.Refresh(); },
            [](CVelmorantDoc&, command_ui& ui) { ui.enabled = false; });
  const auto face_rule = [](std::int32_t bits) {
    return [bits](CVelmorantDoc& d, command_ui& ui) {
      ui.enabled = d.has_selection != 0;
      // -1 stands for no common face. It matches neither 0 (plain) nor 3 (bold italic), so a mixed
      // selection leaves both commands unchecked.
      const std::int32_t face = format_has(d, format_valid_face) ? d.format_face & 3 : -1;
      ui.checked = face == bits;
    };
  };
  const auto face_on = [](CVelmorantDoc& d, std::int32_t bit) {
    // A face that is not common to the selection counts as off. The first press on a partly bold
    // selection therefore makes all of it bold, and the next one clears it.
    return format_has(d, format_valid_face) && (d.format_face & bit) != 0;
  };
  table.add(32799, [face_on](CVelmorantDoc& d) { d.set_face(1, !face_on(d, 1)); scroll_and_refresh(d); },
            [](CVelmorantDoc& d, command_ui& ui) {
              ui.enabled = d.has_selection != 0;
              ui.checked = format_has(d, format_valid_face) && (d.format_face & 1) != 0;
            });
  table.add(32798, [face_on](CVelmorantDoc& d) { d.set_face(2, !face_on(d, 2)); scroll_and_refresh(d); },
            [](CVelmorantDoc& d, command_ui& ui) {
              ui.enabled = d.has_selection != 0;
              ui.checked = format_has(d, format_valid_face) && (d.format_face & 2) != 0;
            });
  table.add(32943, bold_italic, face_rule(3));
  table.add(32872, [](CVelmorantDoc& d) {
    // Without a selection only the typing format loses bold, as the face commands leave it.
    if (d.has_selection == 0) {
      d.set_face(1, false);
      return;
    }
    set_both_faces(d, false);
    scroll_and_refresh(d);
  }, face_rule(0));
  struct auto_style_row {
    std::uint16_t id;
    const char* key;
    // The key is used for writing and the member for reading the current value, so both must
    // belong to the same setting, or the toggle would keep writing the same value.
    int platform::app_settings::*member;
  };
  for (const auto_style_row& row : {auto_style_row{32812, "AutoStyle_Function", &platform::app_settings::auto_style_function},
                                    auto_style_row{32813, "AutoStyle_Variable", &platform::app_settings::auto_style_variable},
                                    auto_style_row{32814, "AutoStyle_Number", &platform::app_settings::auto_style_number}}) {
    table.add(row.id, [row](CVelmorantDoc&) {
      platform::app_settings& settings = services().state.settings;
      // These switches belong to the application and not to the document, yet they go through the
      // document table and are disabled while no document is open.
      settings.set(services().app_profile, row.key, settings.*row.member != 0 ? 0 : 1);
    }, [row](CVelmorantDoc&, command_ui& ui) { ui.checked = services().state.settings.*row.member != 0; });
  }
  for (const size_level_row& row : size_level_rows) {
    table.add(row.id, [row](CVelmorantDoc& d) {
      d.set_size(row.level);
      if (row.relayout_only) {
        d.UpdateFirstView(true);
      } else {
        d.Refresh();
      }
    }, [row](CVelmorantDoc& d, command_ui& ui) {
      ui.checked = format_has(d, format_valid_level) && d.format_size_level == static_cast<std::int32_t>(row.level);
    });
  }
  for (const point_size_row& row : point_size_rows()) {
    table.add(row.id, [row](CVelmorantDoc& d) {
      if (d.has_selection == 0) {
        platform::show_message_box(select_first_message);
        return;
      }
      // The row holds one value per unit, so the same command applies a different size after the
      // unit changes. The value is turned into points before it is applied.
      if (d.ApplyFontSize(unit_points(d.size_unit, row.values[unit_column(d.size_unit)]), false)) d.UpdateFormatControls();
    }, [row](CVelmorantDoc& d, command_ui& ui) {
      const double value = row.values[unit_column(d.size_unit)];
      ui.caption = point_size_caption(d.size_unit, value);
      // Compared in the precision the size is kept in, so that 4 mm finds the 4 mm it applied.
      ui.checked = format_has(d, format_valid_point_size) &&
                   static_cast<float>(unit_points(d.size_unit, value)) == d.format_point_size;
    });
  }
  for (const size_step_row& row : size_step_rows) {
    table.add(row.id, [row](CVelmorantDoc& d) {
      // The rule's test is repeated here because a step can arrive without the state having been
      // asked for since the last size change.
      if (d.has_selection == 0 || !step_applies(d, row)) return;
      if (d.ApplyFontSize(unit_points(d.size_unit, signed_step(row, d.size_unit)), true)) d.UpdateFormatControls();
    }, [row](CVelmorantDoc& d, command_ui& ui) {
      if (d.has_selection == 0) {
        ui.enabled = false;
        return;
      }
      ui.caption = size_step_caption(row, d.size_unit);
      ui.enabled = step_applies(d, row);
    });
  }
  table.add(32777, [&host](CVelmorantDoc& d) { font_dialog(d, host); });
  table.add(32873, [&host](CVelmorantDoc& d) { other_size(d, host); });
  table.add(32970, [&host](CVelmorantDoc& d) { change_size_unit(d, host); });
  // The style-definition sheet on its Spacing (0), Style (1) and Size (2) pages.
  for (const auto& [id, page] : {std::pair<std::uint16_t, std::int32_t>{32938, 0}, {32811, 1}, {32874, 2}}) {
    table.add(id, [&host, page = page](CVelmorantDoc& d) { host.dialogs_of_commands().define_style_sheet(d, page); });
  }
  table.add(32900, [&host](CVelmorantDoc& d) { host.dialogs_of_commands().run_style_sets(d); });
  table.add(32875, [&host](CVelmorantDoc& d) { host.dialogs_of_commands().run_preferences(d); });
}

// ---- Alignment, fences, templates, matrices and lines -----------------------------------------

bool caret_in_kinds(const CVelmorantDoc& doc, std::initializer_list<std::int32_t> kinds) {
  // The search starts at the caret box itself and climbs to the root, so an enclosing box at any
  // depth counts. Without a caret box the answer is false.
  for (const ceq* n = doc.caret_box; n != nullptr; n = n->parent) {
    if (std::find(kinds.begin(), kinds.end(), n->kind) != kinds.end()) return true;
  }
  return false;
}

struct line_align_row {
  std::uint16_t id;
  std::int32_t kind;  // 1 lines (horizontal), 2 matrix rows (vertical)
  std::int32_t value;
  bool full_refresh;  // Refresh after; else the lighter view update
};

constexpr std::array line_align_rows = {
    line_align_row{32789, 1, 0, false},
    line_align_row{32790, 1, 1, false},
    line_align_row{32791, 1, 2, true},
    line_align_row{32940, 1, 3, true},
    line_align_row{32941, 1, 4, true},
    line_align_row{32942, 1, 5, true},
    line_align_row{32950, 1, 6, true},
    line_align_row{32793, 2, 0, true},
    line_align_row{32792, 2, 1, true},
    line_align_row{32794, 2, 2, false},
};

// The fence's height adjustment; none without a fence target or with a selection.
std::optional<std::int32_t> fence_height(const CVelmorantDoc& doc) {
  if (doc.has_selection != 0) return std::nullopt;
  const ceq* const fence = target_template(doc, family_fences);
  if (fence == nullptr) return std::nullopt;
  // A fence keeps its height adjustment as alignment value 3 and its alignment as value 1; the
  // fence handlers below rely on this split.
  return template_align_value(fence, 3);
}

doc_rule family_rule(std::span<const std::uint32_t> family) {
  // The lambda keeps the span, which is only a view, so the family list must exist for as long as
  // the command stays registered.
  return [family](CVelmorantDoc& d, command_ui& ui) {
    ui.enabled = d.has_selection == 0 && target_template(d, family) != nullptr;
  };
}

// Runs an alignment change on the family's target: nothing with a selection or without one.
void with_target(CVelmorantDoc& doc, std::span<const std::uint32_t> family, const std::function<void(ceq&)>& change) {
  if (doc.has_selection != 0) return;
  // The target is looked up anew for each run, and the callback is finished before this function
  // returns. That is why the callers may capture their locals by reference.
  if (ceq* const target = target_template(doc, family)) change(*target);
}

void set_fence_height_to(CVelmorantDoc& doc, std::int32_t delta, bool reset) {
  ceq* const fence = doc.has_selection == 0 ? target_template(doc, family_fences) : nullptr;
  if (fence == nullptr) return;
  // The delta is added to the height read from the fence at this moment, while a reset ignores
  // both and sets 0.
  doc.set_fence_height(fence, reset ? 0 : template_align_value(fence, 3) + delta);
  doc.Refresh();
}

ceq* integral_sign(const ceq* tmpl) {
  switch (tmpl->subtype) {
    // The child number of the sign grows with the limits in the template: 1 without limits, 2 with
    // one and 3 with two. Another subtype has no sign that this function knows and gives null.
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
  ceq* const box = doc.caret_box;
  if (box == nullptr || box->kind != kind_box || box->parent == nullptr || box->parent->kind != kind_multibox) {
    return nullptr;
  }
  // The line belongs to the upper of two neighbouring boxes. Above therefore works on the previous
  // box and Below on the caret box itself, and the first box has no line above and the last none
  // below.
  if (above) return box->prev != nullptr && box->prev->kind == kind_box ? box->prev : nullptr;
  return box->next != nullptr && box->next->kind == kind_box ? box : nullptr;
}

constexpr std::uint32_t line_this_box_wide = 0x100000;
constexpr std::uint32_t line_max_box_wide = 0x200000;

struct line_row {
  std::uint16_t id;
  bool above;
  std::int32_t mode;  // 4 this box wide, 8 the widest box; 0 the add-or-delete item
};

constexpr std::array line_rows = {
    line_row{33101, true, 0},
    line_row{33102, true, 4},
    line_row{33103, true, 8},
    line_row{33104, false, 0},
    line_row{33105, false, 4},
    line_row{33106, false, 8},
};

void toggle_line(CVelmorantDoc& doc, const line_row& row) {
  ceq* const box = line_box(doc, row.above);
  if (box == nullptr) return;
  std::int32_t mode = row.mode;
  if (mode == 0) {
    doc.update_format_state();
    const bool exists = (box->flags & (line_this_box_wide | line_max_box_wide)) != 0;
    const bool right_aligned = (doc.format_valid & format_valid_align) != 0 && doc.format_align == 2;
    // The add-or-delete item settles its mode here: an existing line of either width gives 0,
    // which removes it. Otherwise a right-aligned multibox (format_align 2) gets 4, a line as wide
    // as this box, and other alignments get 8, the widest box.
    mode = exists ? 0 : box->parent != nullptr && box->parent->kind == kind_multibox && right_aligned ? 4 : 8;
  }
  doc.set_box_line(box, mode);
  doc.Refresh();
}

// The matrix cell rule: the caret element, else the caret box, is a box in a matrix row.
bool in_matrix_cell(const CVelmorantDoc& doc) {
  if (doc.has_selection != 0) return false;
  // Being a box in a row box is not enough: a template of the matrix family must also be found
  // above it. The const_cast only serves the search function's parameter type, as the result is
  // just compared with null.
  const auto cell = [](const ceq* n) {
    return n != nullptr && n->kind == kind_box && n->parent != nullptr && n->parent->kind == kind_rowbox &&
           ceq_find_template_up(const_cast<ceq*>(n), family_matrix) != nullptr;
  };
  return cell(doc.caret_node) || cell(doc.caret_box);
}

void register_format_commands(document_command_table& table, command_host& host) {
  for (const line_align_row& row : line_align_rows) {
    table.add(row.id, [row](CVelmorantDoc& d) {
      // The value goes into the argument of its own kind and the other argument is 0: the row {2,
      // 2} calls set_alignment(2, 0, 2).
      d.set_alignment(row.kind, row.kind == 1 ? row.value : 0, row.kind == 2 ? row.value : 0);
      if (row.full_refresh) {
        d.Refresh();
      } else {
        d.UpdateFirstView(true);
      }
    }, [row](CVelmorantDoc& d, command_ui& ui) {
      // Line alignment works inside a multibox or a matrix row, vertical alignment only inside a
      // matrix row.
      ui.enabled = row.kind == 1 ? caret_in_kinds(d, {kind_multibox, kind_rowbox}) : caret_in_kinds(d, {kind_rowbox});
      const std::int32_t current = row.kind == 1 ? d.format_align : d.format_valign;
      ui.checked = format_has(d, format_valid_align) && current == row.value;
    });
  }
  table.add(32795, [&host](CVelmorantDoc& d) {
    with_target(d, family_fences, [&](ceq& fence) {
      std::int32_t chosen = 0;
      if (!host.dialogs_of_commands().choose_fence_alignment(template_align_value(&fence, 1), chosen)) return;
      d.set_fence_alignment(chosen);
      d.Refresh();
    });
  }, family_rule(family_fences));
  table.add(32918, [](CVelmorantDoc& d) {
    with_target(d, family_fences, [&](ceq& fence) {
      const std::int32_t a = template_align_value(&fence, 1);
      // Steps through 0 to 5 and then starts again at 0, so 4 gives 5 and 5 gives 0.
      d.set_fence_alignment(a >= 5 ? 0 : a + 1);
      d.Refresh();
    });
  }, family_rule(family_fences));
  table.add(32974, [&host](CVelmorantDoc& d) {
    if (const std::optional<std::int32_t> height = fence_height(d)) {
      // The dialog gets the document and makes the change itself, so the view is refreshed
      // whatever way it was closed.
      host.dialogs_of_commands().adjust_fence_height(d, *height);
      d.Refresh();
    }
  }, [](CVelmorantDoc& d, command_ui& ui) { ui.enabled = fence_height(d).has_value(); });
  table.add(32971, [](CVelmorantDoc& d) { set_fence_height_to(d, 1, false); }, [](CVelmorantDoc& d, command_ui& ui) {
    const std::optional<std::int32_t> height = fence_height(d);
    // The last step up starts at 9 and reaches 10. The rule for lowering mirrors this: its last
    // step starts at -9 and reaches -10.
    ui.enabled = height && *height <= 9;
  });
  table.add(32972, [](CVelmorantDoc& d) { set_fence_height_to(d, -1, false); }, [](CVelmorantDoc& d, command_ui& ui) {
    const std::optional<std::int32_t> height = fence_height(d);
    ui.enabled = height && *height >= -9;
  });
  table.add(32973, [](CVelmorantDoc& d) { set_fence_height_to(d, 0, true); }, [](CVelmorantDoc& d, command_ui& ui) {
    const std::optional<std::int32_t> height = fence_height(d);
    ui.enabled = height && *height != 0;
    if (height) {
      // A nonzero height is printed with its sign, such as "[+3]" or "[-2]". Zero has its own
      // format because %+d would print it as "+0".
      ui.caption = *height != 0 ? platform::format_text<const char*, int>("%s [%+d]", "Reset Fence Height", *height)
                                : platform::format_text<const char*, int>("%s [%d]", "Reset Fence Height", *height);
    }
  });
  table.add(33122, [](CVelmorantDoc& d) {
    if (d.has_selection != 0 || target_template(d, family_fence_types) == nullptr) return;
    insert_ui::fence_choice choice;
    if (!current_insert_ui().choose_fence(choice)) return;
    if (choice.change) d.change_fence_type(choice.left, choice.right);
    d.Refresh();
  }, family_rule(family_fence_types));
  table.add(32796, [&host](CVelmorantDoc& d) {
    with_target(d, family_aligned, [&](ceq& tmpl) {
      std::int32_t chosen = 0;
      if (!host.dialogs_of_commands().choose_template_alignment(template_align_value(&tmpl, 2), chosen)) return;
      d.set_template_alignment(chosen);
      d.Refresh();
    });
  }, family_rule(family_aligned));
  table.add(32919, [](CVelmorantDoc& d) {
    with_target(d, family_aligned, [&](ceq& tmpl) {
      const std::int32_t a = template_align_value(&tmpl, 2);
      // Cycles 0, 1, 2 and back to 0; an unexpected value also goes to 0.
      d.set_template_alignment(a == 0 ? 1 : a == 1 ? 2 : 0);
      d.Refresh();
    });
  }, family_rule(family_aligned));
  table.add(32975, [&host](CVelmorantDoc& d) {
    with_target(d, family_scripts, [&](ceq& tmpl) {
      d.update_format_state();
      const std::int32_t size_mode = d.format_size_level == 2 ? 1 : d.format_size_level == 10 ? 2 : 0;
      std::int32_t alignment = template_align_value(&tmpl, 1);
      std::int32_t second = template_align_value(&tmpl, 3);
      // alignment and second carry the current values into the dialog and the chosen ones out, and
      // they are applied only when the dialog is confirmed.
      if (host.dialogs_of_commands().choose_script_alignment(size_mode, alignment, second)) d.set_script_alignment(alignment, second);
      d.Refresh();
    });
  }, family_rule(family_scripts));
  table.add(32976, [](CVelmorantDoc& d) {
    with_target(d, family_scripts, [&](ceq& tmpl) {
      const std::int32_t a = template_align_value(&tmpl, 1);
      // The cycle runs 1, 2, 3, 4, 5, 0 and back to 1, and a value outside it goes to 1. The call
      // sets two values at once, so the second is read from the template and handed back
      // unchanged.
      d.set_script_alignment(a >= 1 && a <= 4 ? a + 1 : a == 5 ? 0 : 1, template_align_value(&tmpl, 3));
      d.Refresh();
    });
  }, family_rule(family_scripts));
  table.add(32977, [&host](CVelmorantDoc& d) {
    with_target(d, family_large_operators, [&](ceq& op) {
      std::int32_t value = template_align_value(&op, 2);
      // The same variable is input and output, so after a cancelled dialog it is read again from
      // the operator. The call below then sets the alignment that was already there.
      if (!host.dialogs_of_commands().choose_largeop_alignment(value, value)) value = template_align_value(&op, 2);
      d.set_largeop_alignment(value);
      d.Refresh();
    });
  }, family_rule(family_large_operators));
  table.add(32978, [](CVelmorantDoc& d) {
    with_target(d, family_large_operators, [&](ceq& op) {
      d.set_largeop_alignment(template_align_value(&op, 2) == 1 ? 0 : 1);
      d.Refresh();
    });
  }, family_rule(family_large_operators));
  table.add(33120, [](CVelmorantDoc& d) {
    if (d.has_selection != 0 || target_template(d, family_integrals) == nullptr) return;
    d.change_integral_height();
    d.Refresh();
  }, [](CVelmorantDoc& d, command_ui& ui) {
    const ceq* const integral = d.has_selection == 0 ? target_template(d, family_integrals) : nullptr;
    ui.enabled = integral != nullptr;
    if (integral == nullptr) return;
    // The caption names what the command would change to, so a stretchy sign offers the fixed
    // height. An integral whose subtype integral_sign does not know gives null and falls under the
    // other caption.
    const ceq* const sign = integral_sign(integral);
    ui.caption = sign != nullptr && sign->kind == kind_stretchy ? "Change to Fixed Height Integral"
                                                                  : "Change to Variable Height Integral";
  });
  table.add(33121, [](CVelmorantDoc& d) {
    if (d.has_selection != 0 || target_template(d, family_limits) == nullptr) return;
    d.change_limit_position();
    d.Refresh();
  }, [](CVelmorantDoc& d, command_ui& ui) {
    const ceq* const limit = d.has_selection == 0 ? target_template(d, family_limits) : nullptr;
    ui.enabled = limit != nullptr;
    if (limit == nullptr) return;
    // These subtypes place their limits under or over the sign. The list has to name each such
    // subtype of the family, since one left out would be offered the position it already has.
    static constexpr std::array<std::uint32_t, 7> under_over = {
        template_op_under_over,      template_op_under,     template_op_over,          template_int_under_box,
        template_int_under_over_box, template_op_under_box, template_op_under_over_box};
    const bool to_sub_super = std::find(under_over.begin(), under_over.end(), limit->subtype) != under_over.end();
    ui.caption = to_sub_super ? "Change Limit Position to Sub-Super" : "Change Limit Position to Under-Over";
  });
  for (const line_row& row : line_rows) {
    table.add(row.id, [row](CVelmorantDoc& d) { toggle_line(d, row); }, [row](CVelmorantDoc& d, command_ui& ui) {
      const ceq* const box = line_box(d, row.above);
      ui.enabled = box != nullptr;
      if (box == nullptr) return;
      if (row.mode == 0) {
        // The caption is replaced only while there is a line to delete; otherwise the one that
        // came in with the state is kept.
        if ((box->flags & (line_this_box_wide | line_max_box_wide)) != 0) {
          ui.caption = row.above ? "Delete Line Above" : "Delete Line Below";
        }
        return;
      }
      ui.checked = (box->flags & (row.mode == 4 ? line_this_box_wide : line_max_box_wide)) != 0;
    });
  }
  table.add(32932, [](CVelmorantDoc& d) { d.insert_template(13, 11); d.Refresh(); }, disable_while_selected);
  table.add(32933, [&host](CVelmorantDoc& d) {
    if (d.has_selection != 0) return;
    ceq* const matrix = target_template(d, family_matrix);
    if (matrix == nullptr) return;
    // The dialog hands over a new matrix that it no longer owns, or null when nothing is to
    // change. Ownership moves on into matrix_change, so replacement must not be used after the
    // call.
    if (ceq_ptr replacement = host.dialogs_of_commands().change_matrix(d, *matrix)) d.matrix_change(matrix, std::move(replacement));
    d.Refresh();
  }, family_rule(family_matrix));
  struct matrix_row {
    std::uint16_t id;
    std::int32_t what;
    std::int32_t where;  // -1 for the delete commands
  };
  for (const matrix_row& row : {matrix_row{32982, 1, 1}, matrix_row{32983, 1, 0}, matrix_row{32929, 2, 0},
                                matrix_row{32934, 2, 1}, matrix_row{32930, 1, -1}, matrix_row{32931, 2, -1}}) {
    table.add(row.id, [row](CVelmorantDoc& d) {
      if (!in_matrix_cell(d)) return;
      // A negative where selects deletion, which needs only what; 0 and 1 are passed to matrix_add
      // as the place of insertion.
      if (row.where < 0) {
        d.matrix_delete(row.what);
      } else {
        d.matrix_add(row.what, row.where);
      }
      d.Refresh();
    }, [](CVelmorantDoc& d, command_ui& ui) { ui.enabled = in_matrix_cell(d); });
  }
  table.add(32937, [&host](CVelmorantDoc& d) {
    host.dialogs_of_commands().adjust_line_spacing(d);
    d.Refresh();
  }, [](CVelmorantDoc& d, command_ui& ui) { ui.enabled = d.caret_box != nullptr && d.caret_box->kind == kind_box; });
}

// ---- Zoom, view switches and nudging --------------------------------------------------------------

constexpr std::array<std::int32_t, 9> zoom_presets = {100, 150, 200, 300, 400, 600, 800, 1600, 3200};
// Matched with zoom_presets by position, so both arrays must keep the same length and order: 32847
// is 100 and 32855 is 3200.
constexpr std::array<std::uint16_t, 9> zoom_preset_ids = {32847, 32848, 32849, 32850, 32851, 32852, 32853, 32854, 32855};

struct zoom_step_row {
  std::uint16_t id;
  std::int32_t step;
};

constexpr std::array zoom_step_rows = {
    zoom_step_row{32946, -100},
    zoom_step_row{32947, 100},
    zoom_step_row{32948, 10},
    zoom_step_row{32949, 1},
};

bool zoom_step_enabled(std::int32_t rate, std::int32_t step) {
  // A step is offered only if its result stays within 100 to 3200: -100 needs a rate of at least
  // 200, +100 at most 3100, +10 at most 3190 and +1 at most 3199.
  return step < 0 ? rate >= 100 - step : rate <= 3200 - step;
}

// The preset after (zoom in) or before (zoom out) a rate that is one of the presets; 150 zooms
// in to 200, as 100 does, and out to 100, as 200 does.
std::optional<std::int32_t> zoom_by_preset(std::int32_t rate, bool in) {
  const auto* const at = std::find(zoom_presets.begin(), zoom_presets.end(), rate);
  // A rate reached by the single steps, such as 110, is no preset and gives nothing, at which the
  // caller beeps. The declaration relies on the iterators of std::array being plain pointers.
  if (at == zoom_presets.end()) return std::nullopt;
  if (in) {
    // This return, like the one for 100 further down, also keeps the neighbour lookup inside the
    // array, because the last preset has no successor and the first no predecessor.
    if (rate == 3200) return std::nullopt;
    return rate == 100 ? 200 : *(at + 1);
  }
  if (rate == 100) return std::nullopt;
  return rate == 200 ? 100 : *(at - 1);
}

struct display_switch_row {
  std::uint16_t id;
  const char* key;
};

constexpr std::array display_switch_rows = {
    display_switch_row{32916, "SBound"},
    display_switch_row{32945, "SCenterLine"},
    display_switch_row{32967, "SMCenterLine"},
    display_switch_row{32965, "SNestingLevel"},
    display_switch_row{32917, "SBaseLine"},
    display_switch_row{32966, "SMBaseLine"},
    display_switch_row{32951, "SInsBaseLine"},
    display_switch_row{32952, "SColorInGray"},
    display_switch_row{32958, "SNudgedParts"},
};

int display_switch(const char* key) {
  // The value is read from the profile on each call, and a switch that was never stored counts as
  // off.
  return services().app_profile.get_int(platform::settings_section, key, 0);
}

// Writes the switch; the engine's own copy follows for the switches it keeps.
void set_display_switch(const char* key, int value) {
  platform::app_settings& settings = services().state.settings;
  // A false answer means that the settings object does not keep this key. Without the direct write
  // below, such a switch would not be stored and would seem stuck, as display_switch reads it from
  // the profile.
  if (!settings.set(services().app_profile, key, value)) {
    services().app_profile.write_int(platform::settings_section, key, value);
  }
}

void register_view_commands(document_command_table& table, command_host& host) {
  for (std::size_t i = 0; i < zoom_presets.size(); ++i) {
    const std::int32_t rate = zoom_presets[i];
    table.add(zoom_preset_ids[i], [&host, rate](CVelmorantDoc& d) {
      host.set_view_zoom(d, rate);
      d.Refresh();
    }, [&host, rate](CVelmorantDoc& d, command_ui& ui) { ui.checked = host.view_zoom(d) == rate; });
  }
  for (const zoom_step_row& row : zoom_step_rows) {
    table.add(row.id, [&host, row](CVelmorantDoc& d) {
      // The clamp makes the step hold its limits even when the rule was not consulted: 150 - 100
      // gives 50 and ends at 100.
      host.set_view_zoom(d, std::clamp(host.view_zoom(d) + row.step, 100, 3200));
      d.Refresh();
    }, [&host, row](CVelmorantDoc& d, command_ui& ui) { ui.enabled = zoom_step_enabled(host.view_zoom(d), row.step); });
  }
  for (const auto& [id, in] : {std::pair<std::uint16_t, bool>{59401, true}, {59402, false}}) {
    table.add(id, [&host, in = in](CVelmorantDoc& d) {
      const std::optional<std::int32_t> next = zoom_by_preset(host.view_zoom(d), in);
      if (!next) {
        services().prompter.beep();
        return;
      }
      host.set_view_zoom(d, *next);
      d.Refresh();
    });
  }
  table.add(32775, [](CVelmorantDoc& d) { d.Refresh(); });
  for (const display_switch_row& row : display_switch_rows) {
    table.add(row.id, [row](CVelmorantDoc& d) {
      set_display_switch(row.key, display_switch(row.key) != 0 ? 0 : 1);
      d.Refresh();
    }, [row](CVelmorantDoc&, command_ui& ui) {
      const int value = display_switch(row.key);
      // SNudgedParts is checked only for a stored 1, the other switches for any nonzero value: a
      // stored 2 would show SBound as checked and SNudgedParts as unchecked.
      ui.checked = std::string_view(row.key) == "SNudgedParts" ? value == 1 : value != 0;
    });
  }
  table.add(32877, [](CVelmorantDoc& d) {
    // A reference into the shared state, so flipping it changes the setting for the application
    // and not just for this document.
    bool& shown = services().state.show_cursor;
    shown = !shown;
    d.Refresh();
  }, [](CVelmorantDoc&, command_ui& ui) { ui.checked = services().state.show_cursor; });
  table.add(32876, [](CVelmorantDoc&) {
    bool& on = services().state.application_key;
    on = !on;
  }, [](CVelmorantDoc&, command_ui& ui) { ui.checked = services().state.application_key; });
  table.add(32824, [](CVelmorantDoc& d) {
    d.view_options.show_controls = d.view_options.show_controls != 0 ? 0 : 1;
    // The drawn marks of the whole tree are cleared before the lighter view update, so that parts
    // whose content has not changed count as not yet drawn too.
    ceq_set_subtree_flags(d.root(), flag_drawn, false);
    d.UpdateFirstView(false);
  }, [](CVelmorantDoc& d, command_ui& ui) { ui.checked = d.view_options.show_controls != 0; });
  table.add(32911, [](CVelmorantDoc& d) {
    d.view_options.show_empty_slots = d.view_options.show_empty_slots != 0 ? 0 : 1;
    d.Refresh();
  }, [](CVelmorantDoc& d, command_ui& ui) { ui.checked = d.view_options.show_empty_slots != 0; });
  table.add(32959, [](CVelmorantDoc& d) {
    if (!(d.spacing(spacing_max_equation_width).value() > 0.0f)) return;
    d.show_width_margin = d.show_width_margin != 0 ? 0 : 1;
    d.Refresh();
  }, [](CVelmorantDoc& d, command_ui& ui) {
    ui.enabled = d.spacing(spacing_max_equation_width).value() > 0.0f;
    // Asking for the state can change the document: once the maximum width is no longer above 0,
    // the margin is switched off here, so it does not reappear by itself when a width is set
    // again.
    if (!ui.enabled) d.show_width_margin = 0;
    ui.checked = d.show_width_margin == 1;
  });
  struct nudge_row {
    std::uint16_t id;
    // The pointers name functions of ceqn_editor and are called on the document, which works
    // because the document derives from that class.
    bool (ceqn_editor::*nudge)();
  };
  for (const nudge_row& row : {nudge_row{32953, &ceqn_editor::nudge_left}, nudge_row{32954, &ceqn_editor::nudge_right},
                               nudge_row{32955, &ceqn_editor::nudge_up}, nudge_row{32956, &ceqn_editor::nudge_down}}) {
    table.add(row.id, [row](CVelmorantDoc& d) {
      (d.*row.nudge)();
      d.Refresh();
    }, enable_on_selection);
  }
  table.add(32957, [](CVelmorantDoc& d) {
    d.set_nudge(0, 0);
    d.Refresh();
  }, [](CVelmorantDoc& d, command_ui& ui) {
    mypoint shared;
    // Reset is disabled only when the selection has one common nudge and it is (0, 0). Differing
    // nudges make selection_nudge false and keep the command enabled, and shared is read only
    // after a true answer.
    ui.enabled = selected(d) && !(d.selection_nudge(shared) && shared.x == 0 && shared.y == 0);
  });
}

}  // namespace

void register_document_commands(command_registry& registry, command_host& host) {
  document_command_table table(registry, host);
  register_edit_commands(table, host);
  register_speech_commands(table, host);
  register_style_commands(table, host);
  register_format_commands(table, host);
  register_view_commands(table, host);
  struct link_row {
    std::uint16_t id;
    const char* path;
  };
  for (const link_row& row : {link_row{32840, ""}, link_row{32841, "/support/WinShortcut.html"},
                              link_row{32842, "/support/br.html"}, link_row{32843, "/support/question.html"}}) {
    // An empty path stands for the home page; another path is appended to the help host, so it has
    // to begin with a slash.
    const std::string address = *row.path == 0 ? std::string(home_page_address) : help_host_address + std::string(row.path);
    // Registered directly and without a rule, so these links work with no document open. The
    // address is copied into the handler, because the local string ends with each pass of the
    // loop.
    registry.add(row.id, [&host, address] { host.open_link(address); });
  }
}
