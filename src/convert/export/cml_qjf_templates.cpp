/*
 * Turns a parsed template call into a node of the tree. The usual path is to split the call's body
 * into tokens, check that enough are there, read the symbol token's fields, append the node to
 * call.parent, set its style and then read the slot tokens into the node's boxes. The checks come
 * before the append, so a body that fails them adds no node, while a failure inside a slot returns
 * false with the node already in the tree. Matrices also pass their ruling lines through the
 * reader's hLines and vLines.
 */
#include <cstdlib>

#include "convert/export/cml_qjf_reader.h"
#include "convert/tree/cml_accent.h"
#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_fence.h"
#include "convert/tree/cml_fraction.h"
#include "convert/tree/cml_integral.h"
#include "convert/tree/cml_long_arrow.h"
#include "convert/tree/cml_matrix.h"
#include "convert/tree/cml_report.h"
#include "convert/tree/cml_root.h"
#include "convert/tree/cml_script.h"
#include "convert/tree/cml_slot.h"
#include "convert/tree/cml_sum.h"
#include "convert/tree/cml_temp_box.h"
#include "convert/tree/cml_through.h"
#include "convert/tree/cml_under_over.h"
#include "convert/tree/cml_upper_lower_horizontal.h"
#include "convert/tree/cml_wide.h"
#include "model/settings/size_levels.h"
#include "model/tree/stretchy_codes.h"

namespace {

// Matrix rule kinds of SetMatrixLine.

// The first version of the Mac format that stores a fraction's denominator first and a matrix
// column's vertical alignment first.
constexpr short mac_swapped_version = 510;

// The value in the first field of an accent symbol that makes a CMlThrough instead of a CMlAccent.
constexpr int accent_kind_through = 4;

// For every template with one to three limits: the body tokens it needs, which is also the index of
// its symbol token plus one.
int tokens_with_limits(int id, int firstId) { return 2 + (id - firstId == 0 ? 0 : (id - firstId) % 2 == 1 ? 1 : 2); }

}  // namespace

// Later code indexes the tokens without a check, so needed must cover each index the caller uses
// directly. More tokens than needed are accepted, and the last one is what SetTemplateStyle reads.
bool CMlQjfReader::BodyTokens(const CMlTemplateCall& call, std::size_t needed, std::string_view method,
                              CMlTokenList& tokens) const {
  tokens = Tokenize(call.body);
  return tokens.size() >= needed || Fail(cml_error_illegal_qjf, method);
}

bool CMlQjfReader::ReadSlotToken(const CMlTokenList& tokens, std::size_t index, CMlBox* box) {
  // A missing token counts as an empty slot, not as an error. ReadScript relies on this: it
  // demands only the base, so absent scripts leave their boxes unfilled.
  if (index >= tokens.size() || box == nullptr) return true;
  return ReadToken(tokens[index], box);
}

bool CMlQjfReader::ReadSymbolValue(const CMlCommandInfo& info, std::string_view names, std::size_t fieldsNeeded,
                                   std::string_view method, CMlFieldList& fields) const {
  // An empty list of names accepts a symbol of whatever name, as ReadFence wants. Otherwise the
  // list is cut at single blanks and whole names are compared, so "\V" does not match "\VS". For
  // "\I \V" the first pass compares characters 0 to 1, the second starts at 3.
  if (!names.empty()) {
    bool known = false;
    for (std::size_t start = 0; start < names.size();) {
      std::size_t end = names.find(' ', start);
      if (end == std::string_view::npos) end = names.size();
      known = known || names.substr(start, end - start) == info.name;
      start = end + 1;
    }
    if (!known) return Fail(cml_error_illegal_qjf, method);
  }
  fields = SplitParameters(info.parameters);
  // Success promises at least fieldsNeeded fields, which is why callers read fields[0] or
  // fields[1] without checking the size.
  return fields.size() >= fieldsNeeded || Fail(cml_error_illegal_qjf, method);
}

