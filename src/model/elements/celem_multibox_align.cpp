#include <algorithm>
#include <cstddef>
#include <vector>

#include "model/tree/ceqn.h"
#include "model/tree/cinfo.h"
#include "model/elements/celem_rows.h"
#include "model/elements/space_classes.h"

// Lining up the lines of a multi-line box, or the cells of a matrix column. Every line or child
// that moves loses its drawn snapshot (flag 0x8000).

namespace {

enum line_alignment : std::int32_t {
  align_at_marks = 0,
  align_centered = 1,
  align_right = 2,
  align_at_relation = 3,
  align_at_relation_all = 4,
  align_at_period = 5,
  align_at_comma = 6,
};

// Lines after this many do not take part in the alignment at a character.
constexpr std::size_t max_char_aligned_lines = 100;

void move(ceq* node, std::int32_t dx, std::int32_t dy) {
  if (dx == 0 && dy == 0) return;
  node->box.offset(dx, dy);
  node->set_flags(flag_drawn, false);
}

row_alignment_moves moves_of(const ceq* line) {
  const auto* const info = ceq_info_as<cinfo_box>(line);
  return info != nullptr ? info->aligned : row_alignment_moves::none;
}

// Records how the alignment moved the line's children; of two records the stronger stays.
void note_moves(ceq* line, row_alignment_moves moves) {
  if (auto* const info = ceq_info_as<cinfo_box>(line)) info->aligned = std::max(info->aligned, moves);
}

std::vector<ceq*> lines_of(const ceq* node) {
  std::vector<ceq*> lines;
  for (ceq* line = node->child; line != nullptr; line = line->next) lines.push_back(line);
  return lines;
}

// The count the line's layout took: a line without marks is not walked.
std::size_t mark_count(const ceq* line) {
  const auto* const info = ceq_info_as<cinfo_box>(line);
  return info != nullptr ? static_cast<std::size_t>(info->align_marks) : 0;
}

std::vector<ceq*> marks_of(const ceq* line) {
  std::vector<ceq*> marks;
  if (mark_count(line) == 0) return marks;
  for (ceq* c = line->child; c != nullptr; c = c->next) {
    if (c->kind == kind_align) marks.push_back(c);
  }
  return marks;
}

std::size_t most_marks(const std::vector<ceq*>& lines) {
  std::size_t m = 0;
  for (const ceq* line : lines) m = std::max(m, mark_count(line));
  return m;
}

ceq* last_child(const ceq* line) {
  ceq* c = line->child;
  while (c != nullptr && c->next != nullptr) c = c->next;
  return c;
}

// The line's right edges follow its last child.
void fit_right_to_last_child(ceq* line) {
  const ceq* const last = last_child(line);
  if (last == nullptr) return;
  line->box.right = line->box.left + last->box.right;
  line->extent.right = last->extent.right + last->box.left;
}

std::int32_t widest(const std::vector<ceq*>& lines) {
  std::int32_t w = 0;
  for (const ceq* line : lines) w = std::max(w, line->box.width());
  return w;
}

// Where the pen stands after a node: its left plus its row advance.
std::int32_t pen_after(ceqn& eqn, const ceq* node) { return node->box.left + celem_box::advance(eqn, node); }

void center_lines(const std::vector<ceq*>& lines) {
  const std::int32_t w = widest(lines);
  for (ceq* line : lines) move(line, (w - line->box.width()) / 2 - line->box.left, 0);
}

// Columns of alignment marks: the k-th marks of all lines line up, each column as far right as
// the widest segment before it needs. Content before the first mark does not move. The widths are
// differences of places within one run, and each run moves as a whole to its column, so a line
// whose runs an earlier alignment at marks moved gives the same columns and places as one placed
// afresh.
void align_marks(ceqn& eqn, const std::vector<ceq*>& lines) {
  const std::size_t m = most_marks(lines);
  if (m == 0) {
    for (ceq* line : lines) move(line, -line->box.left, 0);
    return;
  }
  std::vector<std::vector<ceq*>> marks;
  marks.reserve(lines.size());
  for (const ceq* line : lines) marks.push_back(marks_of(line));
  std::vector<std::int32_t> column(m, 0);
  for (const std::vector<ceq*>& line_marks : marks) {
    for (std::size_t k = 0; k < line_marks.size(); ++k) {
      const ceq* const mark = line_marks[k];
      const std::int32_t segment_start = k == 0 ? 0 : line_marks[k - 1]->box.left;
      // A mark that starts its line stands at 0 when placed afresh.
      const std::int32_t end = mark->prev != nullptr ? pen_after(eqn, mark->prev) : 0;
      column[k] = std::max(column[k], end - segment_start);
    }
  }
  for (std::size_t k = 1; k < m; ++k) column[k] += column[k - 1];
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::vector<ceq*>& line_marks = marks[i];
    if (line_marks.empty()) continue;
    for (std::size_t k = 0; k < line_marks.size(); ++k) {
      ceq* const mark = line_marks[k];
      const std::int32_t dx = column[k] - mark->box.left;
      if (dx == 0) continue;
      const ceq* const next_mark = k + 1 < line_marks.size() ? line_marks[k + 1] : nullptr;
      for (ceq* c = mark; c != next_mark; c = c->next) move(c, dx, 0);
    }
    fit_right_to_last_child(lines[i]);
    note_moves(lines[i], row_alignment_moves::mark_runs);
  }
}

