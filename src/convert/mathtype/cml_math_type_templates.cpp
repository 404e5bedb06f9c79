// The TMPL records of both MTEF versions: a selector names the template, a
// variation refines it, and the template's object list fills the boxes of one
// conversion node in a fixed order. Each version has a table of readers by
// selector; rows with fixed values pass them to a shared reader.

#include <memory>

#include "convert/mathtype/cml_math_type.h"
#include "convert/mathtype/cml_math_type_scopes.h"
#include "convert/tree/cml_box.h"
#include "convert/tree/cml_dictionary_lookups.h"
#include "convert/tree/cml_fence.h"
#include "convert/tree/cml_fraction.h"
#include "convert/tree/cml_integral.h"
#include "convert/tree/cml_long_arrow.h"
#include "convert/tree/cml_multi_script.h"
#include "convert/tree/cml_root.h"
#include "convert/tree/cml_script.h"
#include "convert/tree/cml_sum.h"
#include "convert/tree/cml_temp_box.h"
#include "convert/tree/cml_through.h"
#include "convert/tree/cml_under_over.h"
#include "convert/tree/cml_upper_lower_horizontal.h"
#include "model/elements/celem_operators.h"
#include "model/settings/symbol_ids.h"
#include "model/tree/stretchy_codes.h"
#include "model/tree/template_ids.h"

namespace {

// The bit is tested in the options byte of both record versions. When it is set, extra nudge data
// sits between the options and the selector, so ReadNudge must run first or the selector would be
// read from the wrong byte.
constexpr int opt_nudge = 0x08;
// Serves both as the size of the row table and as the bound on the selector. It must equal the
// number of rows written out: a larger value would leave rows with a null reader that still pass
// the check.
constexpr int v5_selector_count = 38;
constexpr int v3_selector_count = 49;
// Highest variation accepted as it stands in versions 1 to 3. Values 11 to 127 are refused, while
// values from 128 up go through to readers that mask them, so 129 under a mask of 3 acts as 1.
constexpr int v3_max_variation = 10;

// Every template node goes to its parent with a copy of the template's
// attribute.
template <typename Node, typename... Values>
Node *make_node(CMlTemplate *parent, const CMlAttribute &attribute, Values... values) {
  // The parent takes ownership and the caller keeps a plain pointer for filling the boxes. The
  // node joins the tree before its slots are read, so a failure halfway leaves a partly filled
  // node behind. The parent is dereferenced without a test, which is why the readers come here
  // only once build is known to be true.
  auto node = std::make_unique<Node>(values...);
  node->attribute = attribute;
  return parent->AppendChild(std::move(node));
}

}  // namespace

// ---- reading the object list
// ------------------------------------------------------------------

bool CMlMathType::TemplateObject(CMlTemplate *box, const CMlAttribute &attribute, bool build) {
  // The element readers take the attribute by reference and may change it, as the nudge does. Each
  // slot therefore works on its own copy, and what one slot changes does not reach its siblings or
  // the caller.
  CMlAttribute local = attribute;
  // A null box means that the slot exists in the record but has no place in the node. Its object
  // is still read, with building turned off, so that the next slot starts at the right byte.
  const bool into = build && box != nullptr;
  const int result = HasVersion5Records() ? Read_v5_element(local, into ? box : nullptr, into)
                                  : Read_v3_element(local, into ? box : nullptr, into);
  // Only 0 is reported here; any other value but 1 simply gives false. Callers turn false into -1
  // rather than 0, a value that this same test one level up lets pass without a second report.
  if (result == 0) FailRecord(place);
  return result == 1;
}

// Reads one character object of the template's list on behalf of a node that already exists.
// Characters stand in the same list as the slots, so each one has to be read or skipped at its own
// position. The false passed in version 5 is what sets this call apart from the fence side reader,
// which wants the changed attribute back.
bool CMlMathType::TemplateChar(const CMlAttribute &attribute, CMlBase *node, bool build) {
  CMlAttribute local = attribute;
  const int result = HasVersion5Records() ? Read_v5_attributeOfElement(local, node, build, false)
                                  : Read_v3_attributeOfElement(attribute, node, build);
  if (result == 0) FailRecord(place);
  return result == 1;
}

// A fence character: its side takes the template's attribute, in version 5 with
// the character's own attribute records applied.
bool CMlMathType::TemplateFenceSide(const CMlAttribute &attribute, CMlFence *fence, bool left) {
  // Serves as input and output in version 5, where the character's own records alter it. The
  // version 3 call is given the original attribute instead, so there the side ends up with exactly
  // what the template has.
  CMlAttribute local = attribute;
  const int result = HasVersion5Records() ? Read_v5_attributeOfElement(local, nullptr, false, true)
                                  : Read_v3_attributeOfElement(attribute, nullptr, false);
  if (result == 0) FailRecord(place);
  // A failed read must leave before the setters below, or the fence would take an attribute that
  // was only partly read.
  if (result != 1) return false;
  if (left) {
    fence->SetLeftAttribute(local);
  } else {
    fence->SetRightAttribute(local);
  }
  return true;
}

// The count covers slots and characters alike and has to match what the building path of the same
// reader consumes. A fence with both sides is one slot and two characters, so 3. A wrong count
// would make the following records start in the middle of this template.
bool CMlMathType::TemplateSkip(int count) {
  return (HasVersion5Records() ? Skip_v5_objects(count) : Skip_v3_objects(count)) == 1;
}

// ---- version 5
// ---------------------------------------------------------------------------------

