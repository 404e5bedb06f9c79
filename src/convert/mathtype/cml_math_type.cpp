/*
 * Reads MathType equations from several containers and builds the converter's tree from them.
 * ExtractMTEF copies the input into stream, detects the container, and leaves the bare MTEF bytes
 * in data; Read_mt then sets up the styles and passes the bytes to the reader for their version.
 * The record readers share position and data through the byte functions, which throw an int code
 * at the end of the data, and Read_mt turns that into a reported error. The Create functions
 * choose the node for a character code, and Append links it into the tree.
 */
#include "convert/mathtype/cml_math_type.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <memory>
#include <string>
#include <vector>

#include "convert/mathtype/mtef_format.h"
#include "convert/mathtype/mtef_reader.h"
#include "convert/mathtype/cml_math_type_scopes.h"
#include "convert/tree/cml_accent.h"
#include "convert/tree/cml_box.h"
#include "convert/tree/cml_character.h"
#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_dictionary_lookups.h"
#include "convert/tree/cml_report.h"
#include "convert/tree/cml_symbol.h"
#include "convert/tree/cml_symbol_lookups.h"
#include "model/elements/celem_dash_letters.h"
#include "platform/cp1252.h"

namespace {

// Header sizes in bytes: the preamble of a PICT file, the placeable header in front of a metafile,
// and the metafile's own header of nine 16-bit words.
constexpr std::size_t pict_file_header = 512;
constexpr std::size_t placeable_header = 22;
constexpr std::size_t metafile_header = 18;
constexpr int escape_function = 0x0626;

// The translator-text alphabet: a-z 0-25, A-Z 26-51, 0-9 52-61, "+" 62, "-" 63; -1 elsewhere.
int alphabet_value(unsigned char c) {
  if (c >= 'a' && c <= 'z') return c - 'a';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '-') return 63;
  return -1;
}

// The little and big readers do not check bounds; the caller must make sure that the bytes exist.
// The bytes 34 12 (hex) read as 0x1234 here and as 0x3412 in big16.
std::uint16_t little16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t little32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(little16(bytes, at)) | static_cast<std::uint32_t>(little16(bytes, at + 2)) << 16;
}

std::uint16_t big16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

bool contains(const std::vector<std::uint8_t>& bytes, std::string_view text) {
  return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

// Compares the first four bytes with the known openings, whole entries only. Shorter data does not
// match.
bool is_raw_mtef_start(const std::vector<std::uint8_t>& bytes) {
  static constexpr std::uint8_t starts[][4] = {
      {5, 1, 0, 6}, {5, 0, 0, 6}, {5, 1, 0, 5}, {5, 0, 0, 5}, {5, 1, 0, 4}, {5, 0, 0, 4}, {3, 1, 1, 3}, {3, 0, 1, 3},
  };
  if (bytes.size() < 4) return false;
  return std::any_of(std::begin(starts), std::end(starts),
                     [&](const std::uint8_t* start) { return std::equal(start, start + 4, bytes.begin()); });
}

}  // namespace

CMlMathType::CMlMathType(const ImportParams* params) : CMlImportReader(params) {}

// Answers false so that a bool function can report and leave in one statement.
bool CMlMathType::Fail(int code, std::string where) const {
  ReportConverterError(context, code, std::move(where));
  return false;
}

// Adds a warning, not an error, and answers false because no node was made.
bool CMlMathType::Warn(std::string_view construct) const {
  AddConverterWarning(context, "The Equation was not converted", construct);
  return false;
}

// The same report for record readers that answer an int, where -1 means failure.
int CMlMathType::FailRecord(const char* where) {
  Fail(cml_error_illegal_mtef, where);
  return -1;
}

bool CMlMathType::ReadMathType(const unsigned char* bytes, std::size_t length) {
  return ExtractMTEF(bytes, length) && Read_mt();
}

