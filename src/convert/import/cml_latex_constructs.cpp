// The LaTeX construct handlers: fractions, roots, boxes, decorations, accents, arrows, fences, functions,
// spaces, offsets, phantoms, fonts, colours and text.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

#include "convert/import/cml_latex.h"
#include "convert/import/cml_latex_tables.h"
#include "convert/tree/cml_accent.h"
#include "convert/tree/cml_box.h"
#include "convert/tree/cml_character.h"
#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_fence.h"
#include "convert/tree/cml_fraction.h"
#include "convert/tree/cml_long_arrow.h"
#include "convert/tree/cml_matrix.h"
#include "convert/tree/cml_phantom.h"
#include "convert/tree/cml_report.h"
#include "convert/tree/cml_root.h"
#include "convert/tree/cml_script.h"
#include "convert/tree/cml_space.h"
#include "convert/tree/cml_space_table.h"
#include "convert/tree/cml_symbol_lookups.h"
#include "convert/tree/cml_temp_box.h"
#include "convert/tree/cml_through.h"
#include "convert/tree/cml_under_over.h"
#include "model/tree/stretchy_codes.h"
#include "model/tree/template_ids.h"

namespace {

// Goes with the command's own text into AddConverterWarning. The warning does not always mean lost
// content: CreateFence, ReadRaise and ReadLap warn and still read the argument, while
// ReadUnderOver or ReadMSpace append nothing for a command they cannot place.
constexpr const char* ignored = "The Command was ignored";
// The own style number of text.
constexpr int text_style = 7;

// One row ties a command, spelled with its backslash as in element.text, to the two numbers handed
// to CMlUnderOver.
struct decoration_row {
  std::string_view command;
  int templateId;
  int code;
};

constexpr decoration_row under_over_rows[] = {
    {"\\overline", 46, 23},
    {"\\underline", 45, 23},
    {"\\overbrace", 46, 15},
    {"\\underbrace", 45, 16},
    {"\\overbracket", 46, 17},
    {"\\underbracket", 45, 18},
    {"\\overparen", 46, 19},
    {"\\underparen", 45, 20},
    {"\\widetilde", 46, 41},
    {"\\widehat", 46, 42},
};

constexpr decoration_row arrow_rows[] = {
    {"\\overrightarrow", 44, 30},
    {"\\overleftarrow", 44, 29},
    {"\\overleftrightarrow", 44, 31},
    {"\\overrightharpoon", 44, 53},
    {"\\overleftharpoon", 44, 51},
    {"\\underleftarrow", 43, 29},
    {"\\underrightarrow", 43, 30},
    {"\\underleftrightarrow", 43, 31},
};

// Values are the accent codes given to CMlAccent. They must stay non-negative, because find_value
// reports a missing name as -1. ReadUnderOver repeats 4 (\tilde) and 12 (\hat) as literals for its
// fallback, so a change here has to be made there too.
constexpr latex_named_value accent_rows[] = {
    {"\\bar", 2},
    {"\\vec", 3},
    {"\\tilde", 4},
    {"\\dot", 8},
    {"\\ddot", 9},
    {"\\dddot", 10},
    {"\\check", 11},
    {"\\hat", 12},
    {"\\breve", 13},
    {"\\acute", 14},
    {"\\grave", 16},
};

// The plain and the x forms of an arrow share one code. ReadLongArrow looks up both kinds, but
// long_arrow_base accepts only the names that begin with \long as a bare base.
constexpr latex_named_value long_arrow_rows[] = {
    {"\\longleftarrow", 29},
    {"\\longrightarrow", 30},
    {"\\longleftrightarrow", 31},
    {"\\xlongleftarrow", 29},
    {"\\xlongrightarrow", 30},
    {"\\xlongleftrightarrow", 31},
};

// Taking the array by reference lets its length be deduced, so a new row needs no count to be
// updated. The result points into the constant table itself and stays valid; it is null when no
// row has exactly this name.
template <typename Row, std::size_t N>
const Row* find_row(const Row (&rows)[N], std::string_view name) {
  for (const Row& row : rows) {
    if (row.command == name) return &row;
  }
  return nullptr;
}

// Compares whole names, case included, and returns the value of the first match. With -1 meaning
// not found, a table searched this way cannot hold -1 as a real value.
int find_value(std::span<const latex_named_value> rows, std::string_view name) {
  for (const latex_named_value& row : rows) {
    if (row.name == name) return row.value;
  }
  return -1;
}

// Strips one outer pair of braces, and only when that pair encloses the whole text. Blanks just
// inside the braces are kept, so a caller that compares prefixes has to trim again.
std::string_view without_braces(std::string_view text) {
  const std::string_view trimmed = CMlLatex::Trim(text);
  if (trimmed.size() >= 2 && trimmed.front() == '{' && trimmed.back() == '}') {
    std::size_t position = 0;
    const std::string_view inside = CMlLatex::ReadBracketed(trimmed, position, 2);
    // The first and last characters being braces is not enough: in "{a}{b}" the opening brace
    // closes after three characters, short of the full six, so the text is returned with its
    // braces. For "{ab}" the end is reached and "ab" comes back.
    if (position == trimmed.size()) return inside;
  }
  return trimmed;
}

// A missing argument reads as empty text, which lets the handlers ask for an argument by index
// without checking the count first.
std::string_view argument(const LatexElement& element, std::size_t index) {
  return index < element.arguments.size() ? element.arguments[index] : std::string_view();
}

// Gives -1 for a fence that is not in the table. CreateFence uses -1 for the invisible "." as
// well, so it has to tell the two apart by the text.
int fence_code(std::string_view fence) {
  for (const latex_fence_row& row : latex_fences()) {
    if (row.fence == fence) return row.code;
  }
  return -1;
}

// The number a text starts with, read in the C locale whatever the process locale (0 for none).
double number_of(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '+')) text.remove_prefix(1);
  // std::from_chars leaves the value alone when it fails, so text without a number, or with one
  // out of range, yields this 0. It also rejects a leading plus sign, which is why the loop above
  // removes it.
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// A colour component of the "rgb" model (0 to 1) or the "RGB" model (0 to 255), as a byte.
int color_component(std::string_view text, bool whole) {
  const double value = number_of(text);
  const double scaled = whole ? value : value * 255;
  // Written as a negated comparison so that NaN, which std::from_chars can produce, also ends as
  // 0. Together with the cap at 255 this keeps the cast to int within range; in the "rgb" model
  // 0.5 becomes 127.5 and is cut to 127.
  if (!(scaled > 0)) return 0;
  return scaled >= 255 ? 255 : static_cast<int>(scaled);
}

