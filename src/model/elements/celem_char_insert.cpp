/*
 * Builds a char node for one code, gives it the editor's current format and puts it in the tree at
 * the caret. The public functions differ in subtype and in the slot of the insert result that
 * receives the record; all but the styled one go straight to insert_char, which formats the node
 * before linking it. The styled insertion first makes an ordinary text insertion and then
 * overrides the style of the node at the caret.
 */
#include <memory>
#include <utility>

#include "model/editstate/caret_insert.h"
#include "model/elements/celem_char.h"
#include "model/elements/celem_char_styles.h"
#include "model/tree/ceq.h"
#include "model/editstate/ceqn_do_info.h"
#include "model/editstate/ceqn_edit_state.h"
#include "model/editstate/cinfo_do_insert.h"

namespace {

constexpr std::uint32_t flags_of_symbol_link = flag_new | flag_changed;

bool has_font_or_face(std::uint32_t format) {
  return (format & (flag_explicit_face | flag_explicit_font_style)) != 0;
}

// The style and explicit-format bits of a new char from the current format.
void take_style(const ceqn_edit_state& editor, ceq* node) {
  const auto format = static_cast<std::uint32_t>(editor.format_attributes);
  const bool has_style = (format & flag_explicit_style) != 0;
  // Symbols start from the style their code calls for, and an explicit style replaces it only when
  // no font or face is set. With a font or face, symbol_plus therefore keeps its style 10.
  if (node->subtype != char_text && node->subtype != char_wide) {
    node->style = symbol_style(node->code);
    if (has_style && !has_font_or_face(format)) {
      node->style = static_cast<std::uint32_t>(editor.format_style);
      node->flags = format;
    }
    return;
  }
  if (has_font_or_face(format)) {
    // A font or face given by the current format stands for the style (style 0).
    node->style = 0;
    node->flags = format & ~flag_explicit_style;
  } else if (has_style) {
    node->style = static_cast<std::uint32_t>(editor.format_style);
    node->flags = format;
  } else {
    // Without any explicit format the code decides: "x" gets style 2 while the automatic Variable
    // style is on, and 0 when it is off.
    node->style = node->subtype == char_wide ? 7 : text_char_style(node->code);
    node->flags = format & ~flag_explicit_style;
  }
}

void take_format(const ceqn_edit_state& editor, ceq* node) {
  const auto format = static_cast<std::uint32_t>(editor.format_attributes);
  take_style(editor, node);
  if ((format & flag_explicit_point_size) != 0) node->flags = format & ~flag_explicit_level;
  node->level = static_cast<std::uint32_t>(editor.format_size_level);
  node->set_color(static_cast<std::uint32_t>(editor.format_color));
  // A symbol with a style of its own keeps its face, so symbol_plus (style 10) ignores the chosen
  // font while a symbol of style 0 takes it.
  const bool face_wanted = node->subtype != char_symbol || node->style == 0;
  node->change_text([&](mychar& text) {
    if ((format & flag_explicit_face) != 0 && editor.format_font.length() != 0 && face_wanted) {
      text.face = editor.format_font;
    }
    if ((format & flag_explicit_font_style) != 0) text.style = editor.format_face;
    if ((format & flag_explicit_point_size) != 0 && editor.format_point_size > 0.0f) {
      text.set_size(editor.format_point_size);
    }
  });
}

bool insert_char(ceqn_edit_state& editor, ceqn_do_info& info, std::uint32_t subtype, std::uint32_t code,
                 void (ceqn_do_info::*store)(std::unique_ptr<cinfo_do_insert>)) {
  auto owned_record = std::make_unique<cinfo_do_insert>();
  // Ownership moves to the insert result on the next line, so the raw pointer is kept to fill in
  // the deletion and the inserted node afterwards.
  cinfo_do_insert* const record = owned_record.get();
  (info.*store)(std::move(owned_record));
  ceq_ptr owned(celem_char::create(subtype, code));
  ceq* const node = owned.get();
  take_format(editor, node);
  // This has to follow take_format, which can assign the whole flag word and would wipe these
  // bits.
  if (subtype == char_symbol) {
    node->set_flags(flag_laid_out, false);
    node->set_flags(flags_of_symbol_link, true);
  }
  // A failed insertion returns before the inserted node is recorded, though the record itself
  // already sits in the insert result.
  if (!insert_node_at_caret(editor, std::move(owned), record->deletion)) return false;
  record->inserted = node;
  return true;
}

}  // namespace

bool celem_char::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::uint32_t subtype, std::uint32_t code) {
  switch (subtype) {
    case char_text: return insert_text_at_caret(editor, info, code);
    case char_symbol: return insert_symbol_at_caret(editor, info, code);
    case char_wide: return insert_wide_at_caret(editor, info, code);
    default: return false;
  }
}

bool celem_char::insert_text_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::uint32_t code) {
  return insert_char(editor, info, char_text, code, &ceqn_do_info::set_char);
}

bool celem_char::insert_symbol_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::uint32_t code) {
  return insert_char(editor, info, char_symbol, code, &ceqn_do_info::set_symbol);
}

bool celem_char::insert_wide_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::uint32_t code) {
  return insert_char(editor, info, char_wide, code, &ceqn_do_info::set_char);
}

bool celem_char::insert_styled_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::uint32_t code,
                                        std::uint32_t style) {
  if (!insert_text_at_caret(editor, info, code)) return false;
  // The new char is reached through the caret, so this must run before anything moves the caret.
  ceq* const node = editor.caret_node;
  node->style = style;
  node->set_flags(flag_explicit_style, true);
  node->set_flags(flag_explicit_font_style, false);
  node->change_text([](mychar& text) { text.style = 0; });
  return true;
}
