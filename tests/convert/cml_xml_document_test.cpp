#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "convert/tree/cml_error.h"
#include "convert/tree/cml_xml_document.h"
#include "convert/tree/cml_xml_library.h"
#include "convert/tree/cml_xml_string.h"
#include "convert/tree/cml_xml_tree.h"
#include "convert/tree/cml_xml_writer.h"
#include "convert/tree/cml_xslt_transformer.h"
#include "platform/codepage.h"

namespace {

// The first element child of a node.
CMlXMLNode first_element(const CMlXMLNode& node) {
  const CMlXMLNodeList children = node.GetChildNodes();
  for (std::size_t i = 0; i < children.GetLength(); ++i) {
    if (children.Item(i).GetNodeType() == 1) return children.Item(i);
  }
  return {};
}

class TempFile {
 public:
  TempFile(const std::string& name, const std::string& content)
      : path_(std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()))) {
    std::ofstream(path_, std::ios::binary) << content;
  }
  ~TempFile() { std::filesystem::remove(path_); }
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

bool xmllint_accepts(const std::string& utf8) {
  const TempFile file("velmorant_xmllint_", utf8);
  const std::string command = "xmllint --noout " + file.path() + " 2>/dev/null";
  return std::system(command.c_str()) == 0;
}

TEST(XmlDocument, PrefixGoesOnCreatedElementsOnly) {
  CMlXMLDocument doc;
  ASSERT_TRUE(doc.CreateByRoot("root", ""));
  doc.SetPrefix("m");
  const CMlXMLElement root = doc.GetRootElement();
  const CMlXMLElement mi = doc.CreateElement("mi");
  mi.SetAttribute("mathvariant", "bold");
  mi.AppendChild(doc.CreateTextNode("x"));
  root.AppendChild(mi);
  root.AppendChild(doc.CreateComment("note"));
  root.AppendChild(doc.CreateEntityReference("alpha"));
  EXPECT_EQ(doc.GetXML(false), "<root><m:mi mathvariant=\"bold\">x</m:mi><!--note-->&alpha;</root>");
}

// A thread's next document takes over the tree of the one it released: nothing of the earlier
// document (prefix, namespace, attributes, texts, nodes) may show in a later one, whether it was
// small, spread over several blocks of nodes, or is still alive beside it.
TEST(XmlDocument, EachBuiltDocumentStartsAfresh) {
  const auto build_small = [](CMlXMLDocument& doc) {
    ASSERT_TRUE(doc.CreateByRoot("root", ""));
    const CMlXMLElement mi = doc.CreateElement("mi");
    doc.GetRootElement().AppendChild(mi);
    mi.AppendChild(doc.CreateTextNode("second"));
  };
  const std::string small = "<root><mi>second</mi></root>";
  {
    CMlXMLDocument earlier;
    earlier.SetPrefix("m");
    ASSERT_TRUE(earlier.CreateByRoot("root", "urn:earlier"));
    const CMlXMLElement mi = earlier.CreateElement("mi");
    mi.SetAttribute("mathvariant", "bold");
    mi.AppendChild(earlier.CreateTextNode("first"));
    earlier.GetRootElement().AppendChild(mi);
    earlier.GetRootElement().AppendChild(earlier.CreateComment("note"));
    ASSERT_EQ(earlier.GetXML(false),
              "<root xmlns=\"urn:earlier\"><m:mi xmlns=\"\" mathvariant=\"bold\">first</m:mi><!--note--></root>");
  }
  CMlXMLDocument later;
  build_small(later);
  EXPECT_EQ(later.GetXML(false), small);
  CMlXMLDocument beside;
  build_small(beside);
  EXPECT_EQ(beside.GetXML(false), small);
  EXPECT_EQ(later.GetXML(false), small);
  // Made again in the same document.
  build_small(later);
  EXPECT_EQ(later.GetXML(false), small);

  // More nodes than a block holds.
  constexpr int many = 5000;
  {
    CMlXMLDocument large;
    ASSERT_TRUE(large.CreateByRoot("root", ""));
    for (int i = 0; i < many; ++i) large.GetRootElement().AppendChild(large.CreateElement("mn"));
    EXPECT_EQ(large.GetRootElement().GetChildNodes().GetLength(), static_cast<std::size_t>(many));
  }
  CMlXMLDocument afterLarge;
  build_small(afterLarge);
  EXPECT_EQ(afterLarge.GetXML(false), small);
}

// Element names are kept by number after their first use; names that share their first bytes, and
// names that are no XML names, between them, stay apart.
TEST(XmlDocument, ElementNamesStayApart) {
  CMlXMLDocument doc;
  ASSERT_TRUE(doc.CreateByRoot("r", ""));
  const CMlXMLElement root = doc.GetRootElement();
  const std::string names[] = {"abcdefg", "abcdefgh", "abcdefgi", "abcdefghij", "abcdefghik", "a", "ab", "b"};
  std::string expected = "<r>";
  for (int round = 0; round < 2; ++round) {
    for (const std::string& name : names) {
      EXPECT_TRUE(doc.CreateElement("1" + name).IsEmpty()) << name;
      const CMlXMLElement element = doc.CreateElement(name);
      ASSERT_FALSE(element.IsEmpty()) << name;
      EXPECT_EQ(element.GetNodeName(), name);
      root.AppendChild(element);
      expected += "<" + name + "/>";
    }
  }
  EXPECT_TRUE(doc.CreateElement("").IsEmpty());
  EXPECT_TRUE(doc.CreateElement("a b").IsEmpty());
  EXPECT_EQ(doc.GetXML(false), expected + "</r>");
}

