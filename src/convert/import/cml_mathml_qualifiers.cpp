// Content operators steered by qualifiers: bound variables, limits, conditions and domains. Bound
// variables and degrees are read as the elements they are, so a name keeps all its characters.
#include <algorithm>

#include "convert/import/cml_mathml.h"
#include "convert/tree/cml_accent.h"
#include "convert/tree/cml_box.h"
#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_fence.h"
#include "convert/tree/cml_fraction.h"
#include "convert/tree/cml_integral.h"
#include "convert/tree/cml_multi_script.h"
#include "convert/tree/cml_script.h"
#include "convert/tree/cml_sum.h"
#include "model/elements/celem_operators.h"
#include "model/settings/symbol_ids.h"
#include "model/tree/stretchy_codes.h"
#include "model/tree/template_ids.h"

namespace {

// Turns qualified content operators such as integrals, derivatives, sums, quantifiers, sets and
// lambdas into template nodes appended under a parent. A reader locates its qualifiers as indices
// into the element list, picks a layout from those present, then fills the boxes through
// ReadElement, ReadChildren and WriteText. The helpers share one convention: an index counts from
// the front of the whole list even when the search begins at start, and -1 means absent. What goes
// into a box is appended in call order, so the order of the reads is the order on the page. A
// nested read that fails makes the reader return false at once.
bool is_qualifier(const std::string& name) {
  // A name missing from this set is taken for an operand, so it could be picked as the body or
  // upset the operand counts that ReadInt and ReadSum test.
  return name == "bvar" || name == "lowlimit" || name == "uplimit" || name == "condition" ||
         name == "domainofapplication" || name == "degree" || name == "logbase" || name == "momentabout";
}

// Index (in the whole list) of the first element of that name at or after start; -1 when none.
int index_of(const CMlElementList& list, const std::string& name, std::size_t start) {
  // A later start skips leading elements, yet the result still indexes the list itself: with start
  // 1 and a match in second place it is 1, not 0.
  for (std::size_t i = start; i < list.size(); ++i) {
    if (list[i].GetNodeName() == name) return static_cast<int>(i);
  }
  return -1;
}

// The operands: the elements from start that are not qualifiers.
std::vector<std::size_t> operands_of(const CMlElementList& list, std::size_t start) {
  // Indices are kept rather than nodes, so a caller can count the operands, test the name of the
  // first and still refer to the element inside the list.
  std::vector<std::size_t> operands;
  for (std::size_t i = start; i < list.size(); ++i) {
    if (!is_qualifier(list[i].GetNodeName())) operands.push_back(i);
  }
  return operands;
}

// The first operand after the last of the given qualifier indices (-1 entries are absent ones); -1 when none.
int body_after(const CMlElementList& list, std::initializer_list<int> qualifiers) {
  // Beginning at -1 gives absent qualifiers no weight in the maximum and keeps last + 1 from going
  // below zero before the cast. For {2, -1} the search starts at 3.
  int last = -1;
  for (const int index : qualifiers) last = std::max(last, index);
  for (std::size_t i = static_cast<std::size_t>(last + 1); i < list.size(); ++i) {
    // Qualifiers behind the last given one are passed over as well, so a caller needs to name just
    // the first bvar: for bvar, bvar, body and the index 0 the result is 2.
    if (!is_qualifier(list[i].GetNodeName())) return static_cast<int>(i);
  }
  return -1;
}

// A bound variable: the variable element and its degree element.
struct bound_variable {
  // Stays false for a bvar that is absent or holds nothing but a degree; variable has content only
  // when this is true.
  bool found = false;
  CMlXMLNode variable;
  // Independent of found, and has to be tested before degree is read.
  bool hasDegree = false;
  CMlXMLNode degree;
};

// Sorts the children of one bvar by name, so the degree may stand before or after the variable.
// The first of each kind wins and later ones are ignored.
bound_variable bvar_of(const CMlXMLNode& bvar) {
  bound_variable result;
  for (const CMlXMLNode& child : CMlMathML::ElementsOf(bvar)) {
    if (child.GetNodeName() == "degree") {
      // The flag is tested before it is set on the next line; the other way round the first degree
      // would never be stored.
      if (!result.hasDegree) result.degree = child;
      result.hasDegree = true;
    } else if (!result.found) {
      result.variable = child;
      result.found = true;
    }
  }
  return result;
}

// The n-th bound variable of the list (1-based).
bound_variable nth_bvar(const CMlElementList& list, int n) {
  CMlXMLNode bvar;
  // A missing bvar yields a default result with both flags false, so callers test found instead of
  // handling an error.
  if (CMlMathML::FindElementByName(list, "bvar", n, 0, bvar) == -1) return {};
  return bvar_of(bvar);
}

}  // namespace

