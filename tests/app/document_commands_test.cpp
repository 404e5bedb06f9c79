/*
 * Runs the document's commands through the registry, as a menu would, and compares the document's
 * own text, the captions, the dialogs and the recorded links with what is expected. A table of
 * small documents covers the rules for enabling, check marks and captions, and single tests follow
 * commands with several steps or outside effects. The last test runs the main menu over a set of
 * documents and requires that one undo reverses each change. Every case builds its own fixture, so
 * no document, zoom or setting passes from one to the next.
 */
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
#include "app/commands/menu_tables.h"
#include "model/settings/cunit.h"
#include "platform/app_settings.h"
#include "platform/espeak_speech.h"

namespace {

// Small documents, as edit scripts.
constexpr const char* empty_doc = "";
constexpr const char* letters = "type ab\n";
// The selection covers both letters, from position 0.0 to 0.2, and is what size and style commands
// work on.
constexpr const char* letters_selected = "type ab\nselect 0.0 0.2\n";
constexpr const char* tex_power = "type x^2\n";
constexpr const char* no_tex = "type a\ntype ,b\n";
constexpr const char* fence = "template 0 0\ntype x\n";
constexpr const char* fence_height_3 = "template 0 0\ntype x\nkey ctrl+alt+6\n";  // raised by the test
constexpr const char* integral = "template 6 0\ntype x\n";
constexpr const char* matrix = "template 13 2\ntype a\n";
// Leaves the cursor in the second line, which the rules for lines above and below depend on.
constexpr const char* two_lines = "type a\nkey Return\ntype b\n";

// One row is a document, a size unit, a zoom rate and a command, with the state expected of it.
// Neighbouring rows often sit on both sides of a limit: -100% is refused at 199 and allowed at
// 200, and +100% is allowed at 3100, giving 3200, and refused at 3101.
struct rule_case {
  const char* name;
  const char* script;
  std::int32_t unit;
  std::int32_t zoom;
  command_id id;
  bool enabled;
  bool checked;
  const char* caption;  // "caption" when the rule keeps the menu's
};

// The commands whose enabling, check mark or caption depends on the document's state.
const rule_case rule_cases[] = {
    {"cut needs a selection", letters, 2, 100, command_edit_cut, false, false, "caption"},
    {"cut with a selection", letters_selected, 2, 100, command_edit_cut, true, false, "caption"},
    {"copy as png needs a selection", letters, 2, 100, command_edit_copy_as_png, false, false, "caption"},
    {"select all of nothing", empty_doc, 2, 100, command_edit_select_all, false, false, "caption"},
    {"select all", letters, 2, 100, command_edit_select_all, true, false, "caption"},
    {"undo after typing", letters, 2, 100, command_edit_undo, true, false, "caption"},
    {"redo with nothing undone", letters, 2, 100, command_edit_redo, false, false, "caption"},
    {"convert TeX after x^2", tex_power, 2, 100, command_edit_convert_tex, true, false, "caption"},
    {"convert TeX without TeX", no_tex, 2, 100, command_edit_convert_tex, false, false, "caption"},
    {"speak all", letters, 2, 100, command_edit_speak_selection, true, false, "Sp&eak All\tShift+Ctrl+Alt+T"},
    {"speak the selection", letters_selected, 2, 100, command_edit_speak_selection, true, false,
     "Sp&eak Selection\tShift+Ctrl+Alt+T"},
    {"speak nothing", empty_doc, 2, 100, command_edit_speak_selection, false, false, "Sp&eak All\tShift+Ctrl+Alt+T"},
    {"web query of nothing", empty_doc, 2, 100, command_edit_wolfram_alpha_result, false, false, "caption"},
    {"10 pt in pt", letters_selected, 2, 100, command_size_10_pt, true, false, "10 pt"},
    {"10 pt in Q", letters_selected, 3, 100, command_size_10_pt, true, false, "12 q"},
    {"10 pt in mm", letters_selected, 4, 100, command_size_10_pt, true, false, "4 mm"},
    {"10 pt in in", letters_selected, 5, 100, command_size_10_pt, true, false, "0.175 in"},
    {"10 pt in pica", letters_selected, 6, 100, command_size_10_pt, true, false, "0p10"},
    {"6 pt in pica", letters_selected, 6, 100, command_size_6_pt, true, false, "0p6"},
    {"12 pt in an unknown unit", letters_selected, 9, 100, command_size_12_pt, true, true, "??"},
    {"12 pt checked at the default size", letters_selected, 2, 100, command_size_12_pt, true, true, "12 pt"},
    {"+1 pt in pt", letters_selected, 2, 100, command_size_plus_1_pt, true, false, "+1 pt\tCtrl+."},
    {"-0.1 in Q", letters_selected, 3, 100, command_size_minus_tenth_pt, true, false, "-0.1 q\tCtrl+Shift+,"},
    {"+0.5 mm", letters_selected, 4, 100, command_size_plus_1_pt, true, false, "+0.5 mm\tCtrl+."},
    {"+0.001 in", letters_selected, 5, 100, command_size_plus_tenth_pt, true, false, "+0.001 in\tCtrl+Shift+."},
    {"-1 pt in pica", letters_selected, 6, 100, command_size_minus_1_pt, true, false, "-1 pt"},
    {"steps need a selection", letters, 2, 100, command_size_plus_1_pt, false, false, "caption"},
    {"zoom 100 checked", letters, 2, 100, command_view_zoom_100, true, true, "caption"},
    {"zoom 150 unchecked at 100", letters, 2, 100, command_view_zoom_150, true, false, "caption"},
    {"-100% at 199", letters, 2, 199, command_view_zoom_minus_100, false, false, "caption"},
    {"-100% at 200", letters, 2, 200, command_view_zoom_minus_100, true, false, "caption"},
    {"+100% at 3100", letters, 2, 3100, command_view_zoom_plus_100, true, false, "caption"},
    {"+100% at 3101", letters, 2, 3101, command_view_zoom_plus_100, false, false, "caption"},
    {"+10% at 3190", letters, 2, 3190, command_view_zoom_plus_10, true, false, "caption"},
    {"+1% at 3200", letters, 2, 3200, command_view_zoom_plus_1, false, false, "caption"},
    {"reset fence height at 0", fence, 2, 100, command_fence_height_reset, false, false, "Reset Fence Height [0]"},
    {"increase fence height", fence, 2, 100, command_fence_height_increase, true, false, "caption"},
    {"fence commands outside a fence", letters, 2, 100, command_fence_alignment_rotate, false, false, "caption"},
    {"fence alignment in a fence", fence, 2, 100, command_fence_alignment, true, false, "caption"},
    {"integral height", integral, 2, 100, command_integral_height, true, false, "Change to Variable Height Integral"},
    {"integral height outside", letters, 2, 100, command_integral_height, false, false, "caption"},
    {"matrix row in a cell", matrix, 2, 100, command_matrix_add_row_above, true, false, "caption"},
    {"matrix row outside", letters, 2, 100, command_matrix_add_row_above, false, false, "caption"},
    {"change matrix", matrix, 2, 100, command_matrix_change, true, false, "caption"},
    {"add matrix with a selection", letters_selected, 2, 100, command_matrix_add, false, false, "caption"},
    {"line above in the first line", "type a\nkey Return\ntype b\nkey Up\n", 2, 100, command_line_above, false, false,
     "caption"},
    {"line above in the second line", two_lines, 2, 100, command_line_above, true, false, "caption"},
    {"line below in the last line", two_lines, 2, 100, command_line_below, false, false, "caption"},
    {"align left in one line", letters, 2, 100, command_format_align_left, false, false, "caption"},
    {"align left in two lines", two_lines, 2, 100, command_format_align_left, true, true, "caption"},
    {"align right in two lines", two_lines, 2, 100, command_format_align_right, true, false, "caption"},
    {"reset nudge, never nudged", letters_selected, 2, 100, command_nudge_reset, false, false, "caption"},
    {"reset nudge after a nudge", "type ab\nselect 0.0 0.2\nnudge left\n", 2, 100, command_nudge_reset, true, false,
     "caption"},
    {"bold with nothing selected", letters, 2, 100, command_style_bold, false, false, "caption"},
    {"italic checked on variables", letters_selected, 2, 100, command_style_italic, true, true, "caption"},
    {"plain unchecked on variables", letters_selected, 2, 100, command_style_plain, true, false, "caption"},
    {"define more styles", letters, 2, 100, command_style_define_more, false, false, "caption"},
    {"max width margin without a width", letters, 2, 100, command_view_show_width_margin, false, false, "caption"},
};

TEST(DocumentCommandRules, EnabledCheckedAndCaptionFollowTheDocument) {
  for (const rule_case& c : rule_cases) {
    command_fixture f;
    f.edit(c.script);
    // Set directly on the editor after the script, so the document is typed in the default unit
    // and only the command's rule sees this one.
    f.document->editor().size_unit = c.unit;
    f.zoom = c.zoom;
    // Only asks for the state and runs nothing, so the row describes the document just as the
    // script left it.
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
    // Skips rows that are not items, and items that the document commands did not register.
    if (row.kind != menu_row_kind::item || !f.registry.contains(row.id)) continue;
    // Relies on the help commands having consecutive ids from the home page to the question page;
    // an id placed between them would be skipped as well.
    if (row.id >= command_help_home_page && row.id <= command_help_ask_question) {
      continue;  // the help links need no document
    }
    EXPECT_FALSE(f.state(row.id).enabled) << row.caption;
    // Running is tried as well as asking, since a shortcut could reach a command without its menu
    // item being shown.
    EXPECT_FALSE(f.run(row.id)) << row.caption;
  }
}

TEST(DocumentCommands, FenceHeightStepsStopAtTheirLimitsAndCaptionTheHeight) {
  command_fixture f;
  f.edit(fence);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(f.run(command_fence_height_increase));
  EXPECT_EQ(f.state(command_fence_height_reset).caption, "Reset Fence Height [+3]");
  // Seven more steps after the first three reach the limit of 10.
  for (int i = 3; i < 10; ++i) ASSERT_TRUE(f.run(command_fence_height_increase));
  EXPECT_FALSE(f.state(command_fence_height_increase).enabled);
  // At the limit the registry itself refuses to run the command, so the caption below still reads
  // +10.
  EXPECT_FALSE(f.run(command_fence_height_increase));
  EXPECT_EQ(f.state(command_fence_height_reset).caption, "Reset Fence Height [+10]");
  ASSERT_TRUE(f.run(command_fence_height_reset));
  // Ten steps down end at -10 only if the reset went back to 0; from +10 they would end at 0.
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(f.run(command_fence_height_decrease));
  EXPECT_EQ(f.state(command_fence_height_reset).caption, "Reset Fence Height [-10]");
  EXPECT_FALSE(f.state(command_fence_height_decrease).enabled);
}

TEST(DocumentCommands, RotationsCycleThroughTheirValues) {
  command_fixture f;
  f.edit(fence);
  // There are six values, 0 to 5, so the seventh round shows the rotation coming back to where it
  // began.
  for (int i = 0; i < 7; ++i) {
    // The result is not checked, as the dialog is cancelled; only the value it was offered
    // matters.
    f.run(command_fence_alignment);  // the dialog, cancelled, shows the present alignment
    f.run(command_fence_alignment_rotate);
  }
  // A new fence starts centred (2).
  EXPECT_EQ(f.dialog_script.offered, (std::vector<std::int32_t>{2, 3, 4, 5, 0, 1, 2}));
}

TEST(DocumentCommands, CancelledLargeOperatorDialogKeepsThePresentAlignment) {
  command_fixture f;
  f.edit("template 8 0\ntype x\n");
  ASSERT_TRUE(f.state(command_largeop_alignment).enabled);
  ASSERT_TRUE(f.run(command_largeop_alignment_rotate));  // rotate: 0 becomes 1
  ASSERT_TRUE(f.run(command_largeop_alignment));         // cancelled: 1 is applied again
  // The second opening is the real check: had the cancelled dialog changed the alignment, it would
  // be offered something other than 1.
  ASSERT_TRUE(f.run(command_largeop_alignment));
  EXPECT_EQ(f.dialog_script.offered, (std::vector<std::int32_t>{1, 1}));
}

TEST(DocumentCommands, ConvertTexTurnsTheTypedTexIntoAnEquation) {
  command_fixture f;
  f.edit(tex_power);
  const std::string before = f.bytes();
  ASSERT_TRUE(f.run(command_edit_convert_tex));
  const std::string after = f.bytes();
  EXPECT_NE(after, before);
  EXPECT_EQ(after.find("^"), std::string::npos) << after;  // the caret was replaced by a superscript
  // A single undo must restore the text, so removing the typed TeX and inserting the equation
  // count as one step.
  ASSERT_TRUE(f.run(command_edit_undo));
  EXPECT_EQ(f.bytes(), before);
}

TEST(DocumentCommands, SizeStepsApplyOnlyWithinThreeAndOneHundredTwentyEightPoints) {
  command_fixture f;
  f.edit(letters_selected);
  // Sets the size directly because the test needs values just inside the limits; the selection
  // remains, as the steps need one.
  f.document->ApplyFontSize(3.5, false);
  EXPECT_FALSE(f.state(command_size_minus_1_pt).enabled);     // 2.5 pt would be too small
  EXPECT_TRUE(f.state(command_size_minus_tenth_pt).enabled);  // 3.4 pt is fine
  const std::string before = f.bytes();
  EXPECT_FALSE(f.run(command_size_minus_1_pt));
  EXPECT_EQ(f.bytes(), before);
  f.document->ApplyFontSize(127.5, false);
  // 128.5 pt would pass the upper limit of 128, while the tenth step gives 127.6 and is allowed.
  EXPECT_FALSE(f.state(command_size_plus_1_pt).enabled);
  EXPECT_TRUE(f.state(command_size_plus_tenth_pt).enabled);
}

TEST(DocumentCommands, PointSizeInMillimetresAppliesItsPoints) {
  command_fixture f;
  f.edit(letters_selected);
  f.document->editor().size_unit = 4;
  ASSERT_TRUE(f.run(command_size_10_pt));
  float size = 0;
  ASSERT_TRUE(f.document->editor().selection_point_size(size));
  // In this unit the command's caption is "4 mm", and 4 × 72 / 25.4 = 11.3386 points is what it
  // applies, not 10.
  EXPECT_NEAR(size, 11.3386, 1e-3);
  // The check mark compares with the converted size too, or it would be missing right after the
  // command was used.
  EXPECT_TRUE(f.state(command_size_10_pt).checked);
}

TEST(DocumentCommands, PointSizeWithoutSelectionAsksForOne) {
  command_fixture f;
  f.edit(letters);
  const std::string before = f.bytes();
  // Unlike the size steps, which are disabled without a selection, these two run and explain
  // themselves in a message.
  f.run(command_size_10_pt);
  f.run(command_size_other);
  ASSERT_EQ(f.prompt.messages.size(), 2u);
  // Searching backwards from position 0 can match only at the start, so this tests the beginning
  // of the message and leaves its ending free.
  EXPECT_EQ(f.prompt.messages[0].text.rfind("Please select a part before you apply this command.", 0), 0u);
  EXPECT_EQ(f.bytes(), before);
  // The message comes instead of the size dialog, not after it.
  EXPECT_TRUE(f.dialog_script.opened.empty());
}

TEST(DocumentCommands, ChangeSizeUnitChangesOnlyTheUnit) {
  command_fixture f;
  f.edit(letters_selected);
  const std::string before = f.bytes();
  f.dialog_script.size_unit = 4;
  ASSERT_TRUE(f.run(command_size_change_unit));
  EXPECT_EQ(f.document->editor().size_unit, 4);
  // The unit is stored in the profile as well as in the editor, so it outlasts this document.
  EXPECT_EQ(f.profile.get_int(platform::settings_section, "SizeUnit", 0), 4);
  EXPECT_EQ(f.bytes(), before);  // no size is applied with the unit
  EXPECT_EQ(f.state(command_size_10_pt).caption, "4 mm");
}

TEST(DocumentCommands, BoldItalicSetsBothOrClearsBoth) {
  // The rest is one chain in which every step starts from the styles that the step before it left.
  command_fixture f;
  f.edit(letters_selected);
  ASSERT_TRUE(f.run(command_style_italic));  // the variables were italic: now plain
  EXPECT_TRUE(f.state(command_style_plain).checked);
  ASSERT_TRUE(f.run(command_style_bold));         // bold only
  // With one of the two set, the command adds the missing one; it clears them only when both are
  // set, as the next run shows.
  ASSERT_TRUE(f.run(command_style_bold_italic));  // with only bold set: both
  EXPECT_TRUE(f.state(command_style_bold_italic).checked);
  ASSERT_TRUE(f.run(command_style_bold_italic));  // both set: neither, in one undo step
  EXPECT_TRUE(f.state(command_style_plain).checked);
  // One undo brings back both styles; two separate steps would have restored only one of them
  // here.
  ASSERT_TRUE(f.run(command_edit_undo));
  EXPECT_TRUE(f.state(command_style_bold_italic).checked);
}

TEST(DocumentCommands, ZoomStepsAndPresetsSetTheViewRate) {
  // 3190 + 10 just reaches the limit of 3200, while 3195 + 10 would pass it, so the rate stays
  // without a beep. Zoom in and zoom out beep instead when they leave the rate alone, as at 125
  // and 100.
  const struct {
    std::int32_t before;
    command_id id;
    std::int32_t after;
    int beeps;
  } cases[] = {
      {250, command_view_zoom_minus_100, 150, 0}, {3190, command_view_zoom_plus_10, 3200, 0},
      {3195, command_view_zoom_plus_10, 3195, 0}, {100, command_view_zoom_800, 800, 0},
      {150, command_view_zoom_in, 200, 0},        {125, command_view_zoom_in, 125, 1},
      {100, command_view_zoom_out, 100, 1},       {3200, command_view_zoom_out, 1600, 0},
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
  // The type of the first pair is written out because the element type of the list is deduced from
  // it; the other two are converted to it.
  for (const auto& [id, key] : {std::pair<command_id, const char*>{command_view_show_bounds, "SBound"},
                                {command_view_show_color_in_gray, "SColorInGray"},
                                {command_view_show_nudged_parts, "SNudgedParts"}}) {
    EXPECT_FALSE(f.state(id).checked) << key;
    ASSERT_TRUE(f.run(id));
    EXPECT_TRUE(f.state(id).checked) << key;
    // The default passed is the opposite of the expected value, 0 here and 1 below, so a key that
    // was never written fails both times.
    EXPECT_EQ(f.profile.get_int(platform::settings_section, key, 0), 1) << key;
    ASSERT_TRUE(f.run(id));
    EXPECT_EQ(f.profile.get_int(platform::settings_section, key, 1), 0) << key;
  }
  // The gray switch is also kept in the application's settings, which must follow it back to 0.
  EXPECT_EQ(f.app.settings.show_color_in_gray, 0);
}

TEST(DocumentCommands, CopyAsPngLeavesTheDocumentAndItsHistoryAlone) {
  command_fixture f;
  f.edit(letters_selected);
  const std::string before = f.bytes();
  // Both flags are taken before the copy, so that an undo step added by it, or a redo step lost to
  // it, would show.
  const bool could_undo = f.document->editor().actions.can_undo();
  const bool could_redo = f.document->editor().actions.can_redo();
  ASSERT_TRUE(f.run(command_edit_copy_as_png));
  ASSERT_TRUE(f.clipboard.has("image/png"));
  // The picture is put on the clipboard under two names, and both must hold the same bytes.
  EXPECT_EQ(f.clipboard.get("PNG"), f.clipboard.get("image/png"));
  // The equation's own format is left out, so a paste elsewhere takes the picture and not the
  // equation.
  EXPECT_FALSE(f.clipboard.has("CF_VELMORANT"));
  EXPECT_EQ(f.bytes(), before);
  EXPECT_EQ(f.document->editor().actions.can_undo(), could_undo);
  EXPECT_EQ(f.document->editor().actions.can_redo(), could_redo);
  ASSERT_TRUE(f.run(command_edit_undo));  // the typing is still the last step
  EXPECT_EQ(f.bytes().find("\\C(a)"), std::string::npos);
}

TEST(DocumentCommands, SpeakUsesTheVoiceOrAnEncodedWebPage) {
  command_fixture f;
  f.edit("type x+1\n");
  // With the settings as they start, the voice is used and no link is opened.
  ASSERT_TRUE(f.run(command_edit_speak_selection));
  ASSERT_EQ(f.voice_recorder.spoken.size(), 1u);
  EXPECT_FALSE(f.voice_recorder.spoken[0].empty());
  EXPECT_TRUE(f.links.empty());

  // The value 2 sends the text to the web page below, and 0 further down goes back to the voice.
  f.app.import_export.math_speech_use_link = 2;
  f.app.import_export.speech_default_link = "https://tts.example.org/say?q=";
  ASSERT_TRUE(f.run(command_edit_speak_selection));
  ASSERT_EQ(f.links.size(), 1u);
  // The address must begin with the configured link, with the spoken text added behind it.
  EXPECT_EQ(f.links[0].rfind("https://tts.example.org/say?q=", 0), 0u);
  EXPECT_EQ(f.links[0].find(' '), std::string::npos) << f.links[0];

  f.app.import_export.speech_default_link = "";  // nothing but a web page is opened
  ASSERT_TRUE(f.run(command_edit_speak_selection));
  // The count stays at 1 from the run before: an empty address opens nothing, though the command
  // still succeeds.
  EXPECT_EQ(f.links.size(), 1u);

  f.app.import_export.math_speech_use_link = 0;
  f.voice_recorder.has_voice = false;
  ASSERT_TRUE(f.run(command_edit_speak_selection));
  // The missing voice is reported to the user in a message, and the command still counts as run.
  ASSERT_EQ(f.prompt.messages.size(), 1u);
  EXPECT_EQ(f.prompt.messages[0].text.rfind("Built-in TTS Engine is not available", 0), 0u);
}

// Speak through espeak-ng into a WAV file: a RIFF header and samples that are not silence.
TEST(DocumentCommands, SpeakWritesAudioThroughEspeak) {
  // The process id keeps test processes that run at the same time from writing to the same file.
  const std::filesystem::path wav = std::filesystem::temp_directory_path() / ("velmorant-speak-" + std::to_string(::getpid()) + ".wav");
  command_fixture f;
  platform::espeak_speech espeak(wav);
  if (!espeak.available()) GTEST_SKIP() << "espeak-ng has no voice data here";
  // The fixture keeps only a pointer; the voice is a local of this test and is not used after its
  // end.
  f.voice_in_use = &espeak;
  f.edit("type x+1\n");
  ASSERT_TRUE(f.run(command_edit_speak_selection));
  // Read right after the command returns, so the voice must have finished the file by then.
  std::ifstream in(wav, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Removed before the assertions, so that a failed one does not leave the file behind.
  std::filesystem::remove(wav);
  // 44 bytes are the header, and 8000 bytes are 4000 samples of 16 bits, a quarter of a second at
  // 16,000 a second.
  ASSERT_GT(bytes.size(), 44u + 8000u);  // at least a quarter of a second at 16 kHz
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 4), "WAVE");
  int loudest = 0;
  // Starts behind the header and takes two bytes at a time; the i + 1 keeps an odd last byte from
  // being paired with one past the end.
  for (std::size_t i = 44; i + 1 < bytes.size(); i += 2) {
    // Each byte is made unsigned first, since a negative low byte would otherwise fill the high
    // half with ones when the two are joined.
    const auto sample = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8));
    // Widening to int first lets the lowest sample, -32768, have a positive counterpart.
    loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
  }
  EXPECT_GT(loudest, 1000);
}