// Short texts cross a piece at a time, long ASCII ones in one pass: every length either side of
// the pieces, with and without characters from the upper half of the code page, reads back and
// writes out whole.
TEST(XmlDocument, ProgramTextsOfEveryLengthCrossWhole) {
  for (const std::string unit : {"a", "\xe9", "<"}) {
    for (const std::size_t length : {1, 31, 32, 33, 64, 65, 100}) {
      std::string text(length - 1, 'x');
      text += unit;
      std::string written = text;
      if (unit == "<") written.replace(written.size() - 1, 1, "&lt;");
      CMlXMLDocument doc;
      ASSERT_TRUE(doc.CreateByRoot("r", ""));
      const CMlXMLElement root = doc.GetRootElement();
      root.SetAttribute("v", text);
      EXPECT_EQ(root.AppendChild(doc.CreateTextNode(text)).GetNodeValue(), text) << length;
      EXPECT_EQ(root.GetAttribute("v"), text) << length;
      EXPECT_EQ(doc.GetXML(false), "<r v=\"" + written + "\">" + written + "</r>") << length;
    }
  }
}

TEST(XmlDocument, SerialisesWithoutDeclarationAndEscapesText) {
  CMlXMLDocument doc;
  ASSERT_TRUE(doc.CreateByRoot("root", ""));
  const CMlXMLElement root = doc.GetRootElement();
  const CMlXMLNode math = root.AppendChild(doc.CreateElement("math"));
  math.AppendChild(doc.CreateTextNode("&#x2211; < 1"));
  for (const bool pretty : {false, true}) {
    const std::string text = doc.GetXML(pretty);
    EXPECT_TRUE(text.starts_with("<root>")) << text;
    EXPECT_NE(text.find("&amp;#x2211; &lt; 1"), std::string::npos) << text;
    EXPECT_TRUE(xmllint_accepts(text)) << text;
  }
  CMlXMLWriter writer;
  EXPECT_TRUE(xmllint_accepts(writer.WriteToString(root)));
}

TEST(XmlDocument, ProgramTextsCrossAsWindows1252) {
  CMlXMLDocument doc;
  ASSERT_TRUE(doc.CreateByRoot("root", ""));
  const CMlXMLElement root = doc.GetRootElement();
  // 0x80 is the euro sign in Windows-1252, 0xE9 e acute.
  const CMlXMLNode text = root.AppendChild(doc.CreateTextNode("\x80\xe9"));
  EXPECT_EQ(text.GetNodeValue(), "\x80\xe9");
  CMlXMLWriter writer;
  EXPECT_EQ(writer.WriteToString(root), "<root>\xe2\x82\xac\xc3\xa9</root>");
}

// Library texts reach the program by table: every character comes out as the code-page converter
// gives it, "?" for one the code page lacks, for a pair of surrogates and for a lone one.
TEST(XmlDocument, LibraryTextsCrossAsTheCodePageConverterGivesThem) {
  std::u16string every;
  for (char32_t unit = 1; unit <= 0xFFFF; ++unit) {
    if (unit < 0xD800 || unit > 0xDFFF) every += static_cast<char16_t>(unit);
  }
  every += u"\U0001D465a";
  every += static_cast<char16_t>(0xD835);
  every += u"b";
  every += static_cast<char16_t>(0xDC65);
  every += static_cast<char16_t>(0xDC65);
  every += static_cast<char16_t>(0xD835);
  EXPECT_EQ(xml_to_program(every), platform::from_utf8(utf16_to_utf8(every)));
  EXPECT_EQ(xml_to_program(u"\u2062\u20ac\u0081\u0080\u00ff\u0100"), "\x80\x81?\xff?");
}

TEST(XmlDocument, NodeNamesLoseOnlyTheSetPrefix) {
  CMlXMLDocument doc;
  ASSERT_TRUE(doc.CreateByXML("<mml:math xmlns:mml='u' xmlns:m='v'><mml:mi/><mi/><m:mo/></mml:math>"));
  const CMlXMLNodeList children = doc.GetRootElement().GetChildNodes();
  ASSERT_EQ(children.GetLength(), 3u);
  doc.SetReadPrefix("mml:");
  EXPECT_EQ(children.Item(0).GetNodeName(), "mi");
  EXPECT_EQ(children.Item(1).GetNodeName(), "mi");
  EXPECT_EQ(children.Item(2).GetNodeName(), "m:mo");
  // The prefix belongs to its document: another document's names keep theirs.
  CMlXMLDocument other;
  ASSERT_TRUE(other.CreateByXML("<mml:math xmlns:mml='u'/>"));
  EXPECT_EQ(other.GetRootElement().GetNodeName(), "mml:math");
  doc.SetReadPrefix("");
  EXPECT_EQ(children.Item(0).GetNodeName(), "mml:mi");
  EXPECT_TRUE(children.Item(3).IsEmpty());
}

TEST(XmlDocument, ValuesAndAttributesReadBack) {
  CMlXMLDocument doc;
  ASSERT_TRUE(doc.CreateByXML("<math><mo>&#x2062;</mo><mo>&#x2062;ab</mo><mi>abc</mi><mi>\xc2\xa0</mi>"
                              "<mi>&#127;</mi><mfenced open='(' close=''/><mn> a\n b</mn></math>"));
  const CMlXMLNodeList items = doc.GetRootElement().GetChildNodes();
  const auto text_of = [&](std::size_t i) { return items.Item(i).GetChildNodes().Item(0); };
  // Invisible times has no program form; what follows it is kept.
  EXPECT_EQ(text_of(0).GetNodeValue(), "");
  EXPECT_EQ(text_of(1).GetNodeValue(), "ab");
  EXPECT_FALSE(text_of(2).HasNonAsciiValue());
  EXPECT_TRUE(text_of(3).HasNonAsciiValue());
  EXPECT_TRUE(text_of(4).HasNonAsciiValue());

  const CMlXMLNode fence = items.Item(5);
  EXPECT_EQ(fence.GetAttributeChar("open"), 40);
  EXPECT_EQ(fence.GetAttributeChar("close"), 0);
  EXPECT_EQ(fence.GetAttributeChar("separators"), 0);
  EXPECT_TRUE(fence.HasAttribute("close"));
  EXPECT_FALSE(fence.HasAttribute("separators"));
  EXPECT_EQ(fence.GetAttribute("open"), "(");
  EXPECT_EQ(fence.GetAttribute("separators"), "");

  const CMlXMLNode spaced = text_of(6);
  bool non_ascii = true;
  std::uint16_t code = 0;
  std::string text;
  std::size_t position = 0;
  EXPECT_FALSE(spaced.GetNextValueChar(non_ascii, code, text, position));
  EXPECT_EQ(text, "a");
  EXPECT_EQ(position, 2u);
  EXPECT_FALSE(non_ascii);
  EXPECT_FALSE(spaced.GetNextValueChar(non_ascii, code, text, position));
  EXPECT_EQ(text, "b");
  EXPECT_EQ(code, 'b');
  EXPECT_EQ(position, 5u);
  EXPECT_TRUE(spaced.GetNextValueChar(non_ascii, code, text, position));
  EXPECT_EQ(text, "b");
  EXPECT_EQ(position, 5u);
}

