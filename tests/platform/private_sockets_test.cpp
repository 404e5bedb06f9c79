/*
 * Checks where the program's private sockets may live and who may be at the other end of one. The
 * folder tests run against fresh temporary folders and put the fallback folder into one bad state
 * at a time, so that each refusal has a single cause. The peer test uses a connected pair made by
 * this process, whose peer is therefore known to run as the current user.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/private_sockets.h"
#include "temporary_folder.h"

namespace {

namespace fs = std::filesystem;

// lstat does not follow a link, so the mode is that of the entry itself. The mask drops the file
// type bits and leaves the permissions, such as 0700.
mode_t mode_of(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info.st_mode & 0777;
}

TEST(PrivateSocketFolder, TakesAnAbsoluteRuntimeFolderAsItIs) {
  const temporary_folder temp;
  EXPECT_EQ(platform::private_socket_folder("/run/user/1000", temp.path(), ::getuid()), fs::path("/run/user/1000"));
  // A relative runtime folder is no runtime folder: the fallback is made.
  EXPECT_EQ(platform::private_socket_folder("run", temp.path(), ::getuid()),
            temp.path() / ("velmorant-" + std::to_string(::getuid())));
}

TEST(PrivateSocketFolder, MakesTheFallbackClosedToOthersAndRefusesOneThatIsNot) {
  const temporary_folder temp;
  const unsigned user = ::getuid();
  const fs::path expected = temp.path() / ("velmorant-" + std::to_string(user));
  ASSERT_EQ(platform::private_socket_folder("", temp.path(), user), expected);
  EXPECT_EQ(mode_of(expected), 0700u);
  // Found again as it is.
  EXPECT_EQ(platform::private_socket_folder("", temp.path(), user), expected);

  // Open to the group, a link to a private folder, another owner, a plain file: refused.
  fs::permissions(expected, fs::perms::group_all, fs::perm_options::add);
  // The mode is now 0770. The folder is refused rather than repaired, and the next line restores
  // 0700 so that later checks don't fail for this reason.
  EXPECT_EQ(platform::private_socket_folder("", temp.path(), user), std::nullopt);
  fs::permissions(expected, fs::perms::group_all, fs::perm_options::remove);
  // The id is part of the folder's name as well as the owner expected, so this asks for a
  // different folder, one the running user can't supply with the right owner.
  EXPECT_EQ(platform::private_socket_folder("", temp.path(), user + 1), std::nullopt);

  // A second place is needed because the first already holds a good folder under the very name
  // that the link must take.
  const temporary_folder other;
  const fs::path link = other.path() / ("velmorant-" + std::to_string(user));
  fs::create_directory_symlink(expected, link);
  // The target is owned by the user and is back at 0700, so the link itself is the only ground for
  // refusal.
  EXPECT_EQ(platform::private_socket_folder("", other.path(), user), std::nullopt);
  // Removes the link and not its target, which frees the name for the plain file made next.
  fs::remove(link);
  {
    std::FILE* const file = std::fopen(link.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
  }
  EXPECT_EQ(platform::private_socket_folder("", other.path(), user), std::nullopt);

  // No temporary folder to make it in.
  EXPECT_EQ(platform::private_socket_folder("", temp.path() / "missing", user), std::nullopt);
}

TEST(SocketPeer, IsTheUserOnlyWhenItsProcessRunsAsThatUser) {
  int ends[2] = {-1, -1};
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
  EXPECT_TRUE(platform::socket_peer_is_user(ends[0], ::getuid()));
  EXPECT_FALSE(platform::socket_peer_is_user(ends[0], ::getuid() + 1));
  ::close(ends[0]);
  ::close(ends[1]);
  // An invalid descriptor must answer false, as must the ordinary file below: a peer that can't be
  // determined is not the user.
  EXPECT_FALSE(platform::socket_peer_is_user(-1, ::getuid()));
  // A descriptor that is no socket.
  std::FILE* const file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  EXPECT_FALSE(platform::socket_peer_is_user(::fileno(file), ::getuid()));
  std::fclose(file);
}

}  // namespace
