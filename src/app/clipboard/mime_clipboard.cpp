/*
 * Maps between the program's clipboard formats and the MIME types exchanged with other programs. A
 * copy's formats go out through mime_blocks_of, which also picks a math element out of text that
 * holds MathML; offered data comes back through clipboard_of_mime, which can recover the own text
 * from an SVG picture. The SVG functions add that picture to a clipboard with the encoded equation
 * in it, and local_paths_of_uri_list turns a dropped list of file URIs into paths.
 */
#include "app/clipboard/mime_clipboard.h"

#include <memory>
#include <optional>

#include "core/equation_data_codec.h"
#include "editing/ceqn_document_file.h"
#include "editing/clipboard_blocks.h"
#include "editing/ceqn_editor.h"
#include "pictures/equation_data/picture_data_svg.h"
#include "pictures/svg/svg_export.h"
#include "pictures/svg/svg_writer.h"
#include "pictures/eps/picture_items.h"
#include "platform/clipboard.h"
#include "platform/codepage.h"

namespace {

constexpr std::string_view own_format = "CF_VELMORANT";
constexpr std::string_view png_format = "image/png";

constexpr std::string_view mathml_namespace = "http://www.w3.org/1998/Math/MathML";

bool is_name_byte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.';
}

// The first MathML math element of a text the MathML writer made (alone, or in an XHTML page),
// with its namespace declared on it; nothing for other texts, such as the "<math>x^2</math>" of
// MediaWiki TeX, whose content is not markup.
std::optional<std::string> mathml_element_of(std::string_view text) {
  for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
    std::size_t name_end = at + 1;
    while (name_end < text.size() && (is_name_byte(text[name_end]) || text[name_end] == ':')) ++name_end;
    // A closing tag yields an empty name, because '/' is not a name byte, and is passed over like
    // a tag of another name. Prefixed names such as "m:math" count too.
    const std::string_view name = text.substr(at + 1, name_end - at - 1);
    if (name != "math" && !name.ends_with(":math")) continue;
    const std::size_t tag_end = text.find('>', name_end);
    if (tag_end == std::string_view::npos) return std::nullopt;
    const std::string close = "</" + std::string(name) + ">";
    const std::size_t end = text.find(close, tag_end);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view start_tag = text.substr(at, tag_end + 1 - at);
    const std::size_t content = text.find_first_not_of(" \t\r\n", tag_end + 1);
    // Content counts as markup when its first character past white space opens a tag: a math
    // element that starts with an mi child passes, while one holding bare x^2 is accepted only if
    // its start tag names the MathML namespace.
    const bool markup = content < text.size() && text[content] == '<' && content + 1 < text.size() &&
                        is_name_byte(text[content + 1]);
    if (!markup && start_tag.find(mathml_namespace) == std::string_view::npos) return std::nullopt;
    std::string element(text.substr(at, end + close.size() - at));
    if (start_tag.find("xmlns") == std::string_view::npos) {
      // A page declares the namespace on its root; the element alone must carry it.
      const std::size_t colon = name.find(':');
      const std::string attribute = colon == std::string_view::npos
                                        ? " xmlns=\""
                                        : " xmlns:" + std::string(name.substr(0, colon)) + "=\"";
      // The offset skips '<' and the name: for "m:math" it is 7, so xmlns:m lands right after the
      // name, ahead of any other attributes.
      element.insert(name.size() + 1, attribute + std::string(mathml_namespace) + "\"");
    }
    return element;
  }
  return std::nullopt;
}

bool is_html_page(std::string_view text) { return text.find("<html") != std::string_view::npos; }

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::vector<mime_block> mime_blocks_of(const platform::memory_clipboard& copied) {
  std::vector<mime_block> blocks;
  for (const std::string& format : copied.formats()) {
    // Each name comes from formats() of the same clipboard, so the result of get is dereferenced
    // without a check.
    const std::string bytes = *copied.get(format);
    if (format == own_format) {
      blocks.push_back({std::string(mime_own_text), bytes});
    } else if (format == png_format) {
      blocks.push_back({std::string(mime_png), bytes});
    } else if (format == clipboard_svg_format) {
      blocks.push_back({std::string(mime_svg), bytes});
    } else if (format == platform::clipboard_text || format == platform::clipboard_unicode_text) {
      // Other programs read UTF-8; the plain text block holds the engine's 8-bit text.
      const std::string text = format == platform::clipboard_text ? platform::to_utf8(bytes) : bytes;
      if (std::optional<std::string> element = mathml_element_of(text)) {
        blocks.push_back({std::string(mime_mathml), std::move(*element)});
        if (is_html_page(text)) blocks.push_back({std::string(mime_html), text});
      }
      blocks.push_back({std::string(mime_text), text});
    }
  }
  return blocks;
}