bool CMlMathType::ReadRawMTEF(const unsigned char* bytes, std::size_t length) {
  // A kind set beforehand makes DetectDataKind return at once, so the bytes are taken as MTEF
  // whatever they look like.
  dataKind = kind_raw;
  return ExtractMTEF(bytes, length) && Read_mt();
}

bool CMlMathType::FindMTEF(const unsigned char* bytes, std::size_t length, std::vector<std::uint8_t>& mtef) {
  if (!ExtractMTEF(bytes, length)) return false;
  mtef = std::move(data);
  // A moved-from vector has unspecified contents, so it is emptied explicitly.
  data = {};
  return true;
}

bool CMlMathType::OutputQjf(std::string& out) const {
  // The writers read the target's symbol range and the preferences while they write.
  ShareSettings();
  const std::string content = root->GenerateQjf(&params);
  // Read_mt gives an equation without objects an empty box, so a root without children means that
  // no equation was read.
  if (root->GetChildCount() == 0 || content.empty()) return Fail(cml_error_illegal_mtef, "CMlMathType::OutputQjf");
  OutputQjfAround(content, out);
  return true;
}

// ---- finding the MTEF ------------------------------------------------------------------------

bool CMlMathType::ExtractMTEF(const unsigned char* bytes, std::size_t length) {
  try {
    // A null pointer counts as empty input, whatever the length says.
    stream.assign(bytes, bytes + (bytes == nullptr ? 0 : length));
  } catch (const std::bad_alloc&) {
    return Fail(cml_error_illegal_mathtype, "CMlMathType::ExtractMTEF");
  }
  DetectDataKind();
  const bool found = ExtractMTData();
  // The container is not needed once the MTEF is out, and a failed search must not leave partial
  // data behind.
  stream = {};
  if (!found) data = {};
  return found;
}

// Tries the formats in a fixed order, with the text markers first and the short raw signature
// last. If nothing matches, the kind stays kind_none and ExtractMTData reports the error.
void CMlMathType::DetectDataKind() {
  if (dataKind != kind_none) return;
  const std::size_t size = stream.size();
  // The size field of a PICT has 16 bits, so it is compared with the low 16 bits of the real size.
  // For a file of 70000 bytes, cut is 4464 and the word after the 512-byte header must be 3952.
  const auto cut = static_cast<std::int16_t>(size & 0xFFFF);
  if (contains(stream, "MathType!MTEF!") || contains(stream, "MathType@MTEF@")) {
    dataKind = kind_translator_text;
  } else if (size >= pict_file_header + 2 &&
             static_cast<std::int16_t>(big16(stream, pict_file_header)) == static_cast<std::int16_t>(cut - 512)) {
    dataKind = kind_pict;
    pictHasFileHeader = true;
  } else if (size >= 2 && static_cast<std::int16_t>(big16(stream, 0)) == cut) {
    dataKind = kind_pict;
  } else if (size >= placeable_header && little32(stream, 0) == 0x9AC6CDD7u && [&] {
               std::uint16_t sum = 0;
               // The checksum is the XOR of the ten words before it, at offsets 0 to 18.
               for (std::size_t at = 0; at <= 18; at += 2) sum ^= little16(stream, at);
               return sum == little16(stream, 20);
             }()) {
    dataKind = kind_placeable_metafile;
  } else if (size >= metafile_header && (little16(stream, 0) == 1 || little16(stream, 0) == 2) &&
             little16(stream, 2) == 9 && [&] {
               // The file size counts 16-bit words; the header must fit in it and it in the data.
               const std::uint64_t bytes = std::uint64_t{little32(stream, 6)} * 2;
               return bytes >= metafile_header && bytes <= size;
             }()) {
    dataKind = kind_metafile;
  } else if (is_raw_mtef_start(stream)) {
    dataKind = kind_raw;
  }
}

bool CMlMathType::ExtractMTData() {
  switch (dataKind) {
    case kind_translator_text: return ReadEncoded();
    case kind_pict: return ReadPICT();
    case kind_placeable_metafile:
    case kind_metafile: return ReadWMF();
    case kind_raw: return ReadRaw();
    default: return Fail(cml_error_illegal_mathtype, "CMlMathType::ExtractMTData");
  }
}