void CMlQjfReader::SetTemplateStyle(const CMlTemplateCall& call, const CMlTokenList& tokens, CMlAttribute& out) const {
  CMlAttribute style;
  // The style is built in a fresh attribute and replaces the node's whole attribute, so values set
  // on the node's attribute before this call are lost. With no tokens the default attribute is
  // used.
  if (!tokens.empty()) ReadTemplateStyle(tokens.back(), call.style, style);
  out = style;
  if (!form.textTarget) SetTemplateSizeLevel(call, out);
}

// A template's own size level (field 2 of its style list) sets it at that level's size, whatever its place, as
// the screen does; the node keeps the level and an explicit style of that size.
void CMlQjfReader::SetTemplateSizeLevel(const CMlTemplateCall& call, CMlAttribute& out) const {
  const CMlFieldList fields = SplitParameters(call.style);
  // The level is optional: a list that ends before field 2, or leaves it empty, keeps the style as
  // read. "a,b,3" gives level 3, "a,,3" does too, and "a,b" gives none.
  if (fields.size() <= 2 || fields[2].empty()) return;
  const int level = ToInt(fields[2]);
  if (level < 0 || level > static_cast<int>(level_subsub_subscript)) return;
  // The integral symbol levels take the symbol sizes, as the layout does.
  int entry = level;
  // Only the lookup uses the replaced entry; the node still records the original level further
  // down.
  if (level == static_cast<int>(level_integral_symbol)) entry = level_symbol;
  if (level == static_cast<int>(level_integral_sub_symbol)) entry = level_sub_symbol;
  SizeRecord record;
  double size = 0;
  std::string unit;
  // Both lookups come before the first change to out, so a failure of either leaves the style
  // untouched. Only the result of GetSize counts here, as record is not read again.
  if (!preference->GetSize(entry, record) || !preference->GetFontSize(context, entry, size, unit)) return;
  const CMlAttribute& full = equation->attribute;
  // A percentage is relative to the equation's own size and takes over its unit: 50 % of a 12 pt
  // equation becomes 6 pt.
  if (unit == "%") {
    size = size / 100 * full.size;
    unit = full.sizeUnit.str();
  }
  // Without an explicit style the node would take its look from its parent. Copying the inherited
  // attribute first keeps those other properties when the node becomes explicit. A style that is
  // already explicit is kept, and only its level and size change.
  if (!out.explicitStyle) {
    out = call.parent->GetInheritedAttribute();
    out.explicitStyle = true;
  }
  out.SetSizeLevel(level);
  // The level is stored even when the size is not usable. The unit can still be "%" here if the
  // equation's own unit is a percentage, and then the size stays as it was.
  if (size > 0 && unit != "%") {
    out.size = size;
    out.sizeUnit = unit;
  }
}

// The body holds the content, then one symbol token per fence, left before right when there are
// two.
bool CMlQjfReader::ReadFence(const CMlTemplateCall& call) {
  const bool both = call.id == template_left_right;
  CMlTokenList tokens;
  if (!BodyTokens(call, both ? 3 : 2, "ReadFence", tokens)) return false;
  CMlFieldList fields;
  if (!ReadSymbolValue(tokens[1], {}, 1, "ReadFence", fields)) return false;
  // A side without a fence keeps -1. For template_right the first symbol goes to the right side
  // and left stays -1; for the other ids it goes to the left.
  int left = -1;
  int right = -1;
  (call.id == template_right ? right : left) = ToInt(fields[0]);
  if (both) {
    // This call overwrites fields, so the left value must have been converted before it.
    if (!ReadSymbolValue(tokens[2], {}, 1, "ReadFence", fields)) return false;
    right = ToInt(fields[0]);
  }
  // The tree takes ownership of the node, and the plain pointer is kept only to fill it in.
  auto* node = call.parent->AppendChild(std::make_unique<CMlFence>(call.id, left, right));
  SetTemplateStyle(call, tokens, node->attribute);
  return ReadSlotToken(tokens, 0, node->GetBox());
}

