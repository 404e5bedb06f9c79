#include "app/options/field_pictures.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "app/options/size_page_model.h"
#include "editing/ceqn_draw.h"
#include "editing/ceqn_editor.h"
#include "editing/edit_script.h"
#include "model/elements/geometry_rects.h"
#include "model/settings/spacing_entries.h"
#include "model/tree/ceq.h"
#include "platform/image_canvas.h"
#include "templates/template_units.h"

namespace {

constexpr char size_page[] = "CDefineSizePage";
// The largest view rate, percent at ratio 1, a sample is drawn at; larger ones shrink to fit.
constexpr double sample_rate = 500.0;
// Pixels kept free around the equation for the mark, at ratio 1.
constexpr std::int32_t mark_room = 10;
constexpr std::int32_t icon_room = 1;
constexpr std::uint32_t opaque_white = 0xFFFFFFFF;

// A value the picture compares the field's own with: about half as large again, or a step of its
// unit when that is larger.
float other_value(const cunit& value) {
  constexpr float steps[] = {1.0f, 25.0f, 4.0f, 6.0f, 1.5f, 0.06f, 0.35f};
  const std::int32_t unit = value.unit();
  const float step = unit >= 0 && unit < static_cast<std::int32_t>(std::size(steps)) ? steps[unit] : 1.0f;
  return value.value() + std::max(step, std::abs(value.value()) * 0.5f);
}

struct edge {
  const ceq* node;
  bool vertical;
  std::int32_t position;
};

// The box, ink and baseline edges of every node, in tree order.
void collect_edges(const ceq* node, std::vector<edge>& out) {
  for (; node != nullptr; node = node->next) {
    myrect box;
    myrect extent;
    absolute_rects(node, box, extent);
    out.push_back({node, true, box.top});
    out.push_back({node, true, box.bottom});
    out.push_back({node, true, box.top + node->baseline});
    out.push_back({node, false, box.left});
    out.push_back({node, false, box.right});
    if (extent.width() > 0 && extent.height() > 0) {
      out.push_back({node, true, box.top + extent.top});
      out.push_back({node, true, box.top + extent.bottom});
      out.push_back({node, false, box.left + extent.left});
      out.push_back({node, false, box.left + extent.right});
    }
    for (const ceq* accent = node->next_accent(); accent != nullptr; accent = accent->next_accent()) {
      collect_edges(accent->child, out);
    }
    collect_edges(node->child, out);
  }
}

// The margins an exported picture adds around the equation, in layout pixels.
myrect export_margins(const ceqn_editor& editor) {
  const auto full = static_cast<float>(editor.full_size_points());
  const auto margin = [&](std::int32_t entry) { return truncated_spacing(editor, entry, full); };
  return {margin(spacing_left_margin), margin(spacing_top_margin), margin(spacing_right_margin),
          margin(spacing_bottom_margin)};
}

// The frame of the equation as a picture exports it: its box widened by the four margins.
void collect_frame_edges(const ceqn_editor& editor, std::vector<edge>& out) {
  myrect box;
  myrect extent;
  bounding_rects(editor.root(), editor.nudges, editor.view_rate, box, extent);
  const myrect margins = export_margins(editor);
  out.push_back({editor.root(), true, box.top - margins.top});
  out.push_back({editor.root(), true, box.bottom + margins.bottom});
  out.push_back({editor.root(), false, box.left - margins.left});
  out.push_back({editor.root(), false, box.right + margins.right});
}

std::vector<edge> edges_at(ceqn_editor& editor, std::uint32_t rate) {
  editor.set_view_rate(rate);
  std::vector<edge> edges;
  collect_edges(editor.root(), edges);
  collect_frame_edges(editor, edges);
  return edges;
}

void set_entry(ceqn_editor& editor, const field_entry& entry, float value) {
  if (entry.table == entry_table::size) {
    editor.set_size_entry(entry.index, cunit(editor.size_entry(entry.index).unit(), value));
  } else {
    editor.set_spacing(entry.index, cunit(editor.spacing(entry.index).unit(), value));
  }
}

myrect ink_of(const ceq* node) {
  myrect box;
  myrect extent;
  absolute_rects(node, box, extent);
  if (extent.width() <= 0 || extent.height() <= 0) return box;
  return {std::min(box.left, box.left + extent.left), std::min(box.top, box.top + extent.top),
          std::max(box.right, box.left + extent.right), std::max(box.bottom, box.top + extent.bottom)};
}

// The pair of edges whose distance follows the value (see draw_field_picture), in layout pixels.
std::optional<picture_mark> find_mark(const std::vector<edge>& at_own, const std::vector<edge>& at_other, float own,
                                      float other) {
  if (at_own.size() != at_other.size()) return std::nullopt;
  std::int32_t most = 0;
  for (std::size_t i = 0; i < at_own.size(); ++i) {
    for (std::size_t j = i + 1; j < at_own.size(); ++j) {
      if (at_own[i].vertical != at_own[j].vertical) continue;
      const std::int32_t change =
          std::abs((at_other[i].position - at_other[j].position) - (at_own[i].position - at_own[j].position));
      most = std::max(most, change);
    }
  }
  if (most == 0) return std::nullopt;
  const double scale = std::max({std::abs(own), std::abs(other), 1e-6f});
  // Among the pairs whose distance changes by at least `least`, the one most nearly in proportion
  // (out of proportion in pixels; among equals the shorter pair).
  const auto best_pair = [&](std::int32_t least) {
    double best = 0;
    std::pair<std::size_t, std::size_t> chosen{0, 0};
    for (std::size_t i = 0; i < at_own.size(); ++i) {
      for (std::size_t j = i + 1; j < at_own.size(); ++j) {
        if (at_own[i].vertical != at_own[j].vertical) continue;
        const double s1 = at_own[i].position - at_own[j].position;
        const double s2 = at_other[i].position - at_other[j].position;
        if (std::abs(s2 - s1) < least) continue;
        const double score = std::abs(s1 * other - s2 * own) / scale + std::abs(s1) * 1e-3;
        if (chosen.second == 0 || score < best) {
          best = score;
          chosen = {i, j};
        }
      }
    }
    return std::make_pair(chosen, best);
  };
  // A gap on both sides of a part changes their span twice as much as itself: when no pair of the
  // largest change is in proportion, pairs of half that change count too. A value of 0 has no
  // proportion to keep.
  constexpr double in_proportion = 1.5;
  auto [chosen, out_of_proportion] = best_pair(most - 1);
  if (own != 0 && out_of_proportion > in_proportion) {
    const auto [halves, halves_out] = best_pair((most + 1) / 2 - 1);
    if (halves_out < out_of_proportion) chosen = halves;
  }
  const edge& a = at_own[chosen.first];
  const edge& b = at_own[chosen.second];
  const myrect ink_a = ink_of(a.node);
  const myrect ink_b = ink_of(b.node);
  picture_mark mark;
  mark.vertical = a.vertical;
  mark.from = std::min(a.position, b.position);
  mark.to = std::max(a.position, b.position);
  mark.across = a.vertical ? std::max(ink_a.right, ink_b.right) : std::min(ink_a.top, ink_b.top);
  return mark;
}

void build_sample(ceqn_editor& editor, const ceqn_settings_tables& settings, const char* script_text) {
  install_settings_tables(editor, settings);
  std::istringstream script(script_text);
  std::ostringstream notes;
  run_edit_script(editor, script, notes);
}

std::uint32_t argb_of(const platform::color& c) {
  return 0xFF000000U | (static_cast<std::uint32_t>(c.red) << 16) | (static_cast<std::uint32_t>(c.green) << 8) | c.blue;
}

// Paints an equation laid out once (layouts at other values leave drawn parts behind: a radical
// loses its rule) into a frame of width x height whose top-left is the layout point `scroll`.
template <typename Pixel>
void paint_sample(platform::font_engine& fonts, const ceqn_settings_tables& settings, const char* script_text,
                  std::uint32_t view_rate, mypoint scroll, std::int32_t width, std::int32_t height, Pixel&& pixel) {
  ceqn_editor shown;
  build_sample(shown, settings, script_text);
  shown.set_view_rate(view_rate);
  shown.view_rect = {0, 0, width, height};
  shown.scroll = scroll;
  ceqn_draw painter(&shown);
  if (!painter.resize_buffers(fonts)) return;
  painter.redraw();
  const platform::image_canvas* frame = painter.frame();
  if (frame == nullptr) return;
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      if (const std::optional<platform::color> c = frame->pixel({x, y}); c) pixel(x, y, *c);
    }
  }
}

