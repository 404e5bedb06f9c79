// The MathType reader of the conversion tree: finding MTEF in the forms it comes in, reading
// versions 3 and 5 into the tree, and the errors and warnings it reports. Fixtures are built here
// from small MTEF contents; the outline of the MathML shows the tree.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "convert/entry/cml_convert.h"
#include "convert/mathtype/cml_math_type.h"
#include "convert/mathtype/mtef_test_support.h"
#include "convert/tree/cml_error.h"
#include "convert/tree/cml_warning.h"
#include "convert/cml_test_context.h"

namespace {

using bytes = std::vector<std::uint8_t>;

// x = 1/2 in version 5: a line with a variable, "=" of the symbol typeface and a fraction.
const std::string v5_equation =
    "01 00 02 00 83 78 00 02 04 86 3d 00 3d 03 00 0b 00 00 01 00 02 00 88 31 00 00 01 00 02 00 88 32 00 00 00 00 00";
// x + sqrt 2 in version 3: the root's index is a null line.
const std::string v3_equation = "01 02 83 78 00 02 86 2b 00 03 0d 00 00 01 02 88 32 00 00 11 00 00 00";

// Takes the characters as they are, with no terminating zero, so the signature and the fields
// behind it lie directly next to each other.
void append(bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }
// Writes the low byte first, the order the metafile fields use; 0x0626 becomes 26 06. Bits above
// the sixteenth are dropped, so a caller has to keep its value within 16 bits.
void append16(bytes& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8 & 0xFF));
}
// The low half goes first and append16 orders the bytes inside each half, so 0x9AC6CDD7 is written
// as D7 CD C6 9A.
void append32(bytes& out, std::uint32_t value) {
  append16(out, static_cast<int>(value & 0xFFFF));
  append16(out, static_cast<int>(value >> 16));
}
// High byte first, for the fields of the PICT form; 0x7000 becomes 70 00. Mixing it up with
// append16 would still build a file, but with swapped lengths and checksums.
void append16_big(bytes& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8 & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

// Translator text: four characters of the alphabet for three bytes, least significant first.
std::string encode(const bytes& data, char last_symbol = '-') {
  // Holds 63 characters, for the values 0 to 62. The value 63 has no entry here and is written as
  // last_symbol, because the two text forms differ in that one character.
  static constexpr std::string_view alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+";
  std::string text;
  // Bytes 05 01 00 make the number 261, which is 4 * 64 + 5, so the symbols are "f", "e", "a",
  // "a".
  for (std::size_t i = 0; i < data.size(); i += 3) {
    std::uint32_t number = 0;
    // A last group of one or two bytes leaves the upper bits zero. It still gives four symbols, so
    // the text length is a multiple of four and the decoded data can end in up to two extra zero
    // bytes.
    for (std::size_t k = 0; k < 3 && i + k < data.size(); ++k) number |= static_cast<std::uint32_t>(data[i + k]) << (8 * k);
    for (int k = 0; k < 4; ++k) {
      const std::uint32_t value = number >> (6 * k) & 63;
      // The comparison must come before the lookup, since index 63 lies one past the end of the
      // alphabet.
      text += value == 63 ? last_symbol : alphabet[value];
    }
  }
  return text;
}

// EPS comment lines: the header line, data lines of 40 characters, the closing "!".
bytes eps_text(const bytes& mtef) {
  const std::string text = encode(mtef);
  std::string eps = "%!PS-Adobe-3.0 EPSF-3.0\r\n%%MathType!MTEF!2!1!+-\r\n";
  // Forty symbols are ten whole groups, or 30 bytes, so no group is split between two lines. The
  // "%" in front keeps each line a PostScript comment and is not part of the data.
  for (std::size_t i = 0; i < text.size(); i += 40) eps += "%" + text.substr(i, 40) + "\r\n";
  eps += "%!\r\n%%EndComments\r\n";
  return bytes(eps.begin(), eps.end());
}

// The same translator text on a single line inside an annotation. The 64th symbol is "=" here, as
// at the end of the "@+=" prefix, where the EPS header ends in "+-" and encode keeps its default
// "-". The "@" behind the data closes it.
bytes mathml_annotation(const bytes& mtef) {
  const std::string xml = "<math><semantics><mi>x</mi>\n<annotation encoding='MathType-MTEF'>MathType@MTEF@5@5@+=" +
                          encode(mtef, '=') + "@</annotation></semantics></math>\n";
  return bytes(xml.begin(), xml.end());
}

// A Windows metafile whose escape record carries the MTEF behind "MathTypeUU"; the length field
// can be given a value of its own.
bytes metafile(const bytes& mtef, bool placeable, int length_field = -1) {
  // Built from the inside out, because each outer size depends on the finished inner part: first
  // the comment data, then the escape record around it, then the file headers.
  bytes comment;
  append16(comment, 15);  // MFCOMMENT
  bytes data;
  append(data, "MathTypeUU");
  // The default -1 means the true MTEF size. Any value from 0 up is written as given, which lets a
  // test claim more bytes than the record holds.
  append16(data, length_field >= 0 ? length_field : static_cast<int>(mtef.size()));
  data.insert(data.end(), mtef.begin(), mtef.end());
  // Record sizes count 16-bit words, so an odd number of bytes needs a filler. The MTEF length
  // written above leaves the filler out, while the byte count of the comment below includes it.
  if (data.size() % 2 != 0) data.push_back(0);
  append16(comment, static_cast<int>(data.size()));
  comment.insert(comment.end(), data.begin(), data.end());
  bytes records;
  // The size is in words and covers the record's own head: two words for this field and one for
  // the function number, plus the comment.
  append32(records, static_cast<std::uint32_t>(3 + comment.size() / 2));
  append16(records, 0x0626);
  records.insert(records.end(), comment.begin(), comment.end());
  // Three words are the smallest record, a size and a function number without parameters; function
  // 0 ends the metafile.
  append32(records, 3);  // the closing record
  append16(records, 0);
  bytes out;
  // The placeable form puts 22 bytes in front of the same metafile: the 4-byte key, eight words
  // and the checksum.
  if (placeable) {
    bytes header;
    append32(header, 0x9AC6CDD7u);
    // handle, the bounding box, units per inch, the reserved 32 bits
    for (const int word : {0, 0, 0, 1000, 500, 1440, 0, 0}) append16(header, word);
    std::uint16_t sum = 0;
    // The checksum is the exclusive or of the ten words before it, key included, so it has to be
    // computed after they are all in place and before it is appended itself.
    for (std::size_t i = 0; i < 20; i += 2) sum ^= static_cast<std::uint16_t>(header[i] | header[i + 1] << 8);
    append16(header, sum);
    out = header;
  }
  // The fields from here to the last zero take 18 bytes, or 9 words, the header size given in the
  // second field. The first record therefore starts at byte 18 when there is no placeable header;
  // the error tests overwrite bytes by such fixed offsets.
  append16(out, 1);
  append16(out, 9);
  append16(out, 0x0300);
  // Counts the words of this header and the records; the placeable header in front is not
  // included.
  append32(out, static_cast<std::uint32_t>((18 + records.size()) / 2));
  append16(out, 0);
  // The largest record of the file, which is the escape record, as the closing one has just three
  // words.
  append32(out, static_cast<std::uint32_t>(3 + comment.size() / 2));
  append16(out, 0);
  out.insert(out.end(), records.begin(), records.end());
  return out;
}

// A PICT file: the 512-byte file header, the picture size, then a "MATH" block somewhere after.
bytes pict(const bytes& mtef, int checked = 1, int checksum_delta = 0, int length = -1) {
  // Fixed offsets follow from this layout: the picture size at 512, the version opcode at 514,
  // "MATH" at 518, then the checked flag, the length and the checksum as words, and the MTEF from
  // 528. The error tests rely on them.
  bytes out(512, 0);
  append16_big(out, 0);  // the size, set below
  out.insert(out.end(), {0x00, 0x11, 0x02, 0xFF});  // the picture's version opcode
  append(out, "MATH");
  append16_big(out, checked);
  // As in metafile, -1 stands for the true size. A value such as 0x8001 is positive here and is
  // written unchanged, although a reader that takes the field as a signed word sees -32767.
  append16_big(out, length >= 0 ? length : static_cast<int>(mtef.size()));
  int sum = 0;
  for (const std::uint8_t b : mtef) sum += b;
  // The checksum is the plain sum of the MTEF bytes, cut to 16 bits. A checksum_delta of 1 makes
  // it wrong by one while the data stay intact.
  append16_big(out, (sum + checksum_delta) & 0xFFFF);
  out.insert(out.end(), mtef.begin(), mtef.end());
  out.insert(out.end(), {0x00, 0xFF});  // the end of the picture
  // The size can be known only now; it counts from its own field on, without the 512-byte file
  // header.
  const int size = static_cast<int>(out.size() - 512);
  out[512] = static_cast<std::uint8_t>(size >> 8 & 0xFF);
  out[513] = static_cast<std::uint8_t>(size & 0xFF);
  return out;
}

// One import flattened to strings, so that a test can compare a whole outcome with a literal. The
// error stays empty when ok is true.
struct converted {
  bool ok = false;
  std::string qjf;
  std::string error;  // "code place"
  std::vector<std::string> warnings;
};

// Goes through the one-call entry point and not through the reader class. Without a second
// argument the parameters are plain defaults; a test that needs the linked ones has to pass them.
converted read(const bytes& data, const ImportParams& params = {}) {
  converted result;
  const CMlConversionResult report = ConvertMathTypeToQjf(data.data(), data.size(), result.qjf, &params);
  result.ok = report.ok;
  const CMlError& error = report.error;
  if (!result.ok) result.error = std::to_string(error.GetCode()) + " " + error.GetMethodName();
  for (const auto& record : report.warnings.GetRecords()) {
    // The " : " between message and construct is repeated in not_converted(), so the two have to
    // change together.
    result.warnings.push_back(std::string(record.message.data()) + " : " + record.construct.data());
  }
  return result;
}

// The elements and token texts inside <math>, without attributes, blanks and the annotation:
// what the tree is, not how it is styled.
std::string outline(const std::string& mathml) {
  // One pass over the text between "<math" and the first "</math>". Tags and characters are copied
  // as they are, and a reference such as &#x3d; is not decoded, so expected texts must spell it
  // the way the export does.
  std::string out;
  const std::size_t begin = mathml.find("<math");
  const std::size_t end = mathml.find("</math>");
  if (begin == std::string::npos || end == std::string::npos) return "no math in: " + mathml;
  const std::string body = mathml.substr(begin, end - begin);
  bool skipping = false;
  for (std::size_t i = 0; i < body.size();) {
    if (body[i] == '<') {
      const std::size_t close = body.find('>', i);
      std::string tag = body.substr(i, close - i + 1);
      const std::size_t blank = tag.find(' ');
      // Cutting at the first blank removes the attributes, and the end of the tag is put back in
      // its own form: an opening mo with attributes becomes a bare one, and an empty element keeps
      // its "/>".
      if (blank != std::string::npos) tag = tag.substr(0, blank) + (tag.ends_with("/>") ? "/>" : ">");
      // Skipping starts before the tag is considered for output and ends after the closing tag has
      // been considered, so neither annotation tag reaches the result.
      if (tag.starts_with("<annotation")) skipping = true;
      // The math, semantics and mstyle tags are dropped but their contents stay, so a style
      // wrapper around an expression does not change its outline.
      const bool wrapper = tag.starts_with("<math") || tag.find("semantics") != std::string::npos ||
                           tag.find("mstyle") != std::string::npos;
      if (!skipping && !wrapper) out += tag;
      if (tag.starts_with("</annotation")) skipping = false;
      i = close + 1;
    } else {
      if (!skipping && body[i] != ' ' && body[i] != '\n' && body[i] != '\r') out += body[i];
      ++i;
    }
  }
  return out;
}

// The own text as the program keeps it after opening it, exported as MathML and LaTeX.
std::string mathml_of(const std::string& qjf) {
  // The failure texts returned here and below contain no markup a test expects, so a failed step
  // shows up as a readable mismatch.
  const std::string saved = mtef_saved_document(qjf);
  if (saved.empty()) return "the own text does not open";
  std::string mathml;
  const MathMLExportParams params = linked(MathMLExportParams());
  if (!ConvertQjfToMathML(saved, mathml, &params, "", "", "")) return "no MathML";
  return outline(mathml);
}

std::string latex_of(const std::string& qjf) {
  const std::string saved = mtef_saved_document(qjf);
  LatexExportParams params = linked(LatexExportParams());
  // The body variant and the switched-off warning comments keep the result down to the formula
  // itself, which the tests compare literally.
  params.variant = latex_variant_body;
  params.warningComment = 0;
  std::string latex;
  if (!ConvertQjfToLatex(saved, latex, &params, "", "", "")) return "no LaTeX";
  std::string body;
  for (std::size_t start = 0; start < latex.size();) {
    // A last line without a line break ends at the end of the text; start then moves past it and
    // the loop stops.
    std::size_t end = latex.find('\n', start);
    if (end == std::string::npos) end = latex.size();
    const std::string line = latex.substr(start, end - start);
    // Comment lines are left out and the others joined without a separator, so an expected text is
    // written as one line.
    if (!line.starts_with("%")) body += line;
    start = end + 1;
  }
  return body;
}

bytes v5_data(const std::string& content) { return mtef5_data(content); }
bytes v3_data(const std::string& content) { return mtef3_data(content); }

// ---- the forms the data come in --------------------------------------------------------------

struct form_case {
  // Names the row in the failure output through SCOPED_TRACE; the tables further down do the same.
  const char* name;
  bytes data;
  // The kind constant the reader must report, which shows that the data were recognised as this
  // form and not merely converted by another path.
  int kind;
  const char* mathml;
  const char* latex;
};

TEST(CMlMathType, EveryFormOfTheDataConvertsToMathMLAndLaTeX) {
  // The version 5 rows wrap the same MTEF bytes, so they share one expected result; a difference
  // between them can come only from the unwrapping.
  const char* fraction = "<mi>x</mi><mo>&#x3d;</mo><mfrac><mn>1</mn><mn>2</mn></mfrac>";
  const char* fraction_latex = "{x}=\\frac{1}{2}";
  const form_case cases[] = {
      {"raw version 5", v5_data(v5_equation), CMlMathType::kind_raw, fraction, fraction_latex},
      {"raw version 3", v3_data(v3_equation), CMlMathType::kind_raw, "<mi>x</mi><mo>&#x2b;</mo><msqrt><mn>2</mn></msqrt>",
       "{x}+\\sqrt{2}"},
      {"EPS translator text", eps_text(v5_data(v5_equation)), CMlMathType::kind_translator_text, fraction,
       fraction_latex},
      {"MathML annotation", mathml_annotation(v5_data(v5_equation)), CMlMathType::kind_translator_text, fraction,
       fraction_latex},
      {"metafile", metafile(v5_data(v5_equation), false), CMlMathType::kind_metafile, fraction, fraction_latex},
      {"placeable metafile", metafile(v5_data(v5_equation), true), CMlMathType::kind_placeable_metafile, fraction,
       fraction_latex},
      {"PICT", pict(v5_data(v5_equation)), CMlMathType::kind_pict, fraction, fraction_latex},
  };
  for (const form_case& c : cases) {
    SCOPED_TRACE(c.name);
    const ImportParams params = linked(ImportParams());
    // The reader is used directly here, because GetDataKind is asked after the conversion. It is
    // given the address of params, which is therefore declared first and outlives it.
    CMlMathType reader(&params);
    std::string qjf;
    // Reading must come before output, and the && keeps OutputQjf from running on a tree that was
    // not read.
    ASSERT_TRUE(reader.ReadMathType(c.data.data(), c.data.size()) && reader.OutputQjf(qjf))
        << reader.Context().error.GetCode() << " " << reader.Context().error.GetMethodName();
    EXPECT_EQ(reader.GetDataKind(), c.kind);
    EXPECT_EQ(mathml_of(qjf), c.mathml);
    EXPECT_EQ(latex_of(qjf), c.latex);
  }
}


// ---- errors: the code and the place the caller shows ------------------------------------------

struct error_case {
  const char* name;
  bytes data;
  // The code and the place joined by a blank, as the test builds them below; the place can carry a
  // detail, such as the version number in "version : 7".
  const char* error;
};

bytes text_of(std::string_view text) { return bytes(text.begin(), text.end()); }

TEST(CMlMathType, ReportsTheCodeAndPlaceOfEachFailure) {
  // Cut where the terminator "%!" and the comments after it begin.
  bytes unterminated = eps_text(v5_data(v5_equation));
  // The search text spans two lines on purpose: "%!" alone would already match the "%!PS-Adobe" at
  // the very start and erase the whole fixture.
  constexpr std::string_view terminator = "%!\r\n%%EndComments";
  unterminated.erase(std::search(unterminated.begin(), unterminated.end(), terminator.begin(), terminator.end()),
                     unterminated.end());
  bytes no_math = pict(v5_data(v5_equation));
  // Byte 518 is the "M" of "MATH", so the block is no longer found while the rest of the picture
  // is unchanged.
  no_math[518] = 'X';
  // The checked flag is 0 in both length cases, and the sum still fits the real bytes, so the
  // length is the one field that does not match the data.
  bytes pict_past_end = pict(v5_data(v5_equation), 0, 0, 0x7000);
  bytes pict_negative = pict(v5_data(v5_equation), 0, 0, 0x8001);
  bytes record_past_end = metafile(v5_data(v5_equation), false);
  // The low word of the size becomes 0x7FFF, which claims 65534 bytes, far more than the file
  // holds.
  record_past_end[18] = 0xFF;  // the escape record's size in words
  record_past_end[19] = 0x7F;
  bytes no_comment = metafile(v5_data(v5_equation), false);
  no_comment[22] = 'X';  // "MathTypeUU" no longer
  // Several rows sit just past a limit: selector 0x26 is 38 where 37 is the last, and 0x21 asks
  // for 33 matrix rows where 32 are allowed. Typeface bytes are offset by 128, so 0x80 is typeface
  // 0. The cut-off character has the low byte of its 16-bit code, 78, but not the high one.
  const error_case cases[] = {
      {"no data", {}, "13 CMlMathType::ExtractMTData"},
      {"plain text", text_of("x = 1/2"), "13 CMlMathType::ExtractMTData"},
      {"raw MTEF 2 is not recognised", mtef_bytes("02 01 01 02 01 00"), "13 CMlMathType::ExtractMTData"},
      {"translator text without its terminator", unterminated, "14 CMlMathType::ReadEncoded"},
      {"PICT without a MATH block", no_math, "14 CMlMathType::ReadPICT"},
      {"PICT block with a wrong checksum", pict(v5_data(v5_equation), 1, 1), "14 CMlMathType::ReadPICT"},
      {"PICT length past the data", pict_past_end, "14 CMlMathType::ReadPICT"},
      {"PICT length negative", pict_negative, "14 CMlMathType::ReadPICT"},
      {"metafile record past the data", record_past_end, "14 CMlMathType::ReadWMF"},
      {"metafile without a MathType comment", no_comment, "14 CMlMathType::ReadWMF"},
      {"metafile comment length past its record", metafile(v5_data(v5_equation), false, 400), "14 CMlMathType::ReadWMF"},
      {"version 7", eps_text(mtef_bytes("07 01 00 06 09 00")), "16 CMlMathType::Read_mt version : 7"},
      {"data end inside a character", v5_data("01 00 02 00 83 78"), "15 CMlMathType::Read_v5_char"},
      {"unknown record tag", v5_data("01 00 32 00"), "15 CMlMathType::Read_v5_element"},
      {"typeface 0", v5_data("01 00 02 00 80 78 00 00"), "15 CMlMathType::Read_v5_char"},
      {"version 5 selector above 37", v5_data("01 00 03 00 26 00 00 00 00"), "15 CMlMathType::Read_v5_templ"},
      {"version 5 integral without a sign", v5_data("01 00 03 00 0f 00 00 00"), "15 CMlMathType::Read_v5_templ_integ"},
      {"version 5 template slot missing", v5_data("01 00 03 00 0b 00 00 01 00 02 00 88 31 00 00 00"),
       "15 CMlMathType::Read_v5_templ_fract"},
      {"version 3 sum with variation 3", v3_data("01 03 1d 03 00 00 00"), "15 sum"},
      {"version 3 left scripts with variation 3", v3_data("01 03 2c 03 00 00 00"), "15 lscript"},
      {"matrix larger than 32 rows", v5_data("01 00 05 00 00 00 00 21 01"), "15 CMlMathType::Read_v5_matrix"},
      {"lines nested past the cap", v5_data(std::string(3 * 70, ' ') + [] {
         std::string lines;
         // Each "01 00" opens a line and no 00 closes one, so the 70 lines lie inside each other.
         // The expected place is the line reader, which shows that the depth is refused and not
         // the missing ends.
         for (int i = 0; i < 70; ++i) lines += "01 00 ";
         return lines;
       }()),
       "15 CMlMathType::Read_v5_line"},
  };
  for (const error_case& c : cases) {
    SCOPED_TRACE(c.name);
    // A marker value: a failed import must leave the caller's string as it was, neither emptied
    // nor partly written.
    std::string out = "kept";
    const ImportParams params = linked(ImportParams());
    const CMlConversionResult result = ConvertMathTypeToQjf(c.data.data(), c.data.size(), out, &params);
    EXPECT_FALSE(result);
    EXPECT_EQ(out, "kept");
    const CMlError& error = result.error;
    EXPECT_EQ(std::to_string(error.GetCode()) + " " + error.GetMethodName(), c.error);
  }
}

// Data that holds no object, or only objects that write nothing, is an empty equation, not an
// illegal format.
TEST(CMlMathType, AnEquationWithoutObjectsIsAnEmptyBox) {
  // A lone end record, no content at all, and a version 3 null line (11) each have to give the
  // same empty box.
  for (const bytes& data : {v5_data("00"), v5_data(""), v3_data("00"), v3_data("11 00")}) {
    const converted result = read(data, linked(ImportParams()));
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(result.qjf.ends_with("\\CONTENT\n{\n\\B{}\n}\n")) << result.qjf;
  }
}

TEST(CMlMathType, AnUnknownTargetVersionIsReported) {
  ImportParams params = linked(ImportParams());
  // The data are the equation that converts elsewhere, so the refused version is the sole reason
  // for the error.
  params.version = 1;
  const converted result = read(v5_data(v5_equation), params);
  EXPECT_EQ(result.error, "7 CMlMathType::Read_mt SetVersionNumber");
}

// ---- warnings: constructs the target cannot hold are left out and reading goes on -------------

struct warning_case {
  const char* name;
  bytes data;
  const char* mathml;
  // Compared as a whole list, so an additional, missing or reordered warning fails the row as
  // well.
  std::vector<std::string> warnings;
};

std::vector<std::string> not_converted(std::initializer_list<const char*> constructs) {
  std::vector<std::string> out;
  for (const char* construct : constructs) out.push_back(std::string("The Equation was not converted : ") + construct);
  return out;
}

TEST(CMlMathType, WarnsAboutWhatItLeavesOut) {
  // Most rows put a plain y behind the construct that is left out; finding it in the outline
  // proves that reading went on at the right byte. In the embellishment row the x itself must
  // survive without its mark.
  const warning_case cases[] = {
      {"typeface 12", v5_data("01 00 02 00 8c 41 00 02 00 83 79 00 00"), "<mi>y</mi>", not_converted({"Character"})},
      {"a space of unknown width", v5_data("01 00 02 00 98 09 ef 02 00 83 79 00 00"), "<mi>y</mi>",
       not_converted({"Space"})},
      {"a Greek letter without an own symbol", v5_data("01 00 02 04 84 01 00 01 02 00 83 79 00 00"), "<mi>y</mi>",
       not_converted({"Symbol"})},
      {"an embellishment without a node", v5_data("01 00 02 01 83 78 00 06 00 1e 00 00"), "<mi>x</mi>",
       not_converted({"Over equation"})},
      {"a version 3 vector character", v3_data("01 02 87 41 00 02 83 79 00 00"), "<mi>y</mi>", not_converted({"Vector"})},
  };
  for (const warning_case& c : cases) {
    SCOPED_TRACE(c.name);
    const converted result = read(c.data);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.warnings, c.warnings);
    EXPECT_EQ(mathml_of(result.qjf), c.mathml);
  }
}

