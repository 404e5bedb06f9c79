/*
 * Checks the own text of structural nodes by a round trip: a case builds a node, GenerateQjf
 * writes it, the engine's reader turns that string into a tree, the engine's writer writes the
 * tree, and the two strings are compared. Where the engine spells the same tree differently, the
 * expected string is adjusted first: a second template parameter, a blank after a comma, the
 * alignment of matrix columns. The leaves hold ready-made own text such as \C(a), because a leaf
 * writes its text unchanged. A string that the engine does not read comes back empty and so fails
 * the comparison under the name of its case.
 */
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/mybufferinputstream.h"
#include "convert/tree/cml_accent.h"
#include "convert/tree/cml_fence.h"
#include "convert/tree/cml_fraction.h"
#include "convert/tree/cml_integral.h"
#include "convert/tree/cml_long_arrow.h"
#include "convert/tree/cml_matrix.h"
#include "convert/tree/cml_multi_line.h"
#include "convert/tree/cml_multi_script.h"
#include "convert/tree/cml_phantom.h"
#include "convert/tree/cml_root.h"
#include "convert/tree/cml_script.h"
#include "convert/tree/cml_slot.h"
#include "convert/tree/cml_sum.h"
#include "convert/tree/cml_temp_box.h"
#include "convert/tree/cml_through.h"
#include "convert/tree/cml_under_over.h"
#include "convert/tree/cml_upper_lower_horizontal.h"
#include "convert/tree/cml_wide.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/tree/template_ids.h"
#include "platform/platform_doubles.h"
#include "structural_node_outputs.h"
#include "convert/cml_test_context.h"