int CMlMathType::Read_v5_templ(CMlAttribute &attribute, CMlTemplate *parent, bool build) {
  // What first and second hold depends on the reader in the row: left and right codes for fences,
  // a node kind for bars, a symbol for big operators. Readers that take everything from the
  // variation get zeros and ignore them.
  struct row {
    TemplateReader reader;
    int first;
    int second;
  };
  // The position in the table is the selector, so the order of the rows is part of the format:
  // selector 1 is the parenthesis fence, 10 the root, 37 the box. A row inserted in the middle
  // would shift the meaning of all that follow.
  static constexpr row rows[v5_selector_count] = {
      {&CMlMathType::Read_v5_ParBoxClass, stretchy_langle, stretchy_rangle},
      {&CMlMathType::Read_v5_ParBoxClass, stretchy_lparen, stretchy_rparen},
      {&CMlMathType::Read_v5_ParBoxClass, stretchy_lbrace, stretchy_rbrace},
      {&CMlMathType::Read_v5_ParBoxClass, stretchy_lbracket, stretchy_rbracket},
      {&CMlMathType::Read_v5_ParBoxClass, stretchy_vertical_line, stretchy_vertical_line},
      {&CMlMathType::Read_v5_ParBoxClass, stretchy_vertical_double_line, stretchy_vertical_double_line},
      {&CMlMathType::Read_v5_ParBoxClass, stretchy_lfloor, stretchy_rfloor},
      {&CMlMathType::Read_v5_ParBoxClass, stretchy_lceil, stretchy_rceil},
      {&CMlMathType::Read_v5_ParBoxClass, stretchy_lbbracket, stretchy_rbbracket},
      {&CMlMathType::Read_v5_templ_interval, 0, 0},
      {&CMlMathType::Read_v5_templ_root, 0, 0},
      {&CMlMathType::Read_v5_templ_fract, 0, 0},
      {&CMlMathType::Read_v5_templ_ubar, template_under, 0},
      {&CMlMathType::Read_v5_templ_obar, template_over, 0},
      {&CMlMathType::Read_v5_templ_arrow, 0, 0},
      {&CMlMathType::Read_v5_templ_integ, 0, 0},
      {&CMlMathType::Read_v5_BigOpBoxClass, symbol_sum, 0},
      {&CMlMathType::Read_v5_BigOpBoxClass, symbol_prod, 0},
      {&CMlMathType::Read_v5_BigOpBoxClass, symbol_coprod, 0},
      {&CMlMathType::Read_v5_BigOpBoxClass, symbol_bigcup, 0},
      {&CMlMathType::Read_v5_BigOpBoxClass, symbol_bigcap, 0},
      {&CMlMathType::Read_v5_templ_intop, template_op_sub_super, 0},
      {&CMlMathType::Read_v5_templ_sumop, template_op_under_over, 0},
      {&CMlMathType::Read_v5_templ_lim, 0, 0},
      {&CMlMathType::Read_v5_HFenceBoxClass, stretchy_overbrace, stretchy_underbrace},
      {&CMlMathType::Read_v5_HFenceBoxClass, stretchy_overbracket, stretchy_underbracket},
      {&CMlMathType::Read_v5_templ_ldiv, 0, 0},
      {&CMlMathType::Read_v5_templ_sub, 0, 0},
      {&CMlMathType::Read_v5_templ_sup, 0, 0},
      {&CMlMathType::Read_v5_templ_subsup, 0, 0},
      {&CMlMathType::Read_v5_templ_dirac, 0, 0},
      {&CMlMathType::Read_v5_templ_vec, 0, 0},
      {&CMlMathType::Read_v5_HatBoxClass, stretchy_overtilde, 0},
      {&CMlMathType::Read_v5_HatBoxClass, stretchy_overhat, 0},
      {&CMlMathType::Read_v5_HatBoxClass, stretchy_overparen, 0},
      {&CMlMathType::Read_v5_HatBoxClass, stretchy_overbracket, 0},
      {&CMlMathType::Read_v5_templ_strike, 0, 0},
      {&CMlMathType::Read_v5_templ_box, 0, 0},
  };
  // The place is set before the depth is checked, so it already names this reader if the depth cap
  // throws. Both scopes undo themselves on every way out, exceptions included; a depth scope that
  // throws has not yet raised the count, so nothing has to be lowered.
  const PlaceScope scope(*this, "CMlMathType::Read_v5_templ");
  const DepthScope level(*this);
  CMlAttribute local = attribute;
  // Version 5 keeps the options byte inside this reader, whereas the version 3 reader receives it
  // from its caller. The order of the header is fixed: options, nudge if flagged, selector,
  // variation, template options.
  const int options = ReadByte();
  if ((options & opt_nudge) != 0) ReadNudge(local);
  const int selector = ReadByte();
  int variation = ReadByte();
  // The top bit of the first byte announces a second byte, which supplies bits 8 and up. Bytes
  // 0x85 and 0x01 give 0x0105: the marker bit is dropped, so bit 7 of the result is clear. The
  // integral reader depends on this for its test of bit 8.
  if ((variation & 0x80) != 0) variation = ReadByte() << 8 | (variation & 0x7F);
  const int templateOptions = ReadByte();
  // The bound must hold before the table is indexed, since the selector is a raw byte and can
  // reach 255.
  if (selector >= v5_selector_count) return FailRecord(place);
  const row &entry = rows[selector];
  // Bundles the header with the fixed values of the row, so that one reader can serve several
  // selectors. The reader gets local rather than the caller's attribute, which is how a nudge
  // reaches the new node.
  const TemplateCall call{selector, variation, templateOptions, entry.first, entry.second};
  const int result = (this->*entry.reader)(call, local, parent, build);
  // The END that closes the template's list, taken on trust.
  if (result == 1 && !AtEnd()) ReadByte();
  return result;
}

int CMlMathType::Read_v5_ParBoxClass(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                     bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v5_ParBoxClass");
  // Bit 0 asks for the left side and bit 1 for the right. With selector 1, variation 3 gives both
  // parentheses, while variation 1 gives template_left with stretchy_lparen on the left and -1 for
  // the missing right side.
  const bool left = (call.variation & 1) != 0;
  const bool right = (call.variation & 2) != 0;
  // Stands before the build test, so a fence without sides is refused even when the template is
  // only being skipped.
  if (!left && !right) return FailRecord(place);
  // The record holds a character only for a side that is present: content and two characters make
  // 3, content and one character make 2.
  if (!build) return TemplateSkip(left && right ? 3 : 2) ? 1 : -1;
  const int form = left && right ? template_left_right : left ? template_left : template_right;
  CMlFence *fence = make_node<CMlFence>(parent, attribute, form, left ? call.first : -1, right ? call.second : -1);
  // The list order is content, left character, right character. Each character belongs to the side
  // being set, so these three steps cannot change places.
  if (!TemplateObject(fence->GetBox(), attribute, true)) return -1;
  if (left && !TemplateFenceSide(attribute, fence, true)) return -1;
  if (right && !TemplateFenceSide(attribute, fence, false)) return -1;
  return 1;
}

int CMlMathType::Read_v5_templ_interval(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                        bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v5_templ_interval");
  if (!build) return TemplateSkip(3) ? 1 : -1;
  // The low four bits choose the left bracket and the next four the right one, each as an offset
  // of 0 to 3 from stretchy_lparen. Variation 0x21 gives offset 1 on the left and 2 on the right.
  // This relies on the codes from stretchy_lparen on staying in consecutive order.
  const int leftBits = call.variation & 0x0F;
  const int rightBits = call.variation >> 4 & 0x0F;
  if (leftBits > 3 || rightBits > 3) return FailRecord(place);
  const int leftCode = stretchy_lparen + leftBits;
  CMlFence *fence = make_node<CMlFence>(parent, attribute, template_left_right, leftCode, stretchy_lparen + rightBits);
  if (!TemplateObject(fence->GetBox(), attribute, true)) return -1;
  // The list has two characters but only one is read onto the fence. If the left bracket is not
  // stretchy_lparen, the first is read and the second skipped; otherwise the first is skipped and
  // the second read. Both ways consume two objects after the content, which agrees with the 3
  // skipped above.
  if (leftCode != stretchy_lparen) return TemplateChar(attribute, fence, true) && TemplateSkip(1) ? 1 : -1;
  return TemplateSkip(1) && TemplateChar(attribute, fence, true) ? 1 : -1;
}

int CMlMathType::Read_v5_templ_root(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                    bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v5_templ_root");
  // Checked ahead of the build test, so a bad variation is refused in skipped templates too. The
  // comparison is exact; the version 3 root reader looks at bit 0 alone.
  if (call.variation != 0 && call.variation != 1) return FailRecord(place);
  if (!build) return TemplateSkip(2) ? 1 : -1;
  CMlRoot *node = make_node<CMlRoot>(parent, attribute, call.variation == 0 ? template_sqrt : template_root_of);
  if (!TemplateObject(node->GetRadicand(), attribute, true)) return -1;
  // A square root still carries a second slot in the record. It has no use here, but it must be
  // consumed before the END byte is read.
  if (call.variation == 0) return TemplateSkip(1) ? 1 : -1;
  return TemplateObject(node->GetIndex(), attribute, true) ? 1 : -1;
}

int CMlMathType::Read_v5_templ_fract(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                     bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v5_templ_fract");
  if (!build) return TemplateSkip(2) ? 1 : -1;
  const int v = call.variation;
  // Bit 0 selects the script sizes and bit 1 the slanted forms; bit 2 counts only when bit 1 is
  // set and bit 0 is clear. So 0 is the vertical fraction, 1 the script vertical, 2 the diagonal,
  // 3 the script diagonal and 6 the slash fraction.
  int kind = template_vertical_fraction;
  if ((v & 1) != 0) {
    kind = (v & 2) != 0 ? template_script_diagonal_fraction : template_script_vertical_fraction;
  } else if ((v & 2) != 0) {
    kind = (v & 4) != 0 ? template_slash_fraction : template_diagonal_fraction;
  }
  CMlFraction *node = make_node<CMlFraction>(parent, attribute, kind, -1);
  // The short circuit does two jobs: it keeps numerator before denominator, as in the record, and
  // stops reading after the first failure.
  return TemplateObject(node->GetNumerator(), attribute, true) &&
                 TemplateObject(node->GetDenominator(), attribute, true)
             ? 1
             : -1;
}

