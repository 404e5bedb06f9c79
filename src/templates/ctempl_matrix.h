#pragma once

#include <cstdint>

#include "model/tree/ceq_free.h"
#include "templates/ctempl.h"

class ceq;
class ceqn;
class ceqn_do_info;
class ceqn_edit_state;
class ceqn_export_mgr;
class ceqn_import_mgr;
class mystring;
struct matrix_settings;

// A matrix: columns (row boxes) of cells, with rule lines between rows and between columns that
// hang in the template's cinfo_matrix rather than in its child list.
class ctempl_matrix final : public ctempl {
 public:
  // The rule tables and the layout's working tables hold this many rows and columns.
  static constexpr std::int32_t max_lines = 32;
  static constexpr bool valid_count(std::int32_t count) { return count >= 1 && count <= max_lines; }

  using ctempl::ctempl;

  // A matrix of empty cells without rules; null when a count lies outside 1 to max_lines.
  static ceq_ptr create(std::int32_t columns, std::int32_t rows, std::int32_t column_align, std::int32_t row_align);
  // The matrix the dialog describes, with its flags and rules. A rule whose range does not start
  // inside the matrix is not made; a range's end is limited to the last column or row.
  static ceq_ptr create_from_settings(const matrix_settings& settings);
  // The first cell of the first column.
  static ceq* first_cell(ceq* node);

  // Insert a new matrix at the caret; every column and cell takes the editor's current format,
  // the template keeps the level and colour it was made with. The caret and a kept selection go
  // into the first cell. False when the matrix cannot be made or inserted.
  bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::int32_t columns, std::int32_t rows,
                       std::int32_t column_align, std::int32_t row_align) const;
  bool insert_from_dialog(ceqn_edit_state& editor, ceqn_do_info& info, const matrix_settings& settings) const;

  ceq* main_child(ceq* node) const override;
  void layout(ceqn& eqn, ceq* node) const override;
  // Every column is reset to the level and every cell is set to it; the rule lines keep theirs.
  void set_size_level(ceq* node, std::uint32_t level) const override;
  // "{", the rule groups "\HL(...)" and "\VL(...)" and one "\R" group per column, "}". A shape
  // outside 1 to max_lines, a number of columns or cells that disagrees with it, or a rule under
  // a row or beside a column that the matrix does not have throws 2.
  ceq_ptr read_body(ceqn_import_mgr& reader, const qjf_list& items,
                    std::uint32_t level) const override;
  ceq* write(ceqn_export_mgr& writer, mystring& text, ceq* node) const override;
};

extern const ctempl_matrix ctempl_matrix_behaviour;
