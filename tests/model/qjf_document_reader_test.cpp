/*
 * Drives the document reader over texts held in memory: whole documents, information sections
 * alone, and damaged ones. A small table of test commands takes the place of the real content
 * commands; its box reader calls back into the document reader for each child, which builds a tree
 * of boxes, characters and marks. Tests of whole documents go through import, which also checks
 * the finished tree. Others set a stream and call the section readers themselves, in the order
 * information, settings, content, to see the thrown code or the bytes left over. The installed
 * platform doubles hold the settings, record messages and supply the answers.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/mybufferinputstream.h"
#include "model/elements/celem_kinds.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_check.h"
#include "model/tree/ceq_free.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/owntext/qjf_errors.h"
#include "model/qjf_test_support.h"
#include "platform/platform_doubles.h"

namespace {

using tree = ceq_ptr;

// Test content commands: "\B{...}" a box of elements, "\C(x)" a character, "&" a mark.
ceq_ptr read_test_box(ceqn_import_mgr& reader, std::uint32_t level) {
  reader.skip_white_space();
  myinputstream& in = *reader.stream();
  if (in.get() != '{') throw qjf_error_syntax;
  tree box(ceq::create(kind_box, 0, 0));
  box->level = level;
  ceq* last = nullptr;
  // The loop has no end-of-data check of its own: it leaves at the closing brace or by an
  // exception from the reader, as when a text is cut off inside a box.
  while (true) {
    reader.skip_white_space();
    if (in.peek() == '}') {
      in.get();
      return box;
    }
    // Null means the element gave no node, as for a tab or an unknown word, and the loop goes on
    // without linking anything. The child has no owner between this release and the linking below,
    // so nothing in between may throw.
    ceq* const child = reader.read_content_element(level).release();
    if (child == nullptr) continue;
    child->parent = box.get();
    child->prev = last;
    (last != nullptr ? last->next : box->child) = child;
    last = child;
  }
}

// Needs a first list item of at least one character and keeps only that character. The cast
// through an unsigned byte keeps codes from 128 up from turning negative.
ceq_ptr read_test_char(ceqn_import_mgr& reader, std::uint32_t level) {
  qjf_list items;
  reader.read_list('(', ')', items);
  ceq_ptr node = ceq::create(kind_char, char_text, 0);
  {
    mychar changed = node->text();
    changed.code = static_cast<std::uint8_t>(items[0].front());
    node->set_text(changed);
  }
  node->level = level;
  return node;
}

// Reads nothing more from the stream, since the mark has no arguments or group.
ceq_ptr read_test_mark(ceqn_import_mgr&, std::uint32_t level) {
  ceq_ptr node = ceq::create(kind_align, 0, 0);
  node->level = level;
  return node;
}

// A behaviour that reads with one of the test readers above.
template <ceq_ptr (*read_node)(ceqn_import_mgr&, std::uint32_t)>
class test_reader : public ceqn_element {
 public:
  ceq_ptr read_element(ceqn_import_mgr& reader, std::uint32_t level) const override { return read_node(reader, level); }
};

// The command table holds the addresses of these objects, so they must live as long as the readers
// that are given the table.
const test_reader<read_test_box> test_box;
const test_reader<read_test_char> test_char;
const test_reader<read_test_mark> test_mark;

// The last two words are known to the table but give no node. That differs from a word such as \Q,
// which is absent from it and is skipped along with its arguments and group.
const qjf_content_command test_commands[] = {
    {"\\B", &test_box},
    {"\\C", &test_char},
    {"&", &test_mark},
    {"#", &inherited_behaviour},
    {"\\VP", &inherited_behaviour},
};

// Version 5, 7, 0 raises no version question even with the alert on, so documents built from this
// text read without a message.
constexpr std::string_view information = "\\INFORMATION\r{\r\\CREATOR(Test)\r\\VERSION(5, 7, 0)\r}\r";
// One command is needed here, because an empty settings section is refused as a frame error.
constexpr std::string_view settings = "\\SETTING\r{\r\\BKCLR(0)\r}\r";

std::string document(std::string_view content) {
  return std::string(information) + std::string(settings) + "\\CONTENT\r{\r" + std::string(content) + "\r}\r";
}

// Reads a text with a new reader; null means it was refused. The tree check runs on a refused text
// as well, so it must also give an empty answer for a null root.
tree import(std::string_view text, std::uint32_t level = 0, bool pasting = false) {
  mybufferinputstream stream(text.data(), static_cast<std::uint32_t>(text.size()));
  ceqn_import_mgr reader(test_commands);
  reader.set_pasting(pasting);
  tree root(reader.import_document(&stream, level));
  EXPECT_EQ(ceq_check(root.get()), "");
  return root;
}

// The kinds and character codes of a box's children, as text: "a", "b" for characters, "&".
std::string children_of(const ceq* box) {
  std::string out;
  for (const ceq* c = box->child; c != nullptr; c = c->next) {
    // Other kinds, such as a nested box, show as "?", so an unexpected child breaks the comparison
    // instead of going unseen.
    out += c->kind == kind_char ? static_cast<char>(c->text().code) : c->kind == kind_align ? '&' : '?';
  }
  return out;
}

// The level passed in must reach the root, and the blanks around the mark must give no children of
// their own.
TEST(QjfDocumentReader, ReadsTheThreeSections) {
  installed_doubles doubles;
  const tree root = import(document("\\B{\\C(a) & \\C(b)}"), 2);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->kind, kind_box);
  EXPECT_EQ(root->level, 2u);
  EXPECT_EQ(children_of(root.get()), "a&b");
}

TEST(QjfDocumentReader, SkipsBytesBeforeTheFirstBackslash) {
  installed_doubles doubles;
  const tree root = import("\xEF\xBB\xBF\r\n\r\n" + document("\\B{\\C(a)}"));
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(children_of(root.get()), "a");
}

TEST(QjfDocumentReader, ContentDispatch) {
  installed_doubles doubles;
  const struct {
    std::string_view content;
    std::string_view children;
  } cases[] = {
      // Unknown words are skipped with their attribute list, arguments and group.
      {"\\B{\\Q[1,2](a,b){\\C(z)}\\C(a)}", "a"},
      {"\\B{\\Q\\C(a)}", "a"},
      // Tabs and stray bytes give nothing.
      {"\\B{#\\C(a)#x}", "a"},
      // A phantom gives nothing and leaves what follows it to be read as content.
      {"\\B{\\VP\\C(a)}", "a"},
  };
  for (const auto& c : cases) {
    const tree root = import(document(c.content));
    ASSERT_NE(root, nullptr) << c.content;
    EXPECT_EQ(children_of(root.get()), c.children) << c.content;
  }
  // The content need not be a box: a lone character command becomes the root itself.
  const tree single = import(document("\\C(q)"));
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->kind, kind_char);
}

TEST(QjfDocumentReader, FrameErrorsGiveNoEquation) {
  installed_doubles doubles;
  const std::string content = "\\CONTENT{\\B{}}";
  // The texts have no section at all, a section that is missing, empty, misnamed or in the wrong
  // brackets, or an open end. In the last one the brace meant for the content closes the box, so
  // the content itself never ends.
  const std::string bad[] = {
      "",
      "no backslash at all",
      "\\SETTING{\\BKCLR(0)}" + content,
      "\\INFORMATION{}\\SETTING{\\BKCLR(0)}" + content,
      "\\INFORMATION(\\VERSION(5,7,0))\\SETTING{\\BKCLR(0)}" + content,
      std::string(information) + content,
      std::string(information) + "\\SETTING{}" + content,
      std::string(information) + std::string(settings),
      std::string(information) + std::string(settings) + "\\CONTENTS{\\B{}}",
      std::string(information) + std::string(settings) + "\\CONTENT{\\B{\\C(a)}",
      document("\\B{\\C(a)"),
  };
  for (const std::string& text : bad) EXPECT_EQ(import(text), nullptr) << text;
}

TEST(QjfDocumentReader, InformationCommands) {
  installed_doubles doubles;
  // Code 0 means nothing was thrown. Malformed text gives a syntax error, while text that runs out
  // inside the section gives end of data. Numbers are checked for range too: 99999999999 does not
  // fit 32 bits and is a syntax error.
  const struct {
    std::string_view text;
    unsigned long code;
  } cases[] = {
      {"\\INFORMATION{\\VERSION(5,7,0)}", 0},
      {"\\INFORMATION{\\TITLE(a\\)b{)}c)\\EXPLAIN(x{y)z})\\DATE(1, 2, 2024, 10:11:12)}", 0},
      {"\\INFORMATION{\\UNKNOWN[1](2){3}}", 0},
      {"\\INFORMATION{\\VERSION(5,7)}", qjf_error_syntax},
      {"\\INFORMATION{\\VERSION(5,x,0)}", qjf_error_syntax},
      {"\\INFORMATION{\\DATE(1, 2)}", qjf_error_syntax},
      {"\\INFORMATION{\\VERSION(99999999999,0,0)}", qjf_error_syntax},
      {"\\INFORMATION{}", qjf_error_syntax},
      {"\\INFORMATION \\VERSION(5,7,0)}", qjf_error_syntax},
      {"\\INFO{\\VERSION(5,7,0)}", qjf_error_syntax},
      {"\\INFORMATION{\\VERSION(5,7,0)", qjf_error_end_of_data},
      {"\\INFORMATION{\\VERSION(5,7,0", qjf_error_end_of_data},
  };
  for (const auto& c : cases) {
    mybufferinputstream stream(c.text.data(), static_cast<std::uint32_t>(c.text.size()));
    ceqn_import_mgr reader;
    reader.set_stream(&stream);
    // The section reader is called directly because import_document hides the code and gives only
    // a null tree.
    EXPECT_EQ(qjf_thrown_code([&] { reader.read_information(); }), c.code) << c.text;
  }
}

TEST(QjfDocumentReader, CreatorAndVersion) {
  installed_doubles doubles;
  const std::string_view text =
      "\\INFORMATION{\\CREATOR(Velmorant Mac v8\\, beta)\\VERSION( 5, 6 , 1 )}";
  mybufferinputstream stream(text.data(), static_cast<std::uint32_t>(text.size()));
  ceqn_import_mgr reader;
  reader.set_stream(&stream);
  reader.read_information();
  // The escaped comma is part of the creator's text and loses its backslash.
  EXPECT_EQ(reader.creator().view(), "Velmorant Mac v8, beta");
  EXPECT_TRUE(reader.creator_is_mac());
  // The three parts are weighted 100, 10 and 1, so 5, 6, 1 gives 500 + 60 + 1 = 561.
  EXPECT_EQ(reader.version_number(), 561);

  // A creator without its opener is reported and the section goes on.
  const std::string_view no_opener = "\\INFORMATION{\\CREATOR\\VERSION(2147483647,2147483647,2147483647)}";
  mybufferinputstream stream2(no_opener.data(), static_cast<std::uint32_t>(no_opener.size()));
  ceqn_import_mgr reader2;
  reader2.set_stream(&stream2);
  reader2.read_information();
  ASSERT_EQ(doubles.prompt.messages.size(), 1u);
  EXPECT_EQ(doubles.prompt.messages[0].text, "Invalid File Format!");
  EXPECT_FALSE(reader2.creator_is_mac());
  // With all parts at 2147483647 the sum is that number times 100 + 10 + 1, or 238370684817, which
  // needs 64-bit arithmetic.
  EXPECT_EQ(reader2.version_number(), 2147483647LL * 111);
}

// What a reader takes from an information section: the creator, its platform, the version, and the
// bytes it leaves for the settings.
struct information_taken {
  std::string creator;
  bool mac = false;
  std::int64_t version = 0;
  // Comparing the leftover bytes shows whether a section known from before moves the stream on
  // exactly as far as one read in full.
  std::string rest;
  bool operator==(const information_taken&) const = default;
};

void read_information_of(ceqn_import_mgr& reader, std::string_view text) {
  mybufferinputstream stream(text.data(), static_cast<std::uint32_t>(text.size()));
  reader.set_stream(&stream);
  reader.read_information();
  // The stream is local to this function, so the reader must not keep its address.
  reader.set_stream(nullptr);
}

// Reads `text`'s information section with a reader that has read `before`'s, if any, first; another
// reader reads `between`'s, if any, in between.
information_taken take_information(std::string_view before, std::string_view text, std::string_view between = {}) {
  ceqn_import_mgr reader;
  if (!before.empty()) read_information_of(reader, before);
  if (!between.empty()) {
    ceqn_import_mgr other;
    read_information_of(other, between);
  }
  mybufferinputstream stream(text.data(), static_cast<std::uint32_t>(text.size()));
  reader.set_stream(&stream);
  reader.read_information();
  return {std::string(reader.creator().view()), reader.creator_is_mac(), reader.version_number(),
          std::string(stream.window())};
}

// A section read whole is known again by its bytes, so what a reader takes from a section read
// after another must be what a reader on a new thread (which has read none) takes.
TEST(QjfDocumentReader, ASectionReadAfterAnotherGivesWhatAFreshReadGives) {
  installed_doubles doubles;
  const std::string win = "\\INFORMATION\n{\n\\CREATOR(Velmorant QJF converter Win v8.42)\n\\EXPLAIN()\n}\n";
  // This has the same length as the text above and differs only in the platform's three letters,
  // so matching by length or by the opening bytes would give the wrong creator.
  const std::string mac = "\\INFORMATION\n{\n\\CREATOR(Velmorant QJF converter Mac v8.42)\n\\EXPLAIN()\n}\n";
  const std::string versioned_win = "\\INFORMATION{\\CREATOR(Velmorant Win)\\VERSION(5, 6, 1)}";
  const std::string bare = "\\INFORMATION{\\DATE(1, 1, 1970, 00:00:00)}";
  const struct {
    const char* what;
    std::string known;   // read by another reader on the thread just before the text
    std::string before;  // read by the same reader
    std::string text;
  } cases[] = {
      {"the same section again", win, "", win + "\\SETTING{}"},
      {"a creator of the other platform", win, "", mac + "\\SETTING{}"},
      {"a section that goes on where the first ends", win, "",
       win.substr(0, win.size() - 2) + "\\VERSION(5, 6, 0)\n}\n"},
      {"a section that ends where the first goes on", versioned_win, "", "\\INFORMATION{\\CREATOR(Velmorant Win)}"},
      {"a version on a section known before", bare, "", "\\INFORMATION{\\VERSION(4, 0, 0)}"},
      {"no creator or version after a reader's first section", bare, versioned_win, bare},
      {"leading bytes before a known section", win, "", "\r\n" + win},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const information_taken after = take_information(c.before, c.text, c.known);
    information_taken fresh;
    // Joining at once makes sure the result is complete before it is compared, and that the two
    // threads do not use the doubles at the same time.
    std::thread([&] { fresh = take_information(c.before, c.text); }).join();
    EXPECT_EQ(after, fresh);
    // Here another reader has just read the very same text, so this covers the plain repeat for
    // every case.
    EXPECT_EQ(take_information(c.before, c.text, c.text), fresh);
  }
  EXPECT_TRUE(doubles.prompt.messages.empty());
}

// Reading a text without its parenthesis shows a message, each time the section is read.
TEST(QjfDocumentReader, ASectionWithAMessageShowsItEachTime) {
  installed_doubles doubles;
  for (const std::string_view text :
       {"\\INFORMATION{\\CREATOR\\VERSION(5,7,0)}", "\\INFORMATION{\\EXPLAIN\\VERSION(5,7,0)}"}) {
    SCOPED_TRACE(text);
    doubles.prompt.messages.clear();
    // Two readings must leave two messages; if the second took its result from the first, only one
    // would be shown.
    take_information("", text);
    take_information("", text);
    EXPECT_EQ(doubles.prompt.messages.size(), 2u);
  }
}

std::string versioned(std::string_view version, std::string_view creator = "Old One") {
  return "\\INFORMATION{\\CREATOR(" + std::string(creator) + ")\\VERSION(" + std::string(version) + ")}" +
         std::string(settings) + "\\CONTENT{\\B{}}";
}

TEST(QjfDocumentReader, VersionQuestions) {
  installed_doubles doubles;
  doubles.state.settings.alert_diff_format = 1;
  doubles.prompt.answers = {platform::message_answer::no};
  // The equation is read whatever the answer: No only stops later questions about older versions
  // and does not refuse the document.
  ASSERT_NE(import(versioned("5, 6, 0")), nullptr);
  ASSERT_EQ(doubles.prompt.messages.size(), 1u);
  const auto& asked = doubles.prompt.messages[0];
  EXPECT_EQ(asked.text,
            "This equation is created by an older version of Velmorant \n   Old One\n\nEquation may not look "
            "the same as the original.\n\nWould you like Velmorant to check older formats continuously?\n ");
  EXPECT_EQ(asked.buttons, platform::message_buttons::yes_no);
  EXPECT_EQ(asked.icon, platform::message_icon::information);

  // No turned the older-version question off for the run; the newer one still asks.
  ASSERT_NE(import(versioned("5, 6, 0")), nullptr);
  EXPECT_EQ(doubles.prompt.messages.size(), 1u);
  doubles.prompt.answers = {platform::message_answer::yes};
  ASSERT_NE(import(versioned("5, 8, 0")), nullptr);
  ASSERT_EQ(doubles.prompt.messages.size(), 2u);
  EXPECT_EQ(doubles.prompt.messages[1].text.rfind("This equation is created by a newer version of Velmorant! \n", 0), 0u);
  // Yes keeps the question on, so the same newer version asks again and makes the third message.
  doubles.prompt.answers = {platform::message_answer::yes};
  ASSERT_NE(import(versioned("5, 8, 0")), nullptr);
  EXPECT_EQ(doubles.prompt.messages.size(), 3u);
}

TEST(QjfDocumentReader, NoVersionQuestion) {
  installed_doubles doubles;
  doubles.state.settings.alert_diff_format = 1;
  // The question stays away for the matching version, a missing one, one whose first part is 0, a
  // paste, and with the alert setting off. The 5, 6, 0 text used for the last two does ask when
  // opened normally with the alert on.
  ASSERT_NE(import(versioned("5, 7, 0")), nullptr);
  ASSERT_NE(import(std::string("\\INFORMATION{\\CREATOR(x)}") + std::string(settings) + "\\CONTENT{\\B{}}"), nullptr);
  ASSERT_NE(import(versioned("0, 9, 9")), nullptr);
  ASSERT_NE(import(versioned("5, 6, 0"), 0, true), nullptr);
  doubles.state.settings.alert_diff_format = 0;
  ASSERT_NE(import(versioned("5, 6, 0")), nullptr);
  EXPECT_TRUE(doubles.prompt.messages.empty());
}

TEST(QjfDocumentReader, LongCreatorIsCutToFitTheMessage) {
  installed_doubles doubles;
  doubles.state.settings.alert_diff_format = 1;
  ASSERT_NE(import(versioned("5, 6, 0", std::string(3000, 'c'))), nullptr);
  ASSERT_EQ(doubles.prompt.messages.size(), 1u);
  const std::string& text = doubles.prompt.messages[0].text;
  // The creator alone has 3000 letters, so the message is held to 1023 characters. The intact
  // ending shows that the creator was shortened and not the words after it.
  EXPECT_EQ(text.size(), 1023u);
  EXPECT_EQ(text.substr(text.size() - 2), "\n ");
}

// A depth of 2 gives \B{\B{\C(x)}} as the content.
std::string nested_boxes(int depth) {
  std::string content;
  for (int i = 0; i < depth; ++i) content += "\\B{";
  content += "\\C(x)";
  for (int i = 0; i < depth; ++i) content += "}";
  return document(content);
}

TEST(QjfDocumentReader, NestingIsCapped) {
  installed_doubles doubles;
  // The character inside the innermost box is one level deeper than the boxes.
  EXPECT_NE(import(nested_boxes(qjf_max_nesting_depth - 1)), nullptr);
  EXPECT_EQ(import(nested_boxes(qjf_max_nesting_depth)), nullptr);
  // Far deeper nesting must be stopped by the same cap, before the recursion gets anywhere near
  // that depth.
  EXPECT_EQ(import(nested_boxes(10'000)), nullptr);

  const std::string deep = nested_boxes(qjf_max_nesting_depth);
  mybufferinputstream stream(deep.data(), static_cast<std::uint32_t>(deep.size()));
  ceqn_import_mgr reader(test_commands);
  // Reading section by section exposes the code behind the null result. The order is fixed, as
  // each call leaves the stream where the next section starts.
  reader.set_stream(&stream);
  reader.read_information();
  reader.read_settings();
  EXPECT_EQ(qjf_thrown_code([&] { tree(reader.read_content(0)); }), qjf_error_syntax);
}

TEST(QjfDocumentReader, EveryTruncationFailsCleanly) {
  installed_doubles doubles;
  const std::string text = document("\\B{\\C(a)\\B{\\C(b)&}\\Q[1]{\\C(c)}}");
  // The whole text must read first, so that the refusals below can only come from the cutting.
  ASSERT_NE(import(text), nullptr);
  // Every prefix that stops before the closing brace of the content.
  for (std::size_t n = 0; n < text.rfind('}'); ++n) {
    EXPECT_EQ(import(std::string_view(text).substr(0, n)), nullptr) << n;
  }
}

TEST(QjfDocumentReader, NullStreamGivesNothing) {
  ceqn_import_mgr reader;
  // Both entry points answer a null stream with their failure value, a null tree or false, rather
  // than by throwing.
  EXPECT_EQ(reader.import_document(nullptr, 0), nullptr);
  EXPECT_FALSE(reader.import_settings(nullptr));
}

}  // namespace