// Under bar (first template_under) and over bar (first template_over): variation 1 is the double bar.
int CMlMathType::Read_v5_templ_ubar(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                    bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v5_templ_ubar");
  if (!build) return TemplateSkip(1) ? 1 : -1;
  CMlUnderOver *node = make_node<CMlUnderOver>(
      parent, attribute, call.first, call.variation == 1 ? stretchy_horizontal_double_line : stretchy_horizontal_line);
  return TemplateObject(node->GetBase(), attribute, true) ? 1 : -1;
}

// Shares the under bar reader, since the row's first value already tells under from over. No place
// of its own is set, so a failure is reported under the shared reader's name.
int CMlMathType::Read_v5_templ_obar(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                    bool build) {
  return Read_v5_templ_ubar(call, attribute, parent, build);
}

int CMlMathType::Read_v5_templ_arrow(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                     bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v5_templ_arrow");
  // Bits 0 and 1 choose the double forms, bits 2 and 3 the labels above and below, and bits 4 and
  // 5 the direction. Variation 0x26 is a harpoon pair with the short one pointing right and the
  // long one left, and a label on top.
  const int v = call.variation;
  const bool lower = (v & 0x10) != 0;
  const bool upper = (v & 0x20) != 0;
  int kind = -1;
  // Harpoons are tested first and so win if bits 0 and 1 are both set. Within a pair the lower bit
  // is tested before the upper one. Only the single arrow gives a meaning to both direction bits
  // together, the two-headed arrow.
  if ((v & 2) != 0) {
    kind = lower   ? stretchy_lright_sleft_harpoons
           : upper ? stretchy_sright_lleft_harpoons
                   : stretchy_lright_lleft_harpoons;
  } else if ((v & 1) != 0) {
    kind = lower ? stretchy_lright_sleft_arrows : upper ? stretchy_sright_lleft_arrows : stretchy_lright_lleft_arrows;
  } else if (lower && upper) {
    kind = stretchy_leftrightarrow;
  } else {
    // Without a direction the arrow points right, as a plain arrow does.
    kind = lower ? stretchy_leftarrow : stretchy_rightarrow;
  }
  // Two label slots and one arrow character make 3; the paired forms carry a second character and
  // make 4. Both label slots are present in the record even if the variation uses just one of
  // them.
  const int skip = (v & 3) != 0 ? 4 : 3;
  if (!build) return TemplateSkip(skip) ? 1 : -1;
  const bool top = (v & 4) != 0;
  const bool bottom = (v & 8) != 0;
  if (!top && !bottom) return FailRecord(place);
  const int form = top && bottom ? template_arrow_under_over_box
                   : top         ? template_arrow_over_box
                                 : template_arrow_under_box;
  // An arrow with both labels and an arrow with a single label are checked against different
  // lists, so the same kind may be supported in one form and not in the other. The answer also
  // depends on the target platform and version.
  const bool supported = form == template_arrow_under_over_box
                             ? is_long_arrow_kind_supported(kind, params.platform, params.version)
                             : is_script_arrow_kind_supported(kind, params.platform, params.version);
  // An unsupported arrow costs only itself: the whole list is skipped and 1 is returned, so the
  // END byte is consumed and reading continues behind the template.
  if (!supported) {
    Warn("long arrow");
    return TemplateSkip(skip) ? 1 : -1;
  }
  CMlLongArrow *node = make_node<CMlLongArrow>(parent, attribute, form, kind);
  // The label above comes first in the record. The null box for an unused label keeps the one
  // below and the character in step.
  if (!TemplateObject(top ? node->GetOverBox() : nullptr, attribute, true)) return -1;
  if (!TemplateObject(bottom ? node->GetUnderBox() : nullptr, attribute, true)) return -1;
  if (!TemplateChar(attribute, node, true)) return -1;
  // The node takes a single character, so the second one of a pair is skipped here. Together with
  // the three reads above that makes the 4 objects counted in skip.
  return (v & 3) == 0 || TemplateSkip(1) ? 1 : -1;
}

int CMlMathType::Read_v5_templ_integ(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                     bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v5_templ_integ");
  const int v = call.variation;
  // The number of integral signs, 1 to 3. Zero is refused before anything else because the count
  // also enters the number of objects to skip.
  const int count = v & 3;
  if (count == 0) return FailRecord(place);
  // Indexed by bits 2 and 3 of the variation, and the order must stay as it is. The first two
  // entries are rings drawn on a fixed sign, the last two are stretchy codes, and the test for
  // contour below 2 relies on that split.
  static constexpr int contour_codes[] = {ring_none, ring_ellipse, stretchy_oint_arrow_r, stretchy_oint_arrow_l};
  const int contour = (v & 0x0C) >> 2;
  const int contourCode = contour_codes[contour];
  // Bit 8 asks for the expanding sign, as option bit 0 does in version 3; the clockwise contours
  // are stretchy signs of their own.
  const bool fixedSign = contour < 2 && (v & 0x100) == 0;
  // Variation 0x05 is one fixed sign with ring_ellipse. Variation 0x105 sets bit 8 as well, so it
  // becomes the expanding stretchy_ointegral. Variation 0x09 has contour 2, which is not a fixed
  // sign whatever bit 8 says, and yields stretchy_oint_arrow_r.
  const int signType = contour < 2 && !fixedSign ? (contour == 1 ? stretchy_ointegral : stretchy_integral) : contourCode;
  // Any contour adds one object to the record, apart from the sign characters. For variation 0x05
  // the list therefore has integrand, two limits, one contour object and one sign, 5 in all.
  const int contourObjects = contour == 0 ? 0 : 1;
  // The check comes before the node is made. What Warn returns takes the place of build, and if
  // that is false the skip below consumes the whole list and reading goes on without the integral.
  if (!is_integral_kind_supported(contourCode, count, params.platform, params.version)) build = Warn("Integral");
  if (!build) return TemplateSkip(3 + contourObjects + count) ? 1 : -1;
  const bool lower = (v & 0x10) != 0;
  const bool upper = (v & 0x20) != 0;
  // Bit 6 places limits under and over the sign instead of beside it. The upper limit counts only
  // along with a lower one: with bit 5 alone the kind stays template_int_box, and the upper slot
  // is read into nothing further down.
  int kind = template_int_box;
  if (lower) {
    kind = (v & 0x40) != 0 ? (upper ? template_int_under_over_box : template_int_under_box)
                           : (upper ? template_int_sub_super_box : template_int_sub_box);
  }
  CMlIntegral *node = make_node<CMlIntegral>(parent, attribute, kind, fixedSign, signType, count);
  // The limits get an attribute derived from the template's, while the integrand keeps the
  // template's own. The version 3 reader does the same; the big operator readers pass the plain
  // attribute to their limits.
  const CMlAttribute limit = LimitAttribute(attribute);
  if (!TemplateObject(node->integrand, attribute, true)) return -1;
  if (!TemplateObject(lower ? node->lowerLimit : nullptr, limit, true)) return -1;
  if (!TemplateObject(lower && upper ? node->upperLimit : nullptr, limit, true)) return -1;
  // The contour and sign characters come last and are not needed, because the sign type and count
  // were already given to the node from the variation.
  return TemplateSkip(contourObjects + count) ? 1 : -1;
}

// Serves the sum, product, coproduct, union and intersection rows, which differ only in the symbol
// in first. The list is operand, lower limit, upper limit and operator character, hence the 4 to
// skip.
int CMlMathType::Read_v5_BigOpBoxClass(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                       bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v5_BigOpBoxClass");
  if (!build) return TemplateSkip(4) ? 1 : -1;
  const int v = call.variation;
  const bool lower = (v & 0x10) != 0;
  const bool upper = (v & 0x20) != 0;
  // An upper limit alone is refused here, unlike in the integral reader. The test follows the
  // build test, so it does not apply to a template that is only skipped.
  if (upper && !lower) return FailRecord(place);
  // Without a lower limit the operator stands alone. Otherwise bit 6 decides between limits above
  // and below and limits at the side: 0x70 gives template_op_under_over_box, 0x30 gives
  // template_op_sub_super_box.
  const int kind = !lower            ? template_op_box
                   : (v & 0x40) != 0 ? (upper ? template_op_under_over_box : template_op_under_box)
                                     : (upper ? template_op_sub_super_box : template_op_sub_box);
  CMlSum *node = make_node<CMlSum>(parent, attribute, kind, call.first);
  if (!TemplateObject(node->operand, attribute, true)) return -1;
  if (!TemplateObject(lower ? node->lowerLimit : nullptr, attribute, true)) return -1;
  if (!TemplateObject(upper ? node->upperLimit : nullptr, attribute, true)) return -1;
  return TemplateChar(attribute, node, true) ? 1 : -1;
}

