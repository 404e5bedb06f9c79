/*
 * Turns formula trees into TeX and back and compares the two ends through their own text, the
 * \B{...} notation. The usual path reads own text into a tree, takes the tree's own text as the
 * reference, exports the tree, imports the TeX and matches the strings. Fixture templates first
 * pass a filter: unheld_in names forms to be skipped, and clear_unheld resets attributes on the
 * rest. The other tests draw their input from fixed tables or from loops over bytes and symbol
 * codes, and the table of template ids also checks what must survive when a form is lost.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "convert/tex/tex_export.h"
#include "convert/tex_test_support.h"
#include "model/elements/celem_rows.h"
#include "model/settings/ceqn_table.h"
#include "model/tree/ceq_link.h"
#include "model/tree/cinfo.h"

namespace {

const std::filesystem::path corpus = std::filesystem::path(VELMORANT_TEST_DATA) / "qjf";

// Binary mode keeps line ends and bytes from 0x80 up as they are stored. A file that cannot be
// opened yields an empty string, with no error of its own.
std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Lists a template ahead of those nested in its children and ahead of its later siblings.
// through_tex depends on this fixed order, since it reads the same text again for each k and must
// find the same template under the same index. Siblings are looped over and only children recurse,
// so the call depth follows nesting, not row length.
void templates_in(ceq* node, std::vector<ceq*>& found) {
  for (ceq* n = node; n != nullptr; n = n->next) {
    if (n->kind == kind_template) found.push_back(n);
    templates_in(n->child, found);
  }
}

// What the dialect cannot hold, cleared before the comparison: a template's row alignment and a
// fence's height level (TeX has no word for them), colours, the font attributes of stretchy
// symbols and repeated operator signs.
void clear_unheld(ceq* node) {
  for (ceq* n = node; n != nullptr; n = n->next) {
    if (auto* align = ceq_info_as<cinfo_align>(n); align != nullptr && n->kind == kind_template) {
      // Fences keep first and roots keep second, as those are still compared: subtype 1 keeps
      // first only, subtype 11 keeps second only, and subtype 6 has all three fields zeroed.
      const bool fence = n->subtype <= 2 || n->subtype == 5;
      const bool root = n->subtype == 11 || n->subtype == 12;
      if (!fence) align->first = 0;
      if (!root) align->second = 0;
      align->third = 0;
    }
    n->flags &= ~(flag_explicit_color | flag_back_color_given);
    n->set_color(0);
    n->set_back_color(0);
    if (n->kind == kind_stretchy) n->flags &= ~(flag_explicit_point_size | flag_explicit_font_style);
    // The neutral value is 1 here, not 0 as for the alignment fields.
    if (n->kind == kind_largeop) {
      if (auto* op = ceq_info_as<cinfo_largeop>(n)) op->variant = 1;
    }
    clear_unheld(n->child);
  }
}

// Why a template cannot come back as it was, or null when it should.
const char* unheld_form(const ceq* t) {
  // The sign is taken from the last child, after the slots: \T(3){\B{\C(x)}\B{\C(k)}\V(15)} ends
  // in \V(15), so symbol becomes 15. With no children last is null and symbol is 0, which the
  // cases that demand a certain shape reject.
  const ceq* const last = [t] {
    const ceq* c = t->child;
    while (c != nullptr && c->next != nullptr) c = c->next;
    return c;
  }();
  const std::uint32_t symbol = last != nullptr ? last->subtype : 0;
  const auto* const align = ceq_info_as<cinfo_align>(t);
  switch (t->subtype) {
    case 0: case 1: case 2: {
      // Missing alignment data passes; otherwise first has to be 0, 1 or 2.
      if (align != nullptr && (align->first < 0 || align->first > 2)) return "fence modes beyond \\left, \\bleft, \\cleft";
      return nullptr;
    }
    case 3: case 4:
      // Each subtype accepts its own brace only, so 15 under subtype 4 is turned down just like an
      // unknown code.
      return symbol == (t->subtype == 3 ? 15u : 16u) ? nullptr : "a labelled brace of another shape";
    case 5:
      if (symbol == 57) return "a triple middle bar";
      if (align != nullptr && (align->first < 0 || align->first > 2)) return "middle-bar variants beyond 2";
      return nullptr;
    case 45:
      // Subtypes 45 and 46 share 23 and 25. The rest of their lists differ, 16, 18 and 20 here
      // against 15, 17 and 19 there, so a sign from the other list is refused.
      return symbol == 16 || symbol == 18 || symbol == 20 || symbol == 23 || symbol == 25 ? nullptr : "an under symbol of another shape";
    case 46:
      return symbol == 15 || symbol == 17 || symbol == 19 || symbol == 23 || symbol == 25 ? nullptr : "an over symbol of another shape";
    case 6: case 7:
      return symbol == 23 ? nullptr : "a fraction bar other than a single line";
    case 40: case 41: case 42: case 43: case 44:
      return symbol >= 29 && symbol <= 31 ? nullptr : "arrows other than the three long arrows";
    case 30: case 31: case 32: case 33: case 34:
      // The limit depends on how the sign is stored: subtype 2 is refused on an integral node but
      // accepted on a stretchy one.
      if (last != nullptr && last->kind == kind_integral && last->subtype > 1) return "integral signs with arrow rings";
      if (last != nullptr && last->kind == kind_stretchy && last->subtype > 2) return "integral signs with arrow rings";
      return nullptr;
    // This holds for through_tex, which puts the template in a box by itself. The id table below
    // gives 51 a letter before it and expects an exact return there.
    case 51: return "an equation template alone in its row dissolves into its lines";
    case 53: return symbol == 523 || symbol == 525 ? nullptr : "wide accents other than \\widehat and \\widetriangle";
    case 56: case 57: case 61: case 62: case 63:
      return "no TeX form: negation, framed box, reversed roots, centred arrow";
    case 58: case 59: return "slot templates are written as their content";
    case 60: return "the angle division reads back as the right division";
    // A subtype without a case counts as able to return, so a new template is compared exactly
    // until a reason is listed for it here.
    default: return nullptr;
  }
}

// The first reason found in a subtree, including multi-line alignments TeX cannot spell.
const char* unheld_in(const ceq* node) {
  // A template is judged before its children, so an outer reason wins over an inner one, and one
  // lost form deep inside is enough to keep the enclosing template out of the comparison.
  for (const ceq* n = node; n != nullptr; n = n->next) {
    if (n->kind == kind_template) {
      if (const char* why = unheld_form(n)) return why;
    }
    if (n->kind == kind_multibox) {
      const auto* info = ceq_info_as<cinfo_multibox>(n);
      if (info != nullptr && (info->first > 2 || info->second > 2)) return "multi-line alignments beyond 2";
    }
    // Exactly one child is required: a multi-line box with a neighbour in the same row is not
    // stopped here.
    if (n->kind == kind_box && n->child != nullptr && n->child->next == nullptr && n->child->kind == kind_multibox) {
      return "a box holding only a multi-line box";
    }
    if (const auto* matrix = ceq_info_as<cinfo_matrix>(n)) {
      // One rule in either direction, at any index, is enough to refuse the matrix.
      for (int i = 0; i < cinfo_matrix::rule_count; ++i) {
        if (matrix->hline_node(i) != nullptr || matrix->vline_node(i) != nullptr) return "matrix rules";
      }
    }
    if (const char* why = unheld_in(n->child)) return why;
  }
  return nullptr;
}

// The own text of one template of a fixture, as the only node of a box, and of what the TeX
// import makes of the writer's TeX for that box.
struct round_trip {
  std::string before;
  std::string tex;
  std::string after;
  // Subtype of the picked template, set even when the reason in unheld comes from something nested
  // in it.
  std::uint32_t id = 0;
  // When set, before, tex and after stay empty, because through_tex returns ahead of the export.
  const char* unheld = nullptr;
  // False means that k is past the last template; the fixture loop ends on it.
  bool found = false;
};

// Takes template k out of a freshly read tree and sends it alone through TeX. Reading again on
// each call is needed because the steps below take the tree apart and reset attributes, so a
// shared tree would change what later indexes find.
round_trip through_tex(const std::string& fixture, std::size_t k) {
  round_trip r;
  tex_tree tree = read_own_text(fixture);
  std::vector<ceq*> found;
  templates_in(tree.get(), found);
  if (k >= found.size()) return r;
  r.found = true;
  ceq* const node = found[k];
  r.id = node->subtype;
  r.unheld = unheld_in(node);
  if (r.unheld != nullptr) return r;
  tex_tree root(celem_box::create(0, 0));
  // A template that is itself the root of the tree has no parent to be detached from, so the whole
  // tree is moved over; any other is cut out first.
  ceq_set_children(root.get(), node != tree.get() ? ceq_detach(node) : std::move(tree));
  // Clearing comes before both the own text and the export, so that the reference and the TeX
  // describe the same tree. The imported side is not cleared, so the import has to arrive at these
  // neutral values by itself.
  clear_unheld(root.get());
  r.before = own_text(root.get());
  mystring tex;
  tex_export(tex, root.get(), tex_export_options{});
  r.tex = std::string(tex.view());
  r.after = imported(r.tex);
  return r;
}

TEST(TexRoundTrip, FixtureTemplatesReadBack) {
  // A set of ids, so a hundred templates of subtype 6 still count as one.
  std::set<std::uint32_t> compared;
  std::set<std::uint32_t> unheld;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("templates_") || entry.path().extension() != ".qjc") continue;
    const std::string fixture = file_text(entry.path());
    // k has no upper bound here, since the number of templates is known only inside through_tex.
    for (std::size_t k = 0;; ++k) {
      const round_trip r = through_tex(fixture, k);
      if (!r.found) break;
      if (r.unheld != nullptr) {
        unheld.insert(r.id);
        continue;
      }
      compared.insert(r.id);
      EXPECT_EQ(r.after, r.before) << name << " template " << k << " id " << r.id << "\n tex: " << r.tex;
    }
  }
  // Guards against a run that compares next to nothing, for example when no fixture matches the
  // name filter or unheld_in refuses too much. Skipped templates do not count towards the 25.
  EXPECT_GE(compared.size(), 25u);
}

struct id_case {
  std::uint32_t id;
  const char* own;     // a box holding the template
  const char* unheld;  // why it cannot come back: it is written as its content with a warning
};

// One row for each id from 0 to 63. Rows with a null unheld must come back character for character
// and without a warning; the others must keep their letter and, apart from 58 to 60, give a
// warning. Nothing is cleared here, unlike in the fixture test, so the rows with a null unheld may
// use only attributes that TeX can hold.
TEST(TexRoundTrip, EveryTemplateIdReadsBackOrKeepsItsContent) {
  // Some templates need a neighbour in the row: 15 to 17 follow an item, 18 to 20 stand before x,
  // and 51 follows a because alone it would dissolve into its lines.
  const id_case cases[] = {
      {0, R"(\B{\T(0,1){\B{\C(a)}\V(33)\V(34)}})", nullptr},
      {1, R"(\B{\T(1,2){\B{\C(a)}\V(39)}})", nullptr},
      {2, R"(\B{\T(2,0){\B{\C(b)}\V(57)}})", nullptr},
      {3, R"(\B{\T(3){\B{\C(x)}\B{\C(k)}\V(15)}})", nullptr},
      {4, R"(\B{\T(4){\B{\C(x)}\B{\C(n)}\V(16)}})", nullptr},
      {5, R"(\B{\T(5,1){\B{\C(x)}\B{\C(y)}\V(24)}})", nullptr},
      {6, R"(\B{\T(6){\B{\C(b)}\B{\C(a)}\V(23)}})", nullptr},
      {7, R"(\B{\T(7){\B{\C(2)}\B{\C(1)}\V(23)}})", nullptr},
      {8, R"(\B{\T(8){\B{\C(a)}\B{\C(b)}\V(21)}})", nullptr},
      {9, R"(\B{\T(9){\B{\C(1)}\B{\C(2)}\V(21)}})", nullptr},
      {10, R"(\B{\T(10){\B{\C(a)}\B{\C(b)}\V(21)}})", nullptr},
      {11, R"(\B{\T(11,1){\B{\C(x)}\V(0)}})", nullptr},
      {12, R"(\B{\T(12,1){\B{\C(x)}\B{\C(3)}\V(0)}})", nullptr},
      {13, R"(\B{\T(13){\B{\C(1234)}\V(32)}})", nullptr},
      {14, R"(\B{\T(14){\B{\C(144)}\B{\C(12)}\V(32)}})", nullptr},
      {15, R"(\B{\C(x)\T(15){\B{\C(i)}\B{\C(2)}}})", nullptr},
      {16, R"(\B{\C(x)\T(16){\B{\C(i)}}})", nullptr},
      {17, R"(\B{\T(6){\B{\C(b)}\B{\C(a)}\V(23)}\T(17){\B{\C(2)}}})", nullptr},
      {18, R"(\B{\T(18){\B{\C(c)}\B{\C(d)}}\C(x)})", nullptr},
      {19, R"(\B{\T(19){\B{\C(a)}}\C(x)})", nullptr},
      {20, R"(\B{\T(20){\B{\C(b)}}\C(x)})", nullptr},
      {21, R"(\B{\T(21){\B{\C(x)}\B{\C(a)}\B{\C(b)}}})", nullptr},
      {22, R"(\B{\T(22){\B{\C(x)}\B{\C(i)}}})", nullptr},
      {23, R"(\B{\T(23){\B{\C(x)}\B{\C(n)}}})", nullptr},
      {24, R"(\B{\T(24){\B{\C(lim)}\B{\C(a)}\B{\C(b)}}})", nullptr},
      {25, R"(\B{\T(25){\B{\C(op)}\B{\C(a)}}})", nullptr},
      {26, R"(\B{\T(26){\B{\C(op)}\B{\C(b)}}})", nullptr},
      {27, R"(\B{\T(27){\B{\C(op)}\B{\C(n)}\B{\C(k)}}})", nullptr},
      {28, R"(\B{\T(28){\B{\C(op)}\B{\C(a)}}})", nullptr},
      {29, R"(\B{\T(29){\B{\C(op)}\B{\C(b)}}})", nullptr},
      {30, R"(\B{\T(30,0){\B{\C(f)}\I(0,1)}\C(y)})", nullptr},
      {31, R"(\B{\T(31,0){\B{\C(f)}\B{\C(D)}\I(0,2)}})", nullptr},
      {32, R"(\B{\T(32,0){\B{\C(f)}\B{\C(a)}\B{\C(b)}\V(1,3)}})", nullptr},
      {33, R"(\B{\T(33,0){\B{\C(f)}\B{\C(C)}\I(1,1)}})", nullptr},
      {34, R"(\B{\T(34,0){\B{\C(f)}\B{\C(a)}\B{\C(b)}\V(2,2)}})", nullptr},
      {35, R"(\B{\T(35,0){\B{\C(x)}\L(450,1)}})", nullptr},
      {36, R"(\B{\T(36,0){\B{\C(x)}\B{\C(i)}\L(389,1)}})", nullptr},
      {37, R"(\B{\T(37,0){\B{\C(x)}\B{\C(i)}\B{\C(n)}\L(86,1)}})", nullptr},
      {38, R"(\B{\T(38,0){\B{\C(x)}\B{\C(i)}\L(84,1)}})", nullptr},
      {39, R"(\B{\T(39,0){\B{\C(x)}\B{\C(i)}\B{\C(n)}\L(96,1)}\C(y)})", nullptr},
      {40, R"(\B{\T(40){\B{\C(a)}\B{\C(b)}\V(30)}})", nullptr},
      {41, R"(\B{\T(41){\B{\C(a)}\V(29)}})", nullptr},
      {42, R"(\B{\T(42){\B{\C(b)}\V(31)}})", nullptr},
      {43, R"(\B{\T(43){\B{\C(x)}\V(30)}})", nullptr},
      {44, R"(\B{\T(44){\B{\C(v)}\V(29)}})", nullptr},
      {45, R"(\B{\T(45){\B{\C(y)}\V(18)}})", nullptr},
      {46, R"(\B{\T(46){\B{\C(z)}\V(25)}})", nullptr},
      {47, R"(\B{\T(47,2,2,0,1){\R(1,0){\B{\C(a)}\B{}}\R(1,0){\B{\C(b)}\B{\C(d)}}}})", nullptr},
      {48, R"(\B{\T(48){\B{\C(xy)}\A(0,16)}})", nullptr},
      {49, R"(\B{\T(49){\B{\C(xy)}\A(2,8)}})", nullptr},
      {50, R"(\B{\T(50){\B{\C(xy)}\A(1,6)}})", nullptr},
      {51, R"(\B{\C(a)\T(51){\M(1,0){\B{\C(x)}\B{\C(y)}}}})", nullptr},
      {52, R"(\B{\T(52){\B{\C(x)}\B{\C(y)}}})", nullptr},
      {53, R"(\B{\T(53){\B{\C(abc)}\VS(525)}})", nullptr},
      {54, R"(\B{\T(54){\B{\C(1234)}\V(35)}})", nullptr},
      {55, R"(\B{\T(55){\B{\C(12)}\B{\C(144)}\V(35)}})", nullptr},
      {56, R"(\B{\T(56){\B{\C(x)}\V(21)}})", "negation has no TeX form"},
      {57, R"(\B{\T(57,2){\B{\C(x)}\V(38,3)}})", "framed boxes have no TeX form"},
      {58, R"(\B{\T(58){\B{\C(x)}}})", "slot templates are written as their content"},
      {59, R"(\B{\T(59){\B{\C(x)}}})", "slot templates are written as their content"},
      {60, R"(\B{\T(60){\B{\C(x)}\V(55)}})", "the angle division reads back as the right division"},
      {61, R"(\B{\T(61,2){\B{\C(x)}\V(62)}})", "reversed roots have no TeX form"},
      {62, R"(\B{\T(62,0){\B{\C(y)}\B{\C(n)}\V(62)}})", "reversed roots have no TeX form"},
      {63, R"(\B{\T(63,1){\B{\C(z)}\V(31)}})", "centred arrows have no TeX form"},
  };
  for (const id_case& t : cases) {
    const tex_tree tree = read_own_text(t.own);
    ASSERT_NE(tree, nullptr) << t.id;
    const std::string before = own_text(tree.get());
    // The row must already be spelled the way own_text writes it. That ties a later mismatch to
    // the TeX step and not to the reading of the row.
    ASSERT_EQ(before, t.own) << t.id;
    mystring tex;
    std::vector<std::string> warnings;
    tex_export(tex, tree.get(), tex_export_options{}, &warnings);
    const std::string after = imported(tex.view());
    if (t.unheld == nullptr) {
      EXPECT_EQ(after, before) << t.id << " tex: " << tex.view();
      EXPECT_TRUE(warnings.empty()) << t.id;
      continue;
    }
    EXPECT_EQ(tex.view().find("unsupported"), std::string_view::npos) << t.id;
    // For these three a warning is neither demanded nor forbidden.
    if (t.id != 58 && t.id != 59 && t.id != 60) {
      EXPECT_FALSE(warnings.empty()) << t.id << ": " << t.unheld;
    }
    // Row 62 holds y and row 63 holds z, the other lost forms x, so a new row of this sort has to
    // contain \C(x) or be added to this choice. In row 62 only y is looked for, not the n of its
    // second slot.
    EXPECT_NE(after.find("\\C(" + std::string(t.id == 62 ? "y" : t.id == 63 ? "z" : "x") + ")"), std::string::npos)
        << t.id << " keeps its content: " << after;
  }
}

// Every symbol the writer can name, alone and between letters (a command followed by a letter
// needs its separating blank), reads back as the same symbol.
// Code-page text and wide text side by side: a high byte leads a wide char only where the writer
// wrote wide text, so "a–b c£" and a wide char keep their bytes, and text in the Text style its blanks.
TEST(TexRoundTrip, EightBitTextAndWideTextKeepTheirBytes) {
  // The literals are split after \x96 because a hex escape takes in every hex digit that follows:
  // written in one piece, the b would become part of the number. A bracket or a blank ends the
  // escape, so \xA3) needs no split.
  const std::string cases[] = {
      "\\B{\\C(a\x96" "b)}",
      "\\B{\\C(c\xA3)}",
      "\\B{\\C(a\x96" "b)\\W(\xB0\xA1)\\C(c\xA3)}",
      "\\B{\\W(\xB0\xA1\xB0\xA2)\\C(\xE9)}",
      "\\B{\\A(2,8){\\C(\xE9)}}",
      // Text in the Text style keeps its blanks.
      "\\B{\\C[,,,7,,,,,,](a\x96" "b c\xA3)}",
      "\\B{\\C[,,,7,,,,,,]( \x96 )\\S(378)\\C[,,,7,,,,,,](b c)}",
      // A hyphen in the Text style stays a hyphen.
      "\\B{\\C[,,,7,,,,,,](a-b c-)\\S(291)\\C[,,,7,,,,,,](-d)}",
  };
  for (const std::string& own : cases) {
    const tex_tree tree = read_own_text(own);
    ASSERT_NE(tree, nullptr) << own;
    // The reference is the tree's own text and not the literal, so a case may be spelled
    // differently from what own_text writes.
    const std::string before = own_text(tree.get());
    mystring tex;
    tex_export(tex, tree.get(), tex_export_options{});
    EXPECT_EQ(imported(tex.view()), before) << tex.view();
  }
  // Every code-page byte between letters.
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    // The cast puts the raw byte between x and y. The counter is an int because an unsigned char
    // would wrap from 0xFF to 0 and the loop would not end.
    const std::string own = std::string("\\B{\\C(x") + static_cast<char>(byte) + "y)}";
    const tex_tree tree = read_own_text(own);
    if (tree == nullptr) continue;  // the five bytes without a character are written through \u
    const std::string before = own_text(tree.get());
    mystring tex;
    tex_export(tex, tree.get(), tex_export_options{});
    EXPECT_EQ(imported(tex.view()), before) << "byte " << byte;
  }
  // Stored text with bare double-byte pairs still reads as wide text.
  EXPECT_NE(imported("$\xB0\xA1$").find("\\W("), std::string::npos);
}

// A fence side alone in a row is written as the sign it reads back as: the character or the symbol of that
// sign, as one item between its neighbours.
TEST(TexRoundTrip, LoneFenceSidesReadBackAsTheirSigns) {
  // The code goes into \V(code), and back is the own text expected in its place. The input is not
  // meant to return unchanged here, so the result is compared with this table and not with the
  // tree's own text.
  const struct {
    int code;
    const char* back;
  } cases[] = {
      {3, "\\C(\\()"},  {4, "\\C(\\))"},  {5, "\\C(\\[)"},  {6, "\\C(\\])"},  {7, "\\C(\\{)"},
      {8, "\\C(\\})"},  {9, "\\S(241)"},   {10, "\\S(392)"},  {11, "\\S(266)"}, {12, "\\S(397)"},
      {13, "\\S(245)"}, {14, "\\S(396)"},  {22, "\\C(|)"},    {24, "\\S(50)"},   {33, "\\S(242)"},
      {34, "\\S(393)"}, {39, "\\S(531)"},  {40, "\\S(535)"},
  };
  for (const auto& c : cases) {
    // Code 9 gives \B{\C(x)\V(9)\C(y)} and has to return as \B{\C(x)\S(241)\C(y)}; the letters on
    // both sides show that the sign does not merge with its neighbours.
    const std::string own = "\\B{\\C(x)\\V(" + std::to_string(c.code) + ")\\C(y)}";
    const tex_tree tree = read_own_text(own);
    ASSERT_NE(tree, nullptr) << own;
    mystring tex;
    std::vector<std::string> warnings;
    tex_export(tex, tree.get(), tex_export_options{}, &warnings);
    // Turning a lone side into a plain sign is expected, so it must not be reported as a loss.
    EXPECT_TRUE(warnings.empty()) << own;
    EXPECT_EQ(imported(tex.view()), "\\B{\\C(x)" + std::string(c.back) + "\\C(y)}") << own << " tex: " << tex.view();
  }
}

// Mismatches are gathered and reported together at the end, so that one run shows every symbol
// that fails, each with its TeX and what came back.
TEST(TexRoundTrip, EverySymbolReadsBack) {
  std::vector<std::string> failed;
  for (std::int32_t code = 0; code < ceqn_table::symbol_count; ++code) {
    const std::string symbol = "\\S(" + std::to_string(code) + ")";
    // Code 50 is tried as \B{\S(50)} and as \B{\C(x)\S(50)\C(y)}, so one symbol can add two
    // entries to the list.
    for (const std::string& own : {"\\B{" + symbol + "}", "\\B{\\C(x)" + symbol + "\\C(y)}"}) {
      const tex_tree tree = read_own_text(own);
      // A symbol that cannot be read at all ends the test here, and the mismatches gathered so far
      // are then not printed.
      ASSERT_NE(tree, nullptr) << own;
      const std::string before = own_text(tree.get());
      mystring tex;
      tex_export(tex, tree.get(), tex_export_options{});
      const std::string after = imported(tex.view());
      if (after != before) failed.push_back(std::string(tex.view()) + " -> " + after);
    }
  }
  std::string list;
  for (const std::string& f : failed) list += "\n  " + f;
  EXPECT_TRUE(failed.empty()) << failed.size() << " do not read back:" << list;
}

}  // namespace
