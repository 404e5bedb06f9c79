#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "app/command_test_host.h"
#include "app/menu_tables.h"
#include "model/settings/cunit.h"
#include "platform/app_settings.h"
#include "platform/espeak_speech.h"

namespace {

// Small documents, as edit scripts.
constexpr const char* empty_doc = "";
constexpr const char* letters = "type ab\n";
constexpr const char* letters_selected = "type ab\nselect 0.0 0.2\n";
constexpr const char* tex_power = "type x^2\n";
constexpr const char* no_tex = "type a\ntype ,b\n";
constexpr const char* fence = "template 0 0\ntype x\n";
constexpr const char* fence_height_3 = "template 0 0\ntype x\nkey ctrl+alt+6\n";  // raised by the test
constexpr const char* integral = "template 6 0\ntype x\n";
constexpr const char* matrix = "template 13 2\ntype a\n";
constexpr const char* two_lines = "type a\nkey Return\ntype b\n";

struct rule_case {
  const char* name;
  const char* script;
  std::int32_t unit;
  std::int32_t zoom;
  std::uint16_t id;
  bool enabled;
  bool checked;
  const char* caption;  // "caption" when the rule keeps the menu's
};

// The commands whose enabling, check mark or caption depends on the document's state.
const rule_case rule_cases[] = {
    {"cut needs a selection", letters, 2, 100, 57635, false, false, "caption"},
    {"cut with a selection", letters_selected, 2, 100, 57635, true, false, "caption"},
    {"copy as png needs a selection", letters, 2, 100, 33112, false, false, "caption"},
    {"select all of nothing", empty_doc, 2, 100, 57642, false, false, "caption"},
    {"select all", letters, 2, 100, 57642, true, false, "caption"},
    {"undo after typing", letters, 2, 100, 57643, true, false, "caption"},
    {"redo with nothing undone", letters, 2, 100, 57644, false, false, "caption"},
    {"convert TeX after x^2", tex_power, 2, 100, 32922, true, false, "caption"},
    {"convert TeX without TeX", no_tex, 2, 100, 32922, false, false, "caption"},
    {"speak all", letters, 2, 100, 33000, true, false, "Sp&eak All\tShift+Ctrl+Alt+T"},
    {"speak the selection", letters_selected, 2, 100, 33000, true, false, "Sp&eak Selection\tShift+Ctrl+Alt+T"},
    {"speak nothing", empty_doc, 2, 100, 33000, false, false, "Sp&eak All\tShift+Ctrl+Alt+T"},
    {"web query of nothing", empty_doc, 2, 100, 33001, false, false, "caption"},
    {"10 pt in pt", letters_selected, 2, 100, 32866, true, false, "10 pt"},
    {"10 pt in Q", letters_selected, 3, 100, 32866, true, false, "12 q"},
    {"10 pt in mm", letters_selected, 4, 100, 32866, true, false, "4 mm"},
    {"10 pt in in", letters_selected, 5, 100, 32866, true, false, "0.175 in"},
    {"10 pt in pica", letters_selected, 6, 100, 32866, true, false, "0p10"},
    {"6 pt in pica", letters_selected, 6, 100, 32862, true, false, "0p6"},
    {"12 pt in an unknown unit", letters_selected, 9, 100, 32868, true, true, "??"},
    {"12 pt checked at the default size", letters_selected, 2, 100, 32868, true, true, "12 pt"},
    {"+1 pt in pt", letters_selected, 2, 100, 32912, true, false, "+1 pt\tCtrl+."},
    {"-0.1 in Q", letters_selected, 3, 100, 32915, true, false, "-0.1 q\tCtrl+Shift+,"},
    {"+0.5 mm", letters_selected, 4, 100, 32912, true, false, "+0.5 mm\tCtrl+."},
    {"+0.001 in", letters_selected, 5, 100, 32913, true, false, "+0.001 in\tCtrl+Shift+."},
    {"-1 pt in pica", letters_selected, 6, 100, 32914, true, false, "-1 pt"},
    {"steps need a selection", letters, 2, 100, 32912, false, false, "caption"},
    {"zoom 100 checked", letters, 2, 100, 32847, true, true, "caption"},
    {"zoom 150 unchecked at 100", letters, 2, 100, 32848, true, false, "caption"},
    {"-100% at 199", letters, 2, 199, 32946, false, false, "caption"},
    {"-100% at 200", letters, 2, 200, 32946, true, false, "caption"},
    {"+100% at 3100", letters, 2, 3100, 32947, true, false, "caption"},
    {"+100% at 3101", letters, 2, 3101, 32947, false, false, "caption"},
    {"+10% at 3190", letters, 2, 3190, 32948, true, false, "caption"},
    {"+1% at 3200", letters, 2, 3200, 32949, false, false, "caption"},
    {"reset fence height at 0", fence, 2, 100, 32973, false, false, "Reset Fence Height [0]"},
    {"increase fence height", fence, 2, 100, 32971, true, false, "caption"},
    {"fence commands outside a fence", letters, 2, 100, 32918, false, false, "caption"},
    {"fence alignment in a fence", fence, 2, 100, 32795, true, false, "caption"},
    {"integral height", integral, 2, 100, 33120, true, false, "Change to Variable Height Integral"},
    {"integral height outside", letters, 2, 100, 33120, false, false, "caption"},
    {"matrix row in a cell", matrix, 2, 100, 32982, true, false, "caption"},
    {"matrix row outside", letters, 2, 100, 32982, false, false, "caption"},
    {"change matrix", matrix, 2, 100, 32933, true, false, "caption"},
    {"add matrix with a selection", letters_selected, 2, 100, 32932, false, false, "caption"},
    {"line above in the first line", "type a\nkey Return\ntype b\nkey Up\n", 2, 100, 33101, false, false, "caption"},
    {"line above in the second line", two_lines, 2, 100, 33101, true, false, "caption"},
    {"line below in the last line", two_lines, 2, 100, 33104, false, false, "caption"},
    {"align left in one line", letters, 2, 100, 32789, false, false, "caption"},
    {"align left in two lines", two_lines, 2, 100, 32789, true, true, "caption"},
    {"align right in two lines", two_lines, 2, 100, 32791, true, false, "caption"},
    {"reset nudge, never nudged", letters_selected, 2, 100, 32957, false, false, "caption"},
    {"reset nudge after a nudge", "type ab\nselect 0.0 0.2\nnudge left\n", 2, 100, 32957, true, false, "caption"},
    {"bold with nothing selected", letters, 2, 100, 32799, false, false, "caption"},
    {"italic checked on variables", letters_selected, 2, 100, 32798, true, true, "caption"},
    {"plain unchecked on variables", letters_selected, 2, 100, 32872, true, false, "caption"},
    {"define more styles", letters, 2, 100, 32990, false, false, "caption"},
    {"max width margin without a width", letters, 2, 100, 32959, false, false, "caption"},
};

TEST(DocumentCommandRules, EnabledCheckedAndCaptionFollowTheDocument) {
  for (const rule_case& c : rule_cases) {
    command_fixture f;
    f.edit(c.script);
    f.document->size_unit = c.unit;
    f.zoom = c.zoom;
    const command_ui ui = f.state(c.id);
    EXPECT_EQ(ui.enabled, c.enabled) << c.name;
    EXPECT_EQ(ui.checked, c.checked) << c.name;
    EXPECT_EQ(ui.caption, c.caption) << c.name;
  }
}

TEST(DocumentCommandRules, EveryDocumentCommandIsDisabledWithoutADocument) {
  command_fixture f;
  f.has_document = false;
  for (const menu_row& row : menu_bar(menu_set::main)) {
    if (row.kind != menu_row_kind::item || !f.registry.contains(row.id)) continue;
    if (row.id >= 32840 && row.id <= 32843) continue;  // the help links need no document
    EXPECT_FALSE(f.state(row.id).enabled) << row.caption;
    EXPECT_FALSE(f.run(row.id)) << row.caption;
  }
}

TEST(DocumentCommands, FenceHeightStepsStopAtTheirLimitsAndCaptionTheHeight) {
  command_fixture f;
  f.edit(fence);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(f.run(32971));
  EXPECT_EQ(f.state(32973).caption, "Reset Fence Height [+3]");
  for (int i = 3; i < 10; ++i) ASSERT_TRUE(f.run(32971));
  EXPECT_FALSE(f.state(32971).enabled);
  EXPECT_FALSE(f.run(32971));
  EXPECT_EQ(f.state(32973).caption, "Reset Fence Height [+10]");
  ASSERT_TRUE(f.run(32973));
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(f.run(32972));
  EXPECT_EQ(f.state(32973).caption, "Reset Fence Height [-10]");
  EXPECT_FALSE(f.state(32972).enabled);
}

TEST(DocumentCommands, RotationsCycleThroughTheirValues) {
  command_fixture f;
  f.edit(fence);
  for (int i = 0; i < 7; ++i) {
    f.run(32795);  // the dialog, cancelled, shows the present alignment
    f.run(32918);
  }
  // A new fence starts centred (2).
  EXPECT_EQ(f.dialog_script.offered, (std::vector<std::int32_t>{2, 3, 4, 5, 0, 1, 2}));
}

TEST(DocumentCommands, CancelledLargeOperatorDialogKeepsThePresentAlignment) {
  command_fixture f;
  f.edit("template 8 0\ntype x\n");
  ASSERT_TRUE(f.state(32977).enabled);
  ASSERT_TRUE(f.run(32978));  // rotate: 0 becomes 1
  ASSERT_TRUE(f.run(32977));  // cancelled: 1 is applied again
  ASSERT_TRUE(f.run(32977));
  EXPECT_EQ(f.dialog_script.offered, (std::vector<std::int32_t>{1, 1}));
}

TEST(DocumentCommands, ConvertTexTurnsTheTypedTexIntoAnEquation) {
  command_fixture f;
  f.edit(tex_power);
  const std::string before = f.bytes();
  ASSERT_TRUE(f.run(32922));
  const std::string after = f.bytes();
  EXPECT_NE(after, before);
  EXPECT_EQ(after.find("^"), std::string::npos) << after;  // the caret was replaced by a superscript
  ASSERT_TRUE(f.run(57643));
  EXPECT_EQ(f.bytes(), before);
}

TEST(DocumentCommands, SizeStepsApplyOnlyWithinThreeAndOneHundredTwentyEightPoints) {
  command_fixture f;
  f.edit(letters_selected);
  f.document->ApplyFontSize(3.5, false);
  EXPECT_FALSE(f.state(32914).enabled);  // 2.5 pt would be too small
  EXPECT_TRUE(f.state(32915).enabled);   // 3.4 pt is fine
  const std::string before = f.bytes();
  EXPECT_FALSE(f.run(32914));
  EXPECT_EQ(f.bytes(), before);
  f.document->ApplyFontSize(127.5, false);
  EXPECT_FALSE(f.state(32912).enabled);
  EXPECT_TRUE(f.state(32913).enabled);
}

TEST(DocumentCommands, PointSizeInMillimetresAppliesItsPoints) {
  command_fixture f;
  f.edit(letters_selected);
  f.document->size_unit = 4;
  ASSERT_TRUE(f.run(32866));
  float size = 0;
  ASSERT_TRUE(f.document->selection_point_size(size));
  EXPECT_NEAR(size, 11.3386, 1e-3);
  EXPECT_TRUE(f.state(32866).checked);
}

TEST(DocumentCommands, PointSizeWithoutSelectionAsksForOne) {
  command_fixture f;
  f.edit(letters);
  const std::string before = f.bytes();
  f.run(32866);
  f.run(32873);
  ASSERT_EQ(f.prompt.messages.size(), 2u);
  EXPECT_EQ(f.prompt.messages[0].text.rfind("Please select a part before you apply this command.", 0), 0u);
  EXPECT_EQ(f.bytes(), before);
  EXPECT_TRUE(f.dialog_script.opened.empty());
}

TEST(DocumentCommands, ChangeSizeUnitChangesOnlyTheUnit) {
  command_fixture f;
  f.edit(letters_selected);
  const std::string before = f.bytes();
  f.dialog_script.size_unit = 4;
  ASSERT_TRUE(f.run(32970));
  EXPECT_EQ(f.document->size_unit, 4);
  EXPECT_EQ(f.profile.get_int(platform::settings_section, "SizeUnit", 0), 4);
  EXPECT_EQ(f.bytes(), before);  // no size is applied with the unit
  EXPECT_EQ(f.state(32866).caption, "4 mm");
}

TEST(DocumentCommands, BoldItalicSetsBothOrClearsBoth) {
  command_fixture f;
  f.edit(letters_selected);
  ASSERT_TRUE(f.run(32798));  // the variables were italic: now plain
  EXPECT_TRUE(f.state(32872).checked);
  ASSERT_TRUE(f.run(32799));  // bold only
  ASSERT_TRUE(f.run(32943));  // with only bold set: both
  EXPECT_TRUE(f.state(32943).checked);
  ASSERT_TRUE(f.run(32943));  // both set: neither, in one undo step
  EXPECT_TRUE(f.state(32872).checked);
  ASSERT_TRUE(f.run(57643));
  EXPECT_TRUE(f.state(32943).checked);
}

TEST(DocumentCommands, ZoomStepsAndPresetsSetTheViewRate) {
  const struct {
    std::int32_t before;
    std::uint16_t id;
    std::int32_t after;
    int beeps;
  } cases[] = {
      {250, 32946, 150, 0}, {3190, 32948, 3200, 0}, {3195, 32948, 3195, 0}, {100, 32853, 800, 0},
      {150, 59401, 200, 0}, {125, 59401, 125, 1},   {100, 59402, 100, 1}, {3200, 59402, 1600, 0},
  };
  for (const auto& c : cases) {
    command_fixture f;
    f.zoom = c.before;
    f.run(c.id);
    EXPECT_EQ(f.zoom, c.after) << c.id << " at " << c.before;
    EXPECT_EQ(f.prompt.beeps, c.beeps) << c.id << " at " << c.before;
  }
}

TEST(DocumentCommands, DisplaySwitchesFlipAndAreStored) {
  command_fixture f;
  for (const auto& [id, key] : {std::pair<std::uint16_t, const char*>{32916, "SBound"}, {32952, "SColorInGray"},
                                {32958, "SNudgedParts"}}) {
    EXPECT_FALSE(f.state(id).checked) << key;
    ASSERT_TRUE(f.run(id));
    EXPECT_TRUE(f.state(id).checked) << key;
    EXPECT_EQ(f.profile.get_int(platform::settings_section, key, 0), 1) << key;
    ASSERT_TRUE(f.run(id));
    EXPECT_EQ(f.profile.get_int(platform::settings_section, key, 1), 0) << key;
  }
  EXPECT_EQ(f.app.settings.show_color_in_gray, 0);
}

TEST(DocumentCommands, CopyAsPngLeavesTheDocumentAndItsHistoryAlone) {
  command_fixture f;
  f.edit(letters_selected);
  const std::string before = f.bytes();
  const bool could_undo = f.document->actions.can_undo();
  const bool could_redo = f.document->actions.can_redo();
  ASSERT_TRUE(f.run(33112));
  ASSERT_TRUE(f.clipboard.has("image/png"));
  EXPECT_EQ(f.clipboard.get("PNG"), f.clipboard.get("image/png"));
  EXPECT_FALSE(f.clipboard.has("CF_VELMORANT"));
  EXPECT_EQ(f.bytes(), before);
  EXPECT_EQ(f.document->actions.can_undo(), could_undo);
  EXPECT_EQ(f.document->actions.can_redo(), could_redo);
  ASSERT_TRUE(f.run(57643));  // the typing is still the last step
  EXPECT_EQ(f.bytes().find("\\C(a)"), std::string::npos);
}

TEST(DocumentCommands, SpeakUsesTheVoiceOrAnEncodedWebPage) {
  command_fixture f;
  f.edit("type x+1\n");
  ASSERT_TRUE(f.run(33000));
  ASSERT_EQ(f.voice_recorder.spoken.size(), 1u);
  EXPECT_FALSE(f.voice_recorder.spoken[0].empty());
  EXPECT_TRUE(f.links.empty());

  f.app.import_export.math_speech_use_link = 2;
  f.app.import_export.speech_default_link = "https://tts.example.org/say?q=";
  ASSERT_TRUE(f.run(33000));
  ASSERT_EQ(f.links.size(), 1u);
  EXPECT_EQ(f.links[0].rfind("https://tts.example.org/say?q=", 0), 0u);
  EXPECT_EQ(f.links[0].find(' '), std::string::npos) << f.links[0];

  f.app.import_export.speech_default_link = "";  // nothing but a web page is opened
  ASSERT_TRUE(f.run(33000));
  EXPECT_EQ(f.links.size(), 1u);

  f.app.import_export.math_speech_use_link = 0;
  f.voice_recorder.has_voice = false;
  ASSERT_TRUE(f.run(33000));
  ASSERT_EQ(f.prompt.messages.size(), 1u);
  EXPECT_EQ(f.prompt.messages[0].text.rfind("Built-in TTS Engine is not available", 0), 0u);
}

// Speak through espeak-ng into a WAV file: a RIFF header and samples that are not silence.
TEST(DocumentCommands, SpeakWritesAudioThroughEspeak) {
  const std::filesystem::path wav = std::filesystem::temp_directory_path() / ("velmorant-speak-" + std::to_string(::getpid()) + ".wav");
  command_fixture f;
  platform::espeak_speech espeak(wav);
  if (!espeak.available()) GTEST_SKIP() << "espeak-ng has no voice data here";
  f.voice_in_use = &espeak;
  f.edit("type x+1\n");
  ASSERT_TRUE(f.run(33000));
  std::ifstream in(wav, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(wav);
  ASSERT_GT(bytes.size(), 44u + 8000u);  // at least a quarter of a second at 16 kHz
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 4), "WAVE");
  int loudest = 0;
  for (std::size_t i = 44; i + 1 < bytes.size(); i += 2) {
    const auto sample = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8));
    loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
  }
  EXPECT_GT(loudest, 1000);
}