// Settles layout, limits and body first and appends the integral only once a body is known, so its
// own checks reject malformed input before parent is touched. The sources are tried in a fixed
// order: a lowlimit with an uplimit, a condition or domain, an interval operand, and last a bare
// integrand.
bool CMlMathML::ReadInt(const CMlXMLNode&, const CMlElementList& list, const CMlAttribute& style, CMlTemplate* parent,
                        std::size_t start) {
  const bound_variable bvar = nth_bvar(list, 1);
  const int low = index_of(list, "lowlimit", start);
  const int up = index_of(list, "uplimit", start);
  const int condition = index_of(list, "condition", start);
  const int domain = index_of(list, "domainofapplication", start);
  const std::vector<std::size_t> operands = operands_of(list, start);
  int layout = template_int_box;
  // Both point at nodes owned by list or interval; null means the chosen layout has no such limit.
  const CMlXMLNode* lower = nullptr;
  const CMlXMLNode* upper = nullptr;
  // Declared at this level because lower and upper may point into it until the limits are read.
  // Inside the branch it would be destroyed too early and leave both dangling.
  CMlElementList interval;
  int body = -1;
  // Both limits are needed for this layout; one alone leaves the choice to the branches below.
  if (low != -1 && up != -1) {
    layout = template_int_sub_super_box;
    lower = &list[static_cast<std::size_t>(low)];
    upper = &list[static_cast<std::size_t>(up)];
    // The later of the two indices counts, so the limits may stand in either order: lowlimit at 3
    // and uplimit at 2 start the search at 4.
    body = body_after(list, {low, up});
  } else if (condition != -1 || domain != -1) {
    // A condition outranks a domain when both are present, and the whole element goes below the
    // sign.
    const int qualifier = condition != -1 ? condition : domain;
    layout = template_int_sub_box;
    lower = &list[static_cast<std::size_t>(qualifier)];
    body = body_after(list, {qualifier});
  } else if (!operands.empty() && list[operands.front()].GetNodeName() == "interval" && operands.size() == 2) {
    // Exactly two operands are required here, the interval and then the body. An interval from 0
    // to 1 followed by f gives the lower limit 0, the upper limit 1 and the integrand f.
    interval = ElementsOf(list[operands.front()]);
    // Elements 0 and 1 are addressed without further checks below, so the interval must have two
    // ends.
    if (interval.size() != 2) return Fail(cml_error_illegal_mathml, "CMlMathML::ReadInt");
    layout = template_int_sub_super_box;
    lower = &interval[0];
    upper = &interval[1];
    body = static_cast<int>(operands[1]);
  } else if (operands.size() == 1) {
    body = static_cast<int>(operands.front());
  } else {
    return Fail(cml_error_illegal_mathml, "CMlMathML::ReadInt");
  }
  // Catches a list with nothing but qualifiers after the limits, before -1 could be cast to a huge
  // index.
  if (body == -1) return Fail(cml_error_illegal_mathml, "CMlMathML::ReadInt");
  auto* integral = parent->AppendChild(std::make_unique<CMlIntegral>(layout, true, ring_none, 1));
  integral->attribute = style;
  if (lower != nullptr && !ReadElement(*lower, style, integral->lowerLimit, nullptr, nullptr, false)) return false;
  if (upper != nullptr && !ReadElement(*upper, style, integral->upperLimit, nullptr, nullptr, false)) return false;
  if (!ReadElement(list[static_cast<std::size_t>(body)], style, integral->integrand, nullptr, nullptr, false)) {
    return false;
  }
  // The differential shares the integrand box, so it must follow the body: the body f with the
  // variable x reads f, d, x.
  if (!bvar.found) return true;
  return WriteText("d", style, integral->integrand) &&
         ReadElement(bvar.variable, style, integral->integrand, nullptr, nullptr, false);
}

