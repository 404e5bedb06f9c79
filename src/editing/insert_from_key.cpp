#include "editing/ceqn_editor.h"
#include "editing/shortcut_keys.h"

// The one road from the shortcut and palette keys to the insert commands (item `item` of group
// `group` of the template or symbol table, at the caret). The editor has no insert commands yet,
// so nothing goes in.
bool insert_from_key(ceqn_editor&, const insert_item&) { return false; }
