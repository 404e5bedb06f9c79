// Copy, Copy As and Cut: the format masks, what lands on the clipboard, and pasting it back.

#include "editing/caction_copy.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editing/ceqn_editor.h"
#include "editing/editor_test_support.h"
#include "editing/equation_clipboard_writer.h"
#include "editing/insert_test_support.h"
#include "model/tree/ceq.h"
#include "platform/clipboard.h"
#include "platform/platform_doubles.h"

namespace {

// The recording producers capture nothing, so they report the masks they receive through these two
// variables. A test that reads one must reset it before the command it checks.
std::uint32_t last_text_mask = 0;
std::uint32_t last_picture_mask = 0;

clipboard_producers recording_producers() {
  clipboard_producers p;
  p.pictures = [](std::string_view, std::uint32_t mask, platform::clipboard& clipboard) {
    last_picture_mask = mask;
    if ((mask & copy_png) != 0) {
      clipboard.set("PNG", "png");
      clipboard.set("image/png", "png");
    }
    return true;
  };
  p.text = [](std::string_view, std::uint32_t mask, std::string& out, std::string&, std::string&) {
    last_text_mask = mask;
    out = "converted";
    return true;
  };
  return p;
}

// The members are declared in the order they are needed: the doubles are in place before the
// editor is built, and the clipboard outlives the editor that points to it, because members are
// destroyed in reverse. The content must be one that reads, as the constructor uses the editor at
// once.
struct copy_fixture {
  installed_doubles doubles;
  platform::memory_clipboard clipboard;
  std::unique_ptr<ceqn_editor> editor;

