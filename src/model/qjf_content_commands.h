#pragma once

#include <span>
#include <string_view>

class ceqn_element;

// One content command: its word ("\\B") or single character ("&") and the behaviour whose
// read_element reads the rest of it.
struct qjf_content_command {
  std::string_view word;
  const ceqn_element* behaviour;
};

// The content commands the reader knows. A word not listed is skipped with its arguments; a
// single character not listed is passed over.
std::span<const qjf_content_command> qjf_content_commands();
