#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "layers/class_shape.h"

namespace {

using names = std::vector<std::string>;

struct shape_case {
  std::string_view header;
  names bases;
  names public_data;
};

TEST(ClassShape, BasesAndPublicDataAreReadFromTheHeader) {
  const shape_case cases[] = {
      {"class doc : public ceqn_editor, public backup_document {\n public:\n  int f() const;\n};",
       {"ceqn_editor", "backup_document"},
       {}},
      {"class doc final : virtual public std::map<int, char>, base {};", {"std::map<int, char>", "base"}, {}},
      // Data after a private section is not public; a struct starts public.
      {"class doc {\n  int hidden_;\n public:\n  int shown = 0;\n private:\n  int also_hidden_;\n};", {}, {"shown"}},
      {"struct doc {\n  int a;\n  std::string b{\"x;y\"};\n};", {}, {"a", "b"}},
      // Functions with bodies, initializer lists, deleted members, aliases, nested types and
      // constants declare no data; a callable's type holds parentheses in its template arguments.
      {"class doc {\n public:\n  doc() : a_(1) {}\n  doc(const doc&) = delete;\n"
       "  bool modified() const { return a_ != 0; }  // int fake;\n  using reader = int (doc::*)(int);\n"
       "  struct row { int x; };\n  enum class mode { a, b };\n  static constexpr int limit = 16;\n"
       "  static const int other;\n  std::function<void(int)> callback{};\n  /* int commented; */\n"
       "  ceqn_editor& editor() { return editor_; }\n  static int counter;\n private:\n  ceqn_editor editor_;\n};",
       {},
       {"callback", "counter"}},
      // Only the named class counts, not one whose name merely contains it or a declaration.
      {"class doc;\nclass doc_view : public ceqn_editor { public: int x; };\nclass doc { int y; };", {}, {}},
  };
  for (const shape_case& c : cases) {
    EXPECT_EQ(base_classes(c.header, "doc"), c.bases) << c.header;
    EXPECT_EQ(public_data_members(c.header, "doc"), c.public_data) << c.header;
  }
}

std::string read_source(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The document holds its editor: commands and widgets reach the equation through editor() and the
// document's own methods, not through fields of an editor it would be.
TEST(DocumentShape, TheDocumentHoldsItsEditorAndKeepsItsStatePrivate) {
  const std::filesystem::path header =
      std::filesystem::path(VELMORANT_TEST_DATA) / ".." / ".." / "src" / "app" / "document" / "cvelmorant_doc.h";
  const std::string text = read_source(header);
  ASSERT_NE(text.find("class CVelmorantDoc"), std::string::npos) << header;
  for (const std::string& base : base_classes(text, "CVelmorantDoc")) {
    EXPECT_TRUE(base != "ceqn_editor" && base != "ceqn_edit_state" && base != "ceqn") << "derives from " << base;
  }
  EXPECT_EQ(public_data_members(text, "CVelmorantDoc"), names{});
  EXPECT_NE(text.find("ceqn_editor editor_;"), std::string::npos) << "the document holds its editor";
}

}  // namespace