// The operator templates (first kind 24 integral style, 27 sum style): the
// operator character first, the limits, then the base.
int CMlMathType::Read_v5_script_operator(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                         bool build, int firstKind) {
  const bool lower = (call.variation & 0x10) != 0;
  const bool upper = (call.variation & 0x20) != 0;
  if (!build) return TemplateSkip(4) ? 1 : -1;
  if (!lower && !upper) return FailRecord(place);
  // Relies on three consecutive template ids: firstKind has both limits, the next one only the
  // lower, the one after that only the upper. Variation 0x10 thus gives firstKind + 1. The version
  // 3 operator reader depends on the same run.
  const int kind = lower && upper ? firstKind : lower ? firstKind + 1 : firstKind + 2;
  CMlScript *node = make_node<CMlScript>(parent, attribute, kind);
  // The operator character leads the list here and is passed over, not read onto the node. It has
  // to go first, or the lower slot would receive it.
  if (!TemplateSkip(1)) return -1;
  if (!TemplateObject(lower ? node->GetLower() : nullptr, attribute, true)) return -1;
  if (!TemplateObject(upper ? node->GetUpper() : nullptr, attribute, true)) return -1;
  return TemplateObject(node->GetBase(), attribute, true) ? 1 : -1;
}

int CMlMathType::Read_v5_templ_intop(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                     bool build) {
  // The shared reader sets no place, so each wrapper does. Its FailRecord call then names the
  // template that was actually being read.
  const PlaceScope scope(*this, "CMlMathType::Read_v5_templ_intop");
  return Read_v5_script_operator(call, attribute, parent, build, call.first);
}

int CMlMathType::Read_v5_templ_sumop(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                     bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v5_templ_sumop");
  return Read_v5_script_operator(call, attribute, parent, build, call.first);
}

int CMlMathType::Read_v5_templ_lim(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                   bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v5_templ_lim");
  if (!build) return TemplateSkip(3) ? 1 : -1;
  const bool lower = (call.variation & 0x10) != 0;
  const bool upper = (call.variation & 0x20) != 0;
  // Without either limit the main slot stands alone, in a box of its own, and keeps its content.
  if (!lower && !upper) {
    // A plain box takes the place of the script node, since there is no script kind without a
    // limit. The two empty limit slots are still in the record and are skipped after the content.
    CMlTemplate *box = Append(std::make_unique<CMlBox>(), attribute, parent);
    return TemplateObject(box, attribute, true) && TemplateSkip(2) ? 1 : -1;
  }
  // Bit 6 chooses the operator kinds over the plain script kinds. Variation 0x50, for instance, is
  // a lower limit in operator style, template_op_under.
  const bool operatorStyle = (call.variation & 0x40) != 0;
  const int kind = lower && upper ? (operatorStyle ? template_op_under_over : template_under_over_script)
                   : lower        ? (operatorStyle ? template_op_under : template_under_script)
                                  : (operatorStyle ? template_op_over : template_over_script);
  CMlScript *node = make_node<CMlScript>(parent, attribute, kind);
  // Here the base comes first and the limits follow, whereas the operator templates store the base
  // last. The two orders must not be mixed up if code is ever shared between them.
  if (!TemplateObject(node->GetBase(), attribute, true)) return -1;
  if (!TemplateObject(lower ? node->GetLower() : nullptr, attribute, true)) return -1;
  return TemplateObject(upper ? node->GetUpper() : nullptr, attribute, true) ? 1 : -1;
}

// Horizontal braces (first the over kind, second the under kind).
int CMlMathType::Read_v5_HFenceBoxClass(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                        bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v5_HFenceBoxClass");
  // Translates the call into the shape the version 3 reader expects. The row holds both brace
  // kinds, and bit 0 picks the over one. Selector 24 with variation 1 becomes first 3 and second
  // stretchy_overbrace. The literals 3 and 4 have to agree with template_upper_horizontal and
  // template_lower_horizontal, which that reader compares against.
  return Read_v3_HFenceBoxClass(
      TemplateCall{call.selector, call.variation, call.templateOptions, (call.variation & 1) != 0 ? 3 : 4,
                   (call.variation & 1) != 0 ? call.first : call.second},
      attribute, parent, build);
}

int CMlMathType::Read_v5_templ_ldiv(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                    bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v5_templ_ldiv");
  if (!build) return TemplateSkip(2) ? 1 : -1;
  const bool withQuotient = (call.variation & 1) != 0;
  CMlFraction *node =
      make_node<CMlFraction>(parent, attribute, withQuotient ? template_division_quotient : template_division, -1);
  if (!withQuotient) {
    if (!TemplateObject(node->GetNumerator(), attribute, true)) return -1;
    // Without a quotient the second slot is still recorded, so it is read with no box to receive
    // it.
    return TemplateObject(nullptr, attribute, true) ? 1 : -1;
  }
  // The node writes its denominator first, and the template's first slot is the dividend.
  if (!TemplateObject(node->GetDenominator(), attribute, true)) return -1;
  return TemplateObject(node->GetNumerator(), attribute, true) ? 1 : -1;
}

int CMlMathType::Read_v5_templ_sub(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                   bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v5_templ_sub");
  if (!build) return TemplateSkip(2) ? 1 : -1;
  const bool before = (call.variation & 1) != 0;
  // The two numbers are the counts of scripts before and after the base. Just one group is made,
  // and that is why index 0 is used below and only on the side that bit 0 selects.
  CMlMultiScript *node = make_node<CMlMultiScript>(parent, attribute, before ? 1 : 0, before ? 0 : 1);
  if (before) {
    node->SetPreScriptKind(0, template_lsubscript);
  } else {
    node->SetPostScriptKind(0, template_subscript);
  }
  if (!TemplateObject(before ? node->GetPreSubscript(0) : node->GetPostSubscript(0), attribute, true)) return -1;
  // All three script templates record a subscript slot followed by a superscript slot. The
  // superscript of this one is unused and is skipped after the subscript.
  return TemplateSkip(1) ? 1 : -1;
}

int CMlMathType::Read_v5_templ_sup(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                   bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v5_templ_sup");
  if (!build) return TemplateSkip(2) ? 1 : -1;
  const bool before = (call.variation & 1) != 0;
  CMlMultiScript *node = make_node<CMlMultiScript>(parent, attribute, before ? 1 : 0, before ? 0 : 1);
  if (before) {
    node->SetPreScriptKind(0, template_lsuperscript);
  } else {
    node->SetPostScriptKind(0, template_superscript);
  }
  // The unused subscript slot comes first in the record, so it is skipped before the superscript
  // is read, the reverse of the subscript reader.
  if (!TemplateSkip(1)) return -1;
  return TemplateObject(before ? node->GetPreSuperscript(0) : node->GetPostSuperscript(0), attribute, true) ? 1 : -1;
}

int CMlMathType::Read_v5_templ_subsup(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                      bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v5_templ_subsup");
  if (!build) return TemplateSkip(2) ? 1 : -1;
  const bool before = (call.variation & 1) != 0;
  CMlMultiScript *node = make_node<CMlMultiScript>(parent, attribute, before ? 1 : 0, before ? 0 : 1);
  if (before) {
    node->SetPreScriptKind(0, template_lsubscript_lsuperscript);
  } else {
    node->SetPostScriptKind(0, template_subscript_superscript);
  }
  CMlBox *sub = before ? node->GetPreSubscript(0) : node->GetPostSubscript(0);
  CMlBox *sup = before ? node->GetPreSuperscript(0) : node->GetPostSuperscript(0);
  // Both slots are used, so nothing is skipped. The subscript must be read first even though
  // either box could be filled on its own.
  return TemplateObject(sub, attribute, true) && TemplateObject(sup, attribute, true) ? 1 : -1;
}

