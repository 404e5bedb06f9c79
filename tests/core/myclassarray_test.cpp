/*
 * Checks an array of object pointers that can own its objects, using a live-instance counter to
 * see what gets deleted. Ownership is chosen at construction and decides whether removal deletes
 * the objects or leaves them to the caller. Null slots are valid elements, and growth follows the
 * same capacity steps as the plain array. Overwriting a slot deletes nothing, even though removal
 * may.
 */
#include "core/myclassarray.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct counted {
  explicit counted(int v) : value(v) { ++live; }
  // Copying is disabled, so the live count changes through construction by value and destruction
  // alone.
  counted(const counted&) = delete;
  counted& operator=(const counted&) = delete;
  ~counted() { --live; }
  int value;
  static inline int live = 0;
};

TEST(MyClassArray, OwningArrayDeletesItsObjects) {
  struct ownership_case {
    bool own;
    int live_after_remove_all;
  };
  const ownership_case cases[] = {{true, 0}, {false, 3}};
  for (const auto& c : cases) {
    counted* objects[] = {new counted(1), new counted(2), new counted(3)};
    {
      myclassarray<counted> a(c.own);
      ASSERT_TRUE(a.append(objects, 3));
      // The two empty slots count as elements, giving 5, but add no live objects.
      ASSERT_TRUE(a.append_empty(2));  // null slots are skipped
      EXPECT_EQ(a.count(), 5u);
      a.remove_all();
      EXPECT_EQ(a.count(), 0u);
      EXPECT_EQ(counted::live, c.live_after_remove_all) << "own " << c.own;
    }
    // Without ownership the three objects outlive the array and have to be deleted here; with
    // ownership a second delete would be a double free.
    if (!c.own) {
      for (counted* o : objects) delete o;
    }
    EXPECT_EQ(counted::live, 0);
  }
}

TEST(MyClassArray, GrowsLikeMyArray) {
  myclassarray<counted> a;
  std::vector<std::uint32_t> capacities;
  for (int i = 0; i < 11; ++i) {
    a.append(new counted(i));
    capacities.push_back(a.capacity());
  }
  EXPECT_EQ(capacities, (std::vector<std::uint32_t>{6, 6, 6, 6, 6, 11, 11, 11, 11, 11, 16}));
  EXPECT_FALSE(a.reserve(0));
  EXPECT_FALSE(a.append_empty(0));
  EXPECT_FALSE(a.reserve(SIZE_MAX));
  // The cast selects the overload that takes an array of pointers; a null source is refused
  // despite the count of 1.
  EXPECT_FALSE(a.append(static_cast<counted* const*>(nullptr), 1));
}

TEST(MyClassArray, SetAndGetByIndex) {
  myclassarray<counted> a;
  a.append_empty(2);
  counted* out = nullptr;
  EXPECT_TRUE(a.get(1, &out));
  // A true result means that the index was in range, not that the slot holds an object, so callers
  // need to check the pointer as well.
  EXPECT_EQ(out, nullptr);
  EXPECT_FALSE(a.get(2, &out));
  EXPECT_FALSE(a.set(2, nullptr));

  counted kept(7);  // set does not delete what it overwrites
  EXPECT_TRUE(a.set(0, &kept));
  // This takes the local object out of the array, which must not hold its address when deleting
  // owned objects.
  EXPECT_TRUE(a.set(0, new counted(8)));
  EXPECT_TRUE(a.get(0, &out));
  EXPECT_EQ(out->value, 8);
  EXPECT_EQ(kept.value, 7);
}

TEST(MyClassArray, AppendsPointersFromItsOwnStorage) {
  counted a1(1), a2(2), a3(3), a4(4), a5(5);
  // The objects are local variables, so the array must not own them.
  myclassarray<counted> a(false);
  counted* const five[] = {&a1, &a2, &a3, &a4, &a5};
  a.append(five, 5);  // capacity 6: appending five more reallocates
  // The source is the array's own storage, so growing must not invalidate the pointers before they
  // are copied.
  ASSERT_TRUE(a.append(a.begin(), 5));
  std::vector<int> values;
  for (const counted* c : a) values.push_back(c->value);
  EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 4, 5, 1, 2, 3, 4, 5}));
}

}  // namespace
