/*
 * Checks how a path and a dialog entry decide the type a document is saved or opened as, what the
 * file dialogs list, and when a file counts as already open. Saving searches the whole path for
 * extension texts, in an order that depends on the command. Opening starts from the chosen filter
 * entry and lets the name decide for some entries. Entries and types are tied by position, so
 * moving a filter changes which type its entry stands for.
 */
#include "app/document/already_open.h"
#include "app/document/file_types.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/import_export_values.h"
#include "../platform/temporary_folder.h"

namespace {

TEST(SaveTypes, TheTypeComesFromTheFirstTextOfTheCommandsOrderFoundAnywhereInThePath) {
  struct row {
    const char* path;
    int save;       // File > Save's order
    int save_copy;  // Save Copy As's order
    const char* typed;
  };
  // The search ignores letter case, as EQ.PNG shows. When no known text is found the type is
  // save_qjf and .qjf is added, even after another dot: Eq.Equation becomes Eq.Equation.qjf. When
  // one is found the path stays as typed, even if the text was in a folder name.
  const row rows[] = {
      {"eq.qjf", save_qjf, save_qjf, "eq.qjf"},
      {"EQ.PNG", save_png, save_png, "EQ.PNG"},
      {"eq.jpeg", save_jpeg, save_jpeg, "eq.jpeg"},
      {"x.tex", save_ams_latex, save_ams_latex, "x.tex"},  // a TeX name is always AMS LaTeX
      {"x.latex", save_ams_latex, save_ams_latex, "x.latex"},
      {"page.htm", save_mathml, save_mathml, "page.htm"},
      {"a.amath", save_asciimath, save_asciimath, "a.amath"},
      {"a.mathtxt", save_speech, save_speech, "a.mathtxt"},
      {"notes.txt", save_asciimath, save_asciimath, "notes.txt"},
      // Save looks for ".svg" before ".pdf", Save Copy As for ".pdf" before ".svg".
      {"pdf.svg.pdf", save_svg, save_pdf, "pdf.svg.pdf"},
      // Folder names count.
      {"/home/u/eq.png/figure", save_png, save_png, "/home/u/eq.png/figure"},
      {"copy", save_qjf, save_qjf, "copy.qjf"},
      {"Eq.Equation", save_qjf, save_qjf, "Eq.Equation.qjf"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.path);
    const typed_path save = typed_save_path(r.path, save_extension_order());
    EXPECT_EQ(save.type, r.save);
    EXPECT_EQ(save.path, r.typed);
    // Of these rows only pdf.svg.pdf holds texts that the two orders rank differently, so it alone
    // gives two types.
    EXPECT_EQ(typed_save_path(r.path, save_copy_extension_order()).type, r.save_copy);
  }
}

TEST(SaveTypes, ANameHasAnExtensionOnlyWithADotFourToEightCharactersBeforeItsEnd) {
  struct row {
    const char* name;
    bool has;
  };
  // The count includes the dot itself: in eq.svg the dot is fourth from the end and in eq.mathtxt
  // eighth, the two limits of the range.
  const row rows[] = {
      {"eq.svg", true},      {"eq.jpeg", true},     {"eq.mathml", true},  {"eq.mathtxt", true},
      {"a.bc", false},  // 4 characters: never
      {"longname.equation", false},  // the dot 9 before the end
      {"eq", false},         {"ab.c", false},       {"abc.d", false},     {"x.qjf", true},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(has_save_extension(r.name), r.has);
  }
}

TEST(SaveTypes, TheMathMLExtensionAndFilterFollowTheWordBlockAndHtmlHeaderOptions) {
  struct row {
    int word_block;
    int html_header;
    const char* extension;
    const char* label;
  };
  // The extension is .html only with the HTML header on and the Word block off; with both on, the
  // Word block wins and gives .xml. The label names the same five patterns either way, but starts
  // with the group of the extension in use.
  const row rows[] = {
      {0, 1, ".html", "MathML file (*.html, *.htm, *.xml, *.mml, *.mathml)"},
      {0, 0, ".xml", "MathML file (*.xml, *.mml, *.mathml, *.html, *.htm)"},
      {1, 1, ".xml", "MathML file (*.xml, *.mml, *.mathml, *.html, *.htm)"},
  };
  for (const row& r : rows) {
    platform::import_export_values options;
    options.mathml_imp_use_math_block_for_ms_word = r.word_block;
    options.mathml_exp_html_header = r.html_header;
    EXPECT_EQ(save_extension(save_mathml, options), r.extension);
    // Save types count from 1 and the list from 0, hence the minus one. The open and convert lists
    // have orders of their own, with MathML at index 8 and 9.
    EXPECT_EQ(save_as_filters(options)[save_mathml - 1].label, r.label);
    EXPECT_EQ(open_filters(options)[8].label, r.label);
    EXPECT_EQ(convert_filters(options)[9].label, r.label);
  }
  const platform::import_export_values defaults;
  EXPECT_EQ(save_extension(save_png, defaults), ".png");
  EXPECT_EQ(save_extension(save_plain_tex, defaults), ".tex");
  // The save types run from 1 to 15; 0 and 16 lie just outside and fall back to .qjf.
  EXPECT_EQ(save_extension(0, defaults), ".qjf");
  EXPECT_EQ(save_extension(16, defaults), ".qjf");
}

TEST(SaveTypes, TheDialogListsHoldTheirEntriesInOrder) {
  const platform::import_export_values options;
  // These sizes are asserted, not just expected, because the checks below index into the lists and
  // would read past the end of a shorter one.
  ASSERT_EQ(open_filters(options).size(), 13u);
  ASSERT_EQ(save_as_filters(options).size(), 15u);
  ASSERT_EQ(save_copy_filters(options).size(), 15u);
  ASSERT_EQ(convert_filters(options).size(), 14u);
  // Save As offers two patterns in its first entry where Save Copy As offers one, so the two lists
  // cannot be swapped for each other.
  EXPECT_EQ(save_as_filters(options)[0].patterns, "*.qjf;*.qjc");
  EXPECT_EQ(save_copy_filters(options)[0].patterns, "*.qjf");
  EXPECT_EQ(save_as_filters(options)[save_plain_tex - 1].label, "Plain TeX file (*.tex, *.txt)");
  EXPECT_EQ(save_as_filters(options)[save_speech - 1].patterns, "*.mathtxt");
  EXPECT_EQ(open_filters(options)[9].label, "TeX file (*.tex, *.lat, *.latex, *.txt)");
  EXPECT_EQ(open_filters(options)[12].patterns, "*.*");
  EXPECT_EQ(convert_filters(options)[12].patterns, "*.txt;*.mathtxt");
  for (const auto& list : {open_filters(options), save_as_filters(options), convert_filters(options)}) {
    for (const file_filter& entry : list) {
      EXPECT_FALSE(entry.label.empty());
      EXPECT_FALSE(entry.patterns.empty());
    }
  }
}

TEST(OpenTypes, TheEntryDecidesUnlessItIsAllFilesOrSvgWithoutAnExtension) {
  const platform::import_export_values options;
  struct row {
    const char* path;
    int entry;
    const char* completed;
    int type;
  };
  // Entries count from 1, so entry 9 is index 8 of open_filters, the MathML one. A name without a
  // dot gets the extension of its entry: page becomes page.html under the default options. With
  // All files the path stays as it is and the name gives the type.
  const row rows[] = {
      {"abc", 1, "abc.qjf", open_own},
      {"x.eps", open_entry_all_files, "x.eps", open_metafile},  // none of the names: metafile first
      {"notes.txt", open_entry_all_files, "notes.txt", open_tex},
      {"eq.amath", open_entry_all_files, "eq.amath", open_asciimath},
      {"page", 9, "page.html", open_mathml},
      {"pic", open_entry_svg, "pic", open_metafile},  // SVG adds nothing and lets the name decide
      {"pic.svg", open_entry_svg, "pic.svg", open_svg},
      {"eq.png", 1, "eq.png", open_own},  // with a dot the chosen entry wins
      {"EQ.GIF", open_entry_all_files, "EQ.GIF", open_gif},
      {"figure.mathtxt", open_entry_all_files, "figure.mathtxt", open_speech},
      {"a.svg.pdf", open_entry_all_files, "a.svg.pdf", open_pdf},  // ".svg" is looked for last
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.path);
    const open_choice choice = choose_open_type(r.path, r.entry, options);
    EXPECT_EQ(choice.path, r.completed);
    EXPECT_EQ(choice.type, r.type);
  }
}