// The text between `head` and `tail` when `text` is framed by them.
std::optional<std::string_view> framed(std::string_view text, std::string_view head, std::string_view tail) {
  // The length test keeps head and tail from sharing characters: "abc" starts with "ab" and ends
  // with "bc", yet is not framed by them. A text that is exactly head plus tail gives an empty
  // view, which is a match and differs from nullopt.
  if (text.size() < head.size() + tail.size() || !text.starts_with(head) || !text.ends_with(tail)) return std::nullopt;
  return text.substr(head.size(), text.size() - head.size() - tail.size());
}

}  // namespace

bool CMlLatex::ReadFraction(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode) {
  // The parent takes ownership of the new node and hands back a plain pointer for filling it. The
  // node is attached before its slots are read, so a failed read leaves it in the tree, partly
  // filled, and false goes up to the caller.
  auto* node = parent->AppendChild(std::make_unique<CMlFraction>(
      element.text == "\\tfrac" ? template_script_vertical_fraction : template_vertical_fraction, stretchy_unknown));
  node->attribute = style;
  return ReadSlot(argument(element, 0), style, node->GetNumerator(), mode) &&
         ReadSlot(argument(element, 1), style, node->GetDenominator(), mode);
}

bool CMlLatex::ReadInfixFraction(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent,
                                 int mode) {
  if (element.text == "\\atop") {
    // An engaged result is final even when it holds false, since the long division has then
    // already appended its node. Only nullopt lets the plain fraction below be built.
    if (const std::optional<bool> read = ReadLongDivision(element, style, parent, mode)) return *read;
  }
  auto* node = parent->AppendChild(std::make_unique<CMlFraction>(
      element.text == "\\atop" ? template_buildrel : template_vertical_fraction, stretchy_unknown));
  node->attribute = style;
  return ReadSlot(argument(element, 0), style, node->GetNumerator(), mode) &&
         ReadSlot(argument(element, 1), style, node->GetDenominator(), mode);
}

