/*
 * Builds, reads, writes, resizes and paints a row box. read_box parses the attributes and then the
 * brace group, appending each run of elements as children while line-space elements are lifted out
 * into the box's cinfo_box; write puts those spacings back at the start of the group, wherever
 * they were read from. Reading and writing share one attribute mask. set_size_level carries a new
 * level down through nested content, and painting here covers the background and the outline of an
 * empty slot.
 */
#include <memory>
#include <string>

#include "model/elements/auto_style.h"
#include "model/elements/celem_drawing.h"
#include "model/elements/celem_lookup.h"
#include "model/elements/celem_rows.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceq_search.h"
#include "model/tree/ceqn.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/owntext/qjf_errors.h"
#include "model/owntext/qjf_writer.h"
#include "platform/canvas.h"
#include "platform/printf_format.h"
#include "platform/services.h"

namespace {

// Attribute positions a box reads and writes: size level, colour, frame lines, rule reach and
// background colour.
constexpr std::uint32_t box_attribute_mask = 0x7c0802;

constexpr std::uint32_t line_space_leading = 1;
constexpr std::uint32_t line_space_trailing = 2;

constexpr platform::color empty_slot_grey{150, 150, 150};

// "\LS(type,unit,value)"; a value that "%g" would print with an exponent is printed in fixed
// notation, which the reader's number rule takes.
void append_line_space(mystring& out, std::uint32_t type, const cunit& space) {
  std::string value = platform::format_text<double>("%g", static_cast<double>(space.value()));
  // For example 0.00002 prints as "2e-05" and is redone as "0.000020"; fixed notation keeps six
  // decimals, so smaller values lose digits.
  if (value.find_first_of("eE") != std::string::npos) {
    value = platform::format_text<double>("%f", static_cast<double>(space.value()));
  }
  const std::string text = platform::format_text<std::uint32_t, std::int32_t, const char*>(
      "\\LS(%u,%d,%s)", type, space.unit(), value.c_str());
  qjf_append(out, text);
}

// Takes a line-space element into the box's line spacings; other types are ignored.
void take_line_space(cinfo_box& info, const ceq& space) {
  const cunit length(space.value(), space.amount());
  if (space.subtype == line_space_leading) info.line_space_1 = length;
  if (space.subtype == line_space_trailing) info.line_space_2 = length;
}

// Links a chain after the box's last child (null: the box has none yet); answers the chain's
// last node, so that reading a long row never walks the row again.
ceq* append_children(ceq* box, ceq* last, ceq_ptr list) {
  // Found before the move, which leaves list empty.
  ceq* const list_last = ceq_last_sibling(list.get());
  if (last == nullptr) {
    ceq_set_children(box, std::move(list));
  } else {
    ceq_insert_after(last, std::move(list));
  }
  return list_last;
}

// Takes every line-space element out of a run just read (a group such as an accent's can hold
// one) into the box's line spacings; answers the rest of the run.
ceq_ptr take_line_spaces(cinfo_box& info, ceq_ptr run) {
  for (ceq* n = run.get(); n != nullptr;) {
    // Saved first, because n may be deleted below.
    ceq* const next = n->next;
    if (n->kind == kind_linespace) {
      take_line_space(info, *n);
      if (n == run.get()) {
        // The run now starts after the space, which is freed on its own below.
        (void)run.release();
        // Releasing before this reset matters: run would otherwise free n here, and ceq_delete
        // would free it a second time. A run holding nothing but spaces ends up null.
        run.reset(next);
      }
      ceq_delete(n);
    }
    n = next;
  }
  return run;
}

bool empty_slots_shown(const ceqn& eqn) {
  return eqn.view_options.show_empty_slots != 0;
}

void fill_background(platform::canvas& dc, const ceqn& eqn, const ceq& node) {
  // Colours 0 and 1 both mean no background; read_box stores 0 for either. A number the equation's
  // colour table lacks is not painted either.
  if (node.back_color() <= 1) return;
  color_unit_t unit;
  if (!eqn.colors.find(static_cast<std::int32_t>(node.back_color()), unit)) return;
  const myrect& b = node.box;
  dc.fill_rect(platform::rect{b.left, b.top, b.right, b.bottom}, element_color(eqn, node.back_color()));
}

bool is_phantom(const ceq* node) { return node->kind == kind_vphantom || node->kind == kind_hphantom; }

}  // namespace

// The cinfo_box attached here is a precondition of read_box, which casts info() without checking
// it.
ceq_ptr celem_box::create(std::uint32_t subtype, std::uint32_t level) {
  ceq_ptr node = ceq::create(kind_box, subtype, 0);
  node->level = level;
  node->set_info(std::make_unique<cinfo_box>());
  return node;
}

