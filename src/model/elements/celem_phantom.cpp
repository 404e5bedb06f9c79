/*
 * Lays out, writes and reads the two phantom kinds, which keep one dimension of a content box and
 * set the other to zero. Both share a single layout, writer and reader; the node's kind alone
 * picks the axis and the command word. The content belongs to the node's cinfo_phantom record, and
 * a phantom without content is valid throughout: it measures as an empty box and is written as an
 * empty brace group.
 */
#include <memory>

#include "model/elements/celem_control_reading.h"
#include "model/elements/celem_controls.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceqn.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/owntext/qjf_writer.h"

namespace {

// Takes one required byte; a mismatch throws before get() consumes anything.
void expect_byte(ceqn_import_mgr& reader, char byte) {
  if (!control_next_byte_is(reader, byte)) throw qjf_error_syntax;
  reader.stream()->get();
}

}  // namespace

void celem_phantom::layout(ceqn& eqn, ceq* node) const {
  if (node == nullptr) return;
  const auto* const info = ceq_info_as<cinfo_phantom>(node);
  ceq* const content = info != nullptr ? info->content.get() : nullptr;
  node->box.set(0, 0, 0, 0);
  node->baseline = 0;
  if (content != nullptr) {
    // The content has to be laid out first, because its box and baseline are copied right below.
    eqn.layout_all(content);
    if (node->kind == kind_vphantom) {
      // For content 30 wide and 12 high, the vertical kind becomes 0 by 12 with the content's
      // baseline, and the other kind 30 by 0 with baseline 0.
      node->box.bottom = content->box.height();
      node->baseline = content->baseline;
    } else {
      node->box.right = content->box.width();
    }
  }
  node->extent = node->box;
}

ceq* celem_phantom::write(ceqn_export_mgr& writer, mystring& text, ceq* node) const {
  if (node == nullptr) return nullptr;
  qjf_append(text, node->kind == kind_vphantom ? "\\VP{" : "\\HP{");
  if (const auto* const info = ceq_info_as<cinfo_phantom>(node); info != nullptr && info->content != nullptr) {
    writer.write_element(text, info->content.get(), info->content.get());
  }
  // The braces are written even around no content, since read_phantom gives no node for a bare
  // command word.
  qjf_append(text, "}");
  return node->next;
}

// "{" then the content's row box "\B..." (or nothing), then "}". Without the brace group the
// word stands alone, as older documents may hold it, and gives no node.
ceq_ptr celem_phantom::read_phantom(ceqn_import_mgr& reader, std::int32_t kind, std::uint32_t level) const {
  if (!control_next_byte_is(reader, '{')) return nullptr;
  reader.stream()->get();
  ceq_ptr phantom(ceq::create(kind, 0, 0));
  auto* const info = new cinfo_phantom;
  // The node owns the record from here on, so a later throw frees both; info stays usable as a
  // plain pointer into it.
  phantom->set_info(std::unique_ptr<ceq_info>(info));
  phantom->level = level;
  if (!control_next_byte_is(reader, '}')) {
    ceq_ptr content = reader.read_content_element(level);
    // A character command can read as a run of nodes: the handle frees all of them.
    if (content == nullptr || content->kind != kind_box) throw qjf_error_syntax;
    // The parent is set before the move, which leaves content empty.
    content->parent = phantom.get();
    info->content = std::move(content);
  }
  expect_byte(reader, '}');
  return phantom;
}

ceq_ptr celem_vphantom::read_element(ceqn_import_mgr& reader, std::uint32_t level) const {
  return read_phantom(reader, kind_vphantom, level);
}

ceq_ptr celem_hphantom::read_element(ceqn_import_mgr& reader, std::uint32_t level) const {
  return read_phantom(reader, kind_hphantom, level);
}