// With a bound variable this builds a fraction, and a degree goes both on the upper d and on the
// variable below, as in d²f over dx². Without one the function gets a prime. The first bvar and
// the first operand are the ones used.
bool CMlMathML::ReadDiff(const CMlXMLNode&, const CMlElementList& list, const CMlAttribute& style, CMlTemplate* parent,
                         std::size_t start) {
  const bound_variable bvar = nth_bvar(list, 1);
  const std::vector<std::size_t> operands = operands_of(list, start);
  // Guards the front() call below and comes before anything is appended.
  if (operands.empty()) return Fail(cml_error_illegal_mathml, "CMlMathML::ReadDiff");
  const CMlXMLNode& function = list[operands.front()];
  if (bvar.found) {
    auto* fraction = parent->AppendChild(std::make_unique<CMlFraction>(template_vertical_fraction, stretchy_unknown));
    fraction->attribute = style;
    // Appends a script to target whose base is an element or, when base is null, the given text.
    // It reads bvar.degree without a test, so it may be called only when hasDegree is true.
    const auto scripted = [&](CMlTemplate* target, const CMlXMLNode* base, const char* text) {
      auto* script = target->AppendChild(std::make_unique<CMlMultiScript>(0, 1));
      script->attribute = style;
      script->SetPostScriptKind(0, template_superscript);
      const bool based = base != nullptr ? ReadElement(*base, style, script->GetBase(), nullptr, nullptr, false)
                                         : WriteText(text, style, script->GetBase());
      return based && ReadChildren(bvar.degree, style, script->GetPostSuperscript(0));
    };
    // This d and the variable share the denominator box, so it has to be written before either
    // branch adds the variable.
    if (!WriteText("d", style, fraction->GetDenominator())) return false;
    if (bvar.hasDegree) {
      if (!scripted(fraction->GetDenominator(), &bvar.variable, nullptr)) return false;
      if (!scripted(fraction->GetNumerator(), nullptr, "d")) return false;
    } else {
      if (!ReadElement(bvar.variable, style, fraction->GetDenominator(), nullptr, nullptr, false)) return false;
      if (!WriteText("d", style, fraction->GetNumerator())) return false;
    }
    // The function stands inside the numerator behind the d, whereas ReadPartialDiff puts it after
    // the fraction.
    return ReadElement(function, style, fraction->GetNumerator(), nullptr, nullptr, false);
  }
  std::string text;
  int code = 0;
  int runs = 0;
  GetFirstCharacter(function, text, code, runs);
  // A function with a single text run takes the accent template; one with more runs, or none, gets
  // a script with an apostrophe in the upper box.
  if (runs == 1) {
    auto* prime = parent->AppendChild(std::make_unique<CMlAccent>(1, 5, -1));
    prime->attribute = style;
    return ReadElement(function, style, prime->GetBase(), nullptr, nullptr, false);
  }
  auto* script = parent->AppendChild(std::make_unique<CMlScript>(template_op_super));
  script->attribute = style;
  return ReadElement(function, style, script->GetBase(), nullptr, nullptr, false) &&
         WriteText("'", style, script->GetUpper());
}

