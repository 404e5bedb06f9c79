#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/mystring.h"
#include "convert/tree/cml_warning.h"
#include "model/tree/ceq_free.h"

class ceqn_editor;

// A writer of `eqtool convert --to WORD`: appends the document in the target format.
using eqtool_writer = void (*)(const ceqn_editor& editor, mystring& out, std::vector<std::string>& warnings);
// The writer of a target word, or null.
eqtool_writer eqtool_writer_of(std::string_view target);

// A reader of `eqtool import --from WORD`: the tree the text makes, with what it read imperfectly, or
// null with the reason.
using eqtool_reader = ceq_ptr (*)(std::string_view text, std::string& error, CMlWarning& warnings);
// The reader of a format word, or null.
eqtool_reader eqtool_reader_of(std::string_view format);

// A reader of `eqtool import --from WORD` through the conversion layer: the own text the file makes
// (index: the 1-based piece of a file that holds several), or false with the reason.
using eqtool_text_reader = bool (*)(std::string_view file, int index, std::string& qjf, std::string& error,
                                    CMlWarning& warnings);
// The text reader of a format word, or null.
eqtool_text_reader eqtool_text_reader_of(std::string_view format);

// One row of a verb's table: a format word and what handles it.
template <class Handler>
struct eqtool_format_row {
  std::string_view word;
  Handler handler;
};

// The handler of the word in a table, or null.
template <class Handler, std::size_t N>
Handler eqtool_find_format(const std::array<eqtool_format_row<Handler>, N>& rows, std::string_view word) {
  for (const auto& row : rows) {
    if (row.word == word) return row.handler;
  }
  return nullptr;
}
