/*
 * Tests what is read from and offered to other programs through the clipboard. The first half
 * feeds hand-built bytes to the object translator: own text inside an embedded object, equation
 * headers inside binary data, and the type name that decides whether an object is read. The second
 * half maps clipboard formats to MIME types and back, and turns URI lists into local paths. Much
 * of the input is cut short or malformed, and the expected result is then a refusal or the part
 * that is present.
 */
#include "app/clipboard/cdata_object_translator.h"

#include <gtest/gtest.h>

#include <string>

#include "app/clipboard/mime_clipboard.h"
#include "platform/clipboard.h"
#include "platform/platform_doubles.h"

namespace {

// An object descriptor: the fixed 52-byte header, then the type name in UTF-16.
std::string descriptor(std::u16string_view name) {
  std::string bytes(52, '\0');
  for (const char16_t c : name) {
    // The low byte of each character goes first, as UTF-16 little-endian needs.
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  // Zero bytes after the name end it and leave room behind it, so that only the cut descriptor
  // further down is too short.
  bytes.append(40, '\0');
  return bytes;
}

TEST(DataObjectTranslator, ExtractsTheOwnTextThroughTheContentGroup) {
  const CDataObjectTranslator translator;
  std::string out;
  // The text before \INFORMATION and after the brace that closes \CONTENT is dropped; the inner
  // {c} shows that braces are counted, not just searched for.
  ASSERT_EQ(translator.ExtractQjfText("x\\INFORMATION a \\CONTENT{b{c}d} tail", out), 1);
  EXPECT_EQ(out, "\\INFORMATION a \\CONTENT{b{c}d}");
  // Escaped braces and backslashes in characters belong to the equation.
  ASSERT_EQ(translator.ExtractQjfText("\\INFORMATION a \\CONTENT{\\C(\\})\\C(\\\\)\\C(\\{)} tail", out), 1);
  EXPECT_EQ(out, "\\INFORMATION a \\CONTENT{\\C(\\})\\C(\\\\)\\C(\\{)}");
  // The cases lack \INFORMATION, lack \CONTENT, leave the group open, are empty, close before they
  // open, or have an escaped brace as their only closing one. Each must return 0 and leave the
  // output as it was.
  for (const std::string_view bad : {"\\CONTENT{b}", "\\INFORMATION a", "\\INFORMATION \\CONTENT{b{c}", "",
                                     "\\INFORMATION \\CONTENT}{b}", "\\INFORMATION \\CONTENT{\\C(\\})"}) {
    out = "kept";
    EXPECT_EQ(translator.ExtractQjfText(bad, out), 0) << bad;
    EXPECT_EQ(out, "kept");
  }
}

TEST(DataObjectTranslator, FindsMtefHeadersInTheirOrder) {
  // (5, 0, 1, 6) matches (5, 0, 0, 6): the product byte may be 1.
  EXPECT_EQ(find_mtef_data(std::string("ab\x05\x00\x01\x06rest", 10)), std::string("\x05\x00\x01\x06rest", 8));
  // A later pattern found earlier in the data loses to an earlier pattern found later.
  const std::string both("\x03\x00\x01\x03..\x05\x01\x00\x05..", 12);
  // The 3, 0, 1, 3 header stands at offset 0 and the 5, 1, 0, 5 header at offset 6, yet the result
  // starts at offset 6: the order of the patterns decides, not the position.
  EXPECT_EQ(find_mtef_data(both), std::string("\x05\x01\x00\x05..", 6));
  EXPECT_EQ(find_mtef_data("no header here"), "");
}

TEST(DataObjectTranslator, MtefLengthsAreBoundedByTheData) {
  // The name "Equation" in UTF-16 little-endian, 16 bytes; it marks the directory entry that
  // interrupts the equation data.
  static constexpr char equation[] = {'E', 0, 'q', 0, 'u', 0, 'a', 0, 't', 0, 'i', 0, 'o', 0, 'n', 0};
  const std::string header("\x05\x01\x00\x06", 4);
  std::string data = header + "MTEF" + std::string(equation, sizeof equation);
  const std::size_t p = header.size() + 4;
  // Here p is 8, where the name begins, so the data is 608 bytes long and the size field at p +
  // 120 lies well inside it.
  data.resize(p + 600, '\0');
  // The directory entry claims 65,535 bytes; the continuation at p + 512 holds 88.
  data[p + 120] = '\xFF';
  data[p + 121] = '\xFF';
  for (std::size_t i = p + 512; i < data.size(); ++i) data[i] = 'm';
  // The entry and the filler up to p + 512 are left out, and the claimed 65,535 bytes shrink to
  // the 600 - 512 = 88 that exist.
  EXPECT_EQ(find_mtef_data(data), header + "MTEF" + std::string(88, 'm'));
  // The entry's size field itself past the end: only the part before the entry.
  EXPECT_EQ(find_mtef_data(data.substr(0, p + 100)), header + "MTEF");
  // The continuation past the end: the same.
  EXPECT_EQ(find_mtef_data(data.substr(0, p + 400)), header + "MTEF");
}

TEST(DataObjectTranslator, TranslatesTheProgramsOwnObjectsByTypeName) {
  const installed_doubles doubles;
  const CDataObjectTranslator translator;
  platform::memory_clipboard data;
  std::string out;
  // A null source, an empty clipboard and a descriptor without its embedded object all give 0;
  // both formats are needed for a translation.
  EXPECT_EQ(translator.Translate(nullptr, out), 0);
  EXPECT_EQ(translator.Translate(&data, out), 0);
  data.set("Object Descriptor", descriptor(u"Velmorant Equation"));
  EXPECT_EQ(translator.Translate(&data, out), 0);
  data.set("Embedded Object", "....\\INFORMATION{}\\SETTING{}\\CONTENT{\\B{\\C(a)}}....");
  ASSERT_EQ(translator.Translate(&data, out), 1);
  EXPECT_EQ(out, "\\INFORMATION{}\\SETTING{}\\CONTENT{\\B{\\C(a)}}");
  // Another program's object type is not read.
  data.set("Object Descriptor", descriptor(u"Paintbrush Picture"));
  EXPECT_EQ(translator.Translate(&data, out), 0);
  // A descriptor too short to hold the name is refused without reading past it.
  data.set("Object Descriptor", descriptor(u"Velmorant Equation").substr(0, 80));
  // The name takes 36 bytes after the 52 of the header, 88 in all; cut to 80 it keeps 28, which
  // spell only "Velmorant Equa".
  EXPECT_EQ(translator.Translate(&data, out), 0);
}

TEST(MimeClipboard, CopiesPublishTheTypesOtherProgramsRead) {
  platform::memory_clipboard copied;
  copied.set("CF_VELMORANT", "\\INFORMATION{}");
  copied.set("PNG", "png bytes");
  copied.set("image/png", "png bytes");
  copied.set("CF_TEXT", "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mi>\xe9</mi></math>");
  const std::vector<mime_block> blocks = mime_blocks_of(copied);
  // Four formats go in and four blocks come out, but not one for one: the two PNG names give a
  // single image/png, while the text gives both a MathML and a plain block.
  ASSERT_EQ(blocks.size(), 4u);
  EXPECT_EQ(blocks[0].type, "application/x-velmorant-qjf");
  EXPECT_EQ(blocks[1].type, "image/png");
  EXPECT_EQ(blocks[2].type, "application/mathml+xml");
  EXPECT_EQ(blocks[3].type, "text/plain");
  // Engine text becomes UTF-8.
  EXPECT_NE(blocks[3].bytes.find("\xc3\xa9"), std::string::npos);
  platform::memory_clipboard plain;
  plain.set("CF_TEXT", "x^2");
  ASSERT_EQ(mime_blocks_of(plain).size(), 1u);
  EXPECT_EQ(mime_blocks_of(plain)[0].type, "text/plain");
}

TEST(MimeClipboard, MathMLTypeCarriesOneMathElementAndTextsStayText) {
  const std::string element = "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mi>x</mi></math>";
  const std::string page = "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<body>\n" + element +
                           "\n</body>\n</html>\n";
  const std::string prefixed_page =
      "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:m=\"http://www.w3.org/1998/Math/MathML\"><body>"
      "<m:math><m:mi>x</m:mi></m:math></body></html>";
  // The table separates real MathML from text that only looks like it. A lone element loses its
  // XML declaration, an element inside a page takes along the namespace declared on the html tag,
  // and a bare math element gets the default one. Math tags that hold TeX or nothing, or that are
  // never closed, stay plain text.
  const struct {
    const char* name;
    std::string copied;
    std::vector<std::string> types;
    std::string mathml;
  } cases[] = {
      {"element", element, {"application/mathml+xml", "text/plain"}, element},
      {"element with declaration", "<?xml version=\"1.0\"?>\n" + element, {"application/mathml+xml", "text/plain"},
       element},
      {"page", page, {"application/mathml+xml", "text/html", "text/plain"}, element},
      {"prefixed page", prefixed_page, {"application/mathml+xml", "text/html", "text/plain"},
       "<m:math xmlns:m=\"http://www.w3.org/1998/Math/MathML\"><m:mi>x</m:mi></m:math>"},
      {"unprefixed element without namespace", "<math><mi>x</mi></math>", {"application/mathml+xml", "text/plain"},
       "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mi>x</mi></math>"},
      {"MediaWiki TeX", "<math>\\frac{a}{b}</math>", {"text/plain"}, ""},
      {"empty MediaWiki TeX", "<math></math>", {"text/plain"}, ""},
      {"unclosed", "<math><mi>x</mi>", {"text/plain"}, ""},
      {"AMS LaTeX", "\\[\\frac{a}{b}\\]", {"text/plain"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::memory_clipboard copied;
    copied.set("CF_TEXT", c.copied);
    std::vector<std::string> types;
    for (const mime_block& block : mime_blocks_of(copied)) {
      types.push_back(block.type);
      if (block.type == "application/mathml+xml") {
        EXPECT_EQ(block.bytes, c.mathml);
      } else {
        EXPECT_EQ(block.bytes, c.copied);  // text/html and text/plain carry the text as copied
      }
    }
    // Compares the order as well as the set of types, and catches a missing MathML block, which
    // the loop above would pass over.
    EXPECT_EQ(types, c.types);
  }
}

TEST(MimeClipboard, PastesReadTheSameTypesBack) {
  // Plays the system clipboard: it is asked for one type at a time and returns nullopt for a type
  // that is not on offer.
  const auto offered = [](std::string_view type) -> std::optional<std::string> {
    if (type == "application/x-velmorant-qjf") return "\\INFORMATION{}";
    if (type == "text/plain") return "\xc3\xa9";
    return std::nullopt;
  };
  const platform::memory_clipboard clipboard = clipboard_of_mime(offered);
  EXPECT_EQ(clipboard.get("CF_VELMORANT"), "\\INFORMATION{}");
  // The reverse of the copy: UTF-8 C3 A9 becomes the engine's byte E9.
  EXPECT_EQ(clipboard.get("CF_TEXT"), "\xe9");
  EXPECT_FALSE(clipboard.has("image/png"));
  const platform::memory_clipboard mathml = clipboard_of_mime([](std::string_view type) -> std::optional<std::string> {
    if (type == "application/mathml+xml") return "<math/>";
    return std::nullopt;
  });
  // With no plain text on offer, the MathML itself becomes the text to paste.
  EXPECT_EQ(mathml.get("CF_TEXT"), "<math/>");
}

TEST(MimeClipboard, UriListsGiveLocalPaths) {
  // Lines may end in CR LF or LF, %20 is decoded, localhost counts as this machine, and the http
  // line is skipped without spoiling the others.
  EXPECT_EQ(local_paths_of_uri_list("file:///tmp/a%20b.qjf\r\nhttp://example.org/x.qjf\r\nfile://localhost/tmp/c.png\n"),
            (std::vector<std::string>{"/tmp/a b.qjf", "/tmp/c.png"}));
  // A bad hex digit, an escape that decodes to NUL and an escape cut off by the end of the line
  // each refuse the whole line rather than keep part of the name.
  EXPECT_TRUE(local_paths_of_uri_list("file:///tmp/bad%zz\nfile:///tmp/nul%00\nfile:///tmp/cut%2").empty());
  // A raw NUL byte would cut the name short at the system's call: the line is refused.
  EXPECT_EQ(local_paths_of_uri_list(std::string_view("file:///tmp/a\0b.qjf\nfile:///tmp/c.qjf\n", 38)),
            (std::vector<std::string>{"/tmp/c.qjf"}));
}

}  // namespace
