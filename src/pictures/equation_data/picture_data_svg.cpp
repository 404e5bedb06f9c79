#include "pictures/equation_data/picture_data_svg.h"

#include "convert/tree/cml_xml_document.h"
#include "convert/tree/cml_xml_node.h"

namespace {

constexpr std::string_view svg_data_word = "QJFDATA";
constexpr int comment_node = 8;

}  // namespace

bool svg_read_equation_data(std::string_view xml, std::string& data) {
  CMlXMLDocument document;
  if (!document.CreateByXML(xml)) return false;
  const CMlXMLNodeList children = document.GetRootElement().GetChildNodes();
  for (std::size_t i = 0; i < children.GetLength(); ++i) {
    const CMlXMLNode child = children.Item(i);
    if (child.GetNodeType() != comment_node) continue;
    const std::string value = child.GetNodeValue();
    if (!value.starts_with(svg_data_word)) continue;
    // XML reading turns every line end into a line feed, so line ends in the comment are not the
    // picture's bytes; the data never holds one, and its framed form skips them.
    data.clear();
    for (const char c : std::string_view(value).substr(svg_data_word.size())) {
      if (c != '\n' && c != '\r') data.push_back(c);
    }
    return true;
  }
  return false;
}
