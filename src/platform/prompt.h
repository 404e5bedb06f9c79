#pragma once

#include <string_view>

namespace platform {

enum class message_buttons { ok, yes_no };
enum class message_icon { none, information, warning, error, question };
enum class message_answer { ok, yes, no };

// Message boxes and the warning beep. Texts are in the engine's 8-bit code page (Windows-1252);
// the implementation converts them for the screen.
class prompt {
 public:
  virtual ~prompt() = default;

  // Shows the text modally and answers the button the user chose (ok for an OK box).
  virtual message_answer show(std::string_view text, message_buttons buttons, message_icon icon) = 0;
  virtual void beep() = 0;
};

}  // namespace platform
