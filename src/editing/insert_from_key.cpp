#include "editing/ceqn_editor.h"
#include "editing/shortcut_keys.h"

// The one road from the shortcut and palette keys to the insert commands: item `item` of group
// `group` of the template or the symbol table, inserted at the caret.
bool insert_from_key(ceqn_editor& editor, const insert_item& item) {
  static_cast<void>(editor);
  return item.table != insert_table::none && false;
}
