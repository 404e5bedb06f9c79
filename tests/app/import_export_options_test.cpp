/*
 * Checks how the import and export options are read from and written to a profile, using profiles
 * held in memory. One table of keys and default texts serves two tests: the first compares a fresh
 * save with it, and the round trip walks it to choose a value for each key. The expected narrowing
 * to 16 bits follows the class's own key table, so a key's type is not repeated here. The tests
 * share only constants and can run in any order.
 */
#include "app/settings/cimport_export_options.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <variant>

#include "platform/fixed_folders.h"
#include "platform/memory_profile.h"

namespace {

using platform::fixed_folders;
using platform::memory_profile;

// The three DefaultPath rows of the table below repeat this folder, so both must change together.
const fixed_folders documents_in_home{"/home/user/Documents", {}, {}};

struct stored_key {
  // A view is enough because the rows are built from string literals, which live as long as the
  // program.
  std::string_view key;
  // The value as get_string returns it, so numbers stand here as decimal text.
  std::string text;
};

// Every key of the section as Save writes it after a load from an empty profile.
const stored_key fresh_defaults[] = {
    {"CompactFormat", "1"}, {"EPSRGBColor", "0"}, {"EPSByChar", "1"}, {"EPSIncludeTIFF", "1"},
    {"EPSIncludeMathML", "0"}, {"MathMLExpFormat", "2"}, {"MathMLExpEntity", "0"},
    {"MathMLExpQJFAnno", "1"}, {"MathMLExpTeXAnno", "0"}, {"MathMLExpContentMarkup", "0"},
    {"MathMLExpHTMLHeader", "1"}, {"MathExpWarningComment", "1"},
    {"MathMLImpUseMathBlockForMSWord", "0"}, {"MathMLImpIndentOutput", "1"},
    {"MathMLImpMinimizeAttr", "1"}, {"MathMLImpAllMathtags", "1"}, {"MathMLImpQJFAnno", "1"},
    {"MathMLImpTexAnno", "0"}, {"MathMLImpIgnoreDTDPath", "1"}, {"SVGExportEmbedQJFonts", "1"},
    {"SVGExportXMLHeader", "1"}, {"EPSUseMinBoundingBox", "1"}, {"LaTeXExpQJFAnno", "1"},
    {"LaTeXExpWarningComment", "1"}, {"LaTeXExpDocumentClass", "1"}, {"LaTeXExpMathStyle", "0"},
    {"LaTeXExpNewLine", "0"}, {"LaTeXExpPackages", "0"}, {"LaTeXImpAllBlocks", "1"},
    {"LaTeXImpQJFAnno", "1"}, {"MathTypeImpMathML", "0"}, {"MathTypeImpMTEF", "1"},
    {"ClipboardWMF", "1"}, {"ClipboardBITMAP", "1"}, {"PNGWhiteBackground", "0"},
    {"ClipboardOLE", "1"}, {"ClipboardText", "0"}, {"ClipboardTextIdx", "2"}, {"OLE_Format2", "0"},
    {"AsciiMathDelimiter", "0"}, {"AsciiMathOmitAsterisk", "0"}, {"MathSpeechReadByWord", "1"},
    {"MathSpeechReadByWholeNumber", "1"}, {"MathSpeechAllEndClause", "0"},
    {"MathSpeechEndClause", "0"}, {"MathSpeechDashBetween", "1"}, {"MathSpeechUseLink", "0"},
    {"SpeechDefaultLink", "http://speech.velmorant.example/?url=QTrel&dir=en&text="},
    {"UseDafaultNameFormatSaveAs", "1"}, {"UserDefineNameFormatSaveAs", "{DOCNAME}"},
    {"NextValueInNameSaveAs", "1"}, {"UseDefaultPathSaveAs", "0"},
    {"DefaultPathSaveAs", "/home/user/Documents"}, {"UseDefaultPathConvert", "0"},
    {"DefaultPathConvert", "/home/user/Documents"}, {"UseDefaultPathStyleSet", "0"},
    {"DefaultPathStyleSet", "/home/user/Documents"}, {"ConvertFileSaveAsType", "0"},
    {"ConvertFileMacroFormat", "{DOCNAME}"}, {"ConvertFileNextNumber", "1"}, {"ConvertFileSaveLog", "0"},
};

// The type of the member a key is bound to decides: a pointer to a short means the stored number
// is cut to 16 bits on loading.
bool is_short_key(std::string_view key) {
  for (const auto& entry : CImportExportOptions::keys()) {
    if (entry.key == key) {
      return std::holds_alternative<short ImpExpOptionValues::*>(entry.member);
    }
  }
  // A key the table lacks counts as not short, so the round trip would expect its text back
  // unchanged.
  return false;
}

// The count is pinned in the table, in the class and in the saved section. With each row then
// looked up, a key that is added, dropped or renamed fails here until the table and the counts are
// updated.
TEST(ImportExportOptions, FreshProfileGivesTheDefaultsUnderTheirKeys) {
  ASSERT_EQ(std::size(fresh_defaults), 61u);
  ASSERT_EQ(CImportExportOptions::keys().size(), 61u);
  CImportExportOptions options;
  options.Load(memory_profile(), documents_in_home);
  memory_profile saved;
  ASSERT_TRUE(options.Save(saved));
  const auto& section = saved.sections().at("ImpExpOptions");
  EXPECT_EQ(section.size(), 61u);
  for (const stored_key& entry : fresh_defaults) {
    // The fallback text equals no default, so an absent key cannot pass for one that holds an
    // empty or zero value.
    EXPECT_EQ(saved.get_string("ImpExpOptions", entry.key, "<missing>"), entry.text) << entry.key;
  }
}

TEST(ImportExportOptions, FoldersDefaultToEmptyWithoutADocumentsFolder) {
  CImportExportOptions options;
  // With no documents folder to start from, the three paths load as empty texts.
  options.Load(memory_profile(), fixed_folders());
  EXPECT_EQ(options.GetDefaultPathSaveAs(), "");
  EXPECT_EQ(options.GetDefaultPathConvert(), "");
  EXPECT_EQ(options.GetDefaultPathStyleSet(), "");
}

TEST(ImportExportOptions, StoredValuesRoundTripAndShortKeysKeepSixteenBits) {
  memory_profile stored;
  // The row number goes into nearly every stored value, so two keys that swapped their members
  // would come back with each other's value.
  int n = 0;
  for (const stored_key& entry : fresh_defaults) {
    ++n;
    if (entry.key == "MathSpeechAllEndClause") {
      stored.write_int("ImpExpOptions", entry.key, 1);  // keeps "MathSpeechEndClause" as stored
    } else if (entry.text.empty() || !std::isdigit(static_cast<unsigned char>(entry.text[0]))) {
      // Taken where the default does not begin with a digit, such as "{DOCNAME}" or a path. The
      // cast keeps isdigit within its domain, as a negative char would be undefined behaviour.
      stored.write_string("ImpExpOptions", entry.key, "text " + std::to_string(n));
    } else {
      // Beyond 16 bits on purpose: the first row stores 70001, which a short key loads as 70001 -
      // 65536 = 4465 and a wider one keeps as 70001.
      stored.write_int("ImpExpOptions", entry.key, 70000 + n);
    }
  }
  CImportExportOptions options;
  options.Load(stored, documents_in_home);
  memory_profile saved;
  ASSERT_TRUE(options.Save(saved));
  for (const stored_key& entry : fresh_defaults) {
    const std::string before = stored.get_string("ImpExpOptions", entry.key, "");
    const std::string after = saved.get_string("ImpExpOptions", entry.key, "");
    if (is_short_key(entry.key)) {
      // stoi throws on text without a number, so this relies on each short key having a default
      // that begins with a digit.
      EXPECT_EQ(after, std::to_string(static_cast<short>(std::stoi(before)))) << entry.key;
    } else {
      EXPECT_EQ(after, before) << entry.key;
    }
  }
  // A second round changes nothing more.
  CImportExportOptions again;
  // The saved values already fit their members. Comparing whole sections also catches a key
  // written beyond those in the table, which the loop above would not notice.
  again.Load(saved, documents_in_home);
  memory_profile saved_again;
  again.Save(saved_again);
  EXPECT_EQ(saved_again.sections(), saved.sections());
}

TEST(ImportExportOptions, ShortKeysTruncateLikeSixteenBitIntegers) {
  const struct {
    int stored;
    // The low 16 bits read as signed: 65535 - 65536 = -1, 70000 - 65536 = 4464 and -32769 + 65536
    // = 32767.
    short loaded;
  } cases[] = {{65535, -1}, {65536, 0}, {70000, 4464}, {-32769, 32767}, {-5, -5}, {32767, 32767}};
  for (const auto& c : cases) {
    memory_profile stored;
    stored.write_int("ImpExpOptions", "MathMLExpFormat", c.stored);
    CImportExportOptions options;
    options.Load(stored, documents_in_home);
    EXPECT_EQ(options.values.mathml_exp_format, c.loaded) << c.stored;
  }
}

// The last-clause flag loads as set only when the all-blocks flag is not zero. The row with 2
// shows that a value other than 1 also counts as on, and {1, 0, 0} that the all-blocks flag does
// not set the other by itself.
TEST(ImportExportOptions, LastEndClauseNeedsEndClausesForAllBlocks) {
  const struct {
    int all_end_clause;
    int end_clause;
    short loaded;
  } cases[] = {{0, 1, 0}, {1, 1, 1}, {1, 0, 0}, {2, 1, 1}};
  for (const auto& c : cases) {
    memory_profile stored;
    stored.write_int("ImpExpOptions", "MathSpeechAllEndClause", c.all_end_clause);
    stored.write_int("ImpExpOptions", "MathSpeechEndClause", c.end_clause);
    CImportExportOptions options;
    options.Load(stored, documents_in_home);
    EXPECT_EQ(options.values.math_speech_end_clause, c.loaded) << c.all_end_clause << " " << c.end_clause;
  }
}

TEST(ImportExportOptions, ValueCopiesDoNotSeeLaterChanges) {
  CImportExportOptions options;
  options.values.speech_default_link = "http://a.example/?text=";
  const ImpExpOptionValues running_export = options.GetValues();
  options.values.latex_exp_new_line = 2;
  options.values.speech_default_link = "http://b.example/?text=";
  // Nothing was loaded, so 0 is the value the options are constructed with, and the later 2 has
  // not reached the copy.
  EXPECT_EQ(running_export.latex_exp_new_line, 0);
  EXPECT_EQ(running_export.speech_default_link, "http://a.example/?text=");
}

TEST(ImportExportOptions, StyleSetFolderSettingTravelsWithTheValues) {
  memory_profile stored;
  stored.write_int("ImpExpOptions", "UseDefaultPathStyleSet", 1);
  stored.write_string("ImpExpOptions", "DefaultPathStyleSet", "/sets");
  // The constructor's folder differs from the stored one, so the checks below prove that Load
  // replaces it.
  CImportExportOptions options("/docs");
  options.Load(stored, documents_in_home);
  const ImpExpOptionValues engine = options.GetValues();
  EXPECT_EQ(engine.use_default_path_style_set, 1);
  EXPECT_EQ(engine.default_path_style_set, "/sets");
  options.SetDefaultPathStyleSet("/other");
  // Needs a new call to GetValues, because engine is a copy taken before the setter ran.
  EXPECT_EQ(options.GetValues().default_path_style_set, "/other");
}

}  // namespace
