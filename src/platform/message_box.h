#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/printf_format.h"
#include "platform/prompt.h"

namespace platform {

// Message texts are cut to what fits a buffer of this many bytes with its terminating NUL.
inline constexpr std::size_t message_buffer_size = 1024;

// Shows the text in an OK box with the warning icon through the installed prompt.
message_answer show_message_box(std::string_view text);

// Formats (printf rules, "C" locale) into at most 1,023 bytes and shows the text in an OK box.
template <typename... Args>
message_answer message_box_printf(printf_format<std::type_identity_t<Args>...> format, const Args&... args) {
  std::string text = format_text<Args...>(format, args...);
  if (text.size() >= message_buffer_size) text.resize(message_buffer_size - 1);
  return show_message_box(text);
}

}  // namespace platform
