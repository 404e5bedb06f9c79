#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ceqn;

namespace platform {
class clipboard;
class memory_clipboard;
}  // namespace platform

// The clipboard and drag types that other programs read, and how the program's clipboard formats
// map to them: the own text under "application/x-velmorant-qjf", the PNG picture under
// "image/png", the SVG picture under "image/svg+xml" (both carry the equation), MathML under
// "application/mathml+xml" (one math element), an XHTML page holding it also as "text/html", and
// every text also as UTF-8 "text/plain".
inline constexpr std::string_view mime_own_text = "application/x-velmorant-qjf";
inline constexpr std::string_view mime_png = "image/png";
inline constexpr std::string_view mime_svg = "image/svg+xml";
inline constexpr std::string_view mime_mathml = "application/mathml+xml";
inline constexpr std::string_view mime_text = "text/plain";
inline constexpr std::string_view mime_html = "text/html";
inline constexpr std::string_view mime_uri_list = "text/uri-list";

// The clipboard format under which the SVG picture is kept until it is published.
inline constexpr std::string_view clipboard_svg_format = "image/svg+xml";

struct mime_block {
  std::string type;
  std::string bytes;
};

// The blocks a copy publishes, from what the copy put on a clipboard in the program's formats.
std::vector<mime_block> mime_blocks_of(const platform::memory_clipboard& copied);

// The program's clipboard formats that a paste or drop reads, from offered MIME data (`offered`
// answers the bytes of a type, or nothing). An SVG picture that carries an equation is offered as
// the own text.
platform::memory_clipboard clipboard_of_mime(const std::function<std::optional<std::string>(std::string_view)>& offered);

// Adds the SVG picture of an own text to a clipboard (when the copy puts a PNG picture there): the
// equation drawn with the outlines in `outline_folder`, carrying the equation. False when it
// cannot be made.
bool add_svg_picture(std::string_view own_text, platform::clipboard& clipboard, const std::filesystem::path& outline_folder);
// The same for an equation read already, carrying `data`, the encoded packed document.
bool add_svg_picture_of(ceqn& equation, std::string_view data, platform::clipboard& clipboard,
                        const std::filesystem::path& outline_folder);

// The local paths of a "text/uri-list" block ("file://" URIs, percent-decoded); others are skipped.
std::vector<std::string> local_paths_of_uri_list(std::string_view uri_list);