bool CMlQjfReader::ReadUpperLowerHorizontal(const CMlTemplateCall& call) {
  CMlTokenList tokens;
  CMlFieldList fields;
  // The order of the two checks matters: tokens[2] may be touched only once BodyTokens has
  // confirmed three tokens.
  if (!BodyTokens(call, 3, "ReadUpperLowerHorizontal", tokens) ||
      !ReadSymbolValue(tokens[2], "\\V", 1, "ReadUpperLowerHorizontal", fields)) {
    return false;
  }
  auto* node =
      call.parent->AppendChild(std::make_unique<CMlUpperLowerHorizontal>(call.id, ToInt(fields[0])));
  SetTemplateStyle(call, tokens, node->attribute);
  return ReadSlotToken(tokens, 0, node->GetBody()) && ReadSlotToken(tokens, 1, node->GetLabel());
}

// The body order is left part, right part, symbol.
bool CMlQjfReader::ReadMid(const CMlTemplateCall& call) {
  CMlTokenList tokens;
  CMlFieldList fields;
  if (!BodyTokens(call, 3, "ReadMid", tokens) || !ReadSymbolValue(tokens[2], "\\V", 1, "ReadMid", fields)) {
    return false;
  }
  auto* node = call.parent->AppendChild(std::make_unique<CMlMid>(ToInt(fields[0])));
  SetTemplateStyle(call, tokens, node->attribute);
  return ReadSlotToken(tokens, 0, node->GetLeftBox()) && ReadSlotToken(tokens, 1, node->GetRightBox());
}

bool CMlQjfReader::ReadFraction(const CMlTemplateCall& call) {
  const int id = call.id;
  // These divisions have a single slot, which is stored as the numerator; their denominator box is
  // not filled here.
  const bool oneSlot = id == template_division || id == template_rdivision || id == template_angle_division;
  CMlTokenList tokens;
  if (!BodyTokens(call, oneSlot ? 1 : 2, "ReadFraction", tokens)) return false;
  int barValue = 0;
  // Text targets get -1 whatever the body says. For the others a vertical fraction may carry a
  // third token whose parameters give the value; if it is absent the value stays 0, so two tokens
  // are enough.
  if (form.textTarget) {
    barValue = -1;
  } else if (id == template_vertical_fraction && tokens.size() > 2) {
    barValue = ToInt(tokens[2].parameters);
  }
  auto* node = call.parent->AppendChild(std::make_unique<CMlFraction>(id, barValue));
  SetTemplateStyle(call, tokens, node->attribute);
  if (oneSlot) return ReadSlotToken(tokens, 0, node->GetNumerator());
  const bool macOrder = platform == platform_mac && version >= mac_swapped_version;
  // The first token is the denominator for these ids. For template_buildrel that holds only on the
  // Mac from version 510 on: version 500 reads the numerator first, version 510 the denominator.
  const bool denominatorFirst = id == template_vertical_fraction || id == template_script_vertical_fraction ||
                                id == template_division_quotient || id == template_rdivision_quotient ||
                                (id == template_buildrel && macOrder);
  CMlBox* const first = denominatorFirst ? node->GetDenominator() : node->GetNumerator();
  CMlBox* const second = denominatorFirst ? node->GetNumerator() : node->GetDenominator();
  return ReadSlotToken(tokens, 0, first) && ReadSlotToken(tokens, 1, second);
}

