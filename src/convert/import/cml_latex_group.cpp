// The LaTeX group reader: style switches, script pairing, symbols and character runs, and the dispatch of
// every other element to its handler.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/import/cml_latex.h"
#include "convert/import/cml_latex_tables.h"
#include "convert/import/cml_reader_styles.h"
#include "convert/import/cml_reader_text.h"
#include "convert/tree/cml_character.h"
#include "convert/tree/cml_dictionary_lookups.h"
#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_integral.h"
#include "convert/tree/cml_multi_script.h"
#include "convert/tree/cml_report.h"
#include "convert/tree/cml_script.h"
#include "convert/tree/cml_sum.h"
#include "convert/tree/cml_symbol.h"
#include "convert/tree/cml_symbol_lookups.h"
#include "model/elements/celem_dash_letters.h"
#include "model/tree/template_ids.h"

namespace {

// Nesting deeper than this is refused: groups, arguments and operands read recursively.
constexpr int max_group_depth = 150;
constexpr const char* ignored = "The Command was ignored";

// The cast keeps bytes from 0x80 up out of the blanks: where char is signed they are negative and
// would pass the comparison, so parts of multibyte characters would be skipped as spaces.
bool is_blank(char c) { return static_cast<unsigned char>(c) <= ' '; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_script(const LatexElement& element) {
  return element.type == latex_subscript || element.type == latex_superscript;
}

// Counts one level of nesting for as long as it lives.
class DepthGuard {
 public:
  // The initializer binds the member to the caller's counter, and the increment goes through the
  // parameter of the same name, which refers to that same counter.
  explicit DepthGuard(int& depth) : depth(depth) { ++depth; }
  ~DepthGuard() { --depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
  // The level being entered is already counted when this is asked, so depth 150 still passes and
  // 151 is refused. The destructor takes the level back on the refusing path too.
  bool TooDeep() const { return depth > max_group_depth; }

 private:
  int& depth;
};

// One row for a switch word and what it does to the style of the rest of its group. The size
// factor multiplies the current size, while the style bits replace or extend the current ones.
struct style_switch {
  std::string_view word;
  double sizeFactor;  // 0: the size stays
  int styleBits;      // -1: the bits stay
  bool display;
  bool ignoredSwitch;
};

// The rows are tried from the top and the first match wins. A new word that begins with another
// row's word has to stand above that row, or the shorter word would take it.
constexpr style_switch style_switches[] = {
    {"\\displaystyle", 1.2, -1, true, false},
    {"\\scriptstyle", 0.7, -1, false, false},
    {"\\scriptscriptstyle", 0.5, -1, false, false},
    {"\\textstyle", 0, -1, false, false},
    {"\\boldmath", 0, style_bold | style_italic, false, false},
    {"\\bf", 0, style_bold, false, false},
    {"\\it", 0, style_italic, false, false},
    {"\\rm", 0, style_plain, false, false},
    {"\\sf", 0, -1, false, true},
    {"\\tt", 0, -1, false, true},
    {"\\sl", 0, -1, false, true},
    {"\\em", 0, -1, false, true},
};

// The switch word at the position; "\em" is not "\emp", the other words match as prefixes ("\bf" in
// "\bfseries").
const style_switch* match_style_switch(std::string_view text, std::size_t position) {
  // The position must not lie past the end of the text, as substr throws there. In the loop below
  // the length test has to come first, since it is what makes rest[1] readable.
  const std::string_view rest = text.substr(position);
  for (const style_switch& row : style_switches) {
    // The letter after the backslash rules out most rows without comparing the word.
    if (rest.size() < row.word.size() || rest[1] != row.word[1] || !rest.starts_with(row.word)) continue;
    // Without this, "\emptyset" would be cut into the switch "\em" and the letters "ptyset".
    if (row.word == "\\em" && rest.starts_with("\\emp")) continue;
    return &row;
  }
  return nullptr;
}

}  // namespace

// A slot is read as a group of its own: the offsets of the surrounding style are cleared so that
// they do not move the content a second time, and the content does not count as the whole
// equation.
bool CMlLatex::ReadSlot(std::string_view text, const CMlAttribute& style, CMlTemplate* slot, int mode) {
  return ReadGroup(text, style, slot, mode, true, false);
}

// Applies the run of switches and size commands at the position to the style and returns whether
// there was one. On true, rest is the text they govern; on false the style is untouched and rest
// is not set, but the position has moved past leading blanks, and ReadGroup goes on from there.
bool CMlLatex::ReadStyleSwitches(std::string_view text, std::size_t& position, CMlAttribute& style,
                                 std::string_view& rest) {
  bool any = false;
  for (;;) {
    while (position < text.size() && is_blank(text[position])) ++position;
    // Every switch and size command begins with a backslash.
    if (position >= text.size() || text[position] != '\\') break;
    double points = 0;
    const int sizeLength = preference->MatchSizeCommand(text, position, points);
    if (sizeLength > 0) {
      // A size command sets the size outright, so a unit left from the surrounding style must go
      // with the old number. Style switches, in contrast, only scale the size.
      style.size = points;
      style.sizeUnit.clear();
      position += static_cast<std::size_t>(sizeLength);
      any = true;
      continue;
    }
    const style_switch* found = match_style_switch(text, position);
    if (found == nullptr) break;
    position += found->word.size();
    any = true;
    // An ignored switch is still consumed and counted, so its letters do not reach the equation as
    // text and the style becomes explicit all the same.
    if (found->ignoredSwitch) {
      AddConverterWarning(context, ignored, found->word);
      continue;
    }
    // The factors build on each other: a size of 12 becomes 8.4 after "\scriptstyle", and 5.88 if
    // the word is given twice. A size of zero or less is left as it is, as there is nothing to
    // scale.
    if (found->sizeFactor != 0 && style.size > 0) style.size *= found->sizeFactor;
    // This changes the reader's shared state, not the style passed in. ReadGroup puts the old
    // value back when the group ends.
    if (found->display) displayMode = 1;
    // Italic is added to bits already set, while every other switch with bits replaces them:
    // "\bf\it" gives bold italic, but "\it\bf" gives bold alone.
    if (found->styleBits == style_italic && style.styleBits > 0 && style.styleBits != style_plain) {
      style.styleBits |= style_italic;
    } else if (found->styleBits != -1) {
      style.styleBits = found->styleBits;
    }
  }
  if (!any) return false;
  style.explicitStyle = true;
  while (position < text.size() && is_blank(text[position])) ++position;
  // A switch lasts to the end of its group: a brace group after it is unwrapped only when nothing
  // follows, so that "\scriptstyle{a}\cr{b}\cr" keeps its second row.
  std::size_t after = position;
  if (position < text.size() && text[position] == '{') {
    // The bracket is read with a copy of the position, so that the position still stands on the
    // brace when text follows the group and the whole remainder has to be handed back.
    const std::string_view inside = ReadBracketed(text, after, 2);
    while (after < text.size() && is_blank(text[after])) ++after;
    if (after == text.size()) {
      position = after;
      rest = inside;
      return true;
    }
  }
  rest = text.substr(position);
  return true;
}

// Walks over the same words as ReadStyleSwitches without applying them, warning about them or
// touching the display mode. The two loops have to accept the same words, or they would disagree
// on where the content starts. The result is the first position that is neither blank nor a
// switch.
std::size_t CMlLatex::SkipStyleSwitches(std::string_view text, std::size_t position) const {
  for (;;) {
    while (position < text.size() && is_blank(text[position])) ++position;
    if (position >= text.size() || text[position] != '\\') return position;
    double points = 0;
    const int sizeLength = preference->MatchSizeCommand(text, position, points);
    if (sizeLength > 0) {
      position += static_cast<std::size_t>(sizeLength);
      continue;
    }
    const style_switch* found = match_style_switch(text, position);
    if (found == nullptr) return position;
    position += found->word.size();
  }
}

// Reads a text in one of three ways: with leading switches, as a single brace group, or as a list
// of elements. The style is copied first, so switches inside the group do not reach the caller's
// style.
bool CMlLatex::ReadGroup(std::string_view text, const CMlAttribute& style, CMlTemplate* parent, int mode,
                         bool resetOffsets, bool wholeEquation) {
  const DepthGuard guard(depth);
  if (guard.TooDeep()) return ReportConverterError(context, cml_error_illegal_latex, "CMlLatex::ReadGroup") != 0;
  CMlAttribute groupStyle = style;
  if (resetOffsets) {
    groupStyle.nudgeX = 0;
    groupStyle.nudgeY = 0;
  }
  // Saved before the switches are read, as they may turn display mode on, and restored below on
  // success and failure alike. The early return above needs no restoring, since nothing has
  // changed by then.
  const int savedDisplayMode = displayMode;
  std::size_t position = 0;
  std::string_view rest;
  bool ok = false;
  if (ReadStyleSwitches(text, position, groupStyle, rest)) {
    ok = ReadElementsOf(rest, 0, groupStyle, parent, mode, wholeEquation);
  } else if (const std::optional<std::string_view> inside = OnlyGroup(text, position)) {
    // One brace group, as most arguments are: its inside is read as the list of that one element
    // reads it, without cutting the text into that list first.
    const DepthGuard listGuard(depth);
    // This second level stands for the one ReadElements would have counted, so a brace pair costs
    // two levels on either path. Counted from a depth of 0, 74 pairs around one letter reach 150
    // and pass, and a 75th is refused.
    if (listGuard.TooDeep()) {
      ok = ReportConverterError(context, cml_error_illegal_latex, "CMlLatex::ReadGroup") != 0;
    } else {
      // ReadElements gives the first element of a list a horizontal nudge of 0, and the shortcut
      // has to do the same. The vertical nudge is kept on both paths.
      groupStyle.nudgeX = 0;
      // The group is the only element here, so it may still be the whole equation, just as
      // ReadElementsOf would decide for a list of one.
      ok = ReadGroup(*inside, groupStyle, parent, mode, false, wholeEquation);
    }
  } else {
    ok = ReadElementsOf(text, position, groupStyle, parent, mode, wholeEquation);
  }
  displayMode = savedDisplayMode;
  return ok;
}

// Cuts the text from begin on into elements and reads them. The depth must already include the
// calling group, as it picks the list that the elements are kept in.
bool CMlLatex::ReadElementsOf(std::string_view text, std::size_t begin, CMlAttribute& style, CMlTemplate* parent,
                              int mode, bool wholeEquation) {
  // One letter or digit, the common short argument ("x_i", "^2"), is the one element it would be cut
  // into.
  if (begin + 1 == text.size() && (is_letter(text[begin]) || is_digit(text[begin]))) {
    LatexElement alone;
    alone.type = latex_character;
    alone.text = text.substr(begin);
    // The span points at a local element, which is enough because the reading is finished before
    // this returns.
    return ReadElements(std::span(&alone, 1), 0, 1, style, parent, mode, wholeEquation);
  }
  // A list for each depth, kept from one group to the next: a group is cut into the room that groups of
  // its depth had before. A list in use is never reached again, as every group read below it is deeper.
  const auto level = static_cast<std::size_t>(depth);
  // Growing elementLists may move the lists of the outer groups. The spans those groups are being
  // read through stay good, as they point at the vectors' heap blocks, which moving a vector
  // keeps; a reference to a list itself would not survive.
  if (elementLists.size() <= level) elementLists.resize(level + 1);
  std::vector<LatexElement>& elements = elementLists[level];
  // A list starts with room for the few elements most groups hold, so that they seldom regrow it, in a block
  // of at most 1 KB: the C library's cache of small blocks serves those, and larger ones cost far more.
  constexpr std::size_t first_list_room = 1024 / sizeof(LatexElement);
  if (elements.capacity() == 0) elements.reserve(first_list_room);
  // The size is taken only after the split has succeeded. A table among several elements is not
  // the whole equation, so the flag survives only for a list of one.
  return SplitElements(text, elements, begin) &&
         ReadElements(elements, 0, elements.size(), style, parent, mode, wholeEquation && elements.size() == 1);
}

// Reads the elements from begin up to end, one unit at a time. A unit is a base with its scripts,
// a diagonal fraction, a command with the operand it takes, or a single element. The first failure
// ends the reading, and nodes already appended stay in the parent.
bool CMlLatex::ReadElements(std::span<const LatexElement> elements, std::size_t begin, std::size_t end,
                            CMlAttribute& style, CMlTemplate* parent, int mode, bool wholeEquation) {
  const DepthGuard guard(depth);
  if (guard.TooDeep()) return ReportConverterError(context, cml_error_illegal_latex, "CMlLatex::ReadGroup") != 0;
  // Set by an operator mark and kept across elements without scripts until the next unit with
  // scripts has used it. ReadScript then decides whether a plain "_" is set below the base.
  bool operatorMark = false;
  // The shift that a kern leaves for the unit after it. It is moved into that unit's style and
  // cleared at once, so it acts on one unit only.
  int pending = 0;
  std::size_t j = begin;
  while (j < end) {
    CMlAttribute elementStyle = style;
    elementStyle.nudgeX = pending;
    // An explicit style makes CreateCharacters build a node for each character instead of one
    // shared run.
    if (pending != 0) elementStyle.explicitStyle = true;
    pending = 0;
    // A base and at most one subscript and one superscript after it, in either order.
    const bool baseless = is_script(elements[j]);
    // In "x_i^2" the scripts start after the base, while in "_i" the script itself is the first
    // element and there is no base.
    const std::size_t scriptsBegin = baseless ? j : j + 1;
    const LatexElement* sub = nullptr;
    const LatexElement* sup = nullptr;
    std::size_t k = scriptsBegin;
    while (k < end && is_script(elements[k])) {
      const LatexElement*& slot = elements[k].type == latex_subscript ? sub : sup;
      // A second script of the same kind ends the unit: "x_a_b" gives x with the subscript a, and
      // "_b" is then read as a script without a base on the next turn.
      if (slot != nullptr) break;
      slot = &elements[k];
      ++k;
    }
    if (sub != nullptr || sup != nullptr) {
      // Starts behind the scripts, but ReadScript may move it further when an integral or sum also
      // takes the next unit as its operand.
      std::size_t used = k;
      if (!ReadScript(elements, baseless ? std::string::npos : j, sub, sup, k, end, elementStyle, parent, mode,
                      operatorMark, used)) {
        return false;
      }
      operatorMark = false;
      j = used;
      continue;
    }
    const LatexElement& element = elements[j];
    if (element.type == latex_raise) {
      // An empty result means that no diagonal fraction starts here, and the element goes on to
      // ReadElement as an ordinary raise. When there is a result, the call itself has to move j,
      // because this branch continues without stepping it.
      if (const std::optional<bool> read = ReadDiagonalFraction(elements, j, end, elementStyle, parent, mode)) {
        if (!*read) return false;
        continue;
      }
    }
    // Commands are read with the list at hand and not through ReadElement, because an integral or
    // sum takes the following unit as its operand and reports how far it got.
    if (element.type == latex_command) {
      std::size_t used = j + 1;
      if (!ReadSymbol(elements, j, end, elementStyle, parent, mode, used)) return false;
      j = used;
      continue;
    }
    int offset = 0;
    if (!ReadElement(element, elementStyle, parent, mode, wholeEquation, operatorMark, offset)) return false;
    // Kerns in a row add up: with offsets of 3 and then 2, the second one sees a nudge of 3 in its
    // style and leaves 5 for the next unit.
    if (offset != 0) pending = offset + elementStyle.nudgeX;
    ++j;
  }
  return true;
}

// Sends one element to its handler. Only a kern sets the offset and only an operator mark sets the
// flag; both act on later elements, so the caller has to carry them on. An element of a type not
// listed is dropped with a warning and does not fail the reading.
bool CMlLatex::ReadElement(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode,
                           bool wholeEquation, bool& operatorMark, int& offset) {
  offset = 0;
  const std::string_view first = element.arguments.empty() ? std::string_view() : element.arguments[0];
  switch (element.type) {
    case latex_group: return ReadGroup(element.text, style, parent, mode, false, wholeEquation);
    case latex_operator_mark: operatorMark = true; return true;
    case latex_inner_math: return ReadGroup(element.text, style, parent, 2, false, false);
    case latex_ooalign:
    case latex_hbox: return ReadGroup(first, style, parent, mode, false, false);
    case latex_hbox_to:
    case latex_raisebox:
    case latex_makebox:
    case latex_smash:
      // Only the box or shift of these commands is dropped. Their content is still read as a group
      // in the same mode.
      AddConverterWarning(context, ignored, element.text);
      return ReadGroup(first, style, parent, mode, false, false);
    case latex_rule:
    case latex_fboxsep:
    case latex_label: return true;
    case latex_displaystyle:
      // Putting the word in front lets ReadStyleSwitches apply the larger size and the display
      // mode. The joined string is a temporary that lives until ReadGroup has returned, so views
      // into it must not be kept longer.
      return ReadGroup(std::string("\\displaystyle ").append(first), style, parent, mode, false, false);
    case latex_comment: return ReportConverterError(context, cml_error_illegal_latex, "CMlLatex::ReadElement") != 0;
    case latex_fraction: return ReadFraction(element, style, parent, mode);
    case latex_infix: return ReadInfixFraction(element, style, parent, mode);
    case latex_fbox: return ReadFBox(element, style, parent, mode);
    case latex_sqrt:
    case latex_cube_root:
    case latex_fourth_root: return ReadRoot(element, style, parent, mode);
    case latex_under_over: return ReadUnderOver(element, style, parent, mode);
    case latex_under_over_arrow: return ReadUnderOverArrow(element, style, parent, mode);
    case latex_accent: return ReadAccentUpper(element, style, parent, mode);
    case latex_oalign: return ReadAlign(element, style, parent, mode);
    case latex_stackrel:
    case latex_buildrel: return ReadStackrel(element, style, parent, mode);
    case latex_function: return ReadTrigon(element, style, parent);
    case latex_mod: return ReadMod(element, style, parent, mode);
    case latex_negative_space:
    case latex_kern: return ReadKern(element, offset);
    case latex_space:
    case latex_hspace: return ReadMSpace(element, parent);
    case latex_fence: return CreateFence(element, style, parent, mode);
    case latex_array: return ReadArray(element, style, parent, mode, wholeEquation);
    case latex_verbatim: return ReadVerbatim(element, style, parent);
    case latex_character: return CreateCharacters(element.text, style, parent);
    case latex_command: {
      std::size_t used = 1;
      // ReadSymbol may change its style, hence the copy. This case serves a command that is the
      // base of a script; the list has one element, so an integral or sum read here, as in
      // "\int^b", gets no operand.
      CMlAttribute copy = style;
      return ReadSymbol(std::span(&element, 1), 0, 1, copy, parent, mode, used);
    }
    case latex_mbox: return ReadMBox(element, style, parent);
    case latex_font: return ReadFont(element, style, parent, mode);
    case latex_color: return ReadColor(element, style, parent, mode);
    case latex_phantom: return ReadPhantom(element, style, parent, mode);
    case latex_rlap: return ReadLap(element, style, parent, mode);
    case latex_raise:
    case latex_lower: return ReadRaise(element, style, parent, mode);
    case latex_gathered:
    case latex_align: return ReadPlainMatrix(element, style, parent, mode, wholeEquation);
    case latex_matrix: return ReadMatrix(element, style, parent, mode);
    case latex_long_arrow: return ReadLongArrow(element, style, parent, mode);
    case latex_over_under_set: return ReadUnderOverSet(element, style, parent, mode);
    case latex_text: return ReadTextMode(element, style, parent);
    case latex_cr_rows: return ReadArrayCR(element, style, parent, mode, wholeEquation);
    case latex_line_alignment: return ReadLineAlignment(element, style, parent, mode, wholeEquation);
    default: AddConverterWarning(context, ignored, element.text); return true;
  }
}

// Reads the element at index, with at most one subscript and one superscript, into the operand
// box. Index must be below end, which the callers check. For "\sum_i x_i y" the box gets "x_i",
// used points at y, and y is read after the sum.
bool CMlLatex::ReadOperand(std::span<const LatexElement> elements, std::size_t index, std::size_t end,
                           const CMlAttribute& style, CMlTemplate* box, int mode, std::size_t& used) {
  // The operand keeps its own scripts: "\sum_i x_i" sums "x_i".
  std::size_t unitEnd = index + 1;
  bool sub = false;
  bool sup = false;
  while (unitEnd < end && is_script(elements[unitEnd])) {
    bool& seen = elements[unitEnd].type == latex_subscript ? sub : sup;
    if (seen) break;
    seen = true;
    ++unitEnd;
  }
  CMlAttribute operandStyle = style;
  operandStyle.nudgeX = 0;
  operandStyle.nudgeY = 0;
  used = unitEnd;
  return ReadElements(elements, index, unitEnd, operandStyle, box, mode, false);
}

// Builds the node for a base with scripts. The choices are tried in order: integral, big operator,
// multi-script, arrow with limits, and last the plain script node. A base of npos means that there
// is none, and at least one of sub and sup must be given.
bool CMlLatex::ReadScript(std::span<const LatexElement> elements, std::size_t base, const LatexElement* sub,
                          const LatexElement* sup, std::size_t following, std::size_t end, CMlAttribute& style,
                          CMlTemplate* parent, int mode, bool operatorMark, std::size_t& used) {
  used = following;
  // Scripts go below and above the base when either is written with "\limits", or when a plain "_"
  // follows an operator mark outside display mode 2. A plain "^" does not bring this about by
  // itself, but it goes above when the subscript asks for limits.
  const bool limits = (sub != nullptr && (sub->text == "\\limits_" ||
                                          (sub->text == "_" && operatorMark && displayMode != 2))) ||
                      (sup != nullptr && sup->text == "\\limits^");
  const std::string_view subText = sub != nullptr && !sub->arguments.empty() ? sub->arguments[0] : std::string_view();
  const std::string_view supText = sup != nullptr && !sup->arguments.empty() ? sup->arguments[0] : std::string_view();
  const bool both = sub != nullptr && sup != nullptr;
  const LatexElement* baseElement = base == std::string::npos ? nullptr : &elements[base];
  // Without a base, or for target versions below 510, the integral, sum and multi-script forms are
  // passed over and the plain script node further down is used.
  const bool plain = baseElement == nullptr || params.version < 510;

  // The integral and sum forms built here need a lower limit. With a superscript alone, the
  // command becomes the base of one of the general script nodes below.
  if (!plain && sub != nullptr && baseElement->type == latex_command) {
    const std::string_view baseName = baseElement->text;
    cml_integral_row integral{};
    if (find_integral_by_latex(baseName, params.platform, params.version, integral)) {
      const int kind = limits ? (both ? template_int_under_over_box : template_int_under_box)
                              : (both ? template_int_sub_super_box : template_int_sub_box);
      auto* node = parent->AppendChild(
          std::make_unique<CMlIntegral>(kind, integral.flag != 0, integral.family, integral.count));
      node->attribute = style;
      if (!ReadSlot(subText, style, node->lowerLimit, mode)) return false;
      if (both && !ReadSlot(supText, style, node->upperLimit, mode)) return false;
      // With nothing after the scripts the integrand stays empty, which is not an error.
      return following >= end || ReadOperand(elements, following, end, style, node->integrand, mode, used);
    }
    cml_big_operator_row sum{};
    if (find_big_operator_by_latex(baseName, params.platform, params.version, sum)) {
      const int kind = limits ? (both ? template_op_under_over_box : template_op_under_box)
                              : (both ? template_op_sub_super_box : template_op_sub_box);
      auto* node = parent->AppendChild(std::make_unique<CMlSum>(kind, sum.id));
      node->attribute = style;
      if (!ReadSlot(subText, style, node->lowerLimit, mode)) return false;
      if (both && !ReadSlot(supText, style, node->upperLimit, mode)) return false;
      return following >= end || ReadOperand(elements, following, end, style, node->operand, mode, used);
    }
  }
  // Side scripts on a real base use one multi-script node, whose post-script pair 0 is told which
  // of its slots exist before they are filled.
  if (!plain && !limits) {
    auto* node = parent->AppendChild(std::make_unique<CMlMultiScript>(0, 1));
    node->attribute = style;
    node->SetPostScriptKind(0, both             ? template_subscript_superscript
                               : sub != nullptr ? template_subscript
                                                : template_superscript);
    bool operatorMarkUnused = false;
    int offset = 0;
    CMlAttribute baseStyle = style;
    // The node already carries the nudge, so the base inside it must not be shifted again.
    baseStyle.nudgeX = 0;
    if (!ReadElement(*baseElement, baseStyle, node->GetBase(), mode, false, operatorMarkUnused, offset)) return false;
    if (sub != nullptr && !ReadSlot(subText, style, node->GetPostSubscript(0), mode)) return false;
    return sup == nullptr || ReadSlot(supText, style, node->GetPostSuperscript(0), mode);
  }
  if (limits && baseElement != nullptr) {
    // A null pointer says that the script is absent, while a pointer to an empty text says that it
    // was written but is empty. An empty result means the base is no such arrow, and the general
    // script node is built instead.
    if (const std::optional<bool> read = ReadLimitsArrow(*baseElement, sub != nullptr ? &subText : nullptr,
                                                         sup != nullptr ? &supText : nullptr, style, parent, mode)) {
      return *read;
    }
  }
  const int kind = limits ? (both             ? template_under_over_script
                             : sub != nullptr ? template_under_script
                                              : template_over_script)
                          : (both             ? template_op_sub_super
                             : sub != nullptr ? template_op_sub
                                              : template_op_super);
  auto* node = parent->AppendChild(std::make_unique<CMlScript>(kind));
  node->attribute = style;
  // Scripts without a base leave the base slot of the node empty and still fill their own slots.
  if (baseElement != nullptr) {
    bool operatorMarkUnused = false;
    int offset = 0;
    CMlAttribute baseStyle = style;
    baseStyle.nudgeX = 0;
    if (!ReadElement(*baseElement, baseStyle, node->GetBase(), mode, false, operatorMarkUnused, offset)) return false;
  }
  if (sub != nullptr && !ReadSlot(subText, style, node->GetLower(), mode)) return false;
  return sup == nullptr || ReadSlot(supText, style, node->GetUpper(), mode);
}

// Reads a command that has no scripts: first as an integral, then as a big operator, both of which
// take the next unit as operand, and last as a symbol. On return, used is the index of the first
// element not consumed.
bool CMlLatex::ReadSymbol(std::span<const LatexElement> elements, std::size_t index, std::size_t end,
                          CMlAttribute& style, CMlTemplate* parent, int mode, std::size_t& used) {
  const std::string_view name = elements[index].text;
  used = index + 1;
  cml_integral_row integral{};
  if (find_integral_by_latex(name, params.platform, params.version, integral)) {
    auto* node = parent->AppendChild(
        std::make_unique<CMlIntegral>(template_int_box, integral.flag != 0, integral.family, integral.count));
    node->attribute = style;
    return index + 1 >= end || ReadOperand(elements, index + 1, end, style, node->integrand, mode, used);
  }
  cml_big_operator_row sum{};
  if (find_big_operator_by_latex(name, params.platform, params.version, sum)) {
    auto* node = parent->AppendChild(std::make_unique<CMlSum>(template_op_box, sum.id));
    node->attribute = style;
    return index + 1 >= end || ReadOperand(elements, index + 1, end, style, node->operand, mode, used);
  }
  // "\|" is the short name of "\Vert", the double bar.
  const int id = find_symbol_id_by_latex(name == "\\|" ? std::string_view("\\Vert") : name);
  if (id >= 0) return CreateSymbol(id, style, parent);
  // An unknown command does not stop the import: after the warning its name is written out as
  // characters, so it stays visible in the equation.
  AddConverterWarning(context, ignored, name);
  // A "\cr" that ends no row of a table is kept out of the text, where its letters would run into the
  // letters after it.
  if (name == "\\cr") return true;
  return CreateCharacter(name, style, parent);
}

// The node keeps the given style unchanged unless the style is explicit. Only an explicit one is
// reduced against an entry of the style table, which differs for upper Greek, lower Greek and all
// other symbols.
bool CMlLatex::CreateSymbol(int symbolId, const CMlAttribute& style, CMlTemplate* parent) {
  auto* node = parent->AppendChild(std::make_unique<CMlSymbol>(symbolId, 0));
  node->attribute = style;
  if (!style.explicitStyle) return true;
  // Greek letters take the defaults of their own styles: "\mathit{\alpha}" is the typed alpha when
  // small Greek is italic.
  const std::size_t entry = is_upper_greek_symbol(symbolId) ? 4 : is_lower_greek_symbol(symbolId) ? 3 : 0;
  ReduceAgainstEntry(node->attribute, styles[entry]);
  return true;
}

// Picks the style entry by the first character alone, so a run such as "a1" is treated as a
// letter. Letters use entry 7 when plain and entry 2 otherwise, digits use 6 and the rest use 0.
// Without an explicit style, or with empty text, the style comes back unchanged.
CMlAttribute CMlLatex::GetCharacterStyle(std::string_view text, const CMlAttribute& style) const {
  CMlAttribute result = style;
  if (!result.explicitStyle || text.empty()) return result;
  const char c = text.front();
  std::size_t entry = 0;
  if (is_letter(c)) {
    entry = result.styleBits == style_plain ? 7 : 2;
  } else if (is_digit(c)) {
    entry = 6;
  }
  ReduceAgainstEntry(result, styles[entry]);
  return result;
}

// Tries the ways to express a character from the most specific to the most general, and the first
// that works wins. Moving a step changes the result for codes that more than one step knows.
bool CMlLatex::CreateWideCharacter(int code, const CMlAttribute& style, CMlTemplate* parent) {
  if (code < 0x80) return CreateCharacters(std::string(1, static_cast<char>(code)), style, parent);
  // A combining mark is the accent of the character before it.
  if (AccentWithCombiningMark(code, params.platform, params.version, style, *parent)) return true;
  if (const int id = find_symbol_id_by_unicode(code); id != -1) return CreateSymbol(id, style, parent);
  // A styled letter reads as the letter under its style switch: "ℂ" as "\mathbb{C}".
  if (const styled_letter styled = StyledLetter(code, params.platform, params.version); styled.letter != 0) {
    CMlAttribute font = style;
    font.styleIndex = styled.variant;
    font.styleBits = style_plain;
    font.explicitStyle = true;
    return CreateCharacters(std::string(1, styled.letter), font, parent);
  }
  // So does a letter of the mathematical alphanumerics: "𝐱" as "\mathbf{x}", "𝔄" as "\mathfrak{A}".
  if (const folded_character folded = FoldAlphanumeric(code); folded.code != 0) {
    // The replacement starts again from the top, so it can still end up as a plain character or a
    // symbol. The same holds for the two lookups after this one, and their tables must not lead
    // back to a code they came from.
    return CreateWideCharacter(folded.code, FoldedStyle(style, folded, style_plain), parent);
  }
  // A lookalike, or a combining accent standing alone, reads as the character it draws.
  if (const int drawn = DrawnCharacter(code); drawn != code) return CreateWideCharacter(drawn, style, parent);
  if (const int spacing = SpacingAccent(code); spacing != 0) return CreateWideCharacter(spacing, style, parent);
  if (const dash_code_letter letter = dash_code_letter_of(static_cast<std::uint32_t>(code)); letter.letter != 0) {
    // The letter has to be appended first, because the accent is put on the last character of the
    // parent.
    return CreateCharacters(std::string(1, letter.letter), style, parent) &&
           AccentLastCharacter(*parent, letter.accent_type, style);
  }
  // Here "?" means that the reader's text has no byte for the character. A typed question mark
  // does not get this far, as codes below 0x80 are handled at the top.
  if (const std::string byte = ReaderText(Utf8Character(code)); byte != "?" && !IsDashCodeCharacter(code)) {
    return CreateCharacters(byte, style, parent);
  }
  if (const std::string bytes = WideCharacterBytes(code, style.FontName()); !bytes.empty()) {
    parent->AppendChild(std::make_unique<CMlCharacter>(bytes, true, 0))->attribute = style;
    return true;
  }
  if (AppendUnicodeCharacter(code, style, *parent)) return true;
  // The last resort: a "?" holds the place of the character and the reading goes on, with the
  // warning naming the code that was lost.
  AddConverterWarning(context, unsupported_character, code_point_entity(code));
  return CreateCharacters("?", style, parent);
}

// The callback sends a code through CreateWideCharacter, so text gets the same symbols, letters
// and accents as a formula. Its result is dropped, as this method has no failure to return.
void CMlLatex::CreateText(std::string_view text, const CMlAttribute& style, CMlTemplate* parent) {
  AppendMarkedText(text, style, *parent, [&](int code) { CreateWideCharacter(code, style, parent); });
}

bool CMlLatex::CreateCharacters(std::string_view text, const CMlAttribute& style, CMlTemplate* parent) {
  std::size_t markEnd = 0;
  // When the text reads as a wide mark, the whole of it is taken as that one character. This must
  // come before the loops, which would spread the mark's bytes over separate characters.
  if (const int code = ReadWideMark(text, markEnd); code != -1) return CreateWideCharacter(code, style, parent);
  // Each character is an item of its own, as read; under an explicit style each takes the style of its
  // kind, else a run of them between operator symbols shares one node.
  if (style.explicitStyle) {
    // Characters are passed on one at a time because the style entry is chosen by the first
    // character of a text: in "a1" the letter and the digit each get their own.
    for (const char c : text) CreateCharacter(std::string(1, c), style, parent);
    return true;
  }
  CMlCharacter* run = nullptr;
  for (const char c : text) {
    if (const int id = find_operator_symbol_id(std::string(1, c)); id >= 0) {
      CreateSymbol(id, style, parent);
      // Ends the run, so that later characters open a new node behind the symbol. Otherwise they
      // would join the node before it and the order would change.
      run = nullptr;
      continue;
    }
    if (run == nullptr) {
      run = parent->AppendChild(std::make_unique<CMlCharacter>(std::string(), false, 0));
      run->attribute = style;
      run->itemPerCharacter = true;
    }
    run->text += c;
  }
  return true;
}

// Writes a text under one style, splitting it at operator symbols. If "+" is one, "ab+c" gives a
// node "ab", the symbol and a node "c", and each run takes the style of its first character.
bool CMlLatex::CreateCharacter(std::string_view text, const CMlAttribute& style, CMlTemplate* parent) {
  // Each character is looked up once: the runs between operator symbols become characters.
  std::string run;
  // Has to run before each symbol to keep the order of the text. An empty run adds no node, so
  // symbols side by side leave no empty characters between them.
  const auto flush = [&]() {
    if (run.empty()) return;
    auto* node = parent->AppendChild(std::make_unique<CMlCharacter>(run, false, 0));
    node->attribute = GetCharacterStyle(run, style);
    run.clear();
  };
  for (const char c : text) {
    const int id = find_operator_symbol_id(std::string(1, c));
    if (id < 0) {
      run += c;
      continue;
    }
    flush();
    CreateSymbol(id, style, parent);
  }
  // The characters after the last symbol are still waiting in the run and would be lost without
  // this.
  flush();
  return true;
}
