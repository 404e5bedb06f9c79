/*
 * Exercises a growable array of plain elements and the stack that shares its test file. Array
 * operations report refusal by returning false and leave the contents as they were, while the
 * stack throws a numeric code when empty. The tests compare contents through plain vectors and
 * also pin down capacity, because growth decides when storage moves. Sorting goes by stored bytes,
 * not by numeric value, and an optional hook is told about elements as they are dropped.
 */
#include "core/myarray.h"
#include "core/mystack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

std::vector<int> elements(const myarray<int>& a) { return {a.begin(), a.end()}; }

myarray<int> array_of(std::initializer_list<int> values) {
  myarray<int> a;
  a.append(std::data(values), values.size());
  return a;
}

TEST(MyArray, GrowsInStepsOfFiveKeepingOneSlotFree) {
  // Capacity after each single append: 6 from the first, 11 from the sixth, 16 from the eleventh.
  myarray<int> a;
  std::vector<std::uint32_t> capacities;
  for (int i = 0; i < 11; ++i) {
    ASSERT_TRUE(a.append(i));
    capacities.push_back(a.capacity());
  }
  // The fifth element fits in 6 slots with one still free; the sixth would use up that free slot,
  // so the capacity goes to 11.
  EXPECT_EQ(capacities, (std::vector<std::uint32_t>{6, 6, 6, 6, 6, 11, 11, 11, 11, 11, 16}));

  struct bulk_case {
    std::size_t n;
    std::uint32_t capacity;
  };
  // The bulk capacity is the count rounded down to a multiple of 5, plus 6: 4 gives 0 + 6 = 6 and
  // 5 gives 5 + 6 = 11. Five zeroed elements added at once thus take 11 slots, though five single
  // appends stay at 6.
  const bulk_case cases[] = {{1, 6}, {4, 6}, {5, 11}, {9, 11}, {10, 16}};
  for (const auto& c : cases) {
    myarray<int> b;
    ASSERT_TRUE(b.append_zeroed(c.n));
    EXPECT_EQ(b.capacity(), c.capacity) << c.n;
    EXPECT_EQ(b.count(), c.n);
    EXPECT_TRUE(std::all_of(b.begin(), b.end(), [](int v) { return v == 0; }));
  }
}

TEST(MyArray, EmptyArrayRefusesIndexedOperations) {
  myarray<int> a;
  int out = 7;
  const int value = 1;
  EXPECT_FALSE(a.get(0, &out));
  // A refused get leaves the caller's variable untouched.
  EXPECT_EQ(out, 7);
  EXPECT_FALSE(a.sort());
  EXPECT_FALSE(a.remove(0, 1));
  EXPECT_FALSE(a.insert(0, &value, 1));
  EXPECT_FALSE(a.replace(0, &value, 1));
  EXPECT_FALSE(a.set(0, value));
  EXPECT_FALSE(a.append(&value, 0));
  EXPECT_FALSE(a.append_zeroed(0));
  EXPECT_FALSE(a.grow(0));
  // Refused calls, including those with a count of 0, must not allocate anything.
  EXPECT_EQ(a.capacity(), 0u);
  EXPECT_EQ(a.data(), nullptr);
}

TEST(MyArray, EditsOnThreeElements) {
  const int two[] = {8, 9};
  const int three[] = {7, 8, 9};
  struct edit_case {
    const char* name;
    // The lambdas capture nothing, so they convert to plain function pointers; the source arrays
    // therefore come in as arguments.
    bool (*edit)(myarray<int>&, const int*, const int*);
    bool ok;
    std::vector<int> result;
  };
  const edit_case cases[] = {
      {"remove past the end is cut", [](myarray<int>& a, const int*, const int*) { return a.remove(1, 10); },
       true, {1}},
      {"remove one in the middle", [](myarray<int>& a, const int*, const int*) { return a.remove(1, 1); },
       true, {1, 3}},
      {"remove at the count", [](myarray<int>& a, const int*, const int*) { return a.remove(3, 1); },
       false, {1, 2, 3}},
      {"replace across the end", [](myarray<int>& a, const int*, const int* v3) { return a.replace(2, v3, 3); },
       true, {1, 2, 7, 8, 9}},
      {"replace inside", [](myarray<int>& a, const int* v2, const int*) { return a.replace(0, v2, 2); },
       true, {8, 9, 3}},
      {"insert at the front", [](myarray<int>& a, const int* v2, const int*) { return a.insert(0, v2, 2); },
       true, {8, 9, 1, 2, 3}},
      {"insert before the last", [](myarray<int>& a, const int* v2, const int*) { return a.insert(2, v2, 2); },
       true, {1, 2, 8, 9, 3}},
      {"insert at the end is refused", [](myarray<int>& a, const int* v2, const int*) { return a.insert(3, v2, 2); },
       false, {1, 2, 3}},
      {"set", [](myarray<int>& a, const int*, const int*) { return a.set(2, 5); }, true, {1, 2, 5}},
      {"set past the end", [](myarray<int>& a, const int*, const int*) { return a.set(3, 5); }, false, {1, 2, 3}},
  };
  for (const auto& c : cases) {
    myarray<int> a = array_of({1, 2, 3});
    EXPECT_EQ(c.edit(a, two, three), c.ok) << c.name;
    EXPECT_EQ(elements(a), c.result) << c.name;
    EXPECT_EQ(a.count(), c.result.size()) << c.name;
  }
}

