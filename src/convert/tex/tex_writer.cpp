/*
 * Writes an equation tree as text in a TeX dialect. tex_export() builds a tex_writer and calls
 * top(), which sets the root between $$ marks. From there box() writes a box's formatting and
 * braces, run() walks its children and groups those with formatting of their own, and node()
 * writes one node or a whole run of chars and returns the next node to write. Nested boxes lead
 * back into box(), so the walk is recursive. All output goes through text(), whose two flags carry
 * over between calls and keep a control word apart from a letter after it.
 */
#include "convert/tex/tex_writer.h"

#include <algorithm>
#include <string>

#include "convert/tex/tex_flags.h"
#include "convert/tex/tex_keywords.h"
#include "core/measure_dash_codes.h"
#include "model/elements/celem_operators.h"
#include "model/elements/space_classes.h"
#include "model/settings/ceqn_table.h"
#include "model/settings/function_name.h"
#include "model/settings/symbol_ids.h"
#include "model/settings/symbol_name_index.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/tree/cinfo.h"
#include "model/tree/stretchy_codes.h"
#include "model/tree/template_ids.h"

namespace {

constexpr std::uint32_t style_function = 1;
constexpr std::uint32_t style_text = 7;
// The formatting that own_format() and same_format() compare. A bit added here needs its own value
// check in both, or runs would be grouped wrongly.
constexpr std::uint32_t format_bits = flag_explicit_level | flag_explicit_class | flag_explicit_font_style;

// Level 0 has a command of its own, so it does not mean "no level". An unknown level gives an
// empty string, which text() skips, and the caller's braces are still written.
const char* size_command(std::uint32_t level) {
  switch (level) {
    case 0: return "\\fullstyle";
    case 1: return "\\scriptstyle";
    case 2: return "\\scriptscriptstyle";
    case 3: return "\\symbolstyle";
    case 4: return "\\scriptsymbolstyle";
    default: return "";
  }
}

const char* class_command(std::int32_t value) {
  switch (value) {
    case space_class_ordinary: return "\\mathord";
    case space_class_large_operator: return "\\mathop";
    case space_class_binary: return "\\mathbin";
    case space_class_relation: return "\\mathrel";
    case space_class_opening: return "\\mathopen";
    case space_class_closing: return "\\mathclose";
    case space_class_punctuation: return "\\mathpunct";
    default: return "";
  }
}

// Bold wins when both bits are set, so a caller that wants both must add the italic switch itself.
// The switch acts until its group ends and therefore has to come after the opening brace.
const char* style_switch(std::int32_t style) {
  if ((style & myfont::style_bold) != 0) return "\\bf ";
  if ((style & myfont::style_italic) != 0) return "\\it ";
  return "\\rm ";
}

bool is_letter(char b) { return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z'); }

// Takes null, so callers can pass n->next or the end of a run without a check.
bool is_script_template(const ceq* n) {
  return n != nullptr && n->kind == kind_template &&
         template_id_in(n->subtype, template_subscript_superscript, template_superscript);
}

bool is_text_letter(const ceq* n) {
  if (n == nullptr || n->kind != kind_char || n->subtype != char_text) return false;
  const unsigned code = n->code & 0xFF;
  // The full code is tested as well as the low byte: 0x161 has the low byte 0x61, which is 'a',
  // but is not that letter.
  return n->code < 256 && ((code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z'));
}

// A char that a \text group writes as it is: a text char set in the Text style, without a font style
// of its own or accents, which the group would clear or could not hold.
bool is_text_style_char(const ceq* n) {
  if (n == nullptr || n->kind != kind_char || n->subtype != char_text || n->style != style_text) return false;
  if ((n->flags & flag_explicit_style) == 0 || (n->flags & flag_explicit_font_style) != 0) return false;
  const auto* const info = ceq_info_as<cinfo_char>(n);
  // A char without an info record has no accents.
  return info == nullptr || info->first_attached == nullptr;
}

// The formatting a node carries beyond its enclosing box.
bool own_format(const ceq* n, const ceq* box) {
  // A format counts as the node's own when the box does not set it explicitly or sets another
  // value. A node with explicit level 1 needs nothing in a box with explicit level 1, but does
  // need a group in a box without an explicit level, even if the two levels are equal.
  const std::uint32_t bits = n->flags & format_bits;
  if (bits == 0) return false;
  if ((bits & flag_explicit_level) != 0 && ((box->flags & flag_explicit_level) == 0 || box->level != n->level)) {
    return true;
  }
  if ((bits & flag_explicit_class) != 0 && ((box->flags & flag_explicit_class) == 0 || box->value() != n->value())) {
    return true;
  }
  if ((bits & flag_explicit_font_style) != 0 &&
      ((box->flags & flag_explicit_font_style) == 0 || box->text().style != n->text().style)) {
    return true;
  }
  return false;
}

// Compares the values even where the explicit bits are clear. As this is plain equality, every
// node of a run matches each other one, not just the head.
bool same_format(const ceq* a, const ceq* b) {
  return (a->flags & format_bits) == (b->flags & format_bits) && a->level == b->level && a->value() == b->value() &&
         a->text().style == b->text().style;
}

// Operator templates take everything after them into their body when read back.
bool takes_following(const ceq* n) {
  return n->kind == kind_template && template_id_in(n->subtype, template_int_box, template_op_under_over_box);
}

// Whether the import reads the name as its symbol: a keyword or a function name is read as that,
// and a control word ends at a digit or an underscore.
bool names_symbol(std::string_view name) {
  if (tex_lookup_keyword(name) >= 0) return false;
  // The scan skips the leading backslash, so the name must not be empty.
  if (std::any_of(name.begin() + 1, name.end(), [](char b) { return !is_letter(b); })) return false;
  const std::string_view word = name.substr(1);
  for (std::int32_t i = 0; i < function_count; ++i) {
    if (word == ceqn_table::function_entry(i).name) return false;
  }
  return true;
}

}  // namespace

// The flags are updated for each byte, so a command may be written in pieces: after "\\" alone,
// the letters of the next call continue the same control word. "\\int" followed by "x" gives "\int
// x", while "\\int" followed by "2" needs no space.
void tex_writer::text(std::string_view s) {
  if (s.empty()) return;
  // A control word must not run into a letter that follows it.
  if (in_control_word_ && is_letter(s[0])) {
    out_.append_char(' ');
    in_control_word_ = false;
  }
  out_.append_bytes(s.data(), s.size());
  for (const char b : s) {
    if (after_backslash_) {
      // The byte after a backslash decides: a letter starts a control word, while any other byte,
      // as in "\\," or "\\{", completes the command at once.
      in_control_word_ = is_letter(b);
      after_backslash_ = false;
    } else if (b == '\\') {
      after_backslash_ = true;
      in_control_word_ = false;
    } else if (!is_letter(b)) {
      in_control_word_ = false;
    }
  }
}

// Warnings are optional; with a null list they are dropped and the export goes on.
void tex_writer::warn(std::string_view what) {
  if (warnings_ != nullptr) warnings_->emplace_back(what);
}

// A root that is neither box nor multibox writes nothing, not even the $$ marks.
void tex_writer::top(const ceq* root) {
  if (root == nullptr || (root->kind != kind_box && root->kind != kind_multibox)) return;
  text("$$");
  box(root, true, false);
  text("$$");
}

// With braces set, a null box still writes "{}", so a command that expects an argument gets an
// empty one.
void tex_writer::box(const ceq* b, bool top, bool braces) {
  if (b == nullptr) {
    if (braces) text("{}");
    return;
  }
  if (b->kind == kind_multibox) {
    multibox(b, top, braces);
    return;
  }
  if (b->kind != kind_box) {
    if (braces) text("{");
    node(b);
    if (braces) text("}");
    return;
  }
  // Without a parent to compare with, every explicit format of the box is written. The root needs
  // this, and so does phantom content, which is written apart from the tree around it.
  const ceq* const p = top ? nullptr : b->parent;
  int opened = 0;
  const bool mathstyle = (b->flags & tex_flag_mathstyle) != 0 && (p == nullptr || (p->flags & tex_flag_mathstyle) == 0);
  const bool level = (b->flags & flag_explicit_level) != 0 &&
                     (p == nullptr || ((p->flags & flag_explicit_level) == 0 && p->level != b->level));
  const bool klass = (b->flags & flag_explicit_class) != 0 &&
                     (p == nullptr || ((p->flags & flag_explicit_class) == 0 && p->value() != b->value()));
  const bool style = (b->flags & flag_explicit_font_style) != 0 &&
                     (p == nullptr || (p->flags & flag_explicit_font_style) == 0 || p->text().style != b->text().style);
  if (mathstyle) text("\\mathstyle");
  if (level) text(size_command(b->level));
  if (klass) text(class_command(b->value()));
  if (mathstyle || level || klass || style) {
    // Up to two groups are opened, one for the format and one for the caller's braces, and the
    // count closes just as many. Explicit level 1 with braces gives "\scriptstyle{{...}}".
    text("{");
    ++opened;
    if (style) text(style_switch(b->text().style));
  }
  if (braces) {
    text("{");
    ++opened;
  }
  run(b->child);
  for (; opened > 0; --opened) text("}");
}

void tex_writer::multibox(const ceq* m, bool, bool braces) {
  text("\r");
  const auto* const info = ceq_info_as<cinfo_multibox>(m);
  const std::int32_t horizontal = info != nullptr ? info->first : 0;
  const std::int32_t vertical = info != nullptr ? info->second : 0;
  if (vertical == 1) text("\\eqtop");
  if (vertical == 2) text("\\eqbottom");
  // An alignment command needs a group to apply to, even when the caller asked for no braces.
  // Horizontal 2 with vertical 1 gives "\eqtop\eqright{...}"; with neither set and no braces, the
  // lines stand bare.
  const bool group = braces || horizontal == 1 || horizontal == 2 || vertical == 1 || vertical == 2;
  if (horizontal == 1) text("\\eqcenter");
  if (horizontal == 2) text("\\eqright");
  if (group) text("{\r");
  for (const ceq* line = m->child; line != nullptr; line = line->next) {
    // Each line gets its own braces, so what it contains stays apart from the \cr that ends it.
    box(line, false, true);
    text("\\cr\r");
  }
  if (group) text("\r}");
}

void tex_writer::run(const ceq* first) {
  const ceq* const enclosing = first != nullptr ? first->parent : nullptr;
  for (const ceq* n = first; n != nullptr;) {
    if (enclosing != nullptr && own_format(n, enclosing)) {
      // A run of nodes that share a format beyond the box's becomes one group.
      const ceq* const head = n;
      // The head matches itself, so the group holds at least one node and the outer loop moves
      // forward.
      const ceq* end = head;
      while (end != nullptr && same_format(end, head)) end = end->next;
      // A script after the group applies to all of it, as it did to the group's last node.
      const bool scripted = is_script_template(end);
      // The outer braces join the size or class command and its argument into one unit: level 1
      // before a script gives "{\scriptstyle{ab}}" and then the script.
      if (scripted) text("{");
      if ((head->flags & flag_explicit_level) != 0) text(size_command(head->level));
      if ((head->flags & flag_explicit_class) != 0) text(class_command(head->value()));
      text("{");
      if ((head->flags & flag_explicit_font_style) != 0) text(style_switch(head->text().style));
      while (n != nullptr && n != end) n = node(n);
      text("}");
      if (scripted) text("}");
      continue;
    }
    n = node(n);
  }
}

// Returns the node to go on with: n->next, or the first node after a run of chars. Nodes that
// cannot be written are skipped, with a warning.
const ceq* tex_writer::node(const ceq* n) {
  switch (n->kind) {
    case kind_template: {
      // The braces close the template off: a following script then applies to the whole of it, and
      // an operator template cannot draw later nodes into its body. An operator template that
      // comes last or before a tab mark goes without them.
      const bool wrap = is_script_template(n->next) || (takes_following(n) && n->next != nullptr && n->next->kind != kind_align);
      if (wrap) text("{");
      template_node(n);
      if (wrap) text("}");
      return n->next;
    }
    case kind_char:
      if (is_text_style_char(n)) return text_run(n);
      if (n->subtype == char_text && n->style == style_function && is_text_letter(n)) return function_run(n);
      character(n);
      return n->next;
    case kind_integral: {
      const int count = repeat_count(n);
      if (n->subtype == ring_none) {
        text("\\int");
        // Negative spaces pull the signs together: a count of 3 gives "\int\!\!\!\int\!\!\!\int".
        for (int i = 1; i < count; ++i) text("\\!\\!\\!\\int");
      } else if (n->subtype == ring_ellipse && count >= 1 && count <= 3) {
        text(count == 1 ? "\\oint" : count == 2 ? "\\oiint" : "\\oiiint");
      } else {
        warn("an integral sign with an arrow ring has no TeX form");
      }
      return n->next;
    }
    case kind_largeop:
      text(ceqn_table::symbol(static_cast<std::int32_t>(n->subtype)).name);
      return n->next;
    case kind_mathstrut:
    case kind_mathstrut_ascent:
    case kind_mathstrut_descent:
      text("\\mathstrut");
      return n->next;
    case kind_vphantom: {
      text("\\vphantom");
      const auto* const phantom = ceq_info_as<cinfo_phantom>(n);
      if (phantom == nullptr) {
        text("{}");
        return n->next;
      }
      // The outer phantom is put back afterwards, so phantoms can nest. Only tab marks directly in
      // the content box are dropped; those in a deeper box have another parent and are still
      // written.
      const ceq* const enclosing = phantom_content_;
      phantom_content_ = phantom->content.get();
      box(phantom_content_, true, true);
      phantom_content_ = enclosing;
      return n->next;
    }
    case kind_align:
      // A tab mark in a phantom aligns nothing; written, it would be a tab outside any alignment.
      if (phantom_content_ != nullptr && n->parent == phantom_content_) {
        warn("a tab mark inside a phantom has no TeX form");
        return n->next;
      }
      text("&");
      return n->next;
    case kind_space:
      text(tex_space_command(n->subtype));
      return n->next;
    case kind_hfill:
      text("\\hfill");
      return n->next;
    case kind_box:
    case kind_multibox:
      box(n, false, true);
      return n->next;
    case kind_stretchy:
      // The range must hold just the three arrows, since any code in it other than the left and
      // right arrow is written as \longleftrightarrow.
      if (n->subtype >= stretchy_leftarrow && n->subtype <= stretchy_leftrightarrow) {
        text(n->subtype == stretchy_leftarrow    ? "\\longleftarrow"
             : n->subtype == stretchy_rightarrow ? "\\longrightarrow"
                                                 : "\\longleftrightarrow");
      } else if (const char* const sign = tex_lone_sign(n->subtype); sign != nullptr) {
        text(sign);
      } else {
        warn("a stretchy symbol outside a template has no TeX form");
      }
      return n->next;
    default:
      warn("an element of this kind has no TeX form");
      return n->next;
  }
}

// Letters of the Function style: a function name as its command, other letters as a control word.
const ceq* tex_writer::function_run(const ceq* n) {
  std::string letters;
  const ceq* end = n;
  // A change of format or face ends the run, which keeps it inside the group that run() has
  // opened.
  while (end != nullptr && end->kind == kind_char && end->style == style_function && is_text_letter(end) &&
         same_format(end, n) && end->text().face == n->text().face) {
    letters.push_back(static_cast<char>(end->code & 0xFF));
    end = end->next;
  }
  std::string_view rest(letters);
  while (!rest.empty()) {
    const std::string word = "\\" + std::string(rest);
    // Letters that spell a keyword or symbol would be read back as that, so this test comes before
    // the function names and writes them without a backslash.
    if (tex_lookup_keyword(word) >= 0 || tex_lookup_symbol(word) >= 0) {
      // The plain letters in the function face; the switch stays inside the group.
      const std::int32_t bits = options_.function_style;
      text("{");
      text(style_switch(bits));
      // style_switch() returns only the bold switch when both bits are set, so italic is added
      // here, giving "{\bf \it ...}".
      if ((bits & myfont::style_bold) != 0 && (bits & myfont::style_italic) != 0) text("\\it ");
      text(rest);
      text("}");
      break;
    }
    // Splits a name off the front and tries the rest again: if "sin" is a function name and
    // "\sinx" and "\x" are not taken, "sinx" becomes "\sin\x".
    const std::optional<function_match> match = match_function_name_in_text(rest);
    if (match && static_cast<std::size_t>(match->length) <= rest.size()) {
      text("\\");
      text(rest.substr(0, static_cast<std::size_t>(match->length)));
      rest.remove_prefix(static_cast<std::size_t>(match->length));
      continue;
    }
    text(word);
    break;
  }
  // Sets the run apart from a letter of another style or format. The space also ends a control
  // word, so text() does not add a second one.
  if (is_text_letter(end)) text(" ");
  return end;
}

// Chars of the Text style as a \text group: it sets the style again and keeps the spaces of the text.
const ceq* tex_writer::text_run(const ceq* n) {
  text("\\text{");
  const ceq* end = n;
  for (; is_text_style_char(end) && same_format(end, n); end = end->next) char_code(end);
  text("}");
  return end;
}

void tex_writer::char_code(const ceq* n) {
  if (n->subtype == char_symbol) {
    // An accented equals, minus or plus is written by its symbol name, not as the bare sign.
    const bool accented = ceq_info_as<cinfo_char>(n) != nullptr && ceq_info_as<cinfo_char>(n)->first_attached != nullptr;
    if (!accented && n->code == symbol_equal) return text("=");
    if (!accented && n->code == symbol_minus) return text("-");
    if (!accented && n->code == symbol_plus) return text("+");
    const std::string_view name = ceqn_table::symbol(static_cast<std::int32_t>(n->code)).name;
    // A name that would read back as something else goes into the symbol escape, in braces.
    if (!names_symbol(name)) {
      text(tex_symbol_escape);
      text("{");
      text(name);
      return text("}");
    }
    return text(name);
  }
  if (n->subtype == char_wide) {
    // High byte first: code 0xB0A1 is written as the bytes B0 A1.
    const char bytes[2] = {static_cast<char>((n->code >> 8) & 0xFF), static_cast<char>(n->code & 0xFF)};
    return text(std::string_view(bytes, 2));
  }
  // A hyphen of fixed width is the dash it draws; any other character beyond the code page has no byte in
  // the dialect, and its low byte would be another character.
  const std::uint8_t dash = n->code <= 0xFFFF ? written_dash_of(static_cast<std::uint16_t>(n->code)) : 0;
  const std::uint32_t code = dash != 0 ? dash : n->code;
  if (code > 0xFF) return warn("a character beyond the code page has no TeX form");
  const char b = static_cast<char>(code & 0xFF);
  switch (b) {
    case '$': case '&': case '^': case '_': case '{': case '}': case '%': case '\'': {
      // These bytes have a meaning of their own in the output; a bare ' for instance is how a
      // prime accent is written at the right.
      const char escaped[2] = {'\\', b};
      return text(std::string_view(escaped, 2));
    }
    case '\\':
      // The trailing space ends the control word, so a letter can follow directly.
      return text("\\backslash ");
    default:
      break;
  }
  // A code-page byte from 0x80 up is escaped: a bare high byte reads as the lead byte of a wide char.
  if ((code & 0x80) != 0) {
    const char escaped[2] = {'\\', b};
    return text(std::string_view(escaped, 2));
  }
  return text(std::string_view(&b, 1));
}

// The char with its first k accents (in attach order), each accent written around what was
// attached before it, so that reading back attaches them in the same order.
void tex_writer::accented(const ceq* n, const std::vector<const ceq*>& order, std::size_t k) {
  if (k == 0) return char_code(n);
  const ceq* const a = order[k - 1];
  const bool right = a->subtype == accent_right;
  const auto* const accent = ceq_info_as<cinfo_accent>(a);
  // Without a command the accent is left out with a warning, and the char keeps its other accents.
  const char* const command = accent != nullptr ? tex_accent_command(accent->type, right) : nullptr;
  if (command == nullptr) {
    warn("an accent of this type has no TeX form");
    return accented(n, order, k - 1);
  }
  // A command at the right follows the char, any other precedes it. An x with a hat attached first
  // and a prime at the right second gives "{\hat x}'": the braces appear from the second accent
  // on, and the innermost call writes the char.
  if (!right) text(command);
  if (k > 1) text("{");
  accented(n, order, k - 1);
  if (k > 1) text("}");
  if (right) text(command);
}

void tex_writer::character(const ceq* n) {
  const auto* const info = ceq_info_as<cinfo_char>(n);
  std::vector<const ceq*> order;
  if (info != nullptr) {
    for (const ceq* a = info->first_attached; a != nullptr; a = a->next_accent()) order.push_back(a);
  }
  // Scripts after an accented char, and a char after a left script, take the char alone.
  const bool wrap = (!order.empty() && is_script_template(n->next)) ||
                    (n->prev != nullptr && n->prev->kind == kind_template &&
                     template_id_in(n->prev->subtype, template_lsubscript_lsuperscript, template_lsuperscript));
  if (wrap) text("{");
  accented(n, order, order.size());
  if (wrap) text("}");
}

// The template writer gets this same object, so the control word state carries through the
// template's text and back.
void tex_writer::template_node(const ceq* n) {
  const tex_template_writer writer = tex_template_writer_of(n->subtype);
  if (writer != nullptr) writer(*this, n);
}

void tex_export(mystring& out, const ceq* root, const tex_export_options& options, std::vector<std::string>* warnings) {
  // The writer keeps references to out and options, so both must outlive it; here it lasts only
  // for this call.
  tex_writer writer(out, options, warnings);
  writer.top(root);
}

void tex_export(mystring& out, const ceqn* equation, bool google_docs, std::vector<std::string>* warnings) {
  if (equation == nullptr) return;
  tex_export_options options;
  options.google_docs = google_docs;
  // The equation's own function style is handed on for function_run(), which sets letters in it
  // when they cannot be written as a command.
  options.function_style = equation->style(style_function).bits;
  tex_export(out, equation->root(), options, warnings);
}