// Collects the alphabet characters of the text up to the terminator and decodes them four at a
// time into three bytes. Text before the first line containing MTEF is skipped, and a missing
// terminator is an error, since the data would be incomplete.
bool CMlMathType::ReadEncoded() {
  static constexpr std::string_view annotation = "annotation encoding='MathType-MTEF'";
  static constexpr std::string_view annotation_prefix = "MathType@MTEF@5@5@+=";
  std::string collected;
  bool header = true;
  char terminator = '!';
  bool ended = false;
  std::size_t start = 0;
  while (!ended && start < stream.size()) {
    // A line keeps its line end, so that the header line can be cut at it.
    const auto newline = std::find(stream.begin() + static_cast<std::ptrdiff_t>(start), stream.end(), '\n');
    const std::size_t end = newline == stream.end() ? stream.size() : static_cast<std::size_t>(newline - stream.begin()) + 1;
    std::string line(stream.begin() + static_cast<std::ptrdiff_t>(start), stream.begin() + static_cast<std::ptrdiff_t>(end));
    start = end;
    const std::size_t mtef = line.find("MTEF");
    if (header && mtef == std::string::npos) continue;
    if (line.find(annotation) != std::string::npos) {
      if (const std::size_t prefix = line.find(annotation_prefix); prefix != std::string::npos) {
        line.erase(0, prefix + annotation_prefix.size());
        // The annotation uses other characters for two roles: '@' ends the data and '=' stands for
        // 63. They are mapped to the default terminator and to the '-' that alphabet_value knows.
        std::replace(line.begin(), line.end(), '@', '!');
        std::replace(line.begin(), line.end(), '=', '-');
      }
    } else if (header) {
      // The character on both sides of MTEF is the separator of the header, and it also ends the
      // data: "MathType!MTEF!" gives '!'.
      if (mtef > 0 && mtef + 4 < line.size() && line[mtef - 1] == line[mtef + 4]) terminator = line[mtef - 1];
      const std::size_t cut = line.find_first_of("\r\n", mtef);
      // Drops the header's text, whose letters and digits would otherwise be collected as data.
      line.erase(0, cut == std::string::npos ? line.size() : cut);
      header = false;
    }
    for (const char c : line) {
      // Line ends, spaces and other characters outside the alphabet are skipped unless they are
      // the terminator.
      if (alphabet_value(static_cast<unsigned char>(c)) >= 0) {
        collected += c;
      } else if (c == terminator) {
        ended = true;
        break;
      }
    }
  }
  if (!ended || collected.empty()) return Fail(cml_error_mtef_not_extracted, "CMlMathType::ReadEncoded");
  // Rounds up to whole groups, so five characters give six bytes.
  data.assign((collected.size() + 3) / 4 * 3, 0);
  for (std::size_t group = 0; group * 4 < collected.size(); ++group) {
    std::uint32_t number = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const std::size_t i = group * 4 + k;
      // The first character holds the lowest six bits. "bcaa" has the values 1, 2, 0, 0, which
      // make 1 + 2 * 64 = 129 and the bytes 129, 0, 0. Characters missing from the last group
      // count as zero bits.
      if (i < collected.size()) number |= static_cast<std::uint32_t>(alphabet_value(static_cast<unsigned char>(collected[i]))) << (6 * k);
    }
    data[group * 3] = static_cast<std::uint8_t>(number & 0xFF);
    data[group * 3 + 1] = static_cast<std::uint8_t>(number >> 8 & 0xFF);
    data[group * 3 + 2] = static_cast<std::uint8_t>(number >> 16 & 0xFF);
  }
  return true;
}

