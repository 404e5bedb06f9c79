/*
 * Asks objects by name which classes they belong to and compares keyed objects for equality. Both
 * tests set a mystring beside plain_key, a bare subclass of myhash, so that what comes from the
 * shared bases can be told from what mystring adds.
 */
#include "core/myhash.h"
#include "core/myobj.h"
#include "core/mystring.h"

#include <gtest/gtest.h>

namespace {

// A keyed object that is not a string.
class plain_key : public myhash {
 public:
  std::int32_t hash() const override { return 97; }
};

TEST(ClassIdentity, EachClassAnswersItsOwnNameAndItsBases) {
  struct identity_case {
    const char* name;
    bool for_key;
    bool for_string;
  };
  // Names must match whole and in case: "MyString" and the prefix "mystrin" are refused, as are
  // the empty and the null name.
  const identity_case cases[] = {
      {"myobj", true, true},
      {"myhash", true, true},
      {"mystring", false, true},
      {"ceq_info", false, false},
      {"MyString", false, false},
      {"mystrin", false, false},
      {"", false, false},
      {nullptr, false, false},
  };
  const plain_key key;
  const mystring text("a");
  for (const auto& c : cases) {
    const char* const shown = c.name == nullptr ? "(null)" : c.name;
    EXPECT_EQ(key.is_kind_of(c.name), c.for_key) << shown;
    EXPECT_EQ(text.is_kind_of(c.name), c.for_string) << shown;
  }
}

TEST(ClassIdentity, StringEqualsOnlyEqualStrings) {
  const mystring text("a");
  const mystring same("a");
  const mystring other("b");
  const plain_key key;  // same hash as "a", but not a string
  EXPECT_TRUE(text.equals(&same));
  EXPECT_FALSE(text.equals(&other));
  EXPECT_FALSE(text.equals(&key));
  EXPECT_FALSE(text.equals(nullptr));
  EXPECT_FALSE(key.equals(&text));
}

}  // namespace
