#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "editing/equation_clipboard_writer.h"
#include "editing/import_conversions.h"

// What the editor's paste and copy ask of the layers above it: the conversion entry points for
// foreign text, the export texts and the pictures. The program registers them at start.

// Paste's conversions: the import entry points, the TeX parser and the error service.
import_conversions paste_conversions();

// The one text the mask's text bits select, converted from the own text with the options of the
// engine's state, in UTF-8; false with the converter's message and failing method.
bool clipboard_text(std::string_view own_text, std::uint32_t mask, std::string& out, std::string& error,
                    std::string& method);

// The PNG picture ("PNG" and "image/png"), the bitmap (a BMP file) and the enhanced metafile that
// the mask's picture bits select, each carrying the equation data, drawn at "CopyRate" percent with
// the installed FreeType engine. The object bits have no counterpart here and add nothing. False
// when a selected picture could not be made; the pictures made before it stay.
bool clipboard_pictures(std::string_view own_text, std::uint32_t mask, platform::clipboard& clipboard);
// The same, and with the PNG picture the SVG picture (see add_svg_picture), from one reading and
// packing of the document.
bool clipboard_pictures_with_svg(std::string_view own_text, std::uint32_t mask, platform::clipboard& clipboard,
                                 const std::filesystem::path& outline_folder);

// Registers all of the above.
void register_clipboard_conversions();
