// The records of MTEF version 5 read into the conversion tree: object lists, lines, piles,
// matrices, characters by typeface, embellishments and the attribute records.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

#include "convert/mathtype/cml_math_type.h"
#include "convert/mathtype/cml_math_type_scopes.h"
#include "convert/mathtype/mtef_char_maps.h"
#include "convert/mathtype/mtef_embellishments.h"
#include "convert/mathtype/mtef_format.h"
#include "convert/tree/cml_accent.h"
#include "convert/tree/cml_box.h"
#include "convert/tree/cml_character.h"
#include "convert/tree/cml_dictionary_lookups.h"
#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_matrix.h"
#include "convert/tree/cml_multi_line.h"
#include "convert/tree/cml_space.h"
#include "convert/tree/cml_symbol_lookups.h"
#include "convert/tree/cml_under_over.h"
#include "model/settings/symbol_ids.h"
#include "model/tree/stretchy_codes.h"
#include "model/tree/template_ids.h"

namespace {

using namespace mtef5;

constexpr int opt_embellished = 0x01;
constexpr int opt_line_null = 0x01;
constexpr int opt_ruler = 0x02;
constexpr int opt_line_spacing = 0x04;
constexpr int opt_position8 = 0x04;
constexpr int opt_nudge = 0x08;
constexpr int opt_position16 = 0x10;
constexpr int opt_no_mtcode = 0x20;
constexpr int opt_color_cmyk = 0x01;
constexpr int opt_color_name = 0x04;

constexpr std::size_t max_fonts = 256;

int space_kind(int code) {
  switch (code) {
    case 0xEF01: return 0;
    case 0xEF02: return 7;
    case 0xEF04: return 3;
    case 0xEF05: return 6;
    case 0xEF08: return 1;
    default: return -1;
  }
}

// A colour component on the scale 0 to 1000 as one byte.
int color_byte(int component) { return static_cast<int>(std::clamp(component, 0, 1000) * 0.255); }

}  // namespace

bool CMlMathType::Read_v5_body(const CMlAttribute& attribute, CMlTemplate* top) {
  const PlaceScope scope(*this, "CMlMathType::Read_v5_body");
  Read_v5_header();
  const int result = Read_v5_objects(0, attribute, top, true);
  colors.clear();
  fonts.clear();
  return result == 1;
}

void CMlMathType::Read_v5_header() {
  SkipBytes(5);  // version, platform, product, product version, product subversion
  ReadName();    // the application key
  ReadByte();    // the equation options
}

// The end of the data closes every open list: MathType leaves out the closing END records when
// its data fills a fixed block. A slot that is missing still fails its template.
int CMlMathType::Read_v5_objects(int, const CMlAttribute& attribute, CMlTemplate* parent, bool build) {
  CMlAttribute current = attribute;
  while (true) {
    const int result = Read_v5_element(current, parent, build);
    if (result == 1) continue;
    return result == 0 ? 1 : -1;
  }
}

int CMlMathType::Read_v5_element(CMlAttribute& attribute, CMlTemplate* parent, bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v5_element");
  CMlAttribute local = attribute;
  if (Read_v5_attributes(local) == -1) return -1;
  if (AtEnd()) return 0;
  // Attribute records stay in force for the following objects; what a record does to its own
  // attribute (a nudge, a character's style) does not.
  CMlAttribute record = local;
  const int tag = ReadByte();
  int result = 1;
  bool copyBack = true;
  switch (tag) {
    case rec_end: return 0;
    case rec_line:
      result = Read_v5_line(record, parent, build);
      // The lines of a pile each start from the pile's attribute.
      copyBack = parent == nullptr || parent->kind != cml_kind_multi_line;
      break;
    case rec_char: result = Read_v5_char(record, parent, build); break;
    case rec_tmpl: result = Read_v5_templ(record, parent, build); break;
    case rec_pile: result = Read_v5_pile(record, parent, build); break;
    case rec_matrix: result = Read_v5_matrix(record, parent, build); break;
    case rec_embell: result = Read_v5_embell(record, parent, build, true); break;
    default: return FailRecord(place);
  }
  if (copyBack) attribute = local;
  return result == -1 ? -1 : 1;
}

