#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/rounding.h"
#include "model/elements/celem_drawing.h"
#include "model/elements/celem_rows.h"
#include "model/elements/row_metrics.h"
#include "model/tree/ceq_extent.h"
#include "model/tree/ceqn.h"
#include "model/settings/spacing_entries.h"
#include "model/settings/view_scale.h"
#include "platform/canvas.h"

namespace {

// Spacing settings of the multi-line box: main entries, and the ones used at script levels.

// Choices of the equation's baseline location (setting 121).
constexpr std::int32_t baseline_first_line = 1;
constexpr std::int32_t baseline_last_line = 3;
constexpr std::int32_t baseline_bottom = 4;
constexpr std::int32_t baseline_top = 5;
constexpr std::int32_t baseline_displacement = 6;

constexpr std::uint32_t rule_reach_bits = flag_rule_below_line | flag_rule_below_multibox;

bool is_script_level(std::uint32_t index) {
  return index == 1 || index == 2 || index == 4 || index == 9 || index == 10;
}

const cinfo_box* line_info(const ceq* line) { return ceq_info_as<cinfo_box>(line); }

float leading_points(const ceq* line, float base) {
  const cinfo_box* const info = line_info(line);
  return info != nullptr ? to_points(info->line_space_1, base) : 0.0f;
}

float trailing_points(const ceq* line, float base) {
  const cinfo_box* const info = line_info(line);
  return info != nullptr ? to_points(info->line_space_2, base) : 0.0f;
}

std::int32_t mark_count(const ceq* line) {
  const cinfo_box* const info = line_info(line);
  return info != nullptr ? info->align_marks : 0;
}

stacking_settings settings_of(ceqn& eqn, const ceq* node, float level_points, std::int32_t code) {
  const bool script = is_script_level(node->size_index());
  const float gap = cunit_to_view(eqn.spacing(script ? spacing_min_sub_line_gap : spacing_min_line_gap), level_points,
                                  eqn.view_rate);
  stacking_settings settings;
  settings.code = code;
  settings.spacing = round_to_int(cunit_to_view(
      eqn.spacing(script ? spacing_sub_line_spacing : spacing_line_spacing), level_points, eqn.view_rate));
  settings.min_gap = script ? static_cast<std::int32_t>(gap) : round_to_int(gap);
  settings.level_points = level_points;
  settings.view_rate = eqn.view_rate;
  return settings;
}

// The lines that the last layout stacked and that stand as it left them: the same node at the
// same place in the list, not laid out again since (laid out, a line starts at the top again).
bool stands_as_stacked(const ceq* line, const stacked_line& saved) {
  return saved.line == line && (line->flags & flag_visited) == 0 && line->box.top == saved.top &&
         line->box.bottom == saved.bottom && line->baseline == saved.baseline;
}

// The line's index in a stacked record sorted by top, found by the top it was stacked at; the
// record's size for a line it does not hold.
std::size_t stacked_index(const cinfo_multibox& record, const ceq* line) {
  const std::vector<stacked_line>& stacked = record.stacked;
  if (!record.stacked_in_order()) return stacked.size();
  const std::int32_t top = line->box.top;
  auto at = std::partition_point(stacked.begin(), stacked.end(), [top](const stacked_line& s) { return s.top < top; });
  for (; at != stacked.end() && at->top == top; ++at) {
    if (at->line == line) return static_cast<std::size_t>(at - stacked.begin());
  }
  return stacked.size();
}

// The first line edited since the layout, while the record holds it at its place and each line is
// lined up alone, without marks in any line; else null.
ceq* first_edited_line(const cinfo_multibox& record, const ceq* node) {
  ceq* const line = record.first_changed_line;
  const std::size_t at = record.first_changed_at;
  if (line == nullptr || !celem_multibox::aligns_each_line_alone(record.first, record.marked_lines != 0) ||
      at >= record.stacked.size() || record.stacked[at].line != line || line->parent != node) {
    return nullptr;
  }
  const ceq* const before = at == 0 ? nullptr : record.stacked[at - 1].line;
  return line->prev == before ? line : nullptr;
}

// A line's reach or bottom that stood on an edge of the lines' union and now stands inside it: the
// union is no longer tight and is taken again.
bool leaves_an_edge(const cinfo_multibox& record, const stacked_line& before, const stacked_line& now) {
  const myrect& edge = record.lines_reach;
  return (before.reach.left == edge.left && now.reach.left > edge.left) ||
         (before.reach.top == edge.top && now.reach.top > edge.top) ||
         (before.reach.right == edge.right && now.reach.right < edge.right) ||
         (before.reach.bottom == edge.bottom && now.reach.bottom < edge.bottom) ||
         (before.bottom == record.lines_bottom && now.bottom < record.lines_bottom);
}

void extend_union(cinfo_multibox& record, const stacked_line& line) {
  record.lines_reach = united(record.lines_reach, line.reach);
  record.lines_bottom = std::max(record.lines_bottom, line.bottom);
}

// The union over the whole stacked record; the bottom, as the box's size, no higher than 0.
void take_union(cinfo_multibox& record) {
  record.lines_reach = record.stacked.front().reach;
  record.lines_bottom = 0;
  for (const stacked_line& line : record.stacked) extend_union(record, line);
}

// Lines one below the other: each baseline a line spacing below the previous one, plus the
// lines' own leading and trailing spaces, and never closer than the minimum gap. Stacks from
// `line`, the `from`-th, with the stacking's baseline at `y`; past the line after the last
// changed one it stops at a line that the stacking leaves as it did last time, as it then leaves
// all below. The stacked record takes each place it gives, the counts of lines out of order and
// ruled follow, and the union grows by each line; `retake` is set where it may have shrunk.
// Answers one past the last line it placed.
std::size_t stack_lines(ceqn& eqn, ceq* line, std::size_t from, std::int32_t y, std::size_t last_changed,
                        const stacking_settings& settings, cinfo_multibox& record, bool& retake) {
  const ceq* previous = line->prev;
  std::size_t i = from;
  for (; line != nullptr; ++i, previous = line, line = line->next) {
    float lead = leading_points(line, settings.level_points);
    if (previous == nullptr) lead = std::max(lead, 0.0f);
    const float trail = previous != nullptr ? trailing_points(previous, settings.level_points) : 0.0f;
    const std::int32_t d = round_to_int(scale_to_view(lead + trail, eqn.view_rate));
    line->box.offset(0, y + d - line->baseline - line->box.top);
    if (settings.min_gap > 0 && previous != nullptr && previous->box.bottom > line->box.top - settings.min_gap) {
      const std::int32_t down = previous->box.bottom - line->box.top + settings.min_gap;
      line->box.offset(0, down);
      y += down;
    }
    y = y + d + settings.spacing;
    stacked_line& saved = record.stacked[i];
    const stacked_line before = saved;
    const bool as_before = saved.line == line && saved.top == line->box.top && saved.next_y == y;
    const bool in_order =
        previous == nullptr || (line->box.top >= previous->box.top && line->box.bottom >= previous->box.bottom);
    saved = {line,          y, line->box.top, line->box.bottom, line->baseline, ceq_extent_part(line),
             mark_count(line) != 0, in_order, (line->flags & rule_reach_bits) != 0};
    std::size_t& out_of_order = record.lines_out_of_order;
    if (before.in_order != in_order) out_of_order = in_order ? out_of_order - 1 : out_of_order + 1;
    if (before.ruled != saved.ruled) record.ruled_lines = saved.ruled ? record.ruled_lines + 1 : record.ruled_lines - 1;
    if (before.marked != saved.marked) {
      record.marked_lines = saved.marked ? record.marked_lines + 1 : record.marked_lines - 1;
    }
    // A record the list just grew by holds no line and is in no union.
    if (before.line != nullptr && leaves_an_edge(record, before, saved)) retake = true;
    extend_union(record, saved);
    if (i > last_changed && as_before) return i + 1;
  }
  return i;
}

std::int32_t baseline_of(ceqn& eqn, ceq* node, const std::vector<stacked_line>& lines) {
  const myrect& b = node->box;
  if (node->parent == nullptr) {
    const auto location = static_cast<std::int32_t>(eqn.spacing(spacing_baseline_location).value());
    const ceq* const first = lines.front().line;
    const ceq* const last = lines.back().line;
    switch (location) {
      case baseline_first_line: return first->box.top + first->baseline;
      case baseline_last_line: return last->box.top + last->baseline;
      case baseline_bottom: return b.top + node->extent.bottom;
      case baseline_top: return b.top + node->extent.top;
      case baseline_displacement:
        return static_cast<std::int32_t>(static_cast<float>(b.top) +
                                         static_cast<float>(node->extent.height()) *
                                             (100.0f - eqn.spacing(spacing_baseline_displacement).value()) / 100.0f);
      default: break;
    }
  }
  if (lines.size() % 2 == 1) {
    const ceq* const middle = lines[lines.size() / 2].line;
    return middle->box.top + middle->baseline;
  }
  measure_level_font(eqn, node);
  const std::int32_t a = node->text().ascent;
  const std::int32_t d = node->text().descent;
  return (b.top + b.bottom) / 2 - (a + d) / 2 + a;
}

void set_extent(ceqn& eqn, ceq* node, float level_points, const cinfo_multibox& record) {
  node->extent = record.lines_reach;
  const float overhang = cunit_to_view(eqn.spacing(spacing_rule_between_boxes_overhang), level_points, eqn.view_rate);
  if (record.ruled_lines != 0 && overhang > 0.0f) {
    node->extent.left = static_cast<std::int32_t>(static_cast<float>(node->extent.left) - overhang);
    node->extent.right = static_cast<std::int32_t>(static_cast<float>(node->extent.right) + overhang);
  }
  const float lead = leading_points(node->child, level_points);
  if (lead > 0.0f) node->extent.top -= static_cast<std::int32_t>(scale_to_view(lead, eqn.view_rate));
  const float trail = trailing_points(record.stacked.back().line, level_points);
  if (trail > 0.0f) node->extent.bottom += static_cast<std::int32_t>(scale_to_view(trail, eqn.view_rate));
}

}  // namespace