// The writer's long divisions, set as an \\atop of a blank line (or the quotient) pushed right by \\hfill
// and the dividend under a bar (or over one, for the right division) after a parenthesis.
std::optional<bool> CMlLatex::ReadLongDivision(const LatexElement& element, const CMlAttribute& style,
                                               CMlTemplate* parent, int mode) {
  // These three strings are matched character for character, so a form with another number of \,
  // or \! is not recognised and stays an ordinary \atop. They have to change together with the
  // text that the writer produces.
  static constexpr std::string_view fill = "\\hfill\\,\\,\\,";
  static constexpr std::string_view over_bar = "\\left){}\\right.\\!\\!\\!\\overline{\\,\\,\\,";
  static constexpr std::string_view under_bar = "\\left){}\\right.\\!\\!\\!\\underline{\\,\\,\\,";
  // Trimmed again after the braces are removed, because without_braces keeps the blanks inside
  // them and the prefix tests below start at the first character.
  const std::string_view upper = Trim(without_braces(Trim(argument(element, 0))));
  const std::string_view lower = Trim(without_braces(Trim(argument(element, 1))));
  std::string_view dividend;
  std::string_view quotient;
  bool right = false;
  // With "\hfill\,\,\,12" above and "144" framed by over_bar and "}" below, the dividend is "144"
  // and the quotient "12". With nothing after the fill the quotient is empty and the form without
  // a quotient is chosen.
  if (const auto barred = framed(lower, over_bar, "}"); barred && upper.starts_with(fill)) {
    dividend = *barred;
    quotient = Trim(upper.substr(fill.size()));
  } else if (const auto underbarred = framed(upper, under_bar, "}"); underbarred && lower.starts_with(fill)) {
    // The right division is the mirror image: the framed dividend is the upper part and the filled
    // line with the quotient is the lower one.
    dividend = *underbarred;
    quotient = Trim(lower.substr(fill.size()));
    right = true;
  } else {
    // Nothing has been appended up to here, so the caller is free to read the same element as a
    // plain \atop.
    return std::nullopt;
  }
  const bool withQuotient = !quotient.empty();
  // The template and the slots filled below must agree: a form without a quotient gets only its
  // first slot, a form with one gets both.
  const int templateId = right ? (withQuotient ? template_rdivision_quotient : template_rdivision)
                               : (withQuotient ? template_division_quotient : template_division);
  auto* node = parent->AppendChild(std::make_unique<CMlFraction>(templateId, stretchy_unknown));
  node->attribute = style;
  // The dividend is the first slot of a division, and of a right division; a left division's
  // quotient comes first.
  if (!withQuotient) return ReadSlot(dividend, style, node->GetNumerator(), mode);
  if (right) {
    return ReadSlot(dividend, style, node->GetNumerator(), mode) &&
           ReadSlot(quotient, style, node->GetDenominator(), mode);
  }
  return ReadSlot(quotient, style, node->GetNumerator(), mode) &&
         ReadSlot(dividend, style, node->GetDenominator(), mode);
}

// Matches seven elements in a row and reads them as one fraction. On nullopt neither `at` nor the
// tree has changed, so the caller can go on reading the elements one by one.
std::optional<bool> CMlLatex::ReadDiagonalFraction(std::span<const LatexElement> elements, std::size_t& at,
                                                   std::size_t end, const CMlAttribute& style, CMlTemplate* parent,
                                                   int mode) {
  // \raise0.7ex\hbox{$N$}\!\!\left/{}\right.\!\!\lower0.7ex\hbox{$D$}
  constexpr std::size_t count = 7;
  // The subtraction is unsigned, so `at` must not lie beyond `end`. The test also guards form[0]
  // to form[6], which are read without further checks.
  if (end - at < count) return std::nullopt;
  const LatexElement* form = &elements[at];
  // Gives the text inside \hbox{$...$} when the shift is written exactly as 0.7 and ex;
  // "\hbox{$1$}" yields "1". Options are compared as text, so an equal length written as "0.70"
  // does not match.
  const auto shifted = [](const LatexElement& element, int type) -> std::optional<std::string_view> {
    if (element.type != type || element.options.size() != 2 || element.options[0] != "0.7" ||
        element.options[1] != "ex") {
      return std::nullopt;
    }
    return framed(Trim(argument(element, 0)), "\\hbox{$", "$}");
  };
  const auto back_space = [](const LatexElement& element) { return element.type == latex_negative_space; };
  const LatexElement& slash = form[3];
  // The slash stands as the left fence of an empty group whose right fence is invisible, which is
  // how \left/{}\right. arrives here.
  const bool slashed = slash.type == latex_fence && slash.options.size() == 2 && slash.options[0] == "/" &&
                       slash.options[1] == "." && Trim(argument(slash, 0)) == "{}";
  const std::optional<std::string_view> numerator = shifted(form[0], latex_raise);
  const std::optional<std::string_view> denominator = shifted(form[6], latex_lower);
  if (!numerator || !denominator || !slashed || !back_space(form[1]) || !back_space(form[2]) ||
      !back_space(form[4]) || !back_space(form[5])) {
    return std::nullopt;
  }
  // Moves past all seven elements before the slots are read, so `at` has advanced even when a slot
  // then fails.
  at += count;
  auto* node = parent->AppendChild(std::make_unique<CMlFraction>(template_diagonal_fraction, stretchy_unknown));
  node->attribute = style;
  return ReadSlot(*numerator, style, node->GetNumerator(), mode) &&
         ReadSlot(*denominator, style, node->GetDenominator(), mode);
}

// Only a latex_sqrt without an option becomes the plain square root; every other case gets the
// template with an index slot. The index is filled before the radicand, and a failure there ends
// the read.
bool CMlLatex::ReadRoot(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode) {
  const bool withIndex = element.type != latex_sqrt || !element.options.empty();
  auto* node = parent->AppendChild(std::make_unique<CMlRoot>(withIndex ? template_root_of : template_sqrt));
  node->attribute = style;
  // These two commands imply their index, so the digit is created here and options are not looked
  // at. For the remaining types with an index, options[0] must be present, since it is read
  // without a check.
  if (element.type == latex_cube_root || element.type == latex_fourth_root) {
    if (!CreateCharacter(element.type == latex_cube_root ? "3" : "4", style, node->GetIndex())) return false;
  } else if (withIndex && !ReadSlot(element.options[0], style, node->GetIndex(), mode)) {
    return false;
  }
  return ReadSlot(argument(element, 0), style, node->GetRadicand(), mode);
}