int CMlMathType::Read_v5_attribute(CMlAttribute& attribute) {
  const PlaceScope scope(*this, "CMlMathType::Read_v5_attribute");
  if (AtEnd()) return 0;
  const int tag = PeekByte(0);
  // A record of a later version holds no object: it is skipped by its length wherever it stands.
  if (tag >= rec_future_first) {
    ReadByte();
    SkipBytes(static_cast<std::size_t>(ReadRecordLength()));
    return 2;
  }
  if (tag < rec_ruler || tag > rec_encoding_def) return 1;
  ReadByte();
  switch (tag) {
    case rec_ruler: Read_v5_ruler(); break;
    case rec_font_style_def: Read_v5_font_style_def(attribute); break;
    case rec_size: Read_v5_size(attribute); break;
    case rec_color:
      if (!Read_v5_color(attribute)) return -1;
      break;
    case rec_color_def: Read_v5_color_def(); break;
    case rec_font_def: Read_v5_font_def(); break;
    case rec_eqn_prefs: Read_v5_eqn_prefs(); break;
    case rec_encoding_def: ReadName(); break;
    default: attribute.size = GetTypeSize(tag - rec_full); break;
  }
  return 2;
}

int CMlMathType::Read_v5_attributes(CMlAttribute& attribute) {
  int result = 2;
  while (result == 2) result = Read_v5_attribute(attribute);
  return result;
}

void CMlMathType::Read_v5_ruler() {
  SkipBytes(static_cast<std::size_t>(mtef_ruler_stops(ReadByte())) * 3);
}

// A point size is stored in 32nds of a point; the divisions keep the integer part.
void CMlMathType::Read_v5_size(CMlAttribute& attribute) {
  const int first = ReadByte();
  int held = 0;
  if (first == 101) {
    held = ReadWord() / 32;
    attribute.size = held;
  } else if (first == 100) {
    const int typesize = ReadByte();
    const int delta = static_cast<std::int16_t>(ReadWord()) / 32;
    attribute.size = GetTypeSize(typesize) + delta;
    held = mtef_size_class_points(typesize, delta);
  } else {
    // The small delta is stored plus 128, in 32nds of a point.
    const int delta = (ReadByte() - 128) / 32;
    attribute.size = first == 5 ? 5 : first == 6 ? 6 : GetTypeSize(first) + delta;
    held = mtef_size_class_points(first, delta);
  }
  // A size the own text cannot hold is no size MathType writes. The size table of the target may
  // put a held size a little outside the own text's range: it is kept at its end.
  if (!mtef_explicit_size_held(held)) ThrowIllegal();
  attribute.size = std::clamp(attribute.size, 0.0, static_cast<double>(qjf_max_point_size));
}

// The font index names the font definition by its order, numbered from 1.
void CMlMathType::Read_v5_font_style_def(CMlAttribute& attribute) {
  int index = ReadByte();
  if (index == 255) index = ReadWord();
  const int style = ReadByte();
  if (index >= 1 && static_cast<std::size_t>(index) <= fonts.size()) {
    const FontEntry& font = fonts[static_cast<std::size_t>(index - 1)];
    attribute.SetFontName(font.name);
    attribute.SetFontIndex(preference.Own().GetFontId(font.name, true));
  }
  attribute.styleBits = style == 0 ? style_plain : (style & 0x1F) << 1;
}

void CMlMathType::Read_v5_font_def() {
  int key = ReadByte();
  if (key == 255) key = ReadWord();
  std::string name = ReadName();
  if (fonts.size() >= max_fonts) ThrowIllegal();
  fonts.push_back(FontEntry{static_cast<std::int8_t>(key), std::move(name)});
}

// Every definition keeps its place in the list, even one that repeats a colour: COLOR records
// name the definitions by that place.
void CMlMathType::Read_v5_color_def() {
  const int options = ReadByte();
  int red = 0;
  int green = 0;
  int blue = 0;
  if ((options & opt_color_cmyk) != 0) {
    const int cyan = ReadWord();
    const int magenta = ReadWord();
    const int yellow = ReadWord();
    const int black = std::clamp<int>(ReadWord(), 0, 1000);
    const auto channel = [&](int ink) { return (1000 - std::clamp(ink, 0, 1000)) * (1000 - black) / 1000; };
    red = channel(cyan);
    green = channel(magenta);
    blue = channel(yellow);
  } else {
    red = ReadWord();
    green = ReadWord();
    blue = ReadWord();
  }
  if ((options & opt_color_name) != 0) ReadName();
  if (colors.size() >= max_fonts) ThrowIllegal();
  const int rgb = color_byte(red) << 16 | color_byte(green) << 8 | color_byte(blue);
  colors.push_back(ColorEntry{static_cast<int>(colors.size()), rgb});
}

