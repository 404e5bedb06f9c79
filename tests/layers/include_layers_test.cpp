/*
 * Tests the layer rules in two ways: on fixed tables of paths and lines, and on the real sources
 * below src/. The tables pin down what the rule functions answer; the walks then apply the same
 * functions to each line read from the tree. Offending lines are reported as non-fatal failures,
 * so one run lists them all. The tree is located from VELMORANT_TEST_DATA, which the build must
 * define as a string.
 */
#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "layers/include_layers.h"

namespace {

// Both paths are relative to src/ and use forward slashes, because the rule compares folder names
// as text.
struct edge_case {
  std::string_view file;
  std::string_view included;
  bool allowed;
};

// Besides plain higher and lower folders, the table covers siblings, such as "convert/import" and
// "convert/export", which share a rank and may not include each other. It also covers paths
// without a layer: "start.cpp" lies in src/ itself, and "convert/ceq.cpp" is refused because only
// subfolders of convert have rows.
TEST(IncludeLayers, RuleFollowsTheFolderOrder) {
  const edge_case cases[] = {
      {"core/mystring.cpp", "core/mystring.h", true},
      {"model/tree/ceq.cpp", "core/mystring.h", true},
      {"model/tree/ceq.cpp", "platform/canvas.h", true},
      {"model/tree/ceq.cpp", "model/settings/ceqn_table.h", true},
      {"model/settings/ceqn_table.cpp", "model/tree/ceq.h", true},
      {"model/editstate/caret_insert.cpp", "editing/ceqn_editor.h", false},
      {"model/elements/celem_lookup.cpp", "templates/ctempl_kinds.h", false},
      {"model/elements/celem_lookup.cpp", "stretchy/cvariable.h", false},
      {"stretchy/cvariable.cpp", "model/tree/ceq.h", true},
      {"stretchy/cvariable_fence_draw.cpp", "editing/ceqn_draw.h", false},
      {"stretchy/cvariable.cpp", "templates/ctempl.h", false},
      {"templates/ctempl.cpp", "stretchy/cvariable.h", true},
      {"templates/ctempl_insert.cpp", "editing/ceqn_editor.h", false},
      {"core/glyph_drawing.cpp", "model/tree/ceq.h", false},
      {"platform/canvas.cpp", "core/myrect.h", false},
      {"editing/ceqn_draw.cpp", "templates/ctempl.h", true},
      {"convert/tree/cml_node.cpp", "editing/ceqn_editor.h", true},
      {"convert/tree/cml_node.cpp", "convert/export/cml_writer.h", false},
      {"convert/export/cml_writer.cpp", "convert/tree/cml_node.h", true},
      {"convert/import/cml_reader.cpp", "convert/export/cml_writer.h", false},
      {"convert/mathtype/mtef.cpp", "convert/import/cml_reader.h", false},
      {"convert/tex/tex_writer.cpp", "convert/tree/cml_node.h", true},
      {"convert/tex/tex_writer.cpp", "convert/import/cml_reader.h", false},
      {"convert/entry/cml_convert.cpp", "convert/tex/tex_import.h", true},
      {"pictures/eps/eps_body.cpp", "convert/export/cml_writer.h", true},
      {"pictures/svg/svg_walk.cpp", "pictures/eps/picture_items.h", true},
      {"pictures/eps/eps_body.cpp", "app/document.h", false},
      {"app/document.cpp", "pictures/eps/eps_document.h", true},
      {"app/document.cpp", "ui/frames/main_frame.h", false},
      {"ui/frames/main_frame.cpp", "ui/dialogs/about.h", true},
      {"ui/dialogs/about.cpp", "app/document.h", true},
      {"start.cpp", "templates/engine_tables.h", false},
      {"ui/cvelmorant_view.cpp", "editing/ceqn_draw.h", true},
      {"app/document.cpp", "ui/cmain_frame.h", false},
      {"model/tree/ceq.cpp", "engine_start.h", false},
      {"model/tree/ceq.cpp", "gadgets/thing.h", false},
      {"gadgets/thing.cpp", "core/mystring.h", false},
      {"convert/ceq.cpp", "core/mystring.h", false},
  };
  for (const edge_case& c : cases) {
    EXPECT_EQ(include_allowed(c.file, c.included), c.allowed) << c.file << " -> " << c.included;
  }
}

// The header names probe the second character: "QWidget" passes by its capital and
// "QtCore/QString" by its 't', while "Q" alone is too short.
TEST(IncludeLayers, QtOnlyInTheWindow) {
  EXPECT_FALSE(qt_allowed("app/view_rules.cpp"));
  EXPECT_TRUE(qt_allowed("ui/cvelmorant_view.cpp"));
  EXPECT_TRUE(qt_allowed("ui/dialogs/about.cpp"));
  EXPECT_FALSE(qt_allowed("editing/ceqn_draw.cpp"));
  EXPECT_FALSE(qt_allowed("platform/canvas.cpp"));
  EXPECT_FALSE(qt_allowed("pictures/eps.cpp"));
  EXPECT_TRUE(is_qt_header("QWidget"));
  EXPECT_TRUE(is_qt_header("QtCore/QString"));
  EXPECT_FALSE(is_qt_header("queue"));
  EXPECT_FALSE(is_qt_header("Q"));
}

// The header named by an include line, with its delimiters: "model/ceq.h" or <vector>; empty for
// any other line.
std::string_view include_target(std::string_view line) {
  const std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos || line[start] != '#') return {};
  line.remove_prefix(start + 1);
  // When only blanks remain, the search gives npos, and removing more than the view holds is
  // undefined; min limits it to the size. This also lets "#  include" through with its inner
  // blanks.
  line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
  if (!line.starts_with("include")) return {};
  line.remove_prefix(7);
  line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
  if (line.empty()) return {};
  const char close = line[0] == '<' ? '>' : line[0] == '"' ? '"' : '\0';
  // Neither delimiter follows, as when a macro names the header.
  if (close == '\0') return {};
  // Starts at 1 because with quotes the opening and closing characters are the same, and a search
  // from 0 would find the opening one.
  const std::size_t end = line.find(close, 1);
  // The result is a view into the caller's line, so it must be used before the next line is read.
  return end == std::string_view::npos ? std::string_view{} : line.substr(0, end + 1);
}