bool CMlLatex::ReadFBox(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode) {
  auto* node = parent->AppendChild(std::make_unique<CMlTempBox>(0));
  node->attribute = style;
  return ReadSlot(argument(element, 0), style, node->GetBox(), mode);
}

bool CMlLatex::ReadUnderOver(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent,
                             int mode) {
  const decoration_row* row = find_row(under_over_rows, element.text);
  // A command outside the table appends nothing. The read still counts as a success when the
  // warning call returns 0, so the rest of the formula can go on.
  if (row == nullptr) return AddConverterWarning(context, ignored, element.text) == 0;
  const bool wide = row->code == stretchy_overtilde || row->code == stretchy_overhat;
  // Only a Mac target from version 450 on gets the wide sign itself; any other platform, whatever
  // its version, takes the accent.
  if (wide && !(params.platform == platform_mac && params.version >= 450)) {
    // Targets without the wide forms take the accent of the same shape, so the argument is kept.
    auto* accent = parent->AppendChild(
        std::make_unique<CMlAccent>(2, row->code == stretchy_overtilde ? 4 : 12, template_upper_accent));
    accent->attribute = style;
    return ReadSlot(argument(element, 0), style, accent->GetBase(), mode);
  }
  auto* node = parent->AppendChild(std::make_unique<CMlUnderOver>(row->templateId, row->code));
  node->attribute = style;
  return ReadSlot(argument(element, 0), style, node->GetBase(), mode);
}

bool CMlLatex::ReadUnderOverArrow(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent,
                                  int mode) {
  const decoration_row* row = find_row(arrow_rows, element.text);
  if (row == nullptr) return AddConverterWarning(context, ignored, element.text) == 0;
  auto* node = parent->AppendChild(std::make_unique<CMlUnderOver>(row->templateId, row->code));
  node->attribute = style;
  return ReadSlot(argument(element, 0), style, node->GetBase(), mode);
}

bool CMlLatex::ReadAccentUpper(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent,
                               int mode) {
  // The code is looked up before any parsing, so an unknown accent costs only a warning and leaves
  // lookAhead untouched.
  const int code = find_value(accent_rows, element.text);
  if (code < 0) return AddConverterWarning(context, ignored, element.text) == 0;
  const std::string_view text = argument(element, 0);
  // lookAhead is a shared buffer of the class, also refilled by ReadUnderOverSet and by an accent
  // nested in this one. What is needed from it must be taken before ReadSlot runs at the end.
  std::vector<LatexElement>& parts = lookAhead;
  if (!SplitElements(text, parts)) return false;
  // Looks through one level of braces, so that the kind of the content is seen and not just a
  // group. The inner text is taken out first because the second split refills the same vector.
  if (parts.size() == 1 && parts[0].type == latex_group) {
    const std::string_view inside = parts[0].text;
    if (!SplitElements(inside, parts)) return false;
  }
  // An accent over nothing keeps its slot: an accent on a character has no character to sit on.
  const bool single = !parts.empty() && (parts[0].type == latex_character || parts[0].type == latex_command);
  auto* node =
      parent->AppendChild(std::make_unique<CMlAccent>(2, code, single ? -1 : static_cast<int>(template_upper_accent)));
  node->attribute = style;
  // The slot is read from the original text, not from the split parts, which served only to choose
  // the accent's form.
  return ReadSlot(text, style, node->GetBase(), mode);
}

// The argument goes over the arrow and options[0] under it, and the form follows from which of
// them are there. \xlongrightarrow[b]{} takes the under form, [b]{a} the one with both boxes, and
// {a} alone the over form.
bool CMlLatex::ReadLongArrow(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent,
                             int mode) {
  const int arrow = find_value(long_arrow_rows, element.text);
  const std::string_view above = argument(element, 0);
  const bool below = !element.options.empty();
  // "{}" counts as empty so that an arrow labelled only below gets no blank upper box. Without an
  // option the over form is used even if its label is empty.
  const bool aboveEmpty = above.empty() || above == "{}";
  const int form =
      below ? (aboveEmpty ? template_arrow_under_box : template_arrow_under_over_box) : template_arrow_over_box;
  auto* node = parent->AppendChild(std::make_unique<CMlLongArrow>(form, arrow));
  node->attribute = style;
  if (form != template_arrow_under_box && !ReadSlot(above, style, node->GetOverBox(), mode)) return false;
  return form == template_arrow_over_box || ReadSlot(element.options[0], style, node->GetUnderBox(), mode);
}

namespace {

// The arrow code of a long arrow's base text, as the writer writes it; -1 for any other base.
int long_arrow_base(std::string_view base) {
  const std::string_view bare = without_braces(base);
  const int arrow = find_value(long_arrow_rows, bare);
  if (arrow >= 0) return bare.starts_with("\\long") ? arrow : -1;
  return CMlLongArrow::CodeOfLatexArrow(bare);
}

}  // namespace