bool CMlMathType::Read_v5_color(CMlAttribute& attribute) {
  int index = ReadByte();
  if (index == 255) index = ReadWord();
  int rgb = 0;
  if (index == 0) {
    if (!preference->GetColorRgb(0, rgb, params.platform)) return Fail(cml_error_illegal_mtef, "CMlMathType::Read_v5_color");
  } else {
    const auto found = std::find_if(colors.begin(), colors.end(), [&](const ColorEntry& entry) { return entry.index == index - 1; });
    if (found == colors.end()) return true;
    rgb = found->rgb;
  }
  attribute.color = rgb;
  attribute.colorId = preference.AddColor(rgb, params.platform);
  return true;
}

// Sizes, spacings and styles of the equation's preferences: read over and dropped.
void CMlMathType::Read_v5_eqn_prefs() {
  ReadByte();
  ReadDimensions(ReadByte());
  ReadDimensions(ReadByte());
  const int styleCount = ReadByte();
  for (int i = 0; i < styleCount; ++i) {
    if (ReadByte() != 0) ReadByte();
  }
}

// A dimension is a unit nibble and value nibbles up to the nibble 0xF; an array starts and ends
// on a whole byte.
void CMlMathType::ReadDimensions(int count) {
  nibbleHeld = false;
  for (int i = 0; i < count; ++i) {
    ReadNibble();
    while (ReadNibble() != 0x0F) {
    }
  }
  nibbleHeld = false;
}

int CMlMathType::ReadNibble() {
  if (nibbleHeld) {
    nibbleHeld = false;
    return heldByte & 0x0F;
  }
  heldByte = ReadByte();
  nibbleHeld = true;
  return heldByte >> 4;
}

int CMlMathType::Read_v5_line(CMlAttribute& attribute, CMlTemplate* parent, bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v5_line");
  const int options = ReadByte();
  const DepthScope level(*this);
  if ((options & opt_nudge) != 0) ReadNudge(attribute);
  if ((options & opt_line_spacing) != 0) ReadWord();
  if ((options & opt_ruler) != 0) Read_v5_ruler();
  // A null line is a placeholder: no object list follows.
  if ((options & opt_line_null) != 0) return 1;
  CMlTemplate* box = build ? Append(std::make_unique<CMlBox>(), attribute, parent) : nullptr;
  if (PeekByte(0) == rec_end) {
    ReadByte();
    return 1;
  }
  return Read_v5_objects(depth, attribute, box, build);
}

int CMlMathType::Read_v5_pile(CMlAttribute& attribute, CMlTemplate* parent, bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v5_pile");
  const int options = ReadByte();
  const DepthScope level(*this);
  if ((options & opt_nudge) != 0) ReadNudge(attribute);
  const int horizontal = ReadByte();
  const int vertical = ReadByte();
  if ((options & opt_ruler) != 0) Read_v5_ruler();
  return ReadPileLines(attribute, parent, build, horizontal, vertical, true);
}

int CMlMathType::Read_v5_matrix(CMlAttribute& attribute, CMlTemplate* parent, bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v5_matrix");
  return ReadMatrixBody(attribute, parent, build, ReadByte(), true);
}

int CMlMathType::Read_v5_char(CMlAttribute& attribute, CMlTemplate* parent, bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v5_char");
  const int options = ReadByte();
  if ((options & opt_nudge) != 0) ReadNudge(attribute);
  const int typeface = ReadByte() - 128;
  const bool hasCode = (options & opt_no_mtcode) == 0;
  const int code = hasCode ? ReadWord() : 0;
  const bool hasPosition = (options & opt_position8) != 0;
  const int fontPosition = hasPosition ? ReadByte() : 0;
  if (!hasPosition && (options & opt_position16) != 0) ReadWord();
  const bool embellished = (options & opt_embellished) != 0;
  if (build) {
    CMlTemplate* target = parent;
    if (embellished) {
      target = Read_v5_EmbellFromCharOption(attribute, parent, build);
      if (target == nullptr) return -1;
    }
    if (typeface == 0) return FailRecord(place);
    Read_v5_typeface_char(typeface, code, fontPosition, hasCode, hasPosition, attribute, target);
    DropEmptyAccents(target, parent);
  }
  if (!embellished) return 1;
  return Read_v5_objects(depth, attribute, nullptr, false);
}

