/*
 * Reads a variable template from the text: optional attributes in square brackets, then a list in
 * round brackets whose first item is the code that selects the behaviour. That behaviour builds
 * the node from the list and the rest of the input. The attributes are read first but applied
 * last, because the node does not exist until read_body returns it. A null result means an
 * unsupported code, which shows a message, or a body that gave no node.
 */
#include "stretchy/cvariable_reader.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>

#include "model/elements/celem_lookup.h"
#include "model/tree/ceq.h"
#include "model/owntext/ceq_attrib.h"
#include "model/tree/ceq_free.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/owntext/qjf_errors.h"
#include "platform/message_box.h"
#include "stretchy/cvariable.h"

const cvariable_command cvariable_command_behaviour;

namespace {

constexpr std::string_view unsupported_message =
    "Found a Variable template that is not supported in this version. Please use a newer version.";

// The code as "%d" reads it into a 32-bit int: leading white space, a sign and digits; a value
// that fits 32 bits only as unsigned wraps, so the unsigned form in which the writer leaves the
// unknown side's -1 reads back as -1. No digits: none; a value beyond 32 bits: no code.
struct scanned_code {
  bool has_digits = false;
  std::optional<std::int32_t> code;
};

scanned_code scan_code(std::string_view item) {
  const std::size_t start = item.find_first_not_of(" \t\n\r\f\v");
  if (start == std::string_view::npos) return {};
  item.remove_prefix(start);
  // std::from_chars accepts neither leading white space nor a plus sign, so both are removed by
  // hand. Text after the digits is ignored.
  if (!item.empty() && item.front() == '+') item.remove_prefix(1);
  std::int64_t value = 0;
  const auto result = std::from_chars(item.data(), item.data() + item.size(), value);
  if (result.ec == std::errc::invalid_argument) return {};
  if (result.ec == std::errc::result_out_of_range) return {true, std::nullopt};
  // 4294967295 passes and becomes -1 below; 4294967296 has digits but yields no code, so the
  // caller treats it as unsupported and not as a syntax error.
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::uint32_t>::max()) {
    return {true, std::nullopt};
  }
  return {true, static_cast<std::int32_t>(static_cast<std::uint32_t>(value))};
}

void apply_attributes(ceq& node, const ceq_attrib& attrib) {
  std::uint32_t given = attrib.mask;
  node.set_nudge(mypoint(attrib.nudge_x, attrib.nudge_y));
  if ((given & flag_explicit_level) != 0) node.level = static_cast<std::uint32_t>(attrib.level);
  node.change_text([&](mychar& text) {
    if ((given & flag_explicit_font_style) != 0) {
      text.style = static_cast<std::int32_t>(attrib.font_style) & myfont::style_bold;
      // Bold is the one style kept. If the given style has no bold, its flag is dropped, so the
      // node is not marked as having an explicit style.
      if (text.style == 0) given &= ~flag_explicit_font_style;
    }
    if ((given & flag_explicit_point_size) != 0) text.set_size(attrib.point_size);
  });
  if ((given & flag_explicit_color) != 0) node.set_color(static_cast<std::uint32_t>(attrib.color));
  if ((given & flag_back_color_given) != 0) node.set_back_color(static_cast<std::uint32_t>(attrib.back_color));
  // This comes last because the text change above may clear a bit. The bits are added, so flags
  // set by read_body stay.
  node.flags |= given;
}

}  // namespace

ceq_ptr read_variable(ceqn_import_mgr& reader, std::uint32_t level) {
  reader.skip_white_space();
  ceq_attrib attrib;
  if (reader.stream() != nullptr && reader.stream()->peek() == '[') {
    reader.read_attributes(attrib, stretchy_attribute_mask);
  }
  qjf_list items;
  reader.read_list('(', ')', items);
  const scanned_code scanned = scan_code(items[0]);
  // An item without a number is malformed and throws. A number with no behaviour is well formed
  // but unsupported, so it shows the message and returns null.
  if (!scanned.has_digits) throw qjf_error_syntax;
  const ceqn_element* const behaviour = scanned.code ? variable_behaviour(static_cast<std::uint32_t>(*scanned.code)) : nullptr;
  if (behaviour == nullptr) {
    platform::show_message_box(unsupported_message);
    return nullptr;
  }
  // The behaviour gets the whole list, with the code still as its first item.
  ceq_ptr node(behaviour->read_body(reader, items, level));
  if (node == nullptr) return nullptr;
  apply_attributes(*node, attrib);
  return node;
}

ceq_ptr cvariable_command::read_element(ceqn_import_mgr& reader, std::uint32_t level) const {
  return read_variable(reader, level);
}