// parts: bit 0 the bra, bit 1 the ket.
int CMlMathType::Read_dirac(int parts, const CMlAttribute &attribute, CMlTemplate *parent, bool build) {
  if (parts == 0) return FailRecord(place);
  const bool both = parts == 3;
  if (!build) return TemplateSkip(both ? 5 : 4) ? 1 : -1;
  if (both) {
    // The full bracket is an angle fence whose box holds a middle bar, and the two slots go to the
    // left and right boxes of that bar. Of the three characters the first goes to the fence, the
    // second to the bar, and the last is skipped.
    CMlFence *fence = make_node<CMlFence>(parent, attribute, template_left_right, stretchy_langle, stretchy_rangle);
    CMlMid *mid = make_node<CMlMid>(fence->GetBox(), attribute, stretchy_vertical_line);
    if (!TemplateObject(mid->GetLeftBox(), attribute, true)) return -1;
    if (!TemplateObject(mid->GetRightBox(), attribute, true)) return -1;
    if (!TemplateChar(attribute, fence, true)) return -1;
    if (!TemplateChar(attribute, mid, true)) return -1;
    return TemplateSkip(1) ? 1 : -1;
  }
  const bool left = parts == 1;
  CMlFence *fence =
      make_node<CMlFence>(parent, attribute, template_left_right, left ? stretchy_langle : stretchy_vertical_line,
                          left ? stretchy_vertical_line : stretchy_rangle);
  // The two slots are recorded for a half bracket as well, the bra's first. One of the two calls
  // gets a null box, so the content lands in the fence and the other slot is merely consumed.
  if (!TemplateObject(left ? fence->GetBox() : nullptr, attribute, true)) return -1;
  if (!TemplateObject(left ? nullptr : fence->GetBox(), attribute, true)) return -1;
  // One of the two characters is read onto the fence: the first for a bra, the second for a ket.
  // The other is skipped at its own position, so both forms consume the same number of objects.
  if (left) return TemplateChar(attribute, fence, true) && TemplateSkip(1) ? 1 : -1;
  return TemplateSkip(1) && TemplateChar(attribute, fence, true) ? 1 : -1;
}

int CMlMathType::Read_v5_templ_dirac(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                     bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v5_templ_dirac");
  return Read_dirac(call.variation & 3, attribute, parent, build);
}

int CMlMathType::Read_v5_templ_vec(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                   bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v5_templ_vec");
  const int v = call.variation;
  // Bits 0 and 1 give the direction, bit 2 moves the arrow under the base, and bit 3 makes it a
  // harpoon. Variation 0x0A is a right harpoon above with its barb up; 0x0D is a left harpoon
  // below with its barb down.
  const bool under = (v & 4) != 0;
  const bool left = (v & 1) != 0;
  const bool right = (v & 2) != 0;
  const bool harpoon = (v & 8) != 0;
  // A two-way harpoon is the two-way arrow; without a direction the arrow points right.
  int kind = stretchy_rightarrow;
  if (left && right) {
    kind = stretchy_leftrightarrow;
  } else if (left) {
    kind = harpoon ? (under ? stretchy_left_harpoon_down : stretchy_left_harpoon_up) : stretchy_leftarrow;
  } else if (right && harpoon) {
    kind = under ? stretchy_right_harpoon_down : stretchy_right_harpoon_up;
  }
  // Arrows above and below have separate support lists, so the check needs the position as well as
  // the kind. An unsupported arrow takes its base with it, since both objects of the list are
  // skipped once build is false.
  const bool supported = under ? is_under_arrow_kind_supported(kind, params.platform, params.version)
                               : is_over_arrow_kind_supported(kind, params.platform, params.version);
  if (!supported) build = Warn(under ? "Underarrow" : "Overarrow");
  if (!build) return TemplateSkip(2) ? 1 : -1;
  CMlUnderOver *node =
      make_node<CMlUnderOver>(parent, attribute, under ? template_underarrow : template_overarrow, kind);
  return TemplateObject(node->GetBase(), attribute, true) && TemplateChar(attribute, node, true) ? 1 : -1;
}

int CMlMathType::Read_v5_HatBoxClass(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                     bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v5_HatBoxClass");
  // The mark comes from the row and the variation is not consulted. Support is checked before the
  // node is made, so an unsupported mark leaves no empty node in the tree.
  if (!is_over_char_kind_supported(call.first, params.platform, params.version)) build = Warn("Over equation");
  if (!build) return TemplateSkip(2) ? 1 : -1;
  CMlUnderOver *node = make_node<CMlUnderOver>(parent, attribute, template_over, call.first);
  return TemplateObject(node->GetBase(), attribute, true) && TemplateChar(attribute, node, true) ? 1 : -1;
}

int CMlMathType::Read_v5_templ_strike(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                      bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v5_templ_strike");
  if (!build) return TemplateSkip(1) ? 1 : -1;
  const int v = call.variation;
  int kind = -1;
  // The order of the tests matters. Bit 0 wins over the diagonals, and the cross needs bits 1 and
  // 2 together, so it must be tried before either alone: 6 is the cross, 2 the slash, 4 the
  // backslash. With none of these bits set the template is refused.
  if ((v & 1) != 0) {
    kind = stretchy_horizontal_line;
  } else if ((v & 6) == 6) {
    kind = stretchy_cross;
  } else if ((v & 2) != 0) {
    kind = stretchy_slash;
  } else if ((v & 4) != 0) {
    kind = stretchy_backslash;
  }
  if (kind < 0) return FailRecord(place);
  CMlThrough *node = make_node<CMlThrough>(parent, attribute, kind, -1);
  return TemplateObject(node->GetBox(), attribute, true) ? 1 : -1;
}

int CMlMathType::Read_v5_templ_box(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                   bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v5_templ_box");
  if (!build) return TemplateSkip(1) ? 1 : -1;
  const bool left = (call.variation & 2) != 0;
  const bool right = (call.variation & 4) != 0;
  const bool top = (call.variation & 8) != 0;
  const bool bottom = (call.variation & 0x10) != 0;
  int frame = -1;
  // Four sides give frame 0, and the corner pairs give 1 to 4. The full frame is tested first
  // because it contains every corner. Three sides fall to the first corner that matches, so 0x0E,
  // left, right and top, becomes frame 1. A single side or two opposite ones, such as 0x06, match
  // nothing and are refused.
  if (left && right && top && bottom) {
    frame = 0;
  } else if (left && top) {
    frame = 1;
  } else if (right && top) {
    frame = 2;
  } else if (left && bottom) {
    frame = 3;
  } else if (right && bottom) {
    frame = 4;
  }
  if (frame < 0) return FailRecord(place);
  CMlTempBox *node = make_node<CMlTempBox>(parent, attribute, frame);
  return TemplateObject(node->GetBox(), attribute, true) ? 1 : -1;
}

// ---- versions 1 to 3
// --------------------------------------------------------------------------

