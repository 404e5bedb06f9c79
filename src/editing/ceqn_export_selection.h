#pragma once

#include "core/mystring.h"

class ceqn_editor;
class ceqn_export_mgr;

// The editor's selection as a whole document (copy, export of the selection, drag and drop);
// false, with out untouched, when nothing is selected, when a template's or a char's part is
// selected, or when the selection lies in one empty box.
bool write_selection(ceqn_export_mgr& writer, const ceqn_editor& editor, mystring& out);