// The order of a partial derivative is the sum of the orders of its variables, each 1 unless its
// degree says otherwise; a degree element of the whole derivative overrides them.
bool CMlMathML::ReadPartialDiff(const CMlXMLNode&, const CMlElementList& list, const CMlAttribute& style,
                                CMlTemplate* parent, std::size_t start) {
  const int bvars = CountBvar(list);
  const std::vector<std::size_t> operands = operands_of(list, start);
  // Without variables the operator is a D whose subscript is the first element from start,
  // followed by the second. ReadChildNode counts from 1, hence the numbers 1 and 2.
  if (bvars == 0) {
    auto* script = parent->AppendChild(std::make_unique<CMlMultiScript>(0, 1));
    script->attribute = style;
    script->SetPostScriptKind(0, template_subscript);
    return WriteText("D", style, script->GetBase()) && ReadChildNode(list, style, script->GetPostSubscript(0), 1, start) &&
           ReadChildNode(list, style, parent, 2, start);
  }
  auto* fraction = parent->AppendChild(std::make_unique<CMlFraction>(template_vertical_fraction, stretchy_unknown));
  fraction->attribute = style;
  std::vector<bound_variable> variables;
  bool anyDegree = false;
  for (int k = 1; k <= bvars; ++k) {
    const bound_variable bvar = nth_bvar(list, k);
    // A bvar without a variable adds neither a sign nor a term to the order, which is why
    // variables.size() and not bvars is used further down.
    if (!bvar.found) continue;
    variables.push_back(bvar);
    anyDegree = anyDegree || bvar.hasDegree;
    // One sign is written for each variable, so x and y give ∂x∂y in the denominator.
    if (!CreateSymbol(symbol_partial, style, fraction->GetDenominator())) return false;
    if (!bvar.hasDegree) {
      if (!ReadElement(bvar.variable, style, fraction->GetDenominator(), nullptr, nullptr, false)) return false;
      continue;
    }
    auto* script = fraction->GetDenominator()->AppendChild(std::make_unique<CMlMultiScript>(0, 1));
    script->attribute = style;
    script->SetPostScriptKind(0, template_superscript);
    if (!ReadElement(bvar.variable, style, script->GetBase(), nullptr, nullptr, false) ||
        !ReadChildren(bvar.degree, style, script->GetPostSuperscript(0))) {
      return false;
    }
  }
  // Sees only degree elements that are direct members of the list; those nested in a bvar are kept
  // in variables.
  const int totalDegree = index_of(list, "degree", start);
  // Order one is left unwritten: a single variable with no degree anywhere gets a bare ∂ above.
  const bool first = totalDegree == -1 && !anyDegree && variables.size() <= 1;
  if (first) {
    if (!CreateSymbol(symbol_partial, style, fraction->GetNumerator())) return false;
  } else {
    auto* script = fraction->GetNumerator()->AppendChild(std::make_unique<CMlMultiScript>(0, 1));
    script->attribute = style;
    script->SetPostScriptKind(0, template_superscript);
    if (!CreateSymbol(symbol_partial, style, script->GetBase())) return false;
    CMlTemplate* order = script->GetPostSuperscript(0);
    if (totalDegree != -1) {
      if (!ReadChildren(list[static_cast<std::size_t>(totalDegree)], style, order)) return false;
    } else if (!anyDegree) {
      // With no degree at all the order is simply the number of variables, so x and y give 2.
      if (!WriteText(std::to_string(variables.size()), style, order)) return false;
    } else {
      // A degree can be any expression, so the terms are written side by side and not added up: x
      // with degree 2 and y without one give 2+1, and a degree n for x gives n+1.
      for (std::size_t k = 0; k < variables.size(); ++k) {
        if (k > 0 && !WriteText("+", style, order)) return false;
        const bool read = variables[k].hasDegree ? ReadChildren(variables[k].degree, style, order)
                                                 : WriteText("1", style, order);
        if (!read) return false;
      }
    }
  }
  // An operator without a function is accepted and leaves the fraction on its own.
  if (operands.empty()) return true;
  return ReadElement(list[operands.front()], style, parent, nullptr, nullptr, false);
}

