#include "eqtool_word_import.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "convert/word/word_import.h"
#include "convert/word/word_import_status.h"
#include "platform/import_export_values.h"

int eqtool_word_import(const std::string& file, const std::string& outdir, std::ostream& out, std::ostream& err) {
  const std::filesystem::path source(file);
  const std::string name = source.filename().string();
  const std::string folder = outdir.empty() || outdir.back() == '/' ? outdir : outdir + '/';
  CWordImportStatus status(1);
  std::vector<std::string> outputs;
  const platform::import_export_values defaults;
  const bool imported = ImportEquationsFromWordFile(file, folder, folder + name + ".image/", source.stem().string(),
                                                    1, 1, static_cast<short>(defaults.compact_format), 0, "",
                                                    status, &outputs);
  const std::string log = status.GetLogText();
  out << log;
  std::error_code ignored;
  if (std::filesystem::is_directory(folder, ignored)) {
    std::ofstream(folder + name + ".log", std::ios::binary) << log;
  }
  if (imported) return 0;
  err << "eqtool: " << file << ": " << CWordImportStatus::GetErrorText(status.code) << " (code " << status.code
      << ")\n";
  return 1;
}
