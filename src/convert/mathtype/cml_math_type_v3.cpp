// The records of MTEF versions 1 to 3 read into the conversion tree: a record's first byte holds
// its type in the low four bits and its options in the high four.

#include <cstdint>
#include <memory>

#include "convert/mathtype/cml_math_type.h"
#include "convert/mathtype/cml_math_type_scopes.h"
#include "convert/mathtype/mtef_char_maps.h"
#include "convert/mathtype/mtef_format.h"
#include "convert/tree/cml_box.h"
#include "convert/tree/cml_character.h"
#include "convert/tree/cml_dictionary_lookups.h"
#include "convert/tree/cml_multi_line.h"
#include "convert/tree/cml_space.h"
#include "convert/tree/cml_symbol_lookups.h"

namespace {

using namespace mtef3;

// Reads the body of an equation in MTEF versions 1 to 3 by recursive descent and adds boxes,
// characters, symbols, piles, matrices and accents to the conversion tree. Read_v3_objects repeats
// Read_v3_element until a list closes; each element first takes in the attribute records ahead of
// it, then switches on its type, and container records read their own lists the same way. An
// element returns 1 for a record read, 0 for a list end and -1 for failure. With build false the
// same methods consume the same bytes without making nodes, which is how records are skipped or
// read twice.
constexpr int opt_line_null = 0x1;
constexpr int opt_auto_function = 0x1;
constexpr int opt_ruler = 0x2;
// Option bits mean different things by record type: 0x2 announces a ruler on a line or pile but
// embellishments on a character.
constexpr int opt_embellished = 0x2;
constexpr int opt_nudge = 0x8;

constexpr std::size_t max_fonts = 256;

// Maps a space character's code to the kind CMlSpace takes. The result -1 makes the caller warn
// and add no node.
int space_kind(int code) {
  switch (code) {
    case 1: return 0;
    case 2: return 1;
    case 4: return 7;
    case 5: return 6;
    case 8: return 3;
    default: return -1;
  }
}

}  // namespace

bool CMlMathType::Read_v3_body(const CMlAttribute& attribute, CMlTemplate* top) {
  const PlaceScope scope(*this, "CMlMathType::Read_v3_body");
  SkipBytes(mtef3_header_size(version));
  const int result = Read_v3_objects(0, attribute, top, true);
  colors.clear();
  fonts.clear();
  return result == 1;
}

// The end of the data closes every open list, as for version 5.
int CMlMathType::Read_v3_objects(int, const CMlAttribute& attribute, CMlTemplate* parent, bool build) {
  // A copy, so size changes made inside this list end with it and the caller's attribute stays as
  // it was.
  CMlAttribute current = attribute;
  while (true) {
    const int result = Read_v3_element(current, parent, build);
    if (result == 1) continue;
    return result == 0 ? 1 : -1;
  }
}

int CMlMathType::Read_v3_element(CMlAttribute& attribute, CMlTemplate* parent, bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v3_element");
  CMlAttribute local = attribute;
  if (Read_v3_attributes(local) == -1) return -1;
  // Running out of data gives the same result as an END record, which lets every enclosing list
  // close in turn.
  if (AtEnd()) return 0;
  // Attribute records stay in force for the following objects; what a record does to its own
  // attribute (a nudge, a character's style) does not.
  CMlAttribute record = local;
  const int first = ReadByte();
  // The byte 0x82, for example, gives type 2 and options 8, the nudge bit.
  const int type = first & 0x0F;
  const int options = first >> 4;
  int result = 1;
  bool copyBack = true;
  switch (type) {
    case rec_end: return 0;
    case rec_line:
      result = Read_v3_line(record, parent, options, build);
      // Lines directly in a pile don't pass on the attribute records read before them, so each
      // starts from the pile's attribute.
      copyBack = parent == nullptr || parent->kind != cml_kind_multi_line;
      break;
    case rec_char: result = Read_v3_char(record, parent, options, build); break;
    case rec_tmpl: result = Read_v3_templ(record, parent, options, build); break;
    case rec_pile: result = Read_v3_pile(record, parent, options, build); break;
    case rec_matrix: result = Read_v3_matrix(record, parent, options, build); break;
    case rec_embell: result = Read_v3_embell(record, parent, options, build, true); break;
    case rec_ruler: Read_v3_ruler(); break;
    default: return FailRecord(place);
  }
  if (copyBack) attribute = local;
  return result == -1 ? -1 : 1;
}

