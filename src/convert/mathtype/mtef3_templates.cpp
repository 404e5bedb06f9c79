// The 49 template handlers of MTEF versions 1 to 3, found by selector in
// mtef3_templates. Each reads its template's objects in list order, stops at
// the first that does not read as 1, and writes the own template with the
// objects in its slots; a refused variation fails the record.

#include <array>
#include <string>

#include "convert/mathtype/mtef_reader.h"
#include "convert/mathtype/mtef_template_text.h"
#include "model/settings/symbol_ids.h"
#include "model/tree/stretchy_codes.h"
#include "model/tree/template_ids.h"

namespace {

constexpr int failed = -1;

// The template's objects, numbered from 1 as the table of each selector names
// them.
struct objects {
  std::array<std::string, 7> text;
  const std::string &operator[](int k) const { return text[static_cast<std::size_t>(k)]; }
  std::string slot(int k) const { return mtef_slot(text[static_cast<std::size_t>(k)]); }
};

// Reads objects first .. last; false at the first that does not read as 1. The
// end of the data closes lists, but a template it cuts short is truncated data.
bool read(mtef_reader &reader, objects &o, int first, int last) {
  for (int k = first; k <= last; ++k) {
    const int result = reader.read3_object(o.text[static_cast<std::size_t>(k)]);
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


struct fence_pair {
  int left;
  int right;
};
// Stretchy codes of the fence templates 0-12, by selector.
constexpr fence_pair fence_codes[] = {
    {stretchy_langle, stretchy_rangle},                              // TM_ANGLE
    {stretchy_lparen, stretchy_rparen},                              // TM_PAREN
    {stretchy_lbrace, stretchy_rbrace},                              // TM_BRACE
    {stretchy_lbracket, stretchy_rbracket},                          // TM_BRACK
    {stretchy_vertical_line, stretchy_vertical_line},                // TM_BAR
    {stretchy_vertical_double_line, stretchy_vertical_double_line},  // TM_DBAR
    {stretchy_lfloor, stretchy_rfloor},                              // TM_FLOOR
    {stretchy_lceil, stretchy_rceil},                                // TM_CEILING
    {stretchy_lbracket, stretchy_lbracket},                          // TM_LBLB
    {stretchy_rbracket, stretchy_rbracket},                          // TM_RBRB
    {stretchy_rbracket, stretchy_lbracket},                          // TM_RBLB
    {stretchy_lbracket, stretchy_rparen},                            // TM_LBRP
    {stretchy_lparen, stretchy_rbracket},                            // TM_LPRB
};

// Every fence template, the floors and mixed brackets too, takes the variation as the
// conversion tree reads it: 0 both fences, 1 the left one, 2 the right one. The selector names
// the fences, so the fence sides' characters are read over. A fence of form 3 read over passes
// as a one-sided one.
int paired_fence(mtef_reader &reader, std::string &out, const mtef_template_call &call) {
  const int form = call.variation & 3;
  objects o;
  if (!read(reader, o, 1, 1) || (form == 3 && !reader.reading_over)) return failed;
  if (!read_over(reader, o, 2, form == 0 ? 3 : 2)) return failed;
  const fence_pair codes = fence_codes[call.selector];
  switch (form) {
    case 0:
      mtef_write_template(out, template_left_right, true,
                          {o.slot(1), mtef_stretchy(codes.left), mtef_stretchy(codes.right)});
      return 1;
    case 1:
      mtef_write_template(out, template_left, true, {o.slot(1), mtef_stretchy(codes.left)});
      return 1;
    default:
      mtef_write_template(out, template_right, true, {o.slot(1), mtef_stretchy(codes.right)});
      return 1;
  }
}

// Variation 0 is the square root: its index object is a null line; one with
// content makes the root an n-th root, so nothing of it is lost.
int root(mtef_reader &reader, std::string &out, const mtef_template_call &call) {
  objects o;
  if (!read(reader, o, 1, 2)) return failed;
  if ((call.variation & 1) == 0 && o[2].empty()) {
    mtef_write_template(out, template_sqrt, true, {o.slot(1), mtef_stretchy(stretchy_sqrt)});
  } else {
    mtef_write_template(out, template_root_of, true, {o.slot(1), o.slot(2), mtef_stretchy(stretchy_sqrt)});
  }
  return 1;
}

int fraction(mtef_reader &reader, std::string &out, const mtef_template_call &call) {
  objects o;
  if (!read(reader, o, 1, 2)) return failed;
  mtef_write_template(out, (call.variation & 1) == 0 ? template_vertical_fraction : template_script_vertical_fraction,
                      false, {o.slot(2), o.slot(1), mtef_stretchy(stretchy_horizontal_line)});
  return 1;
}

int script(mtef_reader &reader, std::string &out, const mtef_template_call &call) {
  const int form = call.variation & 3;
  objects o;
  if (!read_one(reader, o, 1, form != 0) || !read_one(reader, o, 2, form != 1)) return failed;
  // Left scripts (TM_LSCRIPT) take the same shapes three ids further on.
  const bool left = call.selector == 44;
  switch (form) {
    case 0:
      mtef_write_template(out, left ? template_lsuperscript : template_superscript, false, {o.slot(2)});
      return 1;
    case 1:
      mtef_write_template(out, left ? template_lsubscript : template_subscript, false, {o.slot(1)});
      return 1;
    case 2:
      mtef_write_template(out, left ? template_lsubscript_lsuperscript : template_subscript_superscript, false,
                          {o.slot(1), o.slot(2)});
      return 1;
    default:
      return mtef_form_not_taken(reader);
  }
}

int bar(mtef_reader &reader, std::string &out, const mtef_template_call &call) {
  objects o;
  if (!read(reader, o, 1, 1)) return failed;
  const int id = call.selector == 16 ? template_under : template_over;
  mtef_write_template(out, id, false,
                      {o.slot(1), mtef_stretchy((call.variation & 1) == 0 ? stretchy_horizontal_line
                                                                          : stretchy_horizontal_double_line)});
  return 1;
}

// The arrow character comes as object 2; the selector gives the direction.
int labelled_arrow(mtef_reader &reader, std::string &out, const mtef_template_call &call) {
  objects o;
  if (!read(reader, o, 1, 1) || !read_over(reader, o, 2, 2)) return failed;
  constexpr int arrow_codes[] = {stretchy_leftarrow, stretchy_rightarrow,
                                 stretchy_leftrightarrow};  // TM_LARROW, TM_RARROW, TM_BARROW
  const std::string arrow = mtef_stretchy(arrow_codes[call.selector - 18]);
  mtef_write_template(out, (call.variation & 1) == 0 ? template_arrow_over_box : template_arrow_under_box, false,
                      {o.slot(1), arrow});
  return 1;
}

// The integrals: the sign takes the attributes of the last object, the last
// sign character.
int integral(mtef_reader &reader, std::string &out, const mtef_template_call &call) {
  objects o;
  int count = 1;
  int last = 4;
  if (call.selector == 22 || call.selector == 25) {
    count = 2;
    last = 5;
  } else if (call.selector == 23 || call.selector == 26) {
    count = 3;
    last = 6;
  }
  // The sign characters give the sign's attributes only.
  if (!read(reader, o, 1, 3) || !read_over(reader, o, 4, last)) return failed;
  const bool stretchy = (call.template_options & 1) != 0;
  const auto sign = [&](bool contour) {
    std::string text;
    mtef_write_integral_sign(o[last], count, stretchy, contour, text);
    return text;
  };
  const int variation = call.variation;
  switch (call.selector) {
    case 21:
      switch (variation & 7) {
        case 0:
          mtef_write_template(out, template_int_box, false, {o.slot(1), sign(false)});
          return 1;
        case 1:
          mtef_write_template(out, template_int_sub_box, false, {o.slot(1), o.slot(2), sign(false)});
          return 1;
        case 2:
          mtef_write_template(out, template_int_sub_super_box, false, {o.slot(1), o.slot(2), o.slot(3), sign(false)});
          return 1;
        case 3:
          mtef_write_template(out, template_int_box, false, {o.slot(1), sign(true)});
          return 1;
        case 4:
          mtef_write_template(out, template_int_sub_box, false, {o.slot(1), o.slot(2), sign(true)});
          return 1;
        default:
          return failed;
      }
    case 22:
    case 23: {
      const bool contour = (variation & 2) != 0;
      if ((variation & 1) == 0) {
        mtef_write_template(out, template_int_box, false, {o.slot(1), sign(contour)});
      } else {
        mtef_write_template(out, template_int_sub_box, false, {o.slot(1), o.slot(2), sign(contour)});
      }
      return 1;
    }
    case 24:
      switch (variation & 3) {
        case 0:
          mtef_write_template(out, template_int_under_over_box, false, {o.slot(1), o.slot(2), o.slot(3), sign(false)});
          return 1;
        case 1:
          mtef_write_template(out, template_int_under_box, false, {o.slot(1), o.slot(2), sign(false)});
          return 1;
        case 2:
          mtef_write_template(out, template_int_under_box, false, {o.slot(1), o.slot(2), sign(true)});
          return 1;
        default:
          return failed;
      }
    default:  // TM_DSINT, TM_TSINT: variation 0 is the contour form
      mtef_write_template(out, template_int_under_box, false, {o.slot(1), o.slot(2), sign((variation & 1) == 0)});
      return 1;
  }
}

int horizontal_brace(mtef_reader &reader, std::string &out, const mtef_template_call &call) {
  objects o;
  if (!read(reader, o, 1, 2) || !read_over(reader, o, 3, 3)) return failed;
  const bool upper = call.selector == 27;
  mtef_write_template(out, upper ? template_upper_horizontal : template_lower_horizontal, false,
                      {o.slot(1), o.slot(2), mtef_stretchy(upper ? stretchy_overbrace : stretchy_underbrace)});
  return 1;
}

// Big operators: the selectors 29 to 38 come in pairs of the same operator.
int big_operator(mtef_reader &reader, std::string &out, const mtef_template_call &call) {
  const bool sum_style = (call.selector - 29) % 2 == 0;
  const int form = call.variation & 3;
  if (sum_style && form == 3) return failed;
  // The limits the form has no place for, and the operator character, are read over.
  const bool lower = !sum_style || form != 2;
  const bool upper = sum_style ? form == 1 : (call.variation & 1) != 0;
  objects o;
  if (!read(reader, o, 1, 1) || !read_one(reader, o, 2, lower) || !read_one(reader, o, 3, upper) ||
      !read_over(reader, o, 4, 4)) {
    return failed;
  }
  constexpr int codes[] = {symbol_sum, symbol_prod, symbol_coprod, symbol_bigcup, symbol_bigcap};
  const int code = codes[(call.selector - 29) / 2];
  const std::string op = mtef_symbol_from("\\L", o[4], mtef_number_text(code) + ",1");
  if (sum_style) {
    switch (form) {
      case 0:
        mtef_write_template(out, template_op_under_box, false, {o.slot(1), o.slot(2), op});
        return 1;
      case 1:
        mtef_write_template(out, template_op_under_over_box, false, {o.slot(1), o.slot(2), o.slot(3), op});
        return 1;
      case 2:
        mtef_write_template(out, template_op_box, false, {o.slot(1), op});
        return 1;
      default:
        return failed;
    }
  }
  if ((call.variation & 1) == 0) {
    mtef_write_template(out, template_op_sub_box, false, {o.slot(1), o.slot(2), op});
  } else {
    mtef_write_template(out, template_op_sub_super_box, false, {o.slot(1), o.slot(2), o.slot(3), op});
  }
  return 1;
}

int limit(mtef_reader &reader, std::string &out, const mtef_template_call &call) {
  const int form = call.variation & 3;
  if (form == 3) return failed;
  objects o;
  if (!read(reader, o, 1, 1) || !read_one(reader, o, 2, form != 0) || !read_one(reader, o, 3, form != 1)) return failed;
  switch (form) {
    case 0:
      mtef_write_template(out, template_over_script, false, {o.slot(1), o.slot(3)});
      return 1;
    case 1:
      mtef_write_template(out, template_under_script, false, {o.slot(1), o.slot(2)});
      return 1;
    case 2:
      mtef_write_template(out, template_under_over_script, false, {o.slot(1), o.slot(2), o.slot(3)});
      return 1;
    default:
      return failed;
  }
}

int long_division(mtef_reader &reader, std::string &out, const mtef_template_call &call) {
  objects o;
  if (!read(reader, o, 1, 1) || !read_one(reader, o, 2, (call.variation & 1) == 0)) return failed;
  if ((call.variation & 1) == 0) {
    mtef_write_template(out, template_division_quotient, false,
                        {o.slot(1), o.slot(2), mtef_stretchy(stretchy_division)});
  } else {
    mtef_write_template(out, template_division, false, {o.slot(1), mtef_stretchy(stretchy_division)});
  }
  return 1;
}

int slash_fraction(mtef_reader &reader, std::string &out, const mtef_template_call &call) {
  objects o;
  if (!read(reader, o, 1, 2)) return failed;
  constexpr int ids[] = {template_diagonal_fraction, template_slash_fraction, template_script_diagonal_fraction};
  if ((call.variation & 3) == 3) return mtef_form_not_taken(reader);
  mtef_write_template(out, ids[call.variation & 3], false, {o.slot(1), o.slot(2), mtef_stretchy(stretchy_slash)});
  return 1;
}

// An operator with limits: object 4, the operator character, goes in the first
// slot, in a box unless it came as a line.
int operator_limits(mtef_reader &reader, std::string &out, const mtef_template_call &call) {
  const int form = call.variation & 3;
  objects o;
  if (!read_over(reader, o, 1, 1) || !read_one(reader, o, 2, form != 0) || !read_one(reader, o, 3, form != 1) ||
      !read(reader, o, 4, 4)) {
    return failed;
  }
  const bool integral = call.selector == 42;
  const std::string op = o.slot(4);
  switch (form) {
    case 0:
      mtef_write_template(out, integral ? template_op_super : template_op_over, false, {op, o.slot(3)});
      return 1;
    case 1:
      mtef_write_template(out, integral ? template_op_sub : template_op_under, false, {op, o.slot(2)});
      return 1;
    case 2:
      mtef_write_template(out, integral ? template_op_sub_super : template_op_under_over, false,
                          {op, o.slot(2), o.slot(3)});
      return 1;
    default:
      return mtef_form_not_taken(reader);
  }
}

// Form 0 is the bra and the ket, 1 the bra, 2 the ket; the fence characters are read over.
int dirac(mtef_reader &reader, std::string &out, const mtef_template_call &call) {
  const int form = call.variation & 3;
  if (form == 3) return failed;
  objects o;
  if (!read_one(reader, o, 1, form != 2) || !read_one(reader, o, 2, form != 1) ||
      !read_over(reader, o, 3, form == 0 ? 5 : 4)) {
    return failed;
  }
  switch (form) {
    case 0:
      mtef_write_template(out, template_left_right, true,
                          {"\\B{\\T(5){" + o.slot(1) + o.slot(2) + mtef_stretchy(stretchy_vertical_line) + "}}",
                           mtef_stretchy(stretchy_langle), mtef_stretchy(stretchy_rangle)});
      return 1;
    case 1:
      mtef_write_template(out, template_left_right, true,
                          {o.slot(1), mtef_stretchy(stretchy_langle), mtef_stretchy(stretchy_vertical_line)});
      return 1;
    default:
      mtef_write_template(out, template_left_right, true,
                          {o.slot(2), mtef_stretchy(stretchy_vertical_line), mtef_stretchy(stretchy_rangle)});
      return 1;
  }
}

int slot_arrow(mtef_reader &reader, std::string &out, const mtef_template_call &call) {
  objects o;
  if (!read(reader, o, 1, 1)) return failed;
  if ((call.variation & 3) == 3) return failed;
  const int id = call.selector == 46 ? template_underarrow : template_overarrow;
  mtef_write_template(out, id, false, {o.slot(1), mtef_stretchy(stretchy_leftarrow + (call.variation & 3))});
  return 1;
}

int over_arc(mtef_reader &reader, std::string &out, const mtef_template_call &) {
  objects o;
  if (!read(reader, o, 1, 1)) return failed;
  mtef_write_template(out, template_over, false, {o.slot(1), mtef_stretchy(stretchy_overparen)});
  return 1;
}

constexpr std::array<mtef_template_handler, mtef3_selector_count> mtef3_templates = {
    paired_fence,      // 0 TM_ANGLE
    paired_fence,      // 1 TM_PAREN
    paired_fence,      // 2 TM_BRACE
    paired_fence,      // 3 TM_BRACK
    paired_fence,      // 4 TM_BAR
    paired_fence,      // 5 TM_DBAR
    paired_fence,       // 6 TM_FLOOR
    paired_fence,       // 7 TM_CEILING
    paired_fence,       // 8 TM_LBLB
    paired_fence,       // 9 TM_RBRB
    paired_fence,       // 10 TM_RBLB
    paired_fence,       // 11 TM_LBRP
    paired_fence,       // 12 TM_LPRB
    root,              // 13 TM_ROOT
    fraction,          // 14 TM_FRACT
    script,            // 15 TM_SCRIPT
    bar,               // 16 TM_UBAR
    bar,               // 17 TM_OBAR
    labelled_arrow,    // 18 TM_LARROW
    labelled_arrow,    // 19 TM_RARROW
    labelled_arrow,    // 20 TM_BARROW
    integral,          // 21 TM_SINT
    integral,          // 22 TM_DINT
    integral,          // 23 TM_TINT
    integral,          // 24 TM_SSINT
    integral,          // 25 TM_DSINT
    integral,          // 26 TM_TSINT
    horizontal_brace,  // 27 TM_UHBRACE
    horizontal_brace,  // 28 TM_LHBRACE
    big_operator,      // 29 TM_SUM
    big_operator,      // 30 TM_ISUN
    big_operator,      // 31 TM_PROD
    big_operator,      // 32 TM_IPROD
    big_operator,      // 33 TM_COPROD
    big_operator,      // 34 TM_ICOPROD
    big_operator,      // 35 TM_UNION
    big_operator,      // 36 TM_IUNION
    big_operator,      // 37 TM_INTER
    big_operator,      // 38 TM_IINTER
    limit,             // 39 TM_LIM
    long_division,     // 40 TM_LDIV
    slash_fraction,    // 41 TM_SLFRACT
    operator_limits,   // 42 TM_INTOP
    operator_limits,   // 43 TM_SUMOP
    script,            // 44 TM_LSCRIPT
    dirac,             // 45 TM_DIRAC
    slot_arrow,        // 46 TM_UARROW
    slot_arrow,        // 47 TM_OARROW
    over_arc,          // 48 TM_OARC
};

}  // namespace

int mtef3_run_template(mtef_reader &reader, std::string &out, const mtef_template_call &call) {
  return mtef3_templates[static_cast<std::size_t>(call.selector)](reader, out, call);
}

bool mtef_write_integral_sign(std::string_view char_text, int count, bool stretchy, bool contour, std::string &out) {
  if (count < 1 || count > 3) return false;
  out.clear();
  const std::string values =
      mtef_number_text(stretchy ? (contour ? 2 : 1) : (contour ? 1 : 0)) + "," + mtef_number_text(count);
  out = mtef_symbol_from(stretchy ? "\\V" : "\\I", char_text, values);
  return true;
}
