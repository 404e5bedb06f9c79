#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <unzip.h>

// A .docx package (a ZIP archive), opened once: the member index is read when the package is
// opened, and every member is then found by its exact name without another scan. A member's
// declared size is never trusted: reading stops at max_member_size, at a size above what the
// member declares, and at a compression ratio no sound part reaches (a zip bomb; XML parts of real
// documents stay far below it). Where two members share a name, the first one counts.
class CDocxPackage {
 public:
  static constexpr std::size_t max_member_size = std::size_t{64} << 20;
  static constexpr std::size_t max_members = 65536;
  static constexpr std::uint64_t max_compression_ratio = 256;

  explicit CDocxPackage(const std::string& path);
  ~CDocxPackage();
  CDocxPackage(const CDocxPackage&) = delete;
  CDocxPackage& operator=(const CDocxPackage&) = delete;

  // false when the file is no ZIP archive.
  bool IsOpen() const { return zip != nullptr; }
  // The size of the package file in bytes.
  std::uint64_t FileSize() const { return fileSize; }
  // The member's bytes; false when it is absent, damaged or over a cap.
  bool Read(const std::string& member, std::vector<std::uint8_t>& out);
  bool ReadText(const std::string& member, std::string& out);

 private:
  unzFile zip = nullptr;
  std::uint64_t fileSize = 0;
  std::unordered_map<std::string, unz64_file_pos> index;
};
