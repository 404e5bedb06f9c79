// The 38 template handlers of MTEF version 5, found by selector in
// mtef5_templates. Fence, arrow and operator characters are not written as
// characters: the handler writes the own stretchy symbol, big operator or wide
// symbol, which takes over the character's attributes.

#include <array>
#include <string>

#include "convert/mathtype/mtef_reader.h"
#include "convert/mathtype/mtef_template_text.h"
#include "convert/tree/cml_dictionary_lookups.h"
#include "convert/tree/cml_params.h"
#include "model/elements/celem_operators.h"
#include "model/settings/symbol_ids.h"
#include "model/tree/stretchy_codes.h"
#include "model/tree/template_ids.h"

namespace {

constexpr int failed = -1;
// The program the own text is written for, as the conversion tree's readers take it.
constexpr int own_program_version = 842;

struct objects {
  std::array<std::string, 9> text;
  const std::string &operator[](int k) const { return text[static_cast<std::size_t>(k)]; }
  std::string slot(int k) const { return mtef_slot(text[static_cast<std::size_t>(k)]); }
};

// Reads objects first .. last; false at the first that does not read as 1. The
// end of the data closes lists, but a template it cuts short is truncated data.
bool read(mtef_reader &reader, objects &o, int first, int last) {
  for (int k = first; k <= last; ++k) {
    const int result = reader.read5_object(o.text[static_cast<std::size_t>(k)]);
    if (result == 0 && reader.at_end()) reader.fail("data ends inside a template");
    if (result != 1) return false;
  }
  return true;
}

// Reads objects first .. last over: the template leaves their content out.
bool read_over(mtef_reader &reader, objects &o, int first, int last) {
  const mtef_reader::reading_over_scope over(reader);
  return read(reader, o, first, last);
}

// Object k, read over where the template's form leaves it out.
bool read_one(mtef_reader &reader, objects &o, int k, bool kept) {
  return kept ? read(reader, o, k, k) : read_over(reader, o, k, k);
}

// "\V", the attributes of a character, "(" code ")".
std::string stretchy_from(const std::string &char_text, int code) {
  return mtef_symbol_from("\\V", char_text, mtef_number_text(code));
}

constexpr int fence_left = 0x01;
constexpr int fence_right = 0x02;

struct fence_pair {
  int left;
  int right;
};
// Stretchy codes of the fences 0-8, by selector.
constexpr fence_pair fence_codes[] = {
    {stretchy_langle, stretchy_rangle},                              // TM5_ANGLE
    {stretchy_lparen, stretchy_rparen},                              // TM5_PAREN
    {stretchy_lbrace, stretchy_rbrace},                              // TM5_BRACE
    {stretchy_lbracket, stretchy_rbracket},                          // TM5_BRACK
    {stretchy_vertical_line, stretchy_vertical_line},                // TM5_BAR
    {stretchy_vertical_double_line, stretchy_vertical_double_line},  // TM5_DBAR
    {stretchy_lfloor, stretchy_rfloor},                              // TM5_FLOOR
    {stretchy_lceil, stretchy_rceil},                                // TM5_CEILING
    {stretchy_lbbracket, stretchy_rbbracket},                        // TM5_OBRACK
};

int fence(mtef_reader &reader, std::string &out, const mtef_template_call &call) {
  objects o;
  if (!read(reader, o, 1, 1)) return failed;
  const bool left = (call.variation & fence_left) != 0;
  const bool right = (call.variation & fence_right) != 0;
  // A fence side gives only its character's attributes: it is read over.
  int k = 2;
  if (left && !read_over(reader, o, k, k)) return failed;
  const int left_k = left ? k++ : 0;
  if (right && !read_over(reader, o, k, k)) return failed;
  const int right_k = right ? k : 0;
  const fence_pair codes = fence_codes[call.selector];
  if (left && right) {
    mtef_write_template(out, template_left_right, true,
                        {o.slot(1), stretchy_from(o[left_k], codes.left), stretchy_from(o[right_k], codes.right)});
  } else if (left) {
    mtef_write_template(out, template_left, true, {o.slot(1), stretchy_from(o[left_k], codes.left)});
  } else if (right) {
    mtef_write_template(out, template_right, true, {o.slot(1), stretchy_from(o[right_k], codes.right)});
  } else {
    return failed;
  }
  return 1;
}

int interval(mtef_reader &reader, std::string &out, const mtef_template_call &call) {
  objects o;
  if (!read(reader, o, 1, 1) || !read_over(reader, o, 2, 3)) return failed;
  const int left = call.variation & 0x0F;
  const int right = (call.variation >> 4) & 0x0F;
  if (left > 3 || right > 3) return mtef_form_not_taken(reader);
  mtef_write_template(
      out, template_left_right, true,
      {o.slot(1), stretchy_from(o[2], stretchy_lparen + left), stretchy_from(o[3], stretchy_lparen + right)});
  return 1;
}

int root(mtef_reader &reader, std::string &out, const mtef_template_call &call) {
  objects o;
  if (!read(reader, o, 1, 1) || !read_one(reader, o, 2, call.variation != 0)) return failed;
  if (call.variation != 1 && call.variation != 0) return failed;
  if (call.variation == 0) {
    mtef_write_template(out, template_sqrt, true, {o.slot(1), mtef_stretchy(stretchy_sqrt)});
  } else {
    mtef_write_template(out, template_root_of, true, {o.slot(1), o.slot(2), mtef_stretchy(stretchy_sqrt)});
  }
  return 1;
}

int fraction(mtef_reader &reader, std::string &out, const mtef_template_call &call) {
  objects o;
  if (!read(reader, o, 1, 2)) return failed;
  const bool small = (call.variation & 0x01) != 0;
  const bool slash = (call.variation & 0x02) != 0;
  const bool base = (call.variation & 0x04) != 0;
  // The stacked fractions hold the denominator first, the slashed ones the
  // numerator first.
  if (slash) {
    const int id =
        small ? template_script_diagonal_fraction : (base ? template_slash_fraction : template_diagonal_fraction);
    mtef_write_template(out, id, false, {o.slot(1), o.slot(2), mtef_stretchy(stretchy_slash)});
  } else {
    mtef_write_template(out, small ? template_script_vertical_fraction : template_vertical_fraction, false,
                        {o.slot(2), o.slot(1), mtef_stretchy(stretchy_horizontal_line)});
  }
  return 1;
}

int bar(mtef_reader &reader, std::string &out, const mtef_template_call &call) {
  objects o;
  if (!read(reader, o, 1, 1)) return failed;
  const int id = call.selector == 12 ? template_under : template_over;
  mtef_write_template(
      out, id, false,
      {o.slot(1), mtef_stretchy(call.variation == 1 ? stretchy_horizontal_double_line : stretchy_horizontal_line)});
  return 1;
}

constexpr int ar_double = 0x01;
constexpr int ar_harpoon = 0x02;
constexpr int ar_top = 0x04;
constexpr int ar_bottom = 0x08;
constexpr int ar_left = 0x10;   // TV5_LOS for a paired arrow
constexpr int ar_right = 0x20;  // TV5_SOL for a paired arrow

// The stretchy arrow of a single arrow or vector: leftwards, rightwards or both
// ways. Without a direction bit the arrow points right, as a plain arrow does.
int arrow_direction(int variation, int left_bit, int right_bit) {
  const bool left = (variation & left_bit) != 0;
  const bool right = (variation & right_bit) != 0;
  if (left && right) return stretchy_leftrightarrow;
  return left ? stretchy_leftarrow : stretchy_rightarrow;
}

// A paired arrow or harpoon is one stretchy sign of its own, its characters giving their
// attributes.
int arrow(mtef_reader &reader, std::string &out, const mtef_template_call &call) {
  objects o;
  const int v = call.variation;
  const bool paired = (v & (ar_double | ar_harpoon)) != 0;
  const bool top = (v & ar_top) != 0;
  const bool bottom = (v & ar_bottom) != 0;
  // The arrow characters give the sign's attributes only.
  if (!read_one(reader, o, 1, top) || !read_one(reader, o, 2, bottom) || !read_over(reader, o, 3, paired ? 4 : 3)) {
    return failed;
  }
  if (!top && !bottom) return mtef_form_not_taken(reader);
  const bool large_left = (v & ar_left) != 0;  // TV5_LOS
  const bool large_right = (v & ar_right) != 0;  // TV5_SOL
  int code = arrow_direction(v, ar_left, ar_right);
  if ((v & ar_harpoon) != 0) {
    code = large_left    ? stretchy_lright_sleft_harpoons
           : large_right ? stretchy_sright_lleft_harpoons
                         : stretchy_lright_lleft_harpoons;
  } else if ((v & ar_double) != 0) {
    code = large_left ? stretchy_lright_sleft_arrows : large_right ? stretchy_sright_lleft_arrows : stretchy_lright_lleft_arrows;
  }
  const std::string sign = stretchy_from(o[3], code);
  if (top && bottom) {
    mtef_write_template(out, template_arrow_under_over_box, false, {o.slot(2), o.slot(1), sign});
  } else if (top) {
    mtef_write_template(out, template_arrow_over_box, false, {o.slot(1), sign});
  } else {
    mtef_write_template(out, template_arrow_under_box, false, {o.slot(2), sign});
  }
  return 1;
}

constexpr int bo_lower = 0x10;
constexpr int bo_upper = 0x20;
constexpr int bo_sum = 0x40;

int integral(mtef_reader &reader, std::string &out, const mtef_template_call &call) {
  const int v = call.variation;
  const int count = v & 3;
  if (count == 0) return failed;
  // A sign the own text has no glyph for (a clockwise contour of two or three
  // integrals) is left out with its slots, as the conversion tree leaves it.
  constexpr int families[] = {ring_none, ring_ellipse, stretchy_oint_arrow_r, stretchy_oint_arrow_l};
  const bool kept = is_integral_kind_supported(families[(v & 0x0C) >> 2], count, platform_windows, own_program_version);
  const bool loop = (v & 0x0C) != 0;
  const int last = 3 + (loop ? 1 : 0) + count;
  objects o;
  if (!kept) return read_over(reader, o, 1, last) ? 1 : failed;
  // The limits the variation has no place for, the contour and the sign characters are read over.
  const bool lower = (v & bo_lower) != 0;
  if (!read(reader, o, 1, 1) || !read_one(reader, o, 2, lower) || !read_one(reader, o, 3, lower && (v & bo_upper) != 0) ||
      !read_over(reader, o, 4, last)) {
    return failed;
  }
  const int k = loop ? 5 : 4;
  std::string sign;
  const std::string &sign_char = o[k + count - 1];
  if ((v & 0x08) != 0) {
    // The clockwise and anticlockwise contours are stretchy signs of their own.
    sign = stretchy_from(sign_char, (v & 0x04) != 0 ? stretchy_oint_arrow_l : stretchy_oint_arrow_r);
    sign.insert(sign.size() - 1, "," + mtef_number_text(count));
  } else {
    mtef_write_integral_sign(sign_char, count, (v & 0x100) != 0, loop, sign);
  }
  const bool sum_style = (v & bo_sum) != 0;
  if ((v & bo_lower) != 0 && (v & bo_upper) != 0) {
    mtef_write_template(out, sum_style ? template_int_under_over_box : template_int_sub_super_box, false,
                        {o.slot(1), o.slot(2), o.slot(3), sign});
  } else if ((v & bo_lower) != 0) {
    mtef_write_template(out, sum_style ? template_int_under_box : template_int_sub_box, false,
                        {o.slot(1), o.slot(2), sign});
  } else {
    mtef_write_template(out, template_int_box, false, {o.slot(1), sign});
  }
  return 1;
}

int big_operator(mtef_reader &reader, std::string &out, const mtef_template_call &call) {
  const bool sum_style = (call.variation & bo_sum) != 0;
  const bool lower = (call.variation & bo_lower) != 0;
  const bool upper = (call.variation & bo_upper) != 0;
  objects o;
  if (!read(reader, o, 1, 1) || !read_one(reader, o, 2, lower) || !read_one(reader, o, 3, upper) ||
      !read_over(reader, o, 4, 4)) {
    return failed;
  }
  constexpr int codes[] = {symbol_sum, symbol_prod, symbol_coprod, symbol_bigcup, symbol_bigcap};
  const std::string op = mtef_symbol_from("\\L", o[4], mtef_number_text(codes[call.selector - 16]) + ",1");
  if (lower && upper) {
    mtef_write_template(out, sum_style ? template_op_under_over_box : template_op_sub_super_box, false,
                        {o.slot(1), o.slot(2), o.slot(3), op});
  } else if (lower) {
    mtef_write_template(out, sum_style ? template_op_under_box : template_op_sub_box, false,
                        {o.slot(1), o.slot(2), op});
  } else if (!upper) {
    mtef_write_template(out, template_op_box, false, {o.slot(1), op});
  } else {
    return mtef_form_not_taken(reader);
  }
  return 1;
}

// An operator character with limits: the character goes in the first slot, in a
// box unless it came as a line.
int operator_limits(mtef_reader &reader, std::string &out, const mtef_template_call &call) {
  const bool integral = call.selector == 21;
  const bool lower = (call.variation & bo_lower) != 0;
  const bool upper = (call.variation & bo_upper) != 0;
  objects o;
  if (!read_over(reader, o, 1, 1) || !read_one(reader, o, 2, lower) || !read_one(reader, o, 3, upper) ||
      !read(reader, o, 4, 4)) {
    return failed;
  }
  const std::string op = o.slot(4);
  if (lower && upper) {
    mtef_write_template(out, integral ? template_op_sub_super : template_op_under_over, false,
                        {op, o.slot(2), o.slot(3)});
  } else if (lower) {
    mtef_write_template(out, integral ? template_op_sub : template_op_under, false, {op, o.slot(2)});
  } else if (upper) {
    mtef_write_template(out, integral ? template_op_super : template_op_over, false, {op, o.slot(3)});
  } else {
    return mtef_form_not_taken(reader);
  }
  return 1;
}

// Without either limit the main slot stays as it is, in a box.
int limit(mtef_reader &reader, std::string &out, const mtef_template_call &call) {
  const bool sum_style = (call.variation & bo_sum) != 0;
  const bool lower = (call.variation & bo_lower) != 0;
  const bool upper = (call.variation & bo_upper) != 0;
  objects o;
  if (!read(reader, o, 1, 1) || !read_one(reader, o, 2, lower) || !read_one(reader, o, 3, upper)) return failed;
  if (lower && upper) {
    mtef_write_template(out, sum_style ? template_op_under_over : template_under_over_script, false,
                        {o.slot(1), o.slot(2), o.slot(3)});
  } else if (upper) {
    mtef_write_template(out, sum_style ? template_op_over : template_over_script, false, {o.slot(1), o.slot(3)});
  } else if (lower) {
    mtef_write_template(out, sum_style ? template_op_under : template_under_script, false, {o.slot(1), o.slot(2)});
  } else {
    out += o.slot(1);
  }
  return 1;
}

int horizontal_brace(mtef_reader &reader, std::string &out, const mtef_template_call &call) {
  objects o;
  if (!read(reader, o, 1, 2) || !read_over(reader, o, 3, 3)) return failed;
  const bool top = (call.variation & 0x01) != 0;
  const bool braces = call.selector == 24;
  mtef_write_template(out, top ? template_upper_horizontal : template_lower_horizontal, false,
                      {o.slot(1), o.slot(2),
                       stretchy_from(o[3], braces ? (top ? stretchy_overbrace : stretchy_underbrace)
                                                  : (top ? stretchy_overbracket : stretchy_underbracket))});
  return 1;
}

int long_division(mtef_reader &reader, std::string &out, const mtef_template_call &call) {
  objects o;
  if (!read(reader, o, 1, 1) || !read_one(reader, o, 2, (call.variation & 0x01) != 0)) return failed;
  if ((call.variation & 0x01) != 0) {
    mtef_write_template(out, template_division_quotient, false,
                        {o.slot(1), o.slot(2), mtef_stretchy(stretchy_division)});
  } else {
    mtef_write_template(out, template_division, false, {o.slot(1), mtef_stretchy(stretchy_division)});
  }
  return 1;
}

// Sub- and superscripts: the left forms take the same shapes three ids further
// on.
int scripts(mtef_reader &reader, std::string &out, const mtef_template_call &call) {
  objects o;
  if (!read_one(reader, o, 1, call.selector != 28) || !read_one(reader, o, 2, call.selector != 27)) return failed;
  const bool left = (call.variation & 0x01) != 0;
  switch (call.selector) {
    case 27:
      mtef_write_template(out, left ? template_lsubscript : template_subscript, false, {o.slot(1)});
      break;
    case 28:
      mtef_write_template(out, left ? template_lsuperscript : template_superscript, false, {o.slot(2)});
      break;
    default:
      mtef_write_template(out, left ? template_lsubscript_lsuperscript : template_subscript_superscript, false,
                          {o.slot(1), o.slot(2)});
      break;
  }
  return 1;
}

// The fence characters are read over, and the slot of the side that is not there.
int dirac(mtef_reader &reader, std::string &out, const mtef_template_call &call) {
  const bool left = (call.variation & 0x01) != 0;
  const bool right = (call.variation & 0x02) != 0;
  if (!left && !right) return failed;
  objects o;
  if (!read_one(reader, o, 1, left) || !read_one(reader, o, 2, right)) return failed;
  int k = 3;
  if (left && !read_over(reader, o, k, k)) return failed;
  const int left_k = left ? k++ : 0;
  if (!read_over(reader, o, k, k)) return failed;
  const int middle_k = k++;
  if (right && !read_over(reader, o, k, k)) return failed;
  const int right_k = right ? k : 0;
  const std::string middle = stretchy_from(o[middle_k], stretchy_vertical_line);
  if (left && right) {
    std::string inner;
    mtef_write_template(inner, 5, false, {o.slot(1), o.slot(2), middle});
    mtef_write_template(
        out, template_left_right, true,
        {mtef_box(inner), stretchy_from(o[left_k], stretchy_langle), stretchy_from(o[right_k], stretchy_rangle)});
  } else if (left) {
    mtef_write_template(out, template_left_right, true, {o.slot(1), stretchy_from(o[left_k], stretchy_langle), middle});
  } else if (right) {
    mtef_write_template(out, template_left_right, true,
                        {o.slot(2), middle, stretchy_from(o[right_k], stretchy_rangle)});
  }
  return 1;
}

int vector(mtef_reader &reader, std::string &out, const mtef_template_call &call) {
  objects o;
  if (!read(reader, o, 1, 1) || !read_over(reader, o, 2, 2)) return failed;
  const bool under = (call.variation & 0x04) != 0;
  const bool left = (call.variation & 0x01) != 0;
  const bool right = (call.variation & 0x02) != 0;
  int code = arrow_direction(call.variation, 0x01, 0x02);
  // A harpoon points one way only: a two-way one is the two-way arrow.
  if ((call.variation & 0x08) != 0 && left != right) {
    code = left ? (under ? stretchy_left_harpoon_down : stretchy_left_harpoon_up)
                : (under ? stretchy_right_harpoon_down : stretchy_right_harpoon_up);
  }
  mtef_write_template(out, under ? template_underarrow : template_overarrow, false, {o.slot(1), stretchy_from(o[2], code)});
  return 1;
}

int wide_accent(mtef_reader &reader, std::string &out, const mtef_template_call &call) {
  objects o;
  if (!read(reader, o, 1, 1) || !read_over(reader, o, 2, 2)) return failed;
  const int code = call.selector == 32 ? stretchy_overtilde : stretchy_overhat;
  mtef_write_template(out, template_over, false, {o.slot(1), stretchy_from(o[2], code)});
  return 1;
}

int over_character(mtef_reader &reader, std::string &out, const mtef_template_call &call) {
  objects o;
  if (!read(reader, o, 1, 1) || !read_over(reader, o, 2, 2)) return failed;
  const int code = call.selector == 34 ? stretchy_overparen : stretchy_overbracket;
  mtef_write_template(out, template_over, false, {o.slot(1), stretchy_from(o[2], code)});
  return 1;
}

int strike(mtef_reader &reader, std::string &out, const mtef_template_call &call) {
  objects o;
  if (!read(reader, o, 1, 1)) return failed;
  const bool horizontal = (call.variation & 0x01) != 0;
  const bool up = (call.variation & 0x02) != 0;
  const bool down = (call.variation & 0x04) != 0;
  int code = 0;
  if (horizontal) {
    code = 23;
  } else if (up && down) {
    code = 37;
  } else if (up) {
    code = 21;
  } else if (down) {
    code = 36;
  } else {
    return mtef_form_not_taken(reader);
  }
  mtef_write_template(out, template_negate, false, {o.slot(1), mtef_stretchy(code)});
  return 1;
}

int box(mtef_reader &reader, std::string &out, const mtef_template_call &call) {
  objects o;
  if (!read(reader, o, 1, 1)) return failed;
  const bool left = (call.variation & 0x02) != 0;
  const bool right = (call.variation & 0x04) != 0;
  const bool top = (call.variation & 0x08) != 0;
  const bool bottom = (call.variation & 0x10) != 0;
  int style = 0;
  if (left && right && top && bottom) {
    style = 0;
  } else if (left && top) {
    style = 1;
  } else if (right && top) {
    style = 2;
  } else if (left && bottom) {
    style = 3;
  } else if (right && bottom) {
    style = 4;
  } else {
    return mtef_form_not_taken(reader);
  }
  mtef_write_template(out, template_box, false, {o.slot(1), "\\V(38," + mtef_number_text(style) + ")"});
  return 1;
}

constexpr std::array<mtef_template_handler, mtef5_selector_count> mtef5_templates = {
    fence,             // 0 TM5_ANGLE
    fence,             // 1 TM5_PAREN
    fence,             // 2 TM5_BRACE
    fence,             // 3 TM5_BRACK
    fence,             // 4 TM5_BAR
    fence,             // 5 TM5_DBAR
    fence,             // 6 TM5_FLOOR
    fence,             // 7 TM5_CEILING
    fence,             // 8 TM5_OBRACK
    interval,          // 9 TM5_INTERVAL
    root,              // 10 TM5_ROOT
    fraction,          // 11 TM5_FRACT
    bar,               // 12 TM5_UBAR
    bar,               // 13 TM5_OBAR
    arrow,             // 14 TM5_ARROW
    integral,          // 15 TM5_INTEG
    big_operator,      // 16 TM5_SUM
    big_operator,      // 17 TM5_PROD
    big_operator,      // 18 TM5_COPROD
    big_operator,      // 19 TM5_UNION
    big_operator,      // 20 TM5_INTER
    operator_limits,   // 21 TM5_INTOP
    operator_limits,   // 22 TM5_SUMOP
    limit,             // 23 TM5_LIM
    horizontal_brace,  // 24 TM5_HBRACE
    horizontal_brace,  // 25 TM5_HBRACK
    long_division,     // 26 TM5_LDIV
    scripts,           // 27 TM5_SUB
    scripts,           // 28 TM5_SUP
    scripts,           // 29 TM5_SUBSUP
    dirac,             // 30 TM5_DIRAC
    vector,            // 31 TM5_VEC
    wide_accent,       // 32 TM5_TILDE
    wide_accent,       // 33 TM5_HAT
    over_character,    // 34 TM5_ARC
    over_character,    // 35 TM5_JSTATUS
    strike,            // 36 TM5_STRIKE
    box,               // 37 TM5_BOX
};

}  // namespace

int mtef5_run_template(mtef_reader &reader, std::string &out, const mtef_template_call &call) {
  return mtef5_templates[static_cast<std::size_t>(call.selector)](reader, out, call);
}