int CMlMathType::Read_v3_templ(CMlAttribute &attribute, CMlTemplate *parent, int options, bool build) {
  // Again the values depend on the reader: fences hold the left and right codes, horizontal braces
  // a template id and a brace kind. Selectors 8 to 12 are the mixed bracket pairs that version 5
  // expresses through one interval template.
  struct row {
    TemplateReader reader;
    int first;
    int second;
  };
  // Big operators: first the own symbol, second the rule that picks the kind (0
  // as the sum, 1 as the sum with limits as integrals). Integrals: first 0 the integral style, 1 the sum
  // style; second the number of signs.
  static constexpr row rows[v3_selector_count] = {
      {&CMlMathType::Read_v3_ParBoxClass, stretchy_langle, stretchy_rangle},
      {&CMlMathType::Read_v3_ParBoxClass, stretchy_lparen, stretchy_rparen},
      {&CMlMathType::Read_v3_ParBoxClass, stretchy_lbrace, stretchy_rbrace},
      {&CMlMathType::Read_v3_ParBoxClass, stretchy_lbracket, stretchy_rbracket},
      {&CMlMathType::Read_v3_ParBoxClass, stretchy_vertical_line, stretchy_vertical_line},
      {&CMlMathType::Read_v3_ParBoxClass, stretchy_vertical_double_line, stretchy_vertical_double_line},
      {&CMlMathType::Read_v3_ParBoxClass, stretchy_lfloor, stretchy_rfloor},
      {&CMlMathType::Read_v3_ParBoxClass, stretchy_lceil, stretchy_rceil},
      {&CMlMathType::Read_v3_ParBoxClass, stretchy_lbracket, stretchy_lbracket},
      {&CMlMathType::Read_v3_ParBoxClass, stretchy_rbracket, stretchy_rbracket},
      {&CMlMathType::Read_v3_ParBoxClass, stretchy_rbracket, stretchy_lbracket},
      {&CMlMathType::Read_v3_ParBoxClass, stretchy_lbracket, stretchy_rparen},
      {&CMlMathType::Read_v3_ParBoxClass, stretchy_lparen, stretchy_rbracket},
      {&CMlMathType::Read_v3_templ_root, 0, 0},
      {&CMlMathType::Read_v3_templ_fract, 0, 0},
      {&CMlMathType::Read_v3_templ_script, 0, 0},
      {&CMlMathType::Read_v3_templ_ubar, template_under, 0},
      {&CMlMathType::Read_v3_templ_obar, template_over, 0},
      {&CMlMathType::Read_v3_templ_larrow, stretchy_leftarrow, 0},
      {&CMlMathType::Read_v3_templ_larrow, stretchy_rightarrow, 0},
      {&CMlMathType::Read_v3_templ_larrow, stretchy_leftrightarrow, 0},
      {&CMlMathType::Read_v3_templ_integ, 0, 1},
      {&CMlMathType::Read_v3_templ_integ, 0, 2},
      {&CMlMathType::Read_v3_templ_integ, 0, 3},
      {&CMlMathType::Read_v3_templ_integ, 1, 1},
      {&CMlMathType::Read_v3_templ_integ, 1, 2},
      {&CMlMathType::Read_v3_templ_integ, 1, 3},
      {&CMlMathType::Read_v3_HFenceBoxClass, template_upper_horizontal, stretchy_overbrace},
      {&CMlMathType::Read_v3_HFenceBoxClass, template_lower_horizontal, stretchy_underbrace},
      {&CMlMathType::Read_v3_BigOpBoxClass, symbol_sum, 0},
      {&CMlMathType::Read_v3_BigOpBoxClass, symbol_sum, 1},
      {&CMlMathType::Read_v3_BigOpBoxClass, symbol_prod, 0},
      {&CMlMathType::Read_v3_BigOpBoxClass, symbol_prod, 1},
      {&CMlMathType::Read_v3_BigOpBoxClass, symbol_coprod, 0},
      {&CMlMathType::Read_v3_BigOpBoxClass, symbol_coprod, 1},
      {&CMlMathType::Read_v3_BigOpBoxClass, symbol_bigcup, 0},
      {&CMlMathType::Read_v3_BigOpBoxClass, symbol_bigcup, 1},
      {&CMlMathType::Read_v3_BigOpBoxClass, symbol_bigcap, 0},
      {&CMlMathType::Read_v3_BigOpBoxClass, symbol_bigcap, 1},
      {&CMlMathType::Read_v3_templ_lim, 0, 0},
      {&CMlMathType::Read_v3_templ_ldiv, 0, 0},
      {&CMlMathType::Read_v3_templ_slfract, 0, 0},
      {&CMlMathType::Read_v3_templ_intop, 0, 0},
      {&CMlMathType::Read_v3_templ_sumop, 0, 0},
      {&CMlMathType::Read_v3_templ_sup, 0, 0},
      {&CMlMathType::Read_v3_templ_dirac, 0, 0},
      {&CMlMathType::Read_v3_templ_uarrow, 0, 0},
      {&CMlMathType::Read_v3_templ_oarrow, 0, 0},
      {&CMlMathType::Read_v3_templ_oarc, 0, 0},
  };
  const PlaceScope scope(*this, "CMlMathType::Read_v3_templ");
  const DepthScope level(*this);
  CMlAttribute local = attribute;
  if ((options & opt_nudge) != 0) ReadNudge(local);
  // The variation is a single byte in these versions, with no continuation byte. A set top bit is
  // therefore ordinary data here and must not trigger another read.
  const int selector = ReadByte();
  const int variation = ReadByte();
  const int templateOptions = ReadByte();
  // Variations from 128 up occur in real data and read as their low bits.
  if (selector >= v3_selector_count || (variation > v3_max_variation && variation < 128)) return FailRecord(place);
  const row &entry = rows[selector];
  // The variation is passed on unmasked. Each reader has to cut it down to the bits it knows
  // before using it as an index or comparing it.
  const TemplateCall call{selector, variation, templateOptions, entry.first, entry.second};
  const int result = (this->*entry.reader)(call, local, parent, build);
  // The closing byte is consumed only after success, when the reader is known to stand right
  // behind the list. The end test lets data that stops just before that byte count as complete.
  if (result == 1 && !AtEnd()) ReadByte();
  return result;
}

int CMlMathType::Read_v3_ParBoxClass(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                     bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v3_ParBoxClass");
  // The variation is the fence's template id.
  const int form = call.variation & 3;
  // The number of objects follows from the form as in version 5: three with both sides, two with
  // one. The check for an invalid form comes afterwards and so does not affect skipped templates.
  if (!build) return TemplateSkip(form == template_left_right ? 3 : 2) ? 1 : -1;
  if (form > static_cast<int>(template_right)) return FailRecord(place);
  // Each side is worked out by exclusion: it is missing only in the form that names the other side
  // alone, so the two-sided form sets both.
  const bool left = form != template_right;
  const bool right = form != template_left;
  CMlFence *fence = make_node<CMlFence>(parent, attribute, form, left ? call.first : -1, right ? call.second : -1);
  if (!TemplateObject(fence->GetBox(), attribute, true)) return -1;
  if (left && !TemplateFenceSide(attribute, fence, true)) return -1;
  if (right && !TemplateFenceSide(attribute, fence, false)) return -1;
  return 1;
}

int CMlMathType::Read_v3_templ_root(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                    bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v3_templ_root");
  if (!build) return TemplateSkip(2) ? 1 : -1;
  const bool withIndex = (call.variation & 1) != 0;
  CMlRoot *node = make_node<CMlRoot>(parent, attribute, withIndex ? template_root_of : template_sqrt);
  if (!TemplateObject(node->GetRadicand(), attribute, true)) return -1;
  // The index slot is read into the node for a plain square root too, not skipped as in version 5,
  // because its content decides the final template id below.
  if (!TemplateObject(node->GetIndex(), attribute, true)) return -1;
  // A square root's index is a null line: one with content makes it an n-th root, so nothing is lost.
  if (node->GetIndex()->GetChildCount() > 0) node->templateId = template_root_of;
  return 1;
}

int CMlMathType::Read_v3_templ_fract(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                     bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v3_templ_fract");
  if (!build) return TemplateSkip(2) ? 1 : -1;
  CMlFraction *node = make_node<CMlFraction>(
      parent, attribute, (call.variation & 1) != 0 ? template_script_vertical_fraction : template_vertical_fraction,
      -1);
  return TemplateObject(node->GetNumerator(), attribute, true) &&
                 TemplateObject(node->GetDenominator(), attribute, true)
             ? 1
             : -1;
}

int CMlMathType::Read_v3_templ_script(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                      bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v3_templ_script");
  if (!build) return TemplateSkip(2) ? 1 : -1;
  const int form = call.variation & 3;
  // Refusing form 3 also keeps the index within the three entries of kinds.
  if (form == 3) return FailRecord(place);
  static constexpr int kinds[] = {template_superscript, template_subscript, template_subscript_superscript};
  CMlMultiScript *node = make_node<CMlMultiScript>(parent, attribute, 0, 1);
  node->SetPostScriptKind(0, kinds[form]);
  // Form 0 is a superscript, 1 a subscript and 2 both. The record has the subscript slot first in
  // all three, so form 0 reads it into nothing before it reaches the superscript.
  if (!TemplateObject(form != 0 ? node->GetPostSubscript(0) : nullptr, attribute, true)) return -1;
  return TemplateObject(form != 1 ? node->GetPostSuperscript(0) : nullptr, attribute, true) ? 1 : -1;
}

