/*
 * Reads members of a zip package into memory through minizip. The constructor lists the archive
 * once and maps names to positions; Read jumps to a position and inflates the member, and ReadText
 * builds on Read. Reads share the current position of the one zip handle, so they must not
 * overlap.
 */
#include "convert/word/docx_package.h"

#include <array>
#include <filesystem>
#include <system_error>

CDocxPackage::CDocxPackage(const std::string& path) {
  zip = unzOpen64(path.c_str());
  if (zip == nullptr) return;
  std::error_code error;
  fileSize = std::filesystem::file_size(path, error);
  if (error) fileSize = 0;
  int step = unzGoToFirstFile(zip);
  for (std::size_t count = 0; step == UNZ_OK && count < max_members; ++count) {
    std::array<char, 260> name{};
    unz_file_info64 info{};
    unz64_file_pos position{};
    if (unzGetCurrentFileInfo64(zip, &info, name.data(), name.size() - 1, nullptr, 0, nullptr, 0) != UNZ_OK ||
        unzGetFilePos64(zip, &position) != UNZ_OK) {
      break;
    }
    // A name longer than the buffer is cut and names no member.
    if (info.size_filename < name.size() - 1) index.emplace(name.data(), position);
    step = unzGoToNextFile(zip);
  }
}

CDocxPackage::~CDocxPackage() {
  if (zip != nullptr) unzClose(zip);
}

bool CDocxPackage::Read(const std::string& member, std::vector<std::uint8_t>& out) {
  const auto found = index.find(member);
  if (found == index.end() || unzGoToFilePos64(zip, &found->second) != UNZ_OK) return false;
  unz_file_info64 info{};
  if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
  const std::uint64_t declared = info.uncompressed_size;
  // Adding 1 keeps the limit above zero for a compressed size of 0.
  if (declared > max_member_size || declared > (info.compressed_size + 1) * max_compression_ratio) return false;
  if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
  std::vector<std::uint8_t> bytes;
  std::array<std::uint8_t, 16384> chunk{};
  bool ok = true;
  for (;;) {
    const int got = unzReadCurrentFile(zip, chunk.data(), static_cast<unsigned>(chunk.size()));
    // The declared size may be wrong, so it is checked before each chunk is added and bytes never
    // grows past it.
    if (got < 0 || bytes.size() + static_cast<std::size_t>(got) > declared) {
      ok = false;
      break;
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
  }
  // unzCloseCurrentFile checks the CRC once the member was read to its end.
  if (unzCloseCurrentFile(zip) != UNZ_OK || !ok || bytes.size() != declared) return false;
  // Assigned only now, so a failed read leaves out unchanged.
  out = std::move(bytes);
  return true;
}

bool CDocxPackage::ReadText(const std::string& member, std::string& out) {
  std::vector<std::uint8_t> bytes;
  if (!Read(member, bytes)) return false;
  out.assign(bytes.begin(), bytes.end());
  return true;
}
