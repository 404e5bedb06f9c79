#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/myrect.h"
#include "editing/ceqn_document_file.h"
#include "model/tree/ceq.h"
#include "pictures/eps/cepsf_fontname.h"
#include "pictures/eps/eps_document.h"
#include "pictures/eps/picture_items.h"
#include "pictures/svg/svg_export.h"
#include "pictures/svg/svg_writer.h"
#include "platform/fixed_clock.h"
#include "platform/services.h"

// A document read at the export's view rate keeps its layout for its pictures; they must be the
// pictures of the same document read at the screen's rate and laid out again for the export,
// which gets the screen's layout back afterwards.
namespace {

std::string document_text(const std::string& name) {
  std::ifstream in(std::filesystem::path(VELMORANT_TEST_DATA) / "qjf" / "documents" / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text without its "%%CreationDate" line, which follows the clock.
std::string without_date(std::string text) {
  const std::size_t at = text.find("%%CreationDate");
  if (at != std::string::npos) text.erase(at, text.find('\r', at) - at);
  return text;
}

std::string eps_of(ceqn_editor& editor) {
  cepsf_fontname catalogue({});
  std::string document;
  std::string body;
  EXPECT_TRUE(eps_export(editor, eps_options{}, catalogue, document, body));
  return without_date(document);
}

std::string svg_of(ceqn_editor& editor) {
  svg_options options;
  options.embed_glyphs = false;
  std::string document;
  EXPECT_TRUE(svg_export(editor, options, "DATA", document));
  return document;
}

struct picture_kind {
  const char* name;
  std::string (*picture)(ceqn_editor&);
};

constexpr std::array<picture_kind, 2> kinds = {{{"eps", eps_of}, {"svg", svg_of}}};

// A template nudged by (12, -8) view units at 3200 percent, and a coloured row.
const std::string nudged =
    "\\INFORMATION{\\CREATOR(Test)\\VERSION(5, 7, 0)}\\SETTING{\\BKCLR(0)}"
    "\\CONTENT{\\B{\\C(y)\\S(187)\\T[12,-8,,,,,,,3,](59){\\B{\\C(x)}}\\T(6,1){\\B{\\C(1)}\\B{\\C(x)}\\V(25)}}}";

TEST(ExportLayout, APictureOfADocumentReadAtTheExportRateIsTheOneLaidOutAgain) {
  // The carried own text holds the time it was written: both pictures are written at one time.
  const platform::services& base = platform::current_services();
  platform::fixed_clock clock;
  const platform::services_override fixed_time{platform::services{
      base.app_profile, base.prompter, clock, base.folder_source, base.state, base.fonts, base.keys}};
  const std::array<std::string, 4> documents = {document_text("elements.qjf"), document_text("nested_accents.qjf"),
                                                document_text("unicode_templates.qjf"), nudged};
  for (const std::string& text : documents) {
    ASSERT_FALSE(text.empty());
    for (const picture_kind& kind : kinds) {
      SCOPED_TRACE(std::string(kind.name) + " of " + text.substr(0, 120));
      const std::unique_ptr<ceqn_editor> at_screen = load_document_text(text);
      const std::unique_ptr<ceqn_editor> at_export = load_document_text(text, export_view_rate);
      ASSERT_NE(at_screen, nullptr);
      ASSERT_NE(at_export, nullptr);
      const std::uint32_t screen_rate = at_screen->view_rate;
      const myrect screen_box = at_screen->root()->box;
      EXPECT_EQ(kind.picture(*at_export), kind.picture(*at_screen));
      EXPECT_EQ(at_screen->view_rate, screen_rate);
      EXPECT_EQ(at_screen->root()->box, screen_box);
      // A second picture of the kept layout is the first.
      EXPECT_EQ(kind.picture(*at_export), kind.picture(*at_screen));
      EXPECT_EQ(at_export->view_rate, export_view_rate);
    }
  }
}

}  // namespace