ceq_ptr celem_box::read_box(ceqn_import_mgr& reader, std::uint32_t subtype, std::uint32_t level) {
  ceq_attrib attrib;
  reader.skip_white_space();
  myinputstream& in = *reader.stream();
  if (in.peek() == '[') reader.read_attributes(attrib, box_attribute_mask);
  ceq_ptr box(create(subtype, level));
  box->set_nudge(mypoint(attrib.nudge_x, attrib.nudge_y));
  // An explicit level replaces the caller's before any content is read, so the children are read
  // at the box's own level.
  if ((attrib.mask & flag_explicit_level) != 0) box->level = static_cast<std::uint32_t>(attrib.level);
  if ((attrib.mask & flag_explicit_color) != 0) box->set_color(static_cast<std::uint32_t>(attrib.color));
  const bool back_color_given = (attrib.mask & flag_back_color_given) != 0 && attrib.back_color > 1;
  box->set_back_color(back_color_given ? static_cast<std::uint32_t>(attrib.back_color) : 0);
  box->flags |= attrib.mask & box_attribute_mask;
  auto& info = static_cast<cinfo_box&>(*box->info());

  reader.skip_white_space();
  // A throw from here on frees the half-built box and the children already linked to it, since box
  // owns them.
  if (in.get() != '{') throw qjf_error_syntax;
  ceq* last = nullptr;
  while (true) {
    reader.skip_white_space();
    if (in.peek() == '}') {
      in.get();
      return box;
    }
    // The spaces come out before linking, so last is never a node about to be deleted. A null rest
    // adds no child and leaves last as it was.
    ceq_ptr content = take_line_spaces(info, reader.read_content_element(box->level));
    if (content != nullptr) last = append_children(box.get(), last, std::move(content));
  }
}

ceq_ptr celem_box::read_element(ceqn_import_mgr& reader, std::uint32_t level) const {
  return read_box(reader, 0, level);
}

ceq* celem_box::write(ceqn_export_mgr& writer, mystring& text, ceq* node) const {
  if (node == nullptr) return nullptr;
  qjf_append(text, "\\B");
  writer.write_attributes(text, node, box_attribute_mask);
  qjf_append(text, "{");
  if (const auto* const info = ceq_info_as<cinfo_box>(node)) {
    // A zero spacing is left out of the text. Both spacings precede the children, and reading
    // takes them back by type, not by place.
    if (info->line_space_1.value() != 0.0f) append_line_space(text, line_space_leading, info->line_space_1);
    if (info->line_space_2.value() != 0.0f) append_line_space(text, line_space_trailing, info->line_space_2);
  }
  writer.write_children(text, node);
  qjf_append(text, "}");
  return node->next;
}

// Each child is reset first and then entered according to its kind, because the chain of children
// does not reach what lies inside it.
void celem_box::set_size_level(ceq* node, std::uint32_t level) const {
  if (node == nullptr) return;
  node->reset_format(level);
  for (ceq* c = node->child; c != nullptr; c = c->next) {
    c->reset_format(level);
    if (c->kind == kind_box) {
      set_size_level(c, level);
    } else if (c->kind == kind_multibox) {
      celem_multibox_behaviour.set_size_level(c, level);
    } else if (c->kind == kind_template) {
      if (const ceqn_element* const behaviour = behaviour_of(c)) behaviour->set_size_level(c, level);
    } else if (c->kind == kind_char) {
      if (const auto* const info = ceq_info_as<cinfo_char>(c)) {
        // Accents are linked through next_accent from the char's record, not among the row's
        // children, so they need their own walk.
        for (ceq* a = info->first_attached; a != nullptr; a = a->next_accent()) a->reset_format(level);
      }
    } else if (is_phantom(c)) {
      const auto* const phantom = ceq_info_as<cinfo_phantom>(c);
      ceq* const content = phantom != nullptr ? phantom->content.get() : nullptr;
      // Content with an explicit level keeps it, and nothing beneath it is visited.
      if (content != nullptr && (content->flags & flag_explicit_level) == 0) {
        content->reset_format(level);
        set_size_level(content, level);
      }
    }
  }
  // Runs last, once the row's children have the new level; nested boxes have had their own pass
  // during the recursion.
  apply_auto_styles(node);
}

void celem_box::draw(platform::canvas& dc, ceqn_draw& /*painter*/, ceqn& eqn, ceq* node) const {
  // A box with children leaves before the fill, so its background has to come from
  // draw_background.
  if (node == nullptr || node->child != nullptr) return;
  fill_background(dc, eqn, *node);
  // The fill above stands even when the outline is suppressed, by hidden slots or by the
  // nesting-level display.
  if (!empty_slots_shown(eqn) || platform::current_services().state.settings.show_nesting_level != 0) return;
  const myrect& b = node->box;
  // Right and bottom are pulled in by one to keep the line inside the box: a box from (0, 0) to
  // (10, 20) has its far corner at (9, 19). The fifth point closes the outline.
  const platform::point outline[] = {
      {b.left, b.top}, {b.right - 1, b.top}, {b.right - 1, b.bottom - 1}, {b.left, b.bottom - 1}, {b.left, b.top}};
  dc.draw_polyline(platform::pen{platform::pen_style::solid, 1, empty_slot_grey}, outline);
}

// Fills whether or not the box has children, which draw does not.
void celem_box::draw_background(platform::canvas& dc, ceqn& eqn, const ceq* node) {
  if (node == nullptr) return;
  fill_background(dc, eqn, *node);
}
