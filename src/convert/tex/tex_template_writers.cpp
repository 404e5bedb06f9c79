/*
 * Writes template nodes as TeX commands. tex_template_writer_of picks a function from a table
 * indexed by template id; that function sends command words to the tex_writer with text and hands
 * the slots back to it with child or box, so nested templates are written by the same route. Thin
 * functions bind the child positions of one id and leave the work to shared helpers such as
 * between, scripts and body_operator. Where no TeX word fits, a warning is recorded and the
 * content is written without the decoration.
 */
#include <array>

#include "convert/tex/tex_writer.h"
#include "model/elements/celem_operators.h"
#include "model/tree/ceq.h"
#include "model/settings/ceqn_table.h"
#include "model/tree/cinfo.h"
#include "model/tree/stretchy_codes.h"
#include "model/settings/symbol_ids.h"
#include "model/tree/template_ids.h"
#include "stretchy/cvariable_integral.h"

namespace {

// Counts from 1 and answers null past the end: k = 3 takes two steps. A k of 0 would also give the
// first child, so callers that use 0 for "no such slot" have to test for it first.
const ceq* child(const ceq* node, int k) {
  const ceq* c = node->child;
  while (c != nullptr && --k > 0) c = c->next;
  return c;
}

// The sign or arrow stands after the slots, so taking the last child finds it whether the template
// has no limits, one or two.
const ceq* last_child(const ceq* node) {
  const ceq* c = node->child;
  while (c != nullptr && c->next != nullptr) c = c->next;
  return c;
}

// Without align info the answer is 0, which leads the callers to their plain forms: \left, \mid,
// \sqrt.
std::int32_t align_value(const ceq* node, int which) {
  const auto* const align = ceq_info_as<cinfo_align>(node);
  if (align == nullptr) return 0;
  return which == 1 ? align->first : align->second;
}

// A fence that cannot be spelled becomes ".", TeX's empty delimiter, because \left and \right must
// each be followed by one.
void delimiter(tex_writer& w, const ceq* side) {
  const char* const spelling = side != nullptr ? tex_delimiter_spelling(static_cast<std::int32_t>(side->subtype)) : nullptr;
  if (spelling == nullptr) {
    w.warn("a fence side has no TeX form");
    w.text(".");
    return;
  }
  w.text(spelling);
}

// Both halves of a pair are chosen from the same stored value, so they match: 1 gives \bleft and
// \bright, and a value other than 1 or 2 gives \left and \right.
const char* fence_word(const ceq* node, bool left) {
  switch (align_value(node, 1)) {
    case 1: return left ? "\\bleft" : "\\bright";
    case 2: return left ? "\\cleft" : "\\cright";
    default: return left ? "\\left" : "\\right";
  }
}

// Child 1 alone is written; symbols and further slots are dropped, which is what the warning tells
// the user.
void content_only(tex_writer& w, const ceq* node) {
  w.warn("a template has no TeX form; its content is written");
  w.child(child(node, 1));
}

// The tree keeps the content first and the two fences after it, so the children are written in the
// order 2, 1, 3.
void fence_pair(tex_writer& w, const ceq* n) {
  w.text(fence_word(n, true));
  delimiter(w, child(n, 2));
  w.child(child(n, 1));
  w.text(fence_word(n, false));
  delimiter(w, child(n, 3));
}

// TeX needs \left and \right in pairs, so the open side is closed with an empty delimiter.
void left_fence(tex_writer& w, const ceq* n) {
  w.text(fence_word(n, true));
  delimiter(w, child(n, 2));
  w.child(child(n, 1));
  w.text(fence_word(n, false));
  w.text(".");
}

// The single fence is child 2 as in left_fence, but here it belongs on the right; the template id
// is what tells the two apart.
void right_fence(tex_writer& w, const ceq* n) {
  w.text(fence_word(n, true));
  w.text(".");
  w.child(child(n, 1));
  w.text(fence_word(n, false));
  delimiter(w, child(n, 2));
}

// The label goes out as a superscript of the command. The brace symbol in the tree is not written,
// since \overbrace already implies it.
void brace_above(tex_writer& w, const ceq* n) {
  w.text("\\overbrace");
  w.child(child(n, 1));
  w.text("^");
  w.child(child(n, 2));
}

void brace_below(tex_writer& w, const ceq* n) {
  w.text("\\underbrace");
  w.child(child(n, 1));
  w.text("_");
  w.child(child(n, 2));
}

// An infix command between two slots, the whole in braces so that it takes just them.
void between(tex_writer& w, const ceq* n, const char* word, int left, int right) {
  w.text("{");
  w.child(child(n, left));
  w.text(word);
  w.child(child(n, right));
  w.text("}");
}

// Two choices combine: the bar symbol selects the array and the align value the entry in it. A
// single bar with value 2 gives \cmid, a double bar with value 1 gives \bparallel, and a value
// outside 0 to 2 falls back to entry 0. A missing bar counts as single.
void middle_bar(tex_writer& w, const ceq* n) {
  static constexpr const char* bars[] = {"\\mid", "\\bmid", "\\cmid"};
  static constexpr const char* double_bars[] = {"\\parallel", "\\bparallel", "\\cparallel"};
  const std::int32_t variant = align_value(n, 1);
  const ceq* const bar = child(n, 3);
  const bool single = bar == nullptr || bar->subtype == stretchy_vertical_line;
  if (bar != nullptr && bar->subtype == stretchy_vertical_triple_line) {
    w.warn("a triple bar between boxes is written as a double one");
  }
  between(w, n, (single ? bars : double_bars)[variant >= 0 && variant <= 2 ? variant : 0], 1, 2);
}

// The word is a template argument so that each command yields a function of the plain writer
// signature, which the table can hold.
template <const char* word>
void infix(tex_writer& w, const ceq* n) {
  between(w, n, word, 1, 2);
}

// A stacked fraction keeps its denominator first.
template <const char* word>
void stacked(tex_writer& w, const ceq* n) {
  // Child 2, the numerator, therefore goes to the left of the word.
  between(w, n, word, 2, 1);
}

// Named arrays are needed because a string literal cannot be a template argument, while an array
// with static storage can.
constexpr char diag_word[] = "\\diag";
constexpr char tdiag_word[] = "\\tdiag";
constexpr char slash_word[] = "\\slash";
constexpr char over_word[] = "\\over";
constexpr char tover_word[] = "\\tover";

// The second align value selects the centred form; the radical symbol itself is implied by the
// command.
void square_root(tex_writer& w, const ceq* n) {
  w.text(align_value(n, 2) == 1 ? "\\csqrt" : "\\sqrt");
  w.child(child(n, 1));
}

// Both spellings put the index, child 2, ahead of the radicand, child 1, and share the last line.
// They differ in how the index is closed off: by brackets, or by \of.
void nth_root(tex_writer& w, const ceq* n) {
  const bool centred = align_value(n, 2) == 1;
  if (w.options().google_docs) {
    w.text(centred ? "\\csqrt[" : "\\sqrt[");
    w.box(child(n, 2), false, false);
    w.text("]");
  } else {
    w.text(centred ? "\\croot" : "\\root");
    w.child(child(n, 2));
    w.text("\\of");
  }
  w.child(child(n, 1));
}

constexpr char division_word[] = "\\division";
constexpr char rdivision_word[] = "\\rdivision";
constexpr char superscript[] = "^";
constexpr char subscript[] = "_";

// The sign's command on the content, then the quotient as the script the reader takes for it.
template <const char* word, const char* script, bool quotient>
void division(tex_writer& w, const ceq* n) {
  // Id 14 gives \division, the content, then ^ and the quotient; id 55 gives \rdivision with _
  // instead. Ids without a quotient stop after the content.
  w.text(word);
  w.child(child(n, 1));
  if (!quotient) return;
  w.text(script);
  w.child(child(n, 2));
}

// Positions are child numbers, with 0 for a script the template does not have. With lower 2 and
// upper 3 the output is the lead, _ with child 2, then ^ with child 3. The lead is written even
// when both are 0.
void scripts(tex_writer& w, const ceq* n, const char* lead, int lower, int upper) {
  w.text(lead);
  if (lower > 0) {
    w.text("_");
    w.child(child(n, lower));
  }
  if (upper > 0) {
    w.text("^");
    w.child(child(n, upper));
  }
}

void sub_sup(tex_writer& w, const ceq* n) { scripts(w, n, "", 1, 2); }
void sub(tex_writer& w, const ceq* n) { scripts(w, n, "", 1, 0); }
// With no lower script the upper one moves up to child 1, so the position depends on the template
// and not on the role.
void sup(tex_writer& w, const ceq* n) { scripts(w, n, "", 0, 1); }
// The empty group gives the scripts a base of their own; without it TeX would attach them to
// whatever was written before.
void left_sub_sup(tex_writer& w, const ceq* n) { scripts(w, n, "{}", 1, 2); }
void left_sub(tex_writer& w, const ceq* n) { scripts(w, n, "{}", 1, 0); }
void left_sup(tex_writer& w, const ceq* n) { scripts(w, n, "{}", 0, 1); }

// The base is child 1, so the limits start at 2; a lone upper limit is child 2 as well, as
// over_script passes it.
void under_over(tex_writer& w, const ceq* n, int lower, int upper) {
  w.child(child(n, 1));
  scripts(w, n, "\\limits", lower, upper);
}

void under_over_script(tex_writer& w, const ceq* n) { under_over(w, n, 2, 3); }
void under_script(tex_writer& w, const ceq* n) { under_over(w, n, 2, 0); }
void over_script(tex_writer& w, const ceq* n) { under_over(w, n, 0, 2); }

// \mathop makes the slot a single operator for TeX, which is what \limits has to follow. An empty
// limits word leaves the placement to TeX.
void operator_scripts(tex_writer& w, const ceq* n, const char* limits, int lower, int upper) {
  w.text("\\mathop");
  w.child(child(n, 1));
  scripts(w, n, limits, lower, upper);
}

void op_sub_sup(tex_writer& w, const ceq* n) { operator_scripts(w, n, "", 2, 3); }
void op_sub(tex_writer& w, const ceq* n) { operator_scripts(w, n, "", 2, 0); }
void op_sup(tex_writer& w, const ceq* n) { operator_scripts(w, n, "", 0, 2); }
void op_under_over(tex_writer& w, const ceq* n) { operator_scripts(w, n, "\\limits", 2, 3); }
void op_under(tex_writer& w, const ceq* n) { operator_scripts(w, n, "\\limits", 2, 0); }
void op_over(tex_writer& w, const ceq* n) { operator_scripts(w, n, "\\limits", 0, 2); }

// The sign of an integral template: false when the dialect has no word for it.
bool integral_sign(tex_writer& w, const ceq* sign) {
  // No path that answers false has written anything, so body_operator can still warn and fall back
  // to the bare body.
  if (sign == nullptr) return false;
  if (sign->kind == kind_integral) {
    const auto* const info = ceq_info_as<cinfo_largeop>(sign);
    const int count = info != nullptr ? info->variant : 1;
    if (sign->subtype == ring_none) {
      w.text("\\int");
      // Repeated signs are pulled together with negative thin spaces: a count of 3 writes \int and
      // then twice \!\!\!\int. The bound stops a wild count at 64 signs, and a count below 1 still
      // gives one.
      for (int i = 1; i < count && i < 64; ++i) w.text("\\!\\!\\!\\int");
      return true;
    }
    // The contour words exist for one to three signs; a larger count is refused here, unlike the
    // plain integral above, which can be repeated.
    if (sign->subtype == ring_ellipse && count >= 1 && count <= 3) {
      w.text(count == 1 ? "\\oint" : count == 2 ? "\\oiint" : "\\oiiint");
      return true;
    }
    return false;
  }
  if (sign->kind == kind_stretchy) {
    const int count = integral_sign_count(sign);
    static constexpr const char* plain[] = {"\\xint", "\\xiint", "\\xiiint", "\\xiiiint", "\\xiiiiint"};
    static constexpr const char* contour[] = {"\\xoint", "\\xoiint", "\\xoiiint"};
    // The upper bounds here and below equal the array lengths, and the index is the count less
    // one: two contour signs give \xoiint.
    if (sign->subtype == stretchy_integral && count >= 1 && count <= 5) {
      w.text(plain[count - 1]);
      return true;
    }
    if (sign->subtype == stretchy_ointegral && count >= 1 && count <= 3) {
      w.text(contour[count - 1]);
      return true;
    }
  }
  return false;
}

void body_operator(tex_writer& w, const ceq* n, const char* limits, int lower, int upper) {
  const ceq* const sign = last_child(n);
  bool written = false;
  // Relies on the order of the ids: the integral templates, 30 to 34 in the table, come before the
  // big operator ones, 35 to 39. Moving an id across that border would send its sign to the wrong
  // branch.
  if (n->subtype <= template_int_under_over_box) {
    written = integral_sign(w, sign);
  } else if (sign != nullptr && sign->kind == kind_largeop) {
    w.text(ceqn_table::symbol(static_cast<std::int32_t>(sign->subtype)).name);
    written = true;
  }
  // The limits are dropped along with the sign, as there would be nothing for them to attach to.
  if (!written) {
    w.warn("an operator sign has no TeX form; its body is written");
    w.child(child(n, 1));
    return;
  }
  // The body is child 1 in the tree but comes last in TeX, after the sign and its limits.
  scripts(w, n, limits, lower, upper);
  w.child(child(n, 1));
}

void int_box(tex_writer& w, const ceq* n) { body_operator(w, n, "", 0, 0); }
void int_sub(tex_writer& w, const ceq* n) { body_operator(w, n, "", 2, 0); }
void int_sub_sup(tex_writer& w, const ceq* n) { body_operator(w, n, "", 2, 3); }
void int_under(tex_writer& w, const ceq* n) { body_operator(w, n, "\\limits", 2, 0); }
void int_under_over(tex_writer& w, const ceq* n) { body_operator(w, n, "\\limits", 2, 3); }
void op_box(tex_writer& w, const ceq* n) { body_operator(w, n, "", 0, 0); }
// \nolimits is spelled out because TeX sets the limits of a sum above and below it in display
// style. The integral forms need no such word, since TeX sets theirs at the side by default.
void op_sub_box(tex_writer& w, const ceq* n) { body_operator(w, n, "\\nolimits", 2, 0); }
void op_sub_sup_box(tex_writer& w, const ceq* n) { body_operator(w, n, "\\nolimits", 2, 3); }
void op_under_box(tex_writer& w, const ceq* n) { body_operator(w, n, "\\limits", 2, 0); }
void op_under_over_box(tex_writer& w, const ceq* n) { body_operator(w, n, "\\limits", 2, 3); }

// Null means no word for this arrow, whether it is missing or of another shape; the callers then
// take their fallback.
const char* arrow_word(const ceq* arrow, const char* left, const char* right, const char* both) {
  if (arrow == nullptr) return nullptr;
  switch (arrow->subtype) {
    case stretchy_leftarrow: return left;
    case stretchy_rightarrow: return right;
    case stretchy_leftrightarrow: return both;
    default: return nullptr;
  }
}

// The labels come first among the children and the arrow last, so it is found from the end whether
// there are one or two labels.
void labelled_arrow(tex_writer& w, const ceq* n, int lower, int upper) {
  const char* const word = arrow_word(last_child(n), "\\longleftarrow", "\\longrightarrow", "\\longleftrightarrow");
  if (word == nullptr) {
    w.warn("an arrow has no TeX form; its labels are written");
    // The tests matter, since child would answer the first child for position 0 and the same label
    // would be written twice.
    if (lower > 0) w.child(child(n, lower));
    if (upper > 0) w.child(child(n, upper));
    return;
  }
  w.text(word);
  scripts(w, n, "\\limits", lower, upper);
}

void arrow_both(tex_writer& w, const ceq* n) { labelled_arrow(w, n, 1, 2); }
void arrow_under(tex_writer& w, const ceq* n) { labelled_arrow(w, n, 1, 0); }
void arrow_over(tex_writer& w, const ceq* n) { labelled_arrow(w, n, 0, 1); }

// In these templates the arrow follows a single slot, so it is child 2, and the side comes from
// the template id rather than from the arrow.
void slot_arrow(tex_writer& w, const ceq* n, bool under) {
  const char* const word = under ? arrow_word(child(n, 2), "\\underleftarrow", "\\underrightarrow", "\\underleftrightarrow")
                                 : arrow_word(child(n, 2), "\\overleftarrow", "\\overrightarrow", "\\overleftrightarrow");
  if (word == nullptr) return content_only(w, n);
  w.text(word);
  w.child(child(n, 1));
}

void under_arrow(tex_writer& w, const ceq* n) { slot_arrow(w, n, true); }
void over_arrow(tex_writer& w, const ceq* n) { slot_arrow(w, n, false); }

// A brace, bracket or parenthesis has a word just for its own side: an overbrace in the "under"
// template finds none and leaves the content alone. The single and double lines have a word for
// either side.
void under_over_symbol(tex_writer& w, const ceq* n, bool under) {
  const ceq* const symbol = child(n, 2);
  const char* word = nullptr;
  switch (symbol != nullptr ? symbol->subtype : 0) {
    case stretchy_overbrace: word = under ? nullptr : "\\overbrace"; break;
    case stretchy_underbrace: word = under ? "\\underbrace" : nullptr; break;
    case stretchy_overbracket: word = under ? nullptr : "\\overbracket"; break;
    case stretchy_underbracket: word = under ? "\\underbracket" : nullptr; break;
    case stretchy_overparen: word = under ? nullptr : "\\overparen"; break;
    case stretchy_underparen: word = under ? "\\underparen" : nullptr; break;
    case stretchy_horizontal_line: word = under ? "\\underline" : "\\overline"; break;
    case stretchy_horizontal_double_line: word = under ? "\\undereq" : "\\overeq"; break;
    default: break;
  }
  if (word == nullptr) return content_only(w, n);
  w.text(word);
  w.child(child(n, 1));
}

void under(tex_writer& w, const ceq* n) { under_over_symbol(w, n, true); }
void over(tex_writer& w, const ceq* n) { under_over_symbol(w, n, false); }

void matrix(tex_writer& w, const ceq* n) {
  const auto* const info = ceq_info_as<cinfo_matrix>(n);
  // Without matrix info the defaults lead to \eqleft, \eqtop and no rows at all.
  const std::int32_t horizontal = info != nullptr ? info->column_align : 0;
  const std::int32_t vertical = info != nullptr ? info->row_align : 1;
  const std::int32_t rows = info != nullptr ? info->rows : 0;
  if (info != nullptr) {
    // The break leaves the loop after the first rule found, so the warning is given once however
    // many rules the matrix has.
    for (int i = 0; i < cinfo_matrix::rule_count; ++i) {
      if (info->hline_node(i) != nullptr || info->vline_node(i) != nullptr) {
        w.warn("the rules of a matrix have no TeX form");
        break;
      }
    }
  }
  w.text("\\matrix");
  w.text(horizontal == 1 ? "\\eqcenter" : horizontal == 2 ? "\\eqright" : "\\eqleft");
  w.text(vertical == 0 ? "\\eqbase" : vertical == 2 ? "\\eqbottom" : "\\eqtop");
  w.text("{\r");
  // The tree holds columns of cells while TeX wants rows, so the row index drives the outer loop.
  // With columns (a, c) and (b, d), row 0 writes a & b and row 1 writes c & d; r + 1 is there
  // because child counts from 1.
  for (std::int32_t r = 0; r < rows; ++r) {
    w.text("{");
    bool first = true;
    for (const ceq* column = n->child; column != nullptr; column = column->next) {
      // Written ahead of the cell lookup, so a column too short for this row still keeps its place
      // and later cells do not slide left.
      if (!first) w.text("&");
      first = false;
      const ceq* const cell = child(column, r + 1);
      if (cell != nullptr) w.box(cell, false, cell->kind == kind_multibox);
    }
    w.text("}\\cr\r");
  }
  w.text("}");
}

// One flag decides both the command that is looked up and the side it goes on: before the content
// for a left accent, after it for a right one.
void accent_template(tex_writer& w, const ceq* n, bool right) {
  const auto* const accent = ceq_info_as<cinfo_accent>(child(n, 2));
  const char* const command = accent != nullptr ? tex_accent_command(accent->type, right) : nullptr;
  if (command == nullptr) return content_only(w, n);
  if (!right) w.text(command);
  w.child(child(n, 1));
  if (right) w.text(command);
}

void left_accent(tex_writer& w, const ceq* n) { accent_template(w, n, false); }
void right_accent(tex_writer& w, const ceq* n) { accent_template(w, n, true); }
void equation(tex_writer& w, const ceq* n) { w.child(child(n, 1)); }

// In TeX's \buildrel the part before \over is set above the part after it, so child 1 ends up on
// top of child 2.
void buildrel(tex_writer& w, const ceq* n) {
  w.text("\\buildrel");
  w.child(child(n, 1));
  w.text("\\over");
  w.child(child(n, 2));
}

void wide(tex_writer& w, const ceq* n) {
  const ceq* const symbol = child(n, 2);
  const std::uint32_t code = symbol != nullptr ? symbol->subtype : 0;
  // Two symbols have a wide command; for another one, or none, the content goes out with a
  // warning.
  if (code != symbol_widehat && code != symbol_widetriangle) return content_only(w, n);
  w.text(code == symbol_widehat ? "\\widehat" : "\\widetriangle");
  w.child(child(n, 1));
}

void slot(tex_writer& w, const ceq* n) { w.child(child(n, 1)); }

// An entry's position is its template id, so the order must not change. Ids without a TeX form
// point to content_only rather than being left empty, which keeps their content in the output.
constexpr std::array<tex_template_writer, 64> writers = {
    fence_pair,  // 0
    left_fence,  // 1
    right_fence,  // 2
    brace_above,  // 3
    brace_below,  // 4
    middle_bar,  // 5
    stacked<over_word>,  // 6
    stacked<tover_word>,  // 7
    infix<diag_word>,  // 8
    infix<tdiag_word>,  // 9
    infix<slash_word>,  // 10
    square_root,  // 11
    nth_root,  // 12
    division<division_word, superscript, false>,  // 13
    division<division_word, superscript, true>,  // 14
    sub_sup,  // 15
    sub,  // 16
    sup,  // 17
    left_sub_sup,  // 18
    left_sub,  // 19
    left_sup,  // 20
    under_over_script,  // 21
    under_script,  // 22
    over_script,  // 23
    op_sub_sup,  // 24
    op_sub,  // 25
    op_sup,  // 26
    op_under_over,  // 27
    op_under,  // 28
    op_over,  // 29
    int_box,  // 30
    int_sub,  // 31
    int_sub_sup,  // 32
    int_under,  // 33
    int_under_over,  // 34
    op_box,  // 35
    op_sub_box,  // 36
    op_sub_sup_box,  // 37
    op_under_box,  // 38
    op_under_over_box,  // 39
    arrow_both,  // 40
    arrow_under,  // 41
    arrow_over,  // 42
    under_arrow,  // 43
    over_arrow,  // 44
    under,  // 45
    over,  // 46
    matrix,  // 47
    left_accent,  // 48
    left_accent,  // 49
    right_accent,  // 50
    equation,  // 51
    buildrel,  // 52
    wide,  // 53
    division<rdivision_word, subscript, false>,  // 54
    division<rdivision_word, subscript, true>,  // 55
    content_only,  // 56
    content_only,  // 57
    slot,  // 58
    slot,  // 59
    division<rdivision_word, subscript, false>,  // 60
    content_only,  // 61
    content_only,  // 62
    content_only,  // 63
};

}  // namespace

// Answers null for ids from 64 on, so the caller has to test the result before calling it.
tex_template_writer tex_template_writer_of(std::uint32_t id) { return id < writers.size() ? writers[id] : nullptr; }
