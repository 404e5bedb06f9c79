#include <xercesc/util/XMLChar.hpp>

#include "convert/tree/cml_xml_tree.h"

// Reproduces the XML library's DOM writer (writeToString with its default features) byte for
// byte, line ends and indentation included, so that exported documents stay as they were.
namespace {

using XERCES_CPP_NAMESPACE::XMLChar1_0;

bool is_high_surrogate(char16_t unit) { return unit >= 0xd800 && unit <= 0xdbff; }
bool is_low_surrogate(char16_t unit) { return unit >= 0xdc00 && unit <= 0xdfff; }

bool is_valid_text(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (XMLChar1_0::isXMLChar(text[i])) continue;
    if (!is_high_surrogate(text[i]) || i + 1 >= text.size() || !is_low_surrogate(text[i + 1])) return false;
    ++i;
  }
  return true;
}

bool is_all_spaces(std::u16string_view text) {
  if (text.empty()) return false;
  for (const char16_t unit : text) {
    if (!XMLChar1_0::isWhitespace(unit)) return false;
  }
  return true;
}

// Every character either escape list holds is at most ">".
constexpr char16_t last_escaped = u'>';

// The text with the characters of the escape list written as references; runs between them are
// copied whole. The list is a template argument, so that its switch is compiled into the loop.
template <std::u16string_view (*escape)(char16_t)>
void append_escaped(std::u16string& out, std::u16string_view text) {
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] > last_escaped) continue;
    const std::u16string_view reference = escape(text[i]);
    if (reference.empty()) continue;
    out.append(text.data() + run, i - run);
    out.append(reference);
    run = i + 1;
  }
  out.append(text.data() + run, text.size() - run);
}

// Text escapes "&", "<", ">" and a carriage return (the library's references are upper-case hexadecimal).
std::u16string_view text_escape(char16_t unit) {
  switch (unit) {
    case u'&':
      return u"&amp;";
    case u'<':
      return u"&lt;";
    case u'>':
      return u"&gt;";
    case u'\r':
      return u"&#xD;";
    default:
      return {};
  }
}

// Attribute values escape "&", "<", the quotation mark and the three white-space controls.
std::u16string_view attribute_escape(char16_t unit) {
  switch (unit) {
    case u'&':
      return u"&amp;";
    case u'<':
      return u"&lt;";
    case u'"':
      return u"&quot;";
    case u'\n':
      return u"&#xA;";
    case u'\r':
      return u"&#xD;";
    case u'\t':
      return u"&#x9;";
    default:
      return {};
  }
}

void append_text_escaped(std::u16string& out, std::u16string_view text) { append_escaped<text_escape>(out, text); }

void append_attribute_escaped(std::u16string& out, std::u16string_view text) {
  append_escaped<attribute_escape>(out, text);
}

class xml_serializer {
 public:
  xml_serializer(bool pretty, std::u16string& out) : pretty(pretty), out(out) {}

  bool Write(const CMlXMLTreeNode& node, unsigned level) {
    switch (node.type) {
      case xml_text_node:
        return WriteText(node);
      case xml_element_node:
        return WriteElement(node, level);
      case xml_comment_node:
        return WriteComment(node, level);
      case xml_processing_instruction_node:
        if (!is_valid_text(node.name) || !is_valid_text(node.value)) return false;
        FirstLevelNewLine(level);
        NewLine();
        Indent(level);
        out += u"<?";
        out += node.name;
        if (!node.value.empty()) {
          out += u' ';
          out += node.value;
        }
        out += u"?>";
        return true;
      case xml_cdata_node:
        return WriteCData(node);
      case xml_entity_reference_node:
        out += u'&';
        out += node.name;
        out += u';';
        return true;
      default:
        return true;
    }
  }

 private:
  bool WriteText(const CMlXMLTreeNode& node) {
    if (!is_valid_text(node.value)) return false;
    if (pretty) {
      lineFeedInText = false;
      lastWhiteSpace = 0;
      if (is_all_spaces(node.value)) {
        // What a white-space text already printed stands in for the next line end and indent.
        std::size_t end = node.value.rfind(u'\n');
        if (end == std::u16string::npos) end = node.value.rfind(u'\r');
        if (end != std::u16string::npos) {
          lineFeedInText = true;
          lastWhiteSpace = static_cast<unsigned>(node.value.size() - end);
        }
      }
    }
    append_text_escaped(out, node.value);
    return true;
  }