TEST(XmlDocument, TreeEditsKeepOrder) {
  CMlXMLDocument doc;
  ASSERT_TRUE(doc.CreateByRoot("r", ""));
  const CMlXMLElement root = doc.GetRootElement();
  const CMlXMLNode b = root.AppendChild(doc.CreateElement("b"));
  root.PrependChild(doc.CreateElement("a"));
  root.InsertBefore(doc.CreateElement("x"), b);
  const CMlXMLElement empty_parent = doc.CreateElement("e");
  empty_parent.PrependChild(doc.CreateElement("only"));
  root.AppendChild(empty_parent);
  EXPECT_EQ(doc.GetXML(false), "<r><a/><x/><b/><e><only/></e></r>");

  EXPECT_FALSE(root.RemoveChild(doc.CreateElement("stranger")));
  EXPECT_FALSE(b.RemoveChild(root));
  EXPECT_EQ(doc.GetXML(false), "<r><a/><x/><b/><e><only/></e></r>");
  EXPECT_TRUE(root.RemoveChild(b));
  EXPECT_EQ(doc.GetXML(false), "<r><a/><x/><e><only/></e></r>");
  EXPECT_EQ(b.GetParentNode().GetNodeType(), 0);
  EXPECT_EQ(empty_parent.GetPreviousSibling().GetNodeName(), "x");
}

// The live list finds each item forwards, backwards and at random, and follows edits made
// between two look-ups.
TEST(XmlDocument, ChildListFindsItemsInAnyOrderAndFollowsEdits) {
  CMlXMLDocument doc;
  ASSERT_TRUE(doc.CreateByRoot("r", ""));
  const CMlXMLElement root = doc.GetRootElement();
  for (const char* name : {"a", "b", "c", "d", "e", "f"}) root.AppendChild(doc.CreateElement(name));
  const CMlXMLNodeList children = root.GetChildNodes();
  const auto names = [&](std::initializer_list<std::size_t> order) {
    std::string text;
    for (const std::size_t i : order) text += children.Item(i).IsEmpty() ? "-" : children.Item(i).GetNodeName();
    return text;
  };
  EXPECT_EQ(names({0, 1, 2, 3, 4, 5, 6}), "abcdef-");
  EXPECT_EQ(names({5, 4, 3, 2, 1, 0}), "fedcba");
  EXPECT_EQ(names({2, 4, 1, 5, 3, 0}), "cebfda");
  EXPECT_EQ(names({3}), "d");
  root.RemoveChild(children.Item(2));
  EXPECT_EQ(names({3, 2}), "ed");
  root.InsertBefore(doc.CreateElement("x"), children.Item(3));
  EXPECT_EQ(names({3, 4, 0, 5}), "xeaf");
  EXPECT_EQ(children.GetLength(), 6u);
  root.PrependChild(children.Item(4));
  EXPECT_EQ(names({0, 1, 2, 3, 4, 5}), "eabdxf");
  EXPECT_EQ(children.Item(3).GetPreviousSibling().GetNodeName(), "b");
}

TEST(XmlDocument, ImportedNodesBelongToTheImporter) {
  CMlXMLDocument source;
  ASSERT_TRUE(source.CreateByXML("<font><glyph d='M0'/></font>"));
  CMlXMLDocument target;
  ASSERT_TRUE(target.CreateByRoot("svg", ""));
  target.GetRootElement().AppendChild(target.ImportNode(source.GetRootElement(), true));
  EXPECT_EQ(target.GetXML(false), "<svg><font><glyph d=\"M0\"/></font></svg>");
}

// A copy keeps its names and namespace in the importer: the source may go first.
TEST(XmlDocument, ImportedNodesOutliveTheirSource) {
  CMlXMLDocument target;
  ASSERT_TRUE(target.CreateByRoot("svg", ""));
  {
    CMlXMLDocument source;
    ASSERT_TRUE(source.CreateByRoot("m:math", "http://www.w3.org/1998/Math/MathML"));
    source.GetRootElement().AppendChild(source.CreateElement("mi")).AppendChild(source.CreateTextNode("x"));
    target.GetRootElement().AppendChild(target.ImportNode(source.GetRootElement(), true));
  }
  EXPECT_EQ(target.GetXML(false),
            "<svg><m:math xmlns:m=\"http://www.w3.org/1998/Math/MathML\"><mi>x</mi></m:math></svg>");
}