TEST(DocumentCommands, WebQueryOpensTheEncodedQueryAddress) {
  command_fixture f;
  f.edit("type x+1=y\n");
  ASSERT_TRUE(f.run(33001));
  ASSERT_EQ(f.links.size(), 1u);
  EXPECT_EQ(f.links[0].rfind("https://www.wolframalpha.com/input/?i=", 0), 0u);
  EXPECT_NE(f.links[0].find("%2B"), std::string::npos) << f.links[0];
  EXPECT_NE(f.links[0].find("%3D"), std::string::npos) << f.links[0];

  // Characters beyond ASCII go as their UTF-8, each byte percent-encoded once.
  command_fixture typed;
  typed.edit("type x\xc3\xa9\xe2\x8b\x85y\n");
  ASSERT_TRUE(typed.run(33001));
  ASSERT_EQ(typed.links.size(), 1u);
  EXPECT_TRUE(typed.links[0].ends_with("/input/?i=x+%C3%A9%E2%8B%85+y")) << typed.links[0];
}

TEST(DocumentCommands, MakeAClipAddsTheSelection) {
  command_fixture f;
  f.edit(letters_selected);
  ASSERT_TRUE(f.run(32819));
  ASSERT_EQ(f.clips.size(), 1u);
  EXPECT_NE(f.clips[0].find("\\CONTENT"), std::string::npos);
}

