#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// The folder for one user's local sockets: the session's runtime folder when an absolute one is
// given (XDG_RUNTIME_DIR, private to the user by the desktop's rules), else "velmorant-<uid>" in the
// temporary folder, made with mode 0700 when missing. An existing fallback folder is taken only
// when it is a real folder (no link), owned by the user and closed to everyone else; nothing
// otherwise, for another user could read or plant sockets there.
std::optional<std::filesystem::path> private_socket_folder(std::string_view runtime_folder,
                                                           const std::filesystem::path& temporary_folder,
                                                           unsigned user_id);

// Whether the process at the other end of a connected local socket runs as the user; false when
// the system cannot tell.
bool socket_peer_is_user(int descriptor, unsigned user_id);

}  // namespace platform
