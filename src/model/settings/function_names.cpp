/*
 * Holds the sorted table of function names and finds which of them a text starts with. The matcher
 * feeds the text letter by letter to a prefix object, which narrows a range of adjacent table
 * entries, and after each letter it asks whether a name is complete. Both the narrowing and the
 * order in which matches turn up depend on the table being sorted, which is checked at compile
 * time.
 */
#include <array>
#include <cstddef>
#include <algorithm>
#include <string_view>

#include "model/settings/ceqn_table.h"
#include "model/elements/char_class.h"

namespace {

constexpr std::array<ceqn_function, function_count> functions = {{
    {"Im", 1},
    {"Pr", 0},
    {"Re", 1},
    {"arccos", 1},
    {"arcsin", 1},
    {"arctan", 1},
    {"arg", 1},
    {"bmod", 1},
    {"cos", 1},
    {"cosec", 1},
    {"cosh", 1},
    {"cot", 1},
    {"coth", 1},
    {"cov", 1},
    {"csc", 1},
    {"deg", 1},
    {"det", 0},
    {"dim", 1},
    {"exp", 1},
    {"gcd", 0},
    {"glb", 0},
    {"hom", 1},
    {"imz", 1},
    {"inf", 0},
    {"injlim", 0},
    {"int", 1},
    {"ker", 1},
    {"lg", 1},
    {"lim", 0},
    {"liminf", 0},
    {"limsup", 0},
    {"ln", 1},
    {"log", 1},
    {"max", 0},
    {"min", 0},
    {"mod", 1},
    {"pmod", 1},
    {"projlim", 0},
    {"rez", 1},
    {"sec", 1},
    {"sin", 1},
    {"sinh", 1},
    {"sup", 0},
    {"tan", 1},
    {"tanh", 1},
    {"varinjlim", 0},
    {"varliminf", 0},
    {"varlimsup", 0},
    {"varprojlim", 0},
}};

constexpr unsigned char first_byte(const ceqn_function& f) {
  return static_cast<unsigned char>(f.name[0]);
}

// For each byte, the index of the first name that starts with it; 0 when none does.
constexpr std::array<std::int32_t, 256> first_of_letter = [] {
  std::array<std::int32_t, 256> index{};
  // Running from the back lets the lowest index be written last, so 'c' ends up with 8 ("cos") and
  // not 14 ("csc").
  for (std::size_t i = functions.size(); i-- > 0;) {
    index[first_byte(functions[i])] = static_cast<std::int32_t>(i);
  }
  return index;
}();

// Byte order, each name after the names it begins with: a prefix narrows to adjacent entries.
static_assert(std::is_sorted(functions.begin(), functions.end(), [](const ceqn_function& a, const ceqn_function& b) {
  return std::string_view(a.name) < std::string_view(b.name);
}));

// Keeps the declared maximum equal to the real longest name, here the ten letters of "varprojlim";
// a longer or shorter maximum does not compile.
static_assert([] {
  std::size_t longest = 0;
  for (const ceqn_function& f : functions) {
    longest = std::max(longest, std::string_view(f.name).size());
  }
  return longest == max_function_length;
}());

}  // namespace

const ceqn_function& ceqn_table::function_entry(std::int32_t i) {
  if (i < 0 || i >= function_count) {
    return functions[0];
  }
  return functions[static_cast<std::size_t>(i)];
}

std::int32_t ceqn_table::first_function_of_letter(std::int32_t letter) {
  if (letter < 0 || letter > 255) {
    return 0;
  }
  return first_of_letter[static_cast<std::size_t>(letter)];
}

// Narrows the range to the names whose next letter is the given one. For "cosh" it goes from [8,
// 15) after 'c' to [8, 14), [8, 11) and then [10, 11), which is "cosh" alone.
bool function_name_prefix::add(char letter) {
  const auto byte = static_cast<unsigned char>(letter);
  // A zero byte would equal the terminator of a finished name and keep it in the range, and the
  // next call would then read past the end of that name.
  if (byte == 0) {
    first_ = last_;
    ++length_;
    return false;
  }
  if (length_ == 0) {
    first_ = ceqn_table::first_function_of_letter(byte);
    // Index 0 stands both for "Im" and for a letter that starts no name, so the first byte is
    // compared to tell them apart.
    if (first_byte(functions[static_cast<std::size_t>(first_)]) != byte) first_ = last_;
  }
  // A name that ends before this letter holds 0 there and sorts before every name that goes on.
  const auto letter_of = [this](std::int32_t i) {
    return static_cast<unsigned char>(functions[static_cast<std::size_t>(i)].name[length_]);
  };
  while (first_ < last_ && letter_of(first_) < byte) ++first_;
  std::int32_t end = first_;
  while (end < last_ && letter_of(end) == byte) ++end;
  last_ = end;
  ++length_;
  return first_ < last_;
}

std::int32_t function_name_prefix::entry() const {
  // With names left in the range, the first is the shortest candidate, so if it does not end here
  // no other does.
  if (first_ >= last_ || functions[static_cast<std::size_t>(first_)].name[length_] != '\0') return -1;
  return first_;
}

std::optional<function_match> match_function_name_in_text(std::string_view text) {
  // The names that the text starts with come in the order of their lengths, the table being sorted.
  std::optional<function_match> answer;
  function_name_prefix prefix;
  for (std::size_t length = 1; length <= text.size() && prefix.add(text[length - 1]); ++length) {
    const std::int32_t entry = prefix.entry();
    if (entry < 0) continue;
    // The capital test applies just until a name is accepted. Later, longer matches replace the
    // answer: "limsup" first gives "lim" with length 3, then "limsup" with length 6, while "limit"
    // stays at "lim".
    if (!answer) {
      const bool refused = char_is_upper(first_byte(functions[static_cast<std::size_t>(entry)])) &&
                           text.size() > length && char_is_lower(static_cast<unsigned char>(text[length]));
      if (!refused) answer = function_match{entry, static_cast<std::int32_t>(length)};
    } else {
      answer = function_match{entry, static_cast<std::int32_t>(length)};
    }
  }
  return answer;
}
