#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CWordImportStatus;

// true when the folder exists afterwards (every missing folder on the way is created).
bool MakeFolderPath(const std::string& path);
// true when nothing stands at path any more: an existing regular file is renamed to base_Old.ext,
// or base_OldK.ext with the first free K, when renameFlag is 1. Anything else standing there (a
// link, a pipe, a device) is left alone with a message in the log, and the picture folder is never
// reached through a link.
bool RenameExistingOutput(const std::string& path, int renameFlag, CWordImportStatus& status);
// The folder with a trailing separator.
std::string FolderWithSeparator(const std::string& folder);
// folder + prefix + "_" + n + extension.
std::string NumberedOutputPath(const std::string& folder, const std::string& prefix, int n,
                               const std::string& extension);
// Files are written inside their folder only (platform/output_folder.h), made whole under a fresh
// name and then renamed; a failure leaves its reason in the log.
// Writes equation file n (folder + prefix + "_" + n + ".tmp"), replacing a regular file of that
// name, and appends its path to outputs once all of it is written. false with code 3 (no folder),
// 5 (a failed write) or 17 (something that is no regular file has the name).
bool WriteEquationFile(const std::string& folder, const std::string& prefix, int n, const std::string& content,
                       CWordImportStatus& status, std::vector<std::string>* outputs);
// Writes picture bytes to path in the picture folder; a regular file that has the name meanwhile is
// moved aside as RenameExistingOutput does. false with code 3, 5 or 17.
bool WriteOutputFile(const std::string& path, const std::uint8_t* data, std::size_t size,
                     CWordImportStatus& status);
