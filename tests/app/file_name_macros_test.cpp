#include "app/file_name_macros.h"

#include <gtest/gtest.h>

namespace {

std::tm local(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

TEST(FileNameMacros, ExpandTheDocumentNameDateTimeAndNumber) {
  const std::tm march_5 = local(2018, 3, 5, 9, 7, 4);
  struct row {
    const char* format;
    const char* name;
    int next;
    const char* expected;
  };
  const row rows[] = {
      {"{DOCNAME}-{Y}{M2}{D2}-{#3}", "eq", 7, "eq-20180305-007"},
      {"{Y}.{M}.{D} {H}:{m}:{S}", "eq", 1, "2018.3.5 9:7:4"},
      {"{Y2}{M2}{D2}{H2}{m2}{S2}", "eq", 1, "180305090704"},
      {"{#}", "eq", 29999, "29999"},
      {"n{#5}", "eq", 42, "n00042"},
      {"n{#2}", "eq", 12345, "n12345"},  // at least n digits
      {"{#0}", "eq", 3, "3"},
      // Number macros stop at the first "{#" that is not one; later ones stay, dates do not.
      {"{#2}-{#x}-{#2}-{Y}", "eq", 4, "04-{#x}-{#2}-2018"},
      // The name is copied as it stands, macros in it included.
      {"{DOCNAME}_{DOCNAME}", "{Y}", 1, "{Y}_{Y}"},
      {"plain {text}", "eq", 1, "plain {text}"},
      {"", "eq", 1, ""},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.format);
    EXPECT_EQ(build_file_name(r.format, r.name, march_5, r.next), r.expected);
  }
  EXPECT_EQ(build_file_name("{Y2}", "eq", local(1999, 1, 1, 0, 0, 0), 1), "00");
}

TEST(FileNameMacros, TheNextValueCountsOnlyWithANumberMacroAndWrapsPast29999) {
  struct row {
    const char* format;
    int next;
    int after;
  };
  const row rows[] = {
      {"{DOCNAME}-{Y}{M2}{D2}-{#3}", 7, 8}, {"{#}", 29999, 1}, {"{#}", 1, 2},
      {"{DOCNAME}", 7, 7},                  {"{#x", 7, 7},     {"{#a}", 7, 8},  // any "{#" whose fourth character is "}"
      {"{DOCNAME}", 30000, 1},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.format);
    EXPECT_EQ(next_name_value(r.format, r.next), r.after);
  }
}

TEST(FileNameMacros, TheDocumentNameIsTheFileNameUpToItsLastDot) {
  EXPECT_EQ(document_name_of("eq.qjf"), "eq");
  EXPECT_EQ(document_name_of("a.b.xml"), "a.b");
  EXPECT_EQ(document_name_of("Equation"), "Equation");
}

}  // namespace