std::filesystem::path source_folder() { return std::filesystem::path(VELMORANT_TEST_DATA) / ".." / ".." / "src"; }

TEST(IncludeLayers, EverySourceIncludesOnlyItsOwnAndLowerFolders) {
  const std::filesystem::path src = source_folder();
  // Stops with the path in the message; the iterator below would throw on a missing folder.
  ASSERT_TRUE(std::filesystem::is_directory(src)) << src;
  std::vector<std::string> violations;
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    ++files;
    // generic_string gives forward slashes on every platform, which the layer table needs to match
    // folders.
    const std::string file = entry.path().lexically_relative(src).generic_string();
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      const std::string_view target = include_target(line);
      if (target.empty()) continue;
      // A target that is not empty has both delimiters, so taking 2 from its size cannot wrap
      // around.
      const std::string_view header = target.substr(1, target.size() - 2);
      // Quoted includes follow the folder order, and a path with no known layer counts as a
      // violation. Of the angle-bracket includes only Qt headers are judged; <vector> passes
      // anywhere.
      if (target[0] == '"' ? !include_allowed(file, header) : is_qt_header(header) && !qt_allowed(file)) {
        violations.push_back(file + " -> " + std::string(header));
      }
    }
  }
  // Keeps the test from passing on a nearly empty tree, where no violation could turn up.
  EXPECT_GT(files, 100);
  for (const std::string& v : violations) ADD_FAILURE() << "include across the layers: " << v;
}


// The false cases hold look-alikes: "QFileDialog" begins with QFile but the word goes on, and
// "absolute_folder" does not directly follow "filesystem::".
TEST(WindowLayer, FileSystemCallsAreToldFromTypesAndDialogs) {
  const std::pair<std::string_view, bool> cases[] = {
      {"const auto p = std::filesystem::weakly_canonical(path, error);", true},
      {"if (std::filesystem::exists(file)) return;", true},
      {"for (const auto& e : std::filesystem::directory_iterator(folder)) {", true},
      {"std::ifstream in(path);", true},
      {"QFile file(name);", true},
      {"FILE* f = std::fopen(name, \"rb\");", true},
      {"const std::filesystem::path& path() const;", false},
      {"QFileDialog::getOpenFileNames(this, title);", false},
      {"std::filesystem::path absolute_folder = folder;", false},
      {"bool exists_in_list(const std::string& name);", false},
      {"// the file's canonical path", false},
  };
  for (const auto& [line, calls] : cases) EXPECT_EQ(calls_file_system(line), calls) << line;
}

TEST(WindowLayer, TheWindowLeavesTheFileSystemToTheLayersBelow) {
  const std::filesystem::path ui = source_folder() / "ui";
  ASSERT_TRUE(std::filesystem::is_directory(ui)) << ui;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(ui)) {
    // Files of any extension are read here, unlike in the include test.
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      // Cuts the line at "//" so that a comment naming a file class is not reported. Without "//",
      // find gives npos and the whole line is kept.
      const std::string_view code = std::string_view(line).substr(0, line.find("//"));
      if (calls_file_system(code)) ADD_FAILURE() << entry.path().filename().string() << ":" << number << ": " << line;
    }
  }
}

}  // namespace