TEST(DocumentCommands, WebQueryOpensTheEncodedQueryAddress) {
  command_fixture f;
  f.edit("type x+1=y\n");
  ASSERT_TRUE(f.run(command_edit_wolfram_alpha_result));
  ASSERT_EQ(f.links.size(), 1u);
  EXPECT_EQ(f.links[0].rfind("https://www.wolframalpha.com/input/?i=", 0), 0u);
  // A bare plus sign in a query stands for a space, so the typed plus must go as %2B, and the
  // equals sign as %3D.
  EXPECT_NE(f.links[0].find("%2B"), std::string::npos) << f.links[0];
  EXPECT_NE(f.links[0].find("%3D"), std::string::npos) << f.links[0];

  // Characters beyond ASCII go as their UTF-8, each byte percent-encoded once.
  command_fixture typed;
  typed.edit("type x\xc3\xa9\xe2\x8b\x85y\n");
  ASSERT_TRUE(typed.run(command_edit_wolfram_alpha_result));
  ASSERT_EQ(typed.links.size(), 1u);
  // The letter é gives C3 A9 and the dot operator E2 8B 85, while the spaces around them become
  // plus signs. Encoding twice would turn each percent sign into %25.
  EXPECT_TRUE(typed.links[0].ends_with("/input/?i=x+%C3%A9%E2%8B%85+y")) << typed.links[0];
}

