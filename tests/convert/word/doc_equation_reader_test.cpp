#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "convert/entry/cml_convert.h"
#include "convert/word/compound_file_reader.h"
#include "convert/word/word_class_ids.h"
#include "convert/word/word_import.h"
#include "convert/word/word_import_settings.h"
#include "convert/word/word_import_status.h"
#include "doc_file_builder.h"
#include "platform/temporary_folder.h"
#include "word_test_support.h"
#include "convert/cml_test_context.h"
#include "convert/fixed_local_time.h"

namespace {

using doc_test::document;
using doc_test::join;
using doc_test::native_stream;
using doc_test::object_separator;
using doc_test::picture_anchor;
using doc_test::picture_data;
using doc_test::run;
using doc_test::special;

const std::vector<std::uint8_t> wmf = {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 1, 2};

struct import_result {
  bool ok = false;
  int code = 0;
  std::string log;
  std::vector<std::string> files;    // below the output folder
  std::vector<std::string> outputs;  // file names, in the order listed
  std::filesystem::path folder;
};

// Imports the document's bytes as IN/doc.doc into OUT, pictures into OUT/pic.
import_result import_doc(const std::vector<std::uint8_t>& bytes, const temporary_folder& folder,
                         int wantPictures = 1, const std::string& name = "doc.doc") {
  write_bytes(folder.path() / name, bytes);
  const std::filesystem::path out = folder.path() / "out";
  CWordImportStatus status(1);
  std::vector<std::string> outputs;
  import_result result;
  result.ok = ImportEquationsFromWordFile((folder.path() / name).string(), out.string(), (out / "pic").string(), "p",
                                          wantPictures, 0, 1, 0, "", status, &outputs);
  result.code = status.code;
  result.log = status.GetLogText();
  if (std::filesystem::exists(out)) result.files = files_below(out);
  for (const std::string& path : outputs) result.outputs.push_back(std::filesystem::path(path).filename().string());
  result.folder = out;
  return result;
}

// Text with an embedded object: field begin, code, separator (the object), picture anchor, end.
std::vector<run> embedded(std::uint32_t storage, std::uint32_t picture) {
  return {
      {"\x13", special},
      {" EMBED Equation.DSMT4 ", {}},
      {"\x14", object_separator(storage)},
      {"\x01", picture_anchor(picture)},
      {"\x15", special},
  };
}

document two_own_equations() {
  document doc;
  const std::uint32_t first = doc.add_picture(picture_data(0xF01B, 0xFE, wmf));
  const std::uint32_t second = doc.add_picture(picture_data(0xF01B, 0xFE, wmf));
  doc.runs.push_back({"Text ", {}});
  for (const run& r : embedded(101, first)) doc.runs.push_back(r);
  doc.runs.push_back({" and ", {}});
  for (const run& r : embedded(102, second)) doc.runs.push_back(r);
  doc.objects.push_back({101, own_equation_class_id, native_stream("first")});
  doc.objects.push_back({102, own_equation_class_id, native_stream("second")});
  return doc;
}

TEST(DocEquationReader, WritesEachEquationAndItsPictureUnderOneNumber) {
  temporary_folder folder;
  document doc = two_own_equations();
  const import_result result = import_doc(doc.build(), folder);
  ASSERT_TRUE(result.ok) << result.log;
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(result.files, (std::vector<std::string>{"p_1.tmp", "p_2.tmp", "pic/p_1.wmf", "pic/p_2.wmf"}));
  EXPECT_EQ(result.outputs, (std::vector<std::string>{"p_1.tmp", "p_2.tmp"}));
  EXPECT_EQ(read_text(result.folder / "p_1.tmp"), "first");
  EXPECT_EQ(read_text(result.folder / "p_2.tmp"), "second");
  EXPECT_EQ(read_bytes(result.folder / "pic" / "p_2.wmf"), wmf);
  const std::string picture = (result.folder / "pic" / "p_1.wmf").string();
  EXPECT_NE(result.log.find("      To: " + picture + "\n      To: " + picture + "\n"), std::string::npos) << result.log;

  temporary_folder without;
  document again = two_own_equations();
  const import_result noPictures = import_doc(again.build(), without, 0);
  ASSERT_TRUE(noPictures.ok);
  EXPECT_EQ(noPictures.files, (std::vector<std::string>{"p_1.tmp", "p_2.tmp"}));
}

// An object of another class writes nothing and does not move the number; neither does its
// picture. An equation without a picture anchor behind it still counts, so the import succeeds.
TEST(DocEquationReader, NumbersOnlyEquationsAndCountsOneWithoutAPicture) {
  temporary_folder folder;
  document doc;
  const std::uint32_t chart = doc.add_picture(picture_data(0xF01B, 0xFE, wmf));
  for (const run& r : embedded(7, chart)) doc.runs.push_back(r);
  doc.runs.push_back({"\x13", special});
  doc.runs.push_back({"\x14", object_separator(8)});
  doc.runs.push_back({"\x15", special});
  doc.objects.push_back({7, doc_test::chart_class, native_stream("chart")});
  doc.objects.push_back({8, own_equation_class_id, native_stream("lone")});
  const import_result result = import_doc(doc.build(), folder);
  ASSERT_TRUE(result.ok) << result.log;
  EXPECT_EQ(result.files, std::vector<std::string>{"p_1.tmp"});
  EXPECT_EQ(read_text(result.folder / "p_1.tmp"), "lone");
}

// Operand sizes follow each sprm's spra bits, whatever the sprm: unknown sprms of every size
// class before the object's properties do not hide the object, and a list cut inside an operand
// stops there.
TEST(DocEquationReader, SkipsUnknownSprmsByTheirOperandSize) {
  const std::vector<std::uint8_t> unknown = {
      0x33, 0x2A, 0x01,                    // spra 1: one byte
      0x99, 0x48, 0x01, 0x02,              // spra 2: two bytes
      0x99, 0x68, 0x01, 0x02, 0x03, 0x04,  // spra 3: four bytes
      0x99, 0xE8, 0x01, 0x02, 0x03,        // spra 7: three bytes
      0x47, 0xCA, 0x03, 0x14, 0x14, 0x14,  // spra 6: a size byte, then that many
  };
  temporary_folder folder;
  document doc;
  doc.runs = {{"\x13", special},
              {"\x14", join({unknown, object_separator(5)})},
              {"\x15", join({special, {0x03, 0x6A, 0x01}})}};
  doc.objects.push_back({5, own_equation_class_id, native_stream("found")});
  const import_result result = import_doc(doc.build(), folder, 0);
  ASSERT_TRUE(result.ok) << result.log;
  EXPECT_EQ(read_text(result.folder / "p_1.tmp"), "found");
}

struct refusal {
  const char* name;
  void (*change)(document& doc);
  void (*damage)(std::vector<std::uint8_t>& bytes, const document& doc);
  bool ok;
  int code;
  const char* message;  // a log line the import must hold, or ""
};

std::size_t word_document_offset(const std::vector<std::uint8_t>& bytes, const document& doc) {
  // WordDocument is below the cutoff, so it lies in the mini stream: find its first bytes.
  (void)doc;
  const std::array<std::uint8_t, 4> start = {0xEC, 0xA5, 0xC1, 0x00};
  return static_cast<std::size_t>(std::search(bytes.begin(), bytes.end(), start.begin(), start.end()) - bytes.begin());
}

const refusal refusals[] = {
    {"a fast-saved document", [](document& d) { d.complex = true; }, nullptr, false, word_error_complex, ""},
    {"1Table selected while only 0Table exists", [](document& d) { d.table_name = u"0Table"; }, nullptr, false,
     word_error_format, ""},
    {"an nFib below 105", [](document& d) { d.nfib = 104; }, nullptr, false, 0, ""},
    {"a WordDocument shorter than its FIB", [](document& d) { d.word_document_size = 897; }, nullptr, false,
     word_error_format, ""},
    // The first picture fails for want of a Data stream and ends its piece; the equation before it
    // stands.
    {"pictures without a Data stream", [](document& d) { d.with_data = false; }, nullptr, true, word_error_format, ""},
    {"a run count past its page", nullptr,
     [](std::vector<std::uint8_t>& b, const document& d) {
       b[word_document_offset(b, d) + document::page_at + 511] = 120;
     },
     false, word_error_format, ""},
    {"properties past their page", nullptr,
     [](std::vector<std::uint8_t>& b, const document& d) {
       const std::size_t page = word_document_offset(b, d) + document::page_at;
       b[page + 4 * 6 + 2] = 200;
       b[page + 400] = 200;
     },
     false, word_error_format, ""},
    {"a piece past the stream", nullptr,
     [](std::vector<std::uint8_t>& b, const document& d) {
       // The piece's fc: the CLX stands at 16 of 1Table, which follows WordDocument.
       const std::size_t table = word_document_offset(b, d) + 2560;
       compound_test::put_u32(b, table + 31, 0x7FFFFFF0);
     },
     false, word_error_format, ""},
    {"a PICF longer than the Data stream", nullptr,
     [](std::vector<std::uint8_t>& b, const document& d) {
       const std::size_t data = word_document_offset(b, d) + 2560 + 64;
       compound_test::put_u32(b, data, 0xFFFFFFF0);
     },
     true, 0, "      This Image file format is not supported"},
    {"an object storage that is missing", [](document& d) { d.objects.clear(); }, nullptr, false,
     word_error_no_equation, "      This OLE format is not supported"},
    // The object is an equation whose data cannot be read: its picture still takes the number.
    {"a native stream shorter than its header", [](document& d) { d.objects[0].native.resize(10); }, nullptr, true, 0,
     "      This MathType version is not supported"},
};

TEST(DocEquationReader, RefusesDamagedDocumentsWithTheirCodes) {
  for (const refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    temporary_folder folder;
    document doc;
    const std::uint32_t picture = doc.add_picture(picture_data(0xF01B, 0xFE, wmf));
    doc.runs = embedded(3, picture);
    doc.objects.push_back({3, own_equation_class_id, native_stream("eq")});
    if (r.change != nullptr) r.change(doc);
    std::vector<std::uint8_t> bytes = doc.build();
    if (r.damage != nullptr) r.damage(bytes, doc);
    const import_result result = import_doc(bytes, folder);
    EXPECT_EQ(result.ok, r.ok) << result.log;
    EXPECT_EQ(result.code, r.code) << result.log;
    if (*r.message != '\0') {
      EXPECT_NE(result.log.find(std::string(r.message) + "\n"), std::string::npos) << result.log;
    }
  }
}

// The "Equation Native" stream among a storage's children.
const CCompoundEntry* equation_native(const CCompoundFileReader& file, const CCompoundEntry& storage) {
  for (const CCompoundEntry* e = file.GetEntryById(storage.Child()); e != nullptr; e = file.GetEntryById(e->RightSibling())) {
    if (e->Name() == u"Equation Native") return e;
  }
  return nullptr;
}

int count_of(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The LibreOffice document holds six Equation 3.0 objects, five of them followed by their EMF
// picture. Each equation file is what the MTEF converter makes of its object, or the object is
// passed over with the MathType message. Both sides write the time they are made at: under one
// fixed clock.
class DocEquationObjects : public FixedLocalTime {};

TEST_F(DocEquationObjects, ImportsTheEquationObjectsOfALibreOfficeDocument) {
  const std::filesystem::path source = word_fixtures() / "libreoffice_math.doc";
  temporary_folder folder;
  const import_result result = import_doc(read_bytes(source), folder);
  ASSERT_TRUE(result.ok) << result.log;
  int code = 0;
  const CCompoundFileReader file(source.string(), code);
  ASSERT_TRUE(file.IsOpen());
  const ImportParams params = linked(word_mtef_import_params(1, 0));
  int converted = 0;
  for (std::uint32_t k = 1; k <= 6; ++k) {
    SCOPED_TRACE(k);
    // LibreOffice numbers its object storages down from 2^31 - 1.
    const std::string name = "_" + std::to_string(2147483648u - k);
    const CCompoundEntry* const storage = file.FindEntry(std::u16string(name.begin(), name.end()));
    ASSERT_NE(storage, nullptr);
    const CCompoundEntry* const native = equation_native(file, *storage);
    ASSERT_NE(native, nullptr);
    const std::filesystem::path written = result.folder / ("p_" + std::to_string(k) + ".tmp");
    std::string expected;
    if (ConvertMathTypeToQjf(native->data.data() + 28, native->data.size() - 28, expected, &params)) {
      EXPECT_EQ(read_text(written), expected);
      ++converted;
    } else {
      EXPECT_FALSE(std::filesystem::exists(written));
    }
  }
  EXPECT_EQ(converted + count_of(result.log, word_message_mathtype), 6) << result.log;
  for (int k = 1; k <= 5; ++k) {
    const std::vector<std::uint8_t> emf = read_bytes(result.folder / "pic" / ("p_" + std::to_string(k) + ".emf"));
    ASSERT_GT(emf.size(), 44u) << k;
    EXPECT_EQ(std::string(emf.begin() + 40, emf.begin() + 44), " EMF") << k;
  }
  EXPECT_FALSE(std::filesystem::exists(result.folder / "pic" / "p_6.emf"));
}

// An object of the program's own class is copied as stored: the LibreOffice document with its
// first object's class changed to ours.
TEST(DocEquationReader, CopiesTheProgramsOwnObjectsAsStored) {
  const std::filesystem::path source = word_fixtures() / "libreoffice_math.doc";
  std::vector<std::uint8_t> bytes = read_bytes(source);
  const std::u16string name = u"_2147483647";
  std::vector<std::uint8_t> pattern;
  for (const char16_t c : name) {
    pattern.push_back(static_cast<std::uint8_t>(c));
    pattern.push_back(0);
  }
  const auto entry = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
  ASSERT_NE(entry, bytes.end());
  std::copy(own_equation_class_id.begin(), own_equation_class_id.end(), entry + 0x50);
  temporary_folder folder;
  const import_result result = import_doc(bytes, folder, 0);
  ASSERT_TRUE(result.ok) << result.log;
  int code = 0;
  const CCompoundFileReader file(source.string(), code);
  const CCompoundEntry* const native = equation_native(file, *file.FindEntry(name));
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(read_bytes(result.folder / "p_1.tmp"), std::vector<std::uint8_t>(native->data.begin() + 28, native->data.end()));
}

}  // namespace