// Picks the layout from the qualifiers, appends the sign and then fills its boxes. The limits come
// from a lowlimit first, then from a condition, then from a domain; the body is searched behind
// whichever was used.
bool CMlMathML::ReadSum(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style,
                        CMlTemplate* parent, std::size_t start) {
  const int symbol = op.GetNodeName() == "sum" ? 450 : 389;
  const bound_variable bvar = nth_bvar(list, 1);
  const int low = index_of(list, "lowlimit", start);
  const int up = index_of(list, "uplimit", start);
  const int condition = index_of(list, "condition", start);
  const int domain = index_of(list, "domainofapplication", start);
  const std::vector<std::size_t> operands = operands_of(list, start);
  int layout = template_op_box;
  if (low != -1) {
    // An uplimit counts only beside a lowlimit, since the upper box is filled only in the branch
    // for low.
    layout = up != -1 ? template_op_sub_super_box : template_op_sub_box;
  } else if (condition != -1 || domain != -1) {
    layout = template_op_sub_box;
  } else if (operands.size() != 1) {
    // With no qualifier to mark where the body starts, exactly one operand must be present. This
    // also makes operands.front() valid in the branch for template_op_box.
    return Fail(cml_error_illegal_mathml, "CMlMathML::ReadSum");
  }
  auto* sum = parent->AppendChild(std::make_unique<CMlSum>(layout, symbol));
  sum->attribute = style;
  int body = -1;
  if (layout == template_op_box) {
    body = static_cast<int>(operands.front());
  } else if (low != -1) {
    // The variable and the equals sign lead the lower limit: variable i with lowlimit 1 reads i=1,
    // and without a variable the limit is just 1.
    if (bvar.found && (!ReadElement(bvar.variable, style, sum->lowerLimit, nullptr, nullptr, false) ||
                       !WriteText("=", style, sum->lowerLimit))) {
      return false;
    }
    if (!ReadElement(list[static_cast<std::size_t>(low)], style, sum->lowerLimit, nullptr, nullptr, false)) {
      return false;
    }
    if (up != -1 && !ReadElement(list[static_cast<std::size_t>(up)], style, sum->upperLimit, nullptr, nullptr, false)) {
      return false;
    }
    // up may be -1 here, which body_after ignores.
    body = body_after(list, {low, up});
  } else {
    const int qualifier = condition != -1 ? condition : domain;
    if (!ReadElement(list[static_cast<std::size_t>(qualifier)], style, sum->lowerLimit, nullptr, nullptr, false)) {
      return false;
    }
    body = body_after(list, {qualifier});
  }
  // The sign is already in parent at this point, unlike in ReadInt. The test must precede the cast
  // below, which would turn -1 into a huge index.
  if (body == -1) return Fail(cml_error_illegal_mathml, "CMlMathML::ReadSum");
  return ReadElement(list[static_cast<std::size_t>(body)], style, sum->operand, nullptr, nullptr, false);
}

