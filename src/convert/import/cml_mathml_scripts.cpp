// Scripts, limits, accents and big operators: the template the author meant is recognised from the
// single character of the base or of the script; only when none is recognised is a plain script built.
#include "convert/import/cml_mathml.h"
#include "convert/tree/cml_accent.h"
#include "convert/tree/cml_box.h"
#include "convert/tree/cml_dictionary_lookups.h"
#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_fraction.h"
#include "convert/tree/cml_integral.h"
#include "convert/tree/cml_long_arrow.h"
#include "convert/tree/cml_multi_script.h"
#include "convert/tree/cml_script.h"
#include "convert/tree/cml_sum.h"
#include "convert/tree/cml_under_over.h"
#include "convert/tree/cml_wide.h"
#include "model/tree/stretchy_codes.h"
#include "model/tree/template_ids.h"

namespace {

// What GetFirstCharacter tells of an element: one character when it holds exactly one text run, and
// whether it holds no text at all (an empty slot).
struct single_character {
  // True for exactly one text run; code is consulted only when this holds.
  bool one = false;
  // True for zero runs, so with several runs both flags are false.
  bool none = false;
  int code = 0;
};

}  // namespace

// Tries the readings in turn: an integral or big operator with limits, then a prime, then a multi
// script, and for other bases a plain script. lookahead is the element that follows; if a sign
// takes it as its body, *consumed becomes true, and the caller must then not read that element
// again.
bool CMlMathML::ReadMScript(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent, bool hasSub,
                            bool hasSup, const CMlXMLNode* lookahead, bool* consumed) {
  const CMlElementList children = ElementsOf(element);
  if (children.empty()) return Fail(cml_error_illegal_mathml, "CMlMathML::ReadChildNode");
  const CMlXMLNode& base = children[0];
  std::string text;
  int code = 0;
  int runs = 0;
  GetFirstCharacter(base, text, code, runs);
  // Counts the direct child elements of the base, while runs counts its text; either one can admit
  // the base to the branch below.
  const std::size_t baseElements = ElementsOf(base).size();
  const bool macScripts = params.platform == platform_mac && params.version >= 510;
  // The element's own attributes are laid over a copy, so the caller's style stays as it was for
  // the siblings. The prime branch passes on style instead.
  CMlAttribute copy = style;
  ReadStyleAttributes(element, copy);
  const int platform = params.platform;
  const int version = params.version;

  // A base with three child elements and three text runs fails the first two tests and, unless
  // macScripts holds, gets the plain script at the end.
  if (baseElements == 1 || runs <= 1 || macScripts) {
    // A superscript alone never makes limits, because the templates chosen here all have a lower
    // box.
    if (runs <= 1 && hasSub) {
      cml_integral_row integral{};
      cml_big_operator_row bigOperator{};
      CMlTemplate* node = nullptr;
      CMlBox* lower = nullptr;
      CMlBox* upper = nullptr;
      CMlBox* body = nullptr;
      // The integral table is asked first, so a character found there is not looked up as a big
      // operator.
      if (find_integral_by_unicode(code, platform, version, integral)) {
        auto* sign = parent->AppendChild(
            std::make_unique<CMlIntegral>(hasSup ? template_int_sub_super_box : template_int_sub_box,
                                          integral.flag != 0, integral.family, integral.count));
        node = sign;
        lower = sign->lowerLimit;
        upper = sign->upperLimit;
        body = sign->integrand;
      } else if (find_big_operator_by_unicode(code, platform, version, bigOperator)) {
        auto* sum = parent->AppendChild(
            std::make_unique<CMlSum>(hasSup ? template_op_sub_super_box : template_op_sub_box, bigOperator.id));
        node = sum;
        lower = sum->lowerLimit;
        upper = sum->upperLimit;
        body = sum->operand;
      }
      if (node != nullptr) {
        node->attribute = copy;
        // Child numbers count from 1 with the base as 1, so the subscript is 2 and the superscript
        // of a pair is 3.
        if (!ReadChildNode(children, copy, lower, 2, 0)) return false;
        if (hasSup && !ReadChildNode(children, copy, upper, 3, 0)) return false;
        // Without both pointers the sign is complete with an empty body, and the next element
        // stays with the caller.
        if (lookahead == nullptr || consumed == nullptr) return true;
        *consumed = true;
        return ReadElement(*lookahead, copy, body, nullptr, nullptr, false);
      }
    }
    // A prime-like script stands after its base; a sub- and superscript pair keeps both scripts.
    if (!(hasSub && hasSup) && children.size() > 1) {
      std::string scriptText;
      int scriptCode = 0;
      int scriptRuns = 0;
      GetFirstCharacter(children[1], scriptText, scriptCode, scriptRuns);
      const int accent = scriptRuns == 1 ? find_prime_by_char(scriptCode, platform, version) : -1;
      if (accent != -1) {
        // A base with at most one run passes -1 as the template; a longer one names the right
        // accent template explicitly.
        auto* node = parent->AppendChild(
            std::make_unique<CMlAccent>(1, accent, runs <= 1 ? -1 : static_cast<int>(template_right_accent)));
        node->attribute = style;
        return ReadElement(base, style, node->GetBase(), nullptr, nullptr, false);
      }
    }
    // No pair in front and one behind the base; which of its two places is used is set by the kind
    // below.
    auto* node = parent->AppendChild(std::make_unique<CMlMultiScript>(0, 1));
    node->attribute = copy;
    if (!ReadElement(base, copy, node->GetBase(), nullptr, nullptr, false)) return false;
    if (hasSub && hasSup) {
      node->SetPostScriptKind(0, template_subscript_superscript);
      return ReadChildNode(children, copy, node->GetPostSubscript(0), 2, 0) &&
             ReadChildNode(children, copy, node->GetPostSuperscript(0), 3, 0);
    }
    // The kind must match the box filled on the next line. A lone script is child 2 whichever side
    // it belongs to.
    node->SetPostScriptKind(0, hasSub ? template_subscript : template_superscript);
    return ReadChildNode(children, copy, hasSub ? node->GetPostSubscript(0) : node->GetPostSuperscript(0), 2, 0);
  }

  auto* node = parent->AppendChild(std::make_unique<CMlScript>(hasSub && hasSup ? template_op_sub_super
                                                               : hasSub         ? template_op_sub
                                                                                : template_op_super));
  node->attribute = copy;
  if (!ReadElement(base, copy, node->GetBase(), nullptr, nullptr, false)) return false;
  if (hasSub && !ReadChildNode(children, copy, node->GetLower(), 2, 0)) return false;
  // The superscript is child 3 after a subscript and child 2 without one.
  return !hasSup || ReadChildNode(children, copy, node->GetUpper(), hasSub ? 3 : 2, 0);
}

