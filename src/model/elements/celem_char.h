#pragma once

#include <cstdint>

#include "core/mystring.h"
#include "model/elements/celem.h"
#include "model/tree/ceq_free.h"

class ceq;
class ceqn;
class ceqn_do_info;
class ceqn_edit_state;
class ceqn_export_mgr;
class ceqn_import_mgr;

// Selectors of celem_char::read_char: the char subtype a command reads, 4 for "\u".
inline constexpr std::uint32_t char_read_text = 0;
inline constexpr std::uint32_t char_read_symbol = 2;
inline constexpr std::uint32_t char_read_wide = 3;
inline constexpr std::uint32_t char_read_unicode = 4;

// Characters: text characters (code page or two-byte codes), symbols of the symbol table and
// wide double-byte characters. The char places the accents that hang on it.
class celem_char : public ceqn_element {
 public:
  constexpr celem_char() = default;

  // A char node; its cinfo_char is made when an accent or a function index needs it.
  static ceq_ptr create(std::uint32_t subtype, std::uint32_t code);

  void layout(ceqn& eqn, ceq* node) const override;
  // Writes the char and the like chars after it as one command, wrapped in the char's accents.
  ceq* write(ceqn_export_mgr& writer, mystring& text, ceq* node) const override;
  void draw(platform::canvas& dc, ceqn_draw& painter, ceqn& eqn, ceq* node) const override;

  // A chain of chars read from the command's attribute and item lists; null for an unknown
  // selector. Throws the reader's codes, the nodes made so far freed.
  ceq_ptr read_char(ceqn_import_mgr& reader, std::uint32_t selector, std::uint32_t level) const;

  // The baseline of a laid-out char's glyph below the top of its box: where the glyph is drawn,
  // with or without accents.
  static std::int32_t glyph_baseline(const ceq& node);

  // Answers the first node not written, or null when the run reached the node after last.
  static ceq* write_char(ceqn_export_mgr& writer, mystring& text, ceq* node, const ceq* last);

  // Inserts a char in the current format at the caret, replacing the selection, and records it
  // in the insert result: subtype 0 a text character, 2 a symbol, 3 a wide character; any other
  // subtype answers false. False, the tree unchanged, when the selection cannot be deleted.
  static bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::uint32_t subtype, std::uint32_t code);
  static bool insert_text_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::uint32_t code);
  static bool insert_symbol_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::uint32_t code);
  static bool insert_wide_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::uint32_t code);
  // A text character that then takes the style explicitly, in plain face.
  static bool insert_styled_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::uint32_t code,
                                     std::uint32_t style);
};

// The reader of one char command ("\C", "\S", "\W", "\u"): hands the command to read_char.
class celem_char_command : public ceqn_element {
 public:
  explicit constexpr celem_char_command(std::uint32_t selector) : selector_(selector) {}

  ceq_ptr read_element(ceqn_import_mgr& reader, std::uint32_t level) const override;

 private:
  std::uint32_t selector_;
};

extern const celem_char celem_char_behaviour;
extern const celem_char_command celem_char_text_command;
extern const celem_char_command celem_char_symbol_command;
extern const celem_char_command celem_char_wide_command;
extern const celem_char_command celem_char_unicode_command;