// The radicand comes before the index in the body, and the index token is required only for the
// two ids that have one.
bool CMlQjfReader::ReadRoot(const CMlTemplateCall& call) {
  const bool withIndex = call.id == template_root_of || call.id == template_rroot_of;
  CMlTokenList tokens;
  if (!BodyTokens(call, withIndex ? 2 : 1, "ReadRoot", tokens)) return false;
  auto* node = call.parent->AppendChild(std::make_unique<CMlRoot>(call.id));
  SetTemplateStyle(call, tokens, node->attribute);
  if (!ReadSlotToken(tokens, 0, node->GetRadicand())) return false;
  return !withIndex || ReadSlotToken(tokens, 1, node->GetIndex());
}

bool CMlQjfReader::ReadScript(const CMlTemplateCall& call) {
  CMlTokenList tokens;
  if (!BodyTokens(call, 1, "ReadScript", tokens)) return false;
  auto* node = call.parent->AppendChild(std::make_unique<CMlScript>(call.id));
  SetTemplateStyle(call, tokens, node->attribute);
  if (!ReadSlotToken(tokens, 0, node->GetBase())) return false;
  // The ids repeat in groups of three from template_under_over_script: offset 0 has lower then
  // upper, offset 1 lower only, offset 2 upper only. Offset 5 leaves remainder 2, so its second
  // token is the upper script. A new id must keep this pattern.
  switch ((call.id - template_under_over_script) % 3) {
    case 0: return ReadSlotToken(tokens, 1, node->GetLower()) && ReadSlotToken(tokens, 2, node->GetUpper());
    case 1: return ReadSlotToken(tokens, 1, node->GetLower());
    default: return ReadSlotToken(tokens, 1, node->GetUpper());
  }
}

bool CMlQjfReader::ReadIntegral(const CMlTemplateCall& call) {
  // Ids 30 to 34 need 2, 3, 4, 3 and 4 tokens. With 4 the order is integrand, lower limit, upper
  // limit, symbol, so the symbol is at index 3; with 2 it follows the integrand directly.
  const int needed = tokens_with_limits(call.id, 30);
  CMlTokenList tokens;
  CMlFieldList fields;
  if (!BodyTokens(call, static_cast<std::size_t>(needed), "ReadIntegral", tokens) ||
      !ReadSymbolValue(tokens[static_cast<std::size_t>(needed - 1)], "\\I \\V", 2, "ReadIntegral", fields)) {
    return false;
  }
  // Both symbol names carry the same two fields; the name alone decides this flag.
  const bool fixedSign = tokens[static_cast<std::size_t>(needed - 1)].name == "\\I";
  auto* node = call.parent->AppendChild(std::make_unique<CMlIntegral>(
      call.id, fixedSign, ToInt(fields[0]), ToInt(fields[1])));
  SetTemplateStyle(call, tokens, node->attribute);
  // A single limit is always the lower one, and the comparisons with needed keep the symbol token
  // from being read as a limit.
  return ReadSlotToken(tokens, 0, node->integrand) &&
         (needed < 3 || ReadSlotToken(tokens, 1, node->lowerLimit)) &&
         (needed < 4 || ReadSlotToken(tokens, 2, node->upperLimit));
}

// Laid out like an integral, with ids 35 to 39 needing 2, 3, 4, 3 and 4 tokens. The symbol must
// have two fields, but only the first reaches the node.
bool CMlQjfReader::ReadSum(const CMlTemplateCall& call) {
  const int needed = tokens_with_limits(call.id, 35);
  CMlTokenList tokens;
  CMlFieldList fields;
  if (!BodyTokens(call, static_cast<std::size_t>(needed), "ReadSum", tokens) ||
      !ReadSymbolValue(tokens[static_cast<std::size_t>(needed - 1)], "\\L", 2, "ReadSum", fields)) {
    return false;
  }
  auto* node = call.parent->AppendChild(std::make_unique<CMlSum>(call.id, ToInt(fields[0])));
  SetTemplateStyle(call, tokens, node->attribute);
  return ReadSlotToken(tokens, 0, node->operand) && (needed < 3 || ReadSlotToken(tokens, 1, node->lowerLimit)) &&
         (needed < 4 || ReadSlotToken(tokens, 2, node->upperLimit));
}

