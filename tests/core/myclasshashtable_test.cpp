/*
 * Checks a hash table that maps object keys to object values and can own either side. Keys are
 * found by hash first and then by equals, so a separate object with equal content finds an entry.
 * Instance counts show that replacing, removing, clearing and destroying delete exactly what the
 * table was told to own, also when one object is both key and value. Tables that own nothing
 * depend on their keys outliving them.
 */
#include "core/myclasshashtable.h"
#include "core/mystring.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// A key or value that counts the live instances and hashes to a chosen value.
class tracked : public myhash {
 public:
  // Identity and hash are set separately, so a test can force collisions; keys meant to be equal
  // must be given the same hash as well.
  explicit tracked(int id, std::int32_t hash_value = 0) : id_(id), hash_(hash_value) { ++live; }
  tracked(const tracked&) = delete;
  tracked& operator=(const tracked&) = delete;
  ~tracked() override { --live; }

  std::int32_t hash() const override { return hash_; }
  bool equals(const myobj* other) const override {
    // A null pointer or an object of another type gives a null cast result and so compares
    // unequal.
    const auto* const t = dynamic_cast<const tracked*>(other);
    return t != nullptr && t->id_ == id_;
  }
  int id() const { return id_; }

  static inline int live = 0;

 private:
  int id_;
  std::int32_t hash_;
};

TEST(MyClassHashTable, GrowsFrom11To23To47) {
  struct growth_case {
    int entries;
    std::uint32_t buckets;
    std::uint32_t threshold;
  };
  // The bucket count goes from n to 2n + 1, and the threshold is three quarters of it rounded
  // down: 23 * 3 / 4 gives 17. Reaching the threshold does not grow the table, exceeding it does,
  // so the pairs 8 and 9, 17 and 18, 35 and 36 sit on both sides of each limit.
  const growth_case cases[] = {
      {0, 11, 8}, {8, 11, 8}, {9, 23, 17}, {17, 23, 17}, {18, 47, 35}, {35, 47, 35}, {36, 95, 71},
  };
  for (const auto& c : cases) {
    std::vector<std::unique_ptr<tracked>> keys;
    // Declared after the keys, so it is destroyed before them; it owns the values but merely
    // points at the keys.
    myclasshashtable<tracked> table(false, true);
    for (int i = 0; i < c.entries; ++i) {
      keys.push_back(std::make_unique<tracked>(i, i * 7919));
      table.put(keys.back().get(), new tracked(1000 + i));
    }
    EXPECT_EQ(table.bucket_count(), c.buckets) << c.entries;
    EXPECT_EQ(table.threshold(), c.threshold) << c.entries;
    EXPECT_EQ(table.entry_count(), static_cast<std::uint32_t>(c.entries));
    for (int i = 0; i < c.entries; ++i) {
      tracked* value = nullptr;
      // Each entry must still be found after growing, which requires it to be placed again for the
      // new bucket count.
      ASSERT_TRUE(table.lookup(keys[i].get(), &value)) << i << " of " << c.entries;
      EXPECT_EQ(value->id(), 1000 + i);
    }
  }
  EXPECT_EQ(tracked::live, 0);
}

TEST(MyClassHashTable, KeysMatchByHashAndEquals) {
  // "AB" and "`A" hash alike (65 + 66 * 31 = 96 + 65 * 31) and share a bucket.
  mystring ab("AB");
  mystring grave_a("`A");
  mystring negative("\xFF\xFF\xFF");
  ASSERT_EQ(ab.hash(), grave_a.hash());
  // The % operator keeps the sign of its left operand in C++, so a negative hash used directly
  // would give an invalid bucket index.
  ASSERT_LT(negative.hash(), 0);
  tracked one(1);
  tracked two(2);
  tracked three(3);
  myclasshashtable<tracked> table(false, false);
  EXPECT_EQ(table.put(&ab, &one), nullptr);
  EXPECT_EQ(table.put(&grave_a, &two), nullptr);
  EXPECT_EQ(table.put(&negative, &three), nullptr);

  struct lookup_case {
    const char* key;
    tracked* value;
  };
  const lookup_case cases[] = {{"AB", &one}, {"`A", &two}, {"\xFF\xFF\xFF", &three}, {"BA", nullptr}, {"", nullptr}};
  for (const auto& c : cases) {
    const mystring key(c.key);  // another object with the same bytes
    tracked* value = nullptr;
    EXPECT_EQ(table.lookup(&key, &value), c.value != nullptr) << c.key;
    EXPECT_EQ(value, c.value) << c.key;
  }
  // A null key is simply not found, and the place for the result may be null too.
  EXPECT_FALSE(table.lookup(nullptr, nullptr));
}

