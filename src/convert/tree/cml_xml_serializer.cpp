#include "convert/tree/cml_xml_chars.h"
#include "convert/tree/cml_xml_string.h"
#include "convert/tree/cml_xml_tree.h"

// Reproduces the XML library's DOM writer (writeToString with its default features) byte for
// byte, line ends and indentation included, so that exported documents stay as they were.
namespace {

bool is_high_surrogate(char16_t unit) { return unit >= 0xd800 && unit <= 0xdbff; }
bool is_low_surrogate(char16_t unit) { return unit >= 0xdc00 && unit <= 0xdfff; }

bool is_valid_text(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (is_xml_char(text[i])) continue;
    if (!is_high_surrogate(text[i]) || i + 1 >= text.size() || !is_low_surrogate(text[i + 1])) return false;
    ++i;
  }
  return true;
}

bool is_all_spaces(std::u16string_view text) {
  if (text.empty()) return false;
  for (const char16_t unit : text) {
    if (!is_xml_space(unit)) return false;
  }
  return true;
}

// Every character either escape list holds is at most ">".
constexpr char16_t last_escaped = u'>';

// Where the serialiser writes: UTF-16 as the library's writer does, or the program's code page.
class utf16_sink {
 public:
  explicit utf16_sink(std::u16string& out) : out(out) {}
  void Append(std::u16string_view text) { out.append(text); }
  void Fill(std::size_t count, char unit) { out.append(count, static_cast<char16_t>(unit)); }
  void Clear() { out.clear(); }

 private:
  std::u16string& out;
};

class program_sink {
 public:
  explicit program_sink(std::string& out) : out(out) {}
  void Append(std::u16string_view text) { append_program_text(out, text); }
  void Fill(std::size_t count, char unit) { out.append(count, unit); }
  void Clear() { out.clear(); }

 private:
  std::string& out;
};

// After what the text already holds, from the node's start tag on: the line ends and indent that
// lead up to the node are left out, and a failure leaves the text as it was.
class program_append_sink {
 public:
  explicit program_append_sink(std::string& out) : out(out), kept(out.size()) {}
  void Append(std::u16string_view text) {
    started = true;
    append_program_text(out, text);
  }
  void Fill(std::size_t count, char unit) {
    if (started) out.append(count, unit);
  }
  void Clear() { out.resize(kept); }

 private:
  std::string& out;
  const std::size_t kept;
  bool started = false;
};

// Counts the units a node writes, which its program text never exceeds.
class length_sink {
 public:
  explicit length_sink(std::size_t& length) : length(length) {}
  void Append(std::u16string_view text) { length += text.size(); }
  void Fill(std::size_t count, char) { length += count; }
  void Clear() { length = 0; }

 private:
  std::size_t& length;
};

// The text with the characters of the escape list written as references; runs between them are
// copied whole. The list is a template argument, so that its switch is compiled into the loop.
template <std::u16string_view (*escape)(char16_t), typename Sink>
void append_escaped(Sink& out, std::u16string_view text) {
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] > last_escaped) continue;
    const std::u16string_view reference = escape(text[i]);
    if (reference.empty()) continue;
    out.Append(text.substr(run, i - run));
    out.Append(reference);
    run = i + 1;
  }
  out.Append(text.substr(run));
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

// The lists for texts that hold character references already: their ampersands are markup.
std::u16string_view text_escape_but_ampersand(char16_t unit) { return unit == u'&' ? u"" : text_escape(unit); }

std::u16string_view attribute_escape_but_ampersand(char16_t unit) {
  return unit == u'&' ? u"" : attribute_escape(unit);
}

template <typename Sink>
class xml_serializer {
 public:
  xml_serializer(const CMlXMLTree& tree, const xml_write_options& options, Sink& out)
      : tree(tree), pretty(options.prettyPrint), references(options.textsHoldReferences), out(out) {}

  bool Write(xml_node_id id, unsigned level) {
    switch (tree.At(id).type) {
      case xml_text_node:
        return WriteText(id);
      case xml_element_node:
        return WriteElement(id, level);
      case xml_comment_node:
        return WriteComment(id, level);
      case xml_processing_instruction_node: {
        const std::u16string_view target = tree.Name(id);
        const std::u16string_view data = tree.Value(id);
        if (!is_valid_text(target) || !is_valid_text(data)) return false;
        FirstLevelNewLine(level);
        NewLine();
        Indent(level);
        out.Append(u"<?");
        out.Append(target);
        if (!data.empty()) {
          out.Append(u" ");
          out.Append(data);
        }
        out.Append(u"?>");
        return true;
      }
      case xml_cdata_node:
        return WriteCData(tree.Value(id));
      case xml_entity_reference_node:
        out.Append(u"&");
        out.Append(tree.Name(id));
        out.Append(u";");
        return true;
      default:
        return true;
    }
  }

 private:
  bool WriteText(xml_node_id id) {
    const std::u16string_view value = tree.Value(id);
    if (!is_valid_text(value)) return false;
    if (pretty) {
      lineFeedInText = false;
      lastWhiteSpace = 0;
      if (is_all_spaces(value)) {
        // What a white-space text already printed stands in for the next line end and indent.
        std::size_t end = value.rfind(u'\n');
        if (end == std::u16string_view::npos) end = value.rfind(u'\r');
        if (end != std::u16string_view::npos) {
          lineFeedInText = true;
          lastWhiteSpace = static_cast<unsigned>(value.size() - end);
        }
      }
    }
    if (references) {
      append_escaped<text_escape_but_ampersand>(out, value);
    } else {
      append_escaped<text_escape>(out, value);
    }
    return true;
  }

