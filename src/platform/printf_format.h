#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <type_traits>

namespace platform {

namespace printf_detail {

enum class arg_kind { small_integer, long_integer, long_long_integer, floating, text, unsupported };

template <typename T>
constexpr arg_kind kind_of() {
  if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
    return arg_kind::text;
  } else if constexpr (std::is_integral_v<T> && sizeof(T) <= sizeof(int)) {
    return arg_kind::small_integer;
  } else if constexpr (std::is_same_v<T, long> || std::is_same_v<T, unsigned long>) {
    return arg_kind::long_integer;
  } else if constexpr (std::is_same_v<T, long long> || std::is_same_v<T, unsigned long long>) {
    return arg_kind::long_long_integer;
  } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
    return arg_kind::floating;
  } else {
    return arg_kind::unsupported;
  }
}

enum class length_modifier { none, h, hh, l, ll };

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

constexpr bool accepts(char conversion, length_modifier length, arg_kind kind) {
  switch (conversion) {
    case 'd': case 'i': case 'u': case 'o': case 'x': case 'X':
      if (length == length_modifier::l) return kind == arg_kind::long_integer;
      if (length == length_modifier::ll) return kind == arg_kind::long_long_integer;
      return kind == arg_kind::small_integer;
    case 'c':
      return length == length_modifier::none && kind == arg_kind::small_integer;
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
      return (length == length_modifier::none || length == length_modifier::l) && kind == arg_kind::floating;
    case 's':
      return length == length_modifier::none && kind == arg_kind::text;
    default:
      return false;
  }
}

// Walks the format as printf would and checks that every conversion, "*" width and "*" precision
// meets an argument of a matching type and that no argument is left over; "%n" and "%p" are not
// accepted. Answers what is wrong, or nullptr when the format fits.
constexpr const char* format_error(const char* format, const arg_kind* kinds, std::size_t count) {
  std::size_t used = 0;
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p != '%') continue;
    ++p;
    if (*p == '%') continue;
    while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0') ++p;
    for (int star = 0; star < 2; ++star) {
      if (*p == '*') {
        if (used >= count) return "too few arguments";
        if (kinds[used++] != arg_kind::small_integer) return "a '*' takes an int";
        ++p;
      }
      while (is_digit(*p)) ++p;
      if (star == 1 || *p != '.') break;
      ++p;
    }
    length_modifier length = length_modifier::none;
    if (*p == 'h') {
      ++p;
      length = length_modifier::h;
      if (*p == 'h') {
        ++p;
        length = length_modifier::hh;
      }
    } else if (*p == 'l') {
      ++p;
      length = length_modifier::l;
      if (*p == 'l') {
        ++p;
        length = length_modifier::ll;
      }
    }
    if (*p == '\0') return "incomplete conversion";
    if (used >= count) return "too few arguments";
    if (!accepts(*p, length, kinds[used++])) return "argument type does not match its conversion";
  }
  return used == count ? nullptr : "too many arguments";
}

// Text arguments reach printf never null.
template <typename T>
auto printf_argument(const T& value) {
  if constexpr (std::is_pointer_v<std::decay_t<T>>) {
    const char* text = value;
    return text != nullptr ? text : "";
  } else {
    return value;
  }
}

// Switches the calling thread to the "C" locale while it lives, so numbers never take the
// process locale's decimal comma.
class c_locale_scope {
 public:
  c_locale_scope();
  ~c_locale_scope();
  c_locale_scope(const c_locale_scope&) = delete;
  c_locale_scope& operator=(const c_locale_scope&) = delete;

 private:
  void* previous_;
};

}  // namespace printf_detail

// A printf format that is a compile-time constant and fits the argument types (else the program
// does not compile); a format can therefore never come from outside data.
template <typename... Args>
class printf_format {
 public:
  consteval printf_format(const char* text) : text_(text) {
    // The last entry only keeps the array from being empty.
    constexpr printf_detail::arg_kind kinds[] = {printf_detail::kind_of<std::decay_t<Args>>()...,
                                                 printf_detail::arg_kind::unsupported};
    if (printf_detail::format_error(text, kinds, sizeof...(Args)) != nullptr) {
      throw "printf format does not fit its arguments";
    }
  }

  const char* c_str() const { return text_; }

 private:
  const char* text_;
};

// printf formatting in the "C" locale; a null text argument prints as empty text.
template <typename... Args>
std::string format_text(printf_format<std::type_identity_t<Args>...> format, const Args&... args) {
  const printf_detail::c_locale_scope c_locale;
  const int length = std::snprintf(nullptr, 0, format.c_str(), printf_detail::printf_argument(args)...);
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length), '\0');
  std::snprintf(text.data(), text.size() + 1, format.c_str(), printf_detail::printf_argument(args)...);
  return text;
}

}  // namespace platform
