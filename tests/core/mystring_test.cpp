/*
 * Drives mystring, a byte string that carries its length and may hold NULs, through growth,
 * comparison, assignment, editing, sharing and search. Many tests run a table of cases: from_bytes
 * builds the start value, one operation runs, and bytes_of reads the result back. A string made
 * from null or empty text has no buffer, so data() is null while c_str() still gives "". Copies
 * share one buffer until one of them changes, which is why several tests look at the data()
 * addresses and at the string that was left alone.
 */
#include "core/mystring.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

namespace {

// Goes through view() and its length, so bytes after an embedded NUL are compared too.
std::string bytes_of(const mystring& s) { return std::string(s.view()); }

// Passes the length on from the view, since a C string would end at the first NUL: "a\0b" must
// arrive as 3 bytes.
mystring from_bytes(std::string_view bytes) {
  mystring s;
  s.assign_bytes(bytes.data(), bytes.size());
  return s;
}

TEST(MyString, EmptyFromNullOrEmptyTextHasNoBuffer) {
  for (const char* text : {static_cast<const char*>(nullptr), ""}) {
    const mystring s(text);
    EXPECT_EQ(s.length(), 0u);
    EXPECT_EQ(s.capacity(), 0u);
    EXPECT_EQ(s.data(), nullptr);
    ASSERT_NE(s.c_str(), nullptr);
    EXPECT_STREQ(s.c_str(), "");
  }
  // The braces make this a variable; with parentheses the line would declare a function.
  const mystring copy{mystring()};
  EXPECT_EQ(copy.data(), nullptr);
}

// Long strings (4 KiB of capacity and more) at least double instead.
TEST(MyString, GrowsInStepsOf32) {
  struct growth_case {
    std::size_t start_length;
    std::size_t appended;
    std::uint32_t capacity;
  };
  // Capacity is the next multiple of 32 above the length, never equal to it: 31 gives 32, 32 gives
  // 64, and 4000 + 200 gives 4224. A string of 8192 bytes already has 8224, so a hundred more
  // double that to 16448.
  const growth_case cases[] = {
      {0, 1, 32}, {0, 31, 32}, {0, 32, 64}, {0, 33, 64}, {0, 63, 64}, {0, 64, 96},
      {32, 1, 64}, {31, 1, 32}, {40, 30, 96}, {4000, 200, 4224}, {8192, 100, 16448},
  };
  for (const auto& c : cases) {
    mystring s;
    const std::string start(c.start_length, 'a');
    s.append_bytes(start.data(), start.size());
    const std::string more(c.appended, 'b');
    ASSERT_TRUE(s.append_bytes(more.data(), more.size()));
    EXPECT_EQ(s.capacity(), c.capacity) << c.start_length << " + " << c.appended;
    EXPECT_EQ(bytes_of(s), start + more);
  }
}

TEST(MyString, GrowthZeroesTheSpareBytes) {
  mystring s("abc");
  // Position 10 lies 7 bytes past the end of "abc". That gap, indexes 3 to 9, must read as zeros,
  // and the length becomes 11.
  s.write_at(10, "z", 1);
  EXPECT_EQ(bytes_of(s), std::string("abc\0\0\0\0\0\0\0z", 11));
}

TEST(MyString, GrowthPastThe32BitLengthThrowsCode1) {
  mystring s("abc");
  // The handler catches exactly unsigned long; a thrown int 1 would pass it by.
  try {
    s.reserve(UINT32_MAX);
    FAIL() << "no throw";
  } catch (unsigned long code) {
    EXPECT_EQ(code, 1u);
  }
  EXPECT_EQ(bytes_of(s), "abc");
  // SIZE_MAX - 1 plus 2 wraps round to 0, so a check on the sum alone would take this for a tiny
  // write.
  EXPECT_THROW(s.write_at(SIZE_MAX - 1, "xy", 2), unsigned long);
  EXPECT_EQ(bytes_of(s), "abc");
}

TEST(MyString, CompareInUnsignedByteOrder) {
  struct compare_case {
    std::string_view a;
    std::string_view b;
    short order;
  };
  // Bytes count as unsigned: 0xE0 is 224 and sorts after 'z' at 122, where a signed char would
  // make it negative. When one string is a prefix of the other, the longer is greater, even if its
  // extra byte is NUL.
  const compare_case cases[] = {
      {"ab", "abc", -1}, {"abc", "ab", 1}, {"b", "abc", 1}, {"\xE0", "z", 1},
      {"", "", 0},       {"", "a", -1},    {"abc", "abc", 0}, {std::string_view("a\0", 2), "a", 1},
  };
  for (const auto& c : cases) {
    const mystring a = from_bytes(c.a);
    const mystring b = from_bytes(c.b);
    EXPECT_EQ(mystring::compare(a, b), c.order) << c.a << " vs " << c.b;
    EXPECT_EQ(a == b, c.order == 0);
    EXPECT_EQ(a != b, c.order != 0);
    EXPECT_EQ(a < b, c.order < 0);
    EXPECT_EQ(a > b, c.order > 0);
  }
  EXPECT_TRUE(mystring() == static_cast<const char*>(nullptr));
  EXPECT_TRUE(mystring("abc") == "abc");
  EXPECT_TRUE(mystring("abc") != "abd");
}

TEST(MyString, AssignAndAppendKeepBytes) {
  mystring s;
  EXPECT_TRUE(s.assign_text("hello"));
  EXPECT_TRUE(s.append_text(nullptr));
  // A zero count or a null source appends nothing yet answers true; write_at answers false for
  // both.
  EXPECT_TRUE(s.append_bytes("xyz", 0));
  EXPECT_TRUE(s.append_bytes(nullptr, 3));
  s += ' ';
  s += "world";
  s.append_int(-42);
  s.append_unsigned(4294967295u);
  EXPECT_EQ(bytes_of(s), "hello world-424294967295");

  s.assign_bytes("a\0b", 3);
  EXPECT_EQ(s.length(), 3u);
  s.assign_text(nullptr);
  EXPECT_EQ(s.data(), nullptr);
  s = mystring("x");
  s.assign(mystring());
  EXPECT_EQ(s.data(), nullptr);
}

// A string refilled in place (same capacity class) must end exactly as a new copy: no stale
// bytes of the longer text it held behind the new end.
TEST(MyString, AssignEndsAsANewCopy) {
  struct assign_case {
    std::string_view before;
    std::string_view after;
  };
  const std::string long_text(40, 'q');
  // The first two cases stay at capacity 32. The last two move between 32 and 64, so a shorter
  // text must also bring the capacity back down.
  const assign_case cases[] = {
      {"abcdefghijklmnopqrstuvwxyz", "xy"},  // same capacity: refilled
      {"abcdefghijklmnopqrstuvwxyz01234", std::string_view("a\0b", 3)},
      {"", "abc"},
      {"short", long_text},
      {long_text, "short"},
  };
  for (const assign_case& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " <- " + std::string(c.after));
    mystring s = from_bytes(c.before);
    s.assign_bytes(c.after.data(), c.after.size());
    const mystring fresh = from_bytes(c.after);
    EXPECT_EQ(bytes_of(s), std::string(c.after));
    EXPECT_EQ(s.capacity(), fresh.capacity());
    // Runs up to index capacity itself, so the byte just after the counted capacity must be zero
    // as well.
    for (std::size_t i = s.length(); i <= s.capacity(); ++i) EXPECT_EQ(s.data()[i], '\0') << i;
  }
}