int CMlMathType::Read_v3_templ_ubar(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                    bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v3_templ_ubar");
  if (!build) return TemplateSkip(1) ? 1 : -1;
  // Bit 0 alone decides on the double bar, so variation 3 is double as well, while the version 5
  // reader accepts only the exact value 1.
  CMlUnderOver *node =
      make_node<CMlUnderOver>(parent, attribute, call.first,
                              (call.variation & 1) != 0 ? stretchy_horizontal_double_line : stretchy_horizontal_line);
  return TemplateObject(node->GetBase(), attribute, true) ? 1 : -1;
}

int CMlMathType::Read_v3_templ_obar(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                    bool build) {
  return Read_v3_templ_ubar(call, attribute, parent, build);
}

// The arrows of selectors 18 to 20 (first the arrow kind): bit 0 puts the label
// under the arrow.
int CMlMathType::Read_v3_templ_larrow(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                      bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v3_templ_larrow");
  if (!build) return TemplateSkip(2) ? 1 : -1;
  // Tested before the node exists, so an unsupported arrow leaves the tree untouched. Its label is
  // lost with it: the two objects skipped are the label and the arrow character.
  if (!is_long_arrow_kind_supported(call.first, params.platform, params.version)) {
    Warn("long arrow");
    return TemplateSkip(2) ? 1 : -1;
  }
  const bool under = (call.variation & 1) != 0;
  CMlLongArrow *node = make_node<CMlLongArrow>(parent, attribute,
                                               under ? template_arrow_under_box : template_arrow_over_box, call.first);
  if (!TemplateObject(under ? node->GetUnderBox() : node->GetOverBox(), attribute, true)) return -1;
  return TemplateChar(attribute, node, true) ? 1 : -1;
}

int CMlMathType::Read_v3_templ_integ(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                     bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v3_templ_integ");
  const bool sumStyle = call.first == 1;
  const int count = call.second;
  const int v = call.variation;
  int kind = -1;
  bool contour = false;
  // One sign in integral style uses three bits: 0 no limit, 1 lower, 2 both, then 3 and 4 repeat
  // the first two with a contour. Values 5 to 7 leave kind at -1 and are refused below.
  if (!sumStyle && count == 1) {
    static constexpr int kinds[] = {template_int_box, template_int_sub_box, template_int_sub_super_box,
                                    template_int_box, template_int_sub_box};
    if ((v & 7) <= 4) {
      kind = kinds[v & 7];
      contour = (v & 7) >= 3;
    }
  } else if (!sumStyle) {
    // With two or three signs the bits are independent: bit 0 adds the lower limit and bit 1 the
    // contour, so 3 is a contour with a lower limit.
    kind = (v & 1) != 0 ? template_int_sub_box : template_int_box;
    contour = (v & 3) >= 2;
  } else if (count == 1) {
    // One sign in sum style: 0 has both limits, 1 the lower one, 2 the lower one with a contour,
    // and 3 is refused.
    static constexpr int kinds[] = {template_int_under_over_box, template_int_under_box, template_int_under_box};
    if ((v & 3) <= 2) {
      kind = kinds[v & 3];
      contour = (v & 3) == 2;
    }
  } else {
    // Every variation reads: bit 0 clear is the contour form.
    kind = template_int_under_box;
    contour = (v & 1) == 0;
  }
  if (kind < 0) return FailRecord(place);
  if (!is_integral_kind_supported(contour ? 1 : 0, count, params.platform, params.version)) build = Warn("Integral");
  // Integrand, two limits and one character for each sign. Unlike in version 5, a contour adds no
  // object of its own, so a double integral skips 5 whether closed or not.
  if (!build) return TemplateSkip(3 + count) ? 1 : -1;
  // Option bit 0 asks for the expanding sign: a stretchy code, not a ring.
  const bool fixedSign = (call.templateOptions & 1) == 0;
  // Two sets of codes meet here: rings for a fixed sign and stretchy codes for an expanding one.
  // The node can read the number correctly only together with fixedSign, so the two must be passed
  // as a pair.
  const int signType = fixedSign ? static_cast<int>(contour ? ring_ellipse : ring_none)
                                 : (contour ? stretchy_ointegral : stretchy_integral);
  CMlIntegral *node = make_node<CMlIntegral>(parent, attribute, kind, fixedSign, signType, count);
  const CMlAttribute limit = LimitAttribute(attribute);
  if (!TemplateObject(node->integrand, attribute, true)) return -1;
  // Both limit boxes are handed over whatever the kind. The kind alone says which limits the
  // template has, and the slots are consumed in either case.
  if (!TemplateObject(node->lowerLimit, limit, true)) return -1;
  if (!TemplateObject(node->upperLimit, limit, true)) return -1;
  return TemplateSkip(count) ? 1 : -1;
}

// Horizontal braces: first 3 over or 4 under, second the brace kind.
int CMlMathType::Read_v3_HFenceBoxClass(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                        bool build) {
  // Called by both versions, and it sets no place, so a failure carries the place of whoever
  // called. The list is body, label and brace character.
  if (!build) return TemplateSkip(3) ? 1 : -1;
  const bool over = call.first == template_upper_horizontal;
  // Over and under braces have separate support lists. An unsupported brace is skipped together
  // with its body and label, and reading continues after it.
  const bool supported = over ? is_over_brace_kind_supported(call.second, params.platform, params.version)
                              : is_under_brace_kind_supported(call.second, params.platform, params.version);
  if (!supported) {
    Warn("HFence");
    return TemplateSkip(3) ? 1 : -1;
  }
  CMlUpperLowerHorizontal *node = make_node<CMlUpperLowerHorizontal>(parent, attribute, call.first, call.second);
  if (!TemplateObject(node->GetBody(), attribute, true)) return -1;
  if (!TemplateObject(node->GetLabel(), attribute, true)) return -1;
  return TemplateChar(attribute, node, true) ? 1 : -1;
}

int CMlMathType::Read_v3_BigOpBoxClass(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                       bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v3_BigOpBoxClass");
  const int form = call.variation & 3;
  int kind = -1;
  // Rule 0 uses the low two bits: 0 a lower limit, 1 both, 2 none, and 3 is refused. Rule 1 uses
  // bit 0 only, set for both limits and clear for the lower one, so it has no refused value.
  if (call.second == 0) {
    static constexpr int kinds[] = {template_op_under_box, template_op_under_over_box, template_op_box};
    if (form <= 2) kind = kinds[form];
  } else {
    kind = (call.variation & 1) != 0 ? template_op_sub_super_box : template_op_sub_box;
  }
  if (kind < 0) {
    // The report names the operator rather than the reader, because ten selectors share this code.
    // The refusal comes before the build test and so applies to skipped templates too.
    const char *word = call.first == symbol_sum      ? "sum"
                       : call.first == symbol_prod   ? "prod"
                       : call.first == symbol_coprod ? "coprod"
                       : call.first == symbol_bigcup ? "union"
                                                     : "inter";
    return FailRecord(word);
  }
  if (!build) return TemplateSkip(4) ? 1 : -1;
  CMlSum *node = make_node<CMlSum>(parent, attribute, kind, call.first);
  if (!TemplateObject(node->operand, attribute, true)) return -1;
  // Which slots are used is derived from the kind, so both rules share the reads below. An
  // operator without limits still reads two slots, into null boxes.
  const bool lower = kind != template_op_box;
  const bool upper = kind == template_op_sub_super_box || kind == template_op_under_over_box;
  if (!TemplateObject(lower ? node->lowerLimit : nullptr, attribute, true)) return -1;
  if (!TemplateObject(upper ? node->upperLimit : nullptr, attribute, true)) return -1;
  return TemplateChar(attribute, node, true) ? 1 : -1;
}

