/*
 * Checks how the chars of a row get their styles automatically: 1 for letters of a function name,
 * 2 for other letters, 6 for digits, and further numbers for symbols and vectors. Rows reach the
 * styling in three ways: whole through apply_auto_styles, letter by letter through
 * restyle_after_edit, and from a document read by the importer. The helpers build a row, print its
 * styles as a short string and clear its flags between edits, so that each keystroke starts from a
 * settled row. Several tests also compare the function index, because two names can have the same
 * styles.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "core/mybufferinputstream.h"
#include "model/elements/auto_style.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/tree/ceq_accent.h"
#include "model/tree/ceq_link.h"
#include "model/ceq_tree_fixture.h"
#include "model/settings/ceqn_table.h"
#include "platform/platform_doubles.h"

namespace {

using ceq_test::owned_tree;
using namespace ceq_test;

// A box whose row holds one text char per letter.
owned_tree row_of(std::string_view text) {
  owned_tree box = make_box();
  for (const char c : text) {
    owned_tree chr = make_char(static_cast<unsigned char>(c));
    // Assigned, not or-ed: flags left from creation are dropped, so a flag_changed seen later was
    // set by the styling.
    chr->flags = flag_laid_out;
    ceq_append_child(box.get(), std::move(chr));
  }
  return box;
}

// The style of each child as one digit ("a" for 10).
std::string styles_of(const ceq* box) {
  std::string out;
  for (const ceq* n = box->child; n != nullptr; n = n->next) {
    // Every style from 10 up prints as "a", so 10 and 35 look alike; a test that must tell them
    // apart reads the style field itself.
    out += n->style < 10 ? static_cast<char>('0' + n->style) : 'a';
  }
  return out;
}

std::int32_t function_index(const ceq* node) { return ceq_function_index(node); }

// Gives -1 for an unknown name, which is also the index expected of a letter in no function, so
// names in the case tables must exist in the function table.
std::int32_t entry_of(std::string_view name) {
  for (std::int32_t i = 0; i < function_count; ++i) {
    if (ceqn_table::function_entry(i).name == name) return i;
  }
  return -1;
}

// An i equal to the number of children gives null; a larger one would step through a null pointer.
ceq* nth(const ceq* box, int i) {
  ceq* n = box->child;
  while (i-- > 0) n = n->next;
  return n;
}

// Lays the row out as far as the styling is concerned: nothing new or changed any more.
void settle(ceq* box) {
  for (ceq* n = box->child; n != nullptr; n = n->next) {
    n->flags = (n->flags & ~(flag_new | flag_changed)) | flag_laid_out;
  }
}

// Appends a new letter after the last child and restyles as an edit does.
ceq* type_letter(ceq* box, char c) {
  ceq* const chr = ceq_append_child(box, make_char(static_cast<unsigned char>(c)));
  // The answer is kept before settling, which changes flags only, so the pointer still names the
  // node where the restyled run starts.
  ceq* const start = restyle_after_edit(box, chr);
  settle(box);
  return start;
}

class auto_style_test : public ::testing::Test {
 protected:
  installed_doubles doubles_;
  // Refers into doubles_ and so must be declared after it; a test that writes here changes the
  // settings the styling works with.
  platform::app_settings& settings_ = doubles_.state.settings;
};

// The longest name wins, as sinh does over sin. "Im" counts before a capital or at the end but not
// in "Image", while "cosec" is still found in "cosecant". In "xsin" the name starts later, so the
// first letter has no function.
TEST_F(auto_style_test, rows_of_letters_and_digits) {
  const struct {
    std::string_view text;
    std::string_view styles;
    std::string_view function;  // of the first letter
  } cases[] = {
      {"sinx", "1112", "sin"},       {"sinh", "1111", "sinh"},
      {"limsup", "111111", "limsup"}, {"Image", "22222", ""},
      {"Im", "11", "Im"},            {"ImA", "112", "Im"},
      {"x2y", "262", ""},            {"arccosx", "1111112", "arccos"},
      {"xsin", "2111", ""},          {"cosecant", "11111222", "cosec"},
      {"Prob", "2222", ""},          {"varprojlimx", "11111111112", "varprojlim"},
  };
  for (const auto& c : cases) {
    owned_tree box = row_of(c.text);
    EXPECT_EQ(apply_auto_styles(box.get()), box->child);
    EXPECT_EQ(styles_of(box.get()), c.styles) << c.text;
    EXPECT_EQ(function_index(box->child), c.function.empty() ? -1 : entry_of(c.function)) << c.text;
    EXPECT_TRUE((box->child->flags & flag_changed) != 0) << c.text;
  }
}

// Each rule falls back by itself: without the variable rule letters get 0 while the digit keeps 6;
// without the function rule "sin" is styled as variables.
TEST_F(auto_style_test, switched_off_rules_give_plain_math) {
  settings_.auto_style_variable = 0;
  owned_tree letters = row_of("xy2");
  apply_auto_styles(letters.get());
  EXPECT_EQ(styles_of(letters.get()), "006");

  settings_.auto_style_variable = 1;
  settings_.auto_style_number = 0;
  settings_.auto_style_function = 0;
  owned_tree sin = row_of("sin2");
  apply_auto_styles(sin.get());
  EXPECT_EQ(styles_of(sin.get()), "2220");
}

TEST_F(auto_style_test, other_chars_and_nodes) {
  owned_tree box = row_of("<->,");
  owned_tree space = ceq::create(kind_space, 0, 0);
  space->style = 5;
  owned_tree kept_owner = ceq::create(kind_space, 0, 0);
  // The row takes over ownership below, so a plain pointer is kept to read the exact style
  // afterwards.
  ceq* const kept = kept_owner.get();
  kept->style = 0x23;
  owned_tree formatted = ceq::create(kind_char, char_symbol, 378);
  formatted->style = 7;
  formatted->flags |= flag_explicit_style;
  ceq_append_siblings(box->child,
                      chain(ceq::create(kind_char, char_symbol, 378), ceq::create(kind_char, char_symbol, 57),
                            ceq::create(kind_char, char_symbol, 0), ceq::create(kind_char, char_wide, 0xB0A1),
                            std::move(space), std::move(kept_owner), std::move(formatted)));
  apply_auto_styles(box.get());
  // In order: the four typed chars give a, 7, a, 0; the symbols 378, 57 and 0 give a, 3, 4; the
  // wide char 7. The space loses its 5 for 0, and the last two keep the styles they came with.
  EXPECT_EQ(styles_of(box.get()), "a7a0a3470a7") << "the TeX style 0x23 shows as 'a'";
  EXPECT_EQ(kept->style, 0x23u);
}

TEST_F(auto_style_test, tex_style_letter_keeps_its_style_and_the_next_is_styled) {
  owned_tree box = row_of("xy");
  box->child->style = 35;
  apply_auto_styles(box.get());
  EXPECT_EQ(box->child->style, 35u);
  // The row started without this flag; the styling adds it on meeting the style 35.
  EXPECT_TRUE((box->child->flags & flag_explicit_style) != 0);
  EXPECT_EQ(box->child->next->style, 2u);
}

TEST_F(auto_style_test, capital_in_an_overarrow_slot_is_a_vector) {
  owned_tree slot_owner = row_of("Ab");
  ceq* const slot = slot_owner.get();
  // The template now owns the slot and must outlive it; being inside this template is what makes
  // the capital a vector, as the plain row below shows.
  owned_tree arrow = template_of(44, std::move(slot_owner));
  apply_auto_styles(slot);
  EXPECT_EQ(styles_of(slot), "52");
  EXPECT_TRUE((slot->child->flags & flag_explicit_style) != 0);

  settle(slot);
  type_letter(slot, 'C');
  EXPECT_EQ(styles_of(slot), "525") << "restyling keeps the vector and makes the new one";

  owned_tree plain = row_of("Ab");
  apply_auto_styles(plain.get());
  EXPECT_EQ(styles_of(plain.get()), "22");
}

// Earlier results must be revised as letters arrive: "Im" is a function after two letters, and the
// "a" of "Image" turns both back into variables.
TEST_F(auto_style_test, typing_extends_the_letter_run) {
  const struct {
    std::string_view typed;
    std::string_view styles;
    std::string_view function;
  } cases[] = {
      {"sinx", "1112", "sin"},
      {"limsup", "111111", "limsup"},
      {"Image", "22222", ""},
      {"Im", "11", "Im"},
      {"sinh", "1111", "sinh"},
  };
  for (const auto& c : cases) {
    owned_tree box = make_box();
    for (const char letter : c.typed) type_letter(box.get(), letter);
    EXPECT_EQ(styles_of(box.get()), c.styles) << c.typed;
    EXPECT_EQ(function_index(box->child), c.function.empty() ? -1 : entry_of(c.function))
        << c.typed;
  }
}

TEST_F(auto_style_test, restyle_answers_the_start_of_the_run) {
  owned_tree box = row_of("a+si");
  apply_auto_styles(box.get());
  settle(box.get());
  // The plus ends the run on its left, so the restart is at index 2, the s, and not at the a.
  EXPECT_EQ(type_letter(box.get(), 'n'), nth(box.get(), 2)) << "back to the s of sin";
  EXPECT_EQ(styles_of(box.get()), "20111");
  EXPECT_EQ(type_letter(box.get(), 'x'), nth(box.get(), 2)) << "the whole name before the x";
  EXPECT_EQ(styles_of(box.get()), "201112");
}

// The content of a document read as a whole, with its automatic styles.
owned_tree read_document(const std::string& content) {
  const std::string document = "\\INFORMATION{\\}\\SETTING{\\}\\CONTENT{" + content + "}";
  mybufferinputstream stream(document.data(), static_cast<std::uint32_t>(document.size()));
  ceqn_import_mgr reader;
  return reader.import_document(&stream, 0);
}

// A row below the top one, read from several commands, finds the function names that typing its
// letters finds: across the commands, and not a name that one command's letters spell alone.
TEST_F(auto_style_test, a_nested_row_read_in_pieces_finds_the_names_typing_finds) {
  const struct {
    std::string_view commands;
    std::string_view letters;
    std::string_view styles;
  } cases[] = {
      {"\\C(t)\\C(an)\\C(x)", "tanx", "1112"},
      {"\\C(ot)\\C(anh)", "otanh", "21111"},
      {"\\C(Re)\\C(arg)", "Rearg", "22111"},
      {"\\C(si)\\C(n)\\C(h)", "sinh", "1111"},
      {"\\C(lim)\\C(sup)\\C(x)", "limsupx", "1111112"},
      {"\\C(co)\\C(sec)\\C(h)", "cosech", "111112"},
      {"\\C(arc)\\C(cos)\\C(x)", "arccosx", "1111112"},
  };
  for (const auto& c : cases) {
    const owned_tree root = read_document("\\B{\\B{" + std::string(c.commands) + "}}");
    ASSERT_NE(root.get(), nullptr) << c.commands;
    // The outer \B is the root itself, so its first child is the nested row.
    const ceq* const read_row = root->child;

    owned_tree typed = make_box();
    for (const char letter : c.letters) type_letter(typed.get(), letter);

    EXPECT_EQ(styles_of(read_row), c.styles) << c.commands;
    EXPECT_EQ(styles_of(typed.get()), c.styles) << c.letters;
    for (int i = 0; i < static_cast<int>(c.letters.size()); ++i) {
      // Styles alone would not tell sin from sinh, since both print as 1s.
      EXPECT_EQ(function_index(nth(read_row, i)), function_index(nth(typed.get(), i))) << c.commands << " at " << i;
    }
  }
}

// A letter given a style of its own ends the letters a name is found in, wherever it stands.
TEST_F(auto_style_test, a_name_split_by_a_given_style_is_no_name) {
  // In the third case "lim" is complete before the split and stays a function. The last case shows
  // that a symbol between the letters splits a name as well.
  const struct {
    std::string_view commands;
    std::string_view styles;
  } cases[] = {
      {"\\C(si)\\C[,,,7](n)\\C(x)", "2272"},
      {"\\C(s)\\C[,,,7](i)\\C(nh)", "2722"},
      {"\\C(lim)\\C[,,,7](s)\\C(up)", "111722"},
      {"\\C[,,,7](l)\\C(og)", "722"},
      {"\\C(si)\\S(187)\\C(n)", "22a2"},
  };
  for (const auto& c : cases) {
    const std::string commands(c.commands);
    const owned_tree top = read_document("\\B{" + commands + "}");
    const owned_tree nested = read_document("\\B{\\B{" + commands + "}}");
    ASSERT_NE(top.get(), nullptr) << c.commands;
    ASSERT_NE(nested.get(), nullptr) << c.commands;
    EXPECT_EQ(styles_of(top.get()), c.styles) << "top row " << c.commands;
    EXPECT_EQ(styles_of(nested->child), c.styles) << "nested row " << c.commands;
  }
}

TEST_F(auto_style_test, letter_with_explicit_font_keeps_its_style) {
  owned_tree box = row_of("x");
  ceq* const x = box->child;
  x->style = 7;
  x->flags |= flag_explicit_face;
  {
    mychar changed = x->text();
    changed.face = "Arial";
    x->set_text(changed);
  }
  ceq* const a = ceq_insert_before(x, make_char('a'));
  // The new letter is now first, so the box has to point at it; a walk from the old child would
  // miss it.
  box->child = a;

  EXPECT_EQ(restyle_after_edit(box.get(), a), a);
  EXPECT_EQ(a->style, 2u);
  EXPECT_EQ(x->style, 7u);
  EXPECT_EQ(x->flags & flag_changed, 0u) << "the formatted letter is not relaid out";
}

TEST_F(auto_style_test, making_a_function_letter_formatted_restyles_the_rest) {
  owned_tree box = row_of("sinx");
  apply_auto_styles(box.get());
  settle(box.get());
  ceq* const s = box->child;
  s->flags |= flag_explicit_style;
  s->style = 7;
  // With the s formatted, "inx" is no longer part of a name and falls back to variables.
  restyle_run(box.get(), s);
  EXPECT_EQ(styles_of(box.get()), "7222");
}

TEST_F(auto_style_test, edge_inputs_match_and_restyle_nothing) {
  // Preset to 5 to show that a failed match still resets both results to 0.
  std::int32_t entry = 5;
  std::int32_t length = 5;
  EXPECT_FALSE(match_function_name(nullptr, entry, length));
  EXPECT_EQ(entry, 0);
  EXPECT_EQ(length, 0);
  owned_tree digits = row_of("12");
  EXPECT_FALSE(match_function_name(digits->child, entry, length));

  owned_tree empty = make_box();
  EXPECT_EQ(apply_auto_styles(nullptr), nullptr);
  EXPECT_EQ(apply_auto_styles(empty.get()), nullptr);
  EXPECT_EQ(restyle_run(empty.get(), nullptr), nullptr);
  EXPECT_EQ(restyle_after_edit(empty.get(), nullptr), nullptr);
  EXPECT_EQ(restyle_after_edit(nullptr, nullptr), nullptr);

  owned_tree spaced = box_of(ceq::create(kind_space, 0, 0));
  settle(spaced.get());
  // Without a node to start from, restyle_run gives null even in a filled row, whereas
  // restyle_after_edit answers the first child.
  EXPECT_EQ(restyle_run(spaced.get(), nullptr), nullptr);
  EXPECT_EQ(restyle_after_edit(spaced.get(), nullptr), spaced->child);
}

TEST_F(auto_style_test, letter_run_stops_after_an_accented_letter) {
  owned_tree box = row_of("sin");
  // The accent hangs on the i, which still joins the run but ends it, so the n is left out and
  // "sin" is not found.
  ceq_attach_accent_above(box->child->next, ceq::create(kind_accent, 0, 0));
  std::int32_t entry = 0;
  std::int32_t length = 0;
  EXPECT_FALSE(match_function_name(box->child, entry, length)) << "only \"si\" is collected";
  apply_auto_styles(box.get());
  EXPECT_EQ(styles_of(box.get()), "222");
}

}  // namespace