// Puts "lim" over its qualifier and appends the body after that script, directly in parent.
bool CMlMathML::ReadLimit(const CMlXMLNode&, const CMlElementList& list, const CMlAttribute& style,
                          CMlTemplate* parent, std::size_t start) {
  const bound_variable bvar = nth_bvar(list, 1);
  const int low = index_of(list, "lowlimit", start);
  const int condition = index_of(list, "condition", start);
  const int domain = index_of(list, "domainofapplication", start);
  auto* limit = parent->AppendChild(std::make_unique<CMlScript>(template_op_under));
  limit->attribute = style;
  if (!WriteText("lim", style, limit->GetBase())) return false;
  CMlTemplate* under = limit->GetLower();
  int qualifier = -1;
  // A condition replaces the variable and the limit below the word, since it is a complete
  // statement such as x→0. A domain does so only when there is no lowlimit.
  if (condition != -1 || (low == -1 && domain != -1)) {
    qualifier = condition != -1 ? condition : domain;
    if (!ReadElement(list[static_cast<std::size_t>(qualifier)], style, under, nullptr, nullptr, false)) return false;
  } else {
    if (bvar.found && !ReadElement(bvar.variable, style, under, nullptr, nullptr, false)) return false;
    if (low != -1) {
      qualifier = low;
      // The arrow needs something on its left, so it is left out when no variable was read: x and
      // 0 give x→0, while 0 alone stays 0.
      if (bvar.found && !CreateSymbol(symbol_rightarrow, style, under)) return false;
      if (!ReadElement(list[static_cast<std::size_t>(low)], style, under, nullptr, nullptr, false)) return false;
    }
  }
  // The first bvar is included because qualifier stays -1 when the variable stands alone. With
  // bvar at 1 and lowlimit at 2 the search for the body starts at 3.
  const int body = body_after(list, {qualifier, index_of(list, "bvar", start)});
  if (body == -1) return true;
  return ReadElement(list[static_cast<std::size_t>(body)], style, parent, nullptr, nullptr, false);
}

// Writes the quantifier, then the condition or else the variable, a colon, the last element of the
// list and finally the domain if there is one.
bool CMlMathML::ReadForall(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style,
                           CMlTemplate* parent, std::size_t start) {
  const int symbol = op.GetNodeName() == "forall" ? 195 : 192;
  const bound_variable bvar = nth_bvar(list, 1);
  const int domain = index_of(list, "domainofapplication", start);
  const int condition = index_of(list, "condition", start);
  // Requires a variable or a condition. This keeps condition from being -1 in the else branch
  // below and guarantees that list.back() has an element to return.
  if (!bvar.found && condition == -1) return Fail(cml_error_illegal_mathml, "CMlMathML::ReadForall");
  if (!CreateSymbol(symbol, style, parent)) return false;
  if (bvar.found && condition == -1) {
    if (!ReadElement(bvar.variable, style, parent, nullptr, nullptr, false)) return false;
  } else if (!ReadElement(list[static_cast<std::size_t>(condition)], style, parent, nullptr, nullptr, false)) {
    return false;
  }
  if (!WriteText(":", style, parent)) return false;
  // The body is taken by position and not with body_after, so it has to be the last element.
  if (!ReadElement(list.back(), style, parent, nullptr, nullptr, false)) return false;
  return domain == -1 || ReadElement(list[static_cast<std::size_t>(domain)], style, parent, nullptr, nullptr, false);
}

// Writes the operator's name and a fence in braces. Inside stands either a body with its condition
// or the plain list of elements.
bool CMlMathML::ReadMaxMin(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style,
                           CMlTemplate* parent, std::size_t start) {
  if (CountElements(list, start) < 2) return Fail(cml_error_illegal_mathml, "CMlMathML::ReadMaxMin");
  const int bvars = CountBvar(list);
  const bound_variable bvar = nth_bvar(list, 1);
  // A bound variable makes the content read as a description, as in {x|x<5}; otherwise it is an
  // enumeration, as in {a,b}.
  const std::string separator = bvars > 0 ? "|" : ",";
  const int condition = index_of(list, "condition", start);
  if (!WriteText(op.GetNodeName(), style, parent)) return false;
  CMlFence* fence = CreateFence("{", "}", 0, 0, style, parent);
  if (fence == nullptr) return false;
  CMlTemplate* inside = fence->GetBox();
  if (bvar.found && condition != -1) {
    // Without a body the variable itself takes its place before the bar, so there is text on both
    // sides of it.
    const int body = body_after(list, {condition, index_of(list, "bvar", start)});
    const bool read = body != -1 ? ReadElement(list[static_cast<std::size_t>(body)], style, inside, nullptr, nullptr, false)
                                 : ReadElement(bvar.variable, style, inside, nullptr, nullptr, false);
    return read && WriteText(separator, style, inside) &&
           ReadElement(list[static_cast<std::size_t>(condition)], style, inside, nullptr, nullptr, false);
  }
  return ReadSeparated(list, start, separator, style, inside);
}