void celem_multibox::layout(ceqn& eqn, ceq* node) const {
  if (node == nullptr || node->child == nullptr) return;
  auto* const info = ceq_info_as<cinfo_multibox>(node);
  const std::int32_t code = info != nullptr ? info->first : 0;
  const float level_points = to_points(eqn.size(node->size_index()), static_cast<float>(eqn.full_size_points()));
  const stacking_settings settings = settings_of(eqn, node, level_points, code);
  cinfo_multibox unrecorded;
  cinfo_multibox& record = info != nullptr ? *info : unrecorded;
  std::vector<stacked_line>& stacked = record.stacked;
  const bool same_settings = info != nullptr && info->stacked_with == settings;
  // Lines come from their own layout at the left edge; one that was not laid out again still
  // stands where the previous alignment put it.
  // A line put back to the left edge has moved, as one the alignment moves; one that stays keeps
  // its drawn snapshot, so an edit in one line leaves the others to the painter as they were.
  std::vector<ceq*> changed;
  std::size_t first_changed = 0;
  std::size_t last_changed = 0;
  // The lines moved go to the record the painter reads.
  const auto moved = [info](std::size_t from, std::size_t to) {
    if (info != nullptr) info->note_moved(from, to);
  };
  // Where each line is lined up alone, the walk starts at the first line edited: the lines before
  // it stand as stacked.
  ceq* start = node->child;
  std::size_t count = 0;
  if (ceq* const first_edited = first_edited_line(record, node); first_edited != nullptr && same_settings) {
    start = first_edited;
    count = record.first_changed_at;
  }
  record.first_changed_line = nullptr;
  record.lines_unknown = false;
  bool marked = false;
  // A line gone, or another at a line's place: the painter reads all of them again.
  bool list_changed = false;
  // The union over the lines is taken again when one may have left its edge.
  bool retake = false;
  for (ceq* line = start; line != nullptr; line = line->next, ++count) {
    if (line->box.left != 0) {
      if (count < stacked.size()) stacked[count].reach.offset(-line->box.left, 0);
      line->box.offset(-line->box.left, 0);
      line->set_flags(flag_drawn, false);
      moved(count, count + 1);
      retake = true;
    }
    list_changed = list_changed || (count < stacked.size() && stacked[count].line != line);
    const bool stands = same_settings && count < stacked.size() && stands_as_stacked(line, stacked[count]);
    marked = marked || (stands ? stacked[count].marked : mark_count(line) != 0);
    if (stands) continue;
    if (changed.empty()) first_changed = count;
    last_changed = count;
    changed.push_back(line);
  }
  list_changed = list_changed || count < stacked.size();
  for (std::size_t i = count; i < stacked.size(); ++i) {
    if (!stacked[i].in_order) --record.lines_out_of_order;
    if (stacked[i].ruled) --record.ruled_lines;
    if (stacked[i].marked) --record.marked_lines;
    retake = true;
  }
  stacked.resize(count);
  if (!same_settings || !aligns_each_line_alone(code, marked)) {
    // Every line's place may depend on every other's.
    align_lines(eqn, node, code);
    stack_lines(eqn, node->child, 0, node->child->baseline, count, settings, record, retake);
    moved(0, count);
    retake = true;
  } else if (!changed.empty()) {
    // Only the changed lines are lined up, and the stacking starts at the first of them.
    align_lines(eqn, changed, code);
    const std::int32_t y = first_changed == 0 ? node->child->baseline : stacked[first_changed - 1].next_y;
    moved(first_changed, stack_lines(eqn, changed.front(), first_changed, y, last_changed, settings, record, retake));
  }
  if (list_changed) moved(0, count);
  if (retake) take_union(record);
  record.stacked_with = settings;
  // As ceq_size_to_children and ceq_compute_extent over the lines.
  node->box.set(0, 0, std::max(record.lines_reach.right, 0), record.lines_bottom);
  set_extent(eqn, node, level_points, record);
  node->baseline = baseline_of(eqn, node, stacked);
  node->set_flags(flag_changed, false);
  node->set_flags(flag_laid_out, true);
}

