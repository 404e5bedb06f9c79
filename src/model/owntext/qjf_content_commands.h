#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

class ceqn_element;

// One content command: its word ("\\B") or single character ("&") and the behaviour whose
// read_element reads the rest of it.
struct qjf_content_command {
  std::string_view word;
  const ceqn_element* behaviour;
};

// The content commands the reader knows: the model's own and those the folders above it register
// at start (start_engine; asking before that aborts). A word not listed is skipped with its arguments; a single
// character not listed is passed over.
std::span<const qjf_content_command> qjf_content_commands();
// Sets the commands that follow the model's own; what passes the index's capacity is dropped.
void register_content_commands(std::span<const qjf_content_command> commands);

// Finds a content command by its word: an open-addressed table over the words, since the content
// reader looks up every command it meets.
class qjf_command_index {
 public:
  // Indexes the first max_commands commands.
  explicit qjf_command_index(std::span<const qjf_content_command> commands) noexcept;

  // The command with this word (the first one listed, when listed twice), or null.
  const qjf_content_command* find(std::string_view word) const noexcept;

  static constexpr std::size_t max_commands = 127;

 private:
  static constexpr std::size_t slot_count = 256;

  static std::size_t slot_of(std::string_view word) noexcept;

  std::span<const qjf_content_command> commands_;
  std::array<std::uint8_t, slot_count> slots_{};  // command index + 1; 0 for an empty slot
};

// The index of qjf_content_commands(), made again at each registration, so that a reader of the
// registered commands builds none.
const qjf_command_index& qjf_content_command_index();
