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
  for (std::size_t i = functions.size(); i-- > 0;) {
    index[first_byte(functions[i])] = static_cast<std::int32_t>(i);
  }
  return index;
}();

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

std::optional<function_match> match_function_name_in_text(std::string_view text) {
  if (text.empty()) {
    return std::nullopt;
  }
  const auto first = static_cast<unsigned char>(text[0]);
  std::optional<function_match> answer;
  for (auto i = static_cast<std::size_t>(ceqn_table::first_function_of_letter(first));
       i < functions.size() && first_byte(functions[i]) == first; ++i) {
    const std::string_view name = functions[i].name;
    if (!text.starts_with(name)) {
      continue;
    }
    const auto length = static_cast<std::int32_t>(name.size());
    if (!answer) {
      const bool refused = char_is_upper(first_byte(functions[i])) && text.size() > name.size() &&
                           char_is_lower(static_cast<unsigned char>(text[name.size()]));
      if (!refused) {
        answer = function_match{static_cast<std::int32_t>(i), length};
      }
    } else if (length > answer->length) {
      answer = function_match{static_cast<std::int32_t>(i), length};
    }
  }
  return answer;
}

bool is_function_name_prefix(std::string_view text) {
  if (text.empty()) {
    return true;
  }
  const auto first = static_cast<unsigned char>(text[0]);
  for (auto i = static_cast<std::size_t>(ceqn_table::first_function_of_letter(first));
       i < functions.size() && first_byte(functions[i]) == first; ++i) {
    if (std::string_view(functions[i].name).starts_with(text)) {
      return true;
    }
  }
  return false;
}
