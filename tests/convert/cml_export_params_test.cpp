/*
 * Checks how the user's options become the parameter records of the export formats. A
 * platform::import_export_values goes into one Make function per format, and the record that comes
 * out is compared field by field. LaTeX also takes a variant, which decides whether some options
 * are used at all.
 */
#include <string>

#include <gtest/gtest.h>

#include "convert/tree/cml_params.h"
#include "convert/cml_test_context.h"

namespace {

TEST(ExportParams, FreshOptionsGiveTheDefaultRecords) {
  // A fresh options object is not all zeros: compact is 1 and format is 2 without anything being
  // set.
  const platform::import_export_values values;
  const MathMLExportParams mathml = linked(MakeMathMLExportParams(values));
  EXPECT_EQ(mathml.compact, 1);
  EXPECT_EQ(mathml.format, 2);
  EXPECT_EQ(mathml.contentMarkup, 0);
  EXPECT_EQ(mathml.entity, 0);
  EXPECT_EQ(mathml.warningComment, 1);
  EXPECT_EQ(mathml.htmlHeader, 1);
  EXPECT_EQ(mathml.indentOutput, 1);
  EXPECT_EQ(mathml.minimizeAttributes, 1);

  const SpeechExportParams speech = linked(MakeSpeechExportParams(values));
  EXPECT_EQ(speech.readByWord, 1);
  EXPECT_EQ(speech.readByWholeNumber, 1);
  EXPECT_EQ(speech.allEndClause, 0);
  EXPECT_EQ(speech.endClause, 0);
  EXPECT_EQ(speech.dashBetween, 1);

  const LatexExportParams latex = linked(MakeLatexExportParams(values, latex_variant_ams));
  EXPECT_EQ(latex.variant, latex_variant_ams);
  EXPECT_EQ(latex.displayMath, 0);
  EXPECT_EQ(latex.warningComment, 1);
  EXPECT_EQ(latex.documentClass, 1);
  EXPECT_EQ(latex.Newline(), "\n");
  EXPECT_EQ(MakeAsciiMathExportParams(values).delimiter, 0);
}

TEST(ExportParams, RecordsTakeTheOptionsFieldByField) {
  platform::import_export_values values;
  values.compact_format = 0x10000;  // only the low 16 bits count
  values.latex_exp_packages = 0x23;
  values.ascii_math_delimiter = 2;
  values.mathml_exp_content_markup = 1;
  // 0x10000 has no bit set in its low half, so it reads as 0 although the option itself is not
  // zero.
  EXPECT_EQ(MakeMathMLExportParams(values).compact, 0);
  EXPECT_EQ(MakeMathMLExportParams(values).contentMarkup, 1);
  EXPECT_EQ(MakeAsciiMathExportParams(values).delimiter, 2);
  EXPECT_EQ(MakeLatexExportParams(values, latex_variant_latex).packages, 0x23u);
  // The package bits 0x23 reach the record for the LaTeX variant, while the wiki variant gets 0
  // from the same options.
  EXPECT_EQ(MakeLatexExportParams(values, latex_variant_wiki).packages, 0u);

  // Options 0, 1 and 2 choose the line end, and an unknown value such as 7 falls back to "\n".
  const struct {
    short option;
    const char* newline;
  } newlines[] = {{0, "\n"}, {1, "\r"}, {2, "\r\n"}, {7, "\n"}};
  for (const auto& n : newlines) {
    values.latex_exp_new_line = n.option;
    EXPECT_EQ(MakeLatexExportParams(values, latex_variant_latex).Newline(), n.newline) << n.option;
  }
}

}  // namespace
