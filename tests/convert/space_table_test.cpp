// The space table with its reverse lookups, and the spoken forms of function names and punctuation.

#include <string>

#include <gtest/gtest.h>

#include "convert/tree/cml_space.h"
#include "convert/tree/cml_space_speech_words.h"
#include "convert/tree/cml_space_table.h"

namespace {

// Platform codes for the lookups. Whether a kind is admitted depends on the platform and the
// version together: a width of 2pt is found for mac at 440, but neither for mac at 439 nor for
// windows at 842.
constexpr int windows = 0;
constexpr int mac = 1;

// Kinds run from 0 to 29. The numbers just outside, 30 and -1, give empty texts and a blank count
// of 0 rather than a neighbour's values. Two kinds may share a width and differ in their commands,
// as 4 and 13 do at 0.5em.
TEST(SpaceTable, ColumnsOfAKind) {
  struct kind_case {
    int kind;
    const char* width;
    const char* latex;
    const char* texvc;
    int blanks;
  };
  const kind_case cases[] = {
      {0, "0", " ", "", 0},
      {4, "0.5em", "\\hspace{0.5em}", "\\,\\,\\,", 1},
      {13, "0.5em", "\\quad", "\\quad", 1},
      {18, "0.25mm", "\\hspace{0.25mm}", "", 0},
      {27, " ", " ", " ", 0},
      {29, "0.25em", "\\hspace{0.25em}", "\\;", 0},
      {30, "", "", "", 0},
      {-1, "", "", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(space_width_of_kind(c.kind), c.width);
    EXPECT_EQ(CMlSpace::GetLatex(c.kind), c.latex);
    EXPECT_EQ(CMlSpace::GetTexvc(c.kind), c.texvc);
    EXPECT_EQ(CMlSpace::GetBlankCount(c.kind), c.blanks);
  }
  EXPECT_EQ(space_table().size(), 30u);
}

// Here a kind is clamped to the ends of the table, 32 to 29 and -4 to 0, unlike the column lookups
// above, which answer with empty values.
TEST(SpaceTable, KindsBeyondTheTableFallToTheNearestRow) {
  EXPECT_EQ(nearest_space_kind(32), 29);
  EXPECT_EQ(nearest_space_kind(-4), 0);
  EXPECT_EQ(nearest_space_kind(17), 17);
}

TEST(SpaceTable, ReverseLookupsTakeTheFirstAdmittedKind) {
  struct width_case {
    const char* width;
    int platform;
    int version;
    int kind;
  };
  // The text is compared exactly, including upper and lower case, so "0.33EM" is not found. -1
  // means that no admitted kind matches.
  const width_case widths[] = {
      {"0.33em", windows, 200, 3}, {"1em", windows, 842, 6},   {"2pt", mac, 440, 15}, {"2pt", windows, 842, -1},
      {"2pt", mac, 439, -1},       {"0.33EM", windows, 842, -1}, {"", windows, 842, -1}, {"0", windows, 842, 0},
  };
  for (const auto& c : widths) {
    SCOPED_TRACE(c.width);
    EXPECT_EQ(find_space_kind_by_width(c.width, c.platform, c.version), c.kind);
  }

  // These rows reuse the struct above, with the command in the width field. Several commands may
  // lead to one kind: \; and ~ both give 12.
  const width_case commands[] = {
      {"\\;", windows, 200, 12},   {"~", windows, 200, 12},      {"\\ ", mac, 440, 12},  {"~", mac, 440, 12},
      {"\\quad", windows, 200, 13}, {"\\hspace{1pt}", windows, 200, 1}, {"\\hspace{2pt}", windows, 900, -1},
      {"\\hspace{2pt}", mac, 440, 15}, {"\\,", windows, 200, 9},   {"\\!", windows, 200, -1},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.width);
    EXPECT_EQ(find_space_kind_by_latex(c.width, c.platform, c.version), c.kind);
  }
}

// A length is rounded up to the next step, and a step includes its own width: 0.125em is still
// kind 7, and 0.13em moves on to kind 2. Beyond the last step, such as 1.01em, the answer is -1. A
// negative length falls into the first step, and units other than em and pt are not found.
TEST(SpaceTable, LengthsFindTheFirstStepThatHoldsThem) {
  struct length_case {
    const char* number;
    const char* unit;
    int platform;
    int kind;
  };
  const length_case cases[] = {
      {"0.05", "em", windows, 7}, {"0.05", "em", mac, 25},   {"0.125", "em", windows, 7}, {"0.13", "em", windows, 2},
      {"0.17", "em", windows, 2}, {"0.2", "em", windows, 8}, {"0.33", "em", windows, 3},  {"0.5", "em", windows, 4},
      {"1", "em", windows, 6},    {"1.01", "em", windows, -1}, {"0.4", "pt", windows, 1},  {"0.4", "pt", mac, 23},
      {"1.0", "pt", windows, 1},  {"1.5", "pt", windows, -1}, {"1.5", "pt", mac, 15},     {"4", "pt", mac, 17},
      {"4.5", "pt", mac, -1},     {"1", "mm", windows, -1},  {"1", "", windows, -1},
      // The number is read as atof reads it: its leading number, 0 when there is none.
      {"0.3em", "em", windows, 3}, {" +0.2", "em", windows, 8}, {"abc", "em", windows, 7}, {"", "pt", windows, 1},
      {"-2", "em", windows, 7},    {"1e-1", "em", windows, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.number) + c.unit + " on " + std::to_string(c.platform));
    // Mac uses 440 because the 2pt step, needed for 1.5pt, is refused at 439.
    EXPECT_EQ(find_space_kind_by_length(c.number, c.unit, c.platform, c.platform == mac ? 440 : 842), c.kind);
  }
}

