#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Writes a file the user named (a saved document, a picture, an export), the one way every
// format writes:
// - a symbolic link is followed to the file it names, which is written; the link stays;
// - a regular file is replaced whole or not at all (a new file beside it, flushed, renamed over
//   it) and keeps its permissions and owner; one without any write permission is refused;
// - anything else that exists (a device, a pipe) is written in place, and its errors count
//   ("No space left on device" from /dev/full);
// - a new file gets the usual permissions (0666 less the umask).
// False, with "cannot write <target>: <reason>" in `error`, when the bytes are not all written;
// a regular target is then as it was and no temporary file is left behind.
bool write_output_file(const std::filesystem::path& target, std::string_view bytes, std::string& error);

}  // namespace platform
