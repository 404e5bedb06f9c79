#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/mybufferinputstream.h"
#include "core/myrect.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_check.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceqn.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "platform/platform_doubles.h"

namespace {

constexpr std::string_view information = "\\INFORMATION{\\CREATOR(Test)\\VERSION(5, 7, 0)}";

std::string document(std::string_view settings, std::string_view content) {
  return std::string(information) + "\\SETTING{" + std::string(settings) + "\\BKCLR(0)}\\CONTENT{" +
         std::string(content) + "}";
}

// A document read and given to an equation, laid out as an editor would: a full pass, then the
// incremental one after an edit at the deepest first node.
class laid_out_document {
 public:
  explicit laid_out_document(const std::string& text) {
    mybufferinputstream stream(text.data(), static_cast<std::uint32_t>(text.size()));
    ceqn_import_mgr reader;
    ceq_ptr owned_root = reader.import_document(&stream, 0);
    ceq* const root = owned_root.get();
    if (root == nullptr) return;
    eqn_.apply_settings(reader.settings());
    eqn_.set_root(std::move(owned_root));
    EXPECT_EQ(ceq_check(root), "");
  }

  ceq* root() const { return eqn_.root(); }

  void lay_out_at(std::uint32_t rate) {
    ceq* edited = root();
    while (edited->child != nullptr) edited = edited->child;
    eqn_.view_rate = rate;
    eqn_.relayout(root());
    eqn_.invalidate(edited);
    eqn_.update_layout(root());
    EXPECT_EQ(ceq_check(root()), "");
  }

 private:
  ceqn eqn_{nullptr};
};

// Every node's box in tree order.
std::vector<myrect> boxes_of(const ceq* node) {
  std::vector<myrect> out;
  for (; node != nullptr; node = node->next) {
    out.push_back(node->box);
    const std::vector<myrect> below = boxes_of(node->child);
    out.insert(out.end(), below.begin(), below.end());
  }
  return out;
}

// Content that reads as one equation line holding the nodes.
std::string line(std::string_view nodes) { return "\\T(58){\\B{" + std::string(nodes) + "}}"; }

struct hostile_layout_case {
  const char* what;
  std::string text;
};

// Documents that read, but hold lengths or levels far outside anything real. Laying them out
// must end without a sanitizer report; the sanitizers abort the test on any.
TEST(HostileLayout, ExtremeDocumentsLayOutWithoutAReport) {
  installed_doubles doubles;
  const std::string huge = "1" + std::string(30, '0');  // 1e30
  const std::string fence = "\\T(0,2){\\B{\\C(b)}\\V(3)\\V(4)}";
  const std::string mixed = "\\C(a)" + fence + "\\T(7,0){\\B{\\C(x)}\\B{\\C(y)}}\\M(3,0){\\B{\\C(p)}\\B{\\C(q)}}";
  // Class spaces in a subscript row shrink by its size over the Full size.
  const std::string script_row = line("\\C(x)\\T(16){\\B{\\C(a)\\C(=)\\C(b)}}\\C(=)\\C(y)");
  const hostile_layout_case cases[] = {
      {"a fence at the lowest height level", document("", "\\T(0,5,-2147483648){\\B{\\C(a)}\\V(3)\\V(4)}")},
      {"spacings of 1e30 pt", document("\\sp(1,2," + huge + ")\\sp(2,2," + huge + ")\\sp(5,2," + huge + ")", mixed)},
      {"spacings of 3e9 pt", document("\\sp(1,2,3000000000)\\sp(2,2,3000000000)\\sp(5,2,-3000000000)", mixed)},
      {"a full size of 1e30 pt", document("\\sz(0,2," + huge + ")\\sz(1,1," + huge + ")", mixed)},
      {"a run of chars as the whole content", document("", "\\S(0,0)")},
      {"a rule thickness of 1e30 percent", document("\\sp(7,1," + huge + ")\\sp(8,1,-" + huge + ")", mixed)},
      {"a Full size in percent", document("\\sz(0,1,70)", script_row)},
      {"a Full size of 0 pt", document("\\sz(0,2,0)", script_row)},
      {"a Full size as a plain number", document("\\sz(0,0,12)", script_row)},
  };
  for (const hostile_layout_case& c : cases) {
    SCOPED_TRACE(c.what);
    laid_out_document laid_out(c.text);
    ASSERT_NE(laid_out.root(), nullptr);
    for (const std::uint32_t rate : {100u, 400u}) {
      laid_out.lay_out_at(rate);
      const ceq* const root = laid_out.root();
      EXPECT_LE(root->box.left, root->box.right);
      EXPECT_LE(root->box.top, root->box.bottom);
    }
  }
}

// A Full size given in percent has no base; it is taken of 12 pt, so the document lays out as
// with the same size in points, where it used to lay out with a Full size of 0 and divide by it.
TEST(HostileLayout, FullSizeInPercentLaysOutAsItsSizeInPoints) {
  installed_doubles doubles;
  const std::string content = line("\\C(x)\\T(16){\\B{\\C(a)\\C(=)\\C(b)\\C(+)\\C(c)}}\\C(=)\\C(y)");
  laid_out_document in_percent(document("\\sz(0,1,70)", content));
  laid_out_document in_points(document("\\sz(0,2,8.4)", content));
  ASSERT_NE(in_percent.root(), nullptr);
  ASSERT_NE(in_points.root(), nullptr);
  for (const std::uint32_t rate : {100u, 400u}) {
    SCOPED_TRACE(rate);
    in_percent.lay_out_at(rate);
    in_points.lay_out_at(rate);
    const std::vector<myrect> boxes = boxes_of(in_percent.root());
    EXPECT_EQ(boxes, boxes_of(in_points.root()));
    EXPECT_GT(in_percent.root()->box.width(), 0);
  }
}

}  // namespace