  bool WriteElement(xml_node_id id, unsigned level) {
    if (!lineFeedInText) {
      FirstLevelNewLine(level);
      NewLine();
    } else {
      lineFeedInText = false;
    }
    Indent(level);
    const int startLine = currentLine;
    const std::u16string_view name = tree.Name(id);
    out.Append(u"<");
    out.Append(name);
    const std::u16string_view namespaceUri = tree.NamespaceOf(id);
    const bool declares = !namespaceUri.empty();
    if (declares) {
      const std::size_t colon = name.find(u':');
      out.Append(u" xmlns");
      if (colon != std::u16string_view::npos) {
        out.Append(u":");
        out.Append(name.substr(0, colon));
      }
      out.Append(u"=\"");
      AppendAttributeValue(namespaceUri);
      out.Append(u"\"");
    } else if (defaultNamespaceDepth > 0) {
      // An element without a namespace below one that declares a default namespace.
      out.Append(u" xmlns=\"\"");
    }
    for (const CMlXMLTreeAttribute& attribute : tree.Attributes(id)) {
      if (!attribute.specified) continue;
      if (!is_valid_text(attribute.value)) return false;
      out.Append(u" ");
      out.Append(attribute.name);
      out.Append(u"=\"");
      AppendAttributeValue(attribute.value);
      out.Append(u"\"");
    }
    const xml_node_id first = tree.At(id).element.first;
    if (first == no_xml_node) {
      out.Append(u"/>");
      return true;
    }
    out.Append(u">");
    const bool defaultNamespace = declares && name.find(u':') == std::u16string_view::npos;
    defaultNamespaceDepth += defaultNamespace ? 1 : 0;
    for (xml_node_id child = first; child != no_xml_node; child = tree.At(child).next) {
      if (!Write(child, level + 1)) return false;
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
    out.Append(u"</");
    out.Append(name);
    out.Append(u">");
    return true;
  }

  bool WriteComment(xml_node_id id, unsigned level) {
    const std::u16string_view value = tree.Value(id);
    if (!is_valid_text(value)) return false;
    // A comment among text only is written where it stands: white space there may matter.
    if (level == 0 || tree.HasElementSibling(id)) {
      FirstLevelNewLine(level);
      NewLine();
      Indent(level);
    }
    out.Append(u"<!--");
    out.Append(value);
    out.Append(u"-->");
    return true;
  }

  // "]]>" cannot stand inside a section: each one ends a section and the rest starts the next.
  bool WriteCData(std::u16string_view rest) {
    for (;;) {
      const std::size_t end = rest.find(u"]]>");
      out.Append(u"<![CDATA[");
      out.Append(rest.substr(0, end == std::u16string_view::npos ? rest.size() : end));
      out.Append(u"]]>");
      if (end == std::u16string_view::npos) return true;
      rest.remove_prefix(end + 3);
    }
  }

  void AppendAttributeValue(std::u16string_view value) {
    if (references) {
      append_escaped<attribute_escape_but_ampersand>(out, value);
    } else {
      append_escaped<attribute_escape>(out, value);
    }
  }

  void FirstLevelNewLine(unsigned level) {
    if (level == 1) NewLine();
  }

  void NewLine() {
    if (!pretty) return;
    ++currentLine;
    out.Fill(1, '\n');
  }

  void Indent(unsigned level) {
    if (!pretty) return;
    if (lastWhiteSpace != 0) {
      const unsigned written = lastWhiteSpace / 2;
      lastWhiteSpace = 0;
      level = written < level ? level - written : 0;
    }
    out.Fill(2 * static_cast<std::size_t>(level), ' ');
  }

  const CMlXMLTree& tree;
  const bool pretty;
  const bool references;
  Sink& out;
  bool lineFeedInText = false;
  unsigned lastWhiteSpace = 0;
  int currentLine = 0;
  int defaultNamespaceDepth = 0;
};

template <typename Sink>
bool serialize(const CMlXMLTree& tree, xml_node_id id, const xml_write_options& options, Sink out) {
  out.Clear();
  xml_serializer<Sink> serializer(tree, options, out);
  if (serializer.Write(id, options.level)) return true;
  out.Clear();
  return false;
}

}  // namespace

bool serialize_xml(const CMlXMLTree& tree, xml_node_id id, bool prettyPrint, std::u16string& out) {
  return serialize(tree, id, {.prettyPrint = prettyPrint}, utf16_sink(out));
}

bool serialize_xml(const CMlXMLTree& tree, xml_node_id id, bool prettyPrint, std::string& out) {
  return serialize(tree, id, {.prettyPrint = prettyPrint}, program_sink(out));
}

std::size_t xml_length_bound(const CMlXMLTree& tree, xml_node_id id, const xml_write_options& options) {
  std::size_t length = 0;
  serialize(tree, id, options, length_sink(length));
  return length;
}

bool append_xml(const CMlXMLTree& tree, xml_node_id id, const xml_write_options& options, std::string& out) {
  return serialize(tree, id, options, program_append_sink(out));
}
