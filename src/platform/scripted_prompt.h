#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prompt.h"

namespace platform {

// A prompt for tests: records every message and beep, and answers Yes/No questions from a script.
// A question asked when the script is empty is answered No and counted as unscripted.
class scripted_prompt : public prompt {
 public:
  struct message {
    std::string text;
    message_buttons buttons;
    message_icon icon;
  };

  message_answer show(std::string_view text, message_buttons buttons, message_icon icon) override;
  void beep() override { ++beeps; }

  std::deque<message_answer> answers;  // consumed by Yes/No questions, front first
  std::vector<message> messages;
  int beeps = 0;
  int unscripted_questions = 0;
};

}  // namespace platform