namespace {

// The engine's reading of one element of own text, written back by the engine's writer; "" when it does not
// read.
std::string engine_rewritten(const std::string& text) {
  // The stream gets a pointer into the caller's string and its length in bytes, so text has to
  // stay alive and unchanged until the reading is done; as a reference parameter it does.
  mybufferinputstream stream(text.data(), static_cast<std::uint32_t>(text.size()));
  ceqn_import_mgr reader;
  // The reader is handed the address of a local stream, which is why the stream is declared before
  // the reader and outlives it.
  reader.set_stream(&stream);
  try {
    const ceq_ptr node(reader.read_content_element(0));
    // Unread bytes count as a failure too. Without this test a text of two elements would pass as
    // its first one, and that is why runs of elements are wrapped in a group before they come
    // here.
    if (node == nullptr || stream.available() != 0) return {};
    ceqn_export_mgr writer;
    mystring out;
    writer.write_element(out, node.get(), nullptr);
    // The view is copied into a new string because out ends with this block.
    return std::string(out.view());
  } catch (unsigned long) {
    // Only a thrown unsigned long becomes the empty string; an exception of another type leaves
    // the function and fails the test that called it.
    return {};
  }
}

// The engine writes the variant 0 of the middle-bar, integral and big-operator templates as a second
// template parameter, which the nodes leave out; both read as the same template.
std::string with_engine_variant(std::string text) {
  // The search text holds the closing parenthesis and the brace, so id 5 does not match the head
  // \T(52){ and a head that already has a second parameter stays as it is. For id 34, \T(34){
  // becomes \T(34,0){.
  for (int id : {5, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39}) {
    const std::string plain = "\\T(" + std::to_string(id) + "){";
    // The search goes on one character after the last hit. The new head no longer contains the old
    // one, so the loop ends, and nested templates with the same id are reached as well.
    for (std::size_t at = text.find(plain); at != std::string::npos; at = text.find(plain, at + 1)) {
      text.replace(at, plain.size(), "\\T(" + std::to_string(id) + ",0){");
    }
  }
  return text;
}

// A character as the own text writes it.
void put_char(CMlBox* box, char c) { put(box, std::string("\\C(") + c + ")"); }

// One row of a round-trip table. The node is built in the loop and not when the table is made, and
// the name labels a failed comparison.
struct OwnTextCase {
  const char* name;
  std::function<std::unique_ptr<CMlBase>()> build;
};

// Builds a node from its constructor arguments and puts a, b, c and so on into its child boxes in
// child order. The letters differ so that a slot the engine loses or moves shows up in the
// comparison.
template <typename Node, typename... Args>
std::unique_ptr<Node> filled(Args... args) {
  auto node = std::make_unique<Node>(args...);
  char c = 'a';
  // The letters are appended to the boxes and not to the node, so the child count stays the same
  // during the loop.
  for (std::size_t i = 0; i < node->GetChildCount(); ++i) {
    // A child that is not a box is skipped and uses up no letter, since c advances only in the
    // call.
    if (auto* box = dynamic_cast<CMlBox*>(node->GetChild(i))) put_char(box, c++);
  }
  return node;
}

// Every node writes own text that the engine reads into a tree which it writes back unchanged: the engine
// built the same tree.
TEST(StructuralNodesOwnText, ReadsBackThroughTheEngine) {
  // A named local stays until the test ends; an unnamed temporary would be gone before the first
  // node is built.
  installed_doubles doubles;
  const OwnTextCase cases[] = {
      {"stacked fraction", [] { return filled<CMlFraction>(6, -1); }},
      {"triple bar fraction", [] { return filled<CMlFraction>(6, 58); }},
      {"small fraction", [] { return filled<CMlFraction>(7, -1); }},
      {"diagonal fraction", [] { return filled<CMlFraction>(8, -1); }},
      {"slash fraction", [] { return filled<CMlFraction>(10, -1); }},
      {"long division", [] { return filled<CMlFraction>(13, -1); }},
      {"long division with quotient", [] { return filled<CMlFraction>(14, -1); }},
      {"stack without bar", [] { return filled<CMlFraction>(52, -1); }},
      {"reversed division", [] { return filled<CMlFraction>(55, -1); }},
      {"angle division", [] { return filled<CMlFraction>(60, -1); }},
      {"parentheses", [] { return filled<CMlFence>(0, 3, 4); }},
      {"left brace", [] { return filled<CMlFence>(1, 7, 8); }},
      {"right bar", [] { return filled<CMlFence>(2, 3, 22); }},
      {"middle bar", [] { return filled<CMlMid>(22); }},
      {"long arrow over", [] { return filled<CMlLongArrow>(42, 30); }},
      {"long arrow under", [] { return filled<CMlLongArrow>(41, 29); }},
      {"long arrow both", [] { return filled<CMlLongArrow>(40, 31); }},
      {"over brace", [] { return filled<CMlUpperLowerHorizontal>(3, 15); }},
      {"under brace", [] { return filled<CMlUpperLowerHorizontal>(4, 16); }},
      {"pile",
       [] {
         // The third argument makes the two lines that GetLine(0) and GetLine(1) then fill by
         // position.
         auto node = std::make_unique<CMlMultiLine>(0, 1, 2);
         put_char(node->GetLine(0), 'a');
         put_char(node->GetLine(1), 'b');
         return node;
       }},
      {"integral", [] { return filled<CMlIntegral>(30, true, 0, 1); }},
      {"double integral with limits", [] { return filled<CMlIntegral>(34, true, 0, 2); }},
      {"contour integral with subscript", [] { return filled<CMlIntegral>(31, true, 1, 1); }},
      {"stretchy integral", [] { return filled<CMlIntegral>(32, false, 1, 2); }},
      {"sum", [] { return filled<CMlSum>(39, 450); }},
      {"product", [] { return filled<CMlSum>(36, 389); }},
      {"union", [] { return filled<CMlSum>(35, 86); }},
      {"under arrow", [] { return filled<CMlUnderOver>(43, 30); }},
      {"over line", [] { return filled<CMlUnderOver>(46, 23); }},
      {"lone hat", [] { return filled<CMlAccent>(2, 12, -1); }},
      {"prime in template", [] { return filled<CMlAccent>(1, 5, 49); }},
  };
  const ImportParams params = linked(ImportParams());
  for (const OwnTextCase& c : cases) {
    const std::string text = c.build()->GenerateQjf(&params);
    // Only the expected side is adjusted. The sum, for example, is written with the head \T(39){,
    // and the engine answers with \T(39,0){.
    EXPECT_EQ(engine_rewritten(text), with_engine_variant(text)) << c.name;
  }
}

// The engine keeps one rule run per row, so each row here has one. Its columns take the
// matrix's alignments, as a layout would give them.
TEST(StructuralNodesOwnText, MatricesReadBackWithTheirRules) {
  installed_doubles doubles;
  CMlMatrix node(3, 4, 0, 1);
  char c = 'a';
  // The letters run down the columns, a to c in column 0 and d to f in column 1, because own text
  // stores a matrix column by column.
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 3; ++row) put_char(node.GetCell(row, column), c++);
  }
  // The last two arguments are the rule below the cell and the rule to its right. Marking columns
  // 1 and 2 below row 0 gives the single run \HL(23,0,1,2).
  for (int column : {1, 2}) node.SetCellFormat(0, column, 1, 0, 1, 0);
  node.SetCellFormat(1, 3, 1, 0, 1, 0);
  // The mark stands in the last row only, yet the rule is written for the full height, rows 0 to
  // 2, as \VL(22,2,0,2).
  node.SetCellFormat(2, 2, 1, 0, 0, 1);
  // Besides the rule right of column 0, this gives that column the alignment pair 0 and 2, which
  // own text writes in reverse order as \R(2,0).
  node.SetCellFormat(0, 0, 0, 2, 0, 1);
  const ImportParams params = linked(ImportParams());
  const std::string text = node.GenerateQjf(&params);
  EXPECT_NE(text.find("{\\HL(23,0,1,2)\\HL(23,1,3,3)\\VL(22,0,0,2)\\VL(22,2,0,2)\\R(2,0){"), std::string::npos)
      << text;
  // The engine's columns are expected with the matrix's pair, 0 and 1, written \R(1,0). The
  // columns' own heads in the expected text are therefore replaced by it.
  std::string columns_aligned = text;
  for (const std::string own : {"\\R(2,0){", "\\R(0,1){"}) {
    // Searching again from the same position still ends, because the new head equals neither of
    // the two searched ones.
    for (std::size_t at = columns_aligned.find(own); at != std::string::npos; at = columns_aligned.find(own, at)) {
      columns_aligned.replace(at, own.size(), "\\R(1,0){");
    }
  }
  EXPECT_EQ(engine_rewritten(text), columns_aligned);
}