const cinfo_multibox* celem_multibox::current_record(const ceq* node) {
  const auto* const info = ceq_info_as<cinfo_multibox>(node);
  const bool laid_out = (node->flags & (flag_laid_out | flag_changed | flag_new)) == flag_laid_out;
  if (info == nullptr || !laid_out || info->stacked.empty() || info->stacked.front().line != node->child) {
    return nullptr;
  }
  return info;
}

bool celem_multibox::has_ruled_lines(const ceq* node) {
  if (const cinfo_multibox* const record = current_record(node)) return record->ruled_lines != 0;
  for (const ceq* line = node->child; line != nullptr; line = line->next) {
    if ((line->flags & rule_reach_bits) != 0) return true;
  }
  return false;
}

void celem_multibox::note_changed_line(ceq* node, ceq* line) {
  auto* const info = ceq_info_as<cinfo_multibox>(node);
  if (info == nullptr || info->lines_unknown) return;
  const std::size_t at = stacked_index(*info, line);
  if (at == info->stacked.size()) {
    info->lines_unknown = true;
    info->first_changed_line = nullptr;
    return;
  }
  if (info->first_changed_line == nullptr || at < info->first_changed_at) {
    info->first_changed_line = line;
    info->first_changed_at = at;
  }
}

ceq* celem_multibox::first_changed_line(const ceq* node) {
  const auto* const info = ceq_info_as<cinfo_multibox>(node);
  return info != nullptr ? first_edited_line(*info, node) : nullptr;
}