  bool WriteElement(const CMlXMLTreeNode& node, unsigned level) {
    if (!lineFeedInText) {
      FirstLevelNewLine(level);
      NewLine();
    } else {
      lineFeedInText = false;
    }
    Indent(level);
    const int startLine = currentLine;
    out += u'<';
    out += node.name;
    const std::u16string_view namespaceUri = node.owner->NamespaceOf(node);
    const bool declares = !namespaceUri.empty();
    if (declares) {
      const std::size_t colon = node.name.find(u':');
      out += u" xmlns";
      if (colon != std::u16string_view::npos) {
        out += u':';
        out += node.name.substr(0, colon);
      }
      out += u"=\"";
      append_attribute_escaped(out, namespaceUri);
      out += u'"';
    } else if (defaultNamespaceDepth > 0) {
      // An element without a namespace below one that declares a default namespace.
      out += u" xmlns=\"\"";
    }
    for (const CMlXMLTreeAttribute& attribute : node.attributes) {
      if (!attribute.specified) continue;
      if (!is_valid_text(attribute.value)) return false;
      out += u' ';
      out += attribute.name;
      out += u"=\"";
      append_attribute_escaped(out, attribute.value);
      out += u'"';
    }
    if (node.children.empty()) {
      out += u"/>";
      return true;
    }
    out += u'>';
    const bool defaultNamespace = declares && node.name.find(u':') == std::u16string_view::npos;
    defaultNamespaceDepth += defaultNamespace ? 1 : 0;
    for (const CMlXMLTreeNode* child : node.children) {
      if (!Write(*child, level + 1)) return false;
    }
    defaultNamespaceDepth -= defaultNamespace ? 1 : 0;
    if (startLine != currentLine) {
      if (!lineFeedInText) {
        NewLine();
      } else {
        lineFeedInText = false;
      }
      if (level == 0) NewLine();
      Indent(level);
    }
    out += u"</";
    out += node.name;
    out += u'>';
    return true;
  }

  bool WriteComment(const CMlXMLTreeNode& node, unsigned level) {
    if (!is_valid_text(node.value)) return false;
    // A comment among text only is written where it stands: white space there may matter.
    if (level == 0 || node.HasElementSibling()) {
      FirstLevelNewLine(level);
      NewLine();
      Indent(level);
    }
    out += u"<!--";
    out += node.value;
    out += u"-->";
    return true;
  }

  // "]]>" cannot stand inside a section: each one ends a section and the rest starts the next.
  bool WriteCData(const CMlXMLTreeNode& node) {
    std::u16string_view rest = node.value;
    for (;;) {
      const std::size_t end = rest.find(u"]]>");
      out += u"<![CDATA[";
      out += rest.substr(0, end == std::u16string_view::npos ? rest.size() : end);
      out += u"]]>";
      if (end == std::u16string_view::npos) return true;
      rest.remove_prefix(end + 3);
    }
  }

  void FirstLevelNewLine(unsigned level) {
    if (level == 1) NewLine();
  }

  void NewLine() {
    if (!pretty) return;
    ++currentLine;
    out += u'\n';
  }

  void Indent(unsigned level) {
    if (!pretty) return;
    if (lastWhiteSpace != 0) {
      const unsigned written = lastWhiteSpace / 2;
      lastWhiteSpace = 0;
      level = written < level ? level - written : 0;
    }
    out.append(2 * static_cast<std::size_t>(level), u' ');
  }

  const bool pretty;
  std::u16string& out;
  bool lineFeedInText = false;
  unsigned lastWhiteSpace = 0;
  int currentLine = 0;
  int defaultNamespaceDepth = 0;
};

}  // namespace

bool serialize_xml(const CMlXMLTreeNode& node, bool prettyPrint, std::u16string& out) {
  out.clear();
  out.reserve(4096);
  xml_serializer serializer(prettyPrint, out);
  if (serializer.Write(node, 0)) return true;
  out.clear();
  return false;
}
