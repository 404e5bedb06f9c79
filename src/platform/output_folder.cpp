/*
 * Places files in a folder held open by descriptor, so entries are reached in that same folder
 * even if its path is renamed meanwhile. write() fills a hidden temporary file there and then
 * renames it to its final name under the caller's rule for an existing file. An old file to be
 * kept gets an "_Old" name, moved there by keep_aside() or swap_in(), or copied there first by
 * copy_aside(). The file_identity that copy_aside() gives tells write() which original it may
 * drop. Outcomes travel in `placed`.
 */
#include "platform/output_folder.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/file_replace.h"

namespace platform {

namespace {

// How often a write starts again when writers side by side keep taking the name from under it.
constexpr int max_attempts = 64;

std::string reason(int code) { return std::generic_category().message(code); }

std::string entry_path(const std::filesystem::path& folder, std::string_view name) {
  return (folder / std::string(name)).string();
}

// A name of an entry of the folder itself: no path through other folders.
bool plain_name(std::string_view name) {
  // The calls that take the folder's descriptor would follow "../x" or "a/b" out of it, so a slash
  // and the two dot entries are refused.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

// What stands at a name that is no regular file, as a log line names it.
std::string_view kind_of(mode_t mode) {
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  // A socket, for example, ends up here.
  return "a special file";
}

// Why a folder did not open; a link met where none may be followed says so (the kernel answers
// ELOOP or, for a folder asked for, ENOTDIR).
std::string open_failure(int at, const std::string& path, int code, bool follow_link) {
  struct stat status {};
  // The extra look tells a link from a plain file in the folder's place, which also gives ENOTDIR
  // and keeps the system's own message.
  if (!follow_link && (code == ELOOP || code == ENOTDIR) && ::fstatat(at, path.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISLNK(status.st_mode)) {
    return "a symbolic link, not followed";
  }
  return reason(code);
}

std::string foreign_text(mode_t mode) {
  return "not a regular file (" + std::string(kind_of(mode)) + "), left as it is";
}

// A hidden name no other writer has chosen: ".~" and 16 random hexadecimal digits.
std::string temporary_name() {
  std::array<unsigned char, 8> bits{};
  if (::getrandom(bits.data(), bits.size(), 0) != static_cast<ssize_t>(bits.size())) {
    // Without the kernel's random bytes the clock and the process still tell writers apart;
    // exclusive creation catches the rest.
    const auto seed = static_cast<unsigned long long>(::getpid()) ^ static_cast<unsigned long long>(clock());
    for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<unsigned char>(seed >> (8 * i));
  }
  static constexpr std::string_view digits = "0123456789abcdef";
  std::string name = ".~";
  for (const unsigned char b : bits) {
    // Each byte gives two digits, high half first: 0xA7 adds "a7".
    name += digits[b >> 4];
    name += digits[b & 15];
  }
  return name;
}

// Renames within the folder without replacing anything; errno EEXIST when the name is taken.
bool rename_no_replace(int folder, const std::string& from, const std::string& to) {
  if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // These two codes mean that the flag or the call is not supported. Any other error, EEXIST
  // included, is the real answer and is left in errno for the caller.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: a second link fails the same way when the name is taken.
  if (::linkat(folder, from.c_str(), folder, to.c_str(), 0) != 0) return false;
  ::unlinkat(folder, from.c_str(), 0);
  return true;
}

}  // namespace

std::string old_file_name(std::string_view name, int number) {
  std::size_t dot = name.rfind('.');
  // The mark goes before the last extension: "a.txt" gives "a_Old.txt" for 0 and "a_Old1.txt" for
  // 1. A name whose only dot comes first has no extension, so ".conf" gives ".conf_Old".
  if (dot == std::string_view::npos || dot == 0) dot = name.size();
  std::string old(name.substr(0, dot));
  old += "_Old";
  if (number > 0) old += std::to_string(number);
  old += name.substr(dot);
  return old;
}

std::optional<output_folder> output_folder::open(const std::filesystem::path& folder, bool follow_link,
                                                 std::string& error) {
  // O_NOFOLLOW bears on the last part of the path only; links in the folders before it are
  // followed either way.
  const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (follow_link ? 0 : O_NOFOLLOW);
  const int descriptor = ::open(folder.c_str(), flags);
  if (descriptor < 0) {
    // Saved at once, since building the message may change errno.
    const int failure = errno;
    error = "cannot open the folder " + folder.string() + ": " + open_failure(AT_FDCWD, folder, failure, follow_link);
    return std::nullopt;
  }
  return output_folder(descriptor, folder);
}

std::optional<output_folder> output_folder::subfolder(std::string_view name, std::string& error) const {
  const std::string entry(name);
  if (!plain_name(name)) {
    error = "cannot make the folder " + entry_path(path_, name) + ": not a name inside " + path_.string();
    return std::nullopt;
  }
  // An entry that already exists passes here and is judged by the open below, which accepts a real
  // folder but no link to one.
  if (::mkdirat(descriptor_, entry.c_str(), 0777) != 0 && errno != EEXIST) {
    error = "cannot make the folder " + entry_path(path_, name) + ": " + reason(errno);
    return std::nullopt;
  }
  const int descriptor = ::openat(descriptor_, entry.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0) {
    const int failure = errno;
    error = "cannot open the folder " + entry_path(path_, name) + ": " + open_failure(descriptor_, entry, failure, false);
    return std::nullopt;
  }
  return output_folder(descriptor, path_ / entry);
}

// The source is left with -1, which its destructor does not close, so the descriptor keeps a
// single owner.
output_folder::output_folder(output_folder&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), path_(std::move(other.path_)) {}

output_folder& output_folder::operator=(output_folder&& other) noexcept {
  // Without this test a self-move would close the descriptor it is about to keep.
  if (this != &other) {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

output_folder::~output_folder() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

bool output_folder::has(std::string_view name) const {
  if (!plain_name(name)) return false;
  struct stat status {};
  // An entry of whatever kind counts, even a link that leads nowhere. A lookup that fails for
  // another reason also reads as absent.
  return ::fstatat(descriptor_, std::string(name).c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

output_folder::placed output_folder::write(std::string_view name, std::string_view bytes, existing rule,
                                           std::optional<file_identity> copied) const {
  placed result;
  const std::string target(name);
  const auto refuse = [&](std::string why) {
    result.error = entry_path(path_, name) + ": " + std::move(why);
    return result;
  };
  // Anything but a regular file is left as it is, before any work is done.
  const auto foreign = [&]() -> std::optional<std::string> {
    struct stat status {};
    if (::fstatat(descriptor_, target.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || S_ISREG(status.st_mode)) {
      return std::nullopt;
    }
    return foreign_text(status.st_mode);
  };
  if (!plain_name(name)) return refuse("not a name inside " + path_.string());
  if (std::optional<std::string> why = foreign()) {
    result.exists = true;
    return refuse(std::move(*why));
  }

  std::string temporary;
  int descriptor = -1;
  // The temporary file lies in the target's own folder because a rename cannot cross file systems.
  // O_EXCL makes a name already in use fail, and only that failure is worth another random name.
  for (int attempt = 0; attempt < max_attempts && descriptor < 0; ++attempt) {
    temporary = temporary_name();
    descriptor = ::openat(descriptor_, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0 && errno != EEXIST) return refuse(reason(errno));
  }
  if (descriptor < 0) return refuse(reason(EEXIST));
  int failure = write_all(descriptor, bytes) ? 0 : errno;
  // Some file systems report a failed write only at close, so its error counts too, unless an
  // earlier one is already held.
  if (::close(descriptor) != 0 && failure == 0) failure = errno;
  // The code arrives by value, so the unlink cannot change the error that is reported.
  const auto abandon = [&](int code) {
    ::unlinkat(descriptor_, temporary.c_str(), 0);
    return refuse(reason(code));
  };
  if (failure != 0) return abandon(failure);

  // Each round takes the folder as other writers have left it. The name may be taken or freed
  // between two calls, which leads to another round instead of an error.
  for (int attempt = 0; attempt < max_attempts; ++attempt) {
    // Tried first even when an old file is to be kept, since a free name needs no more than this.
    if (rule != existing::replace) {
      if (rename_no_replace(descriptor_, temporary, target)) {
        result.ok = true;
        return result;
      }
      if (errno != EEXIST) return abandon(errno);
      if (rule == existing::refuse) {
        result.exists = true;
        return abandon(EEXIST);
      }
    }
    // The entry may have changed since the first check, and the renames below would displace a
    // link or a pipe without complaint.
    if (std::optional<std::string> why = foreign()) {
      ::unlinkat(descriptor_, temporary.c_str(), 0);
      result.exists = true;
      return refuse(std::move(*why));
    }
    if (rule == existing::replace) {
      if (::renameat(descriptor_, temporary.c_str(), descriptor_, target.c_str()) != 0) return abandon(errno);
      result.ok = true;
      return result;
    }
    // Only the rule that keeps the old file gets this far.
    if (swap_in(temporary, target, copied, result)) return result;
    // The old file went away before the exchange, so the next round can try the free name.
    if (errno == ENOENT) continue;
    if (errno != EINVAL && errno != ENOSYS) return abandon(errno);
    // A file system without the exchange.
    const placed moved = keep_aside(name);
    if (!moved.ok) {
      ::unlinkat(descriptor_, temporary.c_str(), 0);
      result.exists = moved.exists;
      result.error = moved.error;
      return result;
    }
    // A later round may find nothing to move and report no name; the one already noted must
    // survive that.
    if (!moved.kept_as.empty()) result.kept_as = moved.kept_as;
  }
  return abandon(EBUSY);
}

// Exchanges the new file with the old one in one step and then deals with the old file, now under
// the temporary name. False means that nothing was exchanged and errno says why. True means that
// the new file is in place, while `result` tells whether the old one could be kept.
bool output_folder::swap_in(const std::string& temporary, const std::string& target,
                            const std::optional<file_identity>& copied, placed& result) const {
  if (::renameat2(descriptor_, temporary.c_str(), descriptor_, target.c_str(), RENAME_EXCHANGE) != 0) return false;
  struct stat status {};
  // Checked after the exchange, so the file examined is the one really displaced. If it is the
  // file copy_aside() copied, its content already has an "_Old" name and the original can go; a
  // file put there since then is kept below.
  if (copied && ::fstatat(descriptor_, temporary.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
      file_identity{status.st_dev, status.st_ino} == *copied) {
    ::unlinkat(descriptor_, temporary.c_str(), 0);
    result.ok = true;
    return true;
  }
  const placed moved = move_to_old(temporary, target);
  result.ok = moved.ok;
  result.error = moved.error;
  result.kept_as = moved.kept_as;
  return true;
}

// True only for a regular file, with `status` filled. On false, `result` is already what the
// caller should return: an error for a bad name or a failed lookup, `exists` as well for something
// that is no regular file.
bool output_folder::regular_entry(std::string_view name, struct stat& status, placed& result) const {
  if (!plain_name(name)) {
    result.error = entry_path(path_, name) + ": not a name inside " + path_.string();
    return false;
  }
  if (::fstatat(descriptor_, std::string(name).c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
    // A missing entry is a success for the callers, as there is nothing to keep.
    result.ok = errno == ENOENT;
    if (!result.ok) result.error = entry_path(path_, name) + ": " + reason(errno);
    return false;
  }
  if (!S_ISREG(status.st_mode)) {
    result.exists = true;
    result.error = entry_path(path_, name) + ": " + foreign_text(status.st_mode);
    return false;
  }
  return true;
}

output_folder::placed output_folder::keep_aside(std::string_view name) const {
  placed result;
  struct stat status {};
  if (!regular_entry(name, status, result)) return result;
  return move_to_old(std::string(name), name);
}

// `from` is the entry to move and `name` the one its "_Old" name is built from. They differ after
// an exchange, when the old file sits under the temporary name.
output_folder::placed output_folder::move_to_old(const std::string& from, std::string_view name) const {
  placed result;
  // The first free "_Old" name; a file another writer moves away first is already kept.
  for (int number = 0;; ++number) {
    const std::string old = old_file_name(name, number);
    if (rename_no_replace(descriptor_, from, old)) {
      result.kept_as = old;
      break;
    }
    // Leaves kept_as unset but still reports success.
    if (errno == ENOENT) break;
    if (errno != EEXIST) {
      result.error = entry_path(path_, name) + ": " + reason(errno);
      return result;
    }
  }
  result.ok = true;
  return result;
}

output_folder::placed output_folder::copy_aside(std::string_view name, std::uintmax_t max_bytes,
                                                std::optional<file_identity>& copied) const {
  placed result;
  // Cleared first, so the caller holds no identity from an earlier call if this one fails or moves
  // the file.
  copied.reset();
  const std::string target(name);
  const auto failed = [&](int code) {
    result.error = entry_path(path_, name) + ": " + reason(code);
    return result;
  };
  struct stat status {};
  if (!regular_entry(name, status, result)) return result;
  // Too large to read into memory, so the file itself is moved. `copied` stays empty, and the name
  // is free for the write that follows.
  if (static_cast<std::uintmax_t>(status.st_size) > max_bytes) return move_to_old(target, name);
  // Opened without following a link or waiting on a pipe, and checked again once open: the name
  // may have been given to something else meanwhile.
  const int source = ::openat(descriptor_, target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (source < 0) return failed(errno);
  std::string bytes;
  int failure = 0;
  if (::fstat(source, &status) != 0) {
    // The size is checked again on the open file, because it decides how much memory is taken
    // below.
    failure = errno;
  } else if (!S_ISREG(status.st_mode) || static_cast<std::uintmax_t>(status.st_size) > max_bytes) {
    failure = EBUSY;
  } else {
    bytes.resize(static_cast<std::size_t>(status.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t got = ::read(source, bytes.data() + done, bytes.size() - done);
      if (got < 0 && errno == EINTR) continue;
      // A read of 0 before the expected size means the file shrank while being read. That counts
      // as an error, so a partial copy is not passed off as the kept file.
      if (got <= 0) {
        failure = got < 0 ? errno : EIO;
        break;
      }
      done += static_cast<std::size_t>(got);
    }
  }
  ::close(source);
  if (failure != 0) return failed(failure);
  for (int number = 0;; ++number) {
    const std::string old = old_file_name(name, number);
    // The refuse rule keeps earlier "_Old" files: with "a_Old.txt" taken, the next try is
    // "a_Old1.txt". Only a taken name moves on to the next number; other failures end the search.
    placed copy = write(old, bytes, existing::refuse);
    if (!copy.ok && copy.exists) continue;
    if (!copy.ok) return copy;
    // write() creates files with 0666 less the umask, so the original's permission bits are put on
    // the copy here.
    if (::fchmodat(descriptor_, old.c_str(), status.st_mode & 07777, 0) != 0) return failed(errno);
    result.kept_as = old;
    break;
  }
  // Set only once the copy is complete, because swap_in() deletes the original on the strength of
  // it. The numbers come from the opened file, so they name the one whose bytes were read.
  copied = file_identity{status.st_dev, status.st_ino};
  result.ok = true;
  return result;
}

bool output_folder::sync(std::string& error) const {
  // Flushes the whole file system that holds the folder, so one call after a series of writes
  // covers their contents and their renames.
  if (::syncfs(descriptor_) == 0) return true;
  error = "cannot flush " + path_.string() + ": " + reason(errno);
  return false;
}

}  // namespace platform
