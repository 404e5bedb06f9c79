/*
 * Stores clips as files in a folder and reads them back. Loading scans the directory, reads the
 * order list, takes the listed names first and then the rest, and sets files that cannot be read
 * or parsed aside as damaged. Clip names taken from files are lower-cased, so they match whatever
 * the case on disk, while clip_folder_files maps each name to its actual path. That map follows
 * the disk: a rename or deletion changes it only after the file operation has succeeded.
 */
#include "app/clips/clip_folder_files.h"

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <unordered_map>

#include "app/document/file_types.h"
#include "app/document/saved_file.h"

namespace {

constexpr std::size_t length_word_size = 4;
// Room for ".qjc" within the usual 255-byte limit of a file name.
constexpr std::size_t max_clip_name_bytes = 250;

bool has_clip_extension(std::string_view name) {
  // A file called just ".qjc" is no clip, as its name would be empty.
  if (name.size() <= clip_extension.size()) return false;
  return lower_case_path(name.substr(name.size() - clip_extension.size())) == clip_extension;
}

}  // namespace

std::optional<std::string> parse_clip_bytes(std::string_view bytes) {
  // Shorter than the word itself: no length can match, the file is damaged.
  if (bytes.size() < length_word_size) return std::nullopt;
  std::uint32_t length = 0;
  for (std::size_t i = 0; i < length_word_size; ++i) {
    // The cast to unsigned char keeps bytes from 0x80 up from being sign-extended into the higher
    // bits. The bytes 2C 01 00 00 give 0x2C + 0x100 = 300.
    length |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  }
  // The subtraction cannot wrap because the size was checked above. Four zero bytes alone are a
  // valid clip with an empty text.
  if (bytes.size() - length_word_size != length) return std::nullopt;
  return std::string(bytes.substr(length_word_size));
}

std::string pack_clip_bytes(std::string_view text) {
  const auto length = static_cast<std::uint32_t>(text.size());
  std::string bytes;
  bytes.reserve(length_word_size + text.size());
  // Low byte first, whatever the byte order of the machine: 300 is written as 2C 01 00 00.
  for (std::size_t i = 0; i < length_word_size; ++i) bytes.push_back(static_cast<char>((length >> (8 * i)) & 0xFF));
  bytes.append(text);
  return bytes;
}

std::vector<std::string> parse_clip_list(std::string_view bytes) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) {
      names.emplace_back(bytes.substr(start));
      break;
    }
    std::string_view line = bytes.substr(start, end - start);
    // Without a NUL, find answers npos and substr keeps the whole line.
    line = line.substr(0, line.find('\0'));
    if (!line.empty()) names.push_back(lower_case_path(line));
    start = end + 1;
  }
  return names;
}

std::string pack_clip_list(const std::vector<std::string>& names) {
  std::string bytes;
  for (const std::string& name : names) {
    bytes.append(name);
    bytes.push_back('\n');
  }
  return bytes;
}

std::optional<std::string> clip_name_from_path(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  if (!has_clip_extension(name)) return std::nullopt;
  return lower_case_path(name.substr(0, name.size() - clip_extension.size()));
}

bool is_valid_clip_name(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.size() > max_clip_name_bytes) return false;
  // The comparison is made on unsigned bytes so that UTF-8 names pass; as signed chars, their
  // bytes from 0x80 up would be negative and count as control bytes.
  return std::none_of(name.begin(), name.end(), [](char c) {
    return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  });
}

