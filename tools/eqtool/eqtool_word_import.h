#pragma once

#include <ostream>
#include <string>

// Imports every equation of a Word file into outdir as the Word import names its files (the
// file's name without extension as the prefix, the pictures in outdir/NAME.image/), writes the
// import's log to outdir/NAME.log and prints it. Answers the exit code: 0, or 1 with the error.
int eqtool_word_import(const std::string& file, const std::string& outdir, std::ostream& out, std::ostream& err);
