#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One 128-byte directory entry as stored, with the stream's bytes when it is a stream (or the root,
// whose bytes are the mini stream). id is the entry's number in the directory, the number that
// sibling and child links use.
struct CCompoundEntry {
  std::uint32_t id = 0;
  std::array<std::uint8_t, 128> raw{};
  std::vector<std::uint8_t> data;
  bool hasData = false;

  std::u16string Name() const;
  std::uint8_t Type() const { return raw[0x42]; }
  std::uint32_t LeftSibling() const { return U32(0x44); }
  std::uint32_t RightSibling() const { return U32(0x48); }
  std::uint32_t Child() const { return U32(0x4C); }
  const std::uint8_t* ClassId() const { return raw.data() + 0x50; }
  std::uint32_t StartSector() const { return U32(0x74); }
  std::uint32_t Size() const { return U32(0x78); }
  std::uint32_t U32(std::size_t at) const;
};

inline constexpr std::uint32_t compound_no_entry = 0xFFFFFFFF;
inline constexpr std::uint8_t compound_type_unallocated = 0;
inline constexpr std::uint8_t compound_type_storage = 1;
inline constexpr std::uint8_t compound_type_stream = 2;
inline constexpr std::uint8_t compound_type_root = 5;

// Reads a whole compound binary file (FAT with its DIFAT chain, mini FAT, directory, every stream)
// into memory and answers lookups by name and by entry id. Every sector number is checked against
// the FAT and the file, every chain is walked at most once per sector, and a damaged file leaves
// the reader closed with code 2 (also: 4 cannot open, 6 read error, 1 too big).
class CCompoundFileReader {
 public:
  CCompoundFileReader(const std::string& path, int& code);
  CCompoundFileReader(std::vector<std::uint8_t> bytes, int& code);

  bool IsOpen() const { return open; }
  // The first stream or storage whose whole name is name; null when none.
  const CCompoundEntry* FindEntry(std::u16string_view name) const;
  // The same, taking the last entry of that name.
  const CCompoundEntry* FindLastEntry(std::u16string_view name) const;
  const CCompoundEntry* GetEntryById(std::uint32_t id) const;
  const std::vector<CCompoundEntry>& Entries() const { return entries; }

  // Files above this size are refused with code 1.
  static constexpr std::size_t max_file_size = std::size_t{1} << 30;

 private:
  void Read(int& code);
  bool ReadFat();
  bool ReadChain(std::uint32_t start, std::vector<std::uint8_t>& out, std::size_t limit);
  bool ReadMiniChain(std::uint32_t start, std::vector<std::uint8_t>& out, std::size_t limit);
  std::uint32_t HeaderU32(std::size_t at) const;
  std::size_t SectorCount() const;

  std::vector<std::uint8_t> file;
  bool open = false;
  std::size_t sectorSize = 512;
  std::size_t miniSectorSize = 64;
  std::vector<std::uint32_t> fat;
  std::vector<std::uint32_t> miniFat;
  std::vector<CCompoundEntry> entries;
  const std::vector<std::uint8_t>* miniStream = nullptr;
  // Each sector belongs to one chain; a sector met twice is a cycle or a cross-linked chain.
  std::vector<bool> sectorUsed;
  std::vector<bool> miniSectorUsed;
};