// Without a bound variable the sign is an infix between the elements; with one it becomes the base
// of an under script, followed by the body.
bool CMlMathML::ReadUnionIntersect(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style,
                                   CMlTemplate* parent, std::size_t start) {
  const int symbol = op.GetNodeName() == "union" ? 147 : 128;
  const bound_variable bvar = nth_bvar(list, 1);
  if (!bvar.found) {
    for (std::size_t i = start; i < list.size(); ++i) {
      // Written before each element but the first, so three elements get two signs and one element
      // gets none.
      if (i > start && !CreateSymbol(symbol, style, parent)) return false;
      if (!ReadElement(list[i], style, parent, nullptr, nullptr, false)) return false;
    }
    return true;
  }
  auto* script = parent->AppendChild(std::make_unique<CMlScript>(template_under_script));
  script->attribute = style;
  if (!CreateSymbol(symbol, style, script->GetBase())) return false;
  if (!ReadElement(bvar.variable, style, script->GetLower(), nullptr, nullptr, false)) return false;
  const int condition = index_of(list, "condition", start);
  const int domain = index_of(list, "domainofapplication", start);
  const int qualifier = condition != -1 ? condition : domain;
  // The qualifier is appended to the same lower box, right behind the variable.
  if (qualifier != -1 &&
      !ReadElement(list[static_cast<std::size_t>(qualifier)], style, script->GetLower(), nullptr, nullptr, false)) {
    return false;
  }
  // A missing qualifier is -1 and drops out, leaving the bvar to mark where the search begins.
  const int body = body_after(list, {qualifier, index_of(list, "bvar", start)});
  return body == -1 || ReadElement(list[static_cast<std::size_t>(body)], style, parent, nullptr, nullptr, false);
}

// Builds an optional leading sign or word and then a fence around the operands: angle brackets for
// mean and moment, round ones for the rest.
bool CMlMathML::ReadMean(const CMlXMLNode& op, const CMlElementList& list, const CMlAttribute& style,
                         CMlTemplate* parent, std::size_t start) {
  const std::string name = op.GetNodeName();
  if ((name == "sdev" || name == "variance") && !CreateSymbol(symbol_sigma, style, parent)) return false;
  if ((name == "median" || name == "mode") && !WriteText(name, style, parent)) return false;
  CMlTemplate* target = parent;
  if (name == "variance") {
    if (!WriteScriptedText("", "2", style, parent)) return false;
    // Relies on WriteScriptedText having just appended a CMlMultiScript as the last child of
    // parent, because the cast is unchecked. The fence then goes into its empty base, so the 2
    // stands on the fence as a whole.
    target = static_cast<CMlMultiScript*>(parent->GetChild(parent->GetChildCount() - 1))->GetBase();
  }
  const bool angles = name == "mean" || name == "moment";
  auto* fence = target->AppendChild(std::make_unique<CMlFence>(
      template_left_right, angles ? stretchy_langle : stretchy_lparen, angles ? stretchy_rangle : stretchy_rparen));
  fence->attribute = style;
  // From here on only a moment is left; its operands and degree go into a script inside the angle
  // brackets, as in ⟨X³⟩.
  if (name != "moment") return ReadSeparated(list, start, ",", style, fence->GetBox());
  auto* script = fence->GetBox()->AppendChild(std::make_unique<CMlMultiScript>(0, 1));
  script->attribute = style;
  script->SetPostScriptKind(0, template_superscript);
  const int degree = index_of(list, "degree", start);
  if (degree != -1 && !ReadChildren(list[static_cast<std::size_t>(degree)], style, script->GetPostSuperscript(0))) {
    return false;
  }
  // operands_of drops the degree, which is already in the superscript, and the momentabout
  // element, so the base holds operands alone.
  std::vector<std::size_t> operands = operands_of(list, start);
  for (std::size_t k = 0; k < operands.size(); ++k) {
    if (k > 0 && !WriteText(",", style, script->GetBase())) return false;
    if (!ReadElement(list[operands[k]], style, script->GetBase(), nullptr, nullptr, false)) return false;
  }
  return true;
}

