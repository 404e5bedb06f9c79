#pragma once

#include <filesystem>
#include <istream>
#include <ostream>
#include <span>
#include <string>

// Runs one eqtool command; the arguments exclude the program name. Output goes to `out`, messages
// to `err`. Answers the exit code: 0 on success, 1 on bad input or a failed step, 2 on a usage error
// (which also prints the usage). "--help" alone prints the usage to `out` and answers 0. The verbs
// are rows of one table in eqtool_run.cpp, which also prints the usage:
//
//   roundtrip FILE [--fixed-date]                    the document read and written back
//   edit [--fixed-date] [FILE]                       the document (or a new one) after the edit
//                                                    script read from `in` (see edit_script.h)
//   layout FILE [--fake-metrics] [--fixed-date]      every node's kind, box, baseline and extent
//   render FILE OUT.png [--zoom N] [--fixed-date]    a PNG picture at a view rate of N percent
//   convert --to FORMAT FILE                         the document in another format (tex)
//   import --from FORMAT FILE [--fixed-date]         the document a text of the format makes (tex)
//   export --to FORMAT FILE OUT [--zoom N] [--fixed-date]
//                                                    the picture of the document (format: eps, png,
//                                                    jpeg, gif, bmp, tiff, ico; raster pictures at N
//                                                    percent, 100)
//   export --read PICTURE                            the own text a picture carries
//   open FILE [--fixed-date]                         each document the file opens as, in the own
//                                                    text as Save writes it (names on `err`)
//   save IN OUT [--type N] [--fixed-date]            IN opened and saved to OUT as Save As does, in
//                                                    save type N, else the type OUT's name gives
//   batch --target TARGET [--style-set FILE] [--name MACRO] [--log FILE] [--out DIR] INPUT...
//                                                    a batch conversion run; prints its log
int run_eqtool(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err,
               const std::filesystem::path& font_folder);
// The same with standard input as `in`.
int run_eqtool(std::span<const std::string> args, std::ostream& out, std::ostream& err,
               const std::filesystem::path& font_folder);