// With two boxes the body is under, over, symbol; with one it is box, symbol. That is why the
// symbol's index depends on the id.
bool CMlQjfReader::ReadLongArrow(const CMlTemplateCall& call) {
  const bool both = call.id == template_arrow_under_over_box;
  CMlTokenList tokens;
  CMlFieldList fields;
  if (!BodyTokens(call, both ? 3 : 2, "ReadLongArrow", tokens) ||
      !ReadSymbolValue(tokens[both ? 2 : 1], "\\V", 1, "ReadLongArrow", fields)) {
    return false;
  }
  auto* node = call.parent->AppendChild(std::make_unique<CMlLongArrow>(call.id, ToInt(fields[0])));
  SetTemplateStyle(call, tokens, node->attribute);
  if (both) return ReadSlotToken(tokens, 0, node->GetUnderBox()) && ReadSlotToken(tokens, 1, node->GetOverBox());
  // Apart from template_arrow_under_box, a one-box id fills the box over the arrow.
  return ReadSlotToken(tokens, 0, call.id == template_arrow_under_box ? node->GetUnderBox() : node->GetOverBox());
}

// A template of one box and the symbol token after it, whose fields make the node.
bool CMlQjfReader::ReadBoxAndSymbol(const CMlTemplateCall& call, std::string_view names, std::size_t fieldsNeeded,
                                    std::string_view method, const boxed_node_maker& append) {
  CMlTokenList tokens;
  CMlFieldList fields;
  if (!BodyTokens(call, 2, method, tokens) || !ReadSymbolValue(tokens[1], names, fieldsNeeded, method, fields)) {
    return false;
  }
  // The callback runs only after the checks, so it may index fields up to fieldsNeeded without
  // testing. It must append the node itself and return it with the box that the first token fills.
  const auto [node, box] = append(fields);
  SetTemplateStyle(call, tokens, node->attribute);
  return ReadSlotToken(tokens, 0, box);
}

