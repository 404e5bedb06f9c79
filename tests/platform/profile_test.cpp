/*
 * Exercises the stored settings in three layers: strict parsing of integers, the in-memory profile
 * that holds values by section and key, and the ini text that profile is written to and read from.
 * Numbers and strings share one store, so a value written as one kind can be read as the other.
 * The text tests go from profile to text and back, then feed hand-written text to the reader,
 * which keeps what it can and reports damage with a flag.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ini_text.h"
#include "platform/memory_profile.h"

namespace {

using platform::memory_profile;

TEST(ParseProfileInt, AcceptsDecimalIntegersOnly) {
  struct parse_case {
    const char* text;
    bool ok;
    int value;
  };
  // Blanks around a number and a single sign are accepted, but a blank after the sign is not. The
  // lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int before the
  // minus is applied.
  const parse_case cases[] = {
      {"0", true, 0},         {"42", true, 42},           {"-17", true, -17},
      {"+5", true, 5},        {" 7\t", true, 7},          {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},             {"2147483648", false, 0},
      {"", false, 0},         {"  ", false, 0},           {"12abc", false, 0},
      {"1.5", false, 0},      {"0x10", false, 0},         {"+-3", false, 0},
      {"+", false, 0},        {"- 3", false, 0},
  };
  for (const auto& c : cases) {
    // 999 is the expected value of none of the cases, so finding it afterwards proves that a
    // refused text left the output untouched.
    int value = 999;
    EXPECT_EQ(platform::parse_profile_int(c.text, value), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(value, c.ok ? c.value : 999) << '"' << c.text << '"';
  }
}

TEST(MemoryProfile, AnswersDefaultsUntilWritten) {
  memory_profile profile;
  EXPECT_EQ(profile.get_int("DIVevedav", "valign", 2), 2);
  EXPECT_EQ(profile.get_string("ImpExpOptions", "DefaultPathStyleSet", "none"), "none");

  EXPECT_TRUE(profile.write_int("DIVevedav", "valign", 0));
  EXPECT_TRUE(profile.write_int("DIVevedav", "sbalignval", -40));
  EXPECT_TRUE(profile.write_string("window size", "Main", "10,20,300,400"));
  // The stored 0 must win over the default 2: zero is a value like another and does not mean
  // absent.
  EXPECT_EQ(profile.get_int("DIVevedav", "valign", 2), 0);
  EXPECT_EQ(profile.get_int("DIVevedav", "sbalignval", 0), -40);
  EXPECT_EQ(profile.get_string("window size", "Main", ""), "10,20,300,400");
  // The same key in another section is another value.
  EXPECT_EQ(profile.get_int("ImpExpOptions", "valign", 7), 7);
}

TEST(MemoryProfile, NamesIgnoreAsciiCaseAsRegistryNamesDo) {
  memory_profile profile;
  profile.write_int("DIVevedav", "KeepSelection", 0);
  EXPECT_EQ(profile.get_int("divevedav", "KEEPSELECTION", 1), 0);
  profile.write_int("DIVEVEDAV", "keepselection", 1);
  EXPECT_EQ(profile.get_int("DIVevedav", "KeepSelection", 0), 1);
  // Both spellings must have reached one section with one entry. Reading alone would not show a
  // second entry left behind by the differently cased write.
  ASSERT_EQ(profile.sections().size(), 1u);
  EXPECT_EQ(profile.sections().begin()->second.size(), 1u);
}

// The store keeps text: "big" can't be parsed, so the caller's default 300 comes back, while the
// integer 150 is read back as the string "150".
TEST(MemoryProfile, ValueThatIsNotANumberReadsAsTheDefault) {
  memory_profile profile;
  profile.write_string("DIVevedav", "Zoom", "big");
  EXPECT_EQ(profile.get_int("DIVevedav", "Zoom", 300), 300);
  profile.write_int("DIVevedav", "Zoom", 150);
  EXPECT_EQ(profile.get_string("DIVevedav", "Zoom", ""), "150");
}

TEST(IniText, RoundTripsNamesAndValuesThatLookLikeSyntax) {
  memory_profile original;
  original.write_int("DIVevedav", "Western", 0);
  original.write_string("window size", "a=b", "x=y");
  // Brackets and comment marks in a section name, and blanks at the edges of a key and value,
  // would be lost or misread if they were written out plainly.
  original.write_string("[odd] section;#", " edge ", " value with blanks ");
  // The literal backslash followed by x41 must come back as those four characters and not as the
  // letter A, so backslashes in the data need escaping too.
  original.write_string("ImpExpOptions", "LastLine", "line one\nline two\r\n\\x41 \\ end");
  // The length 5 is given because the text holds a zero byte; built from the pointer alone, the
  // string would end after three bytes.
  original.write_string("ImpExpOptions", "Bytes", std::string("\x01\x7F\xE9\0z", 5));
  original.write_string("ImpExpOptions", "Empty", "");

  const std::string text = platform::format_ini_text(original);
  const platform::ini_read_result read = platform::parse_ini_text(text);

  EXPECT_FALSE(read.damaged) << text;
  // Comparing the whole maps also catches extra sections or keys, and the value stored as empty
  // must return as present and empty.
  EXPECT_EQ(read.values.sections(), original.sections()) << text;
}

TEST(IniText, ReadsHandEditedFilesAndSkipsDamagedLines) {
  struct parse_case {
    const char* name;
    const char* text;
    bool damaged;
    const char* section;
    const char* key;
    const char* value;  // nullptr: the key must be absent
  };
  // Damage is confined to its line or section. After the header [broken, Zoom=9 is dropped, so
  // Zoom keeps the 1 read earlier. Blanks around a key are trimmed, but those after the equals
  // sign belong to the value, so "Zoom = 150" gives " 150" with its carriage return removed. An
  // unknown or cut-off escape stays as written and is not counted as damage.
  const parse_case cases[] = {
      {"crlf and blanks", "; note\r\n  [DIVevedav]  \r\nZoom = 150\r\n", false, "DIVevedav", "Zoom", " 150"},
      {"comment and blank", "# note\n\n[DIVevedav]\nZoom=150\n", false, "DIVevedav", "Zoom", "150"},
      {"no final newline", "[DIVevedav]\nZoom=150", false, "DIVevedav", "Zoom", "150"},
      {"later value wins", "[DIVevedav]\nZoom=1\nZoom=2\n", false, "DIVevedav", "Zoom", "2"},
      {"key before any section", "Zoom=150\n[DIVevedav]\n", true, "DIVevedav", "Zoom", nullptr},
      {"line without equals", "[DIVevedav]\ngarbage\nZoom=5\n", true, "DIVevedav", "Zoom", "5"},
      {"empty key", "[DIVevedav]\n=5\nZoom=6\n", true, "DIVevedav", "Zoom", "6"},
      {"broken header drops its keys", "[DIVevedav]\nZoom=1\n[broken\nZoom=9\n", true, "DIVevedav", "Zoom", "1"},
      {"stray escape kept", "[s]\nk=a\\qb\\x4\n", false, "s", "k", "a\\qb\\x4"},
      {"binary junk", "\xFF\xFE[\n[s]\nk=v\n", true, "s", "k", "v"},
  };
  for (const auto& c : cases) {
    const platform::ini_read_result read = platform::parse_ini_text(c.text);
    EXPECT_EQ(read.damaged, c.damaged) << c.name;
    // The default doubles as a mark for a missing key, which an empty string could not be, since a
    // key may hold an empty value.
    const std::string got = read.values.get_string(c.section, c.key, "<absent>");
    EXPECT_EQ(got, c.value != nullptr ? c.value : "<absent>") << c.name;
  }
}

}  // namespace