// Takes in at most one attribute record. Returns 2 when it consumed one, 1 when the next record is
// of another type and 0 at the end of the data.
int CMlMathType::Read_v3_attribute(CMlAttribute& attribute) {
  const PlaceScope scope(*this, "CMlMathType::Read_v3_attribute");
  if (AtEnd()) return 0;
  // Only peeked at: if this is an object or END, its byte must still be there for the caller,
  // which needs the option bits too.
  const int type = PeekByte(0) & 0x0F;
  if (type < rec_ruler || type > rec_subsym) return 1;
  ReadByte();
  switch (type) {
    case rec_ruler: Read_v3_ruler(); break;
    case rec_font: Read_v3_font_def(); break;
    case rec_size: Read_v5_size(attribute); break;
    // The remaining types select a typesize by their distance from rec_full, so rec_full itself
    // asks for typesize 0.
    default: attribute.size = GetTypeSize(type - rec_full); break;
  }
  return 2;
}

int CMlMathType::Read_v3_attributes(CMlAttribute& attribute) {
  int result = 2;
  while (result == 2) result = Read_v3_attribute(attribute);
  return result;
}

void CMlMathType::Read_v3_ruler() {
  // Each stop takes three bytes.
  SkipBytes(static_cast<std::size_t>(mtef_ruler_stops(ReadByte())) * 3);
}

// No record looks a font up: the list only keeps the fonts of one read.
void CMlMathType::Read_v3_font_def() {
  ReadByte();  // typeface
  ReadByte();  // style
  std::string name = ReadName();
  // The list holds 256 fonts at most; the 257th definition is rejected.
  if (fonts.size() >= max_fonts) ThrowIllegal();
  fonts.push_back(FontEntry{0, std::move(name)});
}

int CMlMathType::Read_v3_line(CMlAttribute& attribute, CMlTemplate* parent, int options, bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v3_line");
  const DepthScope level(*this);
  // The optional parts come in a fixed order, nudge before ruler. Both must be consumed even for a
  // null line, or the next record would start in the wrong place.
  if ((options & opt_nudge) != 0) ReadNudge(attribute);
  if ((options & opt_ruler) != 0) Read_v3_ruler();
  // A null line has no object list and no END of its own, and it adds no box.
  if ((options & opt_line_null) != 0) return 1;
  CMlTemplate* box = build ? Append(std::make_unique<CMlBox>(), attribute, parent) : nullptr;
  // An empty line: its END is consumed here and the childless box stays in the tree.
  if ((PeekByte(0) & 0x0F) == rec_end) {
    ReadByte();
    return 1;
  }
  return Read_v3_objects(depth, attribute, box, build);
}

int CMlMathType::Read_v3_pile(CMlAttribute& attribute, CMlTemplate* parent, int options, bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v3_pile");
  const DepthScope level(*this);
  if ((options & opt_nudge) != 0) ReadNudge(attribute);
  // The two alignment bytes stand between the nudge and the ruler, so these reads can't be
  // reordered.
  const int horizontal = ReadByte();
  const int vertical = ReadByte();
  if ((options & opt_ruler) != 0) Read_v3_ruler();
  return ReadPileLines(attribute, parent, build, horizontal, vertical, false);
}

int CMlMathType::Read_v3_matrix(CMlAttribute& attribute, CMlTemplate* parent, int options, bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v3_matrix");
  // The nudge bit is 0x8 in both formats, so the shared reader can test these options as they are.
  // The final false makes it read the cells as version 3 elements.
  return ReadMatrixBody(attribute, parent, build, options, false);
}