// Builds the arrow for ReadLimitsArrow, ReadStackrel and ReadUnderOverSet. A label whose box the
// template lacks is never read, so the callers pass empty text for it.
bool CMlLatex::ReadLabelledArrow(int templateId, int arrow, std::string_view under, std::string_view over,
                                 const CMlAttribute& style, CMlTemplate* parent, int mode) {
  auto* node = parent->AppendChild(std::make_unique<CMlLongArrow>(templateId, arrow));
  node->attribute = style;
  if (templateId != template_arrow_over_box && !ReadSlot(under, style, node->GetUnderBox(), mode)) return false;
  return templateId == template_arrow_under_box || ReadSlot(over, style, node->GetOverBox(), mode);
}

// Reads a long arrow with limits as one labelled arrow. A null `under` or `over` means that the
// limit is absent, which differs from a limit with empty text. On nullopt the base is no such
// arrow and nothing has been appended.
std::optional<bool> CMlLatex::ReadLimitsArrow(const LatexElement& base, const std::string_view* under,
                                              const std::string_view* over, const CMlAttribute& style,
                                              CMlTemplate* parent, int mode) {
  const int arrow = base.type == latex_group || base.type == latex_command ? long_arrow_base(base.text) : -1;
  if (arrow < 0) return std::nullopt;
  // The order of the tests matters: without a lower limit the over form is used, even when the
  // upper one is missing too, and its box is then read from empty text.
  const int templateId = under == nullptr  ? template_arrow_over_box
                         : over == nullptr ? template_arrow_under_box
                                           : template_arrow_under_over_box;
  return ReadLabelledArrow(templateId, arrow, under != nullptr ? *under : std::string_view(),
                           over != nullptr ? *over : std::string_view(), style, parent, mode);
}

bool CMlLatex::ReadStackrel(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent,
                            int mode) {
  const std::string_view label = argument(element, 0);
  // The label is the first argument in both shapes, but the base is not in one place:
  // latex_stackrel has it as the second argument, the other types in options[0]. A missing base
  // becomes empty text.
  const std::string_view given = element.type == latex_stackrel ? argument(element, 1)
                                 : element.options.empty()      ? std::string_view()
                                                                : element.options[0];
  const std::string_view base = without_braces(given);
  if (const int arrow = long_arrow_base(base); arrow >= 0) {
    return ReadLabelledArrow(template_arrow_over_box, arrow, {}, label, style, parent, mode);
  }
  // Any other base: the label set over it, so that nothing is lost.
  auto* node = parent->AppendChild(std::make_unique<CMlScript>(template_over_script));
  node->attribute = style;
  return ReadSlot(base, style, node->GetBase(), mode) && ReadSlot(label, style, node->GetUpper(), mode);
}

// Tries three readings from the most specific to the most general: a bare arrow with one label, an
// arrow with both labels, then any base with a script over or under it.
bool CMlLatex::ReadUnderOverSet(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent,
                                int mode) {
  const bool over = element.text == "\\overset";
  const std::string_view label = argument(element, 0);
  const std::string_view base = Trim(argument(element, 1));
  if (const int arrow = long_arrow_base(base); arrow >= 0) {
    return over ? ReadLabelledArrow(template_arrow_over_box, arrow, {}, label, style, parent, mode)
                : ReadLabelledArrow(template_arrow_under_box, arrow, label, {}, style, parent, mode);
  }
  // A label under an arrow that has one over it: the arrow with both.
  std::vector<LatexElement>& parts = lookAhead;
  if (!over && SplitElements(without_braces(base), parts) && parts.size() == 1 &&
      parts[0].type == latex_over_under_set && parts[0].text == "\\overset") {
    if (const int arrow = long_arrow_base(argument(parts[0], 1)); arrow >= 0) {
      return ReadLabelledArrow(template_arrow_under_over_box, arrow, label, argument(parts[0], 0), style, parent,
                               mode);
    }
  }
  auto* node = parent->AppendChild(std::make_unique<CMlScript>(over ? template_over_script : template_under_script));
  node->attribute = style;
  return ReadSlot(base, style, node->GetBase(), mode) &&
         ReadSlot(label, style, over ? node->GetUpper() : node->GetLower(), mode);
}

