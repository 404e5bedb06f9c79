/*
 * Picks the reader for a Word file by its extension alone: the path is logged, the extension is
 * cut off and lowered, and a .doc or .docx reader built on the caller's status and output list
 * does the rest. Its result is returned unchanged, and a path that matches neither ends with
 * word_error_not_word before any reader is built.
 */
#include "convert/word/word_import.h"

#include "convert/word/doc_equation_reader.h"
#include "convert/word/docx_equation_reader.h"
#include "convert/word/word_import_status.h"

bool ImportEquationsFromWordFile(const std::string& sourcePath, const std::string& outputFolder,
                                 const std::string& pictureFolder, const std::string& namePrefix, int wantPictures,
                                 int renameExisting, short compactFormat, short platform, const std::string& dtdPath,
                                 CWordImportStatus& status, std::vector<std::string>* outputs) {
  status.AddConvertLine(sourcePath);
  const std::size_t slash = sourcePath.find_last_of('/');
  const std::size_t dot = sourcePath.find_last_of('.');
  // A dot before the last slash belongs to a folder: in "a.b/notes" the dot is at 1 and the slash
  // at 3, so the file has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
    status.code = word_error_not_word;
    return false;
  }
  std::string extension = sourcePath.substr(dot);
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (extension == ".doc") {
    CDocEquationReader reader(sourcePath, outputFolder, pictureFolder, namePrefix, wantPictures, renameExisting,
                              compactFormat, platform, status, outputs);
    return reader.Run();
  }
  if (extension == ".docx") {
    CDocxEquationReader reader(sourcePath, outputFolder, pictureFolder, namePrefix, wantPictures, renameExisting,
                               compactFormat, platform, dtdPath, status, outputs);
    return reader.Run();
  }
  status.code = word_error_not_word;
  return false;
}