// Finds the first MATH key and reads the three big-endian words after it: a flag for the checksum,
// the length and the checksum. The block follows at offset 10 from the key.
bool CMlMathType::ReadPICT() {
  static constexpr std::string_view key = "MATH";
  // A PICT without the file header has its picture data, and so the block, from the start.
  const std::size_t from = pictHasFileHeader ? pict_file_header : 0;
  if (stream.size() < from + 10) return Fail(cml_error_mtef_not_extracted, "CMlMathType::ReadPICT");
  const auto found = std::search(stream.begin() + static_cast<std::ptrdiff_t>(from), stream.end(), key.begin(), key.end());
  const std::size_t at = static_cast<std::size_t>(found - stream.begin());
  if (found == stream.end() || at + 10 > stream.size()) return Fail(cml_error_mtef_not_extracted, "CMlMathType::ReadPICT");
  const std::uint16_t checked = big16(stream, at + 4);
  const auto length = static_cast<std::int16_t>(big16(stream, at + 6));
  const std::uint16_t checksum = big16(stream, at + 8);
  const std::size_t begin = at + 10;
  // The length is signed: a negative one, or one past the data, names no block.
  if (length < 1 || static_cast<std::size_t>(length) > stream.size() - begin) {
    return Fail(cml_error_mtef_not_extracted, "CMlMathType::ReadPICT");
  }
  data.assign(stream.begin() + static_cast<std::ptrdiff_t>(begin),
              stream.begin() + static_cast<std::ptrdiff_t>(begin) + length);
  // The sum is compared only when the flag is 1. It is kept to 16 bits, so it wraps at 65536.
  if (checked == 1) {
    std::uint16_t sum = 0;
    for (const std::uint8_t byte : data) sum = static_cast<std::uint16_t>(sum + byte);
    if (sum != checksum) return Fail(cml_error_mtef_not_extracted, "CMlMathType::ReadPICT");
  }
  return true;
}

// Walks the metafile's records and takes the MTEF from the first escape record that holds a
// nonempty block under a known signature. Other records are stepped over.
bool CMlMathType::ReadWMF() {
  static constexpr std::string_view uu_key = "MathTypeUU";
  static constexpr std::string_view signature = "Design Science, Inc.";
  std::size_t at = (dataKind == kind_placeable_metafile ? placeable_header : 0) + metafile_header;
  while (at + 6 <= stream.size()) {
    const std::uint64_t words = little32(stream, at);
    const int function = little16(stream, at + 4);
    // A record counts its own three header words, so a smaller size is invalid. It would also make
    // the subtraction below wrap around.
    if (words < 3) break;
    // The record size comes from outside: it must lie within the data before anything is copied.
    const std::uint64_t parameters = words * 2 - 6;
    if (parameters > stream.size() - at - 6) break;
    const std::size_t b = at + 6;
    // Moves to the next record before the tests, so that each continue below makes progress.
    at = b + static_cast<std::size_t>(parameters);
    if (function != escape_function) continue;
    const std::size_t count = static_cast<std::size_t>(parameters);
    const auto matches = [&](std::size_t offset, std::string_view text) {
      return count >= offset + text.size() && std::equal(text.begin(), text.end(), stream.begin() + static_cast<std::ptrdiff_t>(b + offset));
    };
    std::size_t n = 0;
    std::size_t begin = 0;
    // In this layout the key starts at offset 4, a 16-bit length follows at 14, and the data
    // begins at 16.
    if (matches(4, uu_key) && count >= 4 + uu_key.size() + 2) {
      n = little16(stream, b + 4 + uu_key.size());
      begin = 4 + uu_key.size() + 2;
    } else if (matches(22, signature) && count >= 43) {
      n = little16(stream, b + 18);
      begin = 43;
    }
    // n stays 0 when neither signature matched, so such an escape is passed over like an empty
    // one.
    if (n < 1) continue;
    // begin is at most count after the tests above, so the subtraction cannot wrap.
    if (n > count - begin) return Fail(cml_error_mtef_not_extracted, "CMlMathType::ReadWMF");
    data.assign(stream.begin() + static_cast<std::ptrdiff_t>(b + begin),
                stream.begin() + static_cast<std::ptrdiff_t>(b + begin + n));
    return true;
  }
  return Fail(cml_error_mtef_not_extracted, "CMlMathType::ReadWMF");
}