platform::memory_clipboard clipboard_of_mime(const std::function<std::optional<std::string>(std::string_view)>& offered) {
  platform::memory_clipboard clipboard;
  if (std::optional<std::string> own = offered(mime_own_text)) clipboard.set(own_format, *own);
  if (std::optional<std::string> png = offered(mime_png)) clipboard.set(png_format, *png);
  // The SVG is asked for only when no own text was stored, so it cannot replace one; a picture
  // without readable equation data adds nothing.
  if (!clipboard.has(own_format)) {
    if (std::optional<std::string> svg = offered(mime_svg)) {
      std::string data;
      if (svg_read_equation_data(*svg, data)) {
        if (std::optional<std::string> own = unpack_equation_data(data)) clipboard.set(own_format, *own);
      }
    }
  }
  std::optional<std::string> text = offered(mime_text);
  // MathML stands in only when no plain text was offered, and is then stored as ordinary text in
  // both text formats.
  if (!text) text = offered(mime_mathml);
  if (text) {
    clipboard.set(platform::clipboard_unicode_text, *text);
    clipboard.set(platform::clipboard_text, platform::from_utf8(*text));
  }
  return clipboard;
}

bool add_svg_picture(std::string_view own_text, platform::clipboard& clipboard, const std::filesystem::path& outline_folder) {
  const std::unique_ptr<ceqn_editor> equation = load_document_text(own_text, export_view_rate);
  if (equation == nullptr) return false;
  std::string packed;
  if (!packed_equation(*equation, packed)) return false;
  return add_svg_picture_of(*equation, encode_equation_data(packed), clipboard, outline_folder);
}

bool add_svg_picture_of(ceqn& equation, std::string_view data, platform::clipboard& clipboard,
                        const std::filesystem::path& outline_folder) {
  svg_options options = current_svg_options();
  // Only the folder is replaced in this local copy; the other settings stay the current ones.
  options.outline_folder = outline_folder;
  std::string document;
  if (!svg_export(equation, options, data, document)) return false;
  return clipboard.set(clipboard_svg_format, document);
}

std::vector<std::string> local_paths_of_uri_list(std::string_view uri_list) {
  std::vector<std::string> paths;
  while (!uri_list.empty()) {
    const std::size_t end = uri_list.find('\n');
    std::string_view line = uri_list.substr(0, end);
    // The rest is cut off before the line is examined, so the continue below still moves on; a
    // last line without a newline empties the list.
    uri_list = end == std::string_view::npos ? std::string_view{} : uri_list.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.starts_with("file://localhost/")) line.remove_prefix(16);
    else if (line.starts_with("file:///")) line.remove_prefix(7);
    else continue;
    std::string path;
    bool valid = true;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '\0') {
        valid = false;  // no file name holds one; the rest would name another file
        break;
      }
      if (line[i] != '%') {
        path += line[i];
        continue;
      }
      // Two characters must remain after '%'; a cut-off escape gives -1 and drops this path, not
      // the whole list.
      const int high = i + 2 < line.size() ? hex_value(line[i + 1]) : -1;
      const int low = i + 2 < line.size() ? hex_value(line[i + 2]) : -1;
      if (high < 0 || low < 0 || (high == 0 && low == 0)) {
        valid = false;
        break;
      }
      // "%20" gives 2 * 16 + 0 = 32, a space. Bytes are appended as decoded, so the UTF-8 pair
      // "%C3%A9" stays two bytes.
      path += static_cast<char>(high * 16 + low);
      i += 2;
    }
    if (valid) paths.push_back(std::move(path));
  }
  return paths;
}