// The lambda may hold call by reference because ReadBoxAndSymbol runs it before returning.
bool CMlQjfReader::ReadUnderOver(const CMlTemplateCall& call) {
  return ReadBoxAndSymbol(call, "\\V", 1, "ReadUnderOver", [&call](const CMlFieldList& fields) {
    auto* node = call.parent->AppendChild(std::make_unique<CMlUnderOver>(call.id, ToInt(fields[0])));
    return boxed_node{node, node->GetBase()};
  });
}
bool CMlQjfReader::ReadMatrix(const CMlTemplateCall& call) {
  const CMlFieldList& parameters = *call.fields;
  // Fields 1 to 4 are used: rows, columns and two values handed to the matrix node. Field 0 is not
  // read here.
  if (parameters.size() < 5) return Fail(cml_error_illegal_qjf, form.matrixSizeMethod);
  const int rows = ToInt(parameters[1]);
  const int columns = ToInt(parameters[2]);
  // The line lists belong to the reader, not to the node, so lines left by an earlier matrix would
  // otherwise rule cells of this one.
  ClearMatrixLines();
  const CMlTokenList tokens = Tokenize(call.body);
  // An early test on the total. The columns > 0 guard is needed because a negative count cast to
  // size_t would become huge. Line tokens count here too, so each column is tested again below.
  if (columns > 0 && tokens.size() < static_cast<std::size_t>(columns)) {
    return Fail(cml_error_illegal_qjf, "ReadMatrix");
  }
  std::size_t first = 0;
  // Line tokens must come before the columns, as the scan stops at the first other token. With
  // \HL, \R, \R in the body, first ends at 1 and the two columns are tokens 1 and 2.
  for (; first < tokens.size(); ++first) {
    const CMlCommandInfo& info = tokens[first];
    if (info.name != "\\HL" && info.name != "\\VL") break;
    if (!SetMatrixLine(info.name == "\\HL" ? stretchy_horizontal_line : stretchy_vertical_line, info.parameters)) {
      return false;
    }
  }
  // Every column is checked before the grid is made, so that counts the body cannot fill make nothing.
  struct column_data {
    CMlTokenList cells;
    int horizontal = 0;
    int vertical = 0;
  };
  std::vector<column_data> data;
  for (int c = 0; c < columns; ++c) {
    const std::size_t index = first + static_cast<std::size_t>(c);
    if (index >= tokens.size()) return Fail(cml_error_illegal_qjf, "ReadMatrix");
    const CMlCommandInfo& info = tokens[index];
    const CMlFieldList fields = SplitParameters(info.parameters);
    // A column is an \R token with its two alignments as parameters and its cells, top to bottom,
    // as the tokens of its body.
    if (info.name != "\\R" || fields.size() < 2) return Fail(cml_error_illegal_qjf, "ReadMatrix");
    column_data column;
    column.cells = Tokenize(info.body);
    // Cells beyond the row count are ignored; too few are an error, which lets the fill loop below
    // index cells by row without a check.
    if (rows > 0 && column.cells.size() < static_cast<std::size_t>(rows)) {
      return Fail(cml_error_illegal_qjf, "ReadMatrix");
    }
    // Parameters "1,0" mean horizontal 1 and vertical 0, but on the Mac from version 510 on
    // horizontal 0 and vertical 1.
    const bool swapped = platform == platform_mac && version >= mac_swapped_version;
    column.horizontal = ToInt(fields[swapped ? 1 : 0]);
    column.vertical = ToInt(fields[swapped ? 0 : 1]);
    data.push_back(std::move(column));
  }
  auto* node = call.parent->AppendChild(std::make_unique<CMlMatrix>(
      rows, columns, ToInt(parameters[3]), ToInt(parameters[4])));
  SetTemplateStyle(call, tokens, node->attribute);
  for (int c = 0; c < columns; ++c) {
    const column_data& column = data[static_cast<std::size_t>(c)];
    for (int r = 0; r < rows; ++r) {
      // The body stores cells by column, so the grid is filled one column after another. A cell
      // that fails to read leaves the matrix in the tree partly filled.
      if (!ReadToken(column.cells[static_cast<std::size_t>(r)], node->GetCell(r, c))) return false;
      node->SetCellFormat(r, c, column.horizontal, column.vertical, IsHLineCell(r, c) ? 1 : 0,
                          IsVLineCell(r, c) ? 1 : 0);
    }
  }
  return true;
}

// Field 0 must be present but is not read. The other three are the index of the line and the first
// and last cell of its run.
bool CMlQjfReader::SetMatrixLine(int lineKind, std::string_view lineText) {
  const CMlFieldList fields = SplitParameters(lineText);
  if (fields.size() < 4) {
    ReportConverterError(context, cml_error_illegal_qjf, "SetMatrixLine");
    return false;
  }
  // The index is a row for a horizontal line and a column for a vertical one, counted from 0. \HL
  // with "0,2,1,3" rules columns 1 to 3 of row 2, both ends included.
  const CMlLineRecord record{ToInt(fields[1]), ToInt(fields[2]),
                             ToInt(fields[3])};
  (lineKind == stretchy_horizontal_line ? hLines : vLines).push_back(record);
  return true;
}

void CMlQjfReader::ClearMatrixLines() {
  hLines.clear();
  vLines.clear();
}

// A row or column may carry several runs; any of them rules the cell.
bool CMlQjfReader::IsHLineCell(int row, int column) const {
  for (const CMlLineRecord& record : hLines) {
    if (record.index == row && record.first <= column && column <= record.last) return true;
  }
  return false;
}