// Creates a fence node only if at least one side is visible and both are understood. In every
// other case the content is read straight into the parent, so it survives without its fences.
bool CMlLatex::CreateFence(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode) {
  const std::string_view inside = argument(element, 0);
  if (element.options.size() < 2) {
    AddConverterWarning(context, ignored, element.text);
    return ReadGroup(inside, style, parent, mode, false, false);
  }
  const std::string_view left = element.options[0];
  const std::string_view right = element.options[1];
  const int leftCode = left == "." ? -1 : fence_code(left);
  const int rightCode = right == "." ? -1 : fence_code(right);
  // Both "." and an unlisted fence have the code -1, so the text decides which it was. One
  // unlisted side drops the pair, even when the other side is known.
  const bool unknown = (left != "." && leftCode < 0) || (right != "." && rightCode < 0);
  if (unknown || (leftCode < 0 && rightCode < 0)) {
    // Invisible or unknown fences: the content stays, without them.
    if (unknown) {
      AddConverterWarning(context, ignored,
                          std::string(element.text).append(left).append(" ").append(element.closeText).append(right));
    }
    return ReadGroup(inside, style, parent, mode, false, false);
  }
  // At least one code is valid by now, so a negative right code means that only the left fence
  // shows. The invisible side is still passed to CMlFence as -1.
  const int form = leftCode >= 0 && rightCode >= 0 ? template_left_right
                   : rightCode < 0                ? template_left
                                                  : template_right;
  auto* node = parent->AppendChild(std::make_unique<CMlFence>(form, leftCode, rightCode));
  node->attribute = style;
  return ReadSlot(inside, style, node->GetBox(), mode);
}

// Puts the function name into a single upright character node, not one node per letter. Zero style
// bits with explicitStyle set is the same upright setting that ReadFont gives for \mathrm.
bool CMlLatex::ReadTrigon(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent) {
  CMlAttribute upright = style;
  upright.styleBits = 0;
  upright.explicitStyle = true;
  // Drops the backslash, so element.text must not be empty: substr(1) on empty text throws.
  const std::string_view name = element.text.substr(1);
  const auto run = [&](std::string_view text) {
    auto* node = parent->AppendChild(std::make_unique<CMlCharacter>(std::string(text), false, 0));
    node->attribute = upright;
  };
  // These two names are set as two words: \limsup becomes "lim", a space and "sup", the second
  // word being what follows the first three letters.
  if (name == "liminf" || name == "limsup") {
    run("lim");
    parent->AppendChild(std::make_unique<CMlSpace>(9));
    run(name.substr(3));
    return true;
  }
  run(name);
  return true;
}

bool CMlLatex::ReadMod(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode) {
  CMlAttribute upright = style;
  upright.styleBits = 0;
  upright.explicitStyle = true;
  const auto word = [&]() {
    auto* node = parent->AppendChild(std::make_unique<CMlCharacter>("mod", false, 0));
    node->attribute = upright;
  };
  // \bmod takes no argument and gets a space on both sides. Any other command here is set in
  // parentheses with its argument, as in (mod n), where the parentheses are plain characters in
  // the surrounding style and only the word is upright.
  if (element.text == "\\bmod") {
    parent->AppendChild(std::make_unique<CMlSpace>(5));
    word();
    parent->AppendChild(std::make_unique<CMlSpace>(5));
    return true;
  }
  if (!CreateCharacter("(", style, parent)) return false;
  word();
  parent->AppendChild(std::make_unique<CMlSpace>(5));
  return ReadGroup(argument(element, 0), style, parent, mode, false, false) && CreateCharacter(")", style, parent);
}

// Looks for a space kind that the target platform and version know, first by the LaTeX spelling
// and then by length. The width is appended to \hspace just as it was written, so the first lookup
// depends on the exact text.
bool CMlLatex::ReadMSpace(const LatexElement& element, CMlTemplate* parent) {
  int kind = -1;
  if (element.type == latex_space) {
    kind = find_space_kind_by_latex(std::string(element.text), params.platform, params.version);
  } else {
    const std::string_view width = argument(element, 0);
    kind = find_space_kind_by_latex(std::string("\\hspace").append(width), params.platform, params.version);
    if (kind < 0) {
      std::size_t position = 0;
      std::string_view number;
      std::string_view unit;
      // A width that cannot be split into number and unit fails the read, whereas a readable
      // length without a matching kind only gives a warning below.
      if (!GetSizeParameter(width, position, number, unit)) return false;
      kind = find_space_kind_by_length(std::string(number), std::string(unit), params.platform, params.version);
    }
  }
  if (kind < 0) return AddConverterWarning(context, ignored, element.text) == 0;
  parent->AppendChild(std::make_unique<CMlSpace>(kind));
  return true;
}

// Appends nothing: the shift is handed back through `offset` for the caller to apply. On a target
// without offsets the value is left as it came in.
bool CMlLatex::ReadKern(const LatexElement& element, int& offset) const {
  if (!TargetKnowsOffsets()) return AddConverterWarning(context, ignored, element.text) == 0;
  if (element.type == latex_negative_space) {
    offset = -55;
    return true;
  }
  const double value = number_of(element.options[0]) * CMlBase::latex_unit_factor(element.options[1]);
  // The clamp comes before the cast because converting a double that does not fit into an int is
  // undefined. ReadRaise limits its value in the same way.
  offset = static_cast<int>(std::clamp(value, -1e6, 1e6));
  return true;
}