// Exports must come out as they always have: the layout of the library's pretty-printer, with its
// rules for white-space text, comments among text only and the extra line ends around the first
// level.
TEST(XmlDocument, PrettyPrintingKeepsTheLibrarysLayout) {
  const struct {
    const char* xml;
    const char* pretty;
  } cases[] = {
      {"<r/>", "<r/>"},
      {"<r>x</r>", "<r>x</r>"},
      {"<r><a><b/></a></r>", "<r>\n\n  <a>\n    <b/>\n  </a>\n\n</r>"},
      {"<r><a><!--c--></a></r>", "<r>\n\n  <a><!--c--></a>\n\n</r>"},
      {"<r><a><b/>t<!--c--></a></r>", "<r>\n\n  <a>\n    <b/>t\n    <!--c-->\n  </a>\n\n</r>"},
      {"<r><a>t<b/></a></r>", "<r>\n\n  <a>t\n    <b/>\n  </a>\n\n</r>"},
      {"<r>\n  <a>\n    <b/>\n  </a>\n</r>", "<r>\n  <a>\n    <b/>\n  </a>\n</r>"},
      {"<r><a>\n<b/>\n</a></r>", "<r>\n\n  <a>\n    <b/>\n</a>\n</r>"},
      {"<r><a>x\n \n   <b/>\n    \n</a></r>", "<r>\n\n  <a>x\n \n   \n    <b/>\n    \n  </a>\n\n</r>"},
      {"<r><a><b/><?pi x?><![CDATA[c]]]]><![CDATA[>d]]><!--c--></a></r>",
       "<r>\n\n  <a>\n    <b/>\n    <?pi x?><![CDATA[c]]]]><![CDATA[>d]]>\n    <!--c-->\n  </a>\n\n</r>"},
  };
  for (const auto& c : cases) {
    CMlXMLDocument doc;
    ASSERT_TRUE(doc.CreateByXML(c.xml)) << c.xml;
    EXPECT_EQ(doc.GetXML(true), c.pretty) << c.xml;
  }
}

// A node appended on its own reads as it stands in its document's text, from its start tag on.
TEST(XmlDocument, AppendingWritesANodeAsItStandsInItsDocument) {
  const struct {
    const char* xml;
    bool pretty;
    const char* appended;
  } cases[] = {
      {"<r><a><b/></a></r>", true, "<a>\n    <b/>\n  </a>"},
      {"<r><a>t<b/></a></r>", true, "<a>t\n    <b/>\n  </a>"},
      {"<r><a><b><c/></b></a></r>", true, "<a>\n    <b>\n      <c/>\n    </b>\n  </a>"},
      {"<r><a><b/></a></r>", false, "<a><b/></a>"},
      {"<r><a/></r>", true, "<a/>"},
  };
  for (const auto& c : cases) {
    CMlXMLDocument doc;
    ASSERT_TRUE(doc.CreateByXML(c.xml)) << c.xml;
    const CMlXMLNode a = first_element(doc.GetRootElement());
    std::string out = "head\n";
    ASSERT_TRUE(append_xml(*a.GetTree(), a.GetId(), {.prettyPrint = c.pretty, .level = 1}, out)) << c.xml;
    EXPECT_EQ(out, std::string("head\n") + c.appended) << c.xml;
  }
}

// Texts that hold character references keep their ampersands; every other escape stays.
TEST(XmlDocument, AppendingTextsThatHoldReferences) {
  CMlXMLDocument doc;
  ASSERT_TRUE(doc.CreateByRoot("r", ""));
  const CMlXMLElement root = doc.GetRootElement();
  root.SetAttribute("q", "&#x41;&amp;<\"");
  root.AppendChild(doc.CreateTextNode("&#x3d;&amp;<>\r"));
  std::string out;
  ASSERT_TRUE(append_xml(*root.GetTree(), root.GetId(), {.textsHoldReferences = true}, out));
  EXPECT_EQ(out, "<r q=\"&#x41;&amp;&lt;&quot;\">&#x3d;&amp;&lt;&gt;&#xD;</r>");

  // A forbidden character fails the node and leaves the text as it was.
  root.AppendChild(doc.CreateTextNode("\x01"));
  out = "kept";
  EXPECT_FALSE(append_xml(*root.GetTree(), root.GetId(), {.textsHoldReferences = true}, out));
  EXPECT_EQ(out, "kept");
}

TEST(XmlDocument, SerialisingEscapesSortsAttributesAndRefusesForbiddenCharacters) {
  CMlXMLDocument doc;
  ASSERT_TRUE(doc.CreateByRoot("r", ""));
  const CMlXMLElement root = doc.GetRootElement();
  root.SetAttribute("z", "1");
  root.SetAttribute("q", "a&b<c>d\"e'f\ng\th\ri");
  root.SetAttribute("m", "old");
  root.SetAttribute("m", "2");
  root.AppendChild(doc.CreateTextNode("a&b<c>d\"e'f\tg\rh]]>"));
  root.AppendChild(doc.CreateTextNode(std::string("cut\0off", 7)));
  const std::string expected =
      "<r m=\"2\" q=\"a&amp;b&lt;c>d&quot;e'f&#xA;g&#x9;h&#xD;i\" z=\"1\">a&amp;b&lt;c&gt;d\"e'f\tg&#xD;h]]&gt;cut</r>";
  EXPECT_EQ(doc.GetXML(false), expected);
  EXPECT_EQ(doc.GetXML(true), expected);

  // A control character XML 1.0 forbids, anywhere, leaves nothing to write.
  for (const int where : {0, 1, 2}) {
    CMlXMLDocument bad;
    ASSERT_TRUE(bad.CreateByRoot("r", ""));
    const CMlXMLElement badRoot = bad.GetRootElement();
    if (where == 0) badRoot.AppendChild(bad.CreateTextNode("a\x01"));
    if (where == 1) badRoot.AppendChild(bad.CreateComment("\x1f"));
    if (where == 2) badRoot.SetAttribute("a", "\x0b");
    EXPECT_EQ(bad.GetXML(false), "") << where;
    EXPECT_EQ(CMlXMLWriter().WriteToString(badRoot), "") << where;
  }
  // Names the DOM refuses give no node.
  EXPECT_TRUE(doc.CreateElement("1x").IsEmpty());
  EXPECT_TRUE(doc.CreateEntityReference("a b").IsEmpty());
  root.SetAttribute("no good", "x");
  EXPECT_FALSE(root.HasAttribute("no good"));
}

