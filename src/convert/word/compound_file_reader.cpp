/*
 * Unpacks a compound file held in memory into directory entries with their stream bytes. Read
 * takes the steps in a fixed order: header, FAT, mini FAT, directory with the root's data, then
 * the streams, because each step walks tables the earlier ones filled. All chain walks share the
 * record of used sectors, so a sector can belong to one chain only; that stops loops and overlaps.
 * A failure sets the caller's code and returns before the reader is marked open. The find methods
 * then search the flat list of entries, without regard to the storage an entry lies in.
 */
#include "convert/word/compound_file_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "convert/word/word_import_status.h"

namespace {

constexpr std::array<std::uint8_t, 8> signature = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::size_t header_size = 512;
constexpr std::size_t entry_size = 128;
// The numbers start at 0x4C and fill the header exactly: 76 + 109 * 4 = 512.
constexpr std::size_t header_difat_count = 109;
constexpr std::uint32_t end_of_chain = 0xFFFFFFFE;
constexpr std::uint32_t max_regular_sector = 0xFFFFFFFA;

std::uint32_t u32_at(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
         std::uint32_t{bytes[3]} << 24;
}

// Reads the whole file; code 4 when it cannot be opened, 6 on a read error, 1 when too big.
bool read_file(const std::string& path, std::vector<std::uint8_t>& bytes, int& code) {
  std::FILE* const in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) {
    code = word_error_open_file;
    return false;
  }
  std::uint8_t buffer[65536];
  bool ok = true;
  for (;;) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, in);
    bytes.insert(bytes.end(), buffer, buffer + got);
    // Checked after each block, so a file that is too big costs at most one buffer beyond the
    // limit.
    if (bytes.size() > CCompoundFileReader::max_file_size) {
      code = word_error_memory;
      ok = false;
      break;
    }
    // A short block means the end of the file or an error; only ferror tells them apart.
    if (got < sizeof buffer) {
      if (std::ferror(in) != 0) {
        code = word_error_read;
        ok = false;
      }
      break;
    }
  }
  std::fclose(in);
  return ok;
}

}  // namespace

// Takes at most 32 little-endian UTF-16 units from the first 64 bytes and stops at a zero unit, so
// a name without a terminator still ends.
std::u16string CCompoundEntry::Name() const {
  std::u16string name;
  for (std::size_t i = 0; i + 1 < 64; i += 2) {
    const auto unit = static_cast<char16_t>(raw[i] | raw[i + 1] << 8);
    if (unit == 0) break;
    name.push_back(unit);
  }
  return name;
}

// No bounds check: at + 4 must stay within the raw entry.
std::uint32_t CCompoundEntry::U32(std::size_t at) const { return u32_at(raw.data() + at); }

// The code is written only on failure, so the caller gives it its success value beforehand.
CCompoundFileReader::CCompoundFileReader(const std::string& path, int& code) {
  if (!read_file(path, file, code)) return;
  Read(code);
}

CCompoundFileReader::CCompoundFileReader(std::vector<std::uint8_t> bytes, int& code) : file(std::move(bytes)) {
  if (file.size() > max_file_size) {
    code = word_error_memory;
    return;
  }
  Read(code);
}

std::uint32_t CCompoundFileReader::HeaderU32(std::size_t at) const { return u32_at(file.data() + at); }

// Counts whole sectors only, so a cut-off last sector is out of range for every chain. It needs a
// file of at least header_size bytes and sectorSize already set; Read ensures both.
std::size_t CCompoundFileReader::SectorCount() const { return (file.size() - header_size) / sectorSize; }