// Tests the most specific reading first and returns as soon as one fits. With both scripts only
// the base is examined; with one, the script character comes first, then the base, then accents.
// Whatever is not recognised falls through to the under and over script at the end.
bool CMlMathML::ReadMUnderOver(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent,
                               bool hasUnder, bool hasOver, const CMlXMLNode* lookahead, bool* consumed) {
  const CMlElementList children = ElementsOf(element);
  if (children.empty()) return Fail(cml_error_illegal_mathml, "CMlMathML::ReadChildNode");
  const CMlXMLNode& base = children[0];
  const auto single = [](const CMlXMLNode& node) {
    std::string text;
    single_character result;
    int runs = 0;
    GetFirstCharacter(node, text, result.code, runs);
    result.one = runs == 1;
    result.none = runs == 0;
    return result;
  };
  const single_character baseChar = single(base);
  // With no script child the default has both flags false, so the tests on the script are skipped.
  const single_character scriptChar = children.size() > 1 ? single(children[1]) : single_character{};
  CMlAttribute copy = style;
  ReadStyleAttributes(element, copy);
  const int platform = params.platform;
  const int version = params.version;
  // Set by the accent attribute; it keeps an arrow script from being turned into a long arrow.
  const bool accent = element.GetAttribute("accent") == "true";

  // A limit-taking sign: the scripts become its limits and the element after it its body.
  const auto limits = [&](CMlTemplate* node, CMlBox* lower, CMlBox* upper, CMlBox* body) {
    node->attribute = copy;
    if (!ReadChildNode(children, copy, lower, 2, 0)) return false;
    // Child 3 is the upper limit. The calls for an under script alone come with hasOver false, so
    // the upper box stays empty there.
    if (hasOver && !ReadChildNode(children, copy, upper, 3, 0)) return false;
    if (lookahead == nullptr || consumed == nullptr) return true;
    *consumed = true;
    return ReadElement(*lookahead, copy, body, nullptr, nullptr, false);
  };
  const auto long_arrow = [&](int templateId, int arrow) {
    auto* node = parent->AppendChild(std::make_unique<CMlLongArrow>(templateId, arrow));
    node->attribute = copy;
    return node;
  };

  if (hasUnder && hasOver) {
    if (baseChar.one) {
      if (const int arrow = find_long_arrow_by_char(baseChar.code, platform, version); arrow != -1) {
        // Template 40 has a box on both sides of the arrow; below, 41 is used with the under box
        // and 42 with the over box.
        auto* node = long_arrow(40, arrow);
        return ReadChildNode(children, copy, node->GetUnderBox(), 2, 0) &&
               ReadChildNode(children, copy, node->GetOverBox(), 3, 0);
      }
      cml_integral_row integral{};
      if (find_integral_by_unicode(baseChar.code, platform, version, integral)) {
        auto* node = parent->AppendChild(std::make_unique<CMlIntegral>(template_int_under_over_box, integral.flag != 0,
                                                                       integral.family, integral.count));
        return limits(node, node->lowerLimit, node->upperLimit, node->integrand);
      }
      cml_big_operator_row bigOperator{};
      if (find_big_operator_by_unicode(baseChar.code, platform, version, bigOperator)) {
        auto* node = parent->AppendChild(std::make_unique<CMlSum>(template_op_under_over_box, bigOperator.id));
        return limits(node, node->lowerLimit, node->upperLimit, node->operand);
      }
      // An equals or identity sign with text on both sides is built as a fraction whose bar is a
      // double or triple line.
      if (baseChar.code == '=' || baseChar.code == 0x2261) {
        auto* node = parent->AppendChild(std::make_unique<CMlFraction>(
            template_vertical_fraction,
            baseChar.code == '=' ? stretchy_horizontal_double_line : stretchy_horizontal_triple_line));
        node->attribute = copy;
        // The order is crossed on purpose: child 3 stands above and becomes the numerator, child 2
        // stands below and becomes the denominator.
        return ReadChildNode(children, copy, node->GetNumerator(), 3, 0) &&
               ReadChildNode(children, copy, node->GetDenominator(), 2, 0);
      }
    }
  } else {
    // Here code is the line or arrow found in a table, not the character, and the base is read
    // with style while the node carries copy.
    const auto under_over = [&](int templateId, int code) {
      auto* node = parent->AppendChild(std::make_unique<CMlUnderOver>(templateId, code));
      node->attribute = copy;
      return ReadElement(base, style, node->GetBase(), nullptr, nullptr, false);
    };
    if (scriptChar.one) {
      const int code = scriptChar.code;
      if (hasUnder) {
        // Lines come before arrows, and a long arrow before the under arrow.
        if (const int line = find_under_template_by_char(code, platform, version); line != -1) {
          return under_over(45, line);
        }
        const int arrow = find_under_arrow_by_char(code, platform, version);
        // With accent="true" this is passed over, so the same character can still match the under
        // arrow below.
        if (const int longArrow = find_long_arrow_by_char(code, platform, version); !accent && longArrow != -1) {
          auto* node = long_arrow(42, longArrow);
          // The arrow is the script below, so the base is what stands over it and goes into the
          // over box.
          return ReadElement(base, copy, node->GetOverBox(), nullptr, nullptr, false);
        }
        if (arrow != -1) return under_over(43, arrow);
      } else {
        if (const int line = find_over_template_by_char(code, platform, version); line != -1) {
          return under_over(46, line);
        }
        const int arrow = find_over_arrow_by_char(code, platform, version);
        if (const int longArrow = find_long_arrow_by_char(code, platform, version); !accent && longArrow != -1) {
          auto* node = long_arrow(41, longArrow);
          // Mirror of the case above: the arrow is on top, so the base goes into the under box.
          return ReadElement(base, copy, node->GetUnderBox(), nullptr, nullptr, false);
        }
        if (arrow != -1) return under_over(44, arrow);
        // Wide symbols are looked for only above a base, after lines and arrows had their turn.
        if (const int wide = find_wide_symbol_by_char(code, platform, version); wide != -1) {
          auto* node = parent->AppendChild(std::make_unique<CMlWide>(wide));
          node->attribute = copy;
          return ReadElement(base, style, node->GetBox(), nullptr, nullptr, false);
        }
      }
    }
    if (baseChar.one) {
      if (const int arrow = find_long_arrow_by_char(baseChar.code, platform, version); arrow != -1) {
        // Now the base itself is the arrow and the script is its label, so the label keeps its own
        // side: under with 41, over with 42.
        auto* node = long_arrow(hasUnder ? 41 : 42, arrow);
        return ReadChildNode(children, copy, hasUnder ? node->GetUnderBox() : node->GetOverBox(), 2, 0);
      }
      // A sign with a script only above it gets no limits and can still end as an accent or a
      // script.
      if (hasUnder) {
        cml_integral_row integral{};
        if (find_integral_by_unicode(baseChar.code, platform, version, integral)) {
          auto* node = parent->AppendChild(std::make_unique<CMlIntegral>(template_int_under_box, integral.flag != 0,
                                                                         integral.family, integral.count));
          return limits(node, node->lowerLimit, node->upperLimit, node->integrand);
        }
        cml_big_operator_row bigOperator{};
        if (find_big_operator_by_unicode(baseChar.code, platform, version, bigOperator)) {
          auto* node = parent->AppendChild(std::make_unique<CMlSum>(template_op_under_box, bigOperator.id));
          return limits(node, node->lowerLimit, node->upperLimit, node->operand);
        }
      }
    }
    const bool macAccents = params.platform == platform_mac && params.version >= 510;
    // An accent over an empty slot stays over its slot, as the accent template.
    if (hasOver && scriptChar.one && (baseChar.one || baseChar.none || macAccents)) {
      if (const int kind = find_accent_by_char(scriptChar.code, platform, version); kind != -1) {
        // A base of one character passes -1; an empty slot or a longer base names the upper accent
        // template.
        auto* node = parent->AppendChild(
            std::make_unique<CMlAccent>(2, kind, baseChar.one ? -1 : static_cast<int>(template_upper_accent)));
        node->attribute = style;
        return ReadElement(base, style, node->GetBase(), nullptr, nullptr, false);
      }
    }
  }

  // Reached from both branches when no table knew the character, or when base and script are
  // longer than one run.
  auto* node = parent->AppendChild(std::make_unique<CMlScript>(hasUnder && hasOver ? template_under_over_script
                                                               : hasUnder          ? template_under_script
                                                                                   : template_over_script));
  node->attribute = copy;
  if (!ReadElement(base, copy, node->GetBase(), nullptr, nullptr, false)) return false;
  if (hasUnder && !ReadChildNode(children, copy, node->GetLower(), 2, 0)) return false;
  return !hasOver || ReadChildNode(children, copy, node->GetUpper(), hasUnder ? 3 : 2, 0);
}