// Builds one character, inside its embellishments if it has any. The embellishment list follows
// the character in the data but its nodes must enclose it, so the list is read ahead to build them
// and consumed at the end.
int CMlMathType::Read_v3_char(CMlAttribute& attribute, CMlTemplate* parent, int options, bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v3_char");
  if ((options & opt_nudge) != 0) ReadNudge(attribute);
  // Typefaces are stored plus 128: the byte 131 is typeface 3. Bytes up to 128 give zero or less
  // and are handled as plain characters in the default case.
  const int typeface = ReadByte() - 128;
  const int code = mtef3_sixteen_bit_codes(version) ? ReadWord() : ReadByte();
  const int low = code & 0xFF;
  const bool embellished = (options & opt_embellished) != 0;
  if (build) {
    CMlTemplate* target = parent;
    if (embellished) {
      target = Read_v3_EmbellFromCharOption(attribute, parent, build);
      if (target == nullptr) return -1;
    }
    const auto symbol = [&](int face) {
      const int id = mtef3_symbol_of(face, static_cast<unsigned>(code));
      if (id >= 0) {
        CreateSymbol(id, 0, attribute, target);
      } else {
        CreateSymbolByCode(code, attribute, target);
      }
    };
    switch (typeface) {
      case 1:
      case 2:
      case 3:
      case 8:
        if ((options & opt_auto_function) != 0) {
          attribute.styleIndex = -1;
          // A styleBits of -1 must be replaced, not combined: or-ing italic into -1 would leave
          // -1.
          if (typeface == 3) attribute.styleBits = attribute.styleBits == -1 ? style_italic : attribute.styleBits | style_italic;
        } else {
          attribute.styleIndex = typeface == 1 ? 7 : typeface == 2 ? 1 : typeface == 3 ? 2 : 6;
        }
        CreateCharacter(code, attribute, target);
        break;
      case 4:
      case 5:
      case 6: symbol(typeface); break;
      case 7:
        attribute.styleIndex = 5;
        if (low == 0xC1) {
          CreateCharacter('p', attribute, target);
        } else {
          Warn("Vector");
        }
        break;
      case 9:
      case 10:
        attribute.styleIndex = typeface == 9 ? 8 : 9;
        CreateCharacter(code, attribute, target);
        break;
      case 11:
        attribute.styleIndex = 1;
        if (const char letter = mtef_double_struck_letter(static_cast<unsigned>(code)); letter != 0) {
          CreateCharacter(letter, attribute, target);
        } else {
          symbol(11);
        }
        break;
      // Adds nothing; accents already built for it are removed by DropEmptyAccents below.
      case 12: break;
      case 22:
        // Outside its template an expanding character is the character it is.
        if (code > 0x20 && code < 0x7F) {
          CreateCharacter(code, attribute, target);
        } else if (unicode_to_platform_char(code, params.platform, params.version) != 0) {
          CreateUnicodeText(code, attribute, target);
        } else if (code > 0xFF) {
          CreateByUnicode(code, attribute, target, "Unicode");
        } else {
          // Left here are codes up to 0x20 and from 0x7F to 0xFF that the platform's character set
          // doesn't map.
          Warn("Unicode");
        }
        break;
      case 23: target->AppendChild(std::make_unique<CMlAlign>()); break;
      case 24:
        // Only the low byte counts, so 0xEF08 and 0x08 both give kind 3.
        if (const int kind = space_kind(low); kind >= 0) {
          Append(std::make_unique<CMlSpace>(kind), attribute, target);
        } else {
          Warn("Space");
        }
        break;
      default:
        if (typeface <= 0) {
          CreateCharacter(code, attribute, target);
        } else {
          Warn("Character");
        }
        break;
    }
    // If no character was created, the empty accents around it are taken out again, up to the
    // parent. Without embellishments target equals parent and nothing happens.
    DropEmptyAccents(target, parent);
  }
  if (!embellished) return 1;
  // The look-ahead put the position back at the first embellishment, so the list and its END are
  // consumed here, without building.
  return Read_v3_objects(depth, attribute, nullptr, false);
}

