#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A folder the program fills with files of its own making (a batch run's outputs, a Word import's
// equations and pictures). Every name is taken inside the folder, through the folder's descriptor:
// - a file is made under a fresh hidden name with exclusive creation, so no two writers share
//   it, and renamed to its name only once all its bytes are written;
// - nothing at a name is ever opened, read or followed: a link (to anywhere, or nowhere), a pipe or
//   a device standing there is left alone and the write refused, naming what stood there;
// - a regular file standing at the name is refused, replaced, or kept aside under "<stem>_Old<ext>"
//   ("<stem>_Old1<ext>", ...), each step atomic, so that writers running side by side into one
//   folder never lose or overwrite a file another made.
// Files are not flushed one by one; sync() flushes the folder's file system once, at the end.
class output_folder {
 public:
  // What happens to a regular file that already has the name.
  enum class existing { refuse, replace, keep_aside };

  // Opens the folder; `follow_link` says whether the folder's own name may be a link (a folder
  // the user named) or must be a folder itself (one the program names inside another). Nothing
  // with `error` set ("cannot open the folder <path>: <reason>") when it is no folder.
  static std::optional<output_folder> open(const std::filesystem::path& folder, bool follow_link, std::string& error);
  // The folder `name` inside this one, made when missing; never through a link.
  std::optional<output_folder> subfolder(std::string_view name, std::string& error) const;

  output_folder(output_folder&& other) noexcept;
  output_folder& operator=(output_folder&& other) noexcept;
  output_folder(const output_folder&) = delete;
  output_folder& operator=(const output_folder&) = delete;
  ~output_folder();

  const std::filesystem::path& path() const { return path_; }

  // Which file stood at a name when it was copied aside.
  struct file_identity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const file_identity&) const = default;
  };

  // Whether anything (a file, a link, anything) has the name.
  bool has(std::string_view name) const;

  // What one write did: the name an old file was moved to (empty when none), or the reason the
  // write was refused ("<path>: <reason>").
  struct placed {
    bool ok = false;
    bool exists = false;  // refused because something already has the name
    std::string kept_as;
    std::string error;
  };
  // Under keep_aside, the file `copied` names (one copy_aside kept) is replaced without being kept
  // again; any other file at the name is moved aside first.
  placed write(std::string_view name, std::string_view bytes, existing rule,
               std::optional<file_identity> copied = std::nullopt) const;
  // Moves the regular file at the name to the first free "_Old" name (`kept_as`); nothing to do
  // when the name is free. Anything else at the name is refused.
  placed keep_aside(std::string_view name) const;
  // Copies the regular file at the name, with its permissions, to the first free "_Old" name and
  // tells which file it copied; one larger than `max_bytes` is moved there instead of read.
  placed copy_aside(std::string_view name, std::uintmax_t max_bytes, std::optional<file_identity>& copied) const;

  // Flushes everything written on the folder's file system to disk; false with the reason.
  bool sync(std::string& error) const;

 private:
  // Moves `from` to the first free "_Old" name of `name`.
  placed move_to_old(const std::string& from, std::string_view name) const;
  // Looks a name up without following a link: true for a regular file (its status filled in); false
  // with result.ok for nothing there, or with the refusal in result.
  bool regular_entry(std::string_view name, struct stat& status, placed& result) const;
  // Swaps the temporary file in for the file at the name, so the name never stands empty while
  // writers side by side take it, then moves that file to an "_Old" name, unless it is the file
  // `copied` names, which copy_aside already kept. False with errno when nothing was swapped
  // (ENOENT: the name is free; EINVAL: the file system has no exchange).
  bool swap_in(const std::string& temporary, const std::string& target, const std::optional<file_identity>& copied,
               placed& result) const;

  output_folder(int descriptor, std::filesystem::path path) : descriptor_(descriptor), path_(std::move(path)) {}

  int descriptor_ = -1;
  std::filesystem::path path_;
};

// The name a file is kept aside under: "<stem>_Old<ext>" for number 0, "<stem>_Old<number><ext>"
// after it; the extension runs from the name's last dot.
std::string old_file_name(std::string_view name, int number);

}  // namespace platform
