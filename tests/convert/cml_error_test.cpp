/*
 * Checks how a conversion context collects errors and warnings. An error is a single code with a
 * method name, and a new report replaces the last one, while warnings pile up as lines of one
 * text. The fixture owns a context, and its tests write through the report functions or the error
 * object and read the texts back.
 */
#include <string>

#include <gtest/gtest.h>

#include "convert/tree/cml_conversion_context.h"
#include "convert/tree/cml_error.h"
#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_report.h"
#include "convert/tree/cml_warning.h"

namespace {

class ConverterReports : public testing::Test {
 protected:
  void SetUp() override {
    error.Clear();
    warnings.Clear();
  }

  // Has to stand before the two references: members are initialised in order of declaration, and
  // both bind to parts of it.
  CMlConversionContext context;
  CMlError& error = context.error;
  CMlWarning& warnings = context.warnings;
};

// The code just past cml_error_matrix_size, a negative code and 1000 all read "Unknown error", so
// a code added after the matrix one needs a text and a change here.
TEST_F(ConverterReports, EveryCodeHasItsUserText) {
  const struct {
    int code;
    const char* text;
  } cases[] = {
      {cml_error_none, "Empty file or No error"},      {cml_error_memory, "memory allocation error"},
      {cml_error_parse, "Parse error"},                 {cml_error_illegal_qjf, "Illegal Qjf format"},
      {cml_error_export_parameter, "export parameter is not correct"}, {cml_error_illegal_mathml, "Illegal MathML format"},
      {cml_error_import_parameter, "import parameter is not correct"}, {cml_error_qjf_version, "The qjf version is not supported"},
      {cml_error_illegal_latex, "Illegal Latex format"},        {cml_error_math_not_found, "Math data is not found"},
      {cml_error_qjf_not_found, "Qjf data is not found"},      {cml_error_illegal_parameter, "Illigal Parameter"},
      {cml_error_logic, "Logic error"},                {cml_error_illegal_mathtype, "Illegal MathType data"},
      {cml_error_mtef_not_extracted, "Can not extract MTEF"},       {cml_error_illegal_mtef, "Illegal MTEF format"},
      {cml_error_mathtype_version, "This MathType Version is not supported"}, {cml_error_not_ascii_math, "Not an ascii math data"},
      {cml_error_not_math_speech, "Not a math speech data"},
      {cml_error_matrix_size, "A matrix has more than 32 rows or columns"},
      {cml_error_matrix_size + 1, "Unknown error"},
      {-1, "Unknown error"},              {1000, "Unknown error"},
  };
  for (const auto& c : cases) {
    error.SetError(c.code, "X::Y");
    EXPECT_EQ(error.GetErrorText(), c.text) << c.code;
  }
}

// Code 3 gives way to code 7 together with its method name, and Clear brings back the text of code
// 0 and an empty name.
TEST_F(ConverterReports, TheLastErrorWinsAndClearForgetsIt) {
  EXPECT_EQ(ReportConverterError(context, 3, "CMlQjf::ReadQjf"), 0);
  ReportConverterError(context, 7, "CMlQjf::ReadQjf 2");
  EXPECT_EQ(error.GetErrorText(), "The qjf version is not supported");
  EXPECT_EQ(error.GetMethodName(), "CMlQjf::ReadQjf 2");
  error.Clear();
  EXPECT_EQ(error.GetErrorText(), "Empty file or No error");
  EXPECT_EQ(error.GetMethodName(), "");
}

// A warning is its message, " : ", its detail and a newline; a number is written as decimal text,
// so -5 gives "x : -5".
TEST_F(ConverterReports, WarningsAreLinesOldestFirst) {
  EXPECT_EQ(warnings.GetWarningText(), "");
  EXPECT_EQ(AddConverterWarning(context, "The Equation was not converted", "fraction"), 0);
  AddConverterWarningNumber(context, "x", -5);
  EXPECT_EQ(warnings.GetWarningText(), "The Equation was not converted : fraction\nx : -5\n");
  warnings.Clear();
  EXPECT_EQ(warnings.GetWarningText(), "");
}

TEST_F(ConverterReports, WarningTextsAreCutAt255Characters) {
  const std::string long_message(300, 'm');
  const std::string exact(255, 'c');
  // Message and detail are cut separately: 300 characters become 255, and the 259 of the detail
  // lose "tail". The separator and newline come on top of both limits.
  AddConverterWarning(context, long_message, exact + "tail");
  EXPECT_EQ(warnings.GetWarningText(), std::string(255, 'm') + " : " + exact + "\n");
}

}  // namespace
