/*
 * Checks the text form of rows by reading it into a tree with the import manager and writing it
 * back with the export manager. Fixture files have to come back byte for byte, while short inline
 * texts pin down single fields, the two head values of multi-line elements and the error codes for
 * malformed input. The tests own the trees they read through ceq_ptr, so these are freed when a
 * case ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/mybufferinputstream.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/owntext/qjf_errors.h"
#include "model/qjf_test_support.h"
#include "platform/platform_doubles.h"

namespace {

using tree = ceq_ptr;

const std::filesystem::path corpus = std::filesystem::path(VELMORANT_TEST_DATA) / "qjf";

// Binary mode keeps line ends as they are stored; text mode on Windows would turn CR LF into LF
// and spoil the byte comparison. A file that cannot be opened gives an empty string.
std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// One content element read from the text at level 0.
tree read_element(std::string_view text) {
  // The stream is handed a writable pointer into this copy, which stays alive until the element
  // has been read.
  std::string copy(text);
  mybufferinputstream stream(copy.data(), static_cast<std::uint32_t>(copy.size()));
  ceqn_import_mgr reader;
  reader.set_stream(&stream);
  return tree(reader.read_content_element(0));
}

std::string written(ceq* node) {
  ceqn_export_mgr writer;
  mystring out;
  writer.write_element(out, node, nullptr);
  return std::string(out.view());
}

std::vector<const ceq*> children(const ceq* node) {
  std::vector<const ceq*> out;
  for (const ceq* c = node->child; c != nullptr; c = c->next) out.push_back(c);
  return out;
}

class rows_text_test : public ::testing::Test {
 protected:
  installed_doubles doubles_;
};

TEST_F(rows_text_test, FixturesRoundTripByteIdentical) {
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("rows_")) continue;
    SCOPED_TRACE(name);
    ++seen;
    const std::string text = file_text(entry.path());
    const tree node = read_element(text);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(written(node.get()), text);
  }
  // Without a lower bound the test would pass on a folder that holds no file starting with
  // "rows_", since the loop body would never reach a comparison.
  EXPECT_GE(seen, 4);
}

// The spacings end up in the box's info and leave no node behind: the character is the one child,
// and its parent is the box itself.
TEST_F(rows_text_test, LineSpacingsAreTakenIntoTheBox) {
  const tree box = read_element(file_text(corpus / "rows_line_spacing.qjf"));
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->kind, kind_box);
  const auto& info = static_cast<const cinfo_box&>(*box->info());
  EXPECT_EQ(info.line_space_1, cunit(cunit::pt, 3.0f));
  EXPECT_EQ(info.line_space_2.value(), 0.0f);
  ASSERT_EQ(children(box.get()).size(), 1u);
  EXPECT_EQ(box->child->kind, kind_char);
  EXPECT_EQ(box->child->parent, box.get());
}

TEST_F(rows_text_test, BoxAttributesAreRead) {
  const tree box = read_element(file_text(corpus / "rows_box_attributes.qjf"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->level, 1u);
  EXPECT_EQ(box->color(), 3u);
  EXPECT_EQ(box->back_color(), 5u);
  EXPECT_NE(box->flags & flag_explicit_level, 0u);
  const std::vector<const ceq*> c = children(box.get());
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[2]->kind, kind_box);
  EXPECT_EQ(c[2]->level, 1u);
}

TEST_F(rows_text_test, MultilineValuesAndLines) {
  struct values_case {
    std::string_view text;
    std::int32_t first;
    std::int32_t second;
    std::size_t lines;
  };
  // A head value that is not a number reads as 0 without spoiling its neighbour: (x,7) gives 0 and
  // 7. The line count is the number of \B groups directly inside the braces.
  const values_case cases[] = {
      {"\\M(3,0){\\B{}\\B{}\\B{}}", 3, 0, 3},
      {"\\M(x,7){\\B{}}", 0, 7, 1},
      // An unknown command inside a line is passed over without taking the line's brace.
      {"\\M(0,0){\\B{\\ZZ(1)}\\B{}}", 0, 0, 2},
  };
  for (const values_case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    const tree node = read_element(c.text);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->kind, kind_multibox);
    const auto& info = static_cast<const cinfo_multibox&>(*node->info());
    EXPECT_EQ(info.first, c.first);
    EXPECT_EQ(info.second, c.second);
    EXPECT_EQ(children(node.get()).size(), c.lines);
  }
}

// Whatever value a head holds, the text written reads back to the same text.
TEST_F(rows_text_test, HeadValuesAreWrittenAsTheyWereRead) {
  // The third text holds both ends of the signed 32-bit range, so a value that was clamped,
  // wrapped or read as unsigned would come back as different text.
  for (const std::string_view text : {"\\M(-1,0){\\B{}}", "\\M(2,-7){\\B{}\\B{}}", "\\M(2147483647,-2147483648){\\B{}}",
                                      "\\R(-3,1){\\B{}}"}) {
    SCOPED_TRACE(std::string(text));
    const tree node = read_element(text);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(written(node.get()), text);
  }
}

TEST_F(rows_text_test, BadTextThrowsAndLeavesNothing) {
  struct error_case {
    std::string_view text;
    unsigned long code;
  };
  // Text that stops before its braces are closed gives the end-of-data code; a wrong head, a
  // missing brace or a child that is not a \B line gives the syntax code. In the sixth and eighth
  // cases one line is already complete when the error comes, so the reader fails with part of the
  // tree built.
  const error_case cases[] = {
      {"\\B[,,1]\\C(x)", qjf_error_syntax},
      {"\\B{\\C(x)", qjf_error_end_of_data},
      {"\\M(1){\\B{}}", qjf_error_syntax},
      {"\\M(0,0)\\B{}", qjf_error_syntax},
      {"\\M(0,0){\\C(x)}", qjf_error_syntax},
      {"\\M(0,0){\\B{}\\B{\\C(x)}", qjf_error_end_of_data},
      {"\\R(0,0){\\C(x)}", qjf_error_syntax},
      {"\\R(0,0){\\B{}\\M(1){}}", qjf_error_syntax},
  };
  for (const error_case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(qjf_thrown_code([&] { read_element(c.text); }), c.code);
  }
}

}  // namespace
