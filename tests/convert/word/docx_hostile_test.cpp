// .docx packages built to make the import slow or make it write far more than it reads: each row
// finishes within its processor time, and what it writes stays within its bound.

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "convert/word/docx_equation_reader.h"
#include "convert/word/word_import_status.h"
#include "docx_test_package.h"
#include "platform/temporary_folder.h"
#include "word_test_support.h"

namespace {

using namespace docx_test;

// Sums the processor time of all threads of the process rather than elapsed time, so other
// programs busy on the machine do not count towards a row's limit. Only the difference of two
// calls has a meaning.
double cpu_seconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The directory iterator throws when the folder does not exist, so a row passes only if the import
// has made its output folder, even where it stops early.
std::uintmax_t bytes_below(const std::filesystem::path& folder) {
  std::uintmax_t total = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) total += entry.file_size();
  }
  return total;
}

std::string repeated(const std::string& unit, std::size_t count) {
  std::string out;
  out.reserve(unit.size() * count);
  for (std::size_t i = 0; i < count; ++i) out += unit;
  return out;
}

// Bytes that deflate hardly shrinks.
std::string noise(std::size_t size, unsigned seed) {
  // The fixed seed gives the same bytes in every run, which keeps the size of the zipped package,
  // and the budget derived from it, steady.
  std::mt19937 random(seed);
  std::string out(size, '\0');
  for (char& c : out) c = static_cast<char>(random());
  return out;
}

// Bytes that deflate shrinks about a hundredfold: a random byte in every 512 zeros.
std::string sparse(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string out(size, '\0');
  // For 1 MiB this sets 2,048 bytes and leaves the others zero.
  for (std::size_t at = 0; at < size; at += 512) out[at] = static_cast<char>(random());
  return out;
}

const std::string one_relationship = relationships({{"rId1", "media/a.png"}});

struct hostile_row {
  const char* name;
  std::vector<member> members;
  int code;                // the import's code: 0, or why it stopped
  double seconds;          // processor time, under the sanitizers
  std::uintmax_t written;  // the bound on the bytes written; 0: the output budget of the package
  std::uintmax_t wanted;   // for a row that meets the budget: what it would write without one
};

TEST(DocxHostileInput, EveryPackageFinishesWithinItsTimeAndWritesWithinItsBound) {
  constexpr std::size_t mib = std::size_t{1} << 20;
  // The first member is a placeholder: the relationships are known only after the loop has named
  // all targets, so its bytes are filled in afterwards through index 0.
  std::vector<member> manyPictures = {{"word/_rels/document.xml.rels", ""}};
  std::string manyReferences;
  std::vector<relationship> manyTargets;
  for (int k = 1; k <= 16; ++k) {
    const std::string id = "rId" + std::to_string(k);
    const std::string target = "media/" + std::to_string(k) + ".png";
    manyTargets.push_back({id, target});
    manyReferences += picture(id);
    // The seed k gives each picture its own content, so the sixteen cannot pass as copies of one
    // picture.
    manyPictures.push_back({"word/" + target, sparse(mib, k)});
  }
  manyPictures[0].bytes = relationships(manyTargets);
  manyPictures.push_back({"word/document.xml", document_xml(manyReferences)});

  // The bounds tell one copy per part from one copy per reference. The first row may write 4,096 +
  // 16,384 = 20,480 bytes, while 4,000 copies of its picture would take 16,384,000. The equation
  // object's own text is 8 bytes long, so that row may write it once for each of its 4,000
  // references.
  const std::vector<hostile_row> rows = {
      {"4,000 references to one picture",
       {{"word/document.xml", document_xml(repeated(picture("rId1"), 4000) + office_math)},
        {"word/_rels/document.xml.rels", one_relationship},
        {"word/media/a.png", noise(4096, 1)}},
       0, 5.0, 4096 + 16384, 0},
      {"4,000 references to one equation object",
       {{"word/document.xml", document_xml(repeated(ole_object("Equation.DSMT4", "rId2", ""), 4000))},
        {"word/_rels/document.xml.rels", relationships({{"rId2", "embeddings/o.bin"}})},
        {"word/embeddings/o.bin", embedded_object(u"Contents", "own text")}},
       0, 10.0, 4000 * 8, 0},
      {"2,000 Office Math equations",
       {{"word/document.xml", document_xml(repeated(office_math, 2000))},
        {"word/_rels/document.xml.rels", one_relationship}},
       0, 30.0, 0, 0},
      {"a 1 MiB picture referenced 200 times",
       {{"word/document.xml", document_xml(repeated(picture("rId1"), 200))},
        {"word/_rels/document.xml.rels", one_relationship},
        {"word/media/a.png", noise(mib, 2)}},
       0, 5.0, mib, 0},
      {"16 pictures of 1 MiB that shrink a hundredfold", manyPictures, word_error_output_limit, 5.0, 0, 16 * mib},
  };
  // A new folder for each row keeps the output of earlier rows out of the byte count.
  for (const hostile_row& row : rows) {
    SCOPED_TRACE(row.name);
    temporary_folder folder;
    const std::filesystem::path source = folder.path() / "in.docx";
    write_zip(source, row.members);
    const std::uintmax_t inputSize = std::filesystem::file_size(source);
    // The clock starts after the package is built, so compressing the test data is not charged to
    // the import.
    const double start = cpu_seconds();
    const import_result result = import_docx(source, folder);
    const double seconds = cpu_seconds() - start;
    EXPECT_LT(seconds, row.seconds);
    RecordProperty(row.name, std::to_string(seconds));
    EXPECT_EQ(result.code, row.code) << result.log;
    EXPECT_EQ(result.ok, row.code == 0);
    // The budget grows with the zipped size, not the unpacked one. Sixteen pictures of 1 MiB
    // shrunk a hundredfold make about 0.16 MiB of input, so the budget is about 4 + 32 * 0.16 =
    // 9.1 MiB, below the 16 MiB the row would write.
    const std::uintmax_t budget = CDocxEquationReader::output_budget_base +
                                  CDocxEquationReader::output_budget_factor * inputSize;
    EXPECT_LE(bytes_below(result.folder), row.written == 0 ? budget : row.written);
    if (row.code == word_error_output_limit) {
      // Guards the row itself: if the package grew until its budget covered all the pictures,
      // stopping at the limit would no longer be the right result.
      EXPECT_GT(row.wanted, budget);
      EXPECT_EQ(CWordImportStatus::GetErrorText(result.code),
                "Output limit reached: 4 MiB plus 32 times the size of the document");
    }
  }
}

}  // namespace
