/*
 * Turns pasted, dropped or stored text into equation nodes at the caret, as commands that can be
 * undone. A paste picks its source in a fixed order, and text of unknown format goes through
 * sniff_paste_text, which answers with a document to read or asks for the text to be typed in.
 * Documents then go through insert and plain characters through type_text; both first clear the
 * selection into replaced_ and record what went in, which undo and redo rely on. Undo removes a
 * document with a block delete command, but cuts typed characters out itself and keeps them.
 */
#include "editing/caction_paste.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "core/mybufferinputstream.h"
#include "editing/ceqn_editor.h"
#include "editing/recorded_command.h"
#include "editing/clipboard_blocks.h"
#include "editing/import_conversions.h"
#include "editing/typed_char.h"
#include "model/editstate/caret_insert.h"
#include "model/editstate/ceqn_do_info.h"
#include "model/elements/auto_style.h"
#include "model/elements/celem_rows.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceq_subtree_flags.h"
#include "model/settings/ceqn_color_merge.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/settings/ceqn_table.h"
#include "model/settings/symbol_record.h"
#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/key_state.h"
#include "platform/message_box.h"
#include "platform/services.h"
#include "platform/virtual_keys.h"

namespace {

constexpr std::uint32_t mask_laid_out_and_drawn = flag_laid_out | flag_drawn;
constexpr std::uint32_t mask_layout_pending = flag_new | flag_changed;
// Paste as Text refuses a longer text; a text typed in because no conversion took it is cut there.
constexpr std::size_t typed_text_limit = 500;
constexpr std::size_t short_text = 250;
// A pasted document below this many bytes is refused with a beep; macros and inserted MathML have
// no such minimum.
constexpr std::size_t min_document_text = 50;
constexpr unsigned char last_blank_code = 33;
constexpr std::string_view inverted_exclamation = "\xC2\xA1";

constexpr std::string_view own_format = "CF_VELMORANT";
constexpr std::string_view png_format = "PNG";
constexpr std::string_view png_mime_format = "image/png";

constexpr const char* too_long_message =
    "Can not Paste as Text. Text is too long.\nPlease try again with 500 bytes or shorter text.";
constexpr const char* cut_message = "The text is too long to type in.\nOnly its first 500 bytes were typed in.";

// Matched as parts of words in lowercased text, so "multipl" finds both "multiply" and
// "multiplied". The blanks around "over" keep words such as "overline" from counting as speech.
constexpr std::array<std::string_view, 10> speech_words = {"plus",   "minus",  "equals", "times",  "multipl",
                                                           "divide", "subtract", "square", " over ", "add"};

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The clipboard's text in UTF-8: its Unicode text when it offers one, else its 8-bit text.
std::optional<std::string> utf8_text_of(const platform::clipboard& clipboard) {
  if (std::optional<std::string> text = clipboard.get(platform::clipboard_unicode_text)) return text;
  if (std::optional<std::string> text = clipboard.get(platform::clipboard_text)) return platform::to_utf8(*text);
  return std::nullopt;
}

// The longest start of a UTF-8 text of at most `limit` bytes that cuts no character.
std::string_view utf8_prefix(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text;
  // text[end] is the first byte left out; if it is a continuation byte, the cut falls inside a
  // character. With limit 500 and a two-byte character at bytes 499 and 500, end steps back to 499
  // and the result has 499 bytes.
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

bool is_one_character(std::string_view text) {
  // The decoder moves this index past the first character, so the text is one character exactly
  // when the index reaches its end. Empty text leaves it at 0 and answers false.
  std::size_t at = 0;
  if (!text.empty()) platform::next_utf8(text, at);
  return at != 0 && at == text.size();
}

bool is_part_of_template_or_char(const ceq* node) {
  return node != nullptr && node->parent != nullptr &&
         (node->parent->kind == kind_template || node->parent->kind == kind_char);
}

// What a conversion that is not registered answers.
conversion_result no_converter() { return {false, "No converter for this text is available.", "paste"}; }

// "Error while Importing" with the failing conversion's message.
void report_failure(const char* source, const conversion_result& failure) {
  platform::message_box_printf<const char*, const char*, const char*>(
      "Error while Importing %s!!\n%s from %s.", source, failure.error_text.c_str(), failure.error_method.c_str());
}

conversion_info conversion_record(bool with_asterisk_option) {
  const platform::import_export_values& options = platform::current_services().state.import_export;
  conversion_info info;
  info.compact_format = options.compact_format;
  if (with_asterisk_option) info.omit_asterisk = options.ascii_math_omit_asterisk;
  return info;
}

conversion_result run(text_conversion conversion, std::string_view in, std::string& out,
                      bool with_asterisk_option = false) {
  if (conversion == nullptr) return no_converter();
  return conversion(in, out, conversion_record(with_asterisk_option));
}

// Replaces the first two occurrences of a marker (the second searched from two characters after
// the first) by a replacement; false when the text holds no marker.
bool replace_marker_pair(std::string& text, std::string_view marker, std::string_view replacement) {
  const std::size_t first = text.find(marker);
  if (first == std::string::npos) return false;
  text.replace(first, marker.size(), replacement);
  // With "$$" replaced by "$", "$$x$$" has by now become "$x$$"; the search from index 2 finds the
  // closing pair and leaves "$x$". A marker without a partner is replaced alone, and the answer is
  // still true.
  const std::size_t second = text.find(marker, first + 2 > text.size() ? text.size() : first + 2);
  if (second != std::string::npos) text.replace(second, marker.size(), replacement);
  return true;
}

// Caps Lock held or locked on: the user's way to stop the conversion of typed TeX from retrying.
bool caps_lock_on() {
  const platform::key_state& keys = platform::current_services().keys;
  return keys.is_down(platform::vk_capital) || keys.is_toggled(platform::vk_capital);
}

// The LaTeX conversion, retried with the replacement text it asks for, its first pair of markers
// replaced; nothing when it fails or gives up. `last` is the last conversion's result, which tells a
// failure from giving up. With `caps_lock_stops`, Caps Lock makes it give up instead of retrying.
std::optional<std::string> latex_loop(std::string text, conversion_result& last, std::string_view marker = "$$",
                                      std::string_view single = "$", bool caps_lock_stops = false) {
  const latex_conversion latex = current_import_conversions().latex;
  // Each retry removes at least one "$", so the loop ends.
  for (;;) {
    std::string out;
    bool retry = false;
    std::string replacement;
    last = latex != nullptr ? latex(text, out, conversion_record(false), retry, replacement) : no_converter();
    if (!last.ok) return std::nullopt;
    if (!retry) return out;
    // Caps Lock is looked at only after a conversion has asked for a retry, so the first attempt
    // is made in any case.
    if (caps_lock_stops && caps_lock_on()) return std::nullopt;
    // The next pass works on the converter's replacement text, not on the text just tried. If that
    // holds no marker, the loop gives up with last still ok.
    text = replacement;
    if (!replace_marker_pair(text, marker, single)) return std::nullopt;
  }
}

// Makes one attempt only and ignores a request to retry. Rules 2 and 3 use it in place of
// latex_loop.
conversion_result latex_once(std::string_view text, std::string& out) {
  bool retry = false;
  std::string replacement;
  const latex_conversion latex = current_import_conversions().latex;
  return latex != nullptr ? latex(text, out, conversion_record(false), retry, replacement) : no_converter();
}

std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

std::string lower(std::string_view text) {
  std::string out(text);
  // ASCII only: the bytes of other UTF-8 characters stay as they are.
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Rule 4's MathML text: its own-text or TeX annotation when the options ask for one, else the
// MathML conversion.
std::optional<document_text> from_mathml(const std::string& text) {
  const platform::import_export_values& options = platform::current_services().state.import_export;
  if (options.mathml_imp_qjf_anno != 0) {
    // The data counts only when it comes after the quoted name, and data that does not unpack
    // falls through to the next choice. Only this branch marks its result as own text, which later
    // keeps insert from applying automatic styles.
    const std::size_t name = text.find("\"Velmorant\"");
    const std::size_t data = name != std::string::npos ? text.find("QJF.", name) : std::string::npos;
    if (data != std::string::npos) {
      if (std::optional<std::string> own = unpack_equation_data(std::string_view(text).substr(data))) {
        return document_text{std::move(*own), true};
      }
    }
  }
  if (options.mathml_imp_tex_anno != 0) {
    // Each search starts from the place the one before it found, and one miss turns the rest into
    // npos, so only close has to be tested. A failed annotation is not reported, since the MathML
    // conversion of the whole text still follows.
    const std::size_t annotation = text.find("<annotation");
    const std::size_t tex = annotation != std::string::npos ? text.find("TeX\"", annotation) : std::string::npos;
    const std::size_t open = tex != std::string::npos ? text.find('>', tex) : std::string::npos;
    const std::size_t close = open != std::string::npos ? text.find("</annotation", open) : std::string::npos;
    if (close != std::string::npos) {
      conversion_result last;
      if (std::optional<std::string> out = latex_loop(text.substr(open + 1, close - open - 1), last)) {
        return document_text{std::move(*out), false};
      }
    }
  }
  std::string out;
  const conversion_result mathml = run(current_import_conversions().mathml, text, out);
  if (mathml.ok) return document_text{out, false};
  report_failure("MathML", mathml);
  return std::nullopt;
}

// The TeX parser's document for a text; nothing when it cannot parse it.
std::optional<std::string> from_tex_parser(std::string_view text) {
  std::string out;
  if (run(current_import_conversions().tex, text, out).ok) return out;
  return std::nullopt;
}

}  // namespace

// The first rule that succeeds returns, so their order decides how an ambiguous text is read. When
// a conversion in rules 1 to 4 fails, a message is shown and the later rules still get the text.
// Rules 7 and 9 change the text itself, and the rules after them, as well as the typing in, see
// the changed form.
sniffed_text sniff_paste_text(std::string text) {
  const import_conversions& conversions = current_import_conversions();
  const platform::import_export_values& options = platform::current_services().state.import_export;
  const auto found = [](std::string document, bool own) { return sniffed_text{true, false, {std::move(document), own}}; };
  std::string out;
  // 1. MathType equation data.
  if (contains(text, "MathType!MTEF!") || contains(text, "MathType@MTEF@")) {
    const conversion_result mathtype = run(conversions.mathtype, text, out);
    if (mathtype.ok) return found(out, false);
    report_failure("MathType", mathtype);
  }
  bool skip_wiki_and_edmodo = false;
  // 2. A wiki equation.
  if (const std::size_t tag = text.find("<math>"); tag != std::string::npos && text.find("<m", tag + 1) == std::string::npos) {
    // A wiki tag holds TeX directly, so a further tag starting with m, such as MathML's mi, sends
    // the text on to rule 4. That search starts one past the opening tag so that it does not find
    // the tag itself.
    std::string latex_out;
    const conversion_result latex = latex_once(text, latex_out);
    if (latex.ok) return found(std::move(latex_out), false);
    report_failure("Wiki equation", latex);
    skip_wiki_and_edmodo = true;
  }
  // 3. An Edmodo equation.
  if (const std::size_t tag = text.find("[math]");
      !skip_wiki_and_edmodo && tag != std::string::npos && text.find("<m", tag) == std::string::npos) {
    // The 6 is the length of "[math]": in "[math]x[/math]" start is 6 and end is 7, so inner is
    // "x". Without a closing mark inner runs to the end of the text.
    const std::size_t start = tag + 6;
    const std::size_t end = text.find("[/math", start);
    const std::string inner = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string latex_out;
    const conversion_result latex = latex_once(inner, latex_out);
    if (latex.ok) return found(std::move(latex_out), false);
    report_failure("Edmodo equation", latex);
  }
  // 4. MathML.
  if (contains(text, "<math") || contains(text, "<m:math") || contains(text, "<mml:math")) {
    if (std::optional<document_text> document = from_mathml(text)) return {true, false, std::move(*document)};
  }
  // 5. The own text in an annotation.
  if (options.latex_imp_qjf_anno != 0) {
    if (const std::size_t data = text.find("QJF."); data != std::string::npos) {
      if (std::optional<std::string> own = unpack_equation_data(std::string_view(text).substr(data))) {
        return found(std::move(*own), false);
      }
    }
  }
  // 6. The own text itself, which is 8-bit.
  if (const std::size_t info = text.find("\\INFORMATION"); info != std::string::npos) {
    const std::size_t content = text.find("\\CONTENT", info);
    if (content != std::string::npos && text.find("\\B", content) != std::string::npos) {
      return found(platform::from_utf8(text), true);
    }
  }
  // 7. Percent-encoded dollar signs, as in a web address.
  if (std::optional<std::string> decoded = decode_percent_dollars(text)) text = std::move(*decoded);
  // 8. A lone script mark or a web address is typed in.
  if (text.size() < short_text) {
    const std::string bare = trimmed(text);
    // Only the copy used for the test is trimmed; the text goes back with its blanks. The prefixes
    // are compared as written, so an address in capitals is not caught here.
    if (bare == "_" || bare == "^" || bare.starts_with("http") || bare.starts_with("www") || bare.starts_with("ftp")) {
      return {false, true, {std::move(text), false}};
    }
  }
  // 9. AsciiMath and spoken text.
  for (std::size_t at = text.find(inverted_exclamation); at != std::string::npos;
       at = text.find(inverted_exclamation, at)) {
    // The search resumes at the same index, which now holds the star, so the loop moves on to the
    // next mark.
    text.replace(at, inverted_exclamation.size(), "*");
  }
  if (conversions.is_latex == nullptr || !conversions.is_latex(text)) {
    const std::string folded = lower(text);
    const bool spoken = std::any_of(speech_words.begin(), speech_words.end(),
                                    [&](std::string_view word) { return contains(folded, word); });
    // The speech words only choose which conversion goes first; the other still runs if that one
    // fails. "x plus y" tries speech first, "x^2/3" tries AsciiMath first. Neither failure is
    // reported, because LaTeX is still to come.
    const text_conversion first = spoken ? conversions.speech : conversions.asciimath;
    const text_conversion second = spoken ? conversions.asciimath : conversions.speech;
    if (run(first, text, out, true).ok || run(second, text, out, true).ok) return found(out, false);
  }
  // 10. LaTeX.
  conversion_result last;
  if (std::optional<std::string> latex = latex_loop(text, last)) return found(std::move(*latex), false);
  // An empty result with last still ok means that the loop gave up, which is no error to show.
  // Either way the TeX parser gets the text next.
  if (!last.ok) report_failure("LaTeX", last);
  // 11. The TeX parser, else the text is typed in.
  if (std::optional<std::string> parsed = from_tex_parser(text)) return found(std::move(*parsed), false);
  return {false, true, {std::move(text), false}};
}

// ---- the insertion stage

caction_insert_text::caction_insert_text(ceqn_editor* editor, std::int32_t type)
    : ceqn_action(editor, type, true), editor_(*editor) {}

// A command runs once, from action_new. With a selection whose caret node lies directly in a
// template or character it refuses before anything is changed; without a selection the same place
// is allowed.
bool caction_insert_text::may_run() const {
  if (state != action_new) return false;
  return !(editor_.has_selection == 1 && is_part_of_template_or_char(editor_.caret_node));
}

bool caction_insert_text::insert(const document_text& text, stage_kind kind) {
  if (kind == stage_kind::paste && text.text.size() < min_document_text) {
    platform::current_services().prompter.beep();
    return false;
  }
  ceqn_import_mgr reader;
  mybufferinputstream stream(text.text.data(), static_cast<std::uint32_t>(text.text.size()));
  ceq_ptr nodes;
  // Pasted and stored equations are read without the version questions of opening a file.
  reader.set_pasting(true);
  // The nodes are read at the size index of the line they will join: the selection's anchor line
  // or the caret's. With neither a selection nor a caret line, nodes stays null and the test below
  // fails.
  if (editor_.has_selection == 1) {
    nodes = reader.import_document(&stream, editor_.sel_anchor_box != nullptr ? editor_.sel_anchor_box->size_index() : 0);
  } else if (editor_.caret_box != nullptr) {
    nodes = reader.import_document(&stream, editor_.caret_box->size_index());
  }
  // The order of the two tests matters: the selection is cleared only once the document has been
  // read, so an unreadable text leaves it in place.
  if (!nodes || !clear_selection_for_insert(editor_, replaced_)) return false;
  merge_colors(editor_.colors, reader.colors(), nodes.get());
  if (kind == stage_kind::paste && !text.own) {
    if (nodes->kind == kind_multibox) {
      for (ceq* line = nodes->child; line != nullptr; line = line->next) apply_auto_styles(line);
    } else {
      apply_auto_styles(nodes.get());
    }
  }
  ceqn_node_range range;
  // Taken before the insertion, which may move the caret: undo needs the node that the new ones
  // follow. Null stands for the start of the line.
  anchor_ = editor_.caret_node;
  if (!editor_.insert_subtree_at_caret(std::move(nodes), range)) {
    // The selection went before the insertion was known to work, so it is put back here; otherwise
    // a failed paste would have deleted it.
    if (replaced_ != nullptr) {
      replaced_->undo();
      replaced_.reset();
    }
    return false;
  }
  inserted_ = range;
  if (kind != stage_kind::mathml) {
    ceq_set_subtree_flags(editor_.root(), mask_layout_pending, true);
    ceq_set_subtree_flags(editor_.root(), mask_laid_out_and_drawn, false);
  }
  editor_.mark_changed();
  if (kind == stage_kind::macro) {
    editor_.relayout(editor_.root());
  } else {
    editor_.update_layout(editor_.root());
  }
  editor_.update_caret_rects();
  editor_.update_caret_goal_x();
  if (kind == stage_kind::macro) editor_.update_format_state();
  state = action_done;
  return true;
}

// There are three ways back. Typed characters are cut out directly; a document's first undo
// selects the inserted range and deletes it with a new block delete; later undos redo that same
// delete. The replaced selection returns last, the reverse of the order in which the command ran.
bool caction_insert_text::undo() {
  if (state != action_done) return false;
  if (typed_) {
    take_out_typed();
    refresh_typed(inserted_.start_box, anchor_);
  } else if (eraser_ != nullptr) {
    if (!eraser_->redo()) return false;
  } else {
    editor_.sel_anchor_box = inserted_.start_box;
    editor_.sel_end_box = inserted_.end_box;
    editor_.sel_anchor_node = anchor_;
    editor_.sel_end_node = inserted_.end_node;
    editor_.caret_box = inserted_.end_box;
    editor_.caret_node = inserted_.end_node;
    editor_.has_selection = 1;
    eraser_ = std::make_unique<caction_blockdelete>(&editor_);
    if (!eraser_->execute()) {
      // The pasted nodes stay; the replaced selection stays with this command.
      eraser_.reset();
      return false;
    }
  }
  if (replaced_ != nullptr && !replaced_->undo()) return false;
  state = action_undone;
  return true;
}

// Undoing the eraser is what brings a document's nodes back, so redo needs the eraser that a
// successful undo left. The replaced selection is deleted again first, since the nodes went into
// an equation without it.
bool caction_insert_text::redo() {
  if (state != action_undone || (!typed_ && eraser_ == nullptr)) return false;
  if (replaced_ != nullptr && !replaced_->redo()) return false;
  if (typed_) {
    put_back_typed();
    refresh_typed(inserted_.end_box, inserted_.end_node);
  } else if (!eraser_->undo()) {
    return false;
  }
  state = action_done;
  return true;
}

// Opens an empty line after the caret's with the same subtype and level and puts the caret at its
// start, which a null caret node means. If the line had to be wrapped for this, the new parent is
// kept in wrapper_ so that undo can take it out again.
bool caction_insert_text::start_line() {
  ceq* const box = editor_.caret_box;
  ceq_ptr line(celem_box::create(box->subtype, box->level));
  bool wrapped = false;
  ceq* const fresh = insert_line_after(editor_, box, std::move(line), wrapped);
  if (fresh == nullptr) return false;
  if (wrapped) wrapper_ = fresh->parent;
  editor_.caret_box = fresh;
  editor_.caret_node = nullptr;
  return true;
}

bool caction_insert_text::type_text(std::string_view text) {
  if (!clear_selection_for_insert(editor_, replaced_)) return false;
  if (editor_.has_selection == 0) enter_line_at_caret(editor_);
  ceq* const first_box = editor_.caret_box;
  if (first_box == nullptr) return false;
  anchor_ = editor_.caret_node;
  // What follows the caret goes back after the last typed node once, so that lines typed in
  // front of it never move it again.
  ceq_ptr right = cut_children_after(first_box, anchor_);
  bool typed = false;
  // The text ends at its first null character. A character or line that cannot go in stops the
  // loop, but what was typed before it stays and the command still succeeds.
  for (std::size_t at = 0; at < text.size() && text[at] != '\0';) {
    const char32_t c = platform::next_utf8(text, at);
    // Only the carriage return starts a line, so a carriage return and line feed together give one
    // new line, not two.
    if (c == '\n') continue;
    if (c == '\r') {
      if (!start_line()) break;
    } else {
      // A typed character is one 16-bit unit.
      const auto character = static_cast<std::uint16_t>(c <= 0xFFFF ? c : U'\uFFFD');
      ceqn_do_info info;
      if (!insert_typed_char(editor_, info, character, false)) break;
    }
    typed = true;
  }
  // This runs even when nothing was typed: the cut nodes must be back in the tree before the
  // return below, or they would be lost with right.
  link_children_after(editor_.caret_box, editor_.caret_node, std::move(right));
  if (!typed) {
    if (replaced_ != nullptr) {
      replaced_->undo();
      replaced_.reset();
    }
    return false;
  }
  inserted_ = {first_box, editor_.caret_box, anchor_ != nullptr ? anchor_->next : first_box->child, editor_.caret_node};
  typed_ = true;
  refresh_typed(editor_.caret_box, editor_.caret_node);
  state = action_done;
  return true;
}

// The nodes after the typed text have to be cut off first, or they would leave with it. Typing b,
// a carriage return and c between a and d gives the lines "ab" and "cd". Undo cuts off d, detaches
// the line "c", cuts b from the first line and links d after a, which gives "ad" again.
void caction_insert_text::take_out_typed() {
  ceq* const first = inserted_.start_box;
  ceq* const last = inserted_.end_box;
  ceq_ptr right = cut_children_after(last, inserted_.end_node);
  if (last != first) typed_lines_ = detach_chain(first->parent, first->next, last);
  typed_nodes_ = cut_children_after(first, anchor_);
  link_children_after(first, anchor_, std::move(right));
  // Only lines this command made go: lines the row already stood in stay.
  if (wrapper_ != nullptr && first->prev == nullptr && first->next == nullptr) {
    // The first line is now the wrapper's only child, so it takes the wrapper's place, and the
    // wrapper is held for redo.
    held_wrapper_ = take_node_place(editor_, wrapper_, ceq_detach(first));
  }
}

// Reverses take_out_typed and relies on the tree being as that left it. The wrapper goes round the
// first line again before the other lines are added as its siblings, and the nodes after the caret
// move from the first line to the end of the last.
void caction_insert_text::put_back_typed() {
  ceq* const first = inserted_.start_box;
  if (held_wrapper_ != nullptr) ceq_set_children(wrapper_, take_node_place(editor_, first, std::move(held_wrapper_)));
  ceq_ptr right = cut_children_after(first, anchor_);
  link_children_after(first, anchor_, std::move(typed_nodes_));
  if (typed_lines_ != nullptr) ceq_insert_after(first, std::move(typed_lines_));
  link_children_after(inserted_.end_box, inserted_.end_node, std::move(right));
}

void caction_insert_text::refresh_typed(ceq* caret_box, ceq* caret_node) {
  // Only the lines from the first one typed into to the caret's are laid out again.
  for (ceq* line = inserted_.start_box; line != nullptr; line = line->next) {
    ceq_set_subtree_flags(line, mask_laid_out_and_drawn, false);
    if (line == caret_box) break;
  }
  editor_.invalidate(inserted_.start_box);
  editor_.clear_selection();
  editor_.extending = 0;
  editor_.caret_box = caret_box;
  editor_.caret_node = caret_node;
  editor_.format_stale = 1;
  editor_.refresh_after_change();
}

// ---- paste

namespace {

// A character as TeX: a symbol by its TeX name (plus, minus and equals as themselves), any other
// character by its code.
std::string tex_of_char(const ceq& chr) {
  if (chr.subtype != char_symbol) return std::string(1, static_cast<char>(chr.code));
  const symbol_record& symbol = ceqn_table::symbol(static_cast<std::int32_t>(chr.code));
  if (symbol.glyph == '+' || symbol.glyph == '-' || symbol.glyph == '=') return std::string(1, static_cast<char>(symbol.glyph));
  return symbol.name != nullptr ? std::string(symbol.name) : std::string();
}

// The selected characters as a UTF-8 TeX text between dollar signs.
std::optional<std::string> selection_as_tex(const ceqn_editor& editor) {
  ceqn_node_range range;
  if (!editor.selection_range(range) || range.start_box == nullptr) return std::nullopt;
  std::string tex;
  bool any_char = false;
  ceq* box = range.start_box;
  // start_node is the node before the selection, null when the selection begins at the start of
  // the line, so the walk starts one further on.
  ceq* n = range.start_node != nullptr ? range.start_node->next : box->child;
  for (;;) {
    for (; n != nullptr; n = n->next) {
      if (n->kind == kind_char) {
        const std::string piece = tex_of_char(*n);
        // The opening sign is added once, before the first character, unless that character's own
        // text brings one; spaces before it are dropped. Selected x, space and + give "$x +$".
        // Nodes of other kinds, such as templates, add nothing.
        if (!any_char && !piece.starts_with('$')) tex += '$';
        any_char = true;
        tex += piece;
      } else if (n->kind == kind_space && any_char) {
        tex += ' ';
      }
      if (n == range.end_node) break;
    }
    if (box == range.end_box || box->next == nullptr) break;
    box = box->next;
    n = box->child;
  }
  if (!any_char) return std::nullopt;
  if (tex.back() != '$') tex += '$';
  return platform::to_utf8(tex);
}

}  // namespace

// The first source present decides: a ready document, the selection converted from TeX, dropped
// text, then the clipboard. On the clipboard, Paste as Text and single characters come first, then
// the formats that can carry own text, and only then is the plain text sniffed.
bool caction_paste::execute() {
  if (!may_run()) return false;
  const paste_parameters& options = editor_.paste_options;
  if (options.has_document_text) return insert({std::string(options.document_text.view()), false}, stage_kind::paste);
  if (options.convert_tex && editor_.has_selection == 1) {
    const std::optional<std::string> tex = selection_as_tex(editor_);
    std::optional<std::string> document;
    if (tex) {
      conversion_result last;
      // Here single dollar signs are replaced by blanks, and Caps Lock ends the retries. A
      // replacement text "$x$" is tried again as " x ". Both a failure and giving up lead on to
      // the TeX parser.
      document = latex_loop(*tex, last, "$", " ", true);
      if (!last.ok) report_failure("TeX", last);
      if (!document) document = from_tex_parser(*tex);
    }
    if (!document) {
      platform::current_services().prompter.beep();
      return false;
    }
    return insert({std::move(*document), false}, stage_kind::paste);
  }
  std::string text;
  if (options.has_dropped_text) {
    text = std::string(options.dropped_text.view());
  } else {
    const platform::clipboard* const clipboard = editor_.clipboard;
    if (clipboard == nullptr) return false;
    const std::optional<std::string> plain = utf8_text_of(*clipboard);
    if (plain) {
      const std::string_view typed = std::string_view(*plain).substr(0, plain->find('\0'));
      if (options.as_text) {
        if (typed.size() > typed_text_limit) {
          platform::show_message_box(too_long_message);
          return false;
        }
        return type_text(typed);
      }
      // Tested before the richer formats, so a lone character is typed at the caret even if the
      // clipboard also offers a document.
      if (is_one_character(typed)) return type_text(typed);
    }
    if (std::optional<std::string> own = clipboard->get(own_format)) {
      own->resize(std::min(own->size(), own->find('\0')));
      return insert({std::move(*own), true}, stage_kind::paste);
    }
    // An embedded object's own text needs the platform's object linking, which this system has
    // not; the formats after it are tried.
    if (std::optional<std::string> block = clipboard->get(platform::clipboard_metafile_picture)) {
      if (std::optional<std::string> own = own_text_in_metafile(*block)) return insert({std::move(*own), true}, stage_kind::paste);
    }
    std::optional<std::string> png = clipboard->get(png_format);
    if (!png) png = clipboard->get(png_mime_format);
    if (png) {
      if (std::optional<std::string> own = own_text_in_png(*png)) return insert({std::move(*own), true}, stage_kind::paste);
    }
    if (!plain || plain->empty() || plain->front() == '\0') return false;
    const std::string_view bare = std::string_view(*plain).substr(0, plain->find('\0'));
    if (bare.size() == 1 && static_cast<signed char>(bare.front()) <= static_cast<signed char>(last_blank_code)) {
      return false;
    }
    text = std::string(bare);
  }
  sniffed_text sniffed = sniff_paste_text(std::move(text));
  if (sniffed.found) return insert(sniffed.document, stage_kind::paste);
  if (!sniffed.type_in) return false;
  const std::string_view typed = std::string_view(sniffed.document.text).substr(0, sniffed.document.text.find('\0'));
  if (typed.size() <= typed_text_limit) return type_text(typed);
  // Unlike Paste as Text, which refuses a long text outright, this types what fits. The message
  // follows whether or not the typing worked.
  const bool done = type_text(utf8_prefix(typed, typed_text_limit));
  platform::show_message_box(cut_message);
  return done;
}

// Macro text counts as own text, so it gets no automatic styles, and the minimum length of a paste
// does not apply. For this kind insert calls relayout instead of update_layout and also refreshes
// the format state.
bool caction_macro::execute(const mystring& text) {
  if (!may_run()) return false;
  return insert({std::string(text.view()), true}, stage_kind::macro);
}

bool caction_insert_mathml::execute() {
  if (!may_run()) return false;
  std::string out;
  const conversion_result mathml = run(current_import_conversions().mathml, platform::to_utf8(text_.view()), out);
  if (!mathml.ok) report_failure("MathML", mathml);
  return insert({std::move(out), true}, stage_kind::mathml);
}

bool ceqn_editor::paste() {
  return run_recorded_command<caction_paste>(*this);
}

bool ceqn_editor::insert_macro(const mystring& text) {
  return run_recorded_command<caction_macro>(*this, text);
}

bool ceqn_editor::insert_mathml(const mystring& text) {
  return run_recorded([this, &text] { return std::make_unique<caction_insert_mathml>(this, text); },
                      [](ceqn_action& a) { return a.execute(); });
}