// An unknown name gives an empty text. "si" begins a known name and "!!" repeats a known
// character, but neither is a whole entry.
TEST(SpeechWords, NamesAndCharactersAreSaidByTheirWholeText) {
  EXPECT_EQ(speech_of_function_name("sinh"), "hyperbolic sine");
  EXPECT_EQ(speech_of_function_name("min"), "minimum");
  EXPECT_EQ(speech_of_function_name("arcsin"), "");
  EXPECT_EQ(speech_of_function_name("si"), "");
  EXPECT_EQ(speech_of_punctuation("!"), "exclamation mark");
  EXPECT_EQ(speech_of_punctuation("\""), "quotation mark");
  EXPECT_EQ(speech_of_punctuation("-"), "negative");
  EXPECT_EQ(speech_of_punctuation("!!"), "");
  EXPECT_EQ(function_name_speech_table().size(), 20u);
  EXPECT_EQ(punctuation_speech_table().size(), 29u);
}

// A match moves the position just past the phrase: "natural logarithm" is 7 + 1 + 9 characters, so
// 17. Without a match the position stays put, even when it lies past the end of the text, as 5
// does in "sine". A phrase must end at a word boundary, so "sinex" and "attention" do not match.
TEST(SpeechWords, SpokenFormsAreMatchedWholeAtThePosition) {
  struct match_case {
    // Both matchers have this signature, so one table can hold cases for either.
    std::string (*match)(const std::string&, std::size_t&);
    const char* text;
    std::size_t position;
    const char* expected;
    std::size_t after;
  };
  const match_case cases[] = {
      {match_function_name_by_speech, "natural logarithm of x", 0, "ln", 17},
      {match_function_name_by_speech, "sinex", 0, "", 0},
      {match_function_name_by_speech, "sine", 0, "sin", 4},
      {match_function_name_by_speech, "the sine of x", 4, "sin", 8},
      {match_function_name_by_speech, "hyperbolic secant x", 0, "sech", 17},
      {match_function_name_by_speech, "cosine", 0, "cos", 6},
      {match_function_name_by_speech, "sine", 5, "", 5},
      {match_punctuation_by_speech, "left parenthesis", 0, "(", 16},
      {match_punctuation_by_speech, "at x", 0, "@", 2},
      {match_punctuation_by_speech, "attention", 0, "", 0},
      {match_punctuation_by_speech, "", 0, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::size_t position = c.position;
    EXPECT_EQ(c.match(c.text, position), c.expected);
    EXPECT_EQ(position, c.after);
  }
}

}  // namespace
