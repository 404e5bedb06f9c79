/*
 * Keeps a template's row alignment in its cinfo_align and converts it to and from an optional text
 * argument.
 */
#include "templates/template_alignment.h"

#include <memory>

#include "model/tree/ceq.h"
#include "model/tree/cinfo.h"
#include "platform/services.h"
#include "templates/ctempl_read.h"

std::int32_t template_alignment(const ceq* node) {
  const auto* const align = ceq_info_as<cinfo_align>(node);
  return align != nullptr ? align->second : align_baseline;
}

// The node takes ownership of the new info.
void attach_alignment(ceq* node, std::int32_t alignment) {
  auto align = std::make_unique<cinfo_align>();
  align->second = alignment;
  node->set_info(std::move(align));
}

void attach_ralign(ceq* node) { attach_alignment(node, platform::current_services().state.settings.ralign); }

// A list of three items reads as 0, like a list of one.
std::int32_t read_alignment(const qjf_list& items) {
  return items.count() == 2 ? template_argument(items, 1) : align_baseline;
}

alignment_argument::alignment_argument(const ceq* node) : value_{template_alignment(node)} {}

// The span points into this object, which must outlive it; 0 gives an empty span.
std::span<const std::int32_t> alignment_argument::items() const {
  return std::span<const std::int32_t>(value_).first(value_[0] != align_baseline ? 1 : 0);
}