void celem_multibox::set_size_level(ceq* node, std::uint32_t level) const {
  if (node == nullptr) return;
  node->reset_format(level);
  for (ceq* line = node->child; line != nullptr; line = line->next) celem_box_behaviour.set_size_level(line, level);
}

void celem_multibox::draw(platform::canvas& dc, ceqn_draw& /*painter*/, ceqn& eqn, ceq* node) const {
  if (node == nullptr || node->kind != kind_multibox || node->child == nullptr) return;
  const auto* const info = ceq_info_as<cinfo_multibox>(node);
  const bool centred = info != nullptr && info->first == 1;
  const float level_points = to_points(eqn.size(node->size_index()), static_cast<float>(eqn.full_size_points()));
  const bool script = is_script_level(node->size_index());
  const float thickness =
      cunit_to_view(eqn.spacing(script ? spacing_fraction_sub_bar_thickness : spacing_fraction_bar_thickness),
                    level_points, eqn.view_rate);
  const auto overhang = static_cast<std::int32_t>(
      cunit_to_view(eqn.spacing(spacing_rule_between_boxes_overhang), level_points, eqn.view_rate));
  const myrect& m = node->box;
  for (const ceq* line = node->child; line != nullptr && line->next != nullptr; line = line->next) {
    if ((line->flags & rule_reach_bits) == 0) continue;
    const ceq* const next = line->next;
    const myrect& l = line->box;
    const std::int32_t ink_bottom = l.top + line->extent.bottom;
    const std::int32_t next_ink_top = next->box.top + next->extent.top;
    const auto y = static_cast<std::int32_t>(static_cast<float>(m.top + ink_bottom + (next_ink_top - ink_bottom) / 2) -
                                             thickness / 2.0f);
    std::int32_t indent = 0;
    if (!centred && line->child != nullptr && line->child->kind == kind_align) {
      const ceq* c = line->child;
      while (c != nullptr && c->kind == kind_align) c = c->next;
      indent = std::max(c != nullptr ? c->box.left : l.width(), 0);
    }
    const bool own_width = (line->flags & flag_rule_below_line) != 0;
    const std::int32_t from = (own_width ? m.left + l.left : m.left) + indent - overhang;
    const std::int32_t to = (own_width ? m.left + l.right : m.right) + overhang;
    const int width = dc.vector_mode() ? static_cast<int>(thickness) : 1;
    dc.draw_line(platform::pen{platform::pen_style::solid, width, element_color(eqn, line->color())},
                 platform::point{from, y}, platform::point{to, y});
  }
}