TEST(XmlDocument, NodesOfAnotherDocumentOrTheirOwnAncestorsAreRefused) {
  CMlXMLDocument doc;
  ASSERT_TRUE(doc.CreateByRoot("r", ""));
  CMlXMLDocument other;
  ASSERT_TRUE(other.CreateByRoot("o", ""));
  const CMlXMLElement root = doc.GetRootElement();
  const CMlXMLNode a = root.AppendChild(doc.CreateElement("a"));
  EXPECT_TRUE(root.AppendChild(other.CreateElement("x")).IsEmpty());
  EXPECT_TRUE(a.AppendChild(root).IsEmpty());
  EXPECT_TRUE(a.AppendChild(a).IsEmpty());
  EXPECT_TRUE(doc.CreateTextNode("t").AppendChild(doc.CreateElement("b")).IsEmpty());
  EXPECT_TRUE(root.InsertBefore(doc.CreateElement("c"), doc.CreateElement("stranger")).IsEmpty());
  EXPECT_EQ(root.GetParentNode().GetNodeType(), 9);
  // Appending a placed node moves it.
  const CMlXMLNode b = root.AppendChild(doc.CreateElement("b"));
  a.AppendChild(b);
  EXPECT_EQ(doc.GetXML(false), "<r><a><b/></a></r>");
  EXPECT_EQ(b.GetParentNode().GetNodeName(), "a");
}

TEST(XmlDocument, WellFormedTextWithoutDocumentTypeParses) {
  CMlXMLDocument doc;
  EXPECT_TRUE(doc.CreateByXML("<?xml version='1.0'?><math><mi>x</mi></math>"));
  EXPECT_EQ(doc.GetError().GetCode(), 0);
  EXPECT_EQ(first_element(doc.GetRootElement()).GetNodeName(), "mi");
}

// A parsed node and its subtree in one line: elements as name[attributes]{children}, with "?" after
// an attribute the document did not give; 'text', <![cdata]>, <!--comment--> and <?target data?>.
std::string outline(const CMlXMLTree& tree, xml_node_id id) {
  const CMlXMLTreeNode& node = tree.At(id);
  const std::string value = utf16_to_utf8(tree.Value(id));
  switch (node.type) {
    case xml_text_node:
      return "'" + value + "'";
    case xml_cdata_node:
      return "<![" + value + "]>";
    case xml_comment_node:
      return "<!--" + value + "-->";
    case xml_processing_instruction_node:
      return "<?" + utf16_to_utf8(tree.Name(id)) + " " + value + "?>";
    default:
      break;
  }
  std::string text = utf16_to_utf8(tree.Name(id)) + "[";
  for (const CMlXMLTreeAttribute& attribute : tree.Attributes(id)) {
    text += " " + utf16_to_utf8(attribute.name) + "=" + utf16_to_utf8(attribute.value);
    if (!attribute.specified) text += "?";
  }
  text += "]{";
  // The links both ways and the count agree.
  xml_node_id previous = no_xml_node;
  std::uint32_t count = 0;
  for (xml_node_id child = node.element.first; child != no_xml_node; child = tree.At(child).next) {
    EXPECT_EQ(tree.At(child).parent, id);
    EXPECT_EQ(tree.At(child).previous, previous);
    text += outline(tree, child);
    previous = child;
    ++count;
  }
  EXPECT_EQ(node.element.last, previous);
  EXPECT_EQ(node.element.count, count);
  return text + "}";
}

// The tree holds what the library's DOM would: character data next to character data is one text,
// a CDATA section a node of its own, nothing from outside the root, attributes in name order with
// the element's own namespace declaration first, and declared defaults as not given.
TEST(XmlDocument, ParsedTreeHoldsTheNodesTheDocumentGives) {
  const std::string mathml = "http://www.w3.org/1998/Math/MathML";
  const std::string xlink = "http://www.w3.org/1999/xlink";
  const struct {
    std::string xml;
    std::string tree;
  } cases[] = {
      {"<!DOCTYPE r [<!ENTITY t \"T\">]><r>a&t;b&#x41;c&lt;<!--x-->d&t;<?p?>e<![CDATA[]]>f<![CDATA[g]]>h</r>",
       "r[]{'aTbAc<'<!--x-->'dT'<?p ?>'e'<![]>'f'<![g]>'h'}"},
      {"<?xml version='1.0'?><!-- before --><?pi x?>\n<r>x</r>\n<!-- after -->\n", "r[]{'x'}"},
      {"<!DOCTYPE r [<!ENTITY e \"<i>in</i>t\">]><r>&e;<i/>&e;</r>", "r[]{i[]{'in'}'t'i[]{}i[]{'in'}'t'}"},
      {"<math b='2' a='1' xmlns='urn:m'><m:mi z='1' xmlns:m='urn:p' m:y='2'/></math>",
       "math[ xmlns=urn:m a=1 b=2]{m:mi[ xmlns:m=urn:p m:y=2 z=1]{}}"},
      {"<!DOCTYPE r [<!ATTLIST r d CDATA 'dv' f CDATA #FIXED 'fv'>]><r x='1' d='given'/>", "r[ d=given f=fv? x=1]{}"},
      {"<!DOCTYPE math [<!ENTITY % mathml SYSTEM \"MATHML.DTD\"> %mathml;]>"
       "<math>\n <mi>x</mi> <mo>&times;</mo>\n</math>",
       "math[ xmlns=" + mathml + "? overflow=scroll? xmlns:xlink=" + xlink + "?]{'\n '" +  //
           "mi[ xmlns=" + mathml + "? xmlns:xlink=" + xlink + "?]{'x'}' '" +               //
           "mo[ xmlns=" + mathml + "? xmlns:xlink=" + xlink + "?]{'\xc3\x97'}'\n'}"},
  };
  for (const auto& [xml, tree] : cases) {
    CMlXMLDocument doc;
    ASSERT_TRUE(doc.CreateByXML(xml)) << xml << " " << doc.GetError().GetMethodName();
    const CMlXMLElement root = doc.GetRootElement();
    EXPECT_EQ(outline(*root.GetTree(), root.GetId()), tree) << xml;
  }
}

