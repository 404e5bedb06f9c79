/*
 * Logs each message, then answers OK-only boxes at once, so that they use up no scripted answer
 * meant for a question.
 */
#include "platform/scripted_prompt.h"

namespace platform {

message_answer scripted_prompt::show(std::string_view text, message_buttons buttons, message_icon icon) {
  messages.push_back({std::string(text), buttons, icon});
  if (buttons == message_buttons::ok) return message_answer::ok;
  if (answers.empty()) {
    ++unscripted_questions;
    return message_answer::no;
  }
  const message_answer answer = answers.front();
  answers.pop_front();
  return answer;
}

}  // namespace platform