TEST(ScriptAndDecorationNodesOwnText, ReadsBackThroughTheEngine) {
  installed_doubles doubles;
  const OwnTextCase cases[] = {
      {"under and over script", [] { return filled<CMlScript>(21); }},
      {"under script", [] { return filled<CMlScript>(22); }},
      {"over script", [] { return filled<CMlScript>(23); }},
      {"operator sub and sup", [] { return filled<CMlScript>(24); }},
      {"operator sub", [] { return filled<CMlScript>(25); }},
      {"operator sup", [] { return filled<CMlScript>(26); }},
      {"operator under and over", [] { return filled<CMlScript>(27); }},
      {"operator under", [] { return filled<CMlScript>(28); }},
      {"operator over", [] { return filled<CMlScript>(29); }},
      {"square root", [] { return filled<CMlRoot>(11); }},
      {"root with index", [] { return filled<CMlRoot>(12); }},
      {"right-to-left square root", [] { return filled<CMlRoot>(61); }},
      {"right-to-left root with index", [] { return filled<CMlRoot>(62); }},
      {"wide hat", [] { return filled<CMlWide>(523); }},
      {"wide triangle", [] { return filled<CMlWide>(525); }},
      {"box frame", [] { return filled<CMlTempBox>(0); }},
      {"partial frame", [] { return filled<CMlTempBox>(3); }},
      {"circle frame", [] { return filled<CMlTempBox>(7); }},
      {"rounded frame", [] { return filled<CMlTempBox>(10); }},
      {"slash through", [] { return filled<CMlThrough>(21, -1); }},
      {"cross through accent", [] { return filled<CMlThrough>(-1, 18); }},
      {"double line through", [] { return filled<CMlThrough>(25, -1); }},
  };
  const ImportParams params = linked(ImportParams());
  for (const OwnTextCase& c : cases) {
    const std::string text = c.build()->GenerateQjf(&params);
    // The roots write their template group with a blank after the comma, which the engine reads alike.
    std::string engine_form = text;
    // Erasing one character after the comma turns ", 0)" into ",0)". A text without this sequence
    // is compared as it is.
    if (const std::size_t at = engine_form.find(", 0)"); at != std::string::npos) engine_form.erase(at + 1, 1);
    EXPECT_EQ(engine_rewritten(text), engine_form) << c.name;
  }
}

