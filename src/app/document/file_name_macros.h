#pragma once

#include <ctime>
#include <string>
#include <string_view>

// The Save As dialog's file-name format: "{DOCNAME}" the document's name, "{Y}" "{M}" "{D}" "{H}"
// "{m}" "{S}" the local date and time without leading zeros, "{Y2}" ... "{S2}" in two digits (the
// year less 2000), "{#n}" the next value in at least n digits (n one digit) and "{#}" as "{#1}".
// Number macros end at the first "{#" that is not one of them; the text from there on keeps its
// number macros as they stand. Everything else, the document name included, is copied unchanged.
// The format is taken to 1,024 characters and the name to 255.
std::string build_file_name(std::string_view format, std::string_view document_name, const std::tm& local_time,
                            int next_value);

// The next value after a save with the user format: one more when the format holds "{#}" or a
// "{#" whose fourth character is "}", starting again at 1 past 29,999.
int next_name_value(std::string_view format, int next_value);

// The document name the dialog starts from: the initial file name up to its last ".".
std::string document_name_of(std::string_view file_name);
