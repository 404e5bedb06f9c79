/*
 * Chooses the folder for a user's local sockets and checks which user is at the other end of a
 * connection. An absolute runtime folder is returned as given; only the fallback folder is made
 * and checked here.
 */
#include "platform/private_sockets.h"

#include <cerrno>
#include <string>

#include <sys/socket.h>
#include <sys/stat.h>

namespace platform {

namespace {

constexpr mode_t private_mode = 0700;

// lstat does not follow a link, so a link to a folder fails the S_ISDIR test. Mode 0700 passes,
// while 0750 leaves 050 under the mask and fails.
bool is_private_folder(const std::filesystem::path& folder, unsigned user_id) {
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0) return false;
  return S_ISDIR(info.st_mode) && info.st_uid == user_id && (info.st_mode & 077) == 0;
}

}  // namespace

std::optional<std::filesystem::path> private_socket_folder(std::string_view runtime_folder,
                                                           const std::filesystem::path& temporary_folder,
                                                           unsigned user_id) {
  // A relative runtime folder is not valid by the desktop's rules: it counts as none.
  if (runtime_folder.starts_with('/')) return std::filesystem::path(runtime_folder);
  const std::filesystem::path folder = temporary_folder / ("velmorant-" + std::to_string(user_id));
  // A folder that already exists goes on to the same check as a new one.
  if (::mkdir(folder.c_str(), private_mode) != 0 && errno != EEXIST) return std::nullopt;
  if (!is_private_folder(folder, user_id)) return std::nullopt;
  return folder;
}

bool socket_peer_is_user(int descriptor, unsigned user_id) {
  struct ucred peer {};
  socklen_t size = sizeof peer;
  if (::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof peer) return false;
  return peer.uid == user_id;
}

}  // namespace platform
