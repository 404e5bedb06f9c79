#pragma once

#include <filesystem>
#include <string>

#include "pictures/eps/eps_export_context.h"

class ceqn;
class pdf_font_catalogue;

// Saves the equation as a PDF picture: its EPS text, converted, with the equation data block at
// the end. The file is replaced whole or left as it was. False, with the reason in `error` (the
// converter's "%s : Error No.= %d" text for a conversion failure), when the picture cannot be
// made or written.
bool pdf_export(ceqn& equation, const eps_options& options, pdf_font_catalogue& fonts,
                const std::filesystem::path& path, std::string& error);

// The same into memory.
bool pdf_export(ceqn& equation, const eps_options& options, pdf_font_catalogue& fonts, std::string& pdf,
                std::string& error);