// The roles are swapped against IsHLineCell: the index is compared with the column and the run
// with the row.
bool CMlQjfReader::IsVLineCell(int row, int column) const {
  for (const CMlLineRecord& record : vLines) {
    if (record.index == column && record.first <= row && row <= record.last) return true;
  }
  return false;
}

bool CMlQjfReader::ReadAccent2(const CMlTemplateCall& call) {
  return ReadBoxAndSymbol(call, "\\A", 2, "ReadAccent2", [&call](const CMlFieldList& fields) {
    const int accentKind = ToInt(fields[0]);
    const int accentCode = ToInt(fields[1]);
    // CMlThrough takes two values of which one is -1: here the accent code is the second, while
    // ReadNegate passes its value as the first.
    if (accentKind == accent_kind_through) {
      auto* node = call.parent->AppendChild(std::make_unique<CMlThrough>(-1, accentCode));
      return boxed_node{node, node->GetBox()};
    }
    auto* node = call.parent->AppendChild(std::make_unique<CMlAccent>(accentKind, accentCode, -1));
    return boxed_node{node, node->GetBase()};
  });
}
bool CMlQjfReader::ReadWide(const CMlTemplateCall& call) {
  return ReadBoxAndSymbol(call, "\\VS", 1, "ReadWide", [&call](const CMlFieldList& fields) {
    auto* node = call.parent->AppendChild(std::make_unique<CMlWide>(ToInt(fields[0])));
    return boxed_node{node, node->GetBox()};
  });
}
bool CMlQjfReader::ReadNegate(const CMlTemplateCall& call) {
  return ReadBoxAndSymbol(call, "\\V", 1, "ReadNegate", [&call](const CMlFieldList& fields) {
    auto* node = call.parent->AppendChild(std::make_unique<CMlThrough>(ToInt(fields[0]), -1));
    return boxed_node{node, node->GetBox()};
  });
}
// The symbol must have two fields, and the second one makes the node.
bool CMlQjfReader::ReadTempBox(const CMlTemplateCall& call) {
  return ReadBoxAndSymbol(call, "\\V", 2, "ReadTempBox", [&call](const CMlFieldList& fields) {
    auto* node = call.parent->AppendChild(std::make_unique<CMlTempBox>(ToInt(fields[1])));
    return boxed_node{node, node->GetBox()};
  });
}
// There is no symbol token, so with a single token in the body the content token is also the one
// handed to SetTemplateStyle.
bool CMlQjfReader::ReadSlot(const CMlTemplateCall& call) {
  CMlTokenList tokens;
  if (!BodyTokens(call, 1, "ReadSlot", tokens)) return false;
  auto* node = call.parent->AppendChild(std::make_unique<CMlSlot>(call.id));
  SetTemplateStyle(call, tokens, node->attribute);
  return ReadSlotToken(tokens, 0, node->GetBox());
}

// The equation template the editor puts around a multi-line box: its content is the multi-line.
bool CMlQjfReader::ReadEquationLines(const CMlTemplateCall& call) {
  // No node is made for the template itself: the first token is read straight into the parent and
  // later tokens are ignored. The inside of a \B token is read as content, so the wrapper
  // disappears. An empty body is accepted.
  const CMlTokenList tokens = Tokenize(call.body);
  if (tokens.empty()) return true;
  const CMlCommandInfo& info = tokens[0];
  return info.name == "\\B" ? ReadContent(info.body, call.parent) : ReadToken(tokens[0], call.parent);
}

// No node draws an arrow through its content: the text targets write the
// content alone, MathML leaves the template out.
bool CMlQjfReader::ReadCenterArrow(const CMlTemplateCall& call) {
  // The warning is given for every target, and the result stays true so that the rest of the
  // equation is still read.
  AddConverterWarning(context, "The center arrow is not converted", Method("ReadTemplate"));
  if (!form.textTarget) return true;
  const CMlTokenList tokens = Tokenize(call.body);
  return tokens.empty() || ReadToken(tokens[0], call.parent);
}