bool is_ink(const platform::color& c) { return c.red < 128 || c.green < 128 || c.blue < 128; }

// The blank row runs between rows with ink, top to bottom, as [first, end).
std::vector<std::pair<std::int32_t, std::int32_t>> inner_gaps(const std::vector<bool>& ink) {
  std::vector<std::pair<std::int32_t, std::int32_t>> gaps;
  std::int32_t last_ink = -1;
  for (std::int32_t y = 0; y < static_cast<std::int32_t>(ink.size()); ++y) {
    if (!ink[static_cast<std::size_t>(y)]) continue;
    if (last_ink >= 0 && y > last_ink + 1) gaps.push_back({last_ink + 1, y});
    last_ink = y;
  }
  return gaps;
}

std::int32_t root_baseline(ceqn_editor& editor, std::uint32_t rate) {
  editor.set_view_rate(rate);
  myrect box;
  myrect extent;
  absolute_rects(editor.root(), box, extent);
  return box.top + editor.root()->baseline;
}

}  // namespace

const field_sample* field_sample_of(std::string_view page, std::int32_t picture) {
  for (const field_sample& sample : field_samples()) {
    if (sample.page == page && sample.picture == picture) return &sample;
  }
  return nullptr;
}

std::optional<field_entry> field_entry_of(std::string_view page, std::int32_t picture) {
  if (page == size_page) {
    if (picture < 1 || picture > static_cast<std::int32_t>(size_rows.size())) return std::nullopt;
    return field_entry{entry_table::size, size_rows[static_cast<std::size_t>(picture - 1)].entry,
                       spacing_control::unit_field, std::nullopt};
  }
  for (const spacing_page_entry& entry : spacing_page_catalogue()) {
    if (entry.class_name != page) continue;
    for (const spacing_field_row& row : entry.fields) {
      if (row.control == spacing_control::choice) {
        const std::int32_t choice = picture - first_baseline_picture;
        if (choice >= 0 && choice < static_cast<std::int32_t>(std::size(baseline_choices))) {
          return field_entry{entry_table::spacing, row.setting, row.control, static_cast<float>(choice + 1)};
        }
      } else if (row.field == picture) {
        return field_entry{entry_table::spacing, row.setting, row.control, std::nullopt};
      }
    }
  }
  return std::nullopt;
}

