#pragma once

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "core/mybufferinputstream.h"
#include "model/owntext/qjf_lexer.h"
#include "model/owntext/qjf_list.h"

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

// A list holding the given items, as read_list would give it.
inline qjf_list qjf_list_of(std::initializer_list<std::string_view> items) {
  qjf_list list;
  for (const std::string_view item : items) {
    for (const char byte : item) list.append_char(byte);
    list.end_item();
  }
  return list;
}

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

// The writer prints the fixed clock's time as local time: these tests pin the zone to UTC.
class qjf_utc_test : public testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    if (tz != nullptr) saved_tz_ = tz;
    setenv("TZ", "UTC", 1);
    tzset();
  }
  void TearDown() override {
    if (saved_tz_) {
      setenv("TZ", saved_tz_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> saved_tz_;
};
