#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "core/mybufferinputstream.h"
#include "convert/tree/cml_accent.h"
#include "convert/tree/cml_fence.h"
#include "convert/tree/cml_fraction.h"
#include "convert/tree/cml_integral.h"
#include "convert/tree/cml_long_arrow.h"
#include "convert/tree/cml_matrix.h"
#include "convert/tree/cml_multi_line.h"
#include "convert/tree/cml_sum.h"
#include "convert/tree/cml_under_over.h"
#include "convert/tree/cml_upper_lower_horizontal.h"
#include "model/ceq.h"
#include "model/ceq_free.h"
#include "model/ceqn_export_mgr.h"
#include "model/ceqn_import_mgr.h"
#include "platform/platform_doubles.h"
#include "structural_node_outputs.h"

namespace {

// The engine's reading of one element of own text, written back by the engine's writer; "" when it does not
// read.
std::string engine_rewritten(const std::string& text) {
  mybufferinputstream stream(text.data(), static_cast<std::uint32_t>(text.size()));
  ceqn_import_mgr reader;
  reader.set_stream(&stream);
  try {
    const ceq_ptr node(reader.read_content_element(0));
    if (node == nullptr || stream.available() != 0) return {};
    ceqn_export_mgr writer;
    mystring out;
    writer.write_element(out, node.get(), nullptr);
    return std::string(out.view());
  } catch (unsigned long) {
    return {};
  }
}

// The engine writes the variant 0 of the middle-bar, integral and big-operator templates as a second
// template parameter, which the nodes leave out; both read as the same template.
std::string with_engine_variant(std::string text) {
  for (int id : {5, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39}) {
    const std::string plain = "\\T(" + std::to_string(id) + "){";
    for (std::size_t at = text.find(plain); at != std::string::npos; at = text.find(plain, at + 1)) {
      text.replace(at, plain.size(), "\\T(" + std::to_string(id) + ",0){");
    }
  }
  return text;
}

// A character as the own text writes it.
void put_char(CMlBox* box, char c) { put(box, std::string("\\C(") + c + ")"); }

struct OwnTextCase {
  const char* name;
  std::function<std::unique_ptr<CMlBase>()> build;
};

template <typename Node, typename... Args>
std::unique_ptr<Node> filled(Args... args) {
  auto node = std::make_unique<Node>(args...);
  char c = 'a';
  for (std::size_t i = 0; i < node->GetChildCount(); ++i) {
    if (auto* box = dynamic_cast<CMlBox*>(node->GetChild(i))) put_char(box, c++);
  }
  return node;
}

// Every node writes own text that the engine reads into a tree which it writes back unchanged: the engine
// built the same tree.
TEST(StructuralNodesOwnText, ReadsBackThroughTheEngine) {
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
  const ImportParams params;
  for (const OwnTextCase& c : cases) {
    const std::string text = c.build()->GenerateQjf(&params);
    EXPECT_EQ(engine_rewritten(text), with_engine_variant(text)) << c.name;
  }
}

// The engine keeps one rule run per row, so each row here has one.
TEST(StructuralNodesOwnText, MatricesReadBackWithTheirRules) {
  installed_doubles doubles;
  CMlMatrix node(3, 4, 0, 1);
  char c = 'a';
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 3; ++row) put_char(node.GetCell(row, column), c++);
  }
  for (int column : {1, 2}) node.SetCellFormat(0, column, 1, 0, 1, 0);
  node.SetCellFormat(1, 3, 1, 0, 1, 0);
  node.SetCellFormat(2, 2, 1, 0, 0, 1);
  node.SetCellFormat(0, 0, 0, 2, 0, 1);
  const ImportParams params;
  const std::string text = node.GenerateQjf(&params);
  EXPECT_NE(text.find("{\\HL(23,0,1,2)\\HL(23,1,3,3)\\VL(22,0,0,2)\\VL(22,2,0,2)\\R(2,0){"), std::string::npos)
      << text;
  EXPECT_EQ(engine_rewritten(text), text);
}

}  // namespace
