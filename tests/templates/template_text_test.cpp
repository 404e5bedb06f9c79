#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "model/tree/ceq.h"
#include "model/owntext/qjf_errors.h"
#include "templates/template_text_support.h"

namespace {

const std::filesystem::path corpus = std::filesystem::path(VELMORANT_TEST_DATA) / "qjf";

std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(TemplateText, FixturesRoundTripByteIdentical) {
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("templates_") || entry.path().extension() != ".qjc") continue;
    ++seen;
    const std::string text = file_text(entry.path());
    content_reader input(text);
    const tree node = input.read();
    ASSERT_NE(node, nullptr) << name;
    EXPECT_EQ(node->kind, kind_template) << name;
    EXPECT_EQ(written(node.get()), text) << name;
  }
  EXPECT_GE(seen, 6);
}

TEST(TemplateText, AttributesGiveNudgeColourAndExplicitLevel) {
  content_reader coloured(R"(\T[12,-8,,,,,,,3,](59){\B{}})");
  const tree a = coloured.read(1);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->nudge().x, 12);
  EXPECT_EQ(a->nudge().y, -8);
  EXPECT_EQ(a->color(), 3u);
  EXPECT_NE(a->flags & flag_explicit_color, 0u);
  EXPECT_EQ(a->flags & flag_explicit_level, 0u);
  EXPECT_EQ(a->level, 1u);  // the level of the box it is read into
  EXPECT_EQ(a->child->level, 4u);  // the operator level of Subscript
  EXPECT_EQ(a->child->subtype, 4u);

  content_reader explicit_level(R"(\T[,,1,,,,,,,](58){\B{\T(59){\B{}}}})");
  const tree b = explicit_level.read(0);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->level, 1u);
  EXPECT_NE(b->flags & flag_explicit_level, 0u);
  // The slots follow the template's own level, not the level of the surrounding box.
  EXPECT_EQ(b->child->level, 1u);
  EXPECT_EQ(b->child->child->child->level, 4u);
}

TEST(TemplateText, WithoutTheExplicitFlagTheLevelIsNotWritten) {
  content_reader input(R"(\T(58){\B{}})");
  const tree node = input.read(2);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->level, 2u);
  EXPECT_EQ(written(node.get()), R"(\T(58){\B{}})");
  node->set_flags(flag_explicit_level, true);
  EXPECT_EQ(written(node.get()), R"(\T[,,2,,,,,,,](58){\B{}})");
}

TEST(TemplateText, ASlotReadFromALinesGroupIsAMultiLineBox) {
  content_reader input(R"(\T(58){\M(1,0){\B{}\B{}}})");
  const tree node = input.read();
  ASSERT_NE(node, nullptr);
  ASSERT_NE(node->child, nullptr);
  EXPECT_EQ(node->child->kind, kind_multibox);
}

TEST(TemplateText, BadTemplatesFailWithTheSyntaxError) {
  const char* const cases[] = {
      R"(\T(51){\X{}})",         // another command word for the slot
      R"(\T(51)\B{}})",          // no "{" before the body
      R"(\T(51){\B{}])",         // no "}" after the body
      R"(\T(51){\B{})",          // the data ends inside the body
      R"(\T(51){})",             // no slot at all
      R"(\T(58){\B{}\B{}})",     // a second slot
      R"(\T(x){\B{}})",          // an id that is no number
      R"(\T(99999999999){\B{}})",  // an id too large for a number
      R"(\T(59){\B{\T(58){\Q}}})",  // a failure deep inside
      R"(\T(58))",               // no body
      R"(\T[x,,,,,,,,,](58){\B{}})",   // an attribute that is no number
      R"(\T[,,11,,,,,,,](58){\B{}})",  // a size level past the last one
  };
  for (const char* text : cases) EXPECT_EQ(thrown_code(text), qjf_error_syntax) << text;
}

TEST(TemplateText, UnknownIdsGiveNoNodeAndTheirBodyIsPassedOver) {
  for (const char* text : {R"(\T(64){\B{\T(58){\B{}}}}\T(58){\B{}})", R"(\T(-1){\B{}}\T(58){\B{}})"}) {
    content_reader input(text);
    EXPECT_EQ(input.read(), nullptr) << text;
    const tree next = input.read();
    ASSERT_NE(next, nullptr) << text;
    EXPECT_EQ(next->subtype, 58u) << text;
    EXPECT_EQ(next->parent, nullptr) << text;
  }
}

}  // namespace
