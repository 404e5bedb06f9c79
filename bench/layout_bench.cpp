/*
 * Times the layout of an equation of about a thousand nodes, once in full and once after a single
 * character change. The equation is generated as own text, read into a tree and laid out before
 * timing starts, so both benchmarks begin from a finished layout. The argument chooses the fonts:
 * 0 leaves the current services alone, 1 installs the real font engine for the whole run.
 */
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>

#include "real_fonts.h"

#include "core/mybufferinputstream.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceqn.h"
#include "model/owntext/ceqn_import_mgr.h"

namespace {

// Seven nodes: two characters, a script template holding a two-character row, and a space.
constexpr const char* unit = "\\C(a)\\C(+)\\T(59){\\B{\\C(x)\\C(2)}}\\SP(5)";
constexpr int units = 143;  // with the root: 1,002 nodes

std::string equation_text() {
  std::string content = "\\B{";
  for (int i = 0; i < units; ++i) content += unit;
  content += "}";
  return "\\INFORMATION\r{\r\\CREATOR(Bench)\r\\VERSION(5, 7, 0)\r}\r\\SETTING\r{\r\\BKCLR(0)\r}\r"
         "\\CONTENT\r{\r" + content + "\r}\r";
}

std::int64_t node_count(const ceq* node) {
  std::int64_t count = 0;
  // Siblings are walked in the loop and children by recursion, so the stack grows with nesting
  // depth, not row length.
  for (; node != nullptr; node = node->next) count += 1 + node_count(node->child);
  return count;
}

std::unique_ptr<ceqn> large_equation() {
  const std::string text = equation_text();
  mybufferinputstream stream(text.data(), static_cast<std::uint32_t>(text.size()));
  ceqn_import_mgr reader;
  auto eqn = std::make_unique<ceqn>();
  eqn->set_root(reader.import_document(&stream, 0));
  eqn->relayout(eqn->root());
  return eqn;
}

// The character in the middle of the top row.
ceq* middle_char(const ceq* root) {
  ceq* node = root->child;
  // A unit puts four nodes in the top row, 572 in all, so units * 2 = 286 steps reach the middle.
  // As 286 = 71 * 4 + 2, that node is a template, and the next loop moves on to a character.
  for (int i = 0; i < units * 2; ++i) node = node->next;
  while (node->kind != kind_char) node = node->next;
  return node;
}

void full_layout(benchmark::State& state) {
  // Declared before the equation so that the engine is in place for its first layout and outlives
  // it.
  const std::unique_ptr<installed_engine> fonts = state.range(0) != 0 ? std::make_unique<installed_engine>() : nullptr;
  const std::unique_ptr<ceqn> eqn = large_equation();
  for (auto _ : state) {
    eqn->relayout(eqn->root());
    benchmark::DoNotOptimize(eqn->root()->box);
  }
  state.SetLabel(std::string(fonts ? "real fonts, " : "fake fonts, ") + std::to_string(node_count(eqn->root())) +
                 " nodes");
}
BENCHMARK(full_layout)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Retyping one character in the middle of the equation, then the incremental pass.
void relayout_after_char_change(benchmark::State& state) {
  const std::unique_ptr<installed_engine> fonts = state.range(0) != 0 ? std::make_unique<installed_engine>() : nullptr;
  const std::unique_ptr<ceqn> eqn = large_equation();
  ceq* const changed = middle_char(eqn->root());
  for (auto _ : state) {
    // Switching between a and b makes every iteration a real change.
    changed->code = changed->code == 'a' ? 'b' : 'a';
    eqn->invalidate(changed);
    eqn->update_layout(eqn->root());
    benchmark::DoNotOptimize(eqn->root()->box);
  }
  state.SetLabel(std::string(fonts ? "real fonts, " : "fake fonts, ") + std::to_string(node_count(eqn->root())) +
                 " nodes");
}
BENCHMARK(relayout_after_char_change)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
