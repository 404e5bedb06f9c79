/*
 * Covers the path from a printf format to a message box: the check of a format against its
 * argument types, the formatting itself, and the box shown with the result. The box cases install
 * doubles first, so that message_box_printf reaches a recording prompt whose messages can be
 * inspected afterwards. The last case checks that prompt's own rules, since the other cases rely
 * on its counters.
 */
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform_doubles.h"
#include "platform/printf_format.h"

namespace {

using platform::message_answer;
using platform::message_buttons;
using platform::printf_detail::arg_kind;

TEST(PrintfFormat, AcceptsOnlyFormatsThatFitTheArgumentTypes) {
  struct format_case {
    const char* format;
    // The arguments in call order. A '*' for width or precision takes one of its own, ahead of the
    // value it applies to.
    std::vector<arg_kind> kinds;
    bool fits;
  };
  const arg_kind i = arg_kind::small_integer;
  const arg_kind l = arg_kind::long_integer;
  const arg_kind ll = arg_kind::long_long_integer;
  const arg_kind f = arg_kind::floating;
  const arg_kind s = arg_kind::text;
  const arg_kind other = arg_kind::unsupported;
  // For example, "%*d|%.*s|%*.*f" needs 2 + 2 + 3 = 7 arguments. %hd and %hhu take a small integer
  // because short and char are promoted to int in a variadic call. A lone "%" at the end, a length
  // without a conversion, %n, %p and %ls are refused whatever is passed.
  const format_case cases[] = {
      {"plain text", {}, true},
      {"100%%", {}, true},
      {"%d %u %x %c", {i, i, i, i}, true},
      {"%-08.3f|%+e|%g", {f, f, f}, true},
      {"%s   %s\n\n%s\n ", {s, s, s}, true},
      {"%*d|%.*s|%*.*f", {i, i, i, s, i, i, f}, true},
      {"%ld %lld %hd %hhu %lf", {l, ll, i, i, f}, true},
      {"%d", {}, false},
      {"%d", {i, i}, false},
      {"%s", {i}, false},
      {"%d", {s}, false},
      {"%d", {l}, false},
      {"%ld", {i}, false},
      {"%f", {i}, false},
      {"%c", {s}, false},
      {"%ls", {s}, false},
      {"%n", {i}, false},
      {"%p", {s}, false},
      {"%*d", {f, i}, false},
      {"%d", {other}, false},
      {"50%", {}, false},
      {"%l", {l}, false},
  };
  for (const auto& c : cases) {
    // format_error returns null when the format fits, and otherwise a message.
    const bool fits = platform::printf_detail::format_error(c.format, c.kinds.data(), c.kinds.size()) == nullptr;
    EXPECT_EQ(fits, c.fits) << '"' << c.format << '"';
  }
}

TEST(FormatText, PrintsNumbersInTheCLocaleWhateverTheProcessLocale) {
  // test_main sets the caller's locale; a German one would write "2,50" through plain printf.
  EXPECT_EQ(platform::format_text("%.2f|%g|%d", 2.5, 0.25, -3), "2.50|0.25|-3");
}

TEST(FormatText, NullTextPrintsAsEmptyText) {
  const char* none = nullptr;
  EXPECT_EQ(platform::format_text("[%s][%s]", none, "x"), "[][x]");
}

TEST(MessageBoxPrintf, ShowsTheFormattedTextInAnOkBox) {
  installed_doubles doubles;
  const char* from_outside = "%s%n%d";  // outside text is only ever an argument
  EXPECT_EQ(platform::message_box_printf("Error while Exporting!!\n%s from %s.", from_outside, "CMlLatex"),
            message_answer::ok);
  ASSERT_EQ(doubles.prompt.messages.size(), 1u);
  // The argument's percent signs come out unchanged, which shows that the finished text is not
  // used as a format a second time.
  EXPECT_EQ(doubles.prompt.messages[0].text, "Error while Exporting!!\n%s%n%d from CMlLatex.");
  EXPECT_EQ(doubles.prompt.messages[0].buttons, message_buttons::ok);
  EXPECT_EQ(doubles.prompt.unscripted_questions, 0);
}

TEST(MessageBoxPrintf, CutsTheTextToTheBufferOf1024Bytes) {
  installed_doubles doubles;
  // The buffer's last byte is the terminator, leaving 1023 for text: the prefix takes 21, so 1002
  // of the 1500 letters remain. The second call fills those 1023 bytes exactly and loses nothing.
  const std::string long_name(1500, 'x');
  platform::message_box_printf("Invalid File Format! %s", long_name.c_str());
  platform::message_box_printf("%s", std::string(1023, 'y').c_str());
  ASSERT_EQ(doubles.prompt.messages.size(), 2u);
  EXPECT_EQ(doubles.prompt.messages[0].text, "Invalid File Format! " + std::string(1002, 'x'));
  EXPECT_EQ(doubles.prompt.messages[1].text.size(), 1023u);
}

TEST(ScriptedPrompt, AnswersQuestionsFromTheScriptThenNo) {
  platform::scripted_prompt prompt;
  prompt.answers = {message_answer::yes};
  EXPECT_EQ(prompt.show("older?", message_buttons::yes_no, platform::message_icon::information),
            message_answer::yes);
  // An OK box is answered without using the script and does not count as a question, so only the
  // next yes_no box, with the script used up, raises unscripted_questions.
  EXPECT_EQ(prompt.show("note", message_buttons::ok, platform::message_icon::none), message_answer::ok);
  EXPECT_EQ(prompt.show("newer?", message_buttons::yes_no, platform::message_icon::information), message_answer::no);
  prompt.beep();
  EXPECT_EQ(prompt.unscripted_questions, 1);
  EXPECT_EQ(prompt.messages.size(), 3u);
  EXPECT_EQ(prompt.beeps, 1);
}

}  // namespace