bool CMlMathType::ReadRaw() {
  data = stream;
  return true;
}

// Prepares the root and the style table from the preferences, then reads the body by version. The
// styles must be filled first, because the Create functions compare with them. The buffers are
// cleared after the body whether it succeeded or not.
bool CMlMathType::Read_mt() {
  position = 0;
  depth = 0;
  if (!StartTree()) return Fail(cml_error_qjf_version, "CMlMathType::Read_mt SetVersionNumber");
  std::string unit;
  if (!preference->GetFontSize(context, 0, baseSize, unit)) return false;
  int rgb = 0;
  preference->GetColorRgb(0, rgb, params.platform);
  for (std::size_t number = 0; number < styles.size(); ++number) {
    StyleRecord record;
    CMlAttribute& entry = styles[number];
    // A style without a preference record is marked as not explicit and keeps its other fields.
    if (!preference->GetStyle(static_cast<int>(number), record)) {
      entry.explicitStyle = false;
      continue;
    }
    entry.explicitStyle = true;
    entry.nudgeX = 0;
    entry.nudgeY = 0;
    entry.color = rgb;
    entry.colorId = 0;
    entry.sizeUnit = unit;
    entry.size = baseSize;
    entry.styleBits = record.flags == 2 ? style_italic : record.flags == 1 ? style_bold : record.flags;
    entry.SetFontName(record.fontName.data());
    entry.SetFontIndex(-1);
    entry.styleIndex = -1;
  }
  ShareSettings();
  // The root starts from style 2, but with plain style bits.
  root->attribute = styles[2];
  root->attribute.explicitStyle = true;
  root->attribute.styleBits = style_plain;
  if (data.empty()) return Fail(cml_error_illegal_mtef, "CMlMathType::Read_mt");
  version = data[0];
  bool read = false;
  try {
    const CMlAttribute top = root->attribute;
    // The first byte selects the reader: 1 to 4 and 101 take the older record format, and other
    // values must pass the test for version 5 records.
    if ((version >= 1 && version <= 4) || version == 101) {
      read = Read_v3_body(top, root.get());
    } else if (HasVersion5Records()) {
      read = Read_v5_body(top, root.get());
    } else {
      read = Fail(cml_error_mathtype_version, "CMlMathType::Read_mt version : " + std::to_string(version));
    }
    // Data that holds no object, or only objects that write nothing, is an empty equation.
    if (read && root->GetChildCount() == 0) Append(std::make_unique<CMlBox>(), root->attribute, root.get());
    // A pile that opens the own text's content is the whole content there: the objects after it
    // would be lost, so they go with it into one line.
    if (read && root->GetChildCount() > 1 && root->GetChild(0)->kind == cml_kind_multi_line) {
      std::vector<std::unique_ptr<CMlBase>> objects = root->ClearChildren();
      CMlTemplate* line = Append(std::make_unique<CMlBox>(), root->attribute, root.get());
      // AppendChild is used here rather than Append, which would replace the attributes each
      // object was read with.
      for (auto& object : objects) line->AppendChild(std::move(object));
    }
  } catch (const int code) {
    read = Fail(code, failedPlace);
  } catch (const std::bad_alloc&) {
    read = Fail(cml_error_memory, place);
  }
  data = {};
  position = 0;
  depth = 0;
  colors.clear();
  fonts.clear();
  return read;
}

// ---- the byte reader -------------------------------------------------------------------------

void CMlMathType::ThrowIllegal() {
  failedPlace = place;
  throw int{cml_error_illegal_mtef};
}

std::uint8_t CMlMathType::ReadByte() {
  if (position >= data.size()) ThrowIllegal();
  return data[position++];
}

std::uint16_t CMlMathType::ReadWord() {
  // Two statements fix the order of the reads; inside a single expression the compiler could call
  // them either way round.
  const std::uint8_t low = ReadByte();
  const std::uint8_t high = ReadByte();
  return static_cast<std::uint16_t>(low | high << 8);
}

