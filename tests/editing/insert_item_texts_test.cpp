#include <string>

#include <gtest/gtest.h>

#include "editing/ceqn_editor.h"
#include "editing/editor_test_support.h"
#include "editing/insert_test_support.h"
#include "editing/scripted_insert_ui.h"
#include "platform/platform_doubles.h"

namespace {

struct text_case {
  bool symbol;
  int group;
  int item;
  const char* text;  // the root after the item, inserted after "x"
};

// Items across all groups, each after "x", with the own text the Parts' tables give.
const text_case text_cases[] = {
    {false, 0, 0, R"(\B{\C(x)\T(0,2){\B{}\V(3)\V(4)}})"},          // parentheses
    {false, 0, 4, R"(\B{\C(x)\T(0,2){\B{}\V(22)\V(22)}})"},        // bars on both sides
    {false, 0, 9, R"(\B{\C(x)\T(2,2){\B{}\V(4)}})"},               // right parenthesis only
    {false, 0, 21, R"(\B{\C(x)\T(5,2){\B{}\B{}\V(24)}})"},         // double middle bar
    {false, 1, 0, R"(\B{\C(x)\T(6){\B{}\B{}\V(23)}})"},            // fraction
    {false, 1, 6, R"(\B{\C(x)\T(6){\B{}\B{}\V(25)}})"},            // fraction with a double bar
    {false, 1, 4, R"(\B{\C(x)\T(10){\B{}\B{}\V(21)}})"},           // slash fraction
    {false, 2, 3, R"(\B{\C(x)\T(20){\B{}}})"},                     // left superscript
    {false, 2, 6, R"(\B{\C(x)\T(17){\B{\C(2)}}})"},                // squared
    {false, 2, 8, R"(\B{\C(x)\T(17){\B{\S(291)\C(1)}}})"},         // inverse
    {false, 3, 6, R"(\B{\A(1,5){\C(x)}})"},                        // prime on the right
    {false, 3, 18, R"(\B{\A(0,16){\C(x)}})"},                      // back prime on the left
    {false, 4, 2, R"(\B{\A(4,0){\C(x)}})"},                        // "not" across
    {false, 4, 9, R"(\B{\C(x)\T(56){\B{}\V(21)}})"},               // slash through a slot
    {false, 5, 2, R"(\B{\C(x)\T(12,0){\B{}\B{\C(3)}\V(0)}})"},     // cube root
    {false, 5, 10, R"(\B{\C(x)\T(60){\B{}\V(55)}})"},              // angle division
    {false, 6, 0, R"(\B{\C(x)\T(30,0){\B{}\I(0,1)}})"},            // integral
    {false, 6, 35, R"(\B{\C(x)\T(30,0){\B{}\I(3,1)}})"},           // contour integral, arrow turning left
    {false, 7, 4, R"(\B{\C(x)\T(37,0){\B{}\B{}\B{}\L(450,1)}})"},  // sum with both limits
    {false, 7, 5, R"(\B{\C(x)\S(450)})"},                          // sum sign alone
    {false, 8, 39, R"(\B{\C(x)\T(37,0){\B{}\B{}\B{}\L(95,1)}})"},  // big vee with both limits
    {false, 9, 11, R"(\B{\C(x)\T(52){\B{}\B{}}})"},                // built relation
    {false, 10, 5, R"(\B{\C(x)\T(45){\B{}\V(16)}})"},              // under brace
    {false, 10, 18, R"(\B{\C(x)\T(53){\B{}\VS(523)}})"},           // wide hat
    {false, 11, 8, R"(\B{\C(x)\T(43){\B{}\V(54)}})"},              // harpoon under
    {false, 12, 13, R"(\B{\C(x)\T(41){\B{}\V(45)}})"},             // arrows with a slot under
    {false, 13, 0, R"(\B{\C(x)\T(47,1,2,0,1){\R(1,0){\B{}}\R(1,0){\B{}}}})"},  // 2 columns, 1 row
    {false, 13, 14,
     R"(\B{\C(x)\T(47,3,3,0,1){\R(1,0){\B{}\B{\S(517)}\B{}}\R(1,0){\B{\S(130)}\B{\S(162)}\B{\S(130)}})"
     R"(\R(1,0){\B{}\B{\S(517)}\B{}}}})"},                         // dots, corners empty
    {false, 14, 3, R"(\B{\C(x)\T(57){\B{}\V(38,2)}})"},            // frame style 2
    {false, 15, 14, R"(\B{\C(x)\SP(0)})"},
    {false, 15, 16, R"(\B{\C(x)\SP(1)})"},
    {false, 15, 35, R"(\B{\C(x)\SP(0)\C(-)\SP(0)})"},
    {false, 15, 36, R"(\B{\C(x)\u(208)})"},                        // en dash
    {false, 15, 38, R"(\B{\C(x)\u(464)})"},                        // hyphen as wide as a zero
    {false, 16, 3, R"(\B{\C(x)\MSH(3)})"},
    {false, 17, 0, R"(\B{\C(x)&})"},
    {true, 0, 24, R"(\B{\C(x)\S(673)})"},                          // varUpsilon
    {true, 1, 4, R"(\B{\C(x)\S(501)})"},                           // varepsilon
    {true, 1, 29, R"(\B{\C(x)\S(183)})"},                          // epsilon
    {true, 2, 95, R"(\B{\C(x)\S(715)})"},                          // shortrightarrow
    {true, 4, 32, R"(\B{\C(x)\A(4,0){\S(437)}})"},                 // subset struck with "not"
    {true, 4, 35, R"(\B{\C(x)\A(4,17){\S(451)}})"},                // supset struck with a backslash
    {true, 5, 4, R"(\B{\C(x)\S(257)})"},                           // leq
    {true, 9, 24, R"(\B{\C(x)\S(304)})"},                          // ne
    {true, 10, 3, R"(\B{\C(x)\S(304)})"},                          // ne again
    {true, 14, 27, R"(\B{\C(x)\S(648)})"},                         // rectlongL
    {true, 15, 0, R"(\B{\C(x)\C[,,,33,,,,,,](A)})"},               // blackboard A
    {true, 17, 25, R"(\B{\C(x)\C[,,,35,,,,,,](Z)})"},              // fraktur Z
};

TEST(InsertItemTexts, ItemsAfterACharacterWriteTheirOwnText) {
  for (const text_case& c : text_cases) {
    SCOPED_TRACE(testing::Message() << (c.symbol ? "symbol " : "template ") << c.group << " " << c.item);
    installed_doubles doubles;
    const auto editor = editor_with_content(R"(\B{\C(x)})");
    ASSERT_NE(editor, nullptr);
    editor->set_caret(editor->root(), child_at(editor->root(), 0));
    ASSERT_TRUE(c.symbol ? editor->insert_symbol(c.group, c.item) : editor->insert_template(c.group, c.item));
    EXPECT_EQ(own_text(*editor), c.text);
  }
}

}  // namespace