// Every node stands at most 512 levels below the root; empty elements on the way do not loosen it.
TEST(XmlDocument, NestingIsCappedBelowTheRoot) {
  const auto nested = [](int depth, const std::string& inner, const std::string& before) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += i == 1 ? before + "<a>" : "<a>";
    text += inner;
    for (int i = 0; i < depth; ++i) text += "</a>";
    return text;
  };
  const struct {
    std::string xml;
    bool parses;
  } cases[] = {
      {nested(512, "x", ""), true},
      {nested(513, "x", ""), false},
      {nested(512, "<a/>", ""), true},
      {nested(513, "<a/>", ""), false},
      {nested(513, "", ""), true},
      {nested(520, "x", "<e/><e/><e/><e/><e/><e/><e/><e/><e/><e/>"), false},
  };
  for (const auto& [xml, parses] : cases) {
    CMlXMLDocument doc;
    EXPECT_EQ(doc.CreateByXML(xml), parses) << xml.size();
    if (!parses) {
      EXPECT_EQ(doc.GetError().GetMethodName(), "CMlXMLDocument::CreateByXML Elements nested too deep");
    }
  }
}

TEST(XmlDocument, TheBundledMathMLDtdGivesItsEntities) {
  const char* cases[] = {
      "<!DOCTYPE math [<!ENTITY % mathml PUBLIC \"-//W3C//DTD MathML 2.0//EN\" "
      "\"http://www.w3.org/Math/DTD/mathml2/mathml2.dtd\"> %mathml;]><math><mo>&times;</mo></math>",
      "<!DOCTYPE math [<!ENTITY % mathml SYSTEM \"MATHML.DTD\"> %mathml;]><math><mo>&times;</mo></math>",
      "<!DOCTYPE math [<!ENTITY % mathml SYSTEM \"/elsewhere/mathml2.dtd\"> %mathml;]><math><mo>&times;</mo></math>",
  };
  for (const char* text : cases) {
    CMlXMLDocument doc;
    ASSERT_TRUE(doc.CreateByXML(text)) << text << " " << doc.GetError().GetMethodName();
    EXPECT_EQ(first_element(doc.GetRootElement()).GetChildNodes().Item(0).GetNodeValue(), "\xd7");
  }
}

// The bundled DTD is read once for the process: every form that brings it in alone reads its entities
// and defaults from there, before and after parses that fail and on two threads at once; a document type
// with declarations of its own still reads them.
TEST(XmlDocument, TheBundledMathMLDtdIsReadOncePerProcess) {
  const std::string forms[] = {
      "<!DOCTYPE math [<!ENTITY % mathml SYSTEM \"MATHML.DTD\"> %mathml;]>",
      "<?xml version='1.0'?>\n<!DOCTYPE math [ <!ENTITY  %  m  PUBLIC '-//W3C//DTD MathML 2.0//EN'\n"
      "  'http://www.w3.org/Math/DTD/mathml2/mathml2.dtd' >\n %m; ]>\n",
      "\xEF\xBB\xBF<!DOCTYPE math [<!ENTITY % d SYSTEM \"mathml2.dtd\">%d;]>",
  };
  const std::string declaring = "<!DOCTYPE math [<!ENTITY % mathml SYSTEM \"MATHML.DTD\"> %mathml; <!ENTITY own \"&#xB1;\">]>";
  const auto reads_right = [&](const std::string& form) {
    CMlXMLDocument doc;
    if (!doc.CreateByXML(form + "<math><mo>&times;</mo><mo>&PlusMinus;</mo></math>")) return false;
    const CMlXMLElement root = doc.GetRootElement();
    const CMlXMLNodeList children = root.GetChildNodes();
    return root.GetAttribute("overflow") == "scroll" && children.GetLength() == 2 &&
           children.Item(0).GetChildNodes().Item(0).GetNodeValue() == "\xd7" &&
           children.Item(1).GetChildNodes().Item(0).GetNodeValue() == "\xb1";
  };
  const std::string failing[] = {
      forms[0] + "<math><mo>&times;</mo>",
      forms[1] + "<math><mo>&times;</mi></math>",
      "<!DOCTYPE math [<!ENTITY % mathml SYSTEM \"mathml2.dtd/../../other.dtd\"> %mathml;]><math/>",
  };
  for (const std::string& form : forms) EXPECT_TRUE(reads_right(form)) << form;
  EXPECT_TRUE(reads_right(declaring));
  for (const std::string& text : failing) {
    CMlXMLDocument doc;
    EXPECT_FALSE(doc.CreateByXML(text)) << text;
    for (const std::string& form : forms) EXPECT_TRUE(reads_right(form)) << text << " then " << form;
  }
  CMlXMLDocument own;
  ASSERT_TRUE(own.CreateByXML(declaring + "<math><mi>&own;</mi></math>"));
  EXPECT_EQ(first_element(own.GetRootElement()).GetChildNodes().Item(0).GetNodeValue(), "\xb1");

  std::atomic<int> wrong = 0;
  const auto reader = [&] {
    for (int round = 0; round < 25; ++round) {
      for (const std::string& form : forms) wrong += reads_right(form) ? 0 : 1;
    }
  };
  std::thread first(reader);
  std::thread second(reader);
  first.join();
  second.join();
  EXPECT_EQ(wrong, 0);
}

