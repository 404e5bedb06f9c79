#pragma once

#include <string_view>

namespace platform {

// The speech voice: speaks a text asynchronously; a new text stops the one still being spoken.
class speech {
 public:
  virtual ~speech() = default;

  // False when the platform has no voice (nothing can be spoken then).
  virtual bool available() const = 0;
  // Text in UTF-8; stops what is being spoken and starts the text, returning at once.
  virtual void speak(std::string_view utf8) = 0;
};

}  // namespace platform
