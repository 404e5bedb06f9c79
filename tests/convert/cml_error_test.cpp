#include <string>

#include <gtest/gtest.h>

#include "convert/tree/cml_error.h"
#include "convert/tree/cml_report.h"
#include "convert/tree/cml_warning.h"

namespace {

class ConverterReports : public testing::Test {
 protected:
  void SetUp() override {
    error.Clear();
    warnings.Clear();
  }

  CMlError& error = CMlSingleton<CMlError>::GetInstance();
  CMlWarning& warnings = CMlSingleton<CMlWarning>::GetInstance();
};

TEST_F(ConverterReports, EveryCodeHasItsUserText) {
  const struct {
    int code;
    const char* text;
  } cases[] = {
      {0, "Empty file or No error"},      {1, "memory allocation error"},
      {2, "Parse error"},                 {3, "Illegal Qjf format"},
      {4, "export parameter is not correct"}, {5, "Illegal MathML format"},
      {6, "import parameter is not correct"}, {7, "The qjf version is not supported"},
      {8, "Illegal Latex format"},        {9, "Math data is not found"},
      {10, "Qjf data is not found"},      {11, "Illigal Parameter"},
      {12, "Logic error"},                {13, "Illegal MathType data"},
      {14, "Can not extract MTEF"},       {15, "Illegal MTEF format"},
      {16, "This MathType Version is not supported"}, {17, "Not an ascii math data"},
      {18, "Not a math speech data"},     {19, "Unknown error"},
      {-1, "Unknown error"},              {1000, "Unknown error"},
  };
  for (const auto& c : cases) {
    error.SetError(c.code, "X::Y");
    EXPECT_EQ(error.GetErrorText(), c.text) << c.code;
  }
}

TEST_F(ConverterReports, TheLastErrorWinsAndClearForgetsIt) {
  EXPECT_EQ(ReportConverterError(3, "CMlQjf::ReadQjf"), 0);
  ReportConverterError(7, "CMlQjf::ReadQjf 2");
  EXPECT_EQ(error.GetErrorText(), "The qjf version is not supported");
  EXPECT_EQ(error.GetMethodName(), "CMlQjf::ReadQjf 2");
  error.Clear();
  EXPECT_EQ(error.GetErrorText(), "Empty file or No error");
  EXPECT_EQ(error.GetMethodName(), "");
  EXPECT_EQ(&CMlSingleton<CMlError>::GetInstance(), &error);
}

TEST_F(ConverterReports, WarningsAreLinesOldestFirst) {
  EXPECT_EQ(warnings.GetWarningText(), "");
  EXPECT_EQ(AddConverterWarning("The Equation was not converted", "fraction"), 0);
  AddConverterWarningNumber("x", -5);
  EXPECT_EQ(warnings.GetWarningText(), "The Equation was not converted : fraction\nx : -5\n");
  warnings.Clear();
  EXPECT_EQ(warnings.GetWarningText(), "");
}

TEST_F(ConverterReports, WarningTextsAreCutAt255Characters) {
  const std::string long_message(300, 'm');
  const std::string exact(255, 'c');
  AddConverterWarning(long_message, exact + "tail");
  EXPECT_EQ(warnings.GetWarningText(), std::string(255, 'm') + " : " + exact + "\n");
}

}  // namespace
