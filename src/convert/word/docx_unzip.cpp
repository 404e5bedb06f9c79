#include "convert/word/docx_unzip.h"

#include <unzip.h>

#include <array>

namespace {

// Reads the member into out; false when it is absent, damaged or over a cap.
bool read_member(const std::string& archive, const std::string& member, std::vector<std::uint8_t>& out) {
  const unzFile zip = unzOpen(archive.c_str());
  if (zip == nullptr) return false;
  bool found = false;
  bool ok = false;
  int step = unzGoToFirstFile(zip);
  for (std::size_t index = 0; step == UNZ_OK && index < max_members && !found; ++index) {
    std::array<char, 260> name{};
    unz_file_info info{};
    if (unzGetCurrentFileInfo(zip, &info, name.data(), name.size() - 1, nullptr, 0, nullptr, 0) != UNZ_OK) break;
    // A name longer than the buffer is cut; compare the whole name only.
    if (info.size_filename < name.size() - 1 && member == name.data()) {
      found = true;
      const std::uint64_t declared = info.uncompressed_size;
      const std::uint64_t stored = info.compressed_size;
      if (declared > max_member_size || declared > (stored + 1) * max_compression_ratio) break;
      if (unzOpenCurrentFile(zip) != UNZ_OK) break;
      std::array<std::uint8_t, 16384> chunk{};
      ok = true;
      for (;;) {
        const int got = unzReadCurrentFile(zip, chunk.data(), static_cast<unsigned>(chunk.size()));
        if (got < 0 || out.size() + static_cast<std::size_t>(got) > declared) {
          ok = false;
          break;
        }
        if (got == 0) break;
        out.insert(out.end(), chunk.begin(), chunk.begin() + got);
      }
      // unzCloseCurrentFile checks the CRC once the member was read to its end.
      if (unzCloseCurrentFile(zip) != UNZ_OK || out.size() != declared) ok = false;
    } else {
      step = unzGoToNextFile(zip);
    }
  }
  return unzClose(zip) == UNZ_OK && ok;
}

}  // namespace

bool UnzipMemberToString(const std::string& archive, const std::string& member, std::string& out) {
  std::vector<std::uint8_t> bytes;
  if (!read_member(archive, member, bytes)) return false;
  out.append(bytes.begin(), bytes.end());
  return true;
}

bool UnzipMemberToBuffer(const std::string& archive, const std::string& member, std::vector<std::uint8_t>& out) {
  std::vector<std::uint8_t> bytes;
  if (!read_member(archive, member, bytes)) return false;
  out = std::move(bytes);
  return true;
}
