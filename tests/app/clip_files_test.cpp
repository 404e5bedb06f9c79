/*
 * Covers clips from their bytes on disk up to their place in the grid. The file tests go from
 * packing and parsing through loading a folder to clip_folder_files, which ties each clip name to
 * its file across renames and removals. The grid tests need no files: they lay out a clip_grid,
 * add or move clips by points taken from its cells, and read back order, selection and scrolling.
 * The folder tests at the end compare the message that each operation returns. Tests that write
 * work in their own folder under the temporary directory and remove it when they finish.
 */
#include "app/clips/clip_folder_files.h"
#include "app/clips/clip_grid.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path clip_folder = fs::path(VELMORANT_TEST_DATA) / "app" / "clip_folder";

// A fresh, empty folder under the test's temporary directory.
fs::path empty_folder(const std::string& name) {
  // The process id keeps test programs that run at the same time out of each other's folders.
  const fs::path folder = fs::temp_directory_path() / ("velmorant_clips_" + name + "_" + std::to_string(getpid()));
  // A run that stopped early may have left files behind, and a later process can get the same id.
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string.
std::string read_bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ClipFiles, ClipBytesNeedTheirLengthWordExactly) {
  // A clip file is a four-byte length, low byte first, followed by exactly that many bytes: 03 00
  // 00 00 and abc make 7. The strings are built with an explicit size because a plain literal
  // would end at its first NUL.
  const struct {
    std::string bytes;
    bool clip;
    const char* text;
  } cases[] = {
      {std::string("\x03\0\0\0abc", 7), true, "abc"},
      {std::string("\0\0\0\0", 4), true, ""},
      {std::string("\x04\0\0\0abc", 7), false, ""},   // says more than it holds
      {std::string("\x02\0\0\0abc", 7), false, ""},   // holds more than it says
      {std::string("\x01\0", 2), false, ""},          // shorter than the word: damaged, never negative
      {"", false, ""},
      {std::string("\xFF\xFF\xFF\xFF", 4), false, ""},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> text = parse_clip_bytes(c.bytes);
    ASSERT_EQ(text.has_value(), c.clip) << c.bytes.size();
    if (text) {
      EXPECT_EQ(*text, c.text);
    }
  }
  // A clip made from a drop keeps the NUL that came with the block.
  const std::string dropped("\\B{}\0", 5);
  // The five bytes, NUL included, are packed into nine and must come back as five; handling them
  // as a C string would lose the last one.
  EXPECT_EQ(parse_clip_bytes(pack_clip_bytes(dropped)), dropped);
}

TEST(ClipFiles, ListLinesAreLowerCasedAndCut) {
  // Empty lines vanish and a line is cut at its first NUL, so ab, NUL, cd gives ab.
  const struct {
    std::string bytes;
    std::vector<std::string> names;
  } cases[] = {
      {"Alpha\nBETA\n", {"alpha", "beta"}},
      {"a\n\n\nb", {"a", "b"}},
      {"Last", {"Last"}},  // a last line without LF stands as read
      {std::string("ab\0cd\nx\n", 8), {"ab", "x"}},
      {"\xC3\x89t\xC3\xA9\n", {"\xC3\x89t\xC3\xA9"}},  // only A-Z change
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_clip_list(c.bytes), c.names) << c.bytes;
  // Every name written ends with a line feed, the last one too, so reading the list back
  // lower-cases all of them alike.
  EXPECT_EQ(pack_clip_list({"-1", "b"}), "-1\nb\n");
}

TEST(ClipFiles, NamesOfFilesAndTypedNames) {
  // The extension is matched in either case and the name comes back in lower case. Another
  // extension, or a file called just .qjc, gives no name.
  EXPECT_EQ(clip_name_from_path("/c/Sum.QJC"), "sum");
  EXPECT_EQ(clip_name_from_path("/c/x.qjc"), "x");
  EXPECT_FALSE(clip_name_from_path("/c/x.qjf"));
  EXPECT_FALSE(clip_name_from_path("/c/.qjc"));
  // A name becomes a file name inside the clip folder, so slashes of both kinds, dot names and
  // line feeds are refused. The limit counts bytes: 250 pass and 251 do not.
  const struct {
    std::string name;
    bool valid;
  } names[] = {
      {"sum", true},   {"a b-2", true}, {"", false},          {".", false},        {"..", false},
      {"a/b", false},  {"../x", false}, {"a\\b", false},      {"a\nb", false},     {std::string(250, 'x'), true},
      {std::string(251, 'x'), false},   {"\xC3\xA9", true},
  };
  for (const auto& c : names) EXPECT_EQ(is_valid_clip_name(c.name), c.valid) << c.name;
}