// A character without an MTCode stands for the character at its font position; a symbol without
// a font position is found by its MTCode.
void CMlMathType::Read_v5_typeface_char(int typeface, int code, int fontPosition, bool hasCode, bool hasPosition,
                                        CMlAttribute& attribute, CMlTemplate* parent) {
  const int character = hasCode ? code : fontPosition;
  const auto symbol = [&](int face) {
    const int id = mtef5_symbol_of(face, hasCode ? std::optional<unsigned>(code) : std::nullopt,
                                   hasPosition ? std::optional<unsigned>(fontPosition) : std::nullopt);
    if (id >= 0) {
      CreateSymbol(id, 0, attribute, parent);
    } else {
      CreateSymbolByCode(hasCode ? code : -1, attribute, parent);
    }
  };
  const bool codePageChar = hasCode && unicode_to_platform_char(code, params.platform, params.version) != 0;
  switch (typeface) {
    case 1:
    case 2:
    case 3:
    case 7: {
      if (hasCode && code == 0x2020) {
        CreateSymbol(symbol_dag, 0, attribute, parent);
        return;
      }
      if (codePageChar) {
        CreateUnicodeText(code, attribute, parent);
        return;
      }
      constexpr int style_codes[] = {0, 7, 1, -1, 0, 0, 0, 5};
      attribute.styleIndex = style_codes[typeface];
      if (typeface == 3 && attribute.styleBits == style_plain) attribute.styleBits = style_italic;
      CreateCharacter(character, attribute, parent);
      return;
    }
    case 4:
    case 5: symbol(typeface); return;
    case 6:
      if (hasPosition && fontPosition == 203) {
        CMlTemplate* accent = Append(std::make_unique<CMlAccent>(4, 0, -1), attribute, parent);
        CreateSymbol(symbol_subset, 0, attribute, static_cast<CMlAccent*>(accent)->GetBase());
      } else if (hasPosition && fontPosition == 50) {
        CreateCharacter(50, attribute, parent);
      } else {
        symbol(6);
      }
      return;
    case 8: CreateCharacter(character, attribute, parent); return;
    case 9:
    case 10:
      attribute.styleIndex = typeface == 9 ? 8 : 9;
      CreateCharacter(character, attribute, parent);
      return;
    case 11:
      attribute.styleIndex = 1;
      if (const char letter = hasCode ? mtef_double_struck_letter(static_cast<unsigned>(code)) : 0; letter != 0) {
        CreateCharacter(letter, attribute, parent);
      } else {
        symbol(11);
      }
      return;
    case 23: parent->AppendChild(std::make_unique<CMlAlign>()); return;
    case 24:
      if (const int kind = hasCode ? space_kind(code) : -1; kind >= 0) {
        Append(std::make_unique<CMlSpace>(kind), attribute, parent);
      } else {
        Warn("Space");
      }
      return;
    default: break;
  }
  if (typeface > 0) {
    Warn("Character");
    return;
  }
  // An explicit font.
  if (hasCode && code >= 0x20 && code <= 0x7F) {
    CreateCharacter(code, attribute, parent);
  } else if (hasPosition && fontPosition >= 0x20 && fontPosition <= 0x7F) {
    // The letter keeps the font its font definition gives; the own text has no style past 32 to
    // give it by font number.
    CreateCharacter(fontPosition, attribute, parent);
  } else if (codePageChar) {
    CreateUnicodeText(code, attribute, parent);
  } else if (hasCode) {
    CreateCharacter(code, attribute, parent);
  } else {
    Warn("Character");
  }
}

