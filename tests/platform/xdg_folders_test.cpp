/*
 * Checks how the configuration, documents and program folders are found, with the environment
 * passed in as a function so that the cases do not depend on the variables of the machine running
 * them. Tables feed literal variables or user-dirs text and compare the resulting path. The
 * documents test writes a real user-dirs.dirs into a temporary folder instead, because that lookup
 * goes from XDG_CONFIG_HOME to the file and then to the line in it.
 */
#include "platform/xdg_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "temporary_folder.h"

namespace {

namespace fs = std::filesystem;

// The reader owns its copy of the map, so it stays valid after the caller's temporary is gone. A
// missing name gives nullopt while a name set to "" gives an empty string, which lets a case tell
// unset from empty.
platform::environment_reader environment(std::map<std::string, std::string> variables) {
  return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
    const auto found = variables.find(std::string(name));
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

TEST(XdgFolders, ConfigFolderTakesAnAbsoluteXdgConfigHomeElseHomeConfig) {
  struct config_case {
    const char* name;
    std::map<std::string, std::string> variables;
    fs::path expected;
  };
  const config_case cases[] = {
      {"XDG_CONFIG_HOME", {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "/cfg"}}, "/cfg"},
      {"unset", {{"HOME", "/home/u"}}, "/home/u/.config"},
      {"empty", {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", ""}}, "/home/u/.config"},
      {"relative is ignored", {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "cfg"}}, "/home/u/.config"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::xdg_folders(environment(c.variables)).config_folder(), c.expected) << c.name;
  }
}

TEST(XdgFolders, DocumentsFolderComesFromUserDirsElseHomeDocuments) {
  const temporary_folder temp;
  const std::string home = (temp.path() / "home").native();
  const std::string config = (temp.path() / "config").native();
  fs::create_directories(config);
  // One object answers both before and after the file is written, so the second answer is right
  // only if the file is looked up at the call and not remembered from construction.
  const platform::xdg_folders folders(environment({{"HOME", home}, {"XDG_CONFIG_HOME", config}}));
  EXPECT_EQ(folders.documents_folder(), fs::path(home) / "Documents");

  // The stream is a temporary that closes at the end of this statement, so the text is written out
  // before the next lookup reads it.
  std::ofstream(fs::path(config) / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                        "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                        "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
  EXPECT_EQ(folders.documents_folder(), fs::path(home + "/Dokumente"));
}

TEST(XdgFolders, ProgramFolderHoldsTheRunningProgram) {
  const fs::path folder = platform::xdg_folders(environment({})).program_folder();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(fs::is_directory(folder));
}

TEST(UserDirsText, ReadsTheDocumentsLine) {
  struct user_dirs_case {
    const char* name;
    const char* text;
    std::optional<fs::path> expected;
  };
  // Where the last valid line wins, /b replaces /a, while the relative third line is skipped and
  // does not clear the result.
  const user_dirs_case cases[] = {
      {"home relative", "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", fs::path("/home/u/Documents")},
      {"absolute", "XDG_DOCUMENTS_DIR=\"/data/docs\"", fs::path("/data/docs")},
      {"escaped quote and blanks", "  XDG_DOCUMENTS_DIR = \"$HOME/My \\\"Docs\\\"\"\r\n",
       fs::path("/home/u/My \"Docs\"")},
      {"home itself", "XDG_DOCUMENTS_DIR=\"$HOME\"", fs::path("/home/u")},
      {"last valid line wins", "XDG_DOCUMENTS_DIR=\"/a\"\nXDG_DOCUMENTS_DIR=\"/b\"\nXDG_DOCUMENTS_DIR=\"rel\"\n",
       fs::path("/b")},
      {"other keys only", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", std::nullopt},
      {"longer key", "XDG_DOCUMENTS_DIRX=\"/x\"\n", std::nullopt},
      {"relative path", "XDG_DOCUMENTS_DIR=\"Documents\"\n", std::nullopt},
      {"$HOMEX is not $HOME", "XDG_DOCUMENTS_DIR=\"$HOMEX/d\"\n", std::nullopt},
      {"unquoted", "XDG_DOCUMENTS_DIR=/data/docs\n", std::nullopt},
      {"unclosed quote", "XDG_DOCUMENTS_DIR=\"/data/docs\n", std::nullopt},
      {"commented out", "# XDG_DOCUMENTS_DIR=\"/data\"\n", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::documents_folder_from_user_dirs(c.text, "/home/u"), c.expected) << c.name;
  }
}

}  // namespace