namespace {

// The equation of a script at the largest rate that fits with room pixels (at ratio 1) to spare on
// every side; with an entry, its length marked.
field_picture draw_sample(platform::font_engine& fonts, const ceqn_settings_tables& settings, const char* script_text,
                          const std::optional<field_entry>& entry, std::int32_t width, std::int32_t height,
                          std::int32_t ratio, std::int32_t room_at_1, bool ink_gap) {
  field_picture out;
  out.image.width = width * ratio;
  out.image.height = height * ratio;
  out.image.ratio = ratio;
  out.image.argb.assign(static_cast<std::size_t>(out.image.width) * static_cast<std::size_t>(out.image.height),
                        opaque_white);

  ceqn_editor editor;
  build_sample(editor, settings, script_text);

  // The equation at the largest rate that leaves room for the mark.
  const std::int32_t room = room_at_1 * ratio;
  const auto size_at = [&editor](std::uint32_t rate) {
    editor.set_view_rate(rate);
    myrect box;
    myrect extent;
    bounding_rects(editor.root(), editor.nudges, editor.view_rate, box, extent);
    // With the export margins, whose frame a mark may stand on.
    const myrect margins = export_margins(editor);
    return myrect{std::min(box.left - std::max(margins.left, 0), extent.left),
                  std::min(box.top - std::max(margins.top, 0), extent.top),
                  std::max(box.right + std::max(margins.right, 0), extent.right),
                  std::max(box.bottom + std::max(margins.bottom, 0), extent.bottom)};
  };
  double rate = sample_rate * ratio;
  myrect area = size_at(static_cast<std::uint32_t>(rate));
  const std::int32_t room_x = out.image.width - 2 * room;
  const std::int32_t room_y = out.image.height - 2 * room;
  if (area.width() <= 0 || area.height() <= 0 || room_x <= 0 || room_y <= 0) {
    white_to_alpha(out.image);
    return out;
  }
  const double shrink =
      std::min({1.0, static_cast<double>(room_x) / area.width(), static_cast<double>(room_y) / area.height()});
  if (shrink < 1.0) {
    rate = std::max(1.0, std::floor(rate * shrink));
    area = size_at(static_cast<std::uint32_t>(rate));
  }
  const auto view_rate = static_cast<std::uint32_t>(rate);

  // The mark: the layout at the entry's value against one at another value.
  std::optional<picture_mark> mark;
  if (entry && !ink_gap) {
    const cunit own_entry =
        entry->table == entry_table::size ? editor.size_entry(entry->index) : editor.spacing(entry->index);
    const float own = entry->value.value_or(own_entry.value());
    // A check box's entry is 0 or 1 and a choice's 1-6: the other value is another of them.
    float other = other_value(cunit(own_entry.unit(), own));
    if (entry->control == spacing_control::choice) other = own == 1.0f ? 2.0f : 1.0f;
    if (entry->control == spacing_control::check_box) other = own > 0 ? 0.0f : 1.0f;
    set_entry(editor, *entry, other);
    const std::vector<edge> at_other = edges_at(editor, view_rate);
    set_entry(editor, *entry, own);
    const std::vector<edge> at_own = edges_at(editor, view_rate);
    mark = find_mark(at_own, at_other, own, other);
    area = size_at(view_rate);
  }

  const std::int32_t frame_width = std::min(area.width(), room_x);
  const std::int32_t frame_height = std::min(area.height(), room_y);
  const std::int32_t left = (out.image.width - frame_width) / 2;
  const std::int32_t top = (out.image.height - frame_height) / 2;
  std::vector<bool> own_ink(static_cast<std::size_t>(frame_height));
  std::int32_t ink_right = 0;
  paint_sample(fonts, settings, script_text, view_rate, {area.left, area.top}, frame_width, frame_height,
               [&](std::int32_t x, std::int32_t y, const platform::color& c) {
                 out.image.argb[static_cast<std::size_t>((top + y) * out.image.width + left + x)] = argb_of(c);
                 if (!is_ink(c)) return;
                 own_ink[static_cast<std::size_t>(y)] = true;
                 ink_right = std::max(ink_right, x);
               });
  white_to_alpha(out.image);
  if (entry && ink_gap) {
    // The blank between two parts of ink that widens most at the other value, the pictures laid on
    // each other at the baseline.
    ceqn_settings_tables changed = settings;
    auto& value = entry->table == entry_table::size ? changed.sizes[static_cast<std::size_t>(entry->index)]
                                                    : changed.spacings[static_cast<std::size_t>(entry->index)];
    value = cunit(value.unit(), other_value(value));
    ceqn_editor other_layout;
    build_sample(other_layout, changed, script_text);
    const std::int32_t shift = root_baseline(other_layout, view_rate) - root_baseline(editor, view_rate);
    // A frame as high again above and below, for the parts the other value moves out of the own.
    std::vector<bool> other_ink(static_cast<std::size_t>(3 * frame_height));
    paint_sample(fonts, changed, script_text, view_rate, {area.left, area.top + shift - frame_height}, frame_width,
                 3 * frame_height, [&](std::int32_t, std::int32_t y, const platform::color& c) {
                   if (is_ink(c)) other_ink[static_cast<std::size_t>(y)] = true;
                 });
    const auto own_gaps = inner_gaps(own_ink);
    const auto other_gaps = inner_gaps(other_ink);
    std::int32_t widest = 0;
    for (std::size_t i = 0; i < own_gaps.size() && own_gaps.size() == other_gaps.size(); ++i) {
      const std::int32_t widening =
          (other_gaps[i].second - other_gaps[i].first) - (own_gaps[i].second - own_gaps[i].first);
      if (widening <= widest) continue;
      widest = widening;
      out.mark = picture_mark{true, top + own_gaps[i].first, top + own_gaps[i].second,
                              std::min(left + ink_right + room / 2, out.image.width - 1)};
    }
    return out;
  }
  if (mark) {
    const std::int32_t along = mark->vertical ? top - area.top : left - area.left;
    const std::int32_t across = mark->vertical ? left - area.left : top - area.top;
    mark->from += along;
    mark->to += along;
    // Beside the marked parts: right of them for a height, above them for a width.
    mark->across = mark->vertical ? std::min(mark->across + across + room / 2, out.image.width - 1)
                                  : std::max(mark->across + across - room / 2, 0);
    out.mark = mark;
  }
  return out;
}

}  // namespace

field_picture draw_field_picture(platform::font_engine& fonts, const ceqn_settings_tables& settings,
                                 const field_sample& sample, std::int32_t width, std::int32_t height,
                                 std::int32_t ratio) {
  const std::optional<field_entry> entry =
      field_picture_marked(sample.page, sample.picture) ? field_entry_of(sample.page, sample.picture) : std::nullopt;
  return draw_sample(fonts, settings, sample.script, entry, width, height, ratio, mark_room, sample.ink_gap);
}

palette_picture draw_sample_picture(platform::font_engine& fonts, const ceqn_settings_tables& settings,
                                    const char* script, std::int32_t width, std::int32_t height, std::int32_t ratio) {
  return draw_sample(fonts, settings, script, std::nullopt, width, height, ratio, icon_room, false).image;
}
