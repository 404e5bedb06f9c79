/*
 * Keeps the table from command words to the element behaviours that read them, and a hash index
 * over it. The model's own commands fill the front of a fixed array; registration writes behind
 * them and rebuilds the index, so a second registration replaces the first instead of adding to
 * it. The index holds positions and a span into the array, not copies, so the array must outlive
 * it and must not change without a rebuild.
 */
#include "model/owntext/qjf_content_commands.h"

#include <algorithm>
#include <array>

#include "model/elements/celem_accent.h"
#include "model/elements/celem_char.h"
#include "model/elements/celem_lookup.h"
#include "model/elements/celem_controls.h"
#include "model/elements/celem_operators.h"
#include "model/elements/celem_rows.h"
#include "model/elements/celem_widesymbol.h"

namespace {

// Where a word is listed twice the first entry wins, so a command registered later cannot take
// over a word of this table.
constexpr std::array content_commands = {
    qjf_content_command{"\\B", &celem_box_behaviour},
    qjf_content_command{"\\M", &celem_multibox_behaviour},
    qjf_content_command{"\\R", &celem_rowbox_behaviour},
    qjf_content_command{"#", &celem_tab_behaviour},
    qjf_content_command{"&", &celem_align_behaviour},
    qjf_content_command{"|", &celem_mathstrut_behaviour},
    qjf_content_command{"\\VP", &celem_vphantom_behaviour},
    qjf_content_command{"\\HP", &celem_hphantom_behaviour},
    qjf_content_command{"\\C", &celem_char_text_command},
    qjf_content_command{"\\S", &celem_char_symbol_command},
    qjf_content_command{"\\W", &celem_char_wide_command},
    qjf_content_command{"\\u", &celem_char_unicode_command},
    qjf_content_command{"\\A", &celem_accent_reader},
    qjf_content_command{"\\L", &celem_largeop_behaviour},
    qjf_content_command{"\\I", &celem_integral_behaviour},
    qjf_content_command{"\\VS", &celem_widesymbol_behaviour},
    qjf_content_command{"\\HF", &celem_hfill_behaviour},
    qjf_content_command{"\\MS", &celem_mathstrut_behaviour},
    qjf_content_command{"\\MSA", &celem_mathstrut_ascent_behaviour},
    qjf_content_command{"\\MSD", &celem_mathstrut_descent_behaviour},
    qjf_content_command{"\\MSH", &celem_mathstrut_h_behaviour},
    qjf_content_command{"\\SP", &celem_space_behaviour},
    qjf_content_command{"\\LS", &celem_linespace_behaviour},
};

// The model's commands followed by those registered from above.
std::array<qjf_content_command, qjf_command_index::max_commands> all_commands = [] {
  // Places without a command keep an empty word and a null behaviour; command_count keeps them out
  // of the spans handed out.
  std::array<qjf_content_command, qjf_command_index::max_commands> all{};
  std::copy(content_commands.begin(), content_commands.end(), all.begin());
  return all;
}();
std::size_t command_count = content_commands.size();

std::span<const qjf_content_command> registered_commands() {
  return std::span<const qjf_content_command>(all_commands).first(command_count);
}

// Must stay below the array and the count: objects in one file are initialised in the order of
// their definitions, and this one reads both.
qjf_command_index registered_index(registered_commands());

}  // namespace

void register_content_commands(std::span<const qjf_content_command> commands) {
  // With 23 model commands and 127 places, 104 are left for registration.
  const std::size_t room = all_commands.size() - content_commands.size();
  const std::size_t count = std::min(commands.size(), room);
  std::copy_n(commands.begin(), count, all_commands.begin() + static_cast<std::ptrdiff_t>(content_commands.size()));
  command_count = content_commands.size() + count;
  // Rebuilt last, because the span it takes ends at the new command_count. Entries left over from
  // a longer earlier registration lie beyond that end and are not found.
  registered_index = qjf_command_index(registered_commands());
}

std::span<const qjf_content_command> qjf_content_commands() {
  require_engine_started();
  return registered_commands();
}

const qjf_command_index& qjf_content_command_index() {
  require_engine_started();
  return registered_index;
}

namespace {

// Command words are a few bytes long: comparing them in place beats a library call.
bool same_word(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

}  // namespace

qjf_command_index::qjf_command_index(std::span<const qjf_content_command> commands) noexcept
    : commands_(commands.first(std::min(commands.size(), max_commands))) {
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    // A word already in the table keeps its first position; the later duplicate gets no slot.
    if (find(commands_[i].word) != nullptr) continue;
    std::size_t slot = slot_of(commands_[i].word);
    while (slots_[slot] != 0) slot = (slot + 1) % slot_count;
    // At most 127 commands share 256 slots, so a free slot exists for each and the probing ends.
    // Positions plus one reach 127 at most, which fits the byte.
    slots_[slot] = static_cast<std::uint8_t>(i + 1);
  }
}

const qjf_content_command* qjf_command_index::find(std::string_view word) const noexcept {
  // Probes in the same order as the constructor did. Nothing is ever removed, so the first empty
  // slot proves that the word is absent.
  for (std::size_t slot = slot_of(word); slots_[slot] != 0; slot = (slot + 1) % slot_count) {
    const qjf_content_command& command = commands_[slots_[slot] - 1];
    if (same_word(command.word, word)) return &command;
  }
  return nullptr;
}

// FNV-1a over the word's bytes.
std::size_t qjf_command_index::slot_of(std::string_view word) noexcept {
  // Unsigned arithmetic wraps, as the hash needs. With 256 slots the remainder is the hash's low
  // byte: "#" lands in slot 18.
  std::uint32_t hash = 2166136261u;
  for (const char c : word) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
  return hash % slot_count;
}
