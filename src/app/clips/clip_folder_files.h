#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The clip files of one clips folder: each clip is "<name>.qjc" (a u32 little-endian byte count,
// then that many bytes of own text) and the hidden "Clips.lst" keeps the order, one name per line.

inline constexpr std::string_view clip_extension = ".qjc";
inline constexpr std::string_view clip_list_name = "Clips.lst";
// Larger clip files are not read; a clip is one equation, far below this.
inline constexpr std::size_t max_clip_file_size = std::size_t{16} << 20;
inline constexpr std::size_t max_clip_list_size = std::size_t{1} << 20;

// The text of a clip file's bytes; nothing when they are shorter than the length word or their
// length is not exactly the word plus four.
std::optional<std::string> parse_clip_bytes(std::string_view bytes);
std::string pack_clip_bytes(std::string_view text);

// The names of a "Clips.lst": lines ended by LF lower-cased and cut at their first NUL, a last
// line without LF as it stands; empty lines dropped.
std::vector<std::string> parse_clip_list(std::string_view bytes);
std::string pack_clip_list(const std::vector<std::string>& names);

// The clip name of a file: its name without ".qjc" (in any case), lower-cased; nothing for
// another extension.
std::optional<std::string> clip_name_from_path(const std::filesystem::path& path);

// Whether a typed name can name a clip or a clip folder: not empty, no "/" or "\", not "." or
// "..", no control bytes, and short enough for a file name with its extension.
bool is_valid_clip_name(std::string_view name);

struct loaded_clip {
  std::string name;
  std::string text;
  std::filesystem::path file;  // the file as found, whose name may differ in case
};

struct clip_folder_contents {
  std::vector<loaded_clip> clips;
  std::vector<std::filesystem::path> damaged;  // ".qjc" files that are no clips
};

// The clips of a folder: the names of its list first, in list order and each once, then the
// other ".qjc" files in the order the folder gives them. Names match their file whatever the
// case of the file's name.
clip_folder_contents load_clip_folder(const std::filesystem::path& folder);

// Writes a clip file or the folder's list whole or not at all (a temporary file renamed over it).
bool write_clip_file(const std::filesystem::path& file, std::string_view text);
bool write_clip_list(const std::filesystem::path& folder, const std::vector<std::string>& names);

// The first base + "-" + n (n = 1, 2, ...) without a file in the folder; nothing when the folder
// is missing or no name is free within the first million.
std::optional<std::string> make_clip_name(const std::filesystem::path& folder, std::string_view base);
// The base of a new clip's name: the first clip is "clip-1", never a bare "-1".
inline constexpr std::string_view new_clip_base = "clip";

// Sorts names as the clips palette does: A-Z lower-cased, compared bytewise; descending when asked.
// Answers the new order as indices into the names given.
std::vector<std::size_t> clip_sort_order(const std::vector<std::string>& names, bool descending);

// The files behind the clips of the folder a clips grid shows: which file holds each clip (a file
// found with another case keeps its name), and the clips' renames, deletions and new files on disk.
class clip_folder_files {
 public:
  clip_folder_files() = default;
  explicit clip_folder_files(std::filesystem::path folder) : folder_(std::move(folder)) {}

  const std::filesystem::path& folder() const { return folder_; }
  // The clip's file: the one found or written for it, else "<name>.qjc" in the folder.
  std::filesystem::path file_of(const std::string& name) const;
  // A clip read from the folder, in the file it was found in.
  void add_found(const std::string& name, std::filesystem::path file) { files_[name] = std::move(file); }
  // A new clip: its file is written unless the name has one already.
  void add_new(const std::string& name, std::string_view text);
  // Renames the clip's file; false, and nothing changed, when the name cannot name a clip, a file
  // has it already, or the rename fails.
  bool rename(const std::string& old_name, const std::string& new_name);
  // Deletes the clip's file; false, and the clip kept, when that fails.
  bool remove(const std::string& name);

 private:
  std::filesystem::path folder_;
  std::map<std::string, std::filesystem::path> files_;
};
