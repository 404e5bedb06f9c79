/*
 * Turns the update host's raw reply into the five numbers of latest_version. parse_version_reply
 * drops what stands before the XML, finds the product element for the platform and product, and
 * hands it to read_product_version, which collects the numbers from its children. A value still at
 * -1 afterwards marks the entry as incomplete.
 */
#include <charconv>

#include "app/program/update_check.h"
#include "convert/tree/cml_xml_document.h"
#include "convert/tree/cml_xml_node.h"

namespace {

constexpr int element_node = 1;
constexpr int text_node = 3;
constexpr std::size_t release_date_length = 8;  // MMDDYYYY

// The leading decimal digits of the text; 0 when there are none.
int leading_number(std::string_view text) {
  // from_chars stops at the first character that is not a digit, so "842b" gives 842, while "v8",
  // a leading blank or a number too big for int gives 0. It accepts a minus sign, hence the extra
  // check: "-1" would otherwise pass for a missing value.
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && text.front() != '-' ? value : 0;
}

// The value of the element's first text child, if it has one.
std::optional<std::string> first_text(const CMlXMLNode& element) {
  const CMlXMLNodeList children = element.GetChildNodes();
  for (std::size_t i = 0; i < children.GetLength(); ++i) {
    const CMlXMLNode child = children.Item(i);
    if (child.GetNodeType() == text_node) return child.GetNodeValue();
  }
  return std::nullopt;
}

}  // namespace

bool read_product_version(const CMlXMLNode& product, latest_version& out) {
  out = latest_version{};
  const CMlXMLNodeList children = product.GetChildNodes();
  for (std::size_t i = 0; i < children.GetLength(); ++i) {
    const CMlXMLNode child = children.Item(i);
    if (child.GetNodeType() != element_node) continue;
    const std::string name = child.GetNodeName();
    const std::optional<std::string> text = first_text(child);
    if (name == "version" && text) {
      out.version = text->empty() ? 0 : leading_number(*text);
    } else if (name == "build" && text) {
      out.build = text->empty() ? 0 : leading_number(*text);
    } else if (name == "releasedate" && text) {
      // A short date ends the read at once, perhaps with version and build already filled, so out
      // counts only when the result is true. "03052018" gives month 3, day 5, year 2018.
      if (text->size() < release_date_length) return false;
      const std::string_view date(*text);
      out.month = leading_number(date.substr(0, 2));
      out.day = leading_number(date.substr(2, 2));
      out.year = leading_number(date.substr(4, 4));
    }
  }
  return out.version != -1 && out.build != -1 && out.year != -1 && out.month != -1 && out.day != -1;
}

bool parse_version_reply(std::string_view reply, std::string_view platform_name, std::string_view product_name,
                         latest_version& out) {
  const std::size_t start = reply.find("<?xml");
  if (start == std::string_view::npos) return false;
  CMlXMLDocument document;
  if (!document.CreateByXML(reply.substr(start))) return false;
  const CMlXMLElement root = document.GetRootElement();
  const CMlXMLNodeList children = root.GetChildNodes();
  for (std::size_t i = 0; i < children.GetLength(); ++i) {
    const CMlXMLNode child = children.Item(i);
    if (child.GetNodeType() != element_node || child.GetNodeName() != "product") continue;
    if (child.GetAttribute("os") == platform_name && child.GetAttribute("name") == product_name) {
      // The first matching entry decides, even when it is incomplete; without a match, out stays
      // untouched.
      return read_product_version(child, out);
    }
  }
  return false;
}
