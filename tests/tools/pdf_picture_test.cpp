// PDF pictures of the fixture sheets: the page size the EPS dimensions give, a rendering (poppler
// and Ghostscript) like the EPS picture's, and the document they carry.

#include "eqtool_test_support.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/picture_ink.h"

namespace {

using namespace picture_ink;

const std::filesystem::path data = VELMORANT_TEST_DATA;

// Both pictures at 2 pixels a point.
constexpr int dpi = 144;

// The number after `key` in the text, e.g. "H=" in "%%Dimensions: H=1.0000in, W=2.0000in".
double number_after(const std::string& text, const std::string& key) {
  std::size_t at = text.find(key);
  if (at == std::string::npos) return -1.0;
  at = text.find_first_not_of(' ', at + key.size());
  double value = -1.0;
  if (at != std::string::npos) std::from_chars(text.data() + at, text.data() + text.size(), value);
  return value;
}

class PdfPicture : public eqtool_fixture {
 protected:
  void SetUp() override {
    if (std::system("pdftoppm -v > /dev/null 2>&1") != 0 || std::system("pdfinfo -v > /dev/null 2>&1") != 0) {
      GTEST_SKIP() << "poppler-utils (pdftoppm, pdfinfo) is not installed";
    }
    if (std::system("gs --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "Ghostscript (gs) is not installed";
    eqtool_fixture::SetUp();
    write_ghostscript_fontmap(folder / "Fontmap");
  }

  // A picture rendered by Ghostscript at `dpi` into `png`; the EPS picture cropped to its box.
  void ghostscript(const std::filesystem::path& picture, const std::filesystem::path& png) {
    int status = 0;
    const std::string log =
        shell("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -dTextAlphaBits=4 -dGraphicsAlphaBits=4 -dEPSCrop -r" +
                  std::to_string(dpi) + " -sFONTMAP=" + (folder / "Fontmap").string() + " -sOutputFile=" +
                  png.string() + " " + picture.string(), status);
    ASSERT_EQ(status, 0) << log;
    EXPECT_EQ(log, "") << "Ghostscript reports no error and substitutes no font";
  }
};

TEST_F(PdfPicture, EverySheetHasItsPageSizeAndRendersAsItsEpsPicture) {
  for (const char* const sheet : sheets) {
    SCOPED_TRACE(sheet);
    const std::string source = (data / sheet).string();
    const std::filesystem::path eps = folder / "sheet.eps";
    const std::filesystem::path pdf = folder / "sheet.pdf";
    ASSERT_EQ(run({"export", "--to", "eps", source, eps.string()}), 0) << err.str();
    ASSERT_EQ(run({"export", "--to", "pdf", source, pdf.string()}), 0) << err.str();
    // The page is the EPS dimensions in points, with one point around.
    const std::string eps_text = read_bytes(eps);
    const double height = number_after(eps_text, "%%Dimensions: H=") * 72.0 + 2.0;
    const double width = number_after(eps_text, "in, W=") * 72.0 + 2.0;
    int status = 0;
    const std::string info = shell("pdfinfo " + pdf.string(), status);
    ASSERT_EQ(status, 0) << info;
    EXPECT_NEAR(number_after(info, "Page size:"), width, 0.01) << info;
    EXPECT_NEAR(number_after(info, " x "), height, 0.01) << info;
    const std::string rendered =
        shell("pdftoppm -r " + std::to_string(dpi) + " -png -singlefile " + pdf.string() + " " +
                  (folder / "poppler").string(), status);
    ASSERT_EQ(status, 0) << rendered;
    // The PDF and the EPS picture in one renderer: the PDF draws what the EPS text draws.
    ghostscript(pdf, folder / "printed.png");
    ghostscript(eps, folder / "eps.png");
    expect_same_ink(folder / "printed.png", "PDF", folder / "eps.png", "EPS picture");
  }
}

TEST_F(PdfPicture, ThePictureCarriesTheDocumentByteForByte) {
  std::vector<std::filesystem::path> sources;
  for (const char* const sheet : sheets) sources.push_back(data / sheet);
  // Text faces the catalogue does not know, among them one whose name holds PostScript delimiters.
  sources.push_back(data / "qjf" / "documents" / "elements.qjf");
  for (const std::filesystem::path& source : sources) {
    SCOPED_TRACE(source.string());
    const std::filesystem::path pdf = folder / "sheet.pdf";
    ASSERT_EQ(run({"roundtrip", source.string(), "--fixed-date"}), 0) << err.str();
    const std::string document = out.str();
    ASSERT_EQ(run({"export", "--to", "pdf", source.string(), pdf.string(), "--fixed-date"}), 0) << err.str();
    ASSERT_EQ(run({"export", "--read", pdf.string()}), 0) << err.str();
    EXPECT_EQ(out.str(), document);
  }
}

}  // namespace
