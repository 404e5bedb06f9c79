#include "editing/ceqn_editor.h"
#include "editing/shortcut_keys.h"

// The one road from the shortcut and palette keys to the insert commands: item `item` of group
// `group` of the template or symbol table, inserted at the caret.
bool insert_from_key(ceqn_editor& editor, const insert_item& item) {
  switch (item.table) {
    case insert_table::templates: return editor.insert_template(item.group, item.item);
    case insert_table::symbols: return editor.insert_symbol(item.group, item.item);
    case insert_table::none: return false;
  }
  return false;
}
