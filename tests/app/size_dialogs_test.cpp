/*
 * Exercises the models behind two size dialogs without showing a window: one picks a unit from a
 * list, the other takes a typed size and a unit. Each test builds a model, acts on it as a user
 * would, and reads back its text, index or result. The fixtures supply the document, the profile
 * and a prompt that records messages, so effects outside the model can be checked too.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/command_test_host.h"
#include "app/dialogs/other_size_dialog_model.h"
#include "app/dialogs/size_unit_dialog_model.h"

namespace {

TEST(SizeUnitDialog, StartsAtTheDocumentsUnitAndChoosesOnlyListedEntries) {
  struct row {
    std::optional<std::int32_t> document_unit;
    // A negative choice means that choose is not called, so the row shows the starting selection.
    int choice;
    std::optional<int> selected;
    std::optional<std::int32_t> unit;
  };
  const std::vector<row> rows = {
      {cunit::mm, -1, 2, cunit::mm},             // no choice: the document's unit
      {cunit::mm, 4, 4, cunit::pc},              // "pica"
      {cunit::in, 5, 3, cunit::in},              // past the list: ignored
      {cunit::percent, -1, 0, cunit::pt},        // a unit the list lacks shows as points
      {std::nullopt, 1, std::nullopt, std::nullopt},  // no document: nothing to choose
  };
  for (const row& r : rows) {
    size_unit_dialog_model model(r.document_unit);
    if (r.choice >= 0) model.choose(r.choice);
    EXPECT_EQ(model.selected(), r.selected) << r.choice;
    EXPECT_EQ(model.unit(), r.unit) << r.choice;
  }
}

TEST(SizeUnitDialog, MakeDefaultSetsTheDocumentsUnitAndStoresIt) {
  command_fixture f;
  set_document_size_unit(*f.document, cunit::pc);
  EXPECT_EQ(f.document->editor().size_unit, cunit::pc);
  EXPECT_EQ(f.profile.get_int(platform::settings_section, "SizeUnit", 0), cunit::pc);
  set_document_size_unit(*f.document, cunit::percent);  // not a size unit: nothing changes
  EXPECT_EQ(f.document->editor().size_unit, cunit::pc);
  EXPECT_EQ(f.profile.get_int(platform::settings_section, "SizeUnit", 0), cunit::pc);
}

struct other_size_fixture : command_fixture {
  other_size_fixture() { document->editor().format_point_size = 10.5f; }
  // Base classes are built first, so document exists here. This member is then built before the
  // constructor body stores 10.5, so the tests type their own size before they read a result.
  other_size_dialog_model model{&document->editor()};
};

TEST(OtherSizeDialog, StartsWithTheCurrentSizeInPointsToFourDecimals) {
  for (const auto& [points, text] : std::vector<std::pair<float, std::string>>{
           {10.5f, "10.5"}, {12.0f, "12"}, {12.345678f, "12.3457"}, {127.0f, "127"}}) {
    command_fixture f;
    f.document->editor().format_point_size = points;
    EXPECT_EQ(other_size_dialog_model(&f.document->editor()).text(), text) << points;
  }
}

TEST(OtherSizeDialog, ASizeOutOfRangeSaysSoAndTwelvePointsInTheUnitTakeItsPlace) {
  struct row {
    int unit_index;
    const char* typed;
    bool reset;
    const char* text;
    float points;
  };
  // Each typed number is read in the chosen unit and judged in points: 1.5 inches is 1.5 x 72 =
  // 108 and passes, while 11p1 is 11 x 12 + 1 = 133 and exceeds 127. The replacement is 12 points
  // written in that unit, for example 12 x 25.4 / 72 = 4.2333 millimetres.
  const std::vector<row> rows = {
      {0, "200", true, "12", 12},
      {0, "-1", true, "12", 12},
      {0, "127", false, "127", 127},
      {0, "0", false, "0", 0},
      {4, "1p6", false, "1p6", 18},       // a pica and six points
      {4, "10p", false, "10p", 120},      // no digit after the p: ten picas
      {4, "11p1", true, "1p0", 12},       // 133 points
      {2, "200", true, "4.2333", 12},  // 200 mm is 567 points
      {3, "1.5", false, "1.5", 108},
      {1, "nan", true, "16.9333", 12},
  };
  for (const row& r : rows) {
    other_size_fixture f;
    f.model.choose_unit(r.unit_index);
    const std::size_t messages = f.prompt.messages.size();
    EXPECT_EQ(f.model.edit(r.typed), r.reset) << r.typed;
    EXPECT_EQ(f.model.text(), r.text) << r.typed;
    ASSERT_EQ(f.prompt.messages.size(), messages + (r.reset ? 1 : 0)) << r.typed;
    if (r.reset) {
      EXPECT_EQ(f.prompt.messages.back().text, "Please enter a value between 0~127");
    }
    // -1 is no row's size, so a missing result fails the comparison instead of reading an empty
    // optional.
    EXPECT_NEAR(f.model.result().value_or(-1), r.points, 1e-3) << r.typed;
  }
}

TEST(OtherSizeDialog, AnotherUnitRewritesTheBoxInIt) {
  other_size_fixture f;
  f.model.edit("18");
  // All five texts are the same 18 points: 18 / 12 is 1 pica and 6 points, 18 / 72 is 0.25 inch.
  // Each step starts from what the previous one left, so rounding may add up only within 1e-4.
  const std::vector<std::pair<int, std::string>> steps = {
      {4, "1p6"}, {3, "0.25"}, {2, "6.35"}, {1, "25.4"}, {0, "18"}, {0, "18"}};
  for (const auto& [index, text] : steps) {
    f.model.choose_unit(index);
    EXPECT_EQ(f.model.unit_index(), index);
    EXPECT_EQ(f.model.text(), text) << index;
    EXPECT_NEAR(*f.model.result(), 18, 1e-4) << index;
  }
}

TEST(OtherSizeDialog, LeavingTheBoxMakesItsSizeTheCurrentSize) {
  other_size_fixture f;
  f.model.choose_unit(4);
  f.model.edit("2p");
  f.model.leave_box();
  EXPECT_FLOAT_EQ(f.document->editor().format_point_size, 24);
  f.model.edit("0");  // not a size: the current size stays
  f.model.leave_box();
  EXPECT_FLOAT_EQ(f.document->editor().format_point_size, 24);
}

TEST(OtherSizeDialog, WithoutAnEditorTheDialogDoesNothing) {
  command_fixture f;
  other_size_dialog_model model(nullptr);
  EXPECT_EQ(model.text(), "");
  EXPECT_FALSE(model.edit("500"));
  model.choose_unit(2);
  EXPECT_EQ(model.unit_index(), 0);
  model.leave_box();
  EXPECT_EQ(model.result(), std::nullopt);
  EXPECT_TRUE(f.prompt.messages.empty());
}

}  // namespace
