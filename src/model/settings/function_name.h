#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// A function name that automatic styling recognises in a run of letters. Names that take limits
// (lim, max, sup and the like) have flag 0, the others flag 1.
struct ceqn_function {
  const char* name;
  std::int32_t flag;
};

inline constexpr std::int32_t function_count = 49;
inline constexpr std::int32_t max_function_length = 10;

struct function_match {
  std::int32_t entry;   // index into the function-name table
  std::int32_t length;  // length of the matched name
};

// The function name that the text starts with: the longest matching name among those with the
// text's first letter. A name starting with a capital is refused while it is the only candidate
// and the text goes on with a lower-case letter ("Image" is no "Im").
std::optional<function_match> match_function_name_in_text(std::string_view text);

// The function names that begin with the letters taken so far, narrowed one letter at a time: a
// reader of a run of letters may stop at the first letter that no name goes on with, having all
// that matching the run needs.
class function_name_prefix {
 public:
  // Takes the next letter; false when no name begins with the letters taken, and from then on.
  bool add(char letter);
  // The entry whose name is the letters taken; -1 when there is none.
  std::int32_t entry() const;

 private:
  // The names that begin with the letters taken are the entries [first_, last_) of the table,
  // which is sorted.
  std::int32_t first_ = 0;
  std::int32_t last_ = function_count;
  std::size_t length_ = 0;
};
