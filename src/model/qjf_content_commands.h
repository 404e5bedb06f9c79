#pragma once

#include <cstdint>
#include <span>
#include <string_view>

class ceq;
class ceqn_import_mgr;

// Reads the rest of one content command (after its word, or at its single character) and gives
// the new node, or null when the command makes none. Throws the reader's codes.
using qjf_content_reader = ceq* (*)(ceqn_import_mgr& reader, std::uint32_t level);

// One content command: its word ("\B") or single character ("&") and its reader.
struct qjf_content_command {
  std::string_view word;
  qjf_content_reader read;
};

// The content commands the reader knows. A word not listed is skipped with its arguments; a
// single character not listed is passed over.
std::span<const qjf_content_command> qjf_content_commands();

// A reader for commands that make no node and leave whatever follows them to the enclosing reader.
ceq* qjf_read_nothing(ceqn_import_mgr& reader, std::uint32_t level);