// Nodes whose own text is a run of elements rather than one: the run, read as the content of a group,
// comes back unchanged.
TEST(ScriptAndDecorationNodesOwnText, RunsReadBackAsAGroup) {
  installed_doubles doubles;
  // Returns a builder for a node with the given script kinds before and after the base x. The
  // vectors are captured by value, since the parameters are gone when the builder runs.
  const auto scripts = [](std::vector<int> pre, std::vector<int> post) {
    return [=] {
      auto node = std::make_unique<CMlMultiScript>(static_cast<int>(pre.size()), static_cast<int>(post.size()));
      put_char(node->GetBase(), 'x');
      char c = 'a';
      // Both boxes of a pair get a letter whatever its kind, and the same counter runs on through
      // the scripts after the base.
      for (std::size_t i = 0; i < pre.size(); ++i) {
        node->SetPreScriptKind(static_cast<int>(i), pre[i]);
        put_char(node->GetPreSubscript(static_cast<int>(i)), c++);
        put_char(node->GetPreSuperscript(static_cast<int>(i)), c++);
      }
      for (std::size_t i = 0; i < post.size(); ++i) {
        node->SetPostScriptKind(static_cast<int>(i), post[i]);
        put_char(node->GetPostSubscript(static_cast<int>(i)), c++);
        put_char(node->GetPostSuperscript(static_cast<int>(i)), c++);
      }
      return std::unique_ptr<CMlBase>(std::move(node));
    };
  };
  const OwnTextCase cases[] = {
      {"subscript", scripts({}, {16})},
      {"superscript", scripts({}, {17})},
      {"sub and superscript", scripts({}, {15})},
      {"pre and post scripts", scripts({18, 19, 20}, {15, 16})},
      {"phantom",
       [] {
         auto node = std::make_unique<CMlPhantom>();
         node->AppendChild(leaf("\\C(a)"));
         node->AppendChild(leaf("\\S(5)"));
         return std::unique_ptr<CMlBase>(std::move(node));
       }},
      {"full slot", [] { return std::unique_ptr<CMlBase>(filled<CMlSlot>(template_slot_full)); }},
      {"symbol slot", [] { return std::unique_ptr<CMlBase>(filled<CMlSlot>(template_slot_symbol)); }},
  };
  const ImportParams params = linked(ImportParams());
  for (const OwnTextCase& c : cases) {
    std::string text = c.build()->GenerateQjf(&params);
    // engine_rewritten takes exactly one element, so a run is put into a \B{ } group. A text that
    // already begins with a group is left alone, as a second wrapping would change what is tested.
    if (!text.starts_with("\\B{")) text = "\\B{" + text + "}";
    EXPECT_EQ(engine_rewritten(text), text) << c.name;
  }
}

}  // namespace
