#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "editing/ceqn_editor.h"

// Largest document file that is read.
inline constexpr std::uintmax_t max_document_file_size = 64u << 20;

// Reads a document file into a new editor, as opening it would: the document's settings,
// colours and content, laid out at the editor's view rate (or at `view_rate`, percent, for a
// picture drawn at that rate, which then need not lay the document out again) with the caret at
// the start of the root. Null, with the reason in `error`, when the file cannot be read or is not
// a document.
std::unique_ptr<ceqn_editor> load_document(const std::filesystem::path& file, std::string& error,
                                           std::optional<std::uint32_t> view_rate = std::nullopt);
// The same for a document's text; null when it is not a document.
std::unique_ptr<ceqn_editor> load_document_text(std::string_view text,
                                                std::optional<std::uint32_t> view_rate = std::nullopt);
