/*
 * Runs one Word import and turns its outcome into messages and an exit code. The paths come from
 * the source name and the output folder, and the import reports through a status object. The log
 * is printed before the result is judged, so a failed import shows its log too.
 */
#include "eqtool_word_import.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "convert/word/word_import.h"
#include "convert/word/word_import_status.h"
#include "platform/import_export_values.h"
#include "platform/output_folder.h"

int eqtool_word_import(const std::string& file, const std::string& outdir, std::ostream& out, std::ostream& err) {
  const std::filesystem::path source(file);
  const std::string name = source.filename().string();
  // The paths below are joined as plain text, so the folder needs its closing slash: "out" becomes
  // "out/", while an empty outdir stays empty.
  const std::string folder = outdir.empty() || outdir.back() == '/' ? outdir : outdir + '/';
  CWordImportStatus status(1);
  std::vector<std::string> outputs;
  const platform::import_export_values defaults;
  // For "a/b.doc" the pictures go under "b.doc.image/" and the name prefix is "b".
  const bool imported = ImportEquationsFromWordFile(file, folder, folder + name + ".image/", source.stem().string(),
                                                    1, 1, static_cast<short>(defaults.compact_format), 0, "",
                                                    status, &outputs);
  const std::string log = status.GetLogText();
  out << log;
  // The log is kept beside the equations, as a file of the import's own like them.
  std::string error;
  bool kept = true;
  if (std::optional<platform::output_folder> place = platform::output_folder::open(outdir, true, error)) {
    const platform::output_folder::placed placed =
        place->write(name + ".log", log, platform::output_folder::existing::replace);
    kept = placed.ok;
    error = placed.error;
  }
  if (!kept) err << "eqtool: cannot write the log " << error << '\n';
  // A reader that stopped part of its work answers true with the code it left.
  if (!imported || status.code != 0) {
    err << "eqtool: " << file << ": " << CWordImportStatus::GetErrorText(status.code) << " (code " << status.code
        << ")\n";
    return 1;
  }
  return kept ? 0 : 1;
}
