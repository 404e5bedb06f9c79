/*
 * Checks font and character records and the holders that share equal character records. A size is
 * accepted only if it is positive, and an unset size stays zero and is not copied over a set one.
 * Setting a holder looks up an equal record or makes a new one, so equal values have the same
 * address while a holder keeps the record alive. Holders without a value read one common default
 * record, and the last test takes and drops records from several threads at once.
 */
#include "core/mychar.h"
#include "core/myfont.h"
#include "core/shared_mychar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

namespace {

TEST(MyFont, SizeNeverDropsToZeroOrBelow) {
  struct size_case {
    float start;
    float size;
    bool relative;
    float result;
  };
  // A result of zero or less keeps the previous size: 4 - 5 and 4 - 4 both leave 4, while 4 - 3.5
  // = 0.5 is small but valid.
  const size_case cases[] = {
      {4, -5, true, 4}, {4, 2, true, 6},  {4, 0, false, 4}, {4, -1, false, 4},
      {4, 9, false, 9}, {4, -4, true, 4}, {4, -3.5f, true, 0.5f},
  };
  for (const auto& c : cases) {
    myfont f("Times New Roman", 0, c.start);
    f.set_size(c.size, c.relative);
    EXPECT_FLOAT_EQ(f.size(), c.result) << c.start << (c.relative ? " + " : " -> ") << c.size;
  }
}

TEST(MyFont, ConstructorLeavesABadSizeAtZero) {
  for (const float size : {0.0f, -2.0f}) {
    // There is no earlier size to fall back on here, so a bad one ends as 0, while face and style
    // are still taken.
    const myfont f("Arial", myfont::style_bold, size);
    EXPECT_FLOAT_EQ(f.size(), 0.0f);
    EXPECT_EQ(f.face, "Arial");
    EXPECT_EQ(f.style, myfont::style_bold);
  }
  const myfont empty;
  EXPECT_EQ(empty.face.length(), 0u);
  EXPECT_EQ(empty.ascent, 0);
  EXPECT_FLOAT_EQ(empty.leading, 0.0f);
}

mychar measured_char() {
  mychar c;
  c.face = "QJGreek";
  c.style = myfont::style_italic;
  c.set_size(12.5f);
  c.ascent = 11;
  c.descent = 3;
  c.leading = 1.5f;
  // This code needs more than 8 bits; cut to a byte it would read 45, so a narrowing copy would be
  // noticed.
  c.code = 301;
  c.advance = 7;
  c.bearing = -1;
  c.set_glyph_box(0, -9, 6, 0);
  return c;
}

TEST(MyChar, AssignCopiesAllButAnUnsetSize) {
  const mychar source = measured_char();
  mychar target;
  target.set_size(20.0f);
  EXPECT_TRUE(target.assign(source));
  EXPECT_EQ(target.face, "QJGreek");
  EXPECT_EQ(target.style, myfont::style_italic);
  EXPECT_FLOAT_EQ(target.size(), 12.5f);
  EXPECT_EQ(target.ascent, 11);
  EXPECT_EQ(target.descent, 3);
  EXPECT_FLOAT_EQ(target.leading, 1.5f);
  EXPECT_EQ(target.code, 301);
  EXPECT_EQ(target.advance, 7);
  EXPECT_EQ(target.bearing, -1);
  EXPECT_EQ(target.glyph_box(), myrect(0, -9, 6, 0));

  mychar keeps_size;
  keeps_size.set_size(20.0f);
  // The source has no size, so the target keeps 20 while its other fields are overwritten, as the
  // emptied face shows.
  keeps_size.assign(mychar());
  EXPECT_FLOAT_EQ(keeps_size.size(), 20.0f);
  EXPECT_EQ(keeps_size.face.length(), 0u);
}

TEST(MyChar, GlyphBoxFromRectOrSides) {
  mychar c;
  EXPECT_EQ(c.glyph_box(), myrect());
  c.set_glyph_box(myrect(1, 2, 3, 4));
  EXPECT_EQ(c.glyph_box(), myrect(1, 2, 3, 4));
  c.set_glyph_box(5, 6, 7, 8);
  EXPECT_EQ(c.glyph_box(), myrect(5, 6, 7, 8));
}

shared_mychar held(const mychar& value) {
  shared_mychar out;
  out.set(value);
  return out;
}

TEST(SharedMyChar, EqualValuesShareOneRecordAndEveryFieldTellsValuesApart) {
  const shared_mychar a = held(measured_char());
  // The temporary holder lives until the end of this statement, and the other holder keeps its
  // record alive, so equal addresses mean real sharing and not reused memory.
  EXPECT_EQ(&held(measured_char()).get(), &a.get());

  const struct {
    const char* field;
    std::function<void(mychar&)> change;
  } cases[] = {
      {"face", [](mychar& c) { c.face = "Arial"; }},
      {"style", [](mychar& c) { c.style = myfont::style_bold; }},
      {"size", [](mychar& c) { c.set_size(13.0f); }},
      {"ascent", [](mychar& c) { c.ascent = 12; }},
      {"descent", [](mychar& c) { c.descent = 4; }},
      {"leading", [](mychar& c) { c.leading = -0.5f; }},
      {"code", [](mychar& c) { c.code = 'b'; }},
      {"advance", [](mychar& c) { c.advance = 8; }},
      {"bearing", [](mychar& c) { c.bearing = 0; }},
      {"glyph box", [](mychar& c) { c.set_glyph_box(0, -1, 6, 9); }},
  };
  for (const auto& c : cases) {
    mychar other = measured_char();
    c.change(other);
    const shared_mychar b = held(other);
    EXPECT_NE(&b.get(), &a.get()) << c.field;
    EXPECT_TRUE(shared_mychar::same(b.get(), other)) << c.field;
    EXPECT_FALSE(shared_mychar::same(b.get(), a.get())) << c.field;
  }
}

// A holder set anew leaves the others with the value they held.
TEST(SharedMyChar, SettingOneHolderLeavesItsSharers) {
  shared_mychar a = held(measured_char());
  const shared_mychar copy = a;
  mychar bold = measured_char();
  bold.style = myfont::style_bold;
  // Shared records are not edited in place: the holder switches to another record, and the copy
  // still reads italic.
  a.set(bold);
  EXPECT_EQ(copy.get().style, myfont::style_italic);
  EXPECT_EQ(a.get().style, myfont::style_bold);
  a.set(mychar());
  EXPECT_TRUE(shared_mychar::same(a.get(), mychar()));
  EXPECT_EQ(copy.get().face.view(), "QJGreek");
}

// An empty holder, its copies and a holder moved from read the default value, and letting go of
// it frees nothing: the sanitizers report a count or a free of the default's record.
TEST(SharedMyChar, EmptyAndMovedFromHoldersReadTheDefault) {
  shared_mychar empty;
  shared_mychar copy = empty;
  shared_mychar a = held(measured_char());
  shared_mychar moved = std::move(a);
  for (const shared_mychar* holder : {&empty, &copy, &a}) {
    EXPECT_TRUE(shared_mychar::same(holder->get(), mychar()));
    // The address is compared as well, since a separate record with default content would pass the
    // value check alone.
    EXPECT_EQ(&holder->get(), &shared_mychar().get());
  }
  EXPECT_EQ(moved.get().face.view(), "QJGreek");

  copy = moved;
  // The source was already emptied by the earlier move, so this hands over the default. The moved
  // holder gives up its record, which lives on through the copy.
  moved = std::move(a);
  EXPECT_TRUE(shared_mychar::same(moved.get(), mychar()));
  EXPECT_EQ(copy.get().face.view(), "QJGreek");
  a = empty;
  empty.clear();
  // Setting the default value explicitly leads to the same common record as having no value at
  // all.
  copy.set(mychar());
  EXPECT_EQ(&copy.get(), &empty.get());
}

// Threads take and drop the same few values at once: a record freed while another thread finds
// it in the table is a use after free that the sanitizers report.
TEST(SharedMyChar, ThreadsTakingAndDroppingTheSameValuesKeepEveryRecordAlive) {
  const auto work = [] {
    for (int i = 0; i < 20000; ++i) {
      mychar c = measured_char();
      // With just three codes for four threads, the same records are constantly found, shared and
      // dropped at the same moment.
      c.code = static_cast<std::uint16_t>('a' + i % 3);
      shared_mychar first = held(c);
      const shared_mychar second = first;
      // Now the second holder alone keeps this thread's share, so the read below fails if clearing
      // the first one released too much.
      first.clear();
      EXPECT_EQ(second.get().code, c.code);
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) threads.emplace_back(work);
  // Destroying a std::thread that was not joined ends the program, so the joins must come before
  // the vector goes away.
  for (std::thread& t : threads) t.join();
}

}  // namespace
