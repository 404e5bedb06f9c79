#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

// `eqtool open FILE`: opens the file as the program opens a file it is given and writes each
// resulting document's own text to `out` as Save would write it, one after another, naming each
// on `err`. 1, with the program's messages on `err`, when the file cannot be opened.
int eqtool_open(const std::filesystem::path& file, std::ostream& out, std::ostream& err,
                const std::filesystem::path& font_folder);

// `eqtool save IN OUT [--type N]`: opens IN and saves its first document to OUT as Save As does:
// in type N (1..15) when given, else in the type OUT's name gives.
int eqtool_save(const std::filesystem::path& in, const std::filesystem::path& out, std::optional<int> type,
                std::ostream& err, const std::filesystem::path& font_folder);