std::uint8_t CMlMathType::PeekByte(std::size_t offset) const {
  // Looks ahead without moving the position. The cast is needed because ThrowIllegal writes
  // failedPlace and is therefore not const.
  if (position + offset >= data.size()) const_cast<CMlMathType*>(this)->ThrowIllegal();
  return data[position + offset];
}

void CMlMathType::SkipBytes(std::size_t n) {
  // The minimum keeps the unsigned subtraction from wrapping if the position lies past the end.
  if (n > data.size() - std::min(position, data.size())) ThrowIllegal();
  position += n;
}

std::string CMlMathType::ReadName() {
  std::string name;
  for (std::uint8_t c = ReadByte(); c != 0; c = ReadByte()) {
    // Tested before the push, so a name of exactly the maximum length is accepted if the zero byte
    // follows. That zero is consumed too.
    if (name.size() >= mtef_max_name_length) ThrowIllegal();
    name.push_back(static_cast<char>(c));
  }
  return name;
}

// Converts a size record to the unit of base. Unit 1 is a percentage, so 50 with a base of 12
// gives 6; unit 5 multiplies by 72, so 2 gives 144. Without a record the base is returned, and an
// unknown unit gives 0.
double CMlMathType::GetTypeSize(int typesize, double base) const {
  SizeRecord record;
  if (!preference->GetSize(typesize, record)) return base;
  switch (record.unit) {
    case 1: return record.value * base / 100;
    case 2: return record.value;
    case 3: return record.value * 0.708661;
    case 4: return record.value * 2.83465;
    case 5: return record.value * 72;
    case 6: return record.value * 12;
    default: return 0;
  }
}

CMlAttribute CMlMathType::LimitAttribute(const CMlAttribute& attribute) const {
  CMlAttribute limit = attribute;
  // Starts from the size of the surrounding attribute, so a percentage shrinks again in nested
  // limits. baseSize stands in when that size is not set.
  limit.size = GetTypeSize(1, attribute.size > 0 ? attribute.size : baseSize);
  return limit;
}

void CMlMathType::ReadNudge(CMlAttribute& attribute) {
  const mtef_nudge nudge = mtef_read_nudge(*this);
  attribute.nudgeX = nudge.x;
  attribute.nudgeY = nudge.y;
}

int CMlMathType::ReadRecordLength() {
  const int length = ReadByte();
  // The value 255 announces a 16-bit length: the bytes FF 2C 01 (hex) give 300.
  return length == 255 ? ReadWord() : length;
}

// ---- nodes shared by both versions -----------------------------------------------------------

CMlTemplate* CMlMathType::Append(std::unique_ptr<CMlBase> node, const CMlAttribute& attribute, CMlTemplate* parent) {
  // The attribute is set before the move, after which the parent owns the node. The result is null
  // when the node is not a CMlTemplate and so cannot take children.
  node->attribute = attribute;
  auto* const link = parent->AppendChild(std::move(node));
  return dynamic_cast<CMlTemplate*>(link);
}

bool CMlMathType::CreateCharacter(int code, const CMlAttribute& attribute, CMlTemplate* parent) {
  // A 16-bit code is no byte of the own text.
  if (code > 0xFF) return CreateByUnicode(code, attribute, parent, "Character");
  const auto ch = static_cast<char>(code);
  // A control byte is no character of the own text.
  if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) return Warn("Character");
  // The bytes from 0x80 up are the code page's characters there, as text.
  if (code >= 0x80) {
    const int unicode = platform::cp1252_to_unicode(code);
    return unicode == 0 ? Warn("Character") : CreateUnicodeText(unicode, attribute, parent);
  }
  const std::string text(1, ch);
  if (const int id = find_operator_symbol_id(text); id >= 0) {
    // An operator starts from style 0 and takes only the size from the text around it. If the
    // sizes agree, nothing has to be written out and the style is not explicit.
    CMlAttribute copy = styles[0];
    if (copy.size == attribute.size) {
      copy.explicitStyle = false;
    } else {
      copy.size = attribute.size;
    }
    Append(std::make_unique<CMlSymbol>(id, 0), copy, parent);
    return true;
  }
  Append(std::make_unique<CMlCharacter>(text, false, 0), attribute, parent);
  return true;
}