// Searches from index 0, because the children of a set or list are taken directly from the element
// with no operator in front.
bool CMlMathML::ReadSetList(const CMlXMLNode& element, const std::string& name, const CMlAttribute& style,
                            CMlTemplate* parent) {
  const CMlElementList list = ElementsOf(element);
  const int condition = index_of(list, "condition", 0);
  const int bvars = CountBvar(list);
  CMlFence* fence = name == "set" ? CreateFence("{", "}", 0, 0, style, parent) : CreateFence("[", "]", 0, 0, style, parent);
  if (fence == nullptr) return false;
  CMlTemplate* inside = fence->GetBox();
  // The form with a bar needs variables and a condition together; if either is missing the
  // children are listed with commas.
  if (bvars == 0 || condition == -1) return ReadSeparated(list, 0, ",", style, inside);
  for (int k = 1; k <= bvars; ++k) {
    const bound_variable bvar = nth_bvar(list, k);
    if (!bvar.found) continue;
    // Two variables x and y with a condition read x,y| and then the condition.
    if (k > 1 && !WriteText(",", style, inside)) return false;
    if (!ReadElement(bvar.variable, style, inside, nullptr, nullptr, false)) return false;
  }
  return WriteText("|", style, inside) &&
         ReadElement(list[static_cast<std::size_t>(condition)], style, inside, nullptr, nullptr, false);
}

// With bound variables this gives a lambda sign and a fence such as (x,y:D,f). Without them it
// gives the body with the domain as its subscript.
bool CMlMathML::ReadLambda(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent) {
  const CMlElementList list = ElementsOf(element);
  if (list.size() < 2) return Fail(cml_error_illegal_mathml, "CMlMathML::ReadLambda");
  const int bvars = CountBvar(list);
  const int domain = index_of(list, "domainofapplication", 0);
  // Only the first bvar is named; body_after steps over the others, as they are qualifiers too.
  const int body = body_after(list, {domain, index_of(list, "bvar", 0)});
  if (bvars == 0) {
    // The subscript form needs both parts, and both indices are cast below.
    if (domain == -1 || body == -1) return Fail(cml_error_illegal_mathml, "CMlMathML::ReadLambda");
    auto* script = parent->AppendChild(std::make_unique<CMlMultiScript>(0, 1));
    script->attribute = style;
    script->SetPostScriptKind(0, template_subscript);
    return ReadElement(list[static_cast<std::size_t>(body)], style, script->GetBase(), nullptr, nullptr, false) &&
           ReadElement(list[static_cast<std::size_t>(domain)], style, script->GetPostSubscript(0), nullptr, nullptr,
                       false);
  }
  if (body == -1) return Fail(cml_error_illegal_mathml, "CMlMathML::ReadLambda");
  if (!CreateSymbol(symbol_lambda, style, parent)) return false;
  CMlFence* fence = CreateFence("(", ")", 0, 0, style, parent);
  if (fence == nullptr) return false;
  CMlTemplate* inside = fence->GetBox();
  for (int k = 1; k <= bvars; ++k) {
    const bound_variable bvar = nth_bvar(list, k);
    if (!bvar.found) continue;
    if (k > 1 && !WriteText(",", style, inside)) return false;
    if (!ReadElement(bvar.variable, style, inside, nullptr, nullptr, false)) return false;
  }
  // The domain follows the last variable after a colon, so it must be read before the comma that
  // introduces the body.
  if (domain != -1 && (!WriteText(":", style, inside) ||
                       !ReadElement(list[static_cast<std::size_t>(domain)], style, inside, nullptr, nullptr, false))) {
    return false;
  }
  return WriteText(",", style, inside) &&
         ReadElement(list[static_cast<std::size_t>(body)], style, inside, nullptr, nullptr, false);
}