  explicit copy_fixture(const char* content) : editor(editor_with_content(content)) {
    editor->clipboard = &clipboard;
    editor->select_all();
  }
};

// All the masks here share 0xf0, and the bits above it choose the text. Google Docs is plain TeX
// with one bit more, 0x100f0 | 0x200000 = 0x2100f0, and LaTeX variant 3 gives the same mask as
// variant 0.
TEST(Copy, EachCommandPassesItsMask) {
  struct mask_case {
    const char* name;
    std::function<bool(ceqn_editor&)> command;
    std::uint32_t mask;
  };
  const std::vector<mask_case> cases = {
      {"plain TeX", [](ceqn_editor& e) { return e.copy_as_tex(0); }, 0x100f0},
      {"Google Docs", [](ceqn_editor& e) { return e.copy_as_tex(1); }, 0x2100f0},
      {"LaTeX", [](ceqn_editor& e) { return e.copy_as_latex(0); }, 0x200f0},
      {"AMS LaTeX", [](ceqn_editor& e) { return e.copy_as_latex(1); }, 0x400f0},
      {"MediaWiki", [](ceqn_editor& e) { return e.copy_as_latex(2); }, 0x800f0},
      {"variant 3 is LaTeX", [](ceqn_editor& e) { return e.copy_as_latex(3); }, 0x200f0},
      {"Zoho", [](ceqn_editor& e) { return e.copy_as_latex(4); }, 0x1000f0},
      {"Edmodo", [](ceqn_editor& e) { return e.copy_as_latex(8); }, 0x3000f0},
      {"MathML", [](ceqn_editor& e) { return e.copy_as_mathml(); }, 0x4000f0},
      {"AsciiMath", [](ceqn_editor& e) { return e.copy_as_asciimath(); }, 0x10000f0},
      {"speech", [](ceqn_editor& e) { return e.copy_as_speech_text(); }, 0x20000f0},
      {"Wolfram Alpha", [](ceqn_editor& e) { return e.copy_as_wolfram_alpha(); }, 0x40000f0},
  };
  for (const mask_case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case keeps the formats and the undo history of one command out of the
    // checks of the next.
    copy_fixture f(R"(\B{\C(x)})");
    const clipboard_producers_override producers(recording_producers());
    // Without the reset, a command that did not reach the text producer would be judged by the
    // mask of the case before it.
    last_text_mask = 0;
    ASSERT_TRUE(c.command(*f.editor));
    EXPECT_EQ(last_text_mask, c.mask);
    // A converted text is UTF-8, the clipboard's Unicode text.
    EXPECT_EQ(f.clipboard.formats(), (std::vector<std::string>{"CF_VELMORANT", "CF_UNICODETEXT"}));
    EXPECT_EQ(f.clipboard.get("CF_UNICODETEXT"), "converted");
    // Copying changes no content, so it must leave nothing to undo.
    EXPECT_FALSE(f.editor->actions.can_undo());
  }
}

// Every row has 0xf0, and each option that is on adds its own bits: OLE 0xf, WMF 0xf00, bitmap
// 0x3000. The text index counts only while the text option is on: index 2 adds 0x40000 in the
// first row and nothing in the second. Index 6 adds no bit at all.
TEST(Copy, TheOptionsMakeTheMaskOfCopy) {
  struct options_case {
    int ole;
    int wmf;
    int bitmap;
    int text;
    short text_idx;
    std::uint32_t mask;
  };
  const std::vector<options_case> cases = {
      {0, 1, 0, 1, 2, 0xf0 | 0xf00 | 0x40000},
      {1, 1, 1, 0, 2, 0xff | 0xf00 | 0x3000},
      {0, 0, 0, 1, 1, 0xf0 | 0x400000},
      {0, 0, 0, 1, 3, 0xf0 | 0x20000},
      {0, 0, 0, 1, 4, 0xf0 | 0x10000},
      {0, 0, 0, 1, 5, 0xf0 | 0x80000},
      {0, 0, 0, 1, 6, 0xf0},
      {0, 0, 0, 1, 7, 0xf0 | 0x800000},
  };
  for (const options_case& c : cases) {
    SCOPED_TRACE(c.text_idx);
    installed_doubles doubles;
    // This is a reference into the installed doubles, so the assignments below are what
    // mask_from_options reads. No editor or selection is involved.
    platform::import_export_values& options = doubles.state.import_export;
    options.clipboard_ole = c.ole;
    options.clipboard_wmf = c.wmf;
    options.clipboard_bitmap = c.bitmap;
    options.clipboard_text = c.text;
    options.clipboard_text_idx = c.text_idx;
    EXPECT_EQ(caction_copy::mask_from_options(), c.mask);
  }
}

// Copies the whole equation and pastes each own format of the clipboard, alone, into a new editor.
TEST(Copy, EachOwnFormatPastesBackAsTheSameEquation) {
  // The three differ in what the paste must rebuild: a plain row, a multi-line root that has to
  // take the place of the target's single box, and a character with attributes beside a nested
  // template.
  const char* const equations[] = {
      R"(\B{\C(x)\S(43)\C(1)})",
      R"(\M(0,0){\B{\C(a)}\B{\T(6){\B{\C(b)}\B{\C(c)}\V(23)}}})",
      R"(\B{\C[,,,,,,,,130,](y)\T(47,1,2,0,0){\R(0,0){\B{\C(p)}}\R(0,0){\B{\C(q)}}}})",
  };
  for (const char* equation : equations) {
    SCOPED_TRACE(equation);
    installed_doubles doubles;
    // With the pictures off and text index 7, the mask is 0xf0 | 0x800000. That asks only for the
    // own formats, so the copy succeeds with no producers installed.
    doubles.state.import_export.clipboard_ole = 0;
    doubles.state.import_export.clipboard_wmf = 0;
    doubles.state.import_export.clipboard_bitmap = 0;
    doubles.state.import_export.clipboard_text = 1;
    doubles.state.import_export.clipboard_text_idx = 7;
    platform::memory_clipboard clipboard;
    // The \CLR line defines entry 130, the number the third equation carries in its attributes.
    // The target below is built without that line, and its content must still come out the same.
    auto source = editor_with_content(equation, "\\CLR(130,Blue,1,1,0,0,32768,0,1.0,7)\r\\BKCLR(0)\r");
    ASSERT_NE(source, nullptr);
    source->clipboard = &clipboard;
    source->select_all();
    ASSERT_TRUE(source->copy());
    EXPECT_EQ(clipboard.formats(), (std::vector<std::string>{"CF_VELMORANT", "CF_TEXT"}));
    for (const char* format : {"CF_VELMORANT", "CF_TEXT"}) {
      SCOPED_TRACE(format);
      // Holding one format alone keeps the paste from falling back on the other, so each is shown
      // to be enough by itself.
      platform::memory_clipboard alone;
      alone.set(format, *clipboard.get(format));
      auto target = editor_with_content(R"(\B{})");
      target->clipboard = &alone;
      ASSERT_TRUE(target->paste());
      EXPECT_EQ(own_text(*target), own_text(*source));
    }
  }
}

// No producers are installed here, so the conversion to MathML fails. The own format is on the
// clipboard all the same: a false result does not mean that the clipboard was left as it was.
TEST(Copy, FormatsThatNeedAProducerFailWithoutOne) {
  copy_fixture f(R"(\B{\C(x)})");
  EXPECT_FALSE(f.editor->copy_as_mathml());
  EXPECT_TRUE(f.clipboard.has("CF_VELMORANT"));
  EXPECT_FALSE(f.clipboard.has("CF_TEXT"));
  EXPECT_FALSE(f.clipboard.has("CF_UNICODETEXT"));
}

// In contrast to a failed conversion, a refused copy or cut must not touch the clipboard at all,
// and a refused cut must record no step.
TEST(Copy, NothingIsCopiedWithoutACopyableSelection) {
  struct refusal {
    const char* name;
    const char* content;
    std::function<void(ceqn_editor&)> place;
  };
  const std::vector<refusal> refusals = {
      {"no selection", R"(\B{\C(x)})", [](ceqn_editor& e) { e.clear_selection(); }},
      {"an empty box", R"(\B{})", [](ceqn_editor& e) { select_range(e, e.root(), nullptr, e.root(), nullptr); }},
      {"a template part", R"(\B{\T(6){\B{\C(b)}\B{\C(c)}\V(23)}})",
       [](ceqn_editor& e) {
         // Both ends of this range lie in the fraction itself, from its start to after its first
         // box. It covers a slot of the template and not an element of a row.
         ceq* const fraction = child_at(e.root(), 0);
         select_range(e, fraction, nullptr, fraction, child_at(fraction, 0));
       }},
  };
  for (const refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    copy_fixture f(r.content);
    r.place(*f.editor);
    // The fixture has already selected everything and the case has changed that. This earlier
    // entry would be gone if a refused command emptied the clipboard first.
    f.clipboard.set("CF_TEXT", "before");
    EXPECT_FALSE(f.editor->copy());
    EXPECT_FALSE(f.editor->cut());
    EXPECT_EQ(f.clipboard.formats(), std::vector<std::string>{"CF_TEXT"});
    EXPECT_FALSE(f.editor->actions.can_undo());
  }
}

TEST(Copy, CutDeletesAndUndoGivesTheSelectionBackSelected) {
  copy_fixture f(R"(\B{\C(abc)})");
  f.doubles.state.import_export.clipboard_ole = 0;
  f.doubles.state.import_export.clipboard_wmf = 0;
  f.doubles.state.import_export.clipboard_bitmap = 0;
  // An end of the range stands after the node it names: from after "a" to after "b" selects the
  // "b" alone.
  select_range(*f.editor, f.editor->root(), child_at(f.editor->root(), 0), f.editor->root(), child_at(f.editor->root(), 1));
  ASSERT_TRUE(f.editor->cut());
  EXPECT_EQ(own_text(*f.editor), R"(\B{\C(ac)})");
  // Kept so that the check after the undo can show that undoing a cut restores the equation but
  // leaves the clipboard with what was cut.
  const std::optional<std::string> cut = f.clipboard.get("CF_VELMORANT");
  ASSERT_TRUE(cut.has_value());
  EXPECT_NE(cut->find("\\C(b)"), std::string::npos);
  ASSERT_TRUE(f.editor->undo());
  EXPECT_EQ(own_text(*f.editor), R"(\B{\C(abc)})");
  EXPECT_EQ(f.editor->has_selection, 1);
  EXPECT_EQ(f.clipboard.get("CF_VELMORANT"), cut);
  ASSERT_TRUE(f.editor->redo());
  EXPECT_EQ(own_text(*f.editor), R"(\B{\C(ac)})");
}

}  // namespace
