/*
 * Checks how far a row moves from one element to the next: the width of the element, corrected for
 * ink, plus a space chosen by the classes of the two neighbours. Helpers build rows from plain
 * strings with fixed metrics, so each expected number can be worked out by hand. Most tests ask
 * celem_box for the advance directly on a tree that was never laid out; the alignment mark test
 * runs the row layout and reads the resulting boxes. Equation settings are changed through the
 * fixture's equation before the advance is asked for.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/ceq_tree_fixture.h"
#include "model/tree/ceqn.h"
#include "model/elements/celem_rows.h"
#include "platform/platform_doubles.h"

namespace {

using ceq_test::make;
using ceq_test::owned_tree;

constexpr std::uint32_t style_function = 1;

// A char six units wide whose advance is its width and whose ink starts at its origin.
owned_tree spaced_char(std::uint32_t subtype, std::uint32_t code) {
  owned_tree c = make(kind_char, subtype, code);
  // The accent test casts this record to cinfo_char, so each char built here must carry one.
  c->set_info(std::make_unique<cinfo_char>());
  c->box.set(0, 0, 6, 10);
  c->extent.set(0, 0, 6, 10);
  {
    // The char data is edited in a local copy and takes effect only through set_text; the tests
    // below follow the same pattern.
    mychar changed = c->text();
    changed.advance = 6;
    changed.code = static_cast<std::uint16_t>(code);
    c->set_text(changed);
  }
  c->baseline = 8;
  return c;
}

// A row of text chars; letters in `function_letters` take the Function style.
owned_tree text_row(std::string_view text, std::uint32_t level = 0, std::string_view function_letters = {}) {
  owned_tree box = celem_box::create(0, level);
  for (std::size_t i = 0; i < text.size(); ++i) {
    owned_tree c = spaced_char(char_text, static_cast<unsigned char>(text[i]));
    c->level = level;
    // Only the length of function_letters matters: the style goes to that many leading chars
    // without comparing them, so "sin" marks the first three of "sinx".
    if (i < function_letters.size()) c->style = style_function;
    ceq_append_child(box.get(), std::move(c));
  }
  return box;
}

// Advances of the chars that have a right neighbour, so a row of n chars gives n - 1 values. The
// last char follows a different rule, which has its own test.
std::vector<std::int32_t> advances(ceqn& eqn, const ceq* box) {
  std::vector<std::int32_t> out;
  for (const ceq* c = box->child; c != nullptr && c->next != nullptr; c = c->next) {
    out.push_back(celem_box::advance(eqn, c));
  }
  return out;
}

class class_spacing_test : public ::testing::Test {
 protected:
  // Declared before the equation, so the doubles are installed when the equation is built and
  // outlive it.
  installed_doubles doubles_;
  ceqn eqn_;
};

// Widths at the 12 pt Full size on the fixed metrics: an em ("M") is 10 units, so 1/3 em is 3,
// 1/4 em 3 (2.5 rounded up), 1/6 em 2 and 1/8 em 1; "1 pt" is 1.
TEST_F(class_spacing_test, ClassSpaceBetweenTextChars) {
  struct row_case {
    const char* name;
    std::string_view text;
    std::uint32_t level;
    std::string_view function_letters;
    std::int32_t options;
    float full_points;
    std::vector<std::int32_t> expected;
  };
  // A result is 6 for the char plus the space: "x=y" gives 6 + 3 twice. In a script row the space
  // comes from the smaller em and is then scaled again, so "x=" at level 1 gets 5/3 halved, which
  // rounds to 1. The function cases use 48 pt because at 12 pt a sixth of that em, halved, would
  // round to 0 and look the same as the option that turns the space off.
  const row_case cases[] = {
      {"relation between letters: 1/3 em", "x=y", 0, {}, 0, 12.0f, {9, 9}},
      {"leading minus is a sign: 1 pt", "-x", 0, {}, 0, 12.0f, {7}},
      {"minus after plus is a sign", "a+-b", 0, {}, 0, 12.0f, {9, 7, 9}},
      {"comma between digits is punctuation", "1,5", 0, {}, 0, 12.0f, {6, 7}},
      {"decimal comma option", "1,5", 0, {}, class_option_decimal_comma, 12.0f, {6, 6}},
      {"function name then letter: 1/6 em", "sinx", 0, "sin", 0, 12.0f, {6, 6, 8}},
      {"script row scales the space by size over Full size", "x=", 1, {}, 0, 12.0f, {7}},
      {"function space in a script row", "sinx", 1, "sin", 0, 48.0f, {6, 6, 8}},
      {"no function space in scripts option", "sinx", 1, "sin", class_option_no_function_space_in_scripts, 48.0f,
       {6, 6, 6}},
  };
  for (const row_case& c : cases) {
    SCOPED_TRACE(c.name);
    // The equation is shared by the cases, so both size and options are written each time; an
    // option value of 0 clears what an earlier case set.
    eqn_.set_size_entry(0, cunit(cunit::pt, c.full_points));
    eqn_.class_matrix[11][10] = c.options;
    const owned_tree row(text_row(c.text, c.level, c.function_letters));
    EXPECT_EQ(advances(eqn_, row.get()), c.expected);
  }
}

TEST_F(class_spacing_test, InkOfNeighboursShiftsTheAdvance) {
  const owned_tree row(text_row("x=y"));
  ceq* const x = row->child;
  ceq* const eq = x->next;
  {
    mychar changed = x->text();
    changed.bearing = 1;
    x->set_text(changed);
  }
  {
    mychar changed = eq->text();
    changed.bearing = 2;
    eq->set_text(changed);
  }
  // The left char's bearing is taken off, the right char's is added, and the relation space of 3
  // follows, which makes 10.
  EXPECT_EQ(celem_box::advance(eqn_, x), 6 - 1 + 2 + 3);
}

TEST_F(class_spacing_test, AccentGapBesideAccentedChars) {
  struct accent_case {
    const char* name;
    int position;
    bool on_left_char;
  };
  const accent_case cases[] = {
      {"prime on the right of the left char", accent_right, true},
      {"accent on the left of the right char", accent_left, false},
  };
  for (const accent_case& c : cases) {
    SCOPED_TRACE(c.name);
    const owned_tree row(text_row("xy"));
    ceq* const accented = c.on_left_char ? row->child : row->child->next;
    auto& info = static_cast<cinfo_char&>(*accented->info());
    ceq* const accent = make(kind_accent).release();  // the char owns it from here on
    accent->parent = accented;
    info.accents[static_cast<std::size_t>(c.position)] = accent;
    // The accent is wired in by hand, so the parent link, the position slot and the list of
    // attached nodes must all be set.
    info.first_attached = accent;
    // Setting 102 is 10% of 12 pt: 1 unit beside the accent, and no class space between letters.
    EXPECT_EQ(celem_box::advance(eqn_, row->child), 7);
  }
}

TEST_F(class_spacing_test, AlignmentMarkIsSkippedForSpacing) {
  const owned_tree row(text_row("x="));
  ceq* const mark = ceq_insert_after(row->child, make(kind_align));
  // For the length of the layout both the equation and the test's pointer hold the row. The
  // release below gives up the equation's claim; without it the tree would be freed twice.
  eqn_.set_root(ceq_ptr(row.get()));
  row->set_flags(flag_laid_out, false);
  celem_box_behaviour.layout(eqn_, row.get());
  eqn_.set_root(nullptr).release();  // the test keeps the tree
  // The mark and the relation both start at 9, which is the 6 of "x" plus 3 of space, so the mark
  // neither takes width nor breaks the pair. The row then ends at 9 + 6 = 15.
  EXPECT_EQ(mark->box.left, 9);
  EXPECT_EQ(mark->next->box.left, 9);
  EXPECT_EQ(row->box.right, 15);
}

TEST_F(class_spacing_test, LastCharOfARow) {
  struct last_case {
    const char* name;
    float switch_value;
    std::int32_t advance;
    std::int32_t expected;
  };
  // With the rule on, the result is the larger of advance minus bearing and the box width of 6, so
  // 8 stays 8 and 4 is raised to 6.
  const last_case cases[] = {
      {"ink rule on: at least advance minus bearing", 1.0f, 8, 8},
      {"ink rule on, narrower advance: box width", 1.0f, 4, 6},
      {"ink rule off: box width", 0.0f, 8, 6},
  };
  for (const last_case& c : cases) {
    SCOPED_TRACE(c.name);
    eqn_.set_spacing(123, cunit(cunit::percent, c.switch_value));
    const owned_tree row(text_row("x"));
    {
      mychar changed = row->child->text();
      changed.advance = c.advance;
      row->child->set_text(changed);
    }
    EXPECT_EQ(celem_box::advance(eqn_, row->child), c.expected);
  }
}

TEST_F(class_spacing_test, SmallPlusEndingAScriptRowIsOrdinary) {
  struct plus_case {
    const char* name;
    bool followed;
    std::int32_t expected;
  };
  // Binary-operator space in a script row: 1/4 of a 5-unit em, halved, rounds to 1.
  const plus_case cases[] = {{"last in the row", false, 6}, {"inside the row", true, 7}};
  for (const plus_case& c : cases) {
    SCOPED_TRACE(c.name);
    const owned_tree row(text_row("x", 1));
    owned_tree plus_owner = spaced_char(char_symbol, 378);
    // The level is set by hand because spaced_char leaves it alone, and it has to match the row
    // for script spacing to apply.
    plus_owner->level = 1;
    ceq* const plus = ceq_append_siblings(row->child, std::move(plus_owner));
    if (c.followed) {
      owned_tree y = spaced_char(char_text, 'y');
      y->level = 1;
      ceq_append_siblings(row->child, std::move(y));
    }
    // The neighbour is passed explicitly. As the last char the plus adds no space and the result
    // stays 6; with "y" after it the operator space makes it 7.
    EXPECT_EQ(celem_box::pair_advance(eqn_, row->child, plus), c.expected);
  }
}

TEST_F(class_spacing_test, ThinSpacePullsThePreviousCharCloser) {
  const owned_tree row(text_row("x"));
  ceq* const space = ceq_append_siblings(row->child, make(kind_space, 0));
  // The width of 6 less one point; asking for the space itself with no left neighbour gives 0.
  EXPECT_EQ(celem_box::advance(eqn_, row->child), 5);
  EXPECT_EQ(celem_box::pair_advance(eqn_, nullptr, space), 0);
}

TEST_F(class_spacing_test, TemplateBeforeASpace) {
  struct space_case {
    std::uint32_t type;
    std::int32_t expected;
  };
  // A template 10 wide: a thin space pulls it 1 pt closer, negative spaces add their width, other
  // spaces take their own box.
  const space_case cases[] = {{0, 9}, {31, 9}, {35, 6}, {5, 10}};
  // Type 35 is four points negative, so 10 - 4 = 6. Type 5 has a positive width, which belongs to
  // its own box, so the template keeps its full 10.
  for (const space_case& c : cases) {
    SCOPED_TRACE(c.type);
    const owned_tree row(celem_box::create(0, 0));
    owned_tree templ_owner = make(kind_template, 57);
    templ_owner->box.set(0, 0, 10, 12);
    ceq* const templ = ceq_set_children(row.get(), std::move(templ_owner));
    ceq_append_siblings(templ, make(kind_space, c.type));
    EXPECT_EQ(celem_box::advance(eqn_, templ), c.expected);
  }
}

}  // namespace
