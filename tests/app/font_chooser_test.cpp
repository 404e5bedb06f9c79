/*
 * Drives the model behind the font dialog without a window. A request fills it with the
 * selection's face, style and size, choices and typed text change it, and answer() reports which
 * parts were chosen. A part the request leaves unset stays unchosen until the user picks it, so a
 * mixed selection keeps its differences. A typed size that is not valid leaves no answer at all.
 */
#include "app/dialogs/font_chooser_model.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> families = {"Arial", "DejaVu Sans", "Liberation Serif"};

// A null face, negative bits or points of zero or less mark that part as not set. Negative bits
// are stored as 0, so the -1 marker never reaches the model as style bits.
command_dialogs::font_request request(const char* face, int bits, int points) {
  command_dialogs::font_request r;
  r.face_set = face != nullptr;
  if (face != nullptr) r.face = face;
  r.style_set = bits >= 0;
  r.face_bits = bits < 0 ? 0 : bits;
  r.size_set = points > 0;
  r.points = points;
  return r;
}

TEST(FontChooser, AnUnsetPartStartsWithoutAChoice) {
  struct row {
    const char* face;
    int bits;  // -1: not set
    int points;
    std::optional<std::size_t> chosen_face;
    std::optional<std::size_t> chosen_style;
    const char* size_text;
    std::optional<std::size_t> size_entry;
  };
  // The style list is not in the order of the bits: bit 1, bold, is entry 2, and bit 2, italic, is
  // entry 1. The face is found despite different case and a trailing space.
  const std::vector<row> rows = {
      {"DejaVu Sans", 0, 12, 1, 0, "12", 4},
      {"dejavu sans ", 1, 13, 1, 2, "13", std::nullopt},  // Bold; 13 is not listed
      {"Courier New", 2, 72, std::nullopt, 1, "72", 15},  // a face not installed: no choice
      {"Arial", 3, 0, 0, 3, "", std::nullopt},            // Bold Italic
      {nullptr, -1, 0, std::nullopt, std::nullopt, "", std::nullopt},
  };
  for (const row& r : rows) {
    const font_chooser_model model(families, request(r.face, r.bits, r.points));
    EXPECT_EQ(model.face(), r.chosen_face) << (r.face ? r.face : "mixed");
    EXPECT_EQ(model.style(), r.chosen_style) << r.bits;
    EXPECT_EQ(model.size_text(), r.size_text) << r.points;
    EXPECT_EQ(model.size_entry(), r.size_entry) << r.points;
  }
}

TEST(FontChooser, ListsOnlyFamiliesTheEquationsTextCanName) {
  const font_chooser_model model({"NanumGothic", "\xEB\x82\x98\xEB\x88\x94\xEA\xB3\xA0\xEB\x94\x95", "Caf\xC3\xA9 Sans", "",
                                  "IPA\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF"},
                                 request("Caf\xC3\xA9 Sans", 0, 12));
  EXPECT_EQ(model.families(), (std::vector<std::string>{"NanumGothic", "Caf\xC3\xA9 Sans"}));
  // The index counts in the filtered list: this family was third in the list passed in and is
  // second here.
  EXPECT_EQ(model.face(), 1u);
}

TEST(FontChooser, OkReportsOnlyThePartsChosen) {
  font_chooser_model model(families, request(nullptr, -1, 0));
  std::optional<command_dialogs::font_answer> answer = model.answer();
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->face_chosen || answer->style_chosen || answer->size_chosen);

  model.choose_face(2);
  answer = model.answer();
  EXPECT_EQ(answer->face, "Liberation Serif");
  EXPECT_TRUE(answer->face_chosen);
  EXPECT_FALSE(answer->style_chosen);  // a mixed style stays mixed after a face is chosen

  model.choose_style(1);
  // This 13 is an index into the size list and gives 36 points; type_size("13") below means 13
  // points.
  model.choose_size(13);
  answer = model.answer();
  EXPECT_TRUE(answer->style_chosen);
  EXPECT_TRUE(answer->italic);
  EXPECT_FALSE(answer->bold);
  EXPECT_TRUE(answer->size_chosen);
  EXPECT_EQ(answer->points, 36);

  model.type_face("Helvetica");  // not installed: the face is no longer chosen
  EXPECT_FALSE(model.answer()->face_chosen);
}

TEST(FontChooser, ATypedSizeCountsWhenItIsAWholeSize) {
  struct row {
    const char* typed;
    bool valid;
    bool chosen;
    int points;
  };
  // Whole sizes from 1 to 127 count, with spaces around them ignored. Empty text is valid but
  // leaves the size unchosen. The last row makes sure that a number too long for an int is refused
  // and does not wrap into the range.
  const std::vector<row> rows = {
      {"13", true, true, 13},   {" 14 ", true, true, 14}, {"1", true, true, 1},   {"127", true, true, 127},
      {"", true, false, 0},     {"  ", true, false, 0},   {"0", false, false, 0}, {"128", false, false, 0},
      {"12.5", false, false, 0}, {"abc", false, false, 0}, {"-3", false, false, 0}, {"99999999999", false, false, 0},
  };
  for (const row& r : rows) {
    font_chooser_model model(families, request("Arial", 0, 12));
    model.type_size(r.typed);
    const std::optional<command_dialogs::font_answer> answer = model.answer();
    ASSERT_EQ(answer.has_value(), r.valid) << '"' << r.typed << '"';
    if (!answer) continue;
    EXPECT_EQ(answer->size_chosen, r.chosen) << r.typed;
    EXPECT_EQ(answer->points, r.points) << r.typed;
  }
}

}  // namespace