// ---- records whose reading was mended or is easy to get wrong ----------------------------------

enum class shown_as { own_text, mathml, latex };

struct record_case {
  const char* name;
  bytes data;
  shown_as output;
  // Matched as a substring, so a row pins down just the detail it is about and leaves the rest of
  // the output free.
  const char* expected;  // a part of the output
};

std::string output_of(const converted& result, shown_as output) {
  // The "!" text takes the place of the output, so a failed import misses the expected part and
  // the failure message shows its code and place.
  if (!result.ok) return "!" + result.error;
  switch (output) {
    case shown_as::own_text: return result.qjf;
    case shown_as::mathml: return mathml_of(result.qjf);
    case shown_as::latex: return latex_of(result.qjf);
  }
  return {};
}

TEST(CMlMathType, ReadsTheRecordsAsPublished) {
  // A colour definition with three 16-bit parts; e8 03 is 1000 for the first, and the others are
  // 0. It is used twice in a row to make two equal definitions.
  const std::string red = "10 00 e8 03 00 00 00 00 ";
  // In the long nudge, 80 80 announces two 16-bit values: 2c 01 is 300 and f6 ff is -10. In the
  // short one, 83 and 7e less 128 give 3 and -2. The matrix has two rows and two columns and
  // partition bytes of 04; with two bits for each of the three possible lines, 04 sets the middle
  // one, hence a single \hline and a single "|" between the columns.
  const record_case cases[] = {
      // Two definitions of one colour keep their places: COLOR 2 names the second.
      {"a repeated colour definition keeps its index", v5_data(red + red + "01 00 0f 02 02 00 83 78 00 00"),
       shown_as::own_text, ",Color "},
      // The font index counts the font definitions from 1, whatever their keys.
      {"a font style names the font by its order",
       v5_data("11 81 54 69 6d 65 73 00 11 05 41 72 69 61 6c 00 01 00 08 02 00 02 00 7f 41 00 00"), shown_as::own_text,
       "\\C[,,,,,0,12,1,,](A)"},
      {"a long nudge is little-endian", v5_data("01 00 02 08 80 80 2c 01 f6 ff 83 78 00 00"), shown_as::own_text,
       "[300,-10,"},
      {"a short nudge is offset by 128", v5_data("01 00 02 08 83 7e 83 78 00 00"), shown_as::own_text, "[3,-2,"},
      // The columns take the matrix's column alignment (2), the pile its left alignment (1).
      {"matrix partitions between rows and columns are kept",
       v5_data("01 00 05 00 00 02 00 02 02 04 04 01 00 02 00 88 31 00 00 01 00 02 00 88 32 00 00 01 00 02 00 88 33 00 00"
               " 01 00 02 00 88 34 00 00 00 00"),
       shown_as::latex, "{r|r}{1}&{2}\\\\\\hline{3}&{4}"},
      {"version 1 has a one-byte header and one-byte characters", eps_text(mtef_bytes("01 01 02 83 78 02 83 79 00 00")),
       shown_as::mathml, "<mi>x</mi><mi>y</mi>"},
      {"version 3 embellishment types are 16-bit", v3_data("01 22 83 78 00 06 02 00 00 00 00"), shown_as::latex,
       "\\dot{x}"},
      {"the last embellishment is the outermost", v5_data("01 00 02 01 83 78 00 06 00 02 06 00 05 00 00"),
       shown_as::latex, "{\\dot{x}}'"},
      {"a null line in a pile adds no line", v5_data("04 00 01 00 01 01 01 00 02 00 83 61 00 00 00 00"), shown_as::latex,
       "\\begin{array}{l}{a}\\end{array}"},
      {"a line's spacing value is read over", v5_data("01 04 0c 00 02 00 83 78 00 00"), shown_as::mathml, "<mi>x</mi>"},
      {"version 5 parentheses with the left fence only", v5_data("01 00 03 00 01 01 00 01 00 02 00 83 61 00 00 02 00 86 28 00 00"),
       shown_as::latex, "\\left({a}\\right."},
      {"a version 5 sum without limits", v5_data("01 00 03 00 10 00 00 01 00 02 00 83 6b 00 00 01 01 01 01 02 00 86 11 22 00 00"),
       shown_as::latex, "\\sum{k}"},
      {"a version 3 script with variation 0 fills the superscript", v3_data("01 02 83 78 00 03 0f 00 00 01 02 88 31 00 00 01 02 88 32 00 00 00"),
       shown_as::latex, "{x}^{2}"},
      {"the symbol typeface's position 203 is a crossed subset", v5_data("01 00 02 04 86 84 22 cb 00"), shown_as::mathml,
       "<mo>"},
      {"MT Extra's double-struck Z is the letter Z", v5_data("01 00 02 00 8b 24 21 00"), shown_as::mathml, "<mi>Z</mi>"},
      // Template option bit 0 asks for the expanding sign, whose stretchy code is no ring number.
      {"a version 3 expanding integral", v3_data("01 03 15 01 01 01 02 83 78 00 00 01 02 88 30 00 00 11 02 86 f2 00 00 00"),
       shown_as::latex, "\\mathop{\\int}\\nolimits_"},
      {"a version 3 expanding contour integral",
       v3_data("01 03 15 04 01 01 02 83 78 00 00 01 02 88 30 00 00 11 02 86 f2 00 00 00"), shown_as::latex,
       "\\mathop{\\oint}\\nolimits_"},
  };
  for (const record_case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string output = output_of(read(c.data), c.output);
    EXPECT_NE(output.find(c.expected), std::string::npos) << output;
  }
}

}  // namespace
