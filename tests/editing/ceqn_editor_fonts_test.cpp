/*
 * Checks how font slots that name faces which are not installed are handled. A slot whose face is
 * missing takes the partner face if that one is installed; otherwise the face goes into a text
 * list that the editor shows to the user. The tests fill the slots of a bare equation for the list
 * itself, and use whole editors for the messages, the setting that turns the check off and the
 * rule that it runs once per process.
 */
#include "editing/ceqn_editor_fonts.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editing/ceqn_editor.h"
#include "model/tree/ceqn.h"
#include "platform/platform_doubles.h"

namespace {

// The lookup works in both directions and compares the whole name: another case, a trailing space
// or an empty name finds no partner and gives an empty string.
TEST(MissingFonts, PartnersAnswerEachOtherExactly) {
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"VUVivuzove", "VAVavururu2"},
      {"VUVivuzove Bold", "VAVavururu2 Bold"},
      {"VUd Irevoror", "VUd Irevoror2"},
      {"VUd Irevoror Bold", "VUd Irevoror2 Bold"},
  };
  for (const auto& [a, b] : pairs) {
    EXPECT_EQ(partner_font(a), b);
    EXPECT_EQ(partner_font(b), a);
  }
  EXPECT_EQ(partner_font("vuvivuzove"), "");
  EXPECT_EQ(partner_font("VUVivuzove "), "");
  EXPECT_EQ(partner_font(""), "");
}

// An equation whose slots 3-15 name the given faces, and slots 0-2 a face never installed.
class MissingFontSlots : public testing::Test {
 protected:
  void name_slots(const std::vector<std::string>& faces) {
    for (int i = 0; i < 3; ++i) eqn.set_font_name(i, "Never Installed");
    for (int i = 3; i <= 15; ++i) {
      // The faces repeat over the 13 slots: with four of them, slots 3, 7, 11 and 15 get the first
      // and slot 14, as 11 % 4 = 3, the last.
      const std::string& face = faces[static_cast<std::size_t>(i - 3) % faces.size()];
      eqn.set_font_name(i, face.c_str());
    }
  }
  std::string slot(int i) const { return std::string(eqn.font_name(i).view()); }

  installed_doubles doubles;
  ceqn eqn{nullptr};
  platform::installed_font_list installed;
};

TEST_F(MissingFontSlots, InstalledFacesAndPartnersAreNotListed) {
  installed.assign({"Base", "VUVivuzove"});
  name_slots({"Base"});
  eqn.set_font_name(9, "VAVavururu2");
  // Slot 9 is switched to its installed partner and so not reported. Slot 0 names a missing face
  // too, but slots 0 to 2 are not examined.
  EXPECT_EQ(list_missing_fonts(eqn, installed), "");
  EXPECT_EQ(slot(9), "VUVivuzove");
  EXPECT_EQ(slot(0), "Never Installed");
}

TEST_F(MissingFontSlots, AMissingFaceIsListedOnce) {
  installed.assign({"Base"});
  name_slots({"Base"});
  eqn.set_font_name(4, "Gone");
  eqn.set_font_name(8, "Gone");
  eqn.set_font_name(15, "Gone");
  eqn.set_font_name(10, "VAVavururu2");  // its partner is missing too
  // The names appear in slot order, 4 before 10, and the repeats in slots 8 and 15 are left out.
  EXPECT_EQ(list_missing_fonts(eqn, installed), "Gone, VAVavururu2");
  EXPECT_EQ(slot(10), "VAVavururu2");
}

TEST_F(MissingFontSlots, ALongListIsCutAndLaterSlotsAreLeftAlone) {
  installed.assign({"VUVivuzove"});
  const std::string long_a(50, 'a');
  const std::string long_b(50, 'b');
  const std::string long_c(50, 'c');
  name_slots({long_a, long_b, long_c, "VAVavururu2"});
  // Slot 14 holds the partner name but the check stops at slot 5.
  EXPECT_EQ(list_missing_fonts(eqn, installed), long_a + ", " + long_b + ", " + long_c + ", ...");
  // The partner of this face is installed, so an examined slot would have been switched to it.
  EXPECT_EQ(slot(6), "VAVavururu2");
}

TEST_F(MissingFontSlots, TheEditorCheckShowsTwoMessages) {
  ceqn_editor editor;
  for (int i = 3; i <= 15; ++i) editor.set_font_name(i, "Gone");
  // Making the editor may already have run the check, so its messages are dropped before the
  // explicit call.
  doubles.prompt.messages.clear();
  editor.check_missing_fonts();
  ASSERT_EQ(doubles.prompt.messages.size(), 2u);
  EXPECT_EQ(doubles.prompt.messages[0].text, "The following Velmorant fonts are not found.  \n\n  Gone \n\n");
  EXPECT_EQ(doubles.prompt.messages[1].text,
            "One or more of required Velmorant fonts are not installed properly.\nPlease install Velmorant fonts "
            "again by using the installer.\n\nMissing font checking can be turned On/Off from Preferences "
            "dialog.\n\n");
}

TEST_F(MissingFontSlots, OnlyTheFirstEditorOfTheProcessChecks) {
  const ceqn_editor first;  // the first of the process, unless an earlier test made one
  doubles.prompt.messages.clear();
  const ceqn_editor second;
  EXPECT_TRUE(doubles.prompt.messages.empty());
}

TEST_F(MissingFontSlots, TheEditorCheckCanBeTurnedOff) {
  // Must be set before the editor is made, since the constructor may check as well.
  doubles.state.settings.check_missing_font = 0;
  ceqn_editor editor;
  for (int i = 3; i <= 15; ++i) editor.set_font_name(i, "VAVavururu2");
  doubles.state.installed_fonts.assign({"VUVivuzove"});
  doubles.prompt.messages.clear();
  editor.check_missing_fonts();
  EXPECT_TRUE(doubles.prompt.messages.empty());
  // With the check off, the slot also keeps its face although the partner is installed.
  EXPECT_EQ(editor.font_name(3).view(), "VAVavururu2");
}

}  // namespace
