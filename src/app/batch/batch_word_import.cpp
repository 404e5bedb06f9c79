#include "app/batch/batch_word_import.h"

#include "convert/tree/cml_params.h"
#include "convert/word/word_import.h"
#include "convert/word/word_import_status.h"

word_import_result import_word_equations(const word_import_request& request) {
  CWordImportStatus status(request.log ? 1 : 0);
  std::vector<std::string> outputs;
  word_import_result result;
  // The bundled MathML DTD serves the import; no DTD file is named.
  const bool imported = ImportEquationsFromWordFile(
      request.source.string(), request.output_folder.string(), request.picture_folder.string(), request.name_prefix,
      request.want_pictures ? 1 : 0, request.rename_existing ? 1 : 0, static_cast<short>(request.compact_format),
      platform_windows, std::string(), status, &outputs);
  // A reader that stops only part of its work (a .doc reader whose equation file could not be
  // written) still answers true; the code it leaves is a failure all the same.
  result.ok = imported && status.code == 0;
  result.error_text = result.ok ? std::string() : CWordImportStatus::GetErrorText(status.code);
  result.log_text = status.GetLogText();
  result.equation_files.assign(outputs.begin(), outputs.end());
  return result;
}
