/*
 * Checks that holders of equal values point at one shared record, that holders stay independent of
 * each other, and that records survive concurrent use. One baseline value feeds the tests, which
 * wrap it in a holder and compare records by address and by content.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "core/shared_mychar.h"

namespace {

// Each field set here is changed by one case below to a different value, for example advance 7 to
// 8.
mychar measured_a() {
  mychar c;
  c.face = "Times New Roman";
  c.style = myfont::style_italic;
  c.set_size(12.0f);
  c.ascent = 11;
  c.descent = 3;
  c.leading = 0.5f;
  c.code = 'a';
  c.advance = 7;
  c.bearing = 1;
  c.set_glyph_box(0, -1, 6, 8);
  return c;
}

shared_mychar held(const mychar& value) {
  shared_mychar out;
  out.set(value);
  return out;
}

TEST(SharedMyChar, EqualValuesShareOneRecordAndEveryFieldTellsValuesApart) {
  const shared_mychar a = held(measured_a());
  // The temporary holder lives until the end of this statement, so both holders exist during the
  // comparison and equal addresses mean real sharing, not reused memory.
  EXPECT_EQ(&held(measured_a()).get(), &a.get());

  const struct {
    const char* field;
    std::function<void(mychar&)> change;
  } cases[] = {
      {"face", [](mychar& c) { c.face = "Arial"; }},
      {"style", [](mychar& c) { c.style = myfont::style_bold; }},
      {"size", [](mychar& c) { c.set_size(12.5f); }},
      {"ascent", [](mychar& c) { c.ascent = 12; }},
      {"descent", [](mychar& c) { c.descent = 4; }},
      {"leading", [](mychar& c) { c.leading = -0.5f; }},
      {"code", [](mychar& c) { c.code = 'b'; }},
      {"advance", [](mychar& c) { c.advance = 8; }},
      {"bearing", [](mychar& c) { c.bearing = 0; }},
      {"glyph box", [](mychar& c) { c.set_glyph_box(0, -1, 6, 9); }},
  };
  for (const auto& c : cases) {
    mychar other = measured_a();
    c.change(other);
    const shared_mychar b = held(other);
    EXPECT_NE(&b.get(), &a.get()) << c.field;
    // Comparing content as well shows that the new record holds the changed value, not merely that
    // its address is new.
    EXPECT_TRUE(shared_mychar::same(b.get(), other)) << c.field;
    EXPECT_FALSE(shared_mychar::same(b.get(), a.get())) << c.field;
  }
}

// A holder set anew leaves the others with the value they held.
TEST(SharedMyChar, SettingOneHolderLeavesItsSharers) {
  shared_mychar a = held(measured_a());
  const shared_mychar copy = a;
  mychar bold = measured_a();
  bold.style = myfont::style_bold;
  a.set(bold);
  EXPECT_EQ(copy.get().style, myfont::style_italic);
  EXPECT_EQ(a.get().style, myfont::style_bold);
  // The italic record now has only copy to keep it, which the last check reads through.
  a.set(mychar());
  EXPECT_TRUE(shared_mychar::same(a.get(), mychar()));
  EXPECT_EQ(copy.get().face.view(), "Times New Roman");
}

// Threads take and drop the same few values at once: a record freed while another thread finds
// it in the table is a use after free that the sanitizers report.
TEST(SharedMyChar, ThreadsTakingAndDroppingTheSameValuesKeepEveryRecordAlive) {
  const auto work = [] {
    for (int i = 0; i < 20000; ++i) {
      mychar c = measured_a();
      // The codes cycle through a, b and c in every thread, so the threads keep meeting on the
      // same three records.
      c.code = static_cast<std::uint16_t>('a' + i % 3);
      shared_mychar first = held(c);
      const shared_mychar second = first;
      // From here second alone holds the record for this thread.
      first.clear();
      EXPECT_EQ(second.get().code, c.code);
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) threads.emplace_back(work);
  for (std::thread& t : threads) t.join();
}

}  // namespace
