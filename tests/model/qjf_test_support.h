#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/mybufferinputstream.h"
#include "model/qjf_lexer.h"

// A lexer reading a copy of the text.
struct qjf_text_lexer {
  explicit qjf_text_lexer(std::string_view source)
      : text(source), stream(text.data(), static_cast<std::uint32_t>(text.size())) {
    lexer.set_stream(&stream);
  }

  std::string text;
  mybufferinputstream stream;
  qjf_lexer lexer;
};

// The code a call throws, or 0 when it returns.
template <typename Call>
unsigned long qjf_thrown_code(Call call) {
  try {
    call();
  } catch (unsigned long code) {
    return code;
  }
  return 0;
}
