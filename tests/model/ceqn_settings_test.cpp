/*
 * Checks where an equation's settings come from and what happens to them on the way in. Built-in
 * tables are the base, a settings file in the style-set folder can override them, and a record or
 * a document's own settings can be applied instead. Applied values have overlong lengths cut back
 * and superseded font names replaced, and a file that fails to parse must leave the built-ins
 * whole. The last tests check that equations sharing one set of values stay independent of each
 * other and of the values kept for a settings block that is read again.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>

#include "core/mybufferinputstream.h"
#include "model/tree/ceqn.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/settings/ceqn_font_fix.h"
#include "model/settings/ceqn_settings.h"
#include "model/owntext/ceqn_settings_file.h"
#include "platform/platform_doubles.h"
#include "platform/temporary_folder.h"

namespace {

// Installs test doubles whose style-set folder is a fresh temporary folder.
class ceqn_settings_file_test : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stops here on an empty path, because adding the slash below would otherwise turn it into the
    // root folder.
    ASSERT_FALSE(scratch_.path().empty());
    folder_ = scratch_.path();
    doubles_.state.import_export.use_default_path_style_set = 1;
    doubles_.state.import_export.default_path_style_set = folder_.string() + "/";
    // The counter is static and outlives each fixture object, so it has to start from zero for
    // every test.
    reader_calls = 0;
  }

  std::filesystem::path settings_file() const { return folder_ / "DefaultSetting7.5.qjd"; }
  void write_settings_file(std::string_view text) const {
    // Opening truncates, so a second call replaces the file whole, and the temporary stream closes
    // at the end of the statement, before any equation reads it. Binary mode keeps the bytes equal
    // to what bytes_seen is compared with.
    std::ofstream(settings_file(), std::ios::binary) << text;
  }

  // Static because the fake readers are plain functions passed by pointer and have no fixture
  // object to write to.
  static inline int reader_calls = 0;
  static inline std::string bytes_seen;

  // Reads nothing of the text; changes a few settings the way a settings block would.
  static bool changing_reader(std::span<const char> bytes, ceqn_settings& into) {
    ++reader_calls;
    bytes_seen.assign(bytes.data(), bytes.size());
    into.sizes[0] = cunit(cunit::pt, 10.0f);
    // A superseded name on purpose: the equation has to show its replacement, which proves that
    // the font fix also runs on values from a file.
    into.fonts[12] = "REDuridadiZ";
    into.sum_variant = 5;
    into.back_color = 130;
    return true;
  }
  // Changes settings, then finds a fault.
  static bool failing_reader(std::span<const char>, ceqn_settings& into) {
    ++reader_calls;
    // Both changes hit settings that expect_builtin_settings checks, so a half-applied record
    // would show up there.
    into.sizes[0] = cunit(cunit::pt, 30.0f);
    into.styles[2].bits = 0;
    return false;
  }

  installed_doubles doubles_;
  temporary_folder scratch_;
  std::filesystem::path folder_;
};

// Looks at exactly the settings the two fake readers change, so any value leaking from a reader
// that failed or was not called makes it fail.
void expect_builtin_settings(const ceqn& eqn) {
  EXPECT_EQ(eqn.size_entry(0), cunit(cunit::pt, 12.0f));
  EXPECT_EQ(eqn.style(2).bits, ceqn_style::italic);
  EXPECT_EQ(eqn.sum_variant, 2);
  EXPECT_EQ(eqn.back_color, 0);
  EXPECT_EQ(eqn.font_name(12), "ZUVivovuzaR");
}

TEST(ceqn_defaults, new_equation_holds_the_builtin_tables) {
  const ceqn eqn;
  const cunit sizes[] = {
      {cunit::pt, 12.0f},      {cunit::percent, 50.0f}, {cunit::percent, 35.0f},
      {cunit::percent, 145.0f}, {cunit::percent, 70.0f}, {cunit::percent, 125.0f},
      {cunit::percent, 75.0f},  {cunit::percent, 50.0f}, {cunit::percent, 160.0f},
      {cunit::percent, 80.0f},  {cunit::percent, 25.0f},
  };
  for (std::int32_t i = 0; i < 11; ++i) EXPECT_EQ(eqn.size_entry(i), sizes[i]) << "entry " << i;
  EXPECT_EQ(eqn.sum_variant, 2);
  EXPECT_EQ(eqn.int_variant, 1);
  EXPECT_EQ(eqn.back_color, 0);
  EXPECT_EQ(eqn.style(7).font_name, "Times New Roman");
  EXPECT_EQ(eqn.font_name(9), "VAVavururu2");
  EXPECT_EQ(eqn.class_matrix, default_class_matrix());
  EXPECT_EQ(eqn.left_arrowhead, ceqn_glyph(ceqn_table::default_left_arrowhead()));
  EXPECT_EQ(eqn.right_arrowhead, ceqn_glyph(ceqn_table::default_right_arrowhead()));
  EXPECT_EQ(eqn.colors.count(), 1u);
  EXPECT_EQ(eqn.root(), nullptr);
  EXPECT_DOUBLE_EQ(eqn.full_size_points(), 12.0);
}

TEST(ceqn_defaults, integral_levels_read_the_symbol_sizes) {
  const ceqn eqn;
  // size() takes a level and size_entry() a table index, and the two part ways here: levels 8 and
  // 9 read entries 3 and 4, so level 8 gives 145% although entry 8 holds 160%. Level 10 reads its
  // own entry again.
  EXPECT_EQ(eqn.size(8), eqn.size_entry(3));
  EXPECT_EQ(eqn.size(9), eqn.size_entry(4));
  EXPECT_EQ(eqn.size_entry(8), cunit(cunit::percent, 160.0f));
  EXPECT_EQ(eqn.size(10), cunit(cunit::percent, 25.0f));
}

TEST(ceqn_defaults, indices_outside_a_table_answer_its_default_entry) {
  ceqn eqn;
  // Comparing addresses shows that the default entry itself is returned, not an equal copy.
  // Spacing is compared by value, because its fallback is a plain zero without a unit and not
  // entry 0, which is in percent.
  EXPECT_EQ(&eqn.size(11), &eqn.size_entry(0));
  // The level is unsigned, so this is what -1 turns into; it must be caught by the upper bound.
  EXPECT_EQ(&eqn.size(0xFFFFFFFFu), &eqn.size_entry(0));
  EXPECT_EQ(&eqn.size_entry(-1), &eqn.size_entry(0));
  EXPECT_EQ(&eqn.size_entry(11), &eqn.size_entry(0));
  EXPECT_EQ(eqn.spacing(145), cunit(cunit::none, 0.0f));
  EXPECT_EQ(eqn.spacing(-1), cunit(cunit::none, 0.0f));
  EXPECT_EQ(&eqn.style(33), &eqn.style(0));
  EXPECT_EQ(&eqn.font_name(16), &eqn.font_name(0));

  EXPECT_FALSE(eqn.set_size_entry(11, cunit(cunit::pt, 1.0f)));
  EXPECT_FALSE(eqn.set_spacing(-1, cunit(cunit::pt, 1.0f)));
  EXPECT_FALSE(eqn.set_style(33, ceqn_style{"Arial", 0}));
  EXPECT_FALSE(eqn.set_font_name(16, "Arial"));
  // A refused write must not land in the default entry, even though a read with the same index is
  // answered from there.
  EXPECT_EQ(eqn.size_entry(0), cunit(cunit::pt, 12.0f));

  EXPECT_TRUE(eqn.set_size_entry(8, cunit(cunit::pt, 20.0f)));
  EXPECT_EQ(eqn.size_entry(8), cunit(cunit::pt, 20.0f));
  EXPECT_EQ(eqn.size(8), eqn.size_entry(3)) << "entry 8 is never used for layout";
}

TEST(ceqn_defaults, applying_a_record_copies_it_and_fixes_old_font_names) {
  ceqn eqn;
  ceqn_settings record;
  // Fills the record first, so that the fields not set below hold known values when the whole
  // record is applied.
  load_builtin_settings(record);
  record.sizes[1] = cunit(cunit::percent, 60.0f);
  // 144 is the last spacing index; 145 already answers the fallback.
  record.spacings[144] = cunit(cunit::pt, 3.0f);
  record.styles[5] = ceqn_style{"Arial", ceqn_style::bold | ceqn_style::italic};
  record.fonts[13] = "VUVivuzoveC";
  record.fonts[2] = "VUd IrevororA";
  record.class_matrix[11][10] = class_option_decimal_comma;
  record.sum_variant = 4;
  record.int_variant = 7;
  record.back_color = 140;
  record.left_arrowhead = ceqn_glyph(1, 2, 3, {mypoint{0, 0}, mypoint{2, 3}});
  eqn.apply_settings(record);

  EXPECT_EQ(eqn.size_entry(1), cunit(cunit::percent, 60.0f));
  EXPECT_EQ(eqn.spacing(144), cunit(cunit::pt, 3.0f));
  EXPECT_EQ(eqn.style(5).font_name, "Arial");
  EXPECT_EQ(eqn.style(5).bits, 3);
  EXPECT_EQ(eqn.font_name(13), "ZUVivovuzaR");
  EXPECT_EQ(eqn.font_name(2), "VUd IrevororF");
  EXPECT_EQ(eqn.class_matrix[11][10], class_option_decimal_comma);
  EXPECT_EQ(eqn.sum_variant, 4);
  EXPECT_EQ(eqn.int_variant, 7);
  EXPECT_EQ(eqn.back_color, 140);
  EXPECT_EQ(eqn.left_arrowhead.count(), 2);

  // Starts from an equation with many changed settings, so this also shows that loading the
  // defaults overwrites what was applied before.
  eqn.load_default_settings();
  expect_builtin_settings(eqn);
}

// One length put into a record and the length the equation should hold afterwards. is_size chooses
// between the size and the spacing table, and index is the place in that table.
struct length_bound_case {
  const char* what;
  bool is_size;
  std::int32_t index;
  cunit given;
  cunit taken;
};

TEST(ceqn_defaults, applied_lengths_are_held_within_what_real_documents_use) {
  // The limit is 10,000 in points, percent or plain numbers, with the sign kept. Other units are
  // limited by their length in points: 500 in is cut to 10000/72, about 138.9 in, while 3000 mm is
  // about 8504 pt and stays. A value that is not a number becomes 0. Entry 0 is also turned from
  // percent into points: 70% of 12 pt is 8.4 pt.
  const length_bound_case cases[] = {
      {"a huge size in points", true, 0, cunit(cunit::pt, 1e30f), cunit(cunit::pt, 10000.0f)},
      {"a huge negative spacing in points", false, 5, cunit(cunit::pt, -3e9f), cunit(cunit::pt, -10000.0f)},
      {"a huge percentage", false, 7, cunit(cunit::percent, 1e30f), cunit(cunit::percent, 10000.0f)},
      {"a huge plain number", false, 9, cunit(cunit::none, 1e8f), cunit(cunit::none, 10000.0f)},
      {"inches over 10,000 pt", false, 2, cunit(cunit::in, 500.0f), cunit(cunit::in, 10000.0f / 72.0f)},
      {"picas over 10,000 pt", true, 4, cunit(cunit::pc, -900.0f), cunit(cunit::pc, -10000.0f / 12.0f)},
      {"not a number", false, 3, cunit(cunit::pt, std::numeric_limits<float>::quiet_NaN()), cunit(cunit::pt, 0.0f)},
      {"a large but real size stays", true, 1, cunit(cunit::pt, 9999.5f), cunit(cunit::pt, 9999.5f)},
      {"a large but real spacing stays", false, 3, cunit(cunit::mm, 3000.0f), cunit(cunit::mm, 3000.0f)},
      {"a Full size in percent is taken of 12 pt", true, 0, cunit(cunit::percent, 70.0f), cunit(cunit::pt, 8.4f)},
      {"a Full size in millimetres stays", true, 0, cunit(cunit::mm, 5.0f), cunit(cunit::mm, 5.0f)},
      {"a script size in percent stays", true, 1, cunit(cunit::percent, 70.0f), cunit(cunit::percent, 70.0f)},
  };
  for (const length_bound_case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new equation and a new record for each case, so that no earlier length can hide a wrong
    // one.
    ceqn eqn;
    ceqn_settings record;
    load_builtin_settings(record);
    const auto at = static_cast<std::size_t>(c.index);
    if (c.is_size) {
      record.sizes[at] = c.given;
    } else {
      record.spacings[at] = c.given;
    }
    eqn.apply_settings(record);
    EXPECT_EQ(c.is_size ? eqn.size_entry(c.index) : eqn.spacing(c.index), c.taken);
  }
}

TEST(ceqn_defaults, full_size_set_in_percent_is_held_in_points) {
  ceqn eqn;
  // The other percentages are taken of entry 0, so it cannot stay relative itself: 150% of the
  // built-in 12 pt is stored as 18 pt. Entry 1 keeps its percentage.
  ASSERT_TRUE(eqn.set_size_entry(0, cunit(cunit::percent, 150.0f)));
  EXPECT_EQ(eqn.size_entry(0), cunit(cunit::pt, 18.0f));
  EXPECT_EQ(eqn.full_size_points(), 18.0);
  ASSERT_TRUE(eqn.set_size_entry(1, cunit(cunit::percent, 50.0f)));
  EXPECT_EQ(eqn.size_entry(1), cunit(cunit::percent, 50.0f));
}

TEST(fix_variable_font_name, superseded_faces_become_their_replacements) {
  // The old name is replaced wherever it stands in the text and the rest is kept, as with the
  // "-bold" ending. A name lacking the final letter, or with another one, is left alone. The last
  // two rows sit on either side of the search limit: an 11-letter name must start at offset 52 or
  // earlier to end within 63 bytes.
  const struct {
    std::string_view name;
    std::string_view fixed;
  } cases[] = {
      {"REDuridadiZ", "ZUVivovuzaR"},
      {"VUVivuzoveA", "ZUVivovuzaR"},
      {"VUVivuzoveD", "ZUVivovuzaR"},
      {"VUd IrevororB", "VUd IrevororF"},
      {"REDuridadiZ-bold", "ZUVivovuzaR-bold"},
      {"VUVivuzove", "VUVivuzove"},
      {"VUd Irevoror2", "VUd Irevoror2"},
      {"QJGreek", "QJGreek"},
      {"", ""},
      // Only the first 63 bytes are searched.
      {std::string_view("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxREDuridadiZ"),
       std::string_view("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxZUVivovuzaR")},
      {std::string_view("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxREDuridadiZ"),
       std::string_view("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxREDuridadiZ")},
  };
  for (const auto& c : cases) {
    // A string_view need not end in a zero byte, so the name passes through a std::string to get a
    // proper C string.
    mystring name(std::string(c.name).c_str());
    fix_variable_font_name(name);
    EXPECT_EQ(name.view(), c.fixed) << c.name;
  }
}

TEST_F(ceqn_settings_file_test, missing_file_leaves_the_builtins_silently) {
  const ceqn eqn(&changing_reader);
  expect_builtin_settings(eqn);
  // With no file there is nothing to parse, so the reader must not even be called, and a missing
  // file is no reason to bother the user.
  EXPECT_EQ(reader_calls, 0);
  EXPECT_TRUE(doubles_.prompt.messages.empty());
}

TEST_F(ceqn_settings_file_test, file_read_through_the_reader_overrides_the_builtins) {
  write_settings_file("{\\SIZE(0,10pt)}");
  const ceqn eqn(&changing_reader);
  // One construction reads the file once, and the reader gets its bytes unchanged.
  EXPECT_EQ(reader_calls, 1);
  EXPECT_EQ(bytes_seen, "{\\SIZE(0,10pt)}");
  EXPECT_EQ(eqn.size_entry(0), cunit(cunit::pt, 10.0f));
  EXPECT_EQ(eqn.font_name(12), "ZUVivovuzaR") << "the superseded face is renamed";
  EXPECT_EQ(eqn.sum_variant, 5);
  EXPECT_EQ(eqn.back_color, 130);
  EXPECT_EQ(eqn.size_entry(1), cunit(cunit::percent, 50.0f)) << "what the file lacks stays";
  EXPECT_EQ(eqn.colors.count(), 1u);
  EXPECT_TRUE(doubles_.prompt.messages.empty());
}

TEST_F(ceqn_settings_file_test, corrupt_file_keeps_all_builtins_and_names_the_file) {
  write_settings_file("{\\SIZE(0,");
  const ceqn eqn(&failing_reader);
  EXPECT_EQ(reader_calls, 1);
  expect_builtin_settings(eqn);
  // The user is told once, with the full path in the text, so that the damaged file can be found.
  ASSERT_EQ(doubles_.prompt.messages.size(), 1u);
  const auto& message = doubles_.prompt.messages.front();
  EXPECT_NE(message.text.find(settings_file().string()), std::string::npos) << message.text;
  EXPECT_EQ(message.buttons, platform::message_buttons::ok);
}

TEST_F(ceqn_settings_file_test, equation_reads_a_settings_document_the_writer_made) {
  mystring document;
  {
    // Made while the folder is still empty, so it starts from the built-ins and only the two
    // changes below set it apart.
    ceqn source;
    ASSERT_TRUE(source.set_size_entry(0, cunit(cunit::pt, 10.0f)));
    source.sum_variant = 5;
    ceqn_export_mgr writer;
    ASSERT_TRUE(writer.write_settings_document(source, document));
  }
  write_settings_file(std::string(document.view()));
  // No reader is passed here, so the default one has to understand what the writer produced.
  const ceqn eqn;
  EXPECT_EQ(eqn.size_entry(0), cunit(cunit::pt, 10.0f));
  EXPECT_EQ(eqn.sum_variant, 5);
  EXPECT_EQ(eqn.size_entry(1), cunit(cunit::percent, 50.0f));
  EXPECT_TRUE(doubles_.prompt.messages.empty());
}

TEST_F(ceqn_settings_file_test, equation_keeps_the_builtins_when_the_real_reader_fails) {
  // The text breaks off in the middle of a command, which makes the default reader fail just as
  // failing_reader does.
  write_settings_file("\\SETTING{\\SIZE(0,");
  const ceqn eqn;
  expect_builtin_settings(eqn);
  EXPECT_EQ(doubles_.prompt.messages.size(), 1u);
}

// A document's text carries its settings whole: an equation made from them takes neither the built-in
// settings nor the file, which the equation made next still reads as it stands on disk.
TEST_F(ceqn_settings_file_test, equation_made_from_a_document_reads_no_settings_file) {
  // In \sz(0,2,14) the first number is the table index, the second the unit and the third the
  // value: unit 2 gives points, so entry 0 becomes 14 pt, which differs from the built-in 12 and
  // from the 10 in the file below.
  const std::string text =
      "\\INFORMATION{\\CREATOR(Test)\\VERSION(5, 7, 0)}\\SETTING{\\sz(0,2,14)\\SUM(4)}\\CONTENT{\\C(x)}";
  mybufferinputstream stream(text.data(), static_cast<std::uint32_t>(text.size()));
  ceqn_import_mgr reader;
  ASSERT_NE(reader.import_document(&stream, 0), nullptr);
  const struct {
    const char* what;
    const char* file;  // null: no file
  } cases[] = {
      {"no file", nullptr},
      {"a file of other settings", "{\\SIZE(0,10pt)}"},
      {"a damaged file", "\\SETTING{\\SIZE(0,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous case left; removing a file that is not there is no error.
    std::filesystem::remove(settings_file());
    if (c.file != nullptr) write_settings_file(c.file);
    doubles_.prompt.messages.clear();
    const ceqn eqn(reader.settings(), reader.setting_values());
    EXPECT_EQ(eqn.size_entry(0), cunit(cunit::pt, 14.0f));
    EXPECT_EQ(eqn.sum_variant, 4);
    EXPECT_EQ(eqn.setting_values(), reader.setting_values());
    // A new equation with built-in settings has one colour, so a count of zero shows that none of
    // the defaults were mixed in.
    EXPECT_EQ(eqn.colors.count(), 0u);
    EXPECT_TRUE(doubles_.prompt.messages.empty());
  }
  // Both texts have the same length, so contents remembered from the first file and compared by
  // size alone would be caught here.
  for (const std::string_view file : {"{\\SIZE(0,10pt)}", "{\\SIZE(0,11pt)}"}) {
    write_settings_file(file);
    const ceqn eqn(&changing_reader);
    EXPECT_EQ(bytes_seen, file) << "the file as it now stands";
  }
}

TEST_F(ceqn_settings_file_test, read_settings_file_reports_each_outcome) {
  ceqn_settings record;
  EXPECT_EQ(read_settings_file(settings_file(), &changing_reader, record),
            settings_file_result::missing);
  // A folder now holds the file's name. It has to be removed again before the file can be written.
  std::filesystem::create_directory(settings_file());
  EXPECT_EQ(read_settings_file(settings_file(), &changing_reader, record),
            settings_file_result::missing)
      << "a folder of that name is no settings file";
  std::filesystem::remove(settings_file());
  write_settings_file("x");
  // The file exists this time, but without a reader nothing can be made of it, which is a
  // different outcome from missing or corrupt.
  EXPECT_EQ(read_settings_file(settings_file(), nullptr, record),
            settings_file_result::unreadable);
  EXPECT_EQ(read_settings_file(settings_file(), &failing_reader, record),
            settings_file_result::corrupt);
  // The failing reader had already written 30 pt when it gave up, so the caller's record must not
  // receive values from a failed read.
  EXPECT_EQ(record.sizes[0], cunit(cunit::pt, 12.0f));
  EXPECT_EQ(read_settings_file(settings_file(), &changing_reader, record),
            settings_file_result::loaded);
  EXPECT_EQ(record.sizes[0], cunit(cunit::pt, 10.0f));
  EXPECT_EQ(default_settings_path(), settings_file());
}

}  // namespace

// Equations given the same settings share one set of values: a change made to one of them must
// reach no other equation, none made later, and no reader.
TEST(ceqn_shared_settings, a_change_stays_in_the_equation_that_made_it) {
  // Made before the changes, while the one named later is made after them. Together they catch a
  // write into the shared values whether it reaches living equations or only new ones.
  const ceqn untouched(nullptr);
  ceqn changed(nullptr);
  ASSERT_TRUE(changed.set_size_entry(1, cunit(cunit::percent, 60.0f)));
  ASSERT_TRUE(changed.set_spacing(3, cunit(cunit::pt, 2.0f)));
  ASSERT_TRUE(changed.set_style(5, ceqn_style{"Arial", ceqn_style::bold}));
  ASSERT_TRUE(changed.set_font_name(12, "Arial"));
  ASSERT_TRUE(changed.set_size_entry(1, cunit(cunit::percent, 65.0f))) << "a second change to its own copy";
  EXPECT_EQ(changed.size_entry(1), cunit(cunit::percent, 65.0f));
  EXPECT_EQ(changed.spacing(3), cunit(cunit::pt, 2.0f));
  EXPECT_EQ(changed.style(5).font_name, "Arial");
  EXPECT_EQ(changed.font_name(12), "Arial");

  const ceqn later(nullptr);
  for (const ceqn* other : {&untouched, &later}) {
    EXPECT_EQ(other->size_entry(1), cunit(cunit::percent, 50.0f));
    EXPECT_NE(other->spacing(3), cunit(cunit::pt, 2.0f));
    EXPECT_NE(other->style(5).font_name, "Arial");
    EXPECT_EQ(other->font_name(12), "ZUVivovuzaR");
  }
  changed.load_default_settings();
  expect_builtin_settings(changed);
}

// Read with the values its reader hands on, as a document is opened.
struct read_equation {
  explicit read_equation(const std::string& text) {
    mybufferinputstream stream(text.data(), static_cast<std::uint32_t>(text.size()));
    ceqn_import_mgr reader;
    ceq_ptr root = reader.import_document(&stream, 0);
    // Noted before the root is moved away. The settings are applied even if the import failed, so
    // a test has to check this flag before trusting the values.
    read = root != nullptr;
    eqn.apply_settings(reader.settings(), reader.setting_values());
    eqn.set_root(std::move(root));
  }
  ceqn eqn{nullptr};
  bool read = false;
};

// A block is read once and its values kept for the next document that carries it: every read
// of it, first or again, gives what applying the reader's record gives, and a change to one
// equation reaches neither the kept values nor the block's next reader.
TEST(ceqn_shared_settings, a_block_read_again_gives_its_own_values) {
  // This test does not use the fixture, so it installs the platform doubles itself.
  installed_doubles doubles;
  // Picks values that must change on the way in: 99999% is cut to 10000%, -99999 pt to -10000 pt,
  // and both font names are superseded ones. Kept values that skipped these steps would differ
  // from the applied record.
  const std::string settings_block =
      "\\SETTING{\\sz(0,2,10)\\sz(1,1,99999)\\sp(3,1,7)\\sp(9,2,-99999)\\st(5,Arial, 1)\\mf(12,VUVivuzoveC)"
      "\\mf(2,VUd IrevororA)}";
  const std::string text = "\\INFORMATION{\\CREATOR(Test)\\VERSION(5, 7, 0)}" + settings_block + "\\CONTENT{\\C(x)}";
  const std::string other = "\\INFORMATION{\\CREATOR(Test)\\VERSION(5, 7, 0)}\\SETTING{\\sz(0,2,14)}\\CONTENT{\\C(x)}";
  // The order matters: a first read, a repeat, a different block in between, then the first block
  // again. The later rounds also run after an equation from an earlier round was changed.
  for (const std::string* document : {&text, &text, &other, &text}) {
    SCOPED_TRACE(*document == text ? "the block" : "another block");
    read_equation first(*document);
    ASSERT_TRUE(first.read);
    mybufferinputstream stream(document->data(), static_cast<std::uint32_t>(document->size()));
    ceqn_import_mgr reader;
    ASSERT_NE(reader.import_document(&stream, 0), nullptr);
    // The reference takes the plain record without the reader's values, and its tables are
    // compared entry by entry with the equation that received both.
    ceqn applied(nullptr);
    applied.apply_settings(reader.settings());
    for (std::int32_t i = 0; i < ceqn_table::size_count; ++i) EXPECT_EQ(first.eqn.size_entry(i), applied.size_entry(i));
    for (std::int32_t i = 0; i < ceqn_table::spacing_count; ++i) EXPECT_EQ(first.eqn.spacing(i), applied.spacing(i));
    for (std::int32_t i = 0; i < ceqn_table::style_count; ++i) EXPECT_EQ(first.eqn.style(i), applied.style(i));
    for (std::int32_t i = 0; i < ceqn_table::font_count; ++i) EXPECT_EQ(first.eqn.font_name(i), applied.font_name(i));
    // The fixed numbers below belong to the first block only; the other one is checked just
    // against its own record.
    if (*document != text) continue;
    EXPECT_EQ(first.eqn.size_entry(0), cunit(cunit::pt, 10.0f));
    EXPECT_EQ(first.eqn.size_entry(1), cunit(cunit::percent, 10000.0f));
    EXPECT_EQ(first.eqn.spacing(9), cunit(cunit::pt, -10000.0f));
    EXPECT_EQ(first.eqn.font_name(12), "ZUVivovuzaR");
    EXPECT_EQ(first.eqn.font_name(2), "VUd IrevororF");
    ASSERT_TRUE(first.eqn.set_spacing(3, cunit(cunit::pt, 1.0f)));
    ASSERT_TRUE(first.eqn.set_font_name(12, "Arial"));
    // Reads the block anew after the first equation was changed: spacing 3 must be the 7% from the
    // text, not the 1 pt set above.
    const read_equation second(*document);
    EXPECT_EQ(second.eqn.spacing(3), cunit(cunit::percent, 7.0f));
    EXPECT_EQ(second.eqn.font_name(12), "ZUVivovuzaR");
  }
}