// A string put together from parts ends as a new copy of the bytes would: the same capacity, every
// byte past the parts cleared (also where the string held a longer text), the parts read before
// its own buffer goes, whether or not they lie in it.
TEST(MyString, AssignPartsEndsAsANewCopy) {
  const std::string long_text(40, 'q');
  const std::string longer_text(5000, 'r');
  const struct {
    const char* what;
    std::string_view before;
    // Some of these lambdas capture the long texts, which a plain function pointer could not hold.
    std::function<void(mystring&)> assign;
    std::string expected;
  } cases[] = {
      {"parts", "", [](mystring& s) { s.assign_parts({"ab", "", "c", std::string_view("\0d", 2)}); },
       std::string("abc\0d", 5)},
      {"no bytes", "abc", [](mystring& s) { s.assign_parts({"", ""}); }, ""},
      {"a part the size of a step", "", [&](mystring& s) { s.assign_parts({long_text.substr(0, 32)}); },
       long_text.substr(0, 32)},
      {"over a longer text", long_text, [](mystring& s) { s.assign_parts({"x", "y"}); }, "xy"},
      {"a long document", "", [&](mystring& s) { s.assign_parts({"<", longer_text, ">"}); }, "<" + longer_text + ">"},
      {"parts of itself", "0123456789",
       [](mystring& s) { s.assign_parts({s.view().substr(5), "-", s.view()}); }, "56789-0123456789"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    mystring s = from_bytes(c.before);
    c.assign(s);
    const mystring fresh = from_bytes(c.expected);
    EXPECT_EQ(bytes_of(s), c.expected);
    EXPECT_EQ(s.capacity(), fresh.capacity());
    // An empty result may have no buffer, and so no spare bytes to look at.
    if (s.data() == nullptr) continue;
    for (std::size_t i = s.length(); i <= s.capacity(); ++i) ASSERT_EQ(s.data()[i], '\0') << i;
  }
}

TEST(MyString, NumbersIgnoreTheProcessLocale) {
  mystring s;
  s.append_int(1234567);
  // INT32_MIN has no positive counterpart in 32 bits, so a conversion that negated it as an int
  // would overflow.
  s.append_int(INT32_MIN);
  EXPECT_EQ(bytes_of(s), "1234567-2147483648");
}

TEST(MyString, CopiesAndMovesOwnTheirBuffers) {
  mystring a("abc");
  mystring b(a);
  // The copy starts out on the buffer of a, so this write must reach b alone.
  b.set_at(0, 'z');
  EXPECT_EQ(bytes_of(a), "abc");
  mystring c(std::move(b));
  EXPECT_EQ(bytes_of(c), "zbc");
  EXPECT_EQ(b.data(), nullptr);
  a = std::move(c);
  EXPECT_EQ(bytes_of(a), "zbc");
  // Self-assignment must not release the buffer before taking it over again.
  a = a;
  EXPECT_EQ(bytes_of(a), "zbc");
}

// A copy holds the same bytes without a buffer of its own; whichever string changes first takes
// one, and the other keeps what it had.
TEST(MyString, CopiesShareTheBufferUntilOneChanges) {
  struct change_case {
    const char* name;
    void (*change)(mystring&);
    std::string_view changed;
  };
  const change_case cases[] = {
      {"append", [](mystring& s) { s.append_text("d"); }, "Abcd"},
      {"append a char", [](mystring& s) { s += 'd'; }, "Abcd"},
      {"set a byte", [](mystring& s) { s.set_at(0, 'x'); }, "xbc"},
      {"write inside", [](mystring& s) { s.write_at(1, "XY", 2); }, "AXY"},
      {"write past the end", [](mystring& s) { s.write_at(2, "XYZ", 3); }, "AbXYZ"},
      {"insert", [](mystring& s) { s.insert_text(1, "--"); }, "A--bc"},
      {"lower", [](mystring& s) { s.make_lower(); }, "abc"},
      {"make room", [](mystring& s) { s.reserve(100); }, "Abc"},
      {"assign", [](mystring& s) { s.assign_text("z"); }, "z"},
      {"assign as long", [](mystring& s) { s.assign_text("xyz"); }, "xyz"},
      {"assign parts", [](mystring& s) { s.assign_parts({"x", s.view()}); }, "xAbc"},
      {"clear", [](mystring& s) { s.clear(); }, ""},
      {"detach", [](mystring& s) { EXPECT_STREQ(s.detach(nullptr).get(), "Abc"); }, ""},
  };
  for (const auto& c : cases) {
    // Both directions are tried: the string that made the buffer must part from it before writing,
    // just like the one that joined later.
    for (const bool change_the_copy : {true, false}) {
      mystring original("Abc");
      mystring copy(original);
      // Equal addresses prove that the copy took no buffer of its own.
      EXPECT_EQ(copy.data(), original.data()) << c.name;
      c.change(change_the_copy ? copy : original);
      EXPECT_EQ(bytes_of(change_the_copy ? copy : original), c.changed) << c.name;
      EXPECT_EQ(bytes_of(change_the_copy ? original : copy), "Abc") << c.name;
      EXPECT_STREQ((change_the_copy ? original : copy).c_str(), "Abc") << c.name;
    }
  }
}

// Cutting at a NUL changes only the one string's length, and assigning among sharers keeps one buffer.
TEST(MyString, SharersKeepTheirOwnLengths) {
  const mystring original = from_bytes(std::string_view("ab\0cd", 5));
  mystring copy = original;
  ASSERT_TRUE(copy.terminate());
  EXPECT_EQ(bytes_of(copy), "ab");
  EXPECT_EQ(bytes_of(original), std::string("ab\0cd", 5));
  // The append lands at index 2, where the shared buffer still holds the NUL and "cd" of original;
  // written in place it would destroy them.
  copy.append_text("x");
  EXPECT_EQ(bytes_of(copy), "abx");
  EXPECT_EQ(bytes_of(original), std::string("ab\0cd", 5));

  mystring third;
  third = original;
  mystring fourth(third);
  // fourth already holds this buffer, so assigning it again must neither free nor copy it.
  fourth = original;
  EXPECT_EQ(fourth.data(), original.data());
  EXPECT_EQ(third.data(), original.data());
}

TEST(MyString, SourcesInsideTheStringItself) {
  mystring s("abcdefghijklmnopqrstuvwxyz01234");  // 31 bytes: the next append reallocates
  // The source lies in the buffer that growth replaces, so its bytes must be read before that
  // buffer is released.
  s.append(s);
  EXPECT_EQ(bytes_of(s), "abcdefghijklmnopqrstuvwxyz01234abcdefghijklmnopqrstuvwxyz01234");

  // Room enough: appended where they lie, the whole string and a part of it.
  mystring room("abc");
  room.append(room);
  // The string is "abcabc" by now, so the three bytes from index 1 are "bca".
  room.append_bytes(room.data() + 1, 3);
  EXPECT_EQ(bytes_of(room), "abcabcbca");
  EXPECT_EQ(room.capacity(), 32u);

  mystring t("hello world");
  // Source and target overlap in one buffer: "world" moves from index 6 to index 0.
  t.assign_bytes(t.data() + 6, 5);
  EXPECT_EQ(bytes_of(t), "world");

  mystring u("abcdefghijklmnopqrstuvwxyz01234");
  // Besides the reallocation, opening the gap at 0 shifts the very text that is being inserted.
  u.insert_text(0, u.c_str());
  EXPECT_EQ(bytes_of(u), "abcdefghijklmnopqrstuvwxyz01234abcdefghijklmnopqrstuvwxyz01234");

  mystring v("abcdef");
  v.substring(2, 4, v);
  EXPECT_EQ(bytes_of(v), "cd");

  mystring w("abcdefghijklmnopqrstuvwxyz01234");
  // The write ends at 40, past the 31 bytes held, so the buffer has to grow while its first 20
  // bytes are the source.
  w.write_at(20, w.data(), 20);
  EXPECT_EQ(bytes_of(w), "abcdefghijklmnopqrstabcdefghijklmnopqrst");
}

TEST(MyString, AtAndSetAt) {
  mystring s("ab");
  EXPECT_EQ(s.at(0), 'a');
  EXPECT_EQ(s[1], 'b');
  // Index 2 is the length: reading there answers 0, while set_at refuses it instead of growing the
  // string.
  EXPECT_EQ(s.at(2), 0);
  // The byte must come back as 224, not sign-extended to a negative number.
  EXPECT_EQ(mystring("\xE0").at(0), 0xE0);
  EXPECT_EQ(mystring().at(0), 0);
  EXPECT_FALSE(s.set_at(2, 'x'));
  EXPECT_TRUE(s.set_at(1, 'x'));
  EXPECT_EQ(bytes_of(s), "ax");
  mystring empty;
  EXPECT_FALSE(empty.set_at(0, 'x'));
  EXPECT_EQ(empty.length(), 0u);
}

TEST(MyString, WriteAt) {
  struct write_case {
    std::string_view start;
    std::size_t pos;
    std::string_view bytes;
    bool ok;
    std::string_view result;
  };
  // Position 3 in "ab" skips index 2, which becomes NUL. An empty write is refused and changes
  // nothing.
  const write_case cases[] = {
      {"ab", 2, "xyz", true, "abxyz"},
      {"abcdef", 1, "XY", true, "aXYdef"},
      {"abc", 1, "XYZW", true, "aXYZW"},
      {"", 0, "q", true, "q"},
      {"ab", 3, "z", true, std::string_view("ab\0z", 4)},
      {"ab", 0, "", false, "ab"},
  };
  for (const auto& c : cases) {
    mystring s = from_bytes(c.start);
    EXPECT_EQ(s.write_at(c.pos, c.bytes.data(), c.bytes.size()), c.ok);
    EXPECT_EQ(bytes_of(s), c.result);
  }
  mystring s("ab");
  EXPECT_FALSE(s.write_at(0, nullptr, 2));
  EXPECT_EQ(bytes_of(s), "ab");
}

TEST(MyString, InsertText) {
  struct insert_case {
    std::string_view start;
    std::size_t pos;
    const char* text;
    bool ok;
    std::string_view result;
  };
  // A position equal to the length appends; one beyond it is refused, not padded as write_at does.
  // Null text is refused, while empty text succeeds without a change.
  const insert_case cases[] = {
      {"abc", 1, "XY", true, "aXYbc"},
      {"abc", 0, "XY", true, "XYabc"},
      {"abc", 3, "XY", true, "abcXY"},
      {"abc", 4, "XY", false, "abc"},
      {"abc", 1, nullptr, false, "abc"},
      {"", 0, "XY", true, "XY"},
      {"abc", 1, "", true, "abc"},
      // Bytes after an embedded NUL survive.
      {std::string_view("a\0b", 3), 0, "X", true, std::string_view("Xa\0b", 4)},
  };
  for (const auto& c : cases) {
    mystring s = from_bytes(c.start);
    EXPECT_EQ(s.insert_text(c.pos, c.text), c.ok) << c.start << " @" << c.pos;
    EXPECT_EQ(bytes_of(s), c.result) << c.start << " @" << c.pos;
  }
}

TEST(MyString, Substring) {
  struct substring_case {
    std::size_t from;
    std::size_t to;
    std::string_view result;
  };
  // The range is half open and its end is held to the length: 1 to 3 gives "bc", 0 to 100 gives
  // all five bytes. A start at or past the end of the range or of the text gives an empty string.
  const substring_case cases[] = {
      {1, 3, "bc"}, {0, 100, "abcde"}, {3, 3, ""}, {4, 2, ""}, {5, 9, ""}, {7, 9, ""}, {0, 0, ""},
  };
  const mystring source("abcde");
  for (const auto& c : cases) {
    // The old content shows that an empty result replaces what the target held.
    mystring out("stale");
    source.substring(c.from, c.to, out);
    EXPECT_EQ(bytes_of(out), c.result) << c.from << ".." << c.to;
  }
}

TEST(MyString, CopyToTerminatesOnlyWhenThereIsRoom) {
  char buffer[8];
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(mystring("abc").copy_to(buffer, 7), buffer);
  EXPECT_STREQ(buffer, "abc");

  std::memset(buffer, '#', sizeof buffer);
  // Ten bytes meet a limit of 7: seven are copied with no terminator, so the caller must not read
  // the buffer as a C string. The eighth byte shows that nothing is written past the limit.
  EXPECT_EQ(mystring("abcdefghij").copy_to(buffer, 7), buffer);
  EXPECT_EQ(std::string(buffer, 8), "abcdefg#");

  std::memset(buffer, '#', sizeof buffer);
  // An empty string answers null but still writes the terminator.
  EXPECT_EQ(mystring().copy_to(buffer, 7), nullptr);
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(mystring("abc").copy_to(nullptr, 7), nullptr);
}

TEST(MyString, MakeLowerSkipsDoubleByteCharacters) {
  struct lower_case {
    std::string_view start;
    std::string_view result;
  };
  // The literals are split because a hex escape takes in every hex digit after it, so "\x82A"
  // would be one escape. '@', '[' and '`' border the letter ranges and would show a bound that is
  // off by one.
  const lower_case cases[] = {
      {"ABC", "abc"},
      {"\x82" "A" "A", "\x82" "A" "a"},  // lead byte 0x82 and trail byte 'A' stay
      {"A\xC4", "a\xC4"},                 // a lead byte at the end
      {"Z@[`", "z@[`"},
      {"\xC4\xD6", "\xC4\xD6"},
  };
  for (const auto& c : cases) {
    mystring s = from_bytes(c.start);
    s.make_lower();
    EXPECT_EQ(bytes_of(s), c.result);
  }
}

TEST(MyString, TerminateCutsAtEmbeddedNul) {
  mystring s = from_bytes(std::string_view("ab\0cd", 5));
  EXPECT_STREQ(s.c_str(), "ab");
  EXPECT_EQ(s.length(), 5u);  // reading the text does not change the string
  EXPECT_TRUE(s.terminate());
  EXPECT_EQ(s.length(), 2u);
  EXPECT_FALSE(mystring().terminate());
}

TEST(MyString, DetachHandsOverTheBuffer) {
  mystring s("abc");
  std::uint32_t length = 0;
  const vm_ptr<char[]> buffer = s.detach(&length);
  EXPECT_EQ(length, 3u);
  EXPECT_STREQ(buffer.get(), "abc");
  EXPECT_EQ(s.data(), nullptr);
  EXPECT_EQ(s.length(), 0u);

  mystring empty;
  // A value other than 0 shows that detach writes the length even when there is no buffer to hand
  // over.
  length = 7;
  EXPECT_EQ(empty.detach(&length), nullptr);
  EXPECT_EQ(length, 0u);
}

TEST(MyString, Find) {
  struct find_case {
    std::string_view text;
    std::string_view pattern;
    bool found;
    int pos;
  };
  // For "aab" in "aaab", the third 'a' fails against 'b' after two matches. Falling back to one
  // match instead of none lets the search go on from there and find the pattern at 1.
  const find_case cases[] = {
      {"hello", "lo", true, 3},
      {"hello", "l", true, 2},
      {"hello", "hello", true, 0},
      {"hello", "hellos", false, -1},
      {"hello", "xyz", false, -1},
      {"", "a", false, -1},
      {"aaab", "aab", true, 1},       // needs the failure table to back up
      {"abababca", "ababca", true, 2},
      {"abcabd", "abd", true, 3},
      {std::string_view("a\0b", 3), std::string_view("\0b", 2), true, 1},
  };
  for (const auto& c : cases) {
    // 99 is neither a position in these texts nor -1, so a -1 afterwards proves that a miss writes
    // it.
    int pos = 99;
    EXPECT_EQ(from_bytes(c.text).find(c.pattern.data(), c.pattern.size(), &pos), c.found)
        << c.text << " / " << c.pattern;
    EXPECT_EQ(pos, c.pos) << c.text << " / " << c.pattern;
  }
  int pos = 99;
  // A pattern of no bytes counts as not found, rather than as a match at 0.
  EXPECT_FALSE(mystring("hello").find("l", 0, &pos));
  EXPECT_EQ(pos, -1);
  EXPECT_FALSE(mystring("hello").find(nullptr, 2, &pos));
}

}  // namespace
