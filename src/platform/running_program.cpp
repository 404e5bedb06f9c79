/*
 * Asks the Linux proc filesystem for the running executable and turns a failure into an empty
 * path.
 */
#include "platform/running_program.h"

#include <system_error>

namespace platform {

std::filesystem::path running_program() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", error);
  return error ? std::filesystem::path() : program;
}

}  // namespace platform