// Flush right, then the marks counted from the end of each line line up.
void align_right_edges(const std::vector<ceq*>& lines) {
  const std::int32_t w = widest(lines);
  for (ceq* line : lines) move(line, w - line->box.left - line->box.width(), 0);
  const std::size_t m = most_marks(lines);
  if (m == 0) return;
  std::vector<std::vector<ceq*>> marks;
  marks.reserve(lines.size());
  for (const ceq* line : lines) marks.push_back(marks_of(line));
  for (std::size_t j = 1; j <= m; ++j) {
    // x of the j-th mark from the end in the box: after its previous sibling, or its own place.
    const auto mark_x = [&](std::size_t i) {
      const ceq* const mark = marks[i][marks[i].size() - j];
      const std::int32_t local = mark->prev != nullptr ? mark->prev->box.right : mark->box.left;
      return lines[i]->box.left + local;
    };
    bool any = false;
    std::int32_t p = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (marks[i].size() < j) continue;
      p = any ? std::min(p, mark_x(i)) : mark_x(i);
      any = true;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (marks[i].size() < j) continue;
      ceq* const mark = marks[i][marks[i].size() - j];
      const std::int32_t e = mark_x(i) - p;
      if (mark->prev != nullptr) move(mark, mark->prev->box.right - mark->box.left, 0);
      for (ceq* c = mark->next; c != nullptr; c = c->next) move(c, e, 0);
      fit_right_to_last_child(lines[i]);
      note_moves(lines[i], row_alignment_moves::other);
      move(lines[i], -e, 0);
    }
    std::int32_t least = 0;
    for (const ceq* line : lines) least = std::min(least, line->box.left);
    if (least < 0) {
      for (ceq* line : lines) move(line, -least, 0);
    }
  }
}

bool follows_space_or_strut(const ceq* node) {
  const ceq* const before = node->prev;
  if (before == nullptr) return false;
  if (before->kind == kind_space) return before->subtype == 0;
  return before->kind == kind_mathstrut || before->kind == kind_mathstrut_ascent ||
         before->kind == kind_mathstrut_descent || before->kind == kind_mathstrut_h;
}

bool is_relation(const ceq* node) {
  if (node->subtype == char_text) {
    return ceqn_table::char_class(static_cast<std::int32_t>(node->code)) == space_class_relation;
  }
  if (node->subtype == char_symbol) {
    return ceqn_table::symbol(static_cast<std::int32_t>(node->code)).spacing_class == space_class_relation;
  }
  return false;
}

// The first child the line aligns at, or null.
const ceq* alignment_point(const ceq* line, char c) {
  for (const ceq* n = line->child; n != nullptr; n = n->next) {
    if (n->kind != kind_char || follows_space_or_strut(n)) continue;
    if (n->text().code == static_cast<std::uint16_t>(c)) return n;
    if (c == '=' && is_relation(n)) return n;
  }
  return nullptr;
}

void align_at_character(ceqn& eqn, const std::vector<ceq*>& all_lines, char c, bool every_line) {
  const std::vector<ceq*> lines(all_lines.begin(),
                                all_lines.begin() + static_cast<std::ptrdiff_t>(
                                                        std::min(all_lines.size(), max_char_aligned_lines)));
  std::vector<std::int32_t> p(lines.size(), 0);
  std::vector<bool> has_point(lines.size(), false);
  std::int32_t most = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (const ceq* const point = alignment_point(lines[i], c)) {
      p[i] = point->box.left;
      has_point[i] = true;
    }
    most = std::max(most, p[i]);
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if ((!has_point[i] && !every_line) || p[i] == most) continue;
    for (ceq* child = lines[i]->child; child != nullptr; child = child->next) move(child, most - p[i], 0);
    fit_right_to_last_child(lines[i]);
    note_moves(lines[i], row_alignment_moves::other);
  }
  if (most_marks(lines) != 0) {
    // The runs after the marks move from where the alignment at the character put them.
    for (ceq* line : lines) {
      if (mark_count(line) != 0) note_moves(line, row_alignment_moves::other);
    }
    align_marks(eqn, lines);
  }
}

// A line must be placed afresh before it is lined up when an earlier alignment moved its children
// and the places they have now are no start: the line was laid out again since (the row layout
// takes its children's places as they are), or they were not moved by runs after marks only, or
// the lines are now lined up otherwise than at marks.
bool needs_fresh_places(const ceq* line, std::int32_t code) {
  const row_alignment_moves moves = moves_of(line);
  if (moves == row_alignment_moves::none) return false;
  const bool laid_out_since = (line->flags & flag_visited) != 0;
  return laid_out_since || moves == row_alignment_moves::other || code != align_at_marks;
}

}  // namespace

bool celem_multibox::aligns_each_line_alone(std::int32_t code, bool any_marks) {
  // Without marks, lines lined up at them all stand at the left edge.
  return code == align_at_marks && !any_marks;
}

void celem_multibox::align_lines(ceqn& eqn, ceq* node, std::int32_t code) {
  if (node == nullptr) return;
  align_lines(eqn, lines_of(node), code);
}

void celem_multibox::align_lines(ceqn& eqn, const std::vector<ceq*>& lines, std::int32_t code) {
  // Aligning starts from each line's own placement, so that it never depends on the previous
  // result; only lines whose children an earlier alignment moved out of it are placed again.
  for (ceq* line : lines) {
    if (!needs_fresh_places(line, code)) continue;
    celem_box::place_row(eqn, line);
    static_cast<cinfo_box&>(*line->info()).aligned = row_alignment_moves::none;
  }
  switch (code) {
    case align_at_marks: align_marks(eqn, lines); break;
    case align_centered: center_lines(lines); break;
    case align_right: align_right_edges(lines); break;
    case align_at_relation: align_at_character(eqn, lines, '=', false); break;
    case align_at_relation_all: align_at_character(eqn, lines, '=', true); break;
    case align_at_period: align_at_character(eqn, lines, '.', false); break;
    case align_at_comma: align_at_character(eqn, lines, ',', false); break;
    default: break;
  }
  for (ceq* line : lines) line->set_flags(flag_changed, false);
}
