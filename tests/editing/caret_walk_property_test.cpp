#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editing/caret_test_support.h"
#include "editing/ceqn_editor.h"
#include "platform/platform_doubles.h"

namespace {

// Random own text: rows of letters, fractions, roots, fences and sub/superscripts nested a few
// levels, in a root box or a root of lines.
class document_maker {
 public:
  explicit document_maker(unsigned seed) : random_(seed) {}

  std::string document() {
    if (pick(3) != 0) return box(0);
    const int lines = 1 + pick(3);
    std::string text = "\\M(" + std::to_string(lines) + "," + std::to_string(pick(3)) + "){";
    for (int i = 0; i < lines; ++i) text += box(0);
    return text + "}";
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  std::string box(int depth) {
    std::string text = "\\B{";
    const int items = pick(depth == 0 ? 6 : 3);
    for (int i = 0; i < items; ++i) text += element(depth);
    return text + "}";
  }

  std::string element(int depth) {
    const int choice = depth >= 3 ? 0 : pick(7);
    switch (choice) {
      case 1: return "\\T(6){" + box(depth + 1) + box(depth + 1) + "\\V(23)}";
      case 2: return "\\T(11,0){" + box(depth + 1) + "\\V(0)}";
      case 3: return "\\T(0,2){" + box(depth + 1) + "\\V(3)\\V(4)}";
      case 4: return "\\T(17){" + box(depth + 1) + "}";
      case 5: return "\\T(15){" + box(depth + 1) + box(depth + 1) + "}";
      default: return std::string("\\C(") + static_cast<char>('a' + pick(26)) + ")";
    }
  }

  std::mt19937 random_;
};


// An editor holding the document with the caret in its first line.
std::unique_ptr<ceqn_editor> editor_for(const std::string& content) {
  auto e = editor_with_content(content);
  if (e != nullptr && e->root()->kind != kind_box) e->set_caret(e->root()->child, nullptr);
  return e;
}

TEST(CaretWalkProperty, RightVisitsEachPositionOnceAndLeftRetracesIt) {
  installed_doubles doubles;
  for (unsigned seed = 1; seed <= 300; ++seed) {
    const std::string content = document_maker(seed).document();
    const auto e = editor_for(content);
    ASSERT_NE(e, nullptr) << content;
    e->move_bottom();
    const std::string end = describe_caret(*e);
    e->move_top();
    std::vector<std::string> forward{describe_caret(*e)};
    std::set<std::string> seen{forward.back()};
    while (e->move_right()) {
      forward.push_back(describe_caret(*e));
      ASSERT_TRUE(seen.insert(forward.back()).second) << content << " visits " << forward.back() << " twice";
      ASSERT_LT(forward.size(), 10000u) << content;
    }
    EXPECT_EQ(forward.back(), end) << content;
    // Every position of the top-level lines is on the way.
    for (const ceq* line = e->root()->kind == kind_box ? e->root() : e->root()->child; line != nullptr;
         line = e->root()->kind == kind_box ? nullptr : line->next) {
      int index = 0;
      for (const ceq* n = line->child;; n = n->next, ++index) {
        EXPECT_TRUE(seen.contains(node_path(line) + " @" + std::to_string(index))) << content;
        if (n == nullptr) break;
      }
    }
    std::vector<std::string> backward{describe_caret(*e)};
    while (e->move_left()) backward.push_back(describe_caret(*e));
    EXPECT_EQ(std::vector<std::string>(backward.rbegin(), backward.rend()), forward) << content;
  }
}

// The middle of the caret line as the painter draws it: at the caret x from the left of the caret
// box's extent, over the extent's height.
mypoint caret_point(const ceqn_editor& e) {
  return {e.caret_box_rect.left + e.caret_extent_rect.left + e.caret_x,
          e.caret_box_rect.top + (e.caret_extent_rect.top + e.caret_extent_rect.bottom) / 2};
}

// The box lies in the subtree of a template.
bool inside(const ceq* box, const ceq* t) {
  if (t == nullptr || t->kind != kind_template) return false;
  for (const ceq* n = box; n != nullptr; n = n->parent) {
    if (n == t) return true;
  }
  return false;
}

TEST(CaretWalkProperty, AClickAtTheCaretPutsTheCaretThere) {
  installed_doubles doubles;
  int positions = 0;
  int exact = 0;
  for (unsigned seed = 1; seed <= 300; ++seed) {
    const std::string content = document_maker(seed).document();
    const auto e = editor_for(content);
    ASSERT_NE(e, nullptr) << content;
    e->move_top();
    do {
      const std::string where = describe_caret(*e);
      const ceq* const box = e->caret_box;
      const ceq* const node = e->caret_node;
      const mypoint centre = caret_point(*e);
      ASSERT_TRUE(e->click_at(centre)) << content << " at " << where;
      ++positions;
      if (describe_caret(*e) == where) {
        ++exact;
      } else {
        // Where a template meets the position, the edge of its slot is the same point: the click
        // may go into that template.
        const ceq* const right = node != nullptr ? node->next : box->child;
        const bool into_beside = inside(e->caret_box, node) || inside(e->caret_box, right);
        // Or the caret lands where its line passes through the same point.
        const mypoint landed = caret_point(*e);
        const bool same_point = landed.x == centre.x && e->caret_box_rect.top + e->caret_extent_rect.top <= centre.y &&
                                centre.y <= e->caret_box_rect.top + e->caret_extent_rect.bottom;
        EXPECT_TRUE(into_beside || same_point) << content << " at " << where << " clicked at " << centre.x << "," << centre.y
                                 << " gives " << describe_caret(*e);
      }
      e->set_caret(const_cast<ceq*>(box), const_cast<ceq*>(node));
    } while (e->move_right());
  }
  // Most positions are hit exactly; the rest lie on an edge a template shares.
  EXPECT_GT(exact * 20, positions * 17);
}

}  // namespace