// Returns the box the character belongs in, or null on failure. The first pass notes where each
// embellishment starts; the second builds them from last to first. For a list A, B, node B goes
// into the parent, A into B, and the character into A.
CMlTemplate* CMlMathType::Read_v3_EmbellFromCharOption(const CMlAttribute& attribute, CMlTemplate* parent,
                                                         bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v3_EmbellFromCharOption");
  const std::size_t start = GetPosition();
  std::vector<std::size_t> found;
  CMlAttribute local = attribute;
  while (true) {
    // Taken before the attribute records, so the second pass reads them again along with their
    // embellishment.
    const std::size_t at = GetPosition();
    if (Read_v3_attributes(local) == -1) return nullptr;
    // The end of the data closes the list, as it closes every open list.
    if (AtEnd()) break;
    const int first = ReadByte();
    if ((first & 0x0F) != rec_embell) break;
    if (found.size() >= mtef_max_embellishments) {
      FailRecord(place);
      return nullptr;
    }
    found.push_back(at);
    Read_v3_embell(local, nullptr, first >> 4, false, false);
  }
  CMlTemplate* box = parent;
  local = attribute;
  for (auto at = found.rbegin(); at != found.rend(); ++at) {
    SetPosition(*at);
    if (Read_v3_attributes(local) == -1) return nullptr;
    const int first = ReadByte();
    CMlTemplate* inner = nullptr;
    Read_v3_embell(local, box, first >> 4, build, false, &inner);
    // An unknown or unsupported embellishment leaves inner null; that level is left out and the
    // next one goes into the same box.
    if (inner != nullptr) box = inner;
  }
  // Back to the start of the list, where Read_v3_char expects to consume it.
  SetPosition(start);
  return box;
}

int CMlMathType::Read_v3_embell_type() { return mtef3_sixteen_bit_codes(version) ? ReadWord() : ReadByte(); }

int CMlMathType::Read_v3_embell(CMlAttribute& attribute, CMlTemplate* parent, int options, bool build, bool standalone,
                                CMlTemplate** box) {
  const PlaceScope scope(*this, "CMlMathType::Read_v3_embell");
  int type = 0;
  {
    const DepthScope level(*this);
    if ((options & opt_nudge) != 0) ReadNudge(attribute);
    type = Read_v3_embell_type();
  }
  if (!build) return 1;
  // The true makes type 19 a warning instead of a node. A standalone embellishment has no
  // character, so it gets a '%' as its base.
  return BuildEmbellishment(type, true, attribute, parent, standalone, box);
}

// Gives node the attribute in force ahead of the next record, then skips that record without
// building it. The node is set even when the result is 0 for END or the end of the data.
int CMlMathType::Read_v3_attributeOfElement(const CMlAttribute& attribute, CMlBase* node, bool build) {
  const PlaceScope scope(*this, "CMlMathType::Read_v3_attributeOfElement");
  CMlAttribute local = attribute;
  if (Read_v3_attributes(local) == -1) return -1;
  if (build && node != nullptr) node->attribute = local;
  if (AtEnd()) return 0;
  const int first = ReadByte();
  const int options = first >> 4;
  int result = 1;
  switch (first & 0x0F) {
    case rec_end: return 0;
    case rec_line: result = Read_v3_line(local, nullptr, options, false); break;
    case rec_char: result = Read_v3_char(local, nullptr, options, false); break;
    case rec_tmpl: result = Read_v3_templ(local, nullptr, options, false); break;
    case rec_pile: result = Read_v3_pile(local, nullptr, options, false); break;
    case rec_matrix: result = Read_v3_matrix(local, nullptr, options, false); break;
    case rec_embell: result = Read_v3_embell(local, nullptr, options, false, true); break;
    case rec_ruler: Read_v3_ruler(); break;
    default: return FailRecord(place);
  }
  return result == -1 ? -1 : 1;
}

// Skips exactly count objects, each from a default attribute. A list that ends early is a failure,
// while a count of 0 reads nothing and succeeds.
int CMlMathType::Skip_v3_objects(int count) {
  for (int i = 0; i < count; ++i) {
    CMlAttribute attribute;
    const int result = Read_v3_element(attribute, nullptr, false);
    if (result == 0) return FailRecord("CMlMathType::Skip_v3_objects");
    if (result != 1) return -1;
  }
  return 1;
}
