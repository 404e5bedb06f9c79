/*
 * Hands the text unchanged to the current services' prompter and returns its answer.
 */
#include "platform/message_box.h"

#include "platform/services.h"

namespace platform {

message_answer show_message_box(std::string_view text) {
  return current_services().prompter.show(text, message_buttons::ok, message_icon::warning);
}

}  // namespace platform
