#pragma once

#include <filesystem>

namespace platform {

// The running program's real file, its symbolic links resolved; empty when the system does not say.
std::filesystem::path running_program();

}  // namespace platform
