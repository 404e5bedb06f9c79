#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "editing/ceqn_draw.h"
#include "editing/ceqn_editor.h"
#include "model/elements/celem_rows.h"
#include "model/tree/ceq.h"
#include "model/tree/cinfo.h"

namespace {

using line_run = std::pair<std::size_t, std::size_t>;  // first line, one past the last

// The lines whose box, placed at `origin`, meets the area: lines in order of top and of bottom
// make one run.
line_run lines_meeting(const std::vector<stacked_line>& lines, const myrect& origin, const myrect& area) {
  const std::int32_t top = area.top - origin.top;
  const std::int32_t bottom = area.bottom - origin.top;
  const auto first = std::partition_point(lines.begin(), lines.end(),
                                          [top](const stacked_line& line) { return line.bottom < top; });
  const auto end = std::partition_point(first, lines.end(),
                                        [bottom](const stacked_line& line) { return line.top <= bottom; });
  return {static_cast<std::size_t>(first - lines.begin()), static_cast<std::size_t>(end - lines.begin())};
}

}  // namespace

std::optional<std::vector<ceq*>> ceqn_draw::lines_to_read(const ceq* node) const {
  // The stacked record tells where the lines stand only when the layout is current.
  const cinfo_multibox* const info = node->kind == kind_multibox ? celem_multibox::current_record(node) : nullptr;
  if (info == nullptr || !painted_once_ || guides.nesting_level || !editor->nudges.is_empty() ||
      !info->stacked_in_order()) {
    return std::nullopt;
  }
  const std::vector<stacked_line>& stacked = info->stacked;
  // A line gone or replaced since the last paint moves them all: the walk reads every record.
  if (node->drawn().children != stacked.size()) return std::nullopt;
  const line_run moved{std::min(info->moved_from, stacked.size()), std::min(info->moved_to, stacked.size())};
  if (moved.first == 0 && moved.second == stacked.size()) return std::nullopt;
  // The lines the layout left have not moved in the box since the last paint: a line out of the
  // view now and out of the last view where it was painted has no pixels in the frame and draws
  // none.
  std::array<line_run, 3> runs = {moved, lines_meeting(stacked, node->box, editor->view_rect),
                                  lines_meeting(stacked, node->drawn().box, editor->last_view_rect)};
  std::sort(runs.begin(), runs.end());
  std::vector<ceq*> lines;
  lines.reserve(runs[0].second - runs[0].first + runs[1].second - runs[1].first + runs[2].second - runs[2].first);
  std::size_t next = 0;
  for (const line_run& run : runs) {
    for (std::size_t i = std::max(run.first, next); i < run.second; ++i) lines.push_back(stacked[i].line);
    next = std::max(next, run.second);
  }
  return lines;
}