bool CMlLatex::ReadRaise(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode) {
  CMlAttribute raised = style;
  if (!TargetKnowsOffsets()) {
    AddConverterWarning(context, ignored, element.text);
  } else {
    const double value = number_of(element.options[0]) * CMlBase::latex_unit_factor(element.options[1]);
    const int offset = static_cast<int>(std::clamp(value, -1e6, 1e6));
    // Upward is negative: raising by a length worth 20 units sets nudgeY to -20 and lowering by it
    // sets 20. The value replaces a nudge inherited from the surrounding style and is not added to
    // it.
    raised.nudgeY = element.type == latex_raise ? -offset : offset;
    raised.explicitStyle = true;
  }
  return ReadGroup(argument(element, 0), raised, parent, mode, false, false);
}

// The first argument is the overlay, the second the base. A strike-through is built only over a
// single character or one known symbol; a longer base is read without the overlay.
bool CMlLatex::ReadLap(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode) {
  const std::string_view overlay = Trim(argument(element, 0));
  const std::string_view base = without_braces(argument(element, 1));
  const bool single = base.size() == 1 || find_symbol_id_by_latex(base) >= 0;
  // The overlay is compared with its braces still on, so only the spellings "{/}" and "{--}"
  // count, apart from blanks around them.
  if (single && (overlay == "{/}" || overlay == "{--}")) {
    auto* node = parent->AppendChild(
        std::make_unique<CMlThrough>(overlay == "{/}" ? stretchy_slash : stretchy_horizontal_line, -1));
    node->attribute = style;
    return ReadSlot(base, style, node->GetBox(), mode);
  }
  // Any other overlay is dropped; the base stays.
  AddConverterWarning(context, ignored, element.text);
  return ReadGroup(base, style, parent, mode, false, false);
}

bool CMlLatex::ReadPhantom(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode) {
  auto* node = parent->AppendChild(std::make_unique<CMlPhantom>());
  node->attribute = style;
  // The content goes straight into the phantom node, which is itself the parent here; there is no
  // separate slot as in ReadFBox.
  return ReadGroup(argument(element, 0), style, node, mode, false, false);
}

// Changes only a copy of the style and reads the argument with it, so the font ends with the group
// and no node of its own is made.
bool CMlLatex::ReadFont(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode) {
  CMlAttribute font = style;
  const std::string_view name = element.text;
  // The alphabets such as \mathbb are set only for Windows targets above 371 and Mac targets above
  // 584. Elsewhere the argument is read in the surrounding style, without a warning.
  const bool variants = (params.platform == platform_windows && params.version > 371) ||
                        (params.platform == platform_mac && params.version > 584);
  // Keeps only real style bits for the italic case, so \mathit inside \mathbf gives bold and
  // italic together. The -1 that ReadMBox sets has to be filtered out, because -1 combined with
  // any bit is still -1.
  const int plainBits = font.styleBits > 0 && font.styleBits != style_plain ? font.styleBits : 0;
  if (name == "\\mathbf" || name == "\\textbf") {
    font.styleBits = style_bold;
    font.explicitStyle = true;
  } else if (name == "\\mathit" || name == "\\textit") {
    font.styleBits = plainBits | style_italic;
    font.explicitStyle = true;
  } else if (name == "\\mathrm" || name == "\\textrm") {
    font.styleBits = 0;
    font.explicitStyle = true;
  } else if (variants && name != "\\boldsymbol" && name != "\\bold") {
    static constexpr latex_named_value variant_rows[] = {
        {"\\mathbb", style_double_struck},
        {"\\mathcal", style_script},
        {"\\mathfrak", style_fraktur},
        {"\\mathsf", style_sans_serif},
        {"\\mathtt", style_monospace},
    };
    font.styleIndex = find_value(variant_rows, name);
    font.styleBits = style_plain;
    font.explicitStyle = true;
  }
  return ReadGroup(argument(element, 0), font, parent, mode, false, false);
}

bool CMlLatex::ReadColor(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode) {
  const std::string_view model = element.options.empty() ? std::string_view() : element.options[0];
  std::string name(without_braces(argument(element, 0)));
  // The lambda takes an unsigned char because std::tolower is undefined for negative values other
  // than EOF, which a plain char outside ASCII may be.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  int rgb = 0;
  if (model == "rgb" || model == "RGB") {
    int shift = 16;
    std::size_t start = 0;
    // Packs up to three components, red in the highest byte: "255,128,0" in the RGB model gives
    // 0xFF8000. Anything after the third comma is left unread.
    while (shift >= 0) {
      const std::size_t comma = name.find(',', start);
      const std::string_view part =
          start <= name.size() ? std::string_view(name).substr(start, comma - start) : std::string_view();
      rgb |= color_component(part, model == "RGB") << shift;
      shift -= 8;
      // After the last component the start is set one past the end, so each missing one reads as
      // empty text and counts as 0: "1,0" in the rgb model is pure red.
      start = comma == std::string::npos ? name.size() + 1 : comma + 1;
    }
  } else {
    // A name that is not in the table gives -1, which is raised to 0, so an unknown colour ends as
    // black and without a warning.
    rgb = std::max(0, find_value(latex_color_names(), name));
  }
  CMlAttribute colored = style;
  colored.color = rgb;
  // The colour is also entered in the shared preference for the target platform, and the attribute
  // carries both the value and the id returned.
  colored.colorId = preference.AddColor(rgb, params.platform);
  colored.explicitStyle = true;
  return ReadGroup(argument(element, 1), colored, parent, mode, false, false);
}

