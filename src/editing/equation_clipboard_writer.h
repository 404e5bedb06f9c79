#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {
class clipboard;
}

// Format mask bits of copy_equation_to_clipboard.
inline constexpr std::uint32_t copy_ole_object = 0x0F;
inline constexpr std::uint32_t copy_own_format = 0xF0;
inline constexpr std::uint32_t copy_metafile = 0xF00;
inline constexpr std::uint32_t copy_bitmap = 0x1000;
inline constexpr std::uint32_t copy_png = 0x2000;
inline constexpr std::uint32_t copy_plain_tex = 0x10000;
inline constexpr std::uint32_t copy_latex = 0x20000;
inline constexpr std::uint32_t copy_ams_latex = 0x40000;
inline constexpr std::uint32_t copy_mediawiki = 0x80000;
inline constexpr std::uint32_t copy_latex_in_math_tags = 0x100000;
inline constexpr std::uint32_t copy_google_docs = 0x200000;
inline constexpr std::uint32_t copy_mathml = 0x400000;
inline constexpr std::uint32_t copy_own_text = 0x800000;
inline constexpr std::uint32_t copy_asciimath = 0x1000000;
inline constexpr std::uint32_t copy_speech = 0x2000000;
inline constexpr std::uint32_t copy_wolfram_alpha = 0x4000000;

inline constexpr std::uint32_t copy_pictures = copy_metafile | copy_bitmap | copy_png;
inline constexpr std::uint32_t copy_converted_texts = copy_plain_tex | copy_latex | copy_ams_latex | copy_mediawiki |
                                                      copy_latex_in_math_tags | copy_mathml | copy_asciimath |
                                                      copy_speech | copy_wolfram_alpha;

// The formats the layers above the editor make: pictures (picture writers) and converted texts
// (the conversion layer). Registered at start; an empty entry cannot make its formats, and a copy
// that asks for them answers false.
struct clipboard_producers {
  // Puts the pictures that the mask's picture bits select on the clipboard; false when one
  // cannot be made.
  bool (*pictures)(std::string_view own_text, std::uint32_t mask, platform::clipboard& clipboard) = nullptr;
  // The text that the mask's text bits select, in UTF-8; false, with the message and the failing
  // method, when the conversion fails.
  bool (*text)(std::string_view own_text, std::uint32_t mask, std::string& out, std::string& error,
               std::string& method) = nullptr;
};

void register_clipboard_producers(const clipboard_producers& producers);
const clipboard_producers& current_clipboard_producers();

// Installs other producers for its own lifetime (tests) and puts the previous ones back.
class clipboard_producers_override {
 public:
  explicit clipboard_producers_override(const clipboard_producers& replacement);
  ~clipboard_producers_override();
  clipboard_producers_override(const clipboard_producers_override&) = delete;
  clipboard_producers_override& operator=(const clipboard_producers_override&) = delete;

 private:
  clipboard_producers previous_;
};

// Empties the clipboard and puts the own text on it in the formats the mask selects: the own
// format, pictures, and one text (the own text as text, or a converted text as Unicode text); the
// object bits add nothing. False when the text is not a document or a format could not be made;
// what was set stays.
bool copy_equation_to_clipboard(platform::clipboard& clipboard, std::string_view own_text, std::uint32_t mask);
