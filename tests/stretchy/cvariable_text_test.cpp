#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "core/mybufferinputstream.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/tree/cinfo.h"
#include "model/tree/stretchy_codes.h"
#include "stretchy/cvariable_fence.h"
#include "stretchy/cvariable_reader.h"
#include "stretchy_test_support.h"

namespace {

using stretchy_test::owned_tree;

constexpr std::string_view unsupported =
    "Found a Variable template that is not supported in this version. Please use a newer version.";

// Reads one stretchy symbol from the text after its "\V"; the code thrown, or 0, in `thrown`.
class VariableText : public testing::Test {
 protected:
  owned_tree read(std::string_view after_command, std::uint32_t level = 0) {
    text_ = std::string(after_command);
    mybufferinputstream stream(text_.data(), static_cast<std::uint32_t>(text_.size()));
    ceqn_import_mgr reader;
    reader.set_stream(&stream);
    thrown = 0;
    try {
      return owned_tree(read_variable(reader, level));
    } catch (unsigned long code) {
      thrown = code;
    }
    return nullptr;
  }

  std::string write(ceq* node) {
    mystring out;
    ceqn_export_mgr writer;
    writer.write_element(out, node, nullptr);
    return std::string(out.view());
  }

  stretchy_test::installed_services services;
  unsigned long thrown = 0;

 private:
  std::string text_;
};

TEST_F(VariableText, FormsRoundTripByteIdentical) {
  const char* const forms[] = {
      "\\V(3)",                   // left parenthesis
      "\\V(68)",                  // last code of the table
      "\\V(1,2)",                 // integral sign, two signs
      "\\V(43,3)",                // contour integral with arrow, three signs
      "\\V(38,3)",                // box frame of style 3
      "\\V(38,-64)",              // a negative value reads and writes as it stands
      "\\V(1,-2)",
      "\\V[,,2,,,,,,,](5)",       // explicit size level
      "\\V[,,,,,,,,5,](6)",       // colour
      "\\V[,,,,,,,,,,3](7)",      // background colour
      "\\V[32,-64,,,,,,,,](22)",  // nudge
      "\\V[,,,,,,,2,,](33)",      // bold
  };
  for (const std::string_view form : forms) {
    const owned_tree node = read(form.substr(2));
    ASSERT_NE(node, nullptr) << form;
    EXPECT_EQ(write(node.get()), form);
  }
}

TEST_F(VariableText, ReadingNormalisesWhatTheWriterDoesNotKeep) {
  const struct {
    const char* input;
    const char* written;
  } cases[] = {
      {"(60)", "\\V(25)"},            // the spare codes read as the double horizontal rule
      {"(61)", "\\V(25)"},
      {"(3,7)", "\\V(3)"},            // a plain class ignores further parameters
      {"(1,2.9)", "\\V(1,2)"},        // the number of signs is the leading integer
      {" ( 4 )", "\\V(4)"},
      {"[,,,,,,,1,](3)", "\\V(3)"},   // style bits without bold are dropped
  };
  for (const auto& c : cases) {
    const owned_tree node = read(c.input);
    ASSERT_NE(node, nullptr) << c.input;
    EXPECT_EQ(write(node.get()), c.written) << c.input;
  }
}

TEST_F(VariableText, AttributesAndLevelReachTheNode) {
  const owned_tree given = read("[5,6,2,,,,14,2,9,,4](38,3)", 1);
  ASSERT_NE(given, nullptr);
  EXPECT_EQ(given->kind, kind_stretchy);
  EXPECT_EQ(given->subtype, 38u);
  EXPECT_EQ(given->level, 2u);
  EXPECT_EQ(given->nudge().x, 5);
  EXPECT_EQ(given->nudge().y, 6);
  EXPECT_EQ(given->text().size(), 14.0f);
  EXPECT_EQ(given->text().style, 1);
  EXPECT_EQ(given->color(), 9u);
  EXPECT_EQ(given->back_color(), 4u);
  EXPECT_EQ(given->flags & stretchy_attribute_mask, stretchy_attribute_mask);
  const auto* const style = ceq_info_as<cinfo_boxstyle>(given.get());
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->style, 3);

  const owned_tree plain = read("(3)", 1);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->level, 1u);
  EXPECT_EQ(plain->flags & stretchy_attribute_mask, 0u);
}

TEST_F(VariableText, BadParameterListsFailWithSyntaxCode) {
  const char* const inputs[] = {
      "(1)",    // integral sign without its number of signs
      "(1,x)",  // a number of signs that is no number
      "(38)",   // box frame without its style
      "(38,)",  // an empty style
      "{3}",    // no parameter list
      "(abc)",  // no code
      "()",
  };
  for (const char* input : inputs) {
    EXPECT_EQ(read(input), nullptr) << input;
    EXPECT_EQ(thrown, 2u) << input;
  }
  EXPECT_TRUE(services.prompt.messages.empty());
}

TEST_F(VariableText, CodesOutsideTheTableAreRefusedWithTheMessage) {
  const char* const inputs[] = {"(69)", "(-2)", "(255)", "(4294967296)", "(99999999999999999999999)"};
  for (const char* input : inputs) {
    services.prompt.messages.clear();
    EXPECT_EQ(read(input), nullptr) << input;
    EXPECT_EQ(thrown, 0u) << input;
    ASSERT_EQ(services.prompt.messages.size(), 1u) << input;
    EXPECT_EQ(services.prompt.messages[0].text, unsupported);
  }
}

// An unknown fence side is written with the unsigned form of its code; reading that form (or
// -1) gives the unknown side back, so it survives a save and a load.
TEST_F(VariableText, UnknownFenceSideSurvivesWritingAndReading) {
  for (const char* input : {"(4294967295)", "(-1)"}) {
    const owned_tree node = read(input);
    ASSERT_NE(node, nullptr) << input;
    EXPECT_EQ(static_cast<std::int32_t>(node->subtype), stretchy_unknown);
    EXPECT_NE(ceq_info_as<cinfo_stretch>(node.get()), nullptr);
    mystring out;
    ceqn_export_mgr writer;
    cvariable_unknown_behaviour.write(writer, out, node.get());
    EXPECT_EQ(out.view(), "\\V(4294967295)") << input;
  }
  EXPECT_TRUE(services.prompt.messages.empty());
}

TEST_F(VariableText, ContentCommandReadsTheSymbol) {
  const std::string text = "\\V[,,3,,,,,,](8)";
  mybufferinputstream stream(text.data(), static_cast<std::uint32_t>(text.size()));
  ceqn_import_mgr reader;
  reader.set_stream(&stream);
  const owned_tree node(reader.read_content_element(0));
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->subtype, 8u);
  EXPECT_EQ(node->level, 3u);
}

}  // namespace