TEST(ClipFiles, FolderLoadsListedClipsThenStrayOnesAndReportsDamagedFiles) {
  const clip_folder_contents contents = load_clip_folder(clip_folder);
  std::vector<std::string> names;
  for (const loaded_clip& clip : contents.clips) names.push_back(clip.name);
  // The list's order, each name once, a missing name skipped; then the stray file, lower-cased.
  EXPECT_EQ(names, (std::vector<std::string>{"beta", "alpha", "stray"}));
  EXPECT_EQ(contents.clips[0].text, "\\B{\\C(b)}");
  // The clip is named stray, but its path keeps the spelling found on disk, so later renames and
  // removals reach the real file.
  EXPECT_EQ(contents.clips[2].file.filename(), "Stray.QJC");
  std::vector<std::string> damaged;
  for (const fs::path& file : contents.damaged) damaged.push_back(file.filename().string());
  // Sorted so that the check does not depend on the order in which the damaged files were
  // reported.
  std::sort(damaged.begin(), damaged.end());
  EXPECT_EQ(damaged, (std::vector<std::string>{"damaged.qjc", "short.qjc"}));
}

TEST(ClipFiles, NewNamesCountUpAndReuseFreedNumbers) {
  const fs::path folder = empty_folder("names");
  // The name is the given prefix, a hyphen and the lowest number whose file does not exist yet; an
  // empty prefix leaves just -1.
  EXPECT_EQ(make_clip_name(folder, ""), "-1");
  ASSERT_TRUE(write_clip_file(folder / "-1.qjc", "\\B{}"));
  ASSERT_TRUE(write_clip_file(folder / "-2.qjc", "\\B{}"));
  EXPECT_EQ(make_clip_name(folder, ""), "-3");
  // Each prefix counts for itself: the files -1 and -2 do not push clip past 1.
  EXPECT_EQ(make_clip_name(folder, "clip"), "clip-1");
  fs::remove(folder / "-1.qjc");
  EXPECT_EQ(make_clip_name(folder, ""), "-1");
  // For a folder that does not exist there is no name at all, rather than a first one.
  EXPECT_FALSE(make_clip_name(folder / "absent", ""));
  fs::remove_all(folder);
}

TEST(ClipFiles, WritesReplaceWholeFilesAndLeaveNoTemporaries) {
  const fs::path folder = empty_folder("writes");
  ASSERT_TRUE(write_clip_file(folder / "a.qjc", "first text"));
  // The second text is shorter on purpose: ten bytes give way to one, and any leftover of the
  // first would make the file longer than the five bytes expected.
  ASSERT_TRUE(write_clip_file(folder / "a.qjc", "x"));
  EXPECT_EQ(read_bytes(folder / "a.qjc"), std::string("\x01\0\0\0x", 5));
  ASSERT_TRUE(write_clip_list(folder, {"a", "b"}));
  EXPECT_EQ(read_bytes(folder / "Clips.lst"), "a\nb\n");
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder)) left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  // Only the two final files may remain; a temporary file left by any of the three writes would
  // show up here.
  EXPECT_EQ(left, (std::vector<std::string>{"Clips.lst", "a.qjc"}));
  EXPECT_FALSE(write_clip_list(folder / "absent", {"a"}));
  fs::remove_all(folder);
}

TEST(ClipFolderFiles, RenamesMoveTheFileOnlyToAFreeValidName) {
  const fs::path folder = empty_folder("renames");
  clip_folder_files files(folder);
  files.add_new("a", "\\B{\\C(a)}");
  files.add_new("b", "\\B{\\C(b)}");
  // The cases build on each other. The refused names leave the clip at a; it then moves to c, and
  // the last case shows that a is free again.
  const struct {
    const char* name;
    bool renamed;
  } cases[] = {{"b", false}, {"../a", false}, {"", false}, {"c", true}, {"a", true}};
  std::string current = "a";
  for (const auto& c : cases) {
    const std::string before = read_bytes(files.file_of(current));
    EXPECT_EQ(files.rename(current, c.name), c.renamed) << c.name;
    if (c.renamed) {
      EXPECT_FALSE(fs::exists(folder / (current + ".qjc"))) << c.name;
      current = c.name;
    }
    // After a refusal this is the old file and after a success the new one, so the name and its
    // file never part.
    EXPECT_EQ(files.file_of(current), folder / (current + ".qjc")) << c.name;
    EXPECT_EQ(read_bytes(files.file_of(current)), before) << c.name;
  }
  // The refused rename of a to b must not have overwritten the other clip.
  EXPECT_EQ(read_bytes(folder / "b.qjc"), pack_clip_bytes("\\B{\\C(b)}"));
  fs::remove_all(folder);
}