TEST(DocumentCommands, HelpLinksOpenTheirPages) {
  command_fixture f;
  for (const std::uint16_t id : {32840, 32841, 32842, 32843}) ASSERT_TRUE(f.run(id));
  ASSERT_EQ(f.links.size(), 4u);
  EXPECT_EQ(f.links[1], "https://www.velmorant.example/support/WinShortcut.html");
  EXPECT_EQ(f.links[3], "https://www.velmorant.example/support/question.html");
}

// Every item of the main menu bar, on documents where it is enabled: nothing crashes, a command
// that changes the document is one undo step, and undo gives the bytes back.
TEST(DocumentCommands, EveryEnabledItemIsOneUndoStepThatUndoReverses) {
  struct fixture {
    const char* script;
    void (*prepare)(command_fixture&);
  };
  const fixture fixtures[] = {
      {letters_selected, [](command_fixture& f) { f.zoom = 300; }},
      {"type ab\nselect 0.0 0.2\nnudge left\n", nullptr},
      {fence, [](command_fixture& f) { f.document->SetFenceHeight(3); }},
      {integral, nullptr},
      {matrix, nullptr},
      {"template 5 0\ntype x\n", nullptr},
      {"type x\ntemplate 2 0\ntype 2\n", nullptr},
      {"template 7 2\ntype x\n", nullptr},
      {"template 7 5\ntype x\n", nullptr},
      {"type a\nkey Return\ntype b\nkey Up\n", nullptr},
      {two_lines, [](command_fixture& f) { f.document->set_spacing(117, cunit(cunit::mm, 100)); }},
      {tex_power, nullptr},
  };
  std::set<std::uint16_t> ran;
  for (const fixture& fx : fixtures) {
    const char* const script = fx.script;
    for (const menu_row& row : menu_bar(menu_set::main)) {
      // Undo and Redo are the check itself; Insert Baseline when Exporting is a setting the
      // document's text carries, not a change of the equation.
      if (row.kind != menu_row_kind::item || row.id == 57643 || row.id == 57644 || row.id == 32951) continue;
      command_fixture f;
      f.edit(script);
      if (fx.prepare != nullptr) fx.prepare(f);
      f.clipboard.set("CF_TEXT", "y");
      f.dialog_script.alignment = 2;
      f.dialog_script.other_size = 14.0f;
      f.dialog_script.size_unit = 3;
      f.dialog_script.fence_height = 4;
      f.dialog_script.font = command_dialogs::font_answer{"Times New Roman", true, true, false, true, 14, true};
      if (!f.state(row.id).enabled) continue;
      const std::string before = f.bytes();
      ASSERT_TRUE(f.run(row.id)) << row.caption;
      ran.insert(row.id);
      const std::string after = f.bytes();
      if (after == before) continue;
      ASSERT_TRUE(f.document->actions.can_undo()) << row.caption;
      f.document->undo();
      EXPECT_TRUE(f.bytes() == before) << row.caption << " on " << script;
    }
  }
  std::set<std::uint16_t> never;
  command_fixture f;
  for (const menu_row& row : menu_bar(menu_set::main)) {
    if (row.kind == menu_row_kind::item && f.registry.contains(row.id) && !ran.contains(row.id)) never.insert(row.id);
  }
  // Define More Styles is never enabled; Undo and Redo are the check itself.
  EXPECT_EQ(never, (std::set<std::uint16_t>{32951, 32990, 57643, 57644}));
}

}  // namespace