void CCompoundFileReader::Read(int& code) {
  // The size test comes first: the signature comparison and the header reads below have no bounds
  // checks of their own.
  if (file.size() < header_size || !std::equal(signature.begin(), signature.end(), file.begin())) {
    code = word_error_not_compound;
    return;
  }
  const std::uint8_t sectorShift = file[0x1E];
  const std::uint8_t miniShift = file[0x20];
  // The published format knows 512- and 4096-byte sectors and 64-byte mini sectors only.
  if ((sectorShift != 9 && sectorShift != 12) || miniShift != 6) {
    code = word_error_not_compound;
    return;
  }
  // Shift 9 gives 512 bytes, 12 gives 4096, and the mini shift 6 gives 64.
  sectorSize = std::size_t{1} << sectorShift;
  miniSectorSize = std::size_t{1} << miniShift;
  // Has to precede every ReadChain call, since it fills the FAT and resets the record of used
  // sectors.
  if (!ReadFat()) {
    code = word_error_not_compound;
    return;
  }
  // The mini FAT's chain, its length bounded by the sectors the header gives it.
  std::vector<std::uint8_t> miniFatBytes;
  const std::uint32_t miniFatSectors = HeaderU32(0x40);
  if (miniFatSectors > SectorCount()) {
    code = word_error_not_compound;
    return;
  }
  // With no mini FAT sectors the table stays empty, and any mini sector number is then out of
  // range.
  if (miniFatSectors > 0 && !ReadChain(HeaderU32(0x3C), miniFatBytes, std::size_t{miniFatSectors} * sectorSize)) {
    code = word_error_not_compound;
    return;
  }
  for (std::size_t at = 0; at + 4 <= miniFatBytes.size(); at += 4) miniFat.push_back(u32_at(&miniFatBytes[at]));

  std::vector<std::uint8_t> directory;
  // No length is taken from the header here; the chain's end decides, with the file's whole sector
  // count as the upper bound.
  if (!ReadChain(HeaderU32(0x30), directory, SectorCount() * sectorSize)) {
    code = word_error_not_compound;
    return;
  }
  const std::uint32_t cutoff = HeaderU32(0x38);
  for (std::size_t at = 0; at + entry_size <= directory.size(); at += entry_size) {
    CCompoundEntry entry;
    entry.id = static_cast<std::uint32_t>(at / entry_size);
    std::memcpy(entry.raw.data(), &directory[at], entry_size);
    // Unallocated entries keep their place, so that every later entry keeps its number.
    if (entry.id == 0) {
      // The first entry must be the root, whose chain holds the mini stream that the small streams
      // are cut from.
      if (entry.Type() != compound_type_root ||
          !ReadChain(entry.StartSector(), entry.data, std::min<std::size_t>(entry.Size(), file.size()))) {
        code = word_error_not_compound;
        return;
      }
      entry.hasData = true;
    }
    entries.push_back(std::move(entry));
  }
  if (entries.empty()) {
    code = word_error_not_compound;
    return;
  }
  // Taken only now that the list has stopped growing; an earlier pointer would dangle once
  // push_back moved the entries.
  miniStream = &entries.front().data;
  // Every sector holds one stream's bytes, so streams that share sectors (a forged directory) could
  // otherwise copy the file many times over.
  std::size_t total = miniStream->size();
  for (CCompoundEntry& entry : entries) {
    if (entry.id == 0 || entry.Type() != compound_type_stream) continue;
    // With a cutoff of 4096, a stream of 4095 bytes lies in the mini stream and one of 4096 bytes
    // in regular sectors.
    const bool inMini = entry.Size() < cutoff;
    const bool read = inMini ? ReadMiniChain(entry.StartSector(), entry.data, entry.Size())
                             : ReadChain(entry.StartSector(), entry.data, entry.Size());
    total += entry.data.size();
    // The bound is twice the file because small streams are held twice, once in the mini stream
    // and once in their own entry.
    if (!read || total > 2 * file.size()) {
      code = word_error_not_compound;
      return;
    }
    // Set for an empty stream as well, so it tells a stream that was read from an entry that has
    // none.
    entry.hasData = true;
  }
  open = true;
}