// A clip found in a file of another case is renamed and removed in that file.
TEST(ClipFolderFiles, AClipFoundInAnotherCaseKeepsItsFile) {
  const fs::path folder = empty_folder("found");
  ASSERT_TRUE(write_clip_file(folder / "Stray.QJC", "\\B{}"));
  clip_folder_files files(folder);
  // The path is handed over because the name alone would lead to stray.qjc, not to Stray.QJC.
  files.add_found("stray", folder / "Stray.QJC");
  ASSERT_TRUE(files.rename("stray", "kept"));
  EXPECT_FALSE(fs::exists(folder / "Stray.QJC"));
  // Removal has to follow the rename: if the old path were still on record, the renamed file would
  // stay and the folder would not be empty.
  ASSERT_TRUE(files.remove("kept"));
  EXPECT_TRUE(fs::is_empty(folder));
  fs::remove_all(folder);
}

TEST(ClipFolderFiles, FailuresChangeNothing) {
  const fs::path folder = empty_folder("failures");
  ASSERT_TRUE(write_clip_file(folder / "x.qjc", "old"));
  clip_folder_files files(folder);
  files.add_new("x", "new");  // a file of that name is there already: it stays
  EXPECT_EQ(read_bytes(folder / "x.qjc"), pack_clip_bytes("old"));
  // No file to rename: the name keeps pointing where it did.
  EXPECT_FALSE(files.rename("absent", "y"));
  // A name that was never added still maps to its default file in the folder.
  EXPECT_EQ(files.file_of("absent"), folder / "absent.qjc");
  EXPECT_FALSE(fs::exists(folder / "y.qjc"));
  // A folder where the clip's file should be cannot be removed: the clip is kept.
  fs::create_directories(folder / "d.qjc" / "inside");
  // The inner folder matters: fs::remove deletes an empty directory, so without it the call could
  // succeed.
  EXPECT_FALSE(files.remove("d"));
  EXPECT_TRUE(fs::exists(folder / "d.qjc" / "inside"));
  fs::remove_all(folder);
}