// The embellishments of a character, read in two passes: the last of the list becomes the
// outermost node, and the box of the first receives the character.
CMlTemplate* CMlMathType::Read_v5_EmbellFromCharOption(const CMlAttribute& attribute, CMlTemplate* parent,
                                                         bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v5_EmbellFromCharOption");
  const std::size_t start = GetPosition();
  std::vector<std::size_t> found;
  CMlAttribute local = attribute;
  while (true) {
    const std::size_t at = GetPosition();
    if (Read_v5_attributes(local) == -1) return nullptr;
    // The end of the data closes the list, as it closes every open list.
    if (AtEnd()) break;
    if (ReadByte() != rec_embell) break;
    if (found.size() >= mtef_max_embellishments) {
      Fail(cml_error_illegal_mtef, place);
      return nullptr;
    }
    found.push_back(at);
    Read_v5_embell(local, nullptr, false, false);
  }
  CMlTemplate* box = parent;
  local = attribute;
  for (auto at = found.rbegin(); at != found.rend(); ++at) {
    SetPosition(*at);
    if (Read_v5_attributes(local) == -1) return nullptr;
    ReadByte();
    CMlTemplate* inner = nullptr;
    Read_v5_embell(local, box, build, false, &inner);
    if (inner != nullptr) box = inner;
  }
  SetPosition(start);
  return box;
}

int CMlMathType::Read_v5_embell(CMlAttribute& attribute, CMlTemplate* parent, bool build, bool standalone,
                                CMlTemplate** box) {
  const PlaceScope scope(*this, "CMlMathType::Read_v5_embell");
  int type = 0;
  {
    const DepthScope level(*this);
    const int options = ReadByte();
    if ((options & opt_nudge) != 0) ReadNudge(attribute);
    type = ReadByte();
  }
  if (!build) return 1;
  return BuildEmbellishment(type, false, attribute, parent, standalone, box);
}

int CMlMathType::Read_v5_attributeOfElement(CMlAttribute& attribute, CMlBase* node, bool build, bool copyBack) {
  const PlaceScope scope(*this, "CMlMathType::Read_v5_attributeOfElement");
  CMlAttribute local = attribute;
  const int read = Read_v5_attributes(local);
  if (read != 1) return read;
  if (build && node != nullptr) node->attribute = local;
  if (copyBack) attribute = local;
  if (AtEnd()) return 0;
  const int tag = ReadByte();
  int result = 1;
  switch (tag) {
    case rec_end: return 0;
    case rec_line: result = Read_v5_line(local, nullptr, false); break;
    case rec_char: result = Read_v5_char(local, nullptr, false); break;
    case rec_tmpl: result = Read_v5_templ(local, nullptr, false); break;
    case rec_pile: result = Read_v5_pile(local, nullptr, false); break;
    case rec_matrix: result = Read_v5_matrix(local, nullptr, false); break;
    case rec_embell: result = Read_v5_embell(local, nullptr, false, true); break;
    default: return FailRecord(place);
  }
  return result == -1 ? -1 : 1;
}

int CMlMathType::Skip_v5_objects(int count) {
  for (int i = 0; i < count; ++i) {
    CMlAttribute attribute;
    const int result = Read_v5_element(attribute, nullptr, false);
    if (result == 0) return FailRecord("CMlMathType::Skip_v5_objects");
    if (result != 1) return -1;
  }
  return 1;
}

// ---- shared by both versions ------------------------------------------------------------------

int CMlMathType::ReadPileLines(CMlAttribute& attribute, CMlTemplate* parent, bool build, int horizontal,
                               int vertical, bool version5) {
  const int horizontalCode = horizontal == 2 ? 1 : horizontal == 3 ? 2 : horizontal == 4 ? 3 : horizontal == 5 ? 5 : 0;
  const int verticalCode = vertical == 0 ? 1 : vertical == 2 ? 2 : 0;
  CMlMultiLine* pile = nullptr;
  if (build) {
    // As the other readers of the tree do, the column alignment goes in as the vertical one: the
    // node writes the two in reverse, and the own text takes the column alignment first.
    pile = static_cast<CMlMultiLine*>(
        Append(std::make_unique<CMlMultiLine>(verticalCode, horizontalCode, 0), attribute, parent));
  }
  const int result = version5 ? Read_v5_objects(depth, attribute, pile, build) : Read_v3_objects(depth, attribute, pile, build);
  if (result != 1 || pile == nullptr) return result;
  // Every line is a box; any other object stands in a box of its own, and a pile keeps a line.
  std::vector<std::unique_ptr<CMlBase>> lines = pile->ClearChildren();
  for (auto& line : lines) {
    if (line->kind == cml_kind_box) {
      pile->AppendChild(std::move(line));
    } else {
      auto* box = pile->AppendChild(std::make_unique<CMlBox>());
      box->attribute = attribute;
      box->AppendChild(std::move(line));
    }
  }
  if (pile->GetChildCount() == 0) pile->AppendChild(std::make_unique<CMlBox>())->attribute = attribute;
  pile->RebuildLines();
  return 1;
}