// Reading the DTD for every document would cost each of them many times what the whole parse does.
TEST(XmlDocument, DocumentsThatUseTheBundledDtdParseFast) {
  const std::string text = "<!DOCTYPE math [<!ENTITY % mathml SYSTEM \"MATHML.DTD\"> %mathml;]><math><mo>&times;</mo></math>";
  CMlXMLDocument first;
  ASSERT_TRUE(first.CreateByXML(text));
  const std::clock_t start = std::clock();
  for (int i = 0; i < 200; ++i) {
    CMlXMLDocument doc;
    ASSERT_TRUE(doc.CreateByXML(text));
  }
  EXPECT_LT(static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC, 2.0);
}

TEST(XmlDocument, DeclaredEntitiesUpToTheirCapExpand) {
  CMlXMLDocument doc;
  ASSERT_TRUE(doc.CreateByXML("<!DOCTYPE m [<!ENTITY a \"" + std::string(4096, 'a') + "\">]><m>&a;&a;</m>"));
  EXPECT_EQ(doc.GetRootElement().GetChildNodes().Item(0).GetNodeValue(), std::string(8192, 'a'));
  CMlXMLDocument longer;
  EXPECT_FALSE(longer.CreateByXML("<!DOCTYPE m [<!ENTITY a \"" + std::string(4097, 'a') + "\">]><m/>"));
  EXPECT_EQ(longer.GetError().GetMethodName(), "CMlXMLDocument::CreateByXML Entity too long");
}

TEST(XmlDocument, HostileTextsFailWithTheParseError) {
  const TempFile secret("velmorant_secret_", "SECRET");
  std::string nested;
  for (int i = 0; i < 5000; ++i) nested += "<a>";
  for (int i = 0; i < 5000; ++i) nested += "</a>";
  const std::string cases[] = {
      // external entities: a local file, the network, a parameter entity, a foreign DTD
      "<!DOCTYPE m [<!ENTITY x SYSTEM \"file://" + secret.path() + "\">]><m>&x;</m>",
      "<!DOCTYPE m [<!ENTITY x SYSTEM \"" + secret.path() + "\">]><m>&x;</m>",
      "<!DOCTYPE m [<!ENTITY x SYSTEM \"http://127.0.0.1:9/x\">]><m>&x;</m>",
      "<!DOCTYPE m [<!ENTITY % p SYSTEM \"file://" + secret.path() + "\"> %p;]><m/>",
      "<!DOCTYPE m [<!ENTITY % p SYSTEM \"http://127.0.0.1:9/other.dtd\"> %p;]><m/>",
      "<!DOCTYPE m [<!ENTITY % p SYSTEM \"mathml2.dtd/../../secret\"> %p;]><m/>",
      // billion laughs
      "<!DOCTYPE m [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
      "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
      "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">"
      "<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\"><!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">]><m>&h;</m>",
      // a long entity used many times
      "<!DOCTYPE m [<!ENTITY a \"" + std::string(5000, 'a') + "\">]><m>&a;&a;&a;</m>",
      // malformed
      "<math><mi>x</mi>",
      "<math><mi>x</mo></math>",
      "",
      "<?xml version='1.0' encoding='UTF-8'?><m>\xff\xfe</m>",
      "<?xml version='1.0' encoding='no-such-encoding'?><m/>",
      "<m>&undefined;</m>",
      nested,
  };
  for (const std::string& text : cases) {
    CMlXMLDocument doc;
    EXPECT_FALSE(doc.CreateByXML(text)) << text.substr(0, 120);
    EXPECT_EQ(doc.GetError().GetCode(), 2) << text.substr(0, 120);
    EXPECT_TRUE(doc.GetError().GetMethodName().starts_with("CMlXMLDocument::CreateByXML"))
        << doc.GetError().GetMethodName();
    EXPECT_EQ(doc.GetXML(false), "");
    // The thread's parser reads the next document as if it were its first.
    CMlXMLDocument next;
    EXPECT_TRUE(next.CreateByXML("<math><mi>x</mi></math>")) << text.substr(0, 120);
  }
}

// One parser serves every parse of a thread: nothing a document declares or counts reaches the next.
TEST(XmlDocument, EveryParseStartsAfresh) {
  CMlXMLDocument declaring;
  ASSERT_TRUE(declaring.CreateByXML("<!DOCTYPE m [<!ENTITY x \"declared\">]><m>&x;</m>"));
  EXPECT_EQ(declaring.GetRootElement().GetChildNodes().Item(0).GetNodeValue(), "declared");
  CMlXMLDocument undeclared;
  EXPECT_FALSE(undeclared.CreateByXML("<m>&x;</m>"));
  EXPECT_EQ(undeclared.GetError().GetCode(), 2);

  // Three fifths of the cap on the expanded text, three times over.
  std::string uses;
  for (int i = 0; i < 150; ++i) uses += "&a;";
  const std::string large = "<!DOCTYPE m [<!ENTITY a \"" + std::string(4096, 'a') + "\">]><m>" + uses + "</m>";
  for (int i = 0; i < 3; ++i) {
    CMlXMLDocument doc;
    EXPECT_TRUE(doc.CreateByXML(large)) << i << " " << doc.GetError().GetMethodName();
  }

  // Nesting near the cap, after one refused past it.
  const auto nested = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<a>";
    for (int i = 0; i < depth; ++i) text += "</a>";
    return text;
  };
  CMlXMLDocument tooDeep;
  EXPECT_FALSE(tooDeep.CreateByXML(nested(600)));
  for (int i = 0; i < 3; ++i) {
    CMlXMLDocument doc;
    EXPECT_TRUE(doc.CreateByXML(nested(500))) << i << " " << doc.GetError().GetMethodName();
  }
}

