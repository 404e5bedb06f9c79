/*
 * Checks what an export reports to the user and how settings reach the picture. The tests replace
 * the platform services for the length of a scope, export a small equation, and then read both the
 * recorded messages or beeps and the text produced. The catalogues know no face, so font names
 * have to be composed, and that is what leads to the warning.
 */
#include <string>

#include <gtest/gtest.h>

#include "eps_test_support.h"
#include "platform/app_state.h"
#include "platform/scripted_prompt.h"
#include "platform/services.h"

namespace {

// The default services with a prompt that records what it is asked to show, and the state of a
// run that has shown nothing yet.
class recorded_prompt {
 public:
  // Members are built in the order of their declaration: the prompt, the services in force, a copy
  // of their state, and last the override that uses them all. The override is therefore also the
  // first to be destroyed.
  recorded_prompt()
      : override_(platform::services{base_.app_profile, prompt, base_.clock_source, base_.folder_source, state_,
                                     base_.fonts}) {
    // Clears the flag in the copied state, so a warning given by an earlier test does not silence
    // this one.
    state_.composed_font_names_reported = false;
  }

  platform::scripted_prompt prompt;

 private:
  // Has to be fetched before the override is installed, since current_services() would then give
  // the replacement.
  const platform::services& base_ = platform::current_services();
  platform::app_state state_ = base_.state;
  platform::services_override override_;
};

TEST(EpsExport, ComposedFontNamesAreReportedOnceARunWhenTheTextIsComplete) {
  recorded_prompt recorded;
  const auto eqn = equation_of("\\B{\\C(x)\\C(1)}");
  cepsf_fontname catalogue({});
  std::string document;
  std::string body;
  ASSERT_TRUE(eps_export(*eqn, eps_options{}, catalogue, document, body));
  // The second export composes the same names again but must stay silent, so one message remains.
  ASSERT_TRUE(eps_export(*eqn, eps_options{}, catalogue, document, body));
  ASSERT_EQ(recorded.prompt.messages.size(), 1u);
  const std::string& text = recorded.prompt.messages[0].text;
  EXPECT_TRUE(text.starts_with("VUZezazarIve -Italic\n\nCould not get the PostScript name")) << text;
  EXPECT_EQ(recorded.prompt.messages[0].buttons, platform::message_buttons::ok);
  // Both composed names are in the font list, while the message above starts with the italic one
  // and goes straight on to its explanation.
  EXPECT_NE(document.find("\r%%DocumentFonts: VUZezazarIve-Italic\r%%+ VUZezazarIve\r"), std::string::npos) << document;
}

// Double-byte text is carried as a composite font under its composed name, which then draws
// wherever the picture goes: no warning. The single-byte faces the catalogue does not know are
// still named.
TEST(EpsExport, OnlyComposedNamesThePictureCarriesNoFontForAreReported) {
  const std::string settings = "\\BKCLR(0)\\FONT(1,GulimChe)";
  // The two bytes form one double-byte character, set in the face that the settings give as font
  // 1.
  const std::string wide = "\\W[,,,,,1,,,,](\xb0\xa1)";
  const struct {
    std::string content;
    std::string reported;
  } rows[] = {
      {"\\B{" + wide + "}", ""},
      {"\\B{\\C(x)" + wide + "}", "VUZezazarIve -Italic\n\nCould not get the PostScript name"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.content);
    // Each row needs its own recorder. With a shared one, the report of an earlier row would
    // suppress a later one.
    recorded_prompt recorded;
    const auto eqn = equation_of(r.content, settings);
    cepsf_fontname catalogue({});
    std::string document;
    std::string body;
    ASSERT_TRUE(eps_export(*eqn, eps_options{}, catalogue, document, body));
    ASSERT_NE(document.find("%%BeginResource: font GulimChe"), std::string::npos) << document.substr(0, 2000);
    if (r.reported.empty()) {
      // The text after << is evaluated only when the check fails, and then there is a first
      // message to show.
      EXPECT_TRUE(recorded.prompt.messages.empty()) << recorded.prompt.messages[0].text;
    } else {
      ASSERT_EQ(recorded.prompt.messages.size(), 1u);
      EXPECT_TRUE(recorded.prompt.messages[0].text.starts_with(r.reported)) << recorded.prompt.messages[0].text;
    }
  }
}

TEST(EpsExport, ACodeWithoutAGlyphNameIsNotdefWithABeep) {
  recorded_prompt recorded;
  const auto eqn = equation_of("\\B{\\C(\x81)}");  // no character at 129 in code page 1252
  const std::string body = eps_body_of(*eqn);
  EXPECT_NE(body.find("[/.notdef] "), std::string::npos) << body;
  EXPECT_EQ(recorded.prompt.beeps, 1);
}

TEST(EpsBoundingBox, IsTheRootBoxInWholePointsWithTheMargins) {
  const auto eqn = equation_of("\\B{\\C(x)\\C(1)}");
  eqn->view_rate = 100;
  // The equation was laid out when it was read, so the boxes have to be computed again for the new
  // view rate.
  eqn->relayout(eqn->root());
  const myrect box = eps_bounding_box(*eqn);
  EXPECT_EQ(eqn->view_rate, 100u);
  // Default margins: 2 pt left and right, 1 pt top and bottom.
  EXPECT_EQ(box.left, -2);
  EXPECT_EQ(box.top, -1);
  // The right and bottom edges hold the margin and at least one point of the equation itself.
  EXPECT_GE(box.right, 2 + 1);
  EXPECT_GE(box.bottom, 1 + 1);
  // Without content the box is entirely empty; not even the margins are added.
  EXPECT_EQ(eps_bounding_box(*equation_of("")), myrect{});
}

TEST(EpsExport, TheViewSettingsShowTheBaselineAndGiveGreyLevels) {
  platform::app_state state;
  state.settings.show_insert_baseline = 1;
  state.settings.show_color_in_gray = 1;
  const platform::services& base = platform::current_services();
  const platform::services_override installed(
      platform::services{base.app_profile, base.prompter, base.clock_source, base.folder_source, state, base.fonts});
  // The options are read after the override is installed, because they have to come from the
  // settings changed above.
  eps_options options = current_eps_options();
  options.output_mode = eps_output_black;
  const auto eqn = equation_of("\\B{\\C(x)}");
  cepsf_fontname catalogue({});
  std::string document;
  std::string body;
  ASSERT_TRUE(eps_export(*eqn, options, catalogue, document, body));
  EXPECT_NE(document.find("\r/SHOWBSLINE 1 def\r"), std::string::npos);
  EXPECT_NE(body.find("\r0 setgray\r"), std::string::npos) << body;
  EXPECT_EQ(body.find("setcmykcolor"), std::string::npos) << body;
}

}  // namespace
