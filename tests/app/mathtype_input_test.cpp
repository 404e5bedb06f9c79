#include "app/document/mathtype_input.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/clipboard/cdata_object_translator.h"
#include "convert/word/compound_file_builder.h"
#include "platform/platform_doubles.h"

namespace {

using bytes = std::vector<std::uint8_t>;

// MTEF 5 of a line holding x.
const bytes mtef = {5, 1, 0, 6, 9, 'D', 'S', 'M', 'T', '6', 0, 0, 1, 0, 2, 0, 0x83, 'x', 0, 0, 0};

// The "Equation Native" stream: a header of `header` bytes giving `length` bytes of MTEF, then the data.
bytes native_stream(std::size_t header, std::uint32_t length, const bytes& data) {
  bytes stream(header, 0);
  if (header >= 2) compound_test::put_u16(stream, 0, static_cast<std::uint32_t>(header));
  if (header >= 12) compound_test::put_u32(stream, 8, length);
  stream.insert(stream.end(), data.begin(), data.end());
  return stream;
}

std::string as_text(const bytes& data) { return std::string(data.begin(), data.end()); }

std::string compound_file(std::u16string name, const bytes& stream) {
  compound_test::builder object;
  object.stream(0, u"\x01" u"CompObj", bytes(20, 1));
  object.stream(0, std::move(name), stream);
  return as_text(object.build());
}

TEST(MathTypeInput, AnEquationObjectGivesTheMtefItsHeaderNames) {
  bytes padded = mtef;
  padded.resize(mtef.size() + 7, 0xEE);
  struct row {
    const char* what;
    bytes stream;
    bytes found;     // the MTEF, when found
    const char* error;  // else the start of the error
  };
  const row rows[] = {
      {"the 28-byte header", native_stream(28, static_cast<std::uint32_t>(mtef.size()), mtef), mtef, ""},
      {"a longer header", native_stream(32, static_cast<std::uint32_t>(mtef.size()), mtef), mtef, ""},
      // Bytes behind the MTEF's length are no MTEF.
      {"padding behind", native_stream(28, static_cast<std::uint32_t>(mtef.size()), padded), mtef, ""},
      {"a length past the stream", native_stream(28, static_cast<std::uint32_t>(mtef.size() + 1), mtef), {},
       "an equation object whose \"Equation Native\" stream is cut short: its header gives 22 bytes of MTEF, 21 follow"},
      {"no MTEF", native_stream(28, 0, {}), {}, "an equation object whose \"Equation Native\" stream holds no MTEF"},
      {"a header shorter than its fixed part", native_stream(8, 0, mtef), {},
       "an equation object whose \"Equation Native\" stream gives a header length of 8 bytes"},
      {"a stream shorter than a header", bytes(6, 0), {},
       "an equation object whose \"Equation Native\" stream is too short for its header"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    const mathtype_input input = find_mathtype_input(compound_file(u"Equation Native", r.stream));
    EXPECT_EQ(input.mtef, r.found);
    EXPECT_TRUE(input.error.starts_with(r.error)) << input.error;
    EXPECT_EQ(static_cast<bool>(input), r.found.size() > 0);
  }
  const mathtype_input other = find_mathtype_input(compound_file(u"Contents", mtef));
  EXPECT_EQ(other.error, "an OLE compound file without an \"Equation Native\" stream (no equation object)");
}

TEST(MathTypeInput, OtherFormsGiveTheirMtefOrNameWhatTheyAre) {
  // Translator text as an EPS file carries it in its comments: "AAAA" is the bytes 9A A6 69.
  const std::string eps = "%!PS-Adobe-3.0 EPSF-3.0\n%%MathType!MTEF!2!1!+-\n%AAAAAAAA!\n%%EOF\n";
  // A Windows metafile header whose one record is the end record.
  std::string metafile("\x01\x00\x09\x00\x00\x03\x0C\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
                       "\x03\x00\x00\x00\x00\x00",
                       24);
  std::string emf(88, '\0');
  emf[0] = 1;
  emf.replace(40, 4, " EMF");
  struct row {
    const char* what;
    std::string input;
    bytes found;
    const char* error;
  };
  const row rows[] = {
      {"raw MTEF 5", as_text(mtef), mtef, ""},
      // MathType 3 itself (product 0) and MTEF 2, which have no wrapper to tell them by.
      {"raw MTEF 3 of MathType", std::string("\x03\x01\x00\x03\x00\x00", 6), {3, 1, 0, 3, 0, 0}, ""},
      {"raw MTEF 2", std::string("\x02\x01\x00", 3), {2, 1, 0}, ""},
      {"translator text", eps, {0x9A, 0xA6, 0x69, 0x9A, 0xA6, 0x69}, ""},
      {"an empty file", "", {}, "an empty file"},
      {"a metafile without MathType data", metafile, {}, "a Windows metafile without MathType data"},
      {"an enhanced metafile", emf, {}, "an enhanced metafile"},
      {"MTEF 5 of platform 2", std::string("\x05\x02\x00\x01\x08", 5), {},
       "binary data that is no MathType data (it starts 05 02 00 01 08)"},
      {"a .docx", "PK\x03\x04rest", {}, "a ZIP archive (a .docx file is read by word-import)"},
      {"MathML", "<math><mi>x</mi></math>", {}, "MathML without MathType translator text"},
      {"translator text cut short", "%%MathType!MTEF!2!1!+-\n%AAAA\n", {},
       "MathType translator text without its closing mark"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    const mathtype_input input = find_mathtype_input(r.input);
    EXPECT_EQ(input.mtef, r.found);
    EXPECT_TRUE(input.error.starts_with(r.error)) << input.error;
  }
}

// Dropped or pasted data of an embedded MathType object holds its storage: the MTEF comes from the
// "Equation Native" stream, not from the first bytes that look like an MTEF header.
TEST(MathTypeInput, AnObjectsStorageGivesItsEquationNativeStream) {
  // A decoy header in a stream before the equation's.
  compound_test::builder object;
  object.stream(0, u"\x01" u"CompObj", bytes{5, 1, 0, 6, 'd', 'e', 'c', 'o', 'y'});
  object.stream(0, u"Equation Native", native_stream(28, static_cast<std::uint32_t>(mtef.size()), mtef));
  EXPECT_EQ(find_mtef_data(as_text(object.build())), as_text(mtef));
  const installed_doubles doubles;
  const CDataObjectTranslator translator;
  std::string out;
  ASSERT_EQ(translator.ExtractMtef(as_text(object.build()), out), 1);
  EXPECT_NE(out.find("\\CONTENT"), std::string::npos) << out;
}

}  // namespace
