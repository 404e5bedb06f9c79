// The cache of values made last: what it keeps under a count and under a total weight, in the
// order of last use.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/recent_values.h"

namespace {

std::size_t length_of(const int&, const std::string& value) { return value.size(); }

// Asks for each key in turn, making "x" repeated key times for a key not kept; answers the keys
// made.
std::vector<int> made_for(recent_values<int, std::string>& cache, const std::vector<int>& keys) {
  std::vector<int> made;
  for (const int key : keys) {
    const std::shared_ptr<const std::string> value = cache.find_or_make(key, [&] {
      made.push_back(key);
      return std::make_shared<const std::string>(static_cast<std::size_t>(key), 'x');
    });
    EXPECT_EQ(*value, std::string(static_cast<std::size_t>(key), 'x'));
  }
  return made;
}

TEST(RecentValues, KeepsTheValuesUsedLastUpToTheirCountOrWeight) {
  const struct {
    const char* what;
    std::size_t capacity;
    bool weighed;
    std::vector<int> keys;
    std::vector<int> made;
  } cases[] = {
      {"a count of two keeps the two used last", 2, false, {1, 2, 1, 3, 1, 2}, {1, 2, 3, 2}},
      {"weights of 3 and 4 fit under 8; a 2 then puts out the one used least lately", 8, true, {3, 4, 3, 4, 2, 3},
       {3, 4, 2, 3}},
      {"many light values fit where few heavy ones would", 10, true, {1, 2, 3, 4, 1, 2, 3, 4}, {1, 2, 3, 4}},
      {"a value heavier than the whole is kept alone", 4, true, {2, 9, 9, 2}, {2, 9, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    recent_values<int, std::string> cache(c.capacity, c.weighed ? length_of : nullptr);
    EXPECT_EQ(made_for(cache, c.keys), c.made);
  }
}

TEST(RecentValues, AValueNotMadeIsNotKept) {
  recent_values<int, std::string> cache(4);
  int tries = 0;
  const auto fail = [&tries] {
    ++tries;
    return std::shared_ptr<const std::string>();
  };
  EXPECT_EQ(cache.find_or_make(1, fail), nullptr);
  EXPECT_EQ(cache.find_or_make(1, fail), nullptr);
  EXPECT_EQ(tries, 2);
}

}  // namespace