TEST(MyArray, ValuesFromItsOwnStorage) {
  myarray<int> a = array_of({1, 2, 3, 4, 5});  // capacity 6: appending five more reallocates
  ASSERT_TRUE(a.append(a.data(), a.count()));
  EXPECT_EQ(elements(a), (std::vector<int>{1, 2, 3, 4, 5, 1, 2, 3, 4, 5}));

  myarray<int> b = array_of({1, 2, 3, 4});
  // The source values 3 and 4 lie behind the insertion point and move two places to make room. The
  // inserted values must still be those the pointer showed before the call.
  ASSERT_TRUE(b.insert(1, b.data() + 2, 2));
  EXPECT_EQ(elements(b), (std::vector<int>{1, 3, 4, 2, 3, 4}));

  myarray<int> c = array_of({1, 2, 3, 4, 5});
  // Source indexes 0 to 3 and target indexes 3 to 6 share index 3. A plain forward copy would
  // overwrite the 4 with 1 before reading it, and the result would end in 1.
  ASSERT_TRUE(c.replace(3, c.data(), 4));
  EXPECT_EQ(elements(c), (std::vector<int>{1, 2, 3, 1, 2, 3, 4}));
}

TEST(MyArray, RefusesGrowthBeyond32Bits) {
  myarray<int> a = array_of({1});
  EXPECT_FALSE(a.grow(SIZE_MAX));
  // The requested number fits in 32 bits by itself, but not once the existing element is added, so
  // the sum has to be checked.
  EXPECT_FALSE(a.append_zeroed(UINT32_MAX));
  EXPECT_EQ(elements(a), std::vector<int>{1});
}

TEST(MyArray, SortsByStoredBytesLowestFirst) {
  myarray<std::uint32_t> a;
  for (const std::uint32_t v : {3u, 1u, 2u, 256u}) a.append(v);
  ASSERT_TRUE(a.sort());
  // 256 is stored 00 01 00 00 and so sorts before 1 (01 00 00 00).
  EXPECT_EQ(std::vector<std::uint32_t>(a.begin(), a.end()), (std::vector<std::uint32_t>{256, 1, 2, 3}));
  EXPECT_TRUE(a.is_sorted());
  // Removing an element can't disturb the order of the rest, so the array still counts as sorted.
  // The 0 appended after 3 does break it.
  a.remove(0, 1);
  EXPECT_TRUE(a.is_sorted());
  a.append(0u);
  EXPECT_FALSE(a.is_sorted());

  myarray<int> one = array_of({5});
  EXPECT_TRUE(one.sort());
  EXPECT_EQ(elements(one), std::vector<int>{5});
}

TEST(MyArray, SortMatchesAByteOrderReference) {
  std::mt19937 random(12345);
  for (const std::size_t n : {2u, 3u, 7u, 64u, 333u}) {
    std::vector<std::uint32_t> values(n);
    // Values up to 999 use two bytes, so on a little-endian machine byte order and numeric order
    // differ and a numeric sort would fail here.
    for (auto& v : values) v = random() % 1000;
    myarray<std::uint32_t> a;
    a.append(values.data(), values.size());
    ASSERT_TRUE(a.sort());
    std::sort(values.begin(), values.end(), [](std::uint32_t x, std::uint32_t y) {
      return std::memcmp(&x, &y, sizeof x) < 0;
    });
    EXPECT_EQ(std::vector<std::uint32_t>(a.begin(), a.end()), values) << n;
  }
}

// Lives outside the test because the hook's lambda captures nothing; the test clears it first so
// that a repeated run starts empty.
std::vector<int> released;

TEST(MyArray, ReleaseHookSeesEveryDroppedElement) {
  released.clear();
  {
    myarray<int> a([](int* slot) { released.push_back(*slot); });
    // The sixth append moves the elements to larger storage. The hook must stay silent then, since
    // they are moved and not dropped.
    for (int v = 1; v <= 6; ++v) a.append(v);
    a.remove(1, 2);                 // 2, 3
    const int values[] = {7, 8, 9};
    a.replace(2, values, 3);        // overwrites 5 and 6, appends one more
    EXPECT_EQ(elements(a), (std::vector<int>{1, 4, 7, 8, 9}));
  }                                 // the rest at destruction
  // The hook runs before a slot is overwritten, so it sees 5 and 6 rather than 7 and 8.
  // Destruction reports what is left from the front.
  EXPECT_EQ(released, (std::vector<int>{2, 3, 5, 6, 1, 4, 7, 8, 9}));
}

TEST(MyArray, MoveTakesTheStorage) {
  myarray<int> a = array_of({1, 2});
  myarray<int> b(std::move(a));
  EXPECT_EQ(a.count(), 0u);
  EXPECT_EQ(elements(b), (std::vector<int>{1, 2}));
  // An array that was moved from can be assigned to and used again.
  a = std::move(b);
  EXPECT_EQ(elements(a), (std::vector<int>{1, 2}));
}

unsigned long stack_code(void (*action)(mystack<int>&)) {
  mystack<int> s;
  try {
    action(s);
  } catch (unsigned long code) {
    return code;
  }
  // Zero stands for no exception, so it must not be used as an error code.
  return 0;
}

TEST(MyStack, PushPopTopAndEmptyThrowsCode6) {
  mystack<int> s;
  s.push(1);
  s.push(2);
  EXPECT_EQ(s.pop(), 2);
  EXPECT_EQ(s.top(), 1);
  EXPECT_EQ(s.pop(), 1);
  EXPECT_EQ(s.count(), 0u);
  EXPECT_EQ(stack_code([](mystack<int>& e) { e.pop(); }), 6u);
  EXPECT_EQ(stack_code([](mystack<int>& e) { e.top(); }), 6u);
  // A stack that has been used and emptied must throw just like a new one, even though it once
  // held an element.
  EXPECT_EQ(stack_code([](mystack<int>& e) {
              e.push(1);
              e.pop();
              e.pop();
            }),
            6u);
}

}  // namespace