TEST(DocumentCommands, MakeAClipAddsTheSelection) {
  command_fixture f;
  f.edit(letters_selected);
  ASSERT_TRUE(f.run(command_edit_make_clip));
  ASSERT_EQ(f.clips.size(), 1u);
  // The clip is stored as the program's own text, recognised here by its content group, and not as
  // a picture or plain text.
  EXPECT_NE(f.clips[0].find("\\CONTENT"), std::string::npos);
}

TEST(DocumentCommands, HelpLinksOpenTheirPages) {
  command_fixture f;
  for (const command_id id :
       {command_help_home_page, command_help_shortcut_keys, command_help_report_bug, command_help_ask_question}) {
    ASSERT_TRUE(f.run(id));
  }
  // One link for each command, in the order they were run, so index 1 is the shortcut page and 3
  // the question page.
  ASSERT_EQ(f.links.size(), 4u);
  EXPECT_EQ(f.links[1], "https://www.velmorant.example/support/WinShortcut.html");
  EXPECT_EQ(f.links[3], "https://www.velmorant.example/support/question.html");
}

// Every item of the main menu bar, on documents where it is enabled: nothing crashes, a command
// that changes the document is one undo step, and undo gives the bytes back.
TEST(DocumentCommands, EveryEnabledItemIsOneUndoStepThatUndoReverses) {
  struct fixture {
    const char* script;
    // Runs after the script for states that need more than typing, such as a fence height of 3,
    // without which the reset would stay disabled; null when nothing is needed.
    void (*prepare)(command_fixture&);
  };
  // Together these documents must enable every registered item at least once, apart from the four
  // named at the end. A new command that none of them enables makes the last check fail, and then
  // needs a document here.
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
      {two_lines, [](command_fixture& f) { f.document->editor().set_spacing(117, cunit(cunit::mm, 100)); }},
      {tex_power, nullptr},
  };
  std::set<command_id> ran;
  for (const fixture& fx : fixtures) {
    const char* const script = fx.script;
    for (const menu_row& row : menu_bar(menu_set::main)) {
      // Undo and Redo are the check itself; Insert Baseline when Exporting is a setting the
      // document's text carries, not a change of the equation.
      if (row.kind != menu_row_kind::item || row.id == command_edit_undo || row.id == command_edit_redo ||
          row.id == command_view_insert_baseline) {
        continue;
      }
      // Built anew for each item and document, because the item before may have changed the text,
      // the settings or the history.
      command_fixture f;
      f.edit(script);
      if (fx.prepare != nullptr) fx.prepare(f);
      // Gives the paste commands something to read.
      f.clipboard.set("CF_TEXT", "y");
      // Scripted answers let the dialogs finish, so their commands change the document instead of
      // stopping at a cancel.
      f.dialog_script.alignment = 2;
      f.dialog_script.other_size = 14.0f;
      f.dialog_script.size_unit = 3;
      f.dialog_script.fence_height = 4;
      f.dialog_script.font = command_dialogs::font_answer{"Times New Roman", true, true, false, true, 14, true};
      // Being disabled here is no failure, as another document may enable the item; only the set
      // checked at the end tells.
      if (!f.state(row.id).enabled) continue;
      const std::string before = f.bytes();
      ASSERT_TRUE(f.run(row.id)) << row.caption;
      ran.insert(row.id);
      const std::string after = f.bytes();
      // Commands such as zooming or copying leave the text alone and owe no undo step.
      if (after == before) continue;
      ASSERT_TRUE(f.document->editor().actions.can_undo()) << row.caption;
      // Calls the editor directly, so the check does not depend on the undo command's own rule.
      f.document->editor().undo();
      // Compared as a plain condition so that a failure prints the item and its document rather
      // than two long texts.
      EXPECT_TRUE(f.bytes() == before) << row.caption << " on " << script;
    }
  }
  std::set<command_id> never;
  command_fixture f;
  for (const menu_row& row : menu_bar(menu_set::main)) {
    // Collects the registered items that no document enabled, together with those the loop above
    // left out on purpose.
    if (row.kind == menu_row_kind::item && f.registry.contains(row.id) && !ran.contains(row.id)) never.insert(row.id);
  }
  // Define More Styles is never enabled; Undo and Redo are the check itself.
  EXPECT_EQ(never, (std::set<command_id>{command_view_insert_baseline, command_style_define_more, command_edit_undo,
                                         command_edit_redo}));
}

}  // namespace
