#include <cstdint>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "core/mybufferinputstream.h"
#include "model/ceq.h"
#include "model/ceq_free.h"
#include "model/ceqn.h"
#include "model/ceqn_import_mgr.h"
#include "platform/platform_doubles.h"

namespace {

constexpr std::string_view information = "\\INFORMATION{\\CREATOR(Test)\\VERSION(5, 7, 0)}";

std::string document(std::string_view settings, std::string_view content) {
  return std::string(information) + "\\SETTING{" + std::string(settings) + "\\BKCLR(0)}\\CONTENT{" +
         std::string(content) + "}";
}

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
  const hostile_layout_case cases[] = {
      {"a fence at the lowest height level", document("", "\\T(0,5,-2147483648){\\B{\\C(a)}\\V(3)\\V(4)}")},
      {"spacings of 1e30 pt", document("\\sp(1,2," + huge + ")\\sp(2,2," + huge + ")\\sp(5,2," + huge + ")", mixed)},
      {"spacings of 3e9 pt", document("\\sp(1,2,3000000000)\\sp(2,2,3000000000)\\sp(5,2,-3000000000)", mixed)},
      {"a full size of 1e30 pt", document("\\sz(0,2," + huge + ")\\sz(1,1," + huge + ")", mixed)},
      {"a run of chars as the whole content", document("", "\\S(0,0)")},
      {"a rule thickness of 1e30 percent", document("\\sp(7,1," + huge + ")\\sp(8,1,-" + huge + ")", mixed)},
  };
  for (const hostile_layout_case& c : cases) {
    SCOPED_TRACE(c.what);
    mybufferinputstream stream(c.text.data(), static_cast<std::uint32_t>(c.text.size()));
    ceqn_import_mgr reader;
    ceq* const root = reader.import_document(&stream, 0);
    ASSERT_NE(root, nullptr);
    ceqn eqn(nullptr);
    eqn.apply_settings(reader.settings());
    ceq_free(eqn.set_root(root));
    ceq* edited = root;
    while (edited->child != nullptr) edited = edited->child;
    for (const std::uint32_t rate : {100u, 400u}) {
      eqn.view_rate = rate;
      eqn.relayout(root);
      eqn.invalidate(edited);
      eqn.update_layout(root);
      EXPECT_LE(root->box.left, root->box.right);
      EXPECT_LE(root->box.top, root->box.bottom);
    }
  }
}

}  // namespace