// Gathers the numbers of the FAT's sectors, then joins those sectors into one table in which
// fat[n] is the sector that follows n. The claimed count is checked against the file first, which
// also bounds the reserve below.
bool CCompoundFileReader::ReadFat() {
  const std::uint32_t fatSectors = HeaderU32(0x2C);
  if (fatSectors > SectorCount()) return false;
  // The FAT's sector numbers: 109 in the header, the rest along the DIFAT chain.
  std::vector<std::uint32_t> fatSectorList;
  for (std::size_t j = 0; j < header_difat_count && fatSectorList.size() < fatSectors; ++j) {
    fatSectorList.push_back(HeaderU32(0x4C + 4 * j));
  }
  sectorUsed.assign(SectorCount(), false);
  std::uint32_t difat = HeaderU32(0x44);
  const std::uint32_t difatSectors = HeaderU32(0x48);
  // The last value of a DIFAT sector is the number of the next one, so 512 bytes hold 127 FAT
  // sector numbers. A FAT of 200 sectors takes 109 from the header and 91 from one DIFAT sector.
  const std::size_t perDifat = sectorSize / 4 - 1;
  for (std::uint32_t k = 0; fatSectorList.size() < fatSectors; ++k) {
    // The used mark ends a DIFAT chain that loops back on itself.
    if (k >= difatSectors || difat >= SectorCount() || sectorUsed[difat]) return false;
    sectorUsed[difat] = true;
    const std::uint8_t* const sector = file.data() + header_size + std::size_t{difat} * sectorSize;
    for (std::size_t j = 0; j < perDifat && fatSectorList.size() < fatSectors; ++j) {
      fatSectorList.push_back(u32_at(sector + 4 * j));
    }
    difat = u32_at(sector + 4 * perDifat);
  }
  fat.reserve(fatSectorList.size() * (sectorSize / 4));
  for (const std::uint32_t sector : fatSectorList) {
    if (sector >= SectorCount() || sectorUsed[sector]) return false;
    // Marking the FAT's own sectors keeps a stream's chain from claiming them.
    sectorUsed[sector] = true;
    const std::uint8_t* const bytes = file.data() + header_size + std::size_t{sector} * sectorSize;
    for (std::size_t j = 0; j < sectorSize / 4; ++j) fat.push_back(u32_at(bytes + 4 * j));
  }
  return true;
}

// Appends up to limit bytes of the chain from start. A chain that ends early keeps what it had;
// a sector outside the FAT or the file, or one that another chain (or this one) already holds, is
// damage.
bool CCompoundFileReader::ReadChain(std::uint32_t start, std::vector<std::uint8_t>& out, std::size_t limit) {
  // A limit of 0 reads nothing and succeeds whatever the start, which suits empty streams.
  std::uint32_t sector = start;
  while (sector != end_of_chain && out.size() < limit) {
    if (sector > max_regular_sector || sector >= fat.size() || sector >= SectorCount() || sectorUsed[sector]) {
      return false;
    }
    // Marked before moving on, so a chain that returns to this sector fails at the check above.
    sectorUsed[sector] = true;
    // The last sector may be taken in part: a limit of 700 takes 512 bytes, then 188.
    const std::size_t take = std::min(limit - out.size(), sectorSize);
    const std::uint8_t* const bytes = file.data() + header_size + std::size_t{sector} * sectorSize;
    out.insert(out.end(), bytes, bytes + take);
    sector = fat[sector];
  }
  return true;
}

// Walks like ReadChain, but through the mini FAT and over the root's data, with its own record of
// used mini sectors.
bool CCompoundFileReader::ReadMiniChain(std::uint32_t start, std::vector<std::uint8_t>& out,
                                        std::size_t limit) {
  std::uint32_t sector = start;
  const std::size_t miniSectors = miniStream->size() / miniSectorSize;
  // The first call sizes the record; later calls change nothing, because the mini stream keeps its
  // size.
  miniSectorUsed.resize(miniSectors, false);
  while (sector != end_of_chain && out.size() < limit) {
    if (sector >= miniFat.size() || sector >= miniSectors || miniSectorUsed[sector]) return false;
    miniSectorUsed[sector] = true;
    const std::size_t take = std::min(limit - out.size(), miniSectorSize);
    const std::uint8_t* const bytes = miniStream->data() + std::size_t{sector} * miniSectorSize;
    out.insert(out.end(), bytes, bytes + take);
    sector = miniFat[sector];
  }
  return true;
}

// Goes by directory order and exact, case-sensitive names; where several entries share a name, the
// first wins.
const CCompoundEntry* CCompoundFileReader::FindEntry(std::u16string_view name) const {
  for (const CCompoundEntry& entry : entries) {
    if (entry.Type() != compound_type_unallocated && entry.Name() == name) return &entry;
  }
  return nullptr;
}

// Scans to the end, so that the last of several entries with the same name wins.
const CCompoundEntry* CCompoundFileReader::FindLastEntry(std::u16string_view name) const {
  const CCompoundEntry* found = nullptr;
  for (const CCompoundEntry& entry : entries) {
    if (entry.Type() != compound_type_unallocated && entry.Name() == name) found = &entry;
  }
  return found;
}

// The id is the index itself, which works because unallocated entries keep their place in the
// list.
const CCompoundEntry* CCompoundFileReader::GetEntryById(std::uint32_t id) const {
  if (id >= entries.size() || entries[id].Type() == compound_type_unallocated) return nullptr;
  return &entries[id];
}