TEST(OpenTypes, ADotCountsAtTheFourthToEighthOrTenthCharacterFromTheEnd) {
  struct row {
    const char* name;
    bool has;
  };
  // Counted with the dot, .qjf is 4 characters, .mathtxt 8 and .abcdefghi 10, which all pass. Both
  // .abcdefgh and .equation are 9, the gap in the range, and fail.
  const row rows[] = {{"a.qjf", true},       {"ab.mathtxt", true}, {"a.abcdefghi", true}, {"a.abcdefgh", false},
                      {"name.equation", false}, {"abc", false},      {"a.b", false}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(open_extension_dot(r.name).has_value(), r.has);
  }
}

TEST(AlreadyOpen, ComparesTheFileItselfNotItsName) {
  temporary_folder temp;
  namespace fs = std::filesystem;
  fs::create_directories(temp.path() / "one");
  fs::create_directories(temp.path() / "two");
  // Each stream is a temporary that closes at the end of its statement, so both files are complete
  // before the comparisons. They have equal names and contents, so neither could tell them apart.
  for (const char* name : {"one/a.qjf", "two/a.qjf"}) std::ofstream(temp.path() / name) << "x";
  fs::create_symlink(temp.path() / "one" / "a.qjf", temp.path() / "link.qjf");

  // The second entry is an empty path. The last check shows that it does not match an empty path
  // asked for.
  const std::vector<fs::path> open = {temp.path() / "one" / "a.qjf", {}};
  EXPECT_TRUE(is_already_open(temp.path() / "one" / "a.qjf", open));
  // The detour through two gives a different path text for the same file, which a plain comparison
  // of strings would miss.
  EXPECT_TRUE(is_already_open(temp.path() / "two" / ".." / "one" / "a.qjf", open));
  EXPECT_TRUE(is_already_open(temp.path() / "link.qjf", open));
  EXPECT_FALSE(is_already_open(temp.path() / "two" / "a.qjf", open));  // same name, other folder
  // No b.qjf was created, so asking about a file that does not exist has to give false and not
  // fail.
  EXPECT_FALSE(is_already_open(temp.path() / "one" / "b.qjf", open));
  EXPECT_FALSE(is_already_open({}, open));
}

}  // namespace