TEST(MyClassHashTable, PutReplacesAndAnswersThePreviousValue) {
  mystring key("k");
  tracked first(1);
  tracked second(2);
  myclasshashtable<tracked> table(false, false);
  EXPECT_EQ(table.put(&key, &first), nullptr);
  EXPECT_EQ(table.put(&key, &second), &first);
  EXPECT_EQ(table.entry_count(), 1u);
  // A null value or key is refused and changes nothing. The null result looks the same as for a
  // first insertion, so callers can't tell the two apart by it.
  EXPECT_EQ(table.put(&key, nullptr), nullptr);
  EXPECT_EQ(table.put(nullptr, &first), nullptr);
  tracked* value = nullptr;
  EXPECT_TRUE(table.lookup(&key, &value));
  EXPECT_EQ(value, &second);
}

TEST(MyClassHashTable, RemoveAndClearDeleteWhatTheTableOwns) {
  struct ownership_case {
    bool owns_keys;
    bool owns_values;
  };
  const ownership_case cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "keys " << c.owns_keys << " values " << c.owns_values);
    std::vector<tracked*> keys;
    std::vector<tracked*> values;
    for (int i = 0; i < 4; ++i) {
      keys.push_back(new tracked(i, i));
      values.push_back(new tracked(100 + i));
    }
    // Entries whose key is their value: one removed, one cleared.
    tracked* const self_keyed = new tracked(50, 50);
    tracked* const self_cleared = new tracked(51, 51);
    const tracked missing(9, 9);
    const tracked first_key(0, 0);  // equal to keys[0]
    const int created = tracked::live;
    // With both sides owned, an ordinary entry frees two objects, but an entry whose key is its
    // value frees one, since deleting it twice would be a double free.
    const int owned_per_entry = (c.owns_keys ? 1 : 0) + (c.owns_values ? 1 : 0);
    const int self_owned = c.owns_keys || c.owns_values ? 1 : 0;
    {
      myclasshashtable<tracked> table(c.owns_keys, c.owns_values);
      for (int i = 0; i < 4; ++i) table.put(keys[i], values[i]);
      table.put(self_keyed, self_keyed);
      table.put(self_cleared, self_cleared);
      EXPECT_FALSE(table.remove(&missing));
      // The probe is a different object with equal content; the table deletes its own stored key,
      // not the probe.
      EXPECT_TRUE(table.remove(&first_key));
      EXPECT_FALSE(table.lookup(&first_key, nullptr));
      // The argument is the stored object itself, so in an owning table it is gone once the call
      // returns.
      EXPECT_TRUE(table.remove(self_keyed));
      EXPECT_EQ(table.entry_count(), 4u);
      // Of 12 live objects, a table owning both sides has freed 2 for the ordinary entry and 1 for
      // the self-keyed one, leaving 9. Clearing brings that to 12 - 8 - 2 = 2.
      EXPECT_EQ(tracked::live, created - owned_per_entry - self_owned);
      table.clear();
      EXPECT_EQ(table.entry_count(), 0u);
      EXPECT_EQ(tracked::live, created - 4 * owned_per_entry - 2 * self_owned);
    }
    // The count is unchanged from the clear, so the destructor must not delete anything a second
    // time.
    EXPECT_EQ(tracked::live, created - 4 * owned_per_entry - 2 * self_owned);
    // Objects the table did not own are freed after it is gone, because it held pointers to them
    // until then.
    if (!c.owns_keys) {
      for (tracked* k : keys) delete k;
    }
    if (!c.owns_values) {
      for (tracked* v : values) delete v;
    }
    if (self_owned == 0) {
      delete self_keyed;
      delete self_cleared;
    }
    EXPECT_EQ(tracked::live, 2);  // the two probes
  }
}

TEST(MyClassHashTable, DestructorDeletesOwnedEntries) {
  {
    myclasshashtable<tracked> table(true, true);
    // Twenty entries pass the thresholds 8 and 17, so the table grows twice on the way; growing
    // must neither lose nor delete an object. The negated ids also give negative hashes.
    for (int i = 0; i < 20; ++i) table.put(new tracked(i, -i), new tracked(100 + i));
    EXPECT_EQ(tracked::live, 40);
  }
  EXPECT_EQ(tracked::live, 0);
}

}  // namespace
