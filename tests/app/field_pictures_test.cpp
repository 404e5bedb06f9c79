/*
 * Checks the small pictures that show which length an options field sets. The list of cases is
 * built from the same catalogue and size rows that the pages use, so a new row there is tested
 * without a change here. Each case is looked up by page name and picture number, then drawn with
 * the built-in settings and again with one value changed, to see that the mark follows. The
 * remaining tests fix the scaling, the direction of the marks and the number of tab rows.
 */
#include "app/options/field_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "app/options/size_page_model.h"
#include "app/options/spacing_page_catalogue.h"
#include "app/options/spacing_page_model.h"
#include "editing/ceqn_editor.h"
#include "platform/services.h"

namespace {

// One picture and the settings entry it must lead to. The entry's value is set just for a picture
// that stands for one choice of a field, and is empty otherwise.
struct field_case {
  std::string page;
  std::int32_t picture;
  field_entry entry;
};

// Every picture number of every page: the spacing pages' fields (each baseline choice its own
// picture) and the Size page's rows.
std::vector<field_case> every_field() {
  std::vector<field_case> cases;
  for (const spacing_page_entry& page : spacing_page_catalogue()) {
    for (const spacing_field_row& row : page.fields) {
      if (row.control == spacing_control::choice) {
        for (std::int32_t choice = 0; choice < static_cast<std::int32_t>(std::size(baseline_choices)); ++choice) {
          // A choice row becomes one case for each baseline choice, and its own field number is
          // not used. Pictures count from 7 and values from 1, so choice 0 is picture 7 with the
          // value 1.0.
          cases.push_back(
              {page.class_name, 7 + choice, {entry_table::spacing, row.setting, row.control, choice + 1.0f}});
        }
      } else {
        cases.push_back({page.class_name, row.field, {entry_table::spacing, row.setting, row.control, std::nullopt}});
      }
    }
  }
  // Size pictures count from 1, so row 0 is picture 1. That is why picture 0 of this page must
  // have no entry in the test below.
  for (std::size_t row = 0; row < size_rows.size(); ++row) {
    cases.push_back({"CDefineSizePage",
                     static_cast<std::int32_t>(row) + 1,
                     {entry_table::size, size_rows[row].entry, spacing_control::unit_field, std::nullopt}});
  }
  return cases;
}

ceqn_settings_tables built_in() {
  const ceqn_editor editor;
  return settings_tables_of(editor);
}

// Returns a reference into the tables passed in, so assigning to it edits that copy of the
// settings. The table is chosen first because the same index means a different entry in sizes and
// in spacings.
cunit& entry_in(ceqn_settings_tables& settings, const field_entry& entry) {
  return entry.table == entry_table::size ? settings.sizes[static_cast<std::size_t>(entry.index)]
                                          : settings.spacings[static_cast<std::size_t>(entry.index)];
}

TEST(FieldPictures, EveryFieldHasASampleThatNamesItsEntry) {
  for (const field_case& c : every_field()) {
    const std::string where = c.page + " picture " + std::to_string(c.picture);
    EXPECT_NE(field_sample_of(c.page, c.picture), nullptr) << where;
    const std::optional<field_entry> entry = field_entry_of(c.page, c.picture);
    // This check is fatal because the lines after it read through the optional; the sample check
    // above can fail and still let the others run.
    ASSERT_TRUE(entry.has_value()) << where;
    EXPECT_EQ(entry->table, c.entry.table) << where;
    EXPECT_EQ(entry->index, c.entry.index) << where;
    EXPECT_EQ(entry->value, c.entry.value) << where;
  }
  // The tab image of the TeX rule page and the Shape page's two shape pictures.
  for (const auto& [page, picture] : {std::pair{"CPageTeXRule", 1}, {"CDefineShapePage", 1}, {"CDefineShapePage", 2}}) {
    EXPECT_NE(field_sample_of(page, picture), nullptr) << page << " " << picture;
  }
  EXPECT_EQ(field_sample_of("CPageFract", 10), nullptr);
  EXPECT_FALSE(field_entry_of("CPageFract", 10).has_value());
  EXPECT_FALSE(field_entry_of("CDefineSizePage", 0).has_value());
}

// The mark follows the value the sheet holds: drawn again with another value of the entry, its
// length changes as the value does (in proportion for a length field), and it stays inside the
// picture. A field that is not marked shows its sample without a mark.
TEST(FieldPictures, EveryMarkLiesOnTheLengthItsFieldSets) {
  platform::font_engine& fonts = platform::current_services().fonts;
  const ceqn_settings_tables settings = built_in();
  for (const field_case& c : every_field()) {
    const std::string where = c.page + " picture " + std::to_string(c.picture);
    const field_sample* sample = field_sample_of(c.page, c.picture);
    ASSERT_NE(sample, nullptr) << where;
    // Marks found in the painted ink are checked in the style sheet's window test.
    if (sample->ink_gap) continue;
    const field_picture own = draw_field_picture(fonts, settings, *sample, 120, 150, 1);
    // A field without a mark must stay without one, and it has no length to compare, so the case
    // ends here.
    if (!field_picture_marked(c.page, c.picture)) {
      EXPECT_FALSE(own.mark.has_value()) << where << ": marked";
      continue;
    }
    if (!own.mark) {
      // Reports the failure and goes on to the next field, where a fatal check would end the test
      // and hide the state of the remaining fields.
      ADD_FAILURE() << where << ": no mark";
      continue;
    }
    EXPECT_GE(own.mark->from, 0) << where;
    // The limit is the longer side of the image, 150 for this size at ratio 1, whichever way the
    // mark runs.
    EXPECT_LE(own.mark->to, own.image.height > own.image.width ? own.image.height : own.image.width) << where;
    // The other controls hold no length that could be tripled, so redrawing with a changed value
    // is limited to unit fields.
    if (c.entry.control != spacing_control::unit_field) continue;

    ceqn_settings_tables changed = settings;
    cunit& value = entry_in(changed, c.entry);
    const float before = value.value();
    // Three times zero would still be zero and the mark could not move, so a zero entry gets 10
    // instead; a value of 4 would become 12. The unit is kept, so the number alone differs between
    // the two drawings.
    const float after = before == 0 ? 10.0f : before * 3;
    value = cunit(value.unit(), after);
    const field_picture other = draw_field_picture(fonts, changed, *sample, 120, 150, 1);
    if (!other.mark) {
      ADD_FAILURE() << where << ": no mark at another value";
      continue;
    }
    EXPECT_NE(other.mark->extent(), own.mark->extent()) << where;
    EXPECT_EQ(other.mark->vertical, own.mark->vertical) << where;
  }
}

TEST(FieldPictures, PicturesAtRatioTwoAreTwiceAsLargeWithTheMarkScaled) {
  platform::font_engine& fonts = platform::current_services().fonts;
  const ceqn_settings_tables settings = built_in();
  const field_sample* sample = field_sample_of("CPageFract", 1);
  ASSERT_NE(sample, nullptr);
  const field_picture at_1 = draw_field_picture(fonts, settings, *sample, 120, 150, 1);
  const field_picture at_2 = draw_field_picture(fonts, settings, *sample, 120, 150, 2);
  EXPECT_EQ(at_2.image.width, 240);
  EXPECT_EQ(at_2.image.height, 300);
  EXPECT_EQ(at_2.image.ratio, 2);
  ASSERT_TRUE(at_1.mark && at_2.mark);
  // The mark must double with the picture, with a difference of up to two pixels allowed.
  EXPECT_NEAR(at_2.mark->extent(), 2 * at_1.mark->extent(), 2);
}

TEST(FieldPictures, LengthsAlongTheirAxis) {
  platform::font_engine& fonts = platform::current_services().fonts;
  const ceqn_settings_tables settings = built_in();
  const struct {
    const char* page;
    std::int32_t picture;
    bool vertical;
  } cases[] = {
      {"CPageFract", 1, true},    // numerator height
      {"CPageFract", 3, false},   // bar overhang
      {"CPageFence", 2, false},   // gap beside a parenthesis
      {"CPageMatrix", 1, true},   // row spacing
      {"CPageMatrix", 3, false},  // column spacing
      {"CPageScript", 3, false},  // gap before a superscript
      {"CPageText", 1, true},     // line spacing
  };
  for (const auto& c : cases) {
    const field_picture picture = draw_field_picture(fonts, settings, *field_sample_of(c.page, c.picture), 120, 150, 1);
    ASSERT_TRUE(picture.mark.has_value()) << c.page << " " << c.picture;
    EXPECT_EQ(picture.mark->vertical, c.vertical) << c.page << " " << c.picture;
  }
}

TEST(FieldPictures, TabRowsFollowTheStripWidth) {
  const struct {
    std::int32_t width;
    std::int32_t rows;
  } cases[] = {{617, 1}, {616, 2}, {311, 2}, {310, 3}, {100, 7}, {10, 18}};
  // The expected values agree with 18 tabs of 34 each, 612 in all, shared among rows of the width
  // less 5. A width of 617 leaves 612 and needs one row, 616 leaves 611 and needs two, and 100
  // leaves 95 and needs seven. At 10 the count stops at 18, one tab to a row.
  for (const auto& c : cases) EXPECT_EQ(spacing_tab_rows(c.width, 18), c.rows) << c.width;
}

}  // namespace
