#pragma once

#include <string>
#include <vector>

class CWordImportStatus;

// Takes every equation out of a Word file (.doc or .docx, by the extension in any case) into
// numbered equation files outputFolder/namePrefix_N.tmp in the program's own text, and, when
// wantPictures is 1, the pictures Word shows for them into pictureFolder. Each equation file's
// path is appended to outputs (may be null). false with the status's code on failure; files
// written before it stay.
bool ImportEquationsFromWordFile(const std::string& sourcePath, const std::string& outputFolder,
                                 const std::string& pictureFolder, const std::string& namePrefix, int wantPictures,
                                 int renameExisting, short compactFormat, short platform, const std::string& dtdPath,
                                 CWordImportStatus& status, std::vector<std::string>* outputs);