bool CMlMathType::CreateSymbol(int symbolId, int value, const CMlAttribute& attribute, CMlTemplate* parent) {
  CMlAttribute copy = attribute;
  if (copy.explicitStyle) {
    const CMlAttribute* reference = &styles[0];
    if (is_upper_greek_symbol(symbolId)) reference = &styles[4];
    if (is_lower_greek_symbol(symbolId)) reference = &styles[3];
    // Greek symbols are compared with their own style without the italic bit. The value -1 is
    // excluded because clearing a bit in it would turn it into an ordinary bit set.
    if (reference != &styles[0] && copy.styleBits != -1) copy.styleBits &= ~style_italic;
    // An attribute equal to the reference style is redundant, so it is no longer marked as
    // explicit.
    if (copy.MatchesStyle(*reference)) copy.explicitStyle = false;
  }
  Append(std::make_unique<CMlSymbol>(symbolId, value), copy, parent);
  return true;
}

bool CMlMathType::CreateSymbolByCode(int code, const CMlAttribute& attribute, CMlTemplate* parent) {
  // Visible ASCII, 0x21 to 0x7E, is handled as a character. The space goes to CreateByUnicode,
  // where codes below 0xA0 end in a warning.
  if (code > 0x20 && code < 0x7F) return CreateCharacter(code, attribute, parent);
  return CreateByUnicode(code, attribute, parent, "Symbol");
}

// A Unicode value as its own symbol, else as a Unicode leaf; a private-use value names a glyph of
// one font only and is left out with the warning.
bool CMlMathType::CreateByUnicode(int code, const CMlAttribute& attribute, CMlTemplate* parent,
                                  std::string_view construct) {
  if (code < 0xA0 || (code >= 0xE000 && code <= 0xF8FF)) return Warn(construct);
  // A symbol of the converter's own is preferred to a Unicode leaf. After that, a code that has a
  // character on the target platform becomes text, and the rest keep their attribute unchanged.
  if (const int id = find_symbol_id_by_unicode(code); id >= 0) {
    return CreateSymbol(id, 0, attribute, parent);
  }
  if (unicode_to_platform_char(code, params.platform, params.version) != 0) return CreateUnicodeText(code, attribute, parent);
  AppendUnicode(code, attribute, parent);
  return true;
}

bool CMlMathType::CreateUnicodeText(int code, CMlAttribute attribute, CMlTemplate* parent) {
  // The attribute is a copy, so the change to style 7 does not reach the caller's next characters.
  attribute.styleIndex = 7;
  AppendUnicode(code, attribute, parent);
  preference.Own().SetTextStyleFont(params.platform);
  return true;
}

void CMlMathType::AppendUnicode(int code, const CMlAttribute& attribute, CMlTemplate* parent) {
  // Some codes are written as a plain letter under an accent, so the accent is appended first and
  // the letter goes into its base.
  if (const dash_code_letter letter = dash_code_letter_of(static_cast<std::uint32_t>(code)); letter.letter != 0) {
    auto* const accent = static_cast<CMlAccent*>(
        Append(std::make_unique<CMlAccent>(2, letter.accent_type, -1), attribute, parent));
    Append(std::make_unique<CMlCharacter>(std::string(1, letter.letter), false, 0), attribute, accent->GetBase());
    return;
  }
  // The font name takes part in this choice, so the same code can become wide text in one font and
  // a Unicode leaf in another.
  if (const std::string_view wide = dash_code_wide_text(static_cast<std::uint32_t>(code), attribute.FontName());
      !wide.empty()) {
    Append(std::make_unique<CMlCharacter>(std::string(wide), true, 0), attribute, parent);
    return;
  }
  Append(std::make_unique<CMlUnicode>(code, 0), attribute, parent);
}
