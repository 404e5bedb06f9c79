#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CWordImportStatus;

// true when the folder exists afterwards (every missing folder on the way is created).
bool MakeFolderPath(const std::string& path);
// true when nothing stands at path any more: an existing file is renamed to base_Old.ext, or
// base_OldK.ext with the first free K, when renameFlag is 1.
bool RenameExistingOutput(const std::string& path, int renameFlag, CWordImportStatus& status);
// The folder with a trailing separator.
std::string FolderWithSeparator(const std::string& folder);
// folder + prefix + "_" + n + extension.
std::string NumberedOutputPath(const std::string& folder, const std::string& prefix, int n,
                               const std::string& extension);
// Writes equation file n (folder + prefix + "_" + n + ".tmp"), replacing a file of that name, and
// appends its path to outputs once all of it is written. false with code 3 (cannot create) or 5.
bool WriteEquationFile(const std::string& folder, const std::string& prefix, int n, const std::string& content,
                       CWordImportStatus& status, std::vector<std::string>* outputs);
// Writes bytes to path; false with code 3 or 5.
bool WriteOutputFile(const std::string& path, const std::uint8_t* data, std::size_t size,
                     CWordImportStatus& status);
