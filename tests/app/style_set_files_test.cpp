/*
 * Checks the style sets kept as .qjs files in one folder: listing them, judging a typed name, and
 * writing, renaming, copying and deleting them. A style_set_files object is given only the folder,
 * and the tests compare its answers with the files on disk, each in a temporary_folder of its own.
 */
#include "app/document/style_set_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../platform/temporary_folder.h"

namespace {

// The stream is a temporary, closed at the end of this statement, so the bytes are in the file
// before the caller goes on.
void touch(const std::filesystem::path& file, std::string_view bytes = "x") { std::ofstream(file) << bytes; }

TEST(StyleSetFiles, ListsOnlyTheSetFilesSorted) {
  temporary_folder folder;
  touch(folder.path() / "b.qjs");
  touch(folder.path() / "a.qjs");
  touch(folder.path() / "c.txt");
  // std::filesystem treats a leading dot as part of the name, so .qjs has no extension and must
  // not appear as a set with an empty name.
  touch(folder.path() / ".qjs");
  std::filesystem::create_directory(folder.path() / "d.qjs");
  EXPECT_EQ(style_set_files(folder.path()).names(), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(style_set_files(folder.path() / "missing").names().empty());
}

TEST(StyleSetFiles, TypedNamesAreTrimmedAndRefusedWhenEmptyListedOrNoFileName) {
  using check = style_set_files::name_check;
  const std::vector<std::string> listed = {"a", "b"};
  struct row {
    std::string typed;
    // The name an entry already has, as when renaming: typing b is accepted while b is the
    // exception, but a as the exception does not free b.
    std::optional<std::string_view> except;
    check expected;
  };
  const row rows[] = {
      {"  x  ", std::nullopt, check::ok},       {"   ", std::nullopt, check::empty},
      {"b", std::nullopt, check::exists},       {" b ", "a", check::exists},
      {"b", "b", check::ok},                    {"B", std::nullopt, check::ok},
      {"../x", std::nullopt, check::not_a_file_name}, {"..", std::nullopt, check::not_a_file_name},
      {".", std::nullopt, check::not_a_file_name},    {"a\\b", std::nullopt, check::not_a_file_name},
      {"a\tb", std::nullopt, check::not_a_file_name},
  };
  for (const row& r : rows) EXPECT_EQ(style_set_files::check_name(r.typed, listed, r.except), r.expected) << r.typed;
  EXPECT_EQ(style_set_files::message_of(check::exists), "StyleSet name already exists. Use another name.");
}

TEST(StyleSetFiles, NewRenameDeleteAndMakeDefaultActOnTheFolder) {
  temporary_folder folder;
  const style_set_files sets(folder.path());
  ASSERT_TRUE(sets.write("x", "\\SETTING one"));
  EXPECT_EQ(sets.read("x"), "\\SETTING one");
  EXPECT_TRUE(sets.exists("x"));
  ASSERT_TRUE(sets.write("x", "\\SETTING two"));  // Reassign replaces
  ASSERT_TRUE(sets.rename("x", "y"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "x.qjs"));
  EXPECT_EQ(sets.read("y"), "\\SETTING two");
  EXPECT_TRUE(sets.rename("gone", "z"));  // a listed name without a file just changes its name
  EXPECT_FALSE(sets.exists("z"));  // so Reassign leaves it alone
  ASSERT_TRUE(sets.make_default("y"));
  // The default is a copy: y stays a set of its own and is still there to be removed below.
  std::ifstream in(folder.path() / "DefaultSetting7.5.qjd");
  std::string copied((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(copied, "\\SETTING two");
  EXPECT_FALSE(sets.make_default("gone"));
  ASSERT_TRUE(sets.remove("y"));
  EXPECT_TRUE(sets.names().empty());
  EXPECT_FALSE(sets.exists("y"));
  EXPECT_FALSE(sets.read("y"));
  // A folder that cannot take files makes New fail, which the dialog reports.
  EXPECT_FALSE(style_set_files(folder.path() / "missing").write("x", "s"));
}

}  // namespace
