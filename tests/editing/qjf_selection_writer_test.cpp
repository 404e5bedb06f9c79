/*
 * Checks what write_selection produces for a selection in an equation editor, and that writing
 * leaves the equation as it was. Each table entry pairs content in its text form with a function
 * that selects part of it and the content text expected back. The first test loads an entry into a
 * new editor, selects, writes, compares the whole output with the settings text plus the content,
 * then reads the output in again. The second keeps one writer across several writes, because the
 * writer holds a face table that must not leak from one write into the next.
 */
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/mybufferinputstream.h"
#include "editing/ceqn_export_selection.h"
#include "editing/editor_test_support.h"
#include "editing/insert_test_support.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "platform/platform_doubles.h"

namespace {

// A row of chars around a fraction, in a box with a level, a colour and a background colour.
// Its nodes: a b fraction c d.
constexpr const char* row = R"(\B[,,1,,,,,,3,,5]{\C(ab)\T(6){\B{\C(x)}\B{\C(y)}\V(23)}\C(cd)})";
// Must stay the same text as the fraction inside row, because the expected results are put
// together from it.
constexpr const char* fraction_text = R"(\T(6){\B{\C(x)}\B{\C(y)}\V(23)})";
// Three lines whose first and last boxes carry attributes.
constexpr const char* lines = R"(\M(3,1){\B[,,1,,,,,,,,]{\C(ab)}\B{\C(cd)}\B[,,,,,,,,3,,5]{\C(ef)}})";
constexpr const char* lines_empty_first = R"(\M(3,1){\B{}\B{\C(cd)}\B{\C(ef)}})";

// Works only for content whose root is a multi-line box; in row the same index would give a char
// or the fraction.
ceq* line(const ceqn_editor& e, int index) { return child_at(e.root(), index); }

struct selection_case {
  const char* name;
  const char* content;
  // Looks its nodes up through the editor it is given, since each case runs on a newly loaded
  // tree. A position is a box and the node it follows, with null for the start of the box; the
  // fixed end comes first, then the moving end.
  std::function<void(ceqn_editor&)> select;
  std::string written;  // the content of the written document; "-" when nothing is written
};

// Differs from "" because a selection can be written successfully with empty content, as the case
// ending at the start of the next line shows.
const std::string nothing = "-";

// Repeats the attributes of row, since a part cut out of a row is still expected inside a box with
// the level and colours of the whole row.
std::string with_row_box(std::string_view nodes) { return "\\B[,,1,,,,,,3,,5]{" + std::string(nodes) + "}"; }

const std::vector<selection_case>& selection_cases() {
  static const std::vector<selection_case> cases = {
      {"nothing selected", row, [](ceqn_editor&) {}, nothing},
      {"a slot of a template (Alt+click)", row,
       [](ceqn_editor& e) {
         // The slot is a child of the fraction, not of the root, yet it is given as a position in
         // the root; that pairing stands for a selected slot.
         ceq* const slot = child_at(child_at(e.root(), 2), 0);
         select_range(e, e.root(), slot, e.root(), slot);
       },
       nothing},
      {"one empty box", R"(\B{})", [](ceqn_editor& e) { select_range(e, e.root(), nullptr, e.root(), nullptr); },
       nothing},
      {"whole box", row, [](ceqn_editor& e) { select_range(e, e.root(), nullptr, e.root(), nullptr); },
       with_row_box(std::string("\\C(ab)") + fraction_text + "\\C(cd)")},
      {"moving end at the box start", row,
       [](ceqn_editor& e) { select_range(e, e.root(), child_at(e.root(), 1), e.root(), nullptr); },
       with_row_box("\\C(ab)")},
      {"fixed end at the box start", row,
       [](ceqn_editor& e) { select_range(e, e.root(), nullptr, e.root(), child_at(e.root(), 2)); },
       with_row_box(std::string("\\C(ab)") + fraction_text)},
      {"both ends, left to right", row,
       [](ceqn_editor& e) { select_range(e, e.root(), child_at(e.root(), 0), e.root(), child_at(e.root(), 3)); },
       with_row_box(std::string("\\C(b)") + fraction_text + "\\C(c)")},
      {"both ends, right to left", row,
       [](ceqn_editor& e) { select_range(e, e.root(), child_at(e.root(), 3), e.root(), child_at(e.root(), 0)); },
       with_row_box(std::string("\\C(b)") + fraction_text + "\\C(c)")},
      {"both ends in a row not laid out", row,
       [](ceqn_editor& e) {
         // With the rectangles cleared, positions on screen cannot tell which end comes first, so
         // the order has to come from the tree itself.
         for (ceq* n = e.root()->child; n != nullptr; n = n->next) n->box = myrect();
         select_range(e, e.root(), child_at(e.root(), 3), e.root(), child_at(e.root(), 0));
       },
       with_row_box(std::string("\\C(b)") + fraction_text + "\\C(c)")},
      {"two ends at one node", row,
       [](ceqn_editor& e) { select_range(e, e.root(), child_at(e.root(), 1), e.root(), child_at(e.root(), 1)); },
       with_row_box("")},
      {"a char in a slot", row,
       [](ceqn_editor& e) {
         ceq* const slot = child_at(child_at(e.root(), 2), 0);
         // Runs from the start of the slot to after its first char, so x is selected. The result
         // has the slot's plain box, without the attributes of the outer row.
         select_range(e, slot, nullptr, slot, slot->child);
       },
       R"(\B{\C(x)})"},
      {"two lines", lines,
       [](ceqn_editor& e) {
         // Starts after a and ends after c, so b and c remain, each in its own line, and the first
         // line keeps its attributes.
         select_range(e, line(e, 0), child_at(line(e, 0), 0), line(e, 1), child_at(line(e, 1), 0));
       },
       R"(\M(3,1){\B[,,1,,,,,,,,]{\C(b)}\B{\C(c)}})"},
      {"two lines given upwards", lines,
       [](ceqn_editor& e) {
         // The same two ends as in the case above but swapped; the text must not depend on the
         // direction of selecting.
         select_range(e, line(e, 1), child_at(line(e, 1), 0), line(e, 0), child_at(line(e, 0), 0));
       },
       R"(\M(3,1){\B[,,1,,,,,,,,]{\C(b)}\B{\C(c)}})"},
      {"two lines, the lower one from its start", lines,
       [](ceqn_editor& e) { select_range(e, line(e, 0), child_at(line(e, 0), 0), line(e, 1), nullptr); },
       R"(\B[,,1,,,,,,,,]{\C(b)})"},
      {"three lines", lines,
       [](ceqn_editor& e) {
         // The middle line is taken whole, while the outer ones are cut to b and e and keep their
         // own attributes.
         select_range(e, line(e, 0), child_at(line(e, 0), 0), line(e, 2), child_at(line(e, 2), 0));
       },
       R"(\M(3,1){\B[,,1,,,,,,,,]{\C(b)}\B{\C(cd)}\B[,,,,,,,,3,,5]{\C(e)}})"},
      {"three lines from the end of the upper one", lines,
       [](ceqn_editor& e) { select_range(e, line(e, 0), child_at(line(e, 0), 1), line(e, 2), nullptr); },
       R"(\M(3,1){\B[,,1,,,,,,,,]{}\B{\C(cd)}})"},
      {"empty upper line, three lines", lines_empty_first,
       [](ceqn_editor& e) { select_range(e, line(e, 0), nullptr, line(e, 2), nullptr); }, R"(\B{\C(cd)})"},
      {"empty upper line, part of the next", lines_empty_first,
       [](ceqn_editor& e) { select_range(e, line(e, 0), nullptr, line(e, 1), child_at(line(e, 1), 0)); },
       R"(\B{\C(c)})"},
      {"empty upper line to the start of the next", lines_empty_first,
       [](ceqn_editor& e) { select_range(e, line(e, 0), nullptr, line(e, 1), nullptr); }, ""},
      {"multi-line box as the start box", lines,
       [](ceqn_editor& e) { select_range(e, e.root(), nullptr, line(e, 1), nullptr); }, lines},
  };
  return cases;
}

// The root of a document's content as the writer writes it; "" when the content reads as none.
std::string read_back(const mystring& document) {
  mybufferinputstream stream(document.view().data(), static_cast<std::uint32_t>(document.length()));
  ceqn_import_mgr reader;
  ceq* const root = reader.import_document(&stream, 0).release();
  // Content that reads as no tree maps to "", which matches the case written with empty content.
  if (root == nullptr) return "";
  ceqn_export_mgr writer;
  mystring text;
  writer.write_element(text, root, nullptr);
  // release() above gave up the owning pointer, so the tree has to be freed by hand.
  ceq_free(root);
  return std::string(text.view());
}

TEST(QjfSelectionWriter, WritesTheSelectionAsAWholeDocument) {
  for (const selection_case& c : selection_cases()) {
    SCOPED_TRACE(c.name);
    // Made anew for each case and before its editor, so no case sees doubles used by an earlier
    // one.
    installed_doubles doubles;
    const auto editor = editor_with_content(c.content);
    ASSERT_NE(editor, nullptr);
    c.select(*editor);
    // Taken after selecting, so the comparison at the end covers only what writing does to the
    // tree.
    const std::string before = own_text(*editor);
    ceqn_export_mgr writer;
    // The marker text shows that a refused write leaves the caller's string alone.
    mystring out("kept");
    if (c.written == nothing) {
      EXPECT_FALSE(write_selection(writer, *editor, out));
      EXPECT_EQ(out.view(), "kept");
      continue;
    }
    ASSERT_TRUE(write_selection(writer, *editor, out));
    mystring frame;
    // Uses the same writer after the selection was written, so the expected settings come from the
    // writer itself and only the content part is spelled out here.
    writer.write_settings_document(*editor, frame);
    EXPECT_EQ(std::string(out.view()), std::string(frame.view()) + "\\CONTENT\r{\r" + c.written + "\r}\r");
    EXPECT_EQ(read_back(out), c.written);
    EXPECT_EQ(own_text(*editor), before);
  }
}

// Only the faces of the selected nodes are listed, numbered from 0 for each write, and the table
// is empty again afterwards.
TEST(QjfSelectionWriter, ListsTheFacesOfTheSelectionOnly) {
  installed_doubles doubles;
  const auto editor = editor_with_content(R"(\B{\C[,,,,,0,,,,](x)\C(y)\C[,,,,,1,,,,](z)})",
                                          "\\FONT(0,Face A)\r\\FONT(1,Face B)\r\\BKCLR(0)\r");
  ASSERT_NE(editor, nullptr);
  // Selects from after x to after z, that is y and z. Face A belongs to x alone and must not be
  // listed, and Face B moves from number 1 to 0.
  select_range(*editor, editor->root(), child_at(editor->root(), 0), editor->root(), child_at(editor->root(), 2));

  ceqn_export_mgr writer;
  ceq other(kind_char, char_text, 0);
  mychar other_face;
  other_face.face = "Other face";
  other.set_text(other_face);
  other.flags = flag_explicit_face;
  mystring scratch;
  // An earlier write through the same writer with a face outside the selection. Were it carried
  // over, "Other face" would be listed below or Face B would not get number 0.
  writer.write_attributes(scratch, &other, flag_explicit_face);

  mystring first;
  ASSERT_TRUE(write_selection(writer, *editor, first));
  const std::string_view text = first.view();
  EXPECT_NE(text.find("\\FONT(0,Face B)\r"), std::string_view::npos);
  EXPECT_EQ(text.find("Face A"), std::string_view::npos);
  EXPECT_EQ(text.find("Other face"), std::string_view::npos);
  // The number in z's attributes has to follow the new list: it was 1 in the loaded content and is
  // 0 here, while y still names no face.
  EXPECT_EQ(text.substr(text.find("\\CONTENT")), "\\CONTENT\r{\r\\B{\\C(y)\\C[,,,,,0,,,,](z)}\r}\r");

  mystring settings;
  // Settings written on their own show whether the table was emptied: a face left from the
  // selection would appear as a \FONT line.
  writer.write_settings(*editor, settings);
  EXPECT_EQ(settings.view().find("\\FONT("), std::string_view::npos);

  mystring second;
  ASSERT_TRUE(write_selection(writer, *editor, second));
  // Equal text means numbering began at 0 again; a leftover entry would change the list or the
  // number on z.
  EXPECT_EQ(second.view(), first.view());
}

}  // namespace
