// Marks laid out with the generated fonts keep to the size of the letters they decorate: a strike
// drawn across a letter, and a wide accent set over a single letter.

#include <string>

#include <gtest/gtest.h>

#include "fonts/generated_font_services.h"
#include "model/elements/celem_rows.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceqn.h"
#include "model/tree/cinfo.h"
#include "templates/template_text_support.h"

namespace velmorant_test {
namespace {

class decoration_marks : public testing::Test {
 protected:
  void SetUp() override { eqn.view_rate = 400; }

  // The first element of the root after the content is read into it and laid out.
  ceq* lay_out(const std::string& content) {
    content_reader input(content);
    eqn.set_root(celem_box::create(0, 0));
    ceq_set_children(eqn.root(), input.read());
    eqn.relayout(eqn.root());
    return eqn.root()->child;
  }

  generated_font_services services;
  ceqn eqn;
};

// The cross strike (accent type 18) crosses a letter: it reaches a little beyond a small letter and
// over most of a capital, never to twice the letter's height.
TEST_F(decoration_marks, CrossStrikeIsAboutAsTallAsTheLetter) {
  for (const char letter : {'x', 'A'}) {
    const std::string text = std::string(1, letter);
    const int letter_height = lay_out("\\C(" + text + ")")->extent.height();
    const ceq* const struck = lay_out("\\A(4,18){\\C(" + text + ")}");
    const ceq* const strike = ceq_info_as<cinfo_char>(struck)->first_attached;
    ASSERT_NE(strike, nullptr) << letter;
    const double ratio = static_cast<double>(strike->extent.height()) / letter_height;
    EXPECT_GE(ratio, 0.75) << letter << ": strike " << strike->extent.height() << ", letter " << letter_height;
    EXPECT_LE(ratio, 1.4) << letter << ": strike " << strike->extent.height() << ", letter " << letter_height;
  }
}

// A wide accent is one glyph centred over its slot; over a single letter it must not overhang the
// letter by more than a quarter of its width on either side, or the letter stands apart from its
// neighbours.
TEST_F(decoration_marks, WideAccentOverOneLetterStartsNearTheLetter) {
  for (const char* symbol : {"523", "525"}) {
    const ceq* const wide = lay_out(std::string("\\T(53){\\B{\\C(a)}\\VS(") + symbol + ")}");
    const ceq* const slot = wide->child;
    EXPECT_LE(slot->box.left, slot->box.width() / 4)
        << "symbol " << symbol << ": slot at " << slot->box.left << ", slot width " << slot->box.width()
        << ", symbol width " << slot->next->box.width();
  }
}

}  // namespace
}  // namespace velmorant_test
