/*
 * Serialises a node to UTF-16 without pretty-printing and converts the result to UTF-8; an empty
 * node and a failed serialisation both give an empty string.
 */
#include "convert/tree/cml_xml_writer.h"

#include <cstdint>

#include "convert/tree/cml_xml_tree.h"
#include "platform/codepage.h"

std::string CMlXMLWriter::WriteToString(const CMlXMLNode& node) {
  std::u16string written;
  if (node.IsEmpty()) return {};
  if (!serialize_xml(*node.GetTree(), node.GetId(), false, written)) return {};
  return TranscodeToUTF8(written);
}

std::string CMlXMLWriter::TranscodeToUTF8(std::u16string_view text) {
  std::string utf8;
  utf8.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint32_t value = text[i];
    if (value >= 0xD800 && value <= 0xDBFF) {
      if (i + 1 == text.size()) break;
      // Unsigned arithmetic: a unit below U+DC00 wraps round and comes back in range.
      value = ((value - 0xD800) << 10) + (std::uint32_t{text[++i]} - 0xDC00) + 0x10000;
      // U+DBFF before U+FFFF gives 0xFFC00 + 0x23FF + 0x10000 = 0x111FFF, which is past the limit
      // and becomes a space.
      if (value > 0x10FFFF) value = u' ';
    }
    platform::append_utf8(utf8, value);
  }
  return utf8;
}