int CMlMathType::Read_v3_templ_lim(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                   bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v3_templ_lim");
  const int form = call.variation & 3;
  if (form == 3) return FailRecord(place);
  if (!build) return TemplateSkip(3) ? 1 : -1;
  // Variation 0 is the upper limit alone, 1 the lower alone, 2 both. The version 5 reader has one
  // bit for each limit instead, so the two variations cannot be exchanged.
  static constexpr int kinds[] = {template_over_script, template_under_script, template_under_over_script};
  const int kind = kinds[form];
  CMlScript *node = make_node<CMlScript>(parent, attribute, kind);
  if (!TemplateObject(node->GetBase(), attribute, true)) return -1;
  if (!TemplateObject(kind != template_over_script ? node->GetLower() : nullptr, attribute, true)) return -1;
  return TemplateObject(kind != template_under_script ? node->GetUpper() : nullptr, attribute, true) ? 1 : -1;
}

int CMlMathType::Read_v3_templ_ldiv(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                    bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v3_templ_ldiv");
  if (!build) return TemplateSkip(2) ? 1 : -1;
  // Bit 0 has the opposite sense from version 5: set, it means that there is no quotient.
  const bool withoutQuotient = (call.variation & 1) != 0;
  CMlFraction *node =
      make_node<CMlFraction>(parent, attribute, withoutQuotient ? template_division : template_division_quotient, -1);
  if (withoutQuotient) {
    if (!TemplateObject(node->GetNumerator(), attribute, true)) return -1;
    return TemplateObject(nullptr, attribute, true) ? 1 : -1;
  }
  // As in version 5: the dividend goes in the slot the node writes first.
  if (!TemplateObject(node->GetDenominator(), attribute, true)) return -1;
  return TemplateObject(node->GetNumerator(), attribute, true) ? 1 : -1;
}

int CMlMathType::Read_v3_templ_slfract(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                       bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v3_templ_ldiv");
  if (!build) return TemplateSkip(2) ? 1 : -1;
  // 0 is the diagonal, 1 the slash and 2 the script diagonal fraction; 3 is refused before the
  // table is used.
  static constexpr int kinds[] = {template_diagonal_fraction, template_slash_fraction,
                                  template_script_diagonal_fraction};
  const int form = call.variation & 3;
  if (form == 3) return FailRecord("slfract");
  CMlFraction *node = make_node<CMlFraction>(parent, attribute, kinds[form], -1);
  return TemplateObject(node->GetNumerator(), attribute, true) &&
                 TemplateObject(node->GetDenominator(), attribute, true)
             ? 1
             : -1;
}

// The operator templates of versions 1 to 3: variation 0 upper limit only, 1
// lower only, 2 both.
int CMlMathType::Read_v3_script_operator(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                         bool build, int firstKind, const char *word) {
  if (!build) return TemplateSkip(4) ? 1 : -1;
  const int form = call.variation & 3;
  if (form == 3) return FailRecord(word);
  // The forms run against the order of the template ids: form 0 gives firstKind + 2, upper only,
  // form 1 gives firstKind + 1, lower only, and form 2 gives firstKind, both.
  const int kind = firstKind + 2 - form;
  CMlScript *node = make_node<CMlScript>(parent, attribute, kind);
  const bool lower = kind != firstKind + 2;
  const bool upper = kind != firstKind + 1;
  // As in version 5 the operator character comes first and is passed over, and the base comes
  // last.
  if (!TemplateSkip(1)) return -1;
  if (!TemplateObject(lower ? node->GetLower() : nullptr, attribute, true)) return -1;
  if (!TemplateObject(upper ? node->GetUpper() : nullptr, attribute, true)) return -1;
  return TemplateObject(node->GetBase(), attribute, true) ? 1 : -1;
}

int CMlMathType::Read_v3_templ_intop(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                     bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v3_templ_intop");
  // The word is what FailRecord receives for form 3, while failures inside the slots use the place
  // set above.
  return Read_v3_script_operator(call, attribute, parent, build, template_op_sub_super, "intop");
}

int CMlMathType::Read_v3_templ_sumop(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                     bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v3_templ_sumop");
  return Read_v3_script_operator(call, attribute, parent, build, template_op_under_over,
                                 "CMlMathType::Read_v3_templ_sumop");
}

int CMlMathType::Read_v3_templ_sup(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                   bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v3_templ_sup");
  if (!build) return TemplateSkip(2) ? 1 : -1;
  const int form = call.variation & 3;
  if (form == 3) return FailRecord("lscript");
  static constexpr int kinds[] = {template_lsuperscript, template_lsubscript, template_lsubscript_lsuperscript};
  // This selector makes scripts before the base only, so the counts are fixed at one before and
  // none after. Scripts behind the base have a selector of their own.
  CMlMultiScript *node = make_node<CMlMultiScript>(parent, attribute, 1, 0);
  node->SetPreScriptKind(0, kinds[form]);
  // Form 0 is the superscript, 1 the subscript, 2 both, the same coding as for scripts behind the
  // base and with the same slot order, subscript first.
  if (!TemplateObject(form != 0 ? node->GetPreSubscript(0) : nullptr, attribute, true)) return -1;
  return TemplateObject(form != 1 ? node->GetPreSuperscript(0) : nullptr, attribute, true) ? 1 : -1;
}

int CMlMathType::Read_v3_templ_dirac(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                     bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v3_templ_dirac");
  // Maps the variation to the bra and ket bits: 0 is the full bracket, 1 the bra, 2 the ket. Entry
  // 3 is 0, which Read_dirac refuses, and it keeps the masked index inside the table.
  static constexpr int parts[] = {3, 1, 2, 0};
  return Read_dirac(parts[call.variation & 3], attribute, parent, build);
}

int CMlMathType::Read_v3_templ_arrow_under_over(const TemplateCall &call, const CMlAttribute &attribute,
                                                CMlTemplate *parent, bool build, bool over) {
  const int form = call.variation & 3;
  if (form == 3) return FailRecord(place);
  if (!build) return TemplateSkip(1) ? 1 : -1;
  // Forms 0, 1 and 2 become the consecutive kinds 29, 30 and 31. The support check and the node
  // both receive this number, so the arrow codes must keep these values and their order.
  const int kind = 29 + form;
  const bool supported = over ? is_over_arrow_kind_supported(kind, params.platform, params.version)
                              : is_under_arrow_kind_supported(kind, params.platform, params.version);
  if (!supported) {
    Warn(over ? "Overarrow" : "Underarrow");
    return TemplateSkip(1) ? 1 : -1;
  }
  CMlUnderOver *node =
      make_node<CMlUnderOver>(parent, attribute, over ? template_overarrow : template_underarrow, kind);
  // The list holds the base alone, with no arrow character. Version 5 records one for its arrows,
  // which is why that reader counts 2 objects and this one 1.
  return TemplateObject(node->GetBase(), attribute, true) ? 1 : -1;
}

int CMlMathType::Read_v3_templ_uarrow(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                      bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v3_templ_uarrow");
  return Read_v3_templ_arrow_under_over(call, attribute, parent, build, false);
}

int CMlMathType::Read_v3_templ_oarrow(const TemplateCall &call, const CMlAttribute &attribute, CMlTemplate *parent,
                                      bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v3_templ_oarrow");
  return Read_v3_templ_arrow_under_over(call, attribute, parent, build, true);
}

// The variation plays no part, so the call is left unnamed. The list is just the base, and the
// mark is fixed to the one that version 5 reaches through its hat reader, where a character
// follows and support is checked.
int CMlMathType::Read_v3_templ_oarc(const TemplateCall &, const CMlAttribute &attribute, CMlTemplate *parent,
                                    bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v3_templ_oarc");
  if (!build) return TemplateSkip(1) ? 1 : -1;
  CMlUnderOver *node = make_node<CMlUnderOver>(parent, attribute, template_over, stretchy_overparen);
  return TemplateObject(node->GetBase(), attribute, true) ? 1 : -1;
}
