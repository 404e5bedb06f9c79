#include <string>
#include <string_view>
#include <vector>

#include "convert/tree/cml_xml_chars.h"
#include "convert/tree/cml_xml_string.h"
#include "convert/tree/cml_xml_tree.h"

// Reproduces the XML library's DOM writer (writeToString with its default features) byte for
// byte, line ends and indentation included, so that exported documents stay as they were.
namespace {

bool is_high_surrogate(char16_t unit) { return unit >= 0xd800 && unit <= 0xdbff; }
bool is_low_surrogate(char16_t unit) { return unit >= 0xdc00 && unit <= 0xdfff; }

bool is_valid_text(std::u16string_view text) {
  // Nearly every text holds only units from U+0020 to U+D7FF: one pass without a branch a unit,
  // which the compiler vectorises, settles it.
  unsigned outside = 0;
  for (const char16_t unit : text) outside |= static_cast<char16_t>(unit - 0x20) >= 0xD800 - 0x20 ? 1U : 0U;
  if (outside == 0) return true;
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

// The library's references, upper-case hexadecimal.
std::string_view reference_of(char16_t unit) {
  switch (unit) {
    case u'&':
      return "&amp;";
    case u'<':
      return "&lt;";
    case u'>':
      return "&gt;";
    case u'"':
      return "&quot;";
    case u'\n':
      return "&#xA;";
    case u'\r':
      return "&#xD;";
    case u'\t':
      return "&#x9;";
    default:
      return {};
  }
}

// A run of one character, as the serialiser indents: a piece of a fixed text where it is long
// enough, which costs less than filling.
void append_run(std::string& out, std::size_t count, char unit) {
  static constexpr std::string_view spaces = "                                                                ";
  if (unit == ' ' && count <= spaces.size()) {
    out.append(spaces.substr(0, count));
  } else if (count == 1) {
    out += unit;
  } else {
    out.append(count, unit);
  }
}

// The program form of each element name of a tree, made at its first use: a document writes a
// few names over and over.
class program_names {
 public:
  const std::string& Of(const CMlXMLTree& tree, xml_node_id id) {
    if (names.empty()) names.resize(tree.NameCount());
    std::string& name = names[tree.At(id).name];
    if (name.empty()) append_program_text(name, tree.Name(id));
    return name;
  }

 private:
  std::vector<std::string> names;
};

// Where the serialiser writes: UTF-16 as the library's writer does, or the program's code page.
// Markup is ASCII and goes in as it stands; texts of the tree go through the code page.
class utf16_sink {
 public:
  explicit utf16_sink(std::u16string& out) : out(out) {}
  void Markup(std::string_view markup) { out.append(markup.begin(), markup.end()); }
  void Name(const CMlXMLTree& tree, xml_node_id id) { out.append(tree.Name(id)); }
  void Text(std::u16string_view text) { out.append(text); }
  void Fill(std::size_t count, char unit) { out.append(count, static_cast<char16_t>(unit)); }
  void Clear() { out.clear(); }

 private:
  std::u16string& out;
};

class program_sink {
 public:
  explicit program_sink(std::string& out) : out(out) {}
  void Markup(std::string_view markup) { out.append(markup); }
  void Name(const CMlXMLTree& tree, xml_node_id id) { out.append(names.Of(tree, id)); }
  void Text(std::u16string_view text) { append_program_text(out, text); }
  void Fill(std::size_t count, char unit) { append_run(out, count, unit); }
  void Clear() { out.clear(); }

 private:
  std::string& out;
  program_names names;
};

// After what the text already holds, from the node's start tag on: the line ends and indent that
// lead up to the node are left out, and a failure leaves the text as it was.
class program_append_sink {
 public:
  explicit program_append_sink(std::string& out) : out(out), kept(out.size()) {}
  void Markup(std::string_view markup) {
    started = true;
    out.append(markup);
  }
  void Name(const CMlXMLTree& tree, xml_node_id id) {
    started = true;
    out.append(names.Of(tree, id));
  }
  void Text(std::u16string_view text) {
    started = true;
    append_program_text(out, text);
  }
  void Fill(std::size_t count, char unit) {
    if (started) append_run(out, count, unit);
  }
  void Clear() { out.resize(kept); }

 private:
  std::string& out;
  const std::size_t kept;
  bool started = false;
  program_names names;
};

// The text with the escaped units written as references; runs between them are copied whole.
// Most texts escape nothing, which a pass without a branch a unit (vectorised) finds first.
template <char16_t... escaped, typename Sink>
void append_escaped(Sink& out, std::u16string_view text) {
  unsigned found = 0;
  for (const char16_t unit : text) found |= ((unit == escaped) | ...) ? 1U : 0U;
  if (found == 0) {
    out.Text(text);
    return;
  }
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (!((unit == escaped) || ...)) continue;
    out.Text(text.substr(run, i - run));
    out.Markup(reference_of(unit));
    run = i + 1;
  }
  out.Text(text.substr(run));
}

// Texts escape "&", "<", ">" and a carriage return; attribute values "&", "<", the quotation mark
// and the three white-space controls. Texts that hold character references already keep their
// ampersands, which are markup there.
template <typename Sink>
void append_text(Sink& out, std::u16string_view text, bool holdsReferences) {
  if (holdsReferences) {
    append_escaped<u'<', u'>', u'\r'>(out, text);
  } else {
    append_escaped<u'&', u'<', u'>', u'\r'>(out, text);
  }
}

template <typename Sink>
void append_attribute_value(Sink& out, std::u16string_view value, bool holdsReferences) {
  if (holdsReferences) {
    append_escaped<u'<', u'"', u'\n', u'\r', u'\t'>(out, value);
  } else {
    append_escaped<u'&', u'<', u'"', u'\n', u'\r', u'\t'>(out, value);
  }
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
        out.Markup("<?");
        out.Text(target);
        if (!data.empty()) {
          out.Markup(" ");
          out.Text(data);
        }
        out.Markup("?>");
        return true;
      }
      case xml_cdata_node:
        return WriteCData(tree.Value(id));
      case xml_entity_reference_node:
        out.Markup("&");
        out.Text(tree.Name(id));
        out.Markup(";");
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
    append_text(out, value, references);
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
    out.Markup("<");
    out.Name(tree, id);
    const std::u16string_view namespaceUri = tree.NamespaceOf(id);
    const bool declares = !namespaceUri.empty();
    if (declares) {
      const std::size_t colon = name.find(u':');
      out.Markup(" xmlns");
      if (colon != std::u16string_view::npos) {
        out.Markup(":");
        out.Text(name.substr(0, colon));
      }
      out.Markup("=\"");
      append_attribute_value(out, namespaceUri, references);
      out.Markup("\"");
    } else if (defaultNamespaceDepth > 0) {
      // An element without a namespace below one that declares a default namespace.
      out.Markup(" xmlns=\"\"");
    }
    for (const CMlXMLTreeAttribute& attribute : tree.Attributes(id)) {
      if (!attribute.specified) continue;
      if (!is_valid_text(attribute.value)) return false;
      out.Markup(" ");
      out.Text(attribute.name);
      out.Markup("=\"");
      append_attribute_value(out, attribute.value, references);
      out.Markup("\"");
    }
    const xml_node_id first = tree.At(id).element.first;
    if (first == no_xml_node) {
      out.Markup("/>");
      return true;
    }
    out.Markup(">");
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
    out.Markup("</");
    out.Name(tree, id);
    out.Markup(">");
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
    out.Markup("<!--");
    out.Text(value);
    out.Markup("-->");
    return true;
  }

  // "]]>" cannot stand inside a section: each one ends a section and the rest starts the next.
  bool WriteCData(std::u16string_view rest) {
    for (;;) {
      const std::size_t end = rest.find(u"]]>");
      out.Markup("<![CDATA[");
      out.Text(rest.substr(0, end == std::u16string_view::npos ? rest.size() : end));
      out.Markup("]]>");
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

// The delimiters of any kind of node fit in this; a pretty-printed element has a line end and an
// indent before its start tag and before its end tag.
constexpr std::size_t delimiters_room = 16;

std::size_t estimated_length(const CMlXMLTree& tree, xml_node_id id, bool pretty, std::size_t level) {
  const CMlXMLTreeNode& node = tree.At(id);
  std::size_t length = delimiters_room + (pretty ? 4 * level + 2 : 0);
  if (node.type != xml_element_node) return length + tree.Name(id).size() + tree.Value(id).size();
  length += 2 * tree.Name(id).size();
  for (const CMlXMLTreeAttribute& attribute : tree.Attributes(id)) {
    length += attribute.name.size() + attribute.value.size() + 4;
  }
  for (xml_node_id child = node.element.first; child != no_xml_node; child = tree.At(child).next) {
    length += estimated_length(tree, child, pretty, level + 1);
  }
  return length;
}

}  // namespace

bool serialize_xml(const CMlXMLTree& tree, xml_node_id id, bool prettyPrint, std::u16string& out) {
  return serialize(tree, id, {.prettyPrint = prettyPrint}, utf16_sink(out));
}

bool serialize_xml(const CMlXMLTree& tree, xml_node_id id, bool prettyPrint, std::string& out) {
  return serialize(tree, id, {.prettyPrint = prettyPrint}, program_sink(out));
}

std::size_t xml_length_estimate(const CMlXMLTree& tree, xml_node_id id, const xml_write_options& options) {
  return estimated_length(tree, id, options.prettyPrint, options.level);
}

bool append_xml(const CMlXMLTree& tree, xml_node_id id, const xml_write_options& options, std::string& out) {
  return serialize(tree, id, options, program_append_sink(out));
}