// The writer's strike-through: "\ooalign{$" content "$\cr" the rows of signs "\cr}".
std::optional<bool> CMlLatex::ReadStrikeThrough(std::string_view text, const CMlAttribute& style,
                                                CMlTemplate* parent, int mode) {
  static constexpr std::string_view head = "\\ooalign{$";
  static constexpr std::string_view tail = "\\cr}";
  if (!text.starts_with(head) || !text.ends_with(tail)) return std::nullopt;
  const std::size_t contentEnd = text.find("$\\cr");
  // The second test makes sure that the closing "\cr}" lies wholly after the first "$\cr". If the
  // two overlapped, the unsigned length of the sign rows below would wrap round.
  if (contentEnd == std::string_view::npos || contentEnd + 4 + tail.size() > text.size()) return std::nullopt;
  // The 4 is the length of "$\cr". In "\ooalign{$x$\crS\cr}" that mark is at 11, so the signs
  // start at 15 and are "S", while the content from 10 up to 11 is "x".
  const std::size_t signsStart = contentEnd + 4;
  const int lineKind =
      CMlThrough::LineKindOfLatexSigns(text.substr(signsStart, text.size() - tail.size() - signsStart));
  // Rows of signs that stand for no known line are refused before a node is made, so ReadMBox can
  // still treat the content as ordinary text.
  if (lineKind < 0) return std::nullopt;
  auto* node = parent->AppendChild(std::make_unique<CMlThrough>(lineKind, -1));
  node->attribute = style;
  return ReadGroup(text.substr(head.size(), contentEnd - head.size()), style, node->GetBox(), mode, false, false);
}

bool CMlLatex::ReadMBox(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent) {
  const std::string_view content = without_braces(argument(element, 0));
  // An empty box is a success that leaves no node behind.
  if (content.empty()) return true;
  // Must be tried before the text cases: the strike-through contains dollar signs and would
  // otherwise be taken for text with math in it.
  if (const std::optional<bool> read = ReadStrikeThrough(content, style, parent, 2)) return *read;
  CMlAttribute text = style;
  text.styleIndex = text_style;
  // Leaves the style bits unset, and ReadFont then starts from no bits when a font command inside
  // the text adds italic.
  text.styleBits = -1;
  text.explicitStyle = true;
  // Text keeps its blanks; only math inside it is read as math.
  if (content.find('$') != std::string_view::npos) return ReadGroup(content, text, parent, 1, false, false);
  CreateText(content, text, parent);
  return true;
}

bool CMlLatex::ReadTextMode(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent) {
  return ReadMBox(element, style, parent);
}

// Passes the argument on as it stands: braces stay and dollar signs or commands in it are not
// interpreted, unlike in ReadMBox. The style index of the surroundings is kept and only made
// upright.
bool CMlLatex::ReadVerbatim(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent) {
  const std::string_view text = argument(element, 0);
  if (text.empty()) return true;
  CMlAttribute upright = style;
  upright.styleBits = 0;
  upright.explicitStyle = true;
  CreateText(text, upright, parent);
  return true;
}

// Sets the body as a matrix of one column with a row for each line. The rows are collected first
// because CMlMatrix takes their number when it is created.
bool CMlLatex::ReadAlign(const LatexElement& element, const CMlAttribute& style, CMlTemplate* parent, int mode) {
  const std::string_view body = without_braces(argument(element, 0));
  if (body.empty()) return ReportConverterError(context, cml_error_illegal_latex, "CMlLatex::ReadAlign") != 0;
  std::vector<LatexElement> parts;
  if (!SplitElements(body, parts)) return false;
  // Starts with one line so that back() is valid for the first part. Two parts with one latex_crcr
  // between them give two rows, and two separators in succession give an empty row that still
  // counts.
  std::vector<std::vector<const LatexElement*>> lines(1);
  for (const LatexElement& part : parts) {
    if (part.type == latex_crcr) {
      lines.emplace_back();
    } else {
      lines.back().push_back(&part);
    }
  }
  auto* node = parent->AppendChild(std::make_unique<CMlMatrix>(static_cast<int>(lines.size()), 1, 0, 1));
  node->attribute = style;
  for (std::size_t row = 0; row < lines.size(); ++row) {
    for (const LatexElement* part : lines[row]) {
      bool operatorMark = false;
      int offset = 0;
      // The parts of a line go into the same cell one after another, in source order. The first
      // failure ends the read, with the matrix and the cells filled so far left in the parent.
      if (!ReadElement(*part, style, node->GetCell(static_cast<int>(row), 0), mode, false, operatorMark, offset)) {
        return false;
      }
    }
  }
  return true;
}
