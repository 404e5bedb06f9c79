#include "pictures/equation_data/picture_data_svg.h"

#include <optional>

#include "convert/tree/cml_xml_document.h"
#include "convert/tree/cml_xml_node.h"

namespace {

constexpr std::string_view svg_data_word = "QJFDATA";
constexpr int comment_node = 8;
constexpr std::size_t none = std::string_view::npos;

// The position after the end marker searched from a position; none when it never comes.
std::size_t past(std::string_view xml, std::size_t from, std::string_view end) {
  const std::size_t at = xml.find(end, from);
  return at == none ? none : at + end.size();
}

// The position after the quoted string that starts at the position.
std::size_t past_quoted(std::string_view xml, std::size_t at) {
  const std::size_t close = xml.find(xml[at], at + 1);
  return close == none ? none : close + 1;
}

// The position after the tag that starts at the position; attribute values may hold '>'.
std::size_t past_tag(std::string_view xml, std::size_t at) {
  for (std::size_t i = at + 1; i < xml.size() && i != none;) {
    const char c = xml[i];
    if (c == '>') return i + 1;
    i = c == '"' || c == '\'' ? past_quoted(xml, i) : i + 1;
  }
  return none;
}

// The position after a declaration such as the document type, whose internal subset in brackets
// may hold comments and quoted text with any character.
std::size_t past_declaration(std::string_view xml, std::size_t at) {
  bool in_subset = false;
  for (std::size_t i = at + 2; i < xml.size() && i != none;) {
    const char c = xml[i];
    if (c == '"' || c == '\'') {
      i = past_quoted(xml, i);
    } else if (in_subset && xml.substr(i).starts_with("<!--")) {
      i = past(xml, i + 4, "-->");
    } else {
      if (c == '[') in_subset = true;
      if (c == ']') in_subset = false;
      if (c == '>' && !in_subset) return i + 1;
      ++i;
    }
  }
  return none;
}

// The text of the first comment directly under the root element that begins with the data word,
// as the bytes stand in the document: no line end is normalized and no encoding applied.
std::optional<std::string_view> data_comment_as_written(std::string_view xml) {
  int depth = 0;
  for (std::size_t at = xml.find('<'); at != none; at = at < xml.size() ? xml.find('<', at) : none) {
    const std::string_view rest = xml.substr(at);
    if (rest.starts_with("<!--")) {
      const std::size_t end = xml.find("-->", at + 4);
      if (end == none) return std::nullopt;
      const std::string_view text = xml.substr(at + 4, end - at - 4);
      if (depth == 1 && text.starts_with(svg_data_word)) return text.substr(svg_data_word.size());
      at = end + 3;
    } else if (rest.starts_with("<![CDATA[")) {
      at = past(xml, at + 9, "]]>");
    } else if (rest.starts_with("<?")) {
      at = past(xml, at + 2, "?>");
    } else if (rest.starts_with("<!")) {
      at = past_declaration(xml, at);
    } else if (rest.starts_with("</")) {
      if (--depth <= 0) return std::nullopt;
      at = past_tag(xml, at);
    } else {
      const std::size_t end = past_tag(xml, at);
      if (end == none) return std::nullopt;
      if (xml[end - 2] != '/') {
        ++depth;
      } else if (depth == 0) {
        return std::nullopt;
      }
      at = end;
    }
  }
  return std::nullopt;
}

}  // namespace

bool svg_read_equation_data(std::string_view xml, std::string& data) {
  CMlXMLDocument document;
  if (!document.CreateByXML(xml)) return false;
  const CMlXMLNodeList children = document.GetRootElement().GetChildNodes();
  for (std::size_t i = 0; i < children.GetLength(); ++i) {
    const CMlXMLNode child = children.Item(i);
    if (child.GetNodeType() != comment_node || !child.GetNodeValue().starts_with(svg_data_word)) continue;
    // The parsed comment has its text decoded from the document's encoding; the data are the
    // bytes the writer put there, so they are taken from the text. Line ends are no part of the
    // data, and its framed form skips them.
    const std::optional<std::string_view> written = data_comment_as_written(xml);
    if (!written) return false;
    data.clear();
    for (const char c : *written) {
      if (c != '\n' && c != '\r') data.push_back(c);
    }
    return true;
  }
  return false;
}