clip_folder_contents load_clip_folder(const std::filesystem::path& folder) {
  clip_folder_contents contents;
  // Every clip file in the folder's order, and the first of each lower-cased name.
  std::vector<std::pair<std::string, std::filesystem::path>> found;
  std::unordered_map<std::string, std::filesystem::path> by_name;
  std::error_code error;
  // The error-code forms make a missing or unreadable folder end the loop instead of throwing.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    std::optional<std::string> name = clip_name_from_path(it->path());
    if (!name) continue;
    // Where the file system tells case apart, "A.qjc" and "a.qjc" share the key "a" and only the
    // first one met is kept. The map takes a copy of the name, so it can still be moved into found
    // afterwards.
    if (by_name.emplace(*name, it->path()).second) found.emplace_back(std::move(*name), it->path());
  }
  // A list that cannot be read counts as empty, and the clips then come in folder order.
  const std::vector<std::string> listed =
      parse_clip_list(read_saved_file(folder / std::string(clip_list_name), max_clip_list_size).value_or(std::string()));

  const auto load = [&contents](const std::string& name, const std::filesystem::path& file) {
    const bool present = std::any_of(contents.clips.begin(), contents.clips.end(),
                                     [&name](const loaded_clip& clip) { return clip.name == name; });
    if (present) return;
    std::optional<std::string> text;
    // A failed read and a failed parse both leave text unset, so either way the file ends up among
    // the damaged ones.
    if (std::optional<std::string> bytes = read_saved_file(file, max_clip_file_size)) text = parse_clip_bytes(*bytes);
    if (!text) {
      contents.damaged.push_back(file);
      return;
    }
    contents.clips.push_back({name, std::move(*text), file});
  };
  // Listed names without a file are skipped. With the list b, x, a and files for a, b and c, the
  // clips come out as b, a, c.
  for (const std::string& name : listed) {
    const auto it = by_name.find(name);
    if (it != by_name.end()) load(name, it->second);
  }
  for (const auto& [name, file] : found) {
    // Looking in the list rather than in the loaded clips keeps a listed but damaged file from
    // being read and reported a second time.
    if (std::find(listed.begin(), listed.end(), name) == listed.end()) load(name, file);
  }
  return contents;
}

bool write_clip_file(const std::filesystem::path& file, std::string_view text) {
  return write_saved_file(file, pack_clip_bytes(text));
}

bool write_clip_list(const std::filesystem::path& folder, const std::vector<std::string>& names) {
  return write_saved_file(folder / std::string(clip_list_name), pack_clip_list(names));
}

std::optional<std::string> make_clip_name(const std::filesystem::path& folder, std::string_view base) {
  std::error_code error;
  // Without this check every name would seem free in a missing folder, and "-1" would be answered
  // at once.
  if (!std::filesystem::is_directory(folder, error)) return std::nullopt;
  constexpr int last_number = 1'000'000;
  for (int n = 1; n <= last_number; ++n) {
    std::string name = std::string(base) + "-" + std::to_string(n);
    // An error while looking does not count as a free name; the search goes on with the next
    // number.
    if (!std::filesystem::exists(folder / (name + std::string(clip_extension)), error) && !error) return name;
  }
  return std::nullopt;
}

std::vector<std::size_t> clip_sort_order(const std::vector<std::string>& names, bool descending) {
  std::vector<std::size_t> order(names.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::vector<std::string> keys;
  keys.reserve(names.size());
  for (const std::string& name : names) keys.push_back(lower_case_path(name));
  // std::string compares its chars as unsigned bytes (char_traits<char>::lt).
  for (std::size_t i = 0; i + 1 < order.size(); ++i) {
    for (std::size_t j = i + 1; j < order.size(); ++j) {
      const std::string& a = keys[order[i]];
      const std::string& b = keys[order[j]];
      if (descending ? a < b : b < a) std::swap(order[i], order[j]);
    }
  }
  return order;
}

std::filesystem::path clip_folder_files::file_of(const std::string& name) const {
  const auto it = files_.find(name);
  return it != files_.end() ? it->second : folder_ / (name + std::string(clip_extension));
}

void clip_folder_files::add_new(const std::string& name, std::string_view text) {
  const std::filesystem::path file = file_of(name);
  std::error_code error;
  // An existing file is left as it stands, and its text is not compared with the new one.
  if (std::filesystem::exists(file, error)) return;
  write_clip_file(file, text);
  files_[name] = file;
}

bool clip_folder_files::rename(const std::string& old_name, const std::string& new_name) {
  // A name that would leave the folder, or one taken, cannot be given.
  if (!is_valid_clip_name(new_name)) return false;
  const std::filesystem::path target = folder_ / (new_name + std::string(clip_extension));
  std::error_code error;
  // The check has to come before the rename, which can replace an existing file. On a file system
  // that ignores case, changing only the case of a name is refused too, since the target is then
  // the clip's own file.
  if (std::filesystem::exists(target, error)) return false;
  std::filesystem::rename(file_of(old_name), target, error);
  if (error) return false;
  files_.erase(old_name);
  files_[new_name] = target;
  return true;
}

bool clip_folder_files::remove(const std::string& name) {
  std::error_code error;
  // A file that is already gone is no error here, so its entry is dropped and the removal counts
  // as done.
  std::filesystem::remove(file_of(name), error);
  if (error) return false;
  files_.erase(name);
  return true;
}
