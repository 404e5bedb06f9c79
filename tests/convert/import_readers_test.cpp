/*
 * Checks that failing MathML reads return false and leave a code and method name in the reader's
 * context, and that a reader given no input still writes a complete own text.
 */
#include <cstdint>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "convert/import/cml_mathml.h"
#include "convert/tree/cml_error.h"
#include "fixed_local_time.h"
#include "convert/cml_test_context.h"

namespace {

TEST(ImportReaders, EntryPointsAnswerFalseWithTheirFormatError) {
  const ImportParams params = linked(ImportParams());
  CMlMathML mathml(&params);
  std::string a, b, c;
  std::uint16_t count = 0;
  const struct {
    std::function<bool()> call;
    int code;
    // The method the error names, not always the one called: the unclosed "<math" reports code 2
    // from the XML parse beneath ReadMathML.
    const char* method;
  } cases[] = {
      // The math index 0 names no math element.
      {[&] { return mathml.ReadMathML("<math/>"); }, 5, "CMlMathML::ReadMathML"},
      {[&] { return mathml.ReadMathML("<math", count); }, 2, "CMlXMLDocument::CreateByXML Parse Exception"},
      {[&] { return mathml.GetQjfData("<math/>", a, b, c); }, 5, "CMlMathML::GetQjfData"},
  };
  // Bound once before the calls run; they share one reader, so each error must be checked before
  // the next call.
  const CMlError& error = mathml.Context().error;
  for (const auto& entry : cases) {
    EXPECT_FALSE(entry.call()) << entry.method;
    EXPECT_EQ(error.GetCode(), entry.code) << entry.method;
    EXPECT_EQ(error.GetMethodName(), entry.method);
  }
}

using ImportReaderOutput = FixedLocalTime;

TEST_F(ImportReaderOutput, OwnTextIsHeaderSettingsAndContent) {
  const ImportParams params = linked(ImportParams());
  const CMlMathML reader(&params);
  std::string out;
  ASSERT_TRUE(reader.OutputQjf(out));
  // Nothing was read, so the content block is empty; the literal date matches only under a fixed
  // clock.
  EXPECT_EQ(out,
            "\\INFORMATION\n{\n\\CREATOR(Velmorant QJF converter Win v8.42)\n\\DATE(7, 3, 2024, 09:05:00)\n"
            "\\EXPLAIN()\n}\n"
            "\\SETTING\n{\n\\SSNAME(User Setting)\n\\CLR(0,Normal Text,1,1,0,0,0,0,1.0)\n\\BKCLR(0)\n\\SUM(2)\n"
            "\\INT(1)\n\\SHOWBASE(0)\n}\n"
            "\\CONTENT\n{\n\n}\n");
}

}  // namespace
