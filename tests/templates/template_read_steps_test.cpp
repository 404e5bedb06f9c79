/*
 * Tests the small steps from which template readers are put together: taking a command word,
 * reading a slot, reading a symbol and converting an argument. They work on one shared stream
 * position, so a test also checks what is left to read. Bad input is reported by throwing an
 * unsigned long code.
 */
#include <cstdint>

#include <gtest/gtest.h>

#include "core/mystring.h"
#include "model/tree/ceq.h"
#include "model/owntext/qjf_errors.h"
#include "model/owntext/qjf_list.h"
#include "model/qjf_test_support.h"
#include "templates/ctempl_read.h"
#include "templates/template_text_support.h"

namespace {

// Turns a thrown code into a return value, with 0 for a call that throws nothing. Exceptions of
// other types are not caught and fail the test.
template <typename Call>
unsigned long code_of(Call call) {
  try {
    call();
  } catch (unsigned long code) {
    return code;
  }
  return 0;
}

// A command is taken only when it is the whole word asked for; otherwise it stays to be read.
TEST(TemplateReadSteps, ACommandIsTakenOnlyWhenItIsTheWordAsked) {
  const struct {
    const char* text;
    const char* word;
    bool taken;
    // Shows whether the command was consumed: after \V is taken from \V(3) the next byte is the
    // bracket, while a refused word leaves its backslash in place.
    char next;  // the byte left next
  } cases[] = {
      {R"( \V(3))", R"(\V)", true, '('},     {R"(\VS(3))", R"(\V)", false, '\\'},
      {R"(\V(3))", R"(\VS)", false, '\\'}, {"\r\n\\HL[", R"(\HL)", true, '['},
      {R"(\R{)", R"(\HL)", false, '\\'},
  };
  for (const auto& c : cases) {
    content_reader input(c.text);
    EXPECT_EQ(take_template_command(input.reader, c.word), c.taken) << c.text;
    EXPECT_EQ(input.stream.peek(), static_cast<std::uint8_t>(c.next)) << c.text;
  }

  // Blank input is a plain no, but a byte that starts no command is a syntax error.
  content_reader empty("  ");
  EXPECT_FALSE(take_template_command(empty.reader, R"(\B)"));
  content_reader no_command("{");
  EXPECT_EQ(code_of([&] { take_template_command(no_command.reader, R"(\B)"); }), qjf_error_syntax);
}

TEST(TemplateReadSteps, SlotsAreBoxesOrLinesOfTheGivenRoleAndLevel) {
  content_reader box(R"( \B{})");
  const tree slot(read_template_slot(box.reader, 2, 1));
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->kind, kind_box);
  EXPECT_EQ(slot->subtype, 2u);
  EXPECT_EQ(slot->level, 1u);

  // Lines are accepted as a slot too, and the node returned is the multibox itself.
  content_reader lines(R"(\M(1,0){\B{}})");
  const tree multibox(read_template_slot(lines.reader, 0, 0));
  ASSERT_NE(multibox, nullptr);
  EXPECT_EQ(multibox->kind, kind_multibox);

  content_reader other(R"(\V(3))");
  EXPECT_EQ(code_of([&] { read_template_slot(other.reader, 0, 0); }), qjf_error_syntax);
}

TEST(TemplateReadSteps, SymbolsMustBeStretchySymbolsOfAKnownCode) {
  content_reader symbol(R"( \V(3))");
  const tree node(read_template_symbol(symbol.reader, 1));
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->kind, kind_stretchy);
  EXPECT_EQ(node->subtype, 3u);

  // The three failures are another command, a code outside the known ones, and no command at all.
  for (const char* text : {R"(\B{})", R"(\V(69))", "{"}) {
    content_reader input(text);
    EXPECT_EQ(code_of([&] { read_template_symbol(input.reader, 0); }), qjf_error_syntax) << text;
  }
}

TEST(TemplateReadSteps, ArgumentsAreWholeNumbersOrASyntaxError) {
  // Spaces around a number are ignored, and index 3 lies past the end of the three items, which
  // counts as a syntax error like the x.
  const qjf_list items = qjf_list_of({"58", " -3 ", "x"});
  EXPECT_EQ(template_argument(items, 0), 58);
  EXPECT_EQ(template_argument(items, 1), -3);
  EXPECT_EQ(code_of([&] { template_argument(items, 2); }), qjf_error_syntax);
  EXPECT_EQ(code_of([&] { template_argument(items, 3); }), qjf_error_syntax);
}

}  // namespace
