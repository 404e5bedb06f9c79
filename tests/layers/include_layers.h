#pragma once

#include <string_view>

// The layer rule of the sources under src/: a file may include files of its own folder and of the
// folders below it (include_layers.cpp holds the one table of folders in their order).

// Whether a file (path below src/, "model/ceq.cpp") may include another ("editing/ceqn_editor.h").
// A folder the table does not know is never allowed, on either side.
bool include_allowed(std::string_view file, std::string_view included);

// Whether a file may include Qt headers.
bool qt_allowed(std::string_view file);

// Whether an angle-bracket include names a Qt header ("QWidget", "QtCore/QString").
bool is_qt_header(std::string_view header);

// Whether a line of source calls the file system (std::filesystem operations, file streams, C files,
// Qt's file classes): the window leaves that to the layers below it. Types such as
// std::filesystem::path and the file-choosing dialogs are not calls.
bool calls_file_system(std::string_view line);