// Splits the children at mprescripts into scripts after and before the base. For X, a, b,
// mprescripts, c, d the marker is at 3, so postCount is 3 - 1 = 2 and preCount is 6 - 3 - 1 = 2,
// one pair on each side.
bool CMlMathML::ReadMMultiScript(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent) {
  const CMlElementList children = ElementsOf(element);
  if (children.empty()) return Fail(cml_error_illegal_mathml, "CMlMathML::ReadChildNode");
  // The size stands for "no marker", so all children after the base count as post scripts.
  std::size_t prescripts = children.size();
  for (std::size_t i = 1; i < children.size(); ++i) {
    if (children[i].GetNodeName() == "mprescripts") {
      prescripts = i;
      break;
    }
  }
  const std::size_t postCount = prescripts - 1;
  // The test is needed because the sizes are unsigned: without a marker the subtraction would wrap
  // around to a huge count.
  const std::size_t preCount = prescripts < children.size() ? children.size() - prescripts - 1 : 0;
  // Rounded up, so an odd script at the end still gets a pair: 3 scripts make 2 pairs.
  const int postPairs = static_cast<int>((postCount + 1) / 2);
  const int prePairs = static_cast<int>((preCount + 1) / 2);
  const CMlXMLNode& base = children[0];
  std::string text;
  int code = 0;
  int runs = 0;
  GetFirstCharacter(base, text, code, runs);

  // One leading pair with an empty subscript and nothing behind the base may be a reversed prime.
  // preCount of 2 guarantees that prescripts + 1 and + 2 are valid indices.
  if (prePairs == 1 && postPairs == 0 && preCount == 2 && children[prescripts + 1].GetNodeName() == "none") {
    std::string scriptText;
    int scriptCode = 0;
    int scriptRuns = 0;
    GetFirstCharacter(children[prescripts + 2], scriptText, scriptCode, scriptRuns);
    const int kind = scriptRuns == 1 ? find_reversed_prime_by_char(scriptCode, params.platform, params.version) : -1;
    if (kind != -1 && (runs == 1 || (params.platform == platform_mac && params.version >= 510))) {
      auto* node = parent->AppendChild(
          std::make_unique<CMlAccent>(0, kind, runs == 1 ? -1 : static_cast<int>(template_left_accent)));
      node->attribute = style;
      return ReadElement(base, style, node->GetBase(), nullptr, nullptr, false);
    }
  }

  CMlAttribute copy = style;
  ReadStyleAttributes(element, copy);
  // Must be created with the same pair counts that read_pairs runs through, since pair numbers
  // index its boxes.
  auto* node = parent->AppendChild(std::make_unique<CMlMultiScript>(prePairs, postPairs));
  node->attribute = copy;
  if (!ReadElement(base, copy, node->GetBase(), nullptr, nullptr, false)) return false;
  // Two elements to a pair, the subscript first; "none" marks an empty place.
  const auto read_pairs = [&](std::size_t from, std::size_t count, bool post) {
    for (std::size_t i = 0; i < count; i += 2) {
      const int pair = static_cast<int>(i / 2);
      const CMlXMLNode& first = children[from + i];
      // Null when the count is odd and the last pair has only its first half: with count 3 and i
      // at 2 there is no partner.
      const CMlXMLNode* second = i + 1 < count ? &children[from + i + 1] : nullptr;
      CMlBox* sub = post ? node->GetPostSubscript(pair) : node->GetPreSubscript(pair);
      CMlBox* sup = post ? node->GetPostSuperscript(pair) : node->GetPreSuperscript(pair);
      int kind = 0;
      if (first.GetNodeName() != "none") {
        if (!ReadElement(first, copy, sub, nullptr, nullptr, false)) return false;
        if (second == nullptr || second->GetNodeName() == "none") {
          kind = post ? template_subscript : template_lsubscript;
        } else {
          kind = post ? template_subscript_superscript : template_lsubscript_lsuperscript;
          if (!ReadElement(*second, copy, sup, nullptr, nullptr, false)) return false;
        }
      } else {
        // An empty first place leaves the subscript box alone and marks the pair as a superscript.
        kind = post ? template_superscript : template_lsuperscript;
        if (second != nullptr && !ReadElement(*second, copy, sup, nullptr, nullptr, false)) return false;
      }
      if (post) {
        node->SetPostScriptKind(pair, kind);
      } else {
        node->SetPreScriptKind(pair, kind);
      }
    }
    return true;
  };
  // Without mprescripts the second call starts past the end, but its count of 0 keeps the loop
  // from touching any child.
  return read_pairs(1, postCount, true) && read_pairs(prescripts + 1, preCount, false);
}