TEST(ClipGrid, RowsColumnsAndCells) {
  // The numbers fit a margin of 23 and cells 115 by 105 apart. A column counts only when it fits
  // whole, 23 + 115 = 138, while a row counts as soon as part of it shows, so 23 + 105 = 128
  // already gives two.
  const struct {
    int width;
    int height;
    int rows;
    int columns;
  } cases[] = {
      {300, 200, 2, 2},   // a bar 300 wide shows two columns
      {138, 128, 2, 1},   {137, 127, 1, 0}, {22, 22, 0, 0}, {483, 338, 4, 4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(clip_grid::rows_for(c.height), c.rows) << c.height;
    EXPECT_EQ(clip_grid::columns_for(c.width), c.columns) << c.width;
  }
  // Row comes first, then column: 241 is 11 + 2 * 115 and 116 is 11 + 105.
  EXPECT_EQ(clip_grid::cell_rect(1, 2), myrect(241, 116, 355, 220));
  EXPECT_EQ(clip_grid::name_box(clip_grid::cell_rect(0, 0)), myrect(19, 96, 117, 113));
  // Widths snap to whole columns: 164 for one, 279 for two, 394 for three. Each column takes over
  // 115 further on, at 95, 210 and so on; below 95 the width passed as the second argument is
  // kept.
  const struct {
    int requested;
    int width;
  } snaps[] = {{94, 200}, {95, 164}, {209, 164}, {210, 279}, {400, 394}};
  for (const auto& s : snaps) EXPECT_EQ(clip_grid::snapped_float_width(s.requested, 200), s.width) << s.requested;
}

// Clips added without a drop point go to the end. The second layout lets cells asked for
// afterwards reflect the new clips and the scrolling.
clip_grid grid_of(int count, int width = 300, int height = 200) {
  clip_grid grid;
  grid.layout(width, height);
  for (int i = 0; i < count; ++i) grid.add({"c" + std::to_string(i), "\\B{}"}, std::nullopt);
  grid.layout(width, height);
  return grid;
}

// Each name is followed by a blank, so expected strings end in one too.
std::string names_of(const clip_grid& grid) {
  std::string names;
  for (const auto& clip : grid.clips()) names += clip.name + " ";
  return names;
}

TEST(ClipGrid, AddingSelectsAndScrollsToTheNewClip) {
  clip_grid grid = grid_of(7);
  // Seven clips in two columns are four lines; two rows show, the last page starts at line 3.
  EXPECT_EQ(grid.selected(), 6u);
  EXPECT_EQ(grid.first_row(), 3);
  // Adding had scrolled to the last page; clip 1 must be in view again before its cell can be
  // asked for.
  grid.set_first_row(0);
  grid.layout(300, 200);
  // A drop on clip 1 inserts before it.
  const myrect cell = *grid.cell_of(1);
  EXPECT_EQ(grid.add({"new", ""}, std::pair{cell.left + 5, cell.top + 5}), 1u);
  EXPECT_EQ(grid.selected(), 1u);
  EXPECT_EQ(names_of(grid).substr(0, 10), "c0 new c1 ");
  // The point lies in the margin, as the first cell starts at 11.
  EXPECT_FALSE(grid.hit_test(5, 5));
}

TEST(ClipGrid, MovesByDrop) {
  const struct {
    std::size_t from;
    int onto;  // the clip dropped on, -1 empty space
    const char* order;
    std::size_t selected;
  } cases[] = {
      {2, 0, "c2 c0 c1 ", 0},
      {0, 2, "c1 c0 c2 ", 1},
      {0, -1, "c1 c2 c0 ", 2},
      {1, 1, "c0 c1 c2 ", 1},
  };
  for (const auto& c : cases) {
    // At 300 by 400 there are two columns and four rows, so all three clips are in view and every
    // cell_of below has a value.
    clip_grid grid = grid_of(3, 300, 400);
    grid.set_first_row(0);
    grid.layout(300, 400);
    const myrect cell = c.onto >= 0 ? *grid.cell_of(static_cast<std::size_t>(c.onto)) : myrect(250, 350, 251, 351);
    grid.move(c.from, cell.left + 1, cell.top + 1);
    EXPECT_EQ(names_of(grid), c.order) << c.from << " onto " << c.onto;
    // The selection goes with the moved clip to its new index.
    EXPECT_EQ(grid.selected(), c.selected);
  }
}

TEST(ClipGrid, SortsNamesWithoutCaseAndLabels) {
  clip_grid grid;
  grid.layout(300, 200);
  for (const char* name : {"b", "A", "-2", "c", "-1"}) grid.add({name, ""}, std::nullopt);
  grid.sort(false);
  EXPECT_EQ(names_of(grid), "-1 -2 A b c ");
  grid.sort(true);
  EXPECT_EQ(names_of(grid), "c b A -2 -1 ");
  // The label reflects the direction of the latest sort.
  EXPECT_EQ(clip_sort_text(grid.descending()), "Descending View");
  // The count is right-aligned in four places, and zero takes the singular form just as one does.
  EXPECT_EQ(clip_count_text(0), "   0 clip");
  EXPECT_EQ(clip_count_text(1), "   1 clip");
  EXPECT_EQ(clip_count_text(12), "  12 clips");
}

TEST(ClipGrid, NamesAreCutWithAnEllipsisToFitTheirBox) {
  // A fixed width of 6 per byte makes the limits easy to work out: 98 holds 16 bytes (96) but not
  // 17 (102), so 13 stay beside the three dots.
  const auto six_each = [](std::string_view text) { return static_cast<int>(text.size()) * 6; };
  EXPECT_EQ(fit_clip_name("short", 98, six_each), "short");
  EXPECT_EQ(fit_clip_name(std::string(16, 'x'), 98, six_each), std::string(16, 'x'));
  EXPECT_EQ(fit_clip_name(std::string(17, 'x'), 98, six_each), std::string(13, 'x') + "...");
  // The two letters need 12, and the dots alone would need 18, so nothing is shown.
  EXPECT_EQ(fit_clip_name("ab", 10, six_each), "");
  // A two-byte character is never cut in half.
  EXPECT_EQ(fit_clip_name("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 36, six_each), "\xC3\xA9...");
}

TEST(ClipGrid, ThumbnailsFitLargeEquationsInto86By61) {
  // The box starts at 12, 12 and divisions drop the fraction. The small case sits at 12 + (86 -
  // 40) / 2 = 35 and 12 + (61 - 20) / 2 = 32; in the second, 61 halves to 30 and y is 12 + 31 / 2
  // = 27.
  const struct {
    int right;
    int bottom;
    thumbnail_place place;
  } cases[] = {
      {40, 20, {35, 32, 40, 20}},      // small: centred as it is
      {172, 61, {12, 27, 86, 30}},     // twice too wide: halved
      {86, 122, {33, 12, 43, 61}},     // twice too high
  };
  for (const auto& c : cases) {
    const thumbnail_place p = fit_thumbnail(0, 0, c.right, c.bottom);
    EXPECT_EQ(p.x, c.place.x) << c.right;
    EXPECT_EQ(p.y, c.place.y);
    EXPECT_EQ(p.width, c.place.width);
    EXPECT_EQ(p.height, c.place.height);
  }
}

}  // namespace

#include "app/clips/clip_folders.h"

namespace {

TEST(ClipFolders, CreateRenameAndDeleteWithTheirMessages) {
  const fs::path clips = empty_folder("folders");
  EXPECT_EQ(create_clip_folder(clips, "Physics"), std::nullopt);
  EXPECT_TRUE(fs::exists(clips / "Physics" / "Clips.lst"));
  // A new folder gets its list file at once, with no names in it.
  EXPECT_EQ(fs::file_size(clips / "Physics" / "Clips.lst"), 0u);
  EXPECT_EQ(create_clip_folder(clips, "Algebra"), std::nullopt);
  // The steps run in order on the same folders, so a case relies on what the earlier ones left. No
  // message means success.
  const struct {
    const char* step;
    std::optional<std::string_view> message;
  } cases[] = {
      {"create Physics", "Folder already exists"},
      {"create ", "Please enter a folder name"},
      {"create ..", "Failed to create folder.\nPlease enter a valid folder name.\n"},
      {"create a/b", "Failed to create folder.\nPlease enter a valid folder name.\n"},
      {"rename Physics Algebra", "Folder already exists"},
      {"rename Physics ../x", "Failed to change folder name"},
      {"rename Missing Other", "Failed to change folder name"},
      {"rename Physics Mechanics", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::string step = c.step;
    std::optional<std::string_view> message;
    // Both verbs take seven characters with their blank, so the names start at 7. A create step
    // with nothing after it passes an empty name.
    if (step.rfind("create ", 0) == 0) {
      message = create_clip_folder(clips, step.substr(7));
    } else {
      // The blank found from there on parts the old name from the new one, so names in rename
      // steps cannot contain blanks.
      const std::size_t blank = step.find(' ', 7);
      message = rename_clip_folder(clips, step.substr(7, blank - 7), step.substr(blank + 1));
    }
    EXPECT_EQ(message, c.message) << c.step;
  }
  // The refused steps must have created nothing, and the rename shows under the new name only.
  EXPECT_EQ(clip_folder_names(clips), (std::vector<std::string>{"Algebra", "Mechanics"}));

  ASSERT_TRUE(write_clip_file(clips / "Mechanics" / "-1.qjc", "\\B{}"));
  // Clip files and the list go together with their folder, but a folder inside it, as in Algebra
  // below, stops the deletion.
  EXPECT_EQ(delete_clip_folder(clips, "Mechanics"), std::nullopt);
  fs::create_directories(clips / "Algebra" / "inner");
  EXPECT_EQ(delete_clip_folder(clips, "Algebra"), "Failed to delete folder");
  // The parent of the clip folders is refused as a name, so the deletion cannot climb out of them.
  EXPECT_EQ(delete_clip_folder(clips, ".."), "Failed to delete folder");
  EXPECT_EQ(clip_folder_names(clips), (std::vector<std::string>{"Algebra"}));
  fs::remove_all(clips);
}

}  // namespace