TEST(XmlDocument, AnExternalDtdSubsetIsNeverRead) {
  const TempFile dtd("velmorant_secret_dtd_", "<!ENTITY x \"SECRET\">");
  const std::string cases[] = {
      "<!DOCTYPE m SYSTEM \"" + dtd.path() + "\"><m>&x;</m>",
      "<!DOCTYPE m SYSTEM \"file://" + dtd.path() + "\"><m>&x;</m>",
      "<!DOCTYPE m PUBLIC \"-//W3C//DTD MathML 2.0//EN\" \"file://" + dtd.path() + "\"><m>&x;</m>",
  };
  for (const std::string& text : cases) {
    CMlXMLDocument doc;
    ASSERT_TRUE(doc.CreateByXML(text)) << text;
    EXPECT_EQ(doc.GetXML(false), "<m/>") << text;
  }
}

TEST(XmlDocument, TheLibraryRunsWithoutNetworkAccess) {
  const CMlXMLModule* const module = xml_module();
  ASSERT_NE(module, nullptr) << xml_module_failure();
  EXPECT_FALSE(module->has_network_access());
}

TEST(XmlDocument, EmptyDocumentAnswersEmpty) {
  CMlXMLDocument doc;
  EXPECT_EQ(doc.GetError().GetCode(), 0);
  EXPECT_TRUE(doc.GetRootElement().IsEmpty());
  EXPECT_EQ(doc.GetError().GetCode(), 2);
  EXPECT_EQ(doc.GetError().GetMethodName(), "CMlXMLDocument::GetRootElement");
  EXPECT_TRUE(doc.CreateElement("mi").IsEmpty());
  const CMlXMLElement nothing;
  nothing.SetAttribute("a", "b");
  EXPECT_TRUE(nothing.AppendChild(nothing).IsEmpty());
  EXPECT_EQ(nothing.GetNodeType(), 0);
  EXPECT_EQ(nothing.GetAttribute("a"), "");
}

TEST(XmlWriter, TranscodesWholeTextsWithSurrogatePairsIntact) {
  // 2,000 two-byte characters: twice the size of the old fixed buffer.
  EXPECT_EQ(CMlXMLWriter::TranscodeToUTF8(std::u16string(2000, u'\u00e9')), [] {
    std::string expected;
    for (int i = 0; i < 2000; ++i) expected += "\xc3\xa9";
    return expected;
  }());
  // A pair straddling unit 1,024.
  std::u16string text(1023, u'a');
  text += u"\U0001D465";
  text += u"b";
  EXPECT_EQ(CMlXMLWriter::TranscodeToUTF8(text), std::string(1023, 'a') + "\xf0\x9d\x91\xa5" + "b");
  EXPECT_EQ(CMlXMLWriter::TranscodeToUTF8(u""), "");
}

TEST(XmlWriter, TranscodesBrokenSurrogatesAsTheLibraryDid) {
  // Bytes the XML library's UTF-8 transcoder wrote for these texts.
  struct transcode_case {
    std::u16string text;
    std::string utf8;
  };
  const transcode_case cases[] = {
      {u"\U0010FFFF", "\xf4\x8f\xbf\xbf"},
      // A leading surrogate at the end is dropped.
      {u"a\xd800", "a"},
      {u"\U00010000\xd800", "\xf0\x90\x80\x80"},
      // A lone trailing surrogate is written as it stands.
      {u"\xdc00x", "\xed\xb0\x80x"},
      // A leading surrogate takes the next unit, whatever it is.
      {u"\xd800x", "\xe2\x91\xb8"},
      {u"\xd800\xd800x", "\xef\xb0\x80x"},
      {u"\xdbff\x41", "\xf4\x82\x81\x81"},
      // ... and a value past U+10FFFF becomes a space.
      {u"a\xdbff\xe000z", "a z"},
      {std::u16string(u"\0a", 2), std::string("\0a", 2)},
  };
  for (const transcode_case& c : cases) {
    EXPECT_EQ(CMlXMLWriter::TranscodeToUTF8(c.text), c.utf8) << c.utf8;
  }
}

TEST(XsltTransformer, TransformsAndRefusesDocumentTypes) {
  const std::string stylesheet =
      "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
      "<xsl:output method='xml' omit-xml-declaration='yes'/>"
      "<xsl:template match='/r'><math><xsl:value-of select='.'/></math></xsl:template></xsl:stylesheet>";
  CMlXSLTransformer transformer(stylesheet);
  ASSERT_TRUE(transformer.IsReady());
  std::string out = "unchanged";
  ASSERT_TRUE(transformer.Transform("<r>\xc3\xa9</r>", out));
  EXPECT_EQ(out, "<math>\xc3\xa9</math>");
  // The compiled stylesheet serves every transform that follows.
  ASSERT_TRUE(transformer.Transform("<r>b</r>", out));
  EXPECT_EQ(out, "<math>b</math>");

  const TempFile secret("velmorant_secret_", "SECRET");
  out = "unchanged";
  EXPECT_FALSE(transformer.Transform("<!DOCTYPE r [<!ENTITY x SYSTEM \"" + secret.path() + "\">]><r>&x;</r>", out));
  EXPECT_FALSE(transformer.Transform("<r>", out));
  EXPECT_EQ(out, "unchanged");
}

// A stylesheet that does not compile, or declares a document type, leaves a transformer that
// refuses every transform.
TEST(XsltTransformer, RefusesStylesheetsItCannotCompile) {
  const TempFile secret("velmorant_secret_", "SECRET");
  const std::string refused[] = {
      "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>",
      "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
      "<xsl:template match='/'><xsl:value-of select='(('/></xsl:template></xsl:stylesheet>",
      "<!DOCTYPE xsl:stylesheet [<!ENTITY x SYSTEM \"" + secret.path() + "\">]>"
      "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
      "<xsl:template match='/'>&x;</xsl:template></xsl:stylesheet>",
  };
  for (const std::string& stylesheet : refused) {
    SCOPED_TRACE(stylesheet);
    CMlXSLTransformer transformer(stylesheet);
    EXPECT_FALSE(transformer.IsReady());
    std::string out = "unchanged";
    EXPECT_FALSE(transformer.Transform("<r/>", out));
    EXPECT_EQ(out, "unchanged");
  }
}

}  // namespace
