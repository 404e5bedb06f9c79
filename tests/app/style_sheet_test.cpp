/*
 * Checks the style sheet from its single fields up to the whole dialog model over a document. Unit
 * fields convert and check texts, the spacing catalogue ties each edit to an entry of the spacing
 * table, and the page models hold what the user picks. The sheet model fills the pages from the
 * editor's tables when it is opened; preview and ok write them back, cancel restores them, and one
 * undo must take back the whole visit. Later tests cover the shape and style pages alone, a sheet
 * without a document and the menu commands.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/command_test_host.h"
#include "app/options/shape_page_model.h"
#include "app/options/spacing_page_catalogue.h"
#include "app/options/style_sheet_model.h"
#include "app/options/unit_field.h"
#include "model/settings/ceqn_settings.h"

namespace {

// ---- Unit fields ------------------------------------------------------------------------------

TEST(UnitField, TrimAndShowValues) {
  // Trailing zeros go only from a text that has digits before its point: .500 stays as it is, and
  // so does 12, which has no point at all.
  const struct {
    const char* text;
    const char* trimmed;
  } trims[] = {{"12.000", "12"}, {"0.500", "0.5"}, {"33.333", "33.333"}, {"-2.000", "-2"}, {"12", "12"}, {".500", ".500"}};
  for (const auto& c : trims) EXPECT_EQ(trim_number_text(c.text), c.trimmed) << c.text;
  const struct {
    float value;
    const char* shown;
  } values[] = {{12.5f, "12.5"}, {5.0f, "5"}, {0.0f, "0"}, {2.125f, "2.125"}, {-1.0f, "-1"}};
  for (const auto& c : values) EXPECT_EQ(unit_value_text(c.value), c.shown) << c.value;
}

TEST(UnitField, ListsMapIndicesToUnitCodes) {
  const struct {
    unit_list_kind kind;
    std::int32_t entries;
    std::int32_t first_unit;
    std::int32_t last_unit;
  } cases[] = {
      {unit_list_kind::all_units, 6, cunit::percent, cunit::pc},
      {unit_list_kind::no_percent, 5, cunit::pt, cunit::pc},
      {unit_list_kind::percent_only, 1, cunit::percent, cunit::percent},
  };
  for (const auto& c : cases) {
    unit_field field;
    field.kind = c.kind;
    EXPECT_EQ(field.entry_count(), c.entries);
    EXPECT_EQ(field.unit_of_index(0), c.first_unit);
    EXPECT_EQ(field.unit_of_index(c.entries - 1), c.last_unit);
    EXPECT_EQ(field.unit_of_index(c.entries), 0);
    EXPECT_EQ(field.index_of_unit(c.first_unit), 0);
  }
}

TEST(UnitField, ChangingTheUnitRewritesTheText) {
  // 50 percent is taken of the 12 points passed to change_unit, which gives 6, and 2p6 is 2 x 12 +
  // 6 = 30 points. An empty text counts as 0. The ten characters of 0.50000009 are cut to
  // 0.5000000 before they are read.
  const struct {
    const char* text;
    std::int32_t from;
    std::int32_t to;
    const char* shown;
  } cases[] = {
      {"12", cunit::pt, cunit::mm, "4.2333269"},   {"12", cunit::pt, cunit::q, "16.9333433"},
      {"100", cunit::pt, cunit::q, "141.111194"},  {"18", cunit::pt, cunit::pc, "1p6"},
      {"1p6", cunit::pc, cunit::pt, "18"},         {"", cunit::pt, cunit::mm, "0"},
      {"50", cunit::percent, cunit::pt, "6"},      {"2p6", cunit::pc, cunit::pt, "30"},
      {"0.50000009", cunit::pt, cunit::pt, "0.5"},  // converted on its first 9 characters
  };
  for (const auto& c : cases) {
    unit_field field;
    field.text = c.text;
    // remembered_unit names the unit the text is written in; once the user has picked another
    // entry, the list index alone could not tell what to convert from.
    field.remembered_unit = c.from;
    field.unit_index = field.index_of_unit(c.from);
    field.change_unit(field.index_of_unit(c.to), 12.0);
    EXPECT_EQ(field.text, c.shown) << c.text << " " << c.from << "->" << c.to;
    EXPECT_EQ(field.remembered_unit, c.to);
  }
  unit_field without_document;
  without_document.text = "12";
  without_document.change_unit(2, std::nullopt);
  EXPECT_EQ(without_document.text, "");
}

TEST(UnitField, ChecksKeepTextsInTheirRangesWithMessagesThatStateThem) {
  const struct {
    const char* text;
    std::int32_t unit;
    field_check check;
    // These bounds matter only to the clamp rows; range and width bring their own limits, and
    // those of range depend on the unit.
    double low, high;
    const char* message;  // null: no fix
    // The replacement must itself pass in the field's unit. For width it is 100 in millimetres or
    // points, but 100 inches would be 7200 points, over 2835, so inches fall back to 0. For range,
    // 127 points is 44.8 millimetres.
    const char* fixed;
  } cases[] = {
      {"127", cunit::pt, field_check::range, 0, 0, nullptr, ""},
      {"127.5", cunit::pt, field_check::range, 0, 0, "Please enter a value between -127~127", "127"},
      {"-500", cunit::percent, field_check::range, 0, 0, nullptr, ""},
      {"1000", cunit::percent, field_check::range, 0, 0, "Please enter a value between -500~999", "100"},
      {"45", cunit::mm, field_check::range, 0, 0, "Please enter a value between -300~44.8", "44.8"},
      {"1.78", cunit::in, field_check::range, 0, 0, "Please enter a value between -1.8~1.77", "1.7"},
      {"8p4", cunit::pc, field_check::range, 0, 0, nullptr, ""},
      {"127.000001", cunit::pt, field_check::range, 0, 0, nullptr, ""},  // read on its first 9 characters
      {"150", cunit::percent, field_check::clamp, 0, 100, "", "100"},
      {"-5", cunit::percent, field_check::clamp, 0, 100, "", "0"},
      {"100", cunit::percent, field_check::clamp, 50, 200, nullptr, ""},
      {"3", cunit::percent, field_check::clamp, 50, 200, "", "50"},
      {"201", cunit::percent, field_check::clamp, 50, 200, "", "200"},
      {"0", cunit::in, field_check::width, 0, 0, nullptr, ""},
      {"1000", cunit::mm, field_check::width, 0, 0, nullptr, ""},
      {"1001", cunit::mm, field_check::width, 0, 0, "Please enter a value between 0~2835 pt", "100"},
      {"-1", cunit::pt, field_check::width, 0, 0, "Please enter a value between 0~2835 pt", "100"},
      {"40", cunit::in, field_check::width, 0, 0, "Please enter a value between 0~2835 pt", "0"},
      {"9999", cunit::pt, field_check::none, 0, 0, nullptr, ""},
  };
  for (const auto& c : cases) {
    unit_field field;
    field.text = c.text;
    field.unit_index = field.index_of_unit(c.unit);
    const std::optional<field_fix> fix = check_field(field, c.check, c.low, c.high);
    // Null and empty differ: null expects no fix, while an empty message expects a corrected text
    // without a word to the user.
    if (c.message == nullptr) {
      EXPECT_FALSE(fix) << c.text;
      continue;
    }
    ASSERT_TRUE(fix) << c.text;
    EXPECT_EQ(fix->message, c.message) << c.text;
    EXPECT_EQ(fix->text, c.fixed) << c.text;
    field.text = fix->text;
    EXPECT_FALSE(check_field(field, c.check, c.low, c.high)) << "the fixed text passes: " << c.text << " -> " << fix->text;
  }
}

// ---- The parameter map ----------------------------------------------------------------------

// Which spacing entry each edit of each page shows, by edit id (the check box and the baseline
// list included), independently of the catalogue's screen order.
struct map_row {
  const char* page;
  std::vector<std::pair<std::int32_t, std::int32_t>> edits;
};

// A function-local static is built once, on the first call, so the returned reference stays valid
// for the callers. Rows stand in the order of the catalogue's pages, since the test below pairs
// them by position.
const std::vector<map_row>& parameter_map() {
  static const std::vector<map_row> rows = {
      {"CPageFence", {{1020, 0}, {1027, 1}, {1028, 61}, {1029, 2}, {1030, 3}, {1031, 83}, {1037, 84}, {1038, 99}}},
      {"CPageFract", {{1020, 4}, {1027, 5}, {1028, 6}, {1029, 7}, {1030, 8}, {1031, 95}, {1037, 9}, {1038, 126}, {1021, 127}}},
      {"CPageLimit", {{1020, 10}, {1027, 11}, {1028, 12}}},
      {"CPageScript", {{1020, 13}, {1027, 14}, {1028, 15}, {1029, 16}, {1030, 62}, {1031, 63}, {1037, 103}, {1038, 104}}},
      {"CPageScript2", {{1020, 87}, {1027, 88}, {1028, 89}, {1029, 90}, {1030, 118}, {1031, 115}, {1037, 116}, {1038, 91}, {1370, 143}}},
      {"CPageRoot", {{1020, 22}, {1027, 23}, {1028, 25}, {1029, 24}, {1030, 120}, {1031, 26}, {1037, 27}, {1038, 28}, {1021, 29}, {1022, 75}}},
      {"CPageRoot2", {{1020, 74}, {1027, 85}, {1028, 94}, {1029, 76}, {1030, 77}, {1031, 78}, {1037, 79}, {1038, 80}, {1021, 81}, {1022, 82}}},
      {"CPageSum", {{1020, 30}, {1027, 31}, {1028, 32}, {1029, 119}, {1030, 113}, {1031, 114}, {1037, 92}, {1038, 129}}},
      {"CPageMatrix", {{1020, 17}, {1027, 93}, {1028, 18}, {1029, 19}, {1030, 20}, {1031, 21}}},
      {"CPageArrow", {{1020, 48}, {1027, 144}, {1028, 49}, {1029, 70}, {1030, 72}, {1031, 86}, {1037, 107}, {1038, 50}, {1021, 51}, {1022, 64}}},
      {"CPageOver", {{1020, 33}, {1027, 34}, {1028, 35}, {1029, 36}, {1030, 71}, {1031, 73}, {1037, 105}, {1038, 106}, {1021, 124}, {1022, 125}}},
      {"CPageBox", {{1020, 41}, {1027, 42}, {1028, 43}, {1029, 44}, {1030, 45}, {1031, 137}, {1037, 138}, {1038, 139}, {1021, 135}, {1022, 136}}},
      {"CPageNot", {{1020, 46}, {1027, 131}, {1028, 132}, {1029, 47}}},
      {"CPageAccent", {{1020, 37}, {1027, 40}, {1028, 39}, {1029, 100}, {1030, 101}, {1031, 102}, {1037, 108}, {1038, 110}, {1021, 111}, {1022, 109}}},
      {"CPageText", {{1020, 55}, {1027, 56}, {1028, 65}, {1029, 66}, {1030, 98}, {1031, 96}, {1037, 97}, {1038, 128}}},
      {"CPageEnlarging", {{1020, 67}, {1027, 68}, {1028, 69}}},
      {"CPageBounding", {{1020, 57}, {1027, 58}, {1028, 59}, {1029, 60}, {1030, 112}, {1031, 122}, {1038, 117}, {1021, 130}, {1039, 121}}},
  };
  return rows;
}

TEST(SpacingCatalogue, EveryEditShowsTheEntryOfTheParameterMapAndEveryEntryHasOnePlace) {
  const auto pages = spacing_page_catalogue();
  ASSERT_EQ(pages.size(), parameter_map().size());
  // Starts with the entries that have no control and gains one for each edit found. At the end a
  // count of 0 is an entry left out and 2 is an entry shown twice; both fail.
  std::multiset<std::int32_t> shown(std::begin(spacings_without_control), std::end(spacings_without_control));
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const map_row& expected = parameter_map()[p];
    EXPECT_STREQ(pages[p].class_name, expected.page);
    ASSERT_EQ(pages[p].fields.size(), expected.edits.size()) << expected.page;
    for (const auto& [edit, setting] : expected.edits) {
      // The init capture copies edit because a structured binding cannot be captured by its plain
      // name before C++20.
      const auto row = std::find_if(pages[p].fields.begin(), pages[p].fields.end(),
                                    [edit = edit](const spacing_field_row& r) { return r.edit_id == edit; });
      ASSERT_NE(row, pages[p].fields.end()) << expected.page << " " << edit;
      EXPECT_EQ(row->setting, setting) << expected.page << " " << edit;
      shown.insert(row->setting);
    }
  }
  for (std::int32_t i = 0; i < ceqn_table::spacing_count; ++i) EXPECT_EQ(shown.count(i), 1u) << "spacing " << i;
}

TEST(SpacingCatalogue, FieldNumbersFollowTheEditsAndListsPairUp) {
  // The position in this table gives the field number, counted from 1: edit 1028 is third, so its
  // field is 3 and its unit list is 1034.
  const std::pair<std::int32_t, std::int32_t> pairs[] = {{1020, 1032}, {1027, 1033}, {1028, 1034}, {1029, 1035}, {1030, 1036},
                                                         {1031, 1047}, {1037, 1039}, {1038, 1040}, {1021, 1041}, {1022, 1139}};
  for (const spacing_page_entry& page : spacing_page_catalogue()) {
    const bool bounding = std::string(page.class_name) == "CPageBounding";
    for (const spacing_field_row& row : page.fields) {
      if (row.control != spacing_control::unit_field) continue;
      const auto pair = std::find_if(std::begin(pairs), std::end(pairs), [&row](const auto& p) { return p.first == row.edit_id; });
      ASSERT_NE(pair, std::end(pairs));
      EXPECT_EQ(pair->second, row.list_id) << page.class_name << " " << row.caption;
      if (!bounding) {
        EXPECT_EQ(row.field, pair - std::begin(pairs) + 1) << page.class_name << " " << row.caption;
      }
    }
  }
}

// ---- The sheet over a document ----------------------------------------------------------------

struct sheet_fixture : command_fixture {
  // The typed equation is an undo step older than the sheet, so a test can tell whether undo took
  // back the sheet or the typing.
  sheet_fixture() { edit("type x+1\n"); }

  // Call open() first and pass a class name the catalogue has, because the found page is
  // dereferenced directly. The reference ends with the sheet, so it must be fetched again after
  // another open().
  spacing_page_model& page(const char* class_name) {
    return *std::find_if(sheet->spacing.begin(), sheet->spacing.end(),
                         [class_name](const spacing_page_model& p) { return std::string(p.page->class_name) == class_name; });
  }
  // The model's fields and the catalogue's rows run in parallel, so an index found in one serves
  // the other. Pass a setting that is on the page: a missing one gives 0, the same as the first
  // row.
  static std::size_t row_of(const spacing_page_model& p, std::int32_t setting) {
    for (std::size_t i = 0; i < p.fields.size(); ++i) {
      if (p.page->fields[i].setting == setting) return i;
    }
    return 0;
  }
  void open() { sheet = std::make_unique<style_sheet_model>(document.get()); }

  std::unique_ptr<style_sheet_model> sheet;
};

TEST(StyleSheet, OkRightAfterOpeningIsOneUndoStepThatChangesNothing) {
  sheet_fixture f;
  const std::string before = f.bytes();
  const StyleSheetSnapshot tables = settings_tables_of(f.document->editor());
  f.open();
  f.sheet->ok();
  EXPECT_EQ(f.bytes(), before);
  EXPECT_TRUE(settings_tables_of(f.document->editor()) == tables);
  // ok() must record a step even when nothing changed; otherwise this undo would take back the
  // typing and the bytes would differ.
  ASSERT_TRUE(f.document->editor().undo());
  EXPECT_EQ(f.bytes(), before) << "one step: the typing is still there";
}

TEST(StyleSheet, PreviewThenOkUndoesToTheStateBeforeTheSheetEverything) {
  sheet_fixture f;
  const StyleSheetSnapshot before = settings_tables_of(f.document->editor());
  f.open();
  spacing_page_model& fract = f.page("CPageFract");
  fract.fields[0].text = "7";
  f.sheet->size.fields[1].text = "70";
  f.sheet->style.set_font(0, mystring("Courier"));
  f.sheet->style.font_set = 1;
  // List positions count from 0 and are not the stored values: sum_index 3 is stored as shape 4,
  // and space_index 4 as space code 8.
  f.sheet->shape.sum_index = 3;
  f.sheet->shape.space_index = 4;
  f.sheet->shape.spin(arrow_spin::height, 1);
  f.sheet->preview();
  EXPECT_EQ(f.document->editor().spacing(4).value(), 7.0f);
  EXPECT_EQ(f.app.settings.space_type, 8);
  f.sheet->size.fields[1].text = "75";
  f.sheet->ok();
  const StyleSheetSnapshot after = settings_tables_of(f.document->editor());
  EXPECT_EQ(after.sizes[1].value(), 75.0f);
  EXPECT_EQ(after.styles[0].font_name.view(), "Courier");
  EXPECT_EQ(after.font_names[0].view(), ceqn_table::font_name_in_set(1, 0));
  EXPECT_EQ(after.sum_shape, 4);
  EXPECT_EQ(after.left_arrowhead.height(), before.left_arrowhead.height() + 2);
  EXPECT_EQ(f.profile.get_int("DIVevedav", "Space2", 0), 8);
  // preview() and ok() together form one undo step, so a single undo goes back past both. It also
  // restores the space code in the application settings and the profile, which lie outside the
  // document's tables.
  ASSERT_TRUE(f.document->editor().undo());
  EXPECT_TRUE(settings_tables_of(f.document->editor()) == before);
  EXPECT_EQ(f.app.settings.space_type, 5);
  EXPECT_EQ(f.profile.get_int("DIVevedav", "Space2", 5), 5);
}

TEST(StyleSheet, CancelAfterPreviewAndTexRulePicksRestoresDocumentAndProfile) {
  sheet_fixture f;
  const std::string before = f.bytes();
  const StyleSheetSnapshot tables = settings_tables_of(f.document->editor());
  f.open();
  f.page("CPageLimit").fields[0].text = "3";
  f.sheet->shape.shift_space_index = 16;
  f.sheet->shape.pick_preset(5);
  // pick_between writes straight to the document's matrix, before preview() is called, so cancel()
  // has two kinds of change to take back.
  f.sheet->tex_rule.pick_between(16, *f.sheet->live_matrix());
  f.sheet->preview();
  EXPECT_NE(f.bytes(), before);
  f.sheet->cancel();
  EXPECT_EQ(f.bytes(), before);
  EXPECT_TRUE(settings_tables_of(f.document->editor()) == tables);
  EXPECT_EQ(f.app.settings.shift_space_type, 6);
  EXPECT_EQ(f.profile.get_int("DIVevedav", "SpaceShift", -1), -1) << "nothing stored";
}

TEST(StyleSheet, FactorySettingFillsThePagesWithTheBuiltInTables) {
  sheet_fixture f;
  StyleSheetSnapshot changed = settings_tables_of(f.document->editor());
  changed.spacings[4] = cunit(cunit::pt, 9.0f);
  changed.sizes[0] = cunit(cunit::mm, 5.0f);
  changed.styles[3].bits = 3;
  changed.class_matrix[3][4] = 0;
  changed.font_names[2] = mystring("Courier");
  changed.sum_shape = 3;
  ASSERT_TRUE(f.document->editor().define_style_sheet(changed));
  f.open();
  // One foreign font name among the document's fonts is enough: the names then match no built-in
  // set, so the page shows the document's own.
  EXPECT_EQ(f.sheet->style.font_set, document_font_set);
  f.sheet->factory_setting();
  f.sheet->ok();
  ceqn_settings builtin;
  load_builtin_settings(builtin);
  const StyleSheetSnapshot after = settings_tables_of(f.document->editor());
  EXPECT_TRUE(after.spacings == builtin.spacings);
  EXPECT_TRUE(after.sizes == builtin.sizes);
  EXPECT_TRUE(after.styles == builtin.styles);
  EXPECT_TRUE(after.font_names == builtin.fonts);
  EXPECT_TRUE(after.class_matrix == builtin.class_matrix);
  EXPECT_EQ(after.sum_shape, builtin.sum_variant);
  EXPECT_TRUE(after.left_arrowhead == builtin.left_arrowhead);
  // define_style_sheet above was a step of its own, so this undo removes only the sheet's step and
  // must land on the changed tables.
  ASSERT_TRUE(f.document->editor().undo());
  EXPECT_TRUE(settings_tables_of(f.document->editor()) == changed);
}

TEST(StyleSheet, UseDefaultReadsWhatMakeDefaultWroteAndFallsBackToFactory) {
  sheet_fixture f;
  f.open();
  EXPECT_FALSE(f.sheet->use_default()) << "no style-set folder: Factory Setting";
  EXPECT_EQ(f.sheet->style.font_set, 0);

  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "velmorant_style_sheet_test";
  // The folder has a fixed name, so remains of an interrupted run must go first, or use_default()
  // could read an old file.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  f.folders = platform::fixed_folders(folder, folder, folder);
  f.open();
  f.page("CPageMatrix").fields[0].text = "21";
  f.sheet->shape.space_index = 2;
  ASSERT_TRUE(f.sheet->make_default());
  // space_index 2 is code 7. It goes to the profile only, while the code in use stays 5.
  EXPECT_EQ(f.profile.get_int("DIVevedav", "Space2", 0), 7);
  EXPECT_EQ(f.app.settings.space_type, 5) << "the key in use keeps its space";
  f.sheet->cancel();
  EXPECT_EQ(f.document->editor().spacing(17).value(), f.sheet->initial().spacings[17].value());

  // The document kept its own spacing 17 after cancel(), so the 21 expected below has to come from
  // what make_default() stored.
  f.open();
  ASSERT_TRUE(f.sheet->use_default());
  EXPECT_EQ(f.page("CPageMatrix").fields[0].text, "21");
  EXPECT_EQ(f.sheet->shape.space_index, 2);
  std::filesystem::remove_all(folder);
}

TEST(StyleSheet, PercentOnlyListsSelectPercentAndReadItBack) {
  sheet_fixture f;
  StyleSheetSnapshot tables = settings_tables_of(f.document->editor());
  // An entry in points meets a list that offers percent only: the number is kept and the unit
  // changes, so 120 points reads back as 120 percent with no conversion.
  tables.spacings[114] = cunit(cunit::pt, 120.0f);
  ASSERT_TRUE(f.document->editor().define_style_sheet(tables));
  f.open();
  spacing_page_model& sum = f.page("CPageSum");
  const unit_field& circle = sum.fields[sheet_fixture::row_of(sum, 114)];
  EXPECT_EQ(circle.unit_index, 0);
  EXPECT_EQ(f.sheet->read_pages().spacings[114], cunit(cunit::percent, 120.0f));
}

TEST(StyleSheet, CheckBoxesAndChoicesReadBackIntoTheirEntries) {
  sheet_fixture f;
  f.open();
  spacing_page_model& script2 = f.page("CPageScript2");
  script2.checked = !script2.checked;
  spacing_page_model& bounding = f.page("CPageBounding");
  bounding.pick_choice(4);
  EXPECT_EQ(bounding.picture, 11);
  f.sheet->size.separate_integral_size = true;
  const StyleSheetSnapshot edited = f.sheet->read_pages();
  EXPECT_EQ(edited.spacings[143].value(), script2.checked ? 1.0f : 0.0f);
  // Only the value of a check box entry turns to 1 or 0; its unit is carried over from the tables
  // the sheet opened with.
  EXPECT_EQ(edited.spacings[143].unit(), f.sheet->initial().spacings[143].unit());
  EXPECT_EQ(edited.spacings[121].value(), 5.0f);
  EXPECT_EQ(edited.class_matrix[11][10] & class_option_integral_size, class_option_integral_size);
}

TEST(StyleSheet, TexRulePicksWriteTheDocumentsMatrixAtOnce) {
  sheet_fixture f;
  f.open();
  class_matrix& matrix = *f.sheet->live_matrix();
  tex_spacing_rule_page& page = f.sheet->tex_rule;
  EXPECT_EQ(page.picture, 1);
  page.pick_left(3, matrix);
  page.pick_right(4, matrix);
  EXPECT_EQ(page.picture, 5);
  EXPECT_EQ(page.between, space_list_index(matrix[3][4]));
  // Picks take list positions and store space codes: position 4 becomes 8 here, and below 16
  // becomes 14 and 17 becomes 0.
  page.pick_between(4, matrix);  // "1/4 Em Space"
  EXPECT_EQ(f.document->editor().class_matrix[3][4], 8);
  page.pick_function_space(16, matrix);  // "Full Size"
  page.pick_function_chars(17, matrix);  // "0 pt"
  EXPECT_EQ(f.document->editor().class_matrix[11][0], 14);
  EXPECT_EQ(f.document->editor().class_matrix[11][1], 0);
  // Row 11 holds options rather than spaces between classes: columns 0 and 1 take the two function
  // picks above, column 10 a set of flags. The decimal comma is the bit 0x8, so 0x6 turns to 0xE
  // and back with the other flags kept.
  matrix[11][10] = class_option_separate_letters_digits | class_option_no_function_space_in_scripts;
  page.set_decimal_comma(true, matrix);
  EXPECT_EQ(matrix[11][10], 0xE);
  page.set_decimal_comma(false, matrix);
  EXPECT_EQ(matrix[11][10], 0x6);
  f.sheet->ok();
  EXPECT_EQ(f.document->editor().class_matrix[3][4], 8);
  ASSERT_TRUE(f.document->editor().undo());
  // The picks changed the matrix directly when they were made; ok() must still cover them with one
  // step that leads back to the tables at opening.
  EXPECT_TRUE(f.document->editor().class_matrix == f.sheet->initial().class_matrix);
}

TEST(ShapePage, SpinsStayInTheirBoundsAndPresetsLockThem) {
  shape_page_model shape;
  const ceqn_glyph left(ceqn_table::default_left_arrowhead());
  const ceqn_glyph right(ceqn_table::default_right_arrowhead());
  shape.show_arrowheads(left, right);
  // The five numbers are height, peak, center, thickness and scale, in that order; the rows below
  // rely on it.
  EXPECT_EQ(shape.spins, (arrow_values{80, 120, 80, 14, 33}));
  EXPECT_EQ(shape.label(arrow_spin::scale), "1/33");
  // A refused spin returns false and leaves the value alone. The limits tried here: height no
  // lower than the thickness and at most 122, moving by 2; thickness from 2 up to the height; peak
  // from 0 to 140; center from 1; scale from 1 to 50.
  const struct {
    arrow_values start;
    arrow_spin spin;
    std::int32_t delta;
    bool accepted;
    std::int32_t value;
  } cases[] = {
      {{20, 0, 1, 20, 1}, arrow_spin::height, -1, false, 20},   // not below the thickness
      {{22, 0, 1, 20, 1}, arrow_spin::height, -1, true, 20},
      {{122, 0, 1, 2, 1}, arrow_spin::height, 1, false, 122},
      {{20, 0, 1, 20, 1}, arrow_spin::thickness, 1, false, 20},  // not above the height
      {{20, 0, 1, 2, 1}, arrow_spin::thickness, -1, false, 2},
      {{20, 0, 1, 2, 1}, arrow_spin::peak, -1, false, 0},
      {{20, 140, 1, 2, 1}, arrow_spin::peak, 1, false, 140},
      {{20, 0, 1, 2, 1}, arrow_spin::center, -1, false, 1},
      {{20, 0, 1, 2, 50}, arrow_spin::scale, 1, false, 50},
      {{20, 0, 1, 2, 1}, arrow_spin::scale, -1, false, 1},
      {{20, 0, 1, 2, 1}, arrow_spin::scale, 1, true, 2},
  };
  for (const auto& c : cases) {
    shape.spins = c.start;
    EXPECT_EQ(shape.spin(c.spin, c.delta), c.accepted);
    EXPECT_EQ(shape.value(c.spin), c.value);
  }
  shape.show_arrowheads(left, right);
  shape.pick_preset(3);
  EXPECT_FALSE(shape.spins_enabled());
  EXPECT_EQ(shape.spins, (arrow_values{100, 80, 50, 12, 28}));
  EXPECT_FALSE(shape.spin(arrow_spin::peak, 1));
  // Preset numbers start at 1 because 0 means no preset, so pick 3 is element 2 of the array.
  EXPECT_TRUE(shape.chosen_left() == ceqn_glyph(arrowhead_presets()[2].left));
  // Going back to 0 unlocks the spins and returns the values they had before the preset, not the
  // preset's numbers.
  shape.pick_preset(0);
  EXPECT_TRUE(shape.spins_enabled());
  EXPECT_EQ(shape.spins, (arrow_values{80, 120, 80, 14, 33}));
  EXPECT_TRUE(shape.chosen_left() == ceqn_glyph(ceqn_table::default_left_arrowhead()));
}

TEST(ShapePage, PresetHeadsReadAsTheirRowsAndUntouchedHeadsStayAsTheyAre) {
  const auto presets = arrowhead_presets();
  for (std::size_t row = 0; row < presets.size(); ++row) {
    EXPECT_EQ(arrow_values_of(ceqn_glyph(presets[row].left)), arrow_preset_rows[row].values) << arrow_preset_rows[row].name;
  }
  // A head with an outline of its own (as a settings block may give) survives the sheet untouched.
  const ceqn_glyph own(30, 90, 70, {{20, 30}, {90, 70}, {0, 35}, {90, 0}, {20, 40}, {10, 35}});
  shape_page_model shape;
  shape.show_arrowheads(own, own);
  // Five spin values cannot describe a free outline, so the glyph itself must be kept until a spin
  // is moved; only then is the head rebuilt from the values.
  EXPECT_TRUE(shape.chosen_left() == own);
  EXPECT_TRUE(shape.chosen_right() == own);
  ASSERT_TRUE(shape.spin(arrow_spin::peak, 1));
  EXPECT_TRUE(shape.chosen_left() == left_arrowhead_of(shape.spins));
}

TEST(ShapePage, SpaceCodesOutsideTheListShowItsFirstEntry) {
  // Codes 6, 8 and 22 land on 7, 4 and 28, so the list does not follow the order of the codes. A
  // code it lacks, such as -1, gives 0 rather than an index out of range.
  const std::pair<std::int32_t, std::int32_t> cases[] = {{5, 0}, {6, 7}, {8, 4}, {22, 28}, {27, 0}, {30, 0}, {-1, 0}};
  for (const auto& [code, index] : cases) EXPECT_EQ(space_list_index(code), index) << code;
}

TEST(StylePage, LevelsBoldItalicFontSetsAndFontLookup) {
  style_page_model style;
  // The table is flat with 11 styles per level: level 1, style 2 is 11 + 2 = 13, and level 2,
  // style 10 is 22 + 10 = 32.
  style.styles[11 + 2].bits = 2;
  style.level = 1;
  style.set_bold_italic(2, true, true);
  EXPECT_EQ(style.styles[13].bits, 3);
  style.set_bold_italic(2, false, false);
  EXPECT_EQ(style.styles[13].bits, 0);
  style.level = 2;
  style.set_font(10, mystring("Arial"));
  EXPECT_EQ(style.styles[32].font_name.view(), "Arial");

  for (std::int32_t set = 0; set < ceqn_table::font_set_count; ++set) {
    // The second argument matters only for the document's own set, so an empty table will do for
    // the built-in ones.
    const font_name_table names = font_names_of_set(set, {});
    EXPECT_EQ(font_set_of(names), set);
  }
  font_name_table own = font_names_of_set(0, {});
  own[5] = mystring("Courier");
  EXPECT_EQ(font_set_of(own), document_font_set);
  EXPECT_TRUE(font_names_of_set(document_font_set, own) == own);

  const std::vector<std::string> entries = {"Times", "Arial", "Arial Black", "times new"};
  EXPECT_EQ(font_entry_for("arial", entries), 1);
  // A name matches an entry that begins with it, whatever the case: "times new" at 3 is met before
  // "Times" at 0, because entry 0 is not looked at first.
  EXPECT_EQ(font_entry_for("Times", entries), 3) << "the search starts at the second entry";
  EXPECT_EQ(font_entry_for("Helvetica", entries), -1);
}

TEST(StyleSheet, WithoutADocumentThePagesStayEmptyAndButtonsDoNothing) {
  sheet_fixture f;
  style_sheet_model sheet(nullptr);
  EXPECT_FALSE(sheet.has_document());
  EXPECT_EQ(sheet.size.fields[0].text, "");
  EXPECT_EQ(sheet.live_matrix(), nullptr);
  const std::string before = f.bytes();
  sheet.preview();
  sheet.ok();
  sheet.cancel();
  sheet.factory_setting();
  EXPECT_FALSE(sheet.make_default());
  EXPECT_EQ(f.bytes(), before);
}

TEST(StyleSheet, TheThreeMenuCommandsOpenTheSheetOnTheirPages) {
  command_fixture f;
  for (const command_id id : {command_format_define_spacing, command_style_define, command_size_define}) {
    EXPECT_TRUE(f.state(id).enabled) << id;
  }
  for (const command_id id : {command_format_define_spacing, command_style_define, command_size_define}) {
    ASSERT_TRUE(f.run(id));
  }
  EXPECT_EQ(f.dialog_script.opened, (std::vector<std::string>{"style sheet", "style sheet", "style sheet"}));
  EXPECT_EQ(f.dialog_script.offered, (std::vector<std::int32_t>{0, 1, 2}));
}

}  // namespace