int CMlMathType::ReadMatrixBody(CMlAttribute& attribute, CMlTemplate* parent, bool build, int options, bool version5) {
  const DepthScope level(*this);
  if ((options & opt_nudge) != 0) ReadNudge(attribute);
  ReadByte();  // the matrix's own vertical alignment is not kept
  const int horizontal = ReadByte();
  const int vertical = ReadByte();
  const int rows = ReadByte();
  const int columns = ReadByte();
  if (rows < 1 || columns < 1 || rows > mtef_max_matrix_size || columns > mtef_max_matrix_size) {
    return FailRecord(place);
  }
  std::vector<std::uint8_t> rowLines;
  std::vector<std::uint8_t> columnLines;
  mtef_read_partition_lines(*this, rows, rowLines);
  mtef_read_partition_lines(*this, columns, columnLines);
  const int horizontalCode = horizontal >= 1 && horizontal <= 3 ? horizontal : horizontal == 4 ? 5 : 0;
  const int verticalCode = vertical == 0 ? 1 : vertical == 2 ? 2 : 0;
  CMlMatrix* matrix = nullptr;
  if (build) {
    matrix = static_cast<CMlMatrix*>(
        Append(std::make_unique<CMlMatrix>(rows, columns, verticalCode, horizontalCode), attribute, parent));
    // A line before row (column) j is the rule under row (right of column) j - 1; the outer lines
    // are not kept and every line type is the plain rule. The alignments go in swapped, as for a
    // pile.
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        const std::uint8_t below = row + 1 < rows && rowLines[static_cast<std::size_t>(row + 1)] != 0 ? 1 : 0;
        const std::uint8_t right = column + 1 < columns && columnLines[static_cast<std::size_t>(column + 1)] != 0 ? 1 : 0;
        matrix->SetCellFormat(row, column, verticalCode, horizontalCode, below, right);
      }
    }
  }
  CMlAttribute cellAttribute = attribute;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      CMlTemplate* cell = matrix != nullptr ? matrix->GetCell(row, column) : nullptr;
      const int result = version5 ? Read_v5_element(cellAttribute, cell, build) : Read_v3_element(cellAttribute, cell, build);
      if (result == 0) return FailRecord(place);
      if (result != 1) return -1;
    }
  }
  CMlAttribute closing = attribute;
  const int end = version5 ? Read_v5_element(closing, nullptr, false) : Read_v3_element(closing, nullptr, false);
  if (end != 0) return end == -1 ? -1 : FailRecord(place);
  return 1;
}

void CMlMathType::DropEmptyAccents(CMlTemplate* box, const CMlTemplate* parent) {
  while (box != parent && box->GetChildCount() == 0 && box->parent != nullptr && box->parent->kind == cml_kind_accent) {
    CMlTemplate* const holder = box->parent->parent;
    holder->RemoveLastChild();
    box = holder;
  }
}

int CMlMathType::BuildEmbellishment(int type, bool frownWarns, CMlAttribute& attribute, CMlTemplate* parent,
                                    bool standalone, CMlTemplate** box) {
  const mtef_embellishment* row = mtef_find_embellishment(type);
  if (row == nullptr || (frownWarns && type == 19)) {
    Warn("Over equation");
    return 1;
  }
  CMlTemplate* inner = nullptr;
  if (row->accent) {
    auto* node = static_cast<CMlAccent*>(Append(std::make_unique<CMlAccent>(row->first, row->second, -1), attribute, parent));
    inner = node->GetBase();
  } else {
    const bool over = row->first == template_overarrow;
    const bool supported = over ? is_over_arrow_kind_supported(row->second, params.platform, params.version)
                                : is_under_arrow_kind_supported(row->second, params.platform, params.version);
    if (!supported) {
      Warn(over ? "Overarrow" : "Underarrow");
      return 1;
    }
    auto* node = static_cast<CMlUnderOver*>(Append(std::make_unique<CMlUnderOver>(row->first, row->second), attribute, parent));
    inner = node->GetBase();
  }
  if (standalone) CreateCharacter('%', attribute, inner);
  if (box != nullptr) *box = inner;
  return 1;
}
