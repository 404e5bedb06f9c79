/*
 * Collects a tree of named nodes and turns it into the bytes of one compound file in memory. Nodes
 * are added under a parent's index; cutoff and gap_after must be set before build() because they
 * shape the layout. build() works out all sizes first, then hands out sector chains in file order,
 * writes the contents, and writes the FAT last, when no chain can change it any more. It also
 * fills directory_sector, start_sector and entry_id, which say nothing useful before it has run.
 */
#pragma once

// Builds small compound binary files for the Word import tests: a root, storages and streams,
// laid out as [FAT][directory][mini FAT][mini stream][streams], 512-byte sectors. Streams below
// the cutoff go to the mini stream. Tests damage the result through the offsets it reports.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace compound_test {

inline constexpr std::uint32_t no_entry = 0xFFFFFFFF;
inline constexpr std::uint32_t end_of_chain = 0xFFFFFFFE;
inline constexpr std::uint32_t fat_sector_mark = 0xFFFFFFFD;
inline constexpr std::uint32_t free_sector = 0xFFFFFFFF;

struct node {
  std::u16string name;
  std::uint8_t type = 2;  // 1 storage, 2 stream
  std::array<std::uint8_t, 16> class_id{};
  std::vector<std::uint8_t> bytes;
  std::vector<std::size_t> children;  // indices into the builder's nodes, in sibling order
};

// Little-endian and in place: the vector must already reach at + 2, and bits above the low 16 are
// dropped. 0xFFFE becomes FE FF.
inline void put_u16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  out[at] = static_cast<std::uint8_t>(value);
  out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void put_u32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

class builder {
 public:
  // Node 0 is the root storage.
  builder() { nodes.push_back(node{u"Root Entry", 5, {}, {}, {}}); }

  // The parent is an index, not a reference, because push_back may move the nodes. It must name an
  // existing node.
  std::size_t add(std::size_t parent, node child) {
    nodes.push_back(std::move(child));
    nodes[parent].children.push_back(nodes.size() - 1);
    return nodes.size() - 1;
  }
  std::size_t stream(std::size_t parent, std::u16string name, std::vector<std::uint8_t> bytes) {
    return add(parent, node{std::move(name), 2, {}, std::move(bytes), {}});
  }
  std::size_t storage(std::size_t parent, std::u16string name, std::array<std::uint8_t, 16> class_id = {}) {
    return add(parent, node{std::move(name), 1, class_id, {}, {}});
  }

  // Also written to the header, so a reader splits the streams at the same size as the layout
  // does.
  std::uint32_t cutoff = 4096;
  // Entries that stand unallocated in the directory right after the entry of that node.
  std::vector<std::size_t> gap_after;

  // Filled by build(): where things went.
  std::size_t directory_sector = 0;
  std::vector<std::uint32_t> start_sector;  // per node, for regular streams
  // Differs from the node index behind a gap, so links and offsets must go through it.
  std::vector<std::uint32_t> entry_id;      // per node

  std::vector<std::uint8_t> build() {
    constexpr std::size_t sector = 512;
    constexpr std::size_t mini = 64;
    // Directory ids: nodes in order, with the gaps.
    entry_id.assign(nodes.size(), 0);
    std::uint32_t id = 0;
    // With three nodes and gap_after = {1} the ids are 0, 1 and 3, and entries becomes 4. A node
    // listed twice leaves two gaps.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      entry_id[i] = id++;
      for (const std::size_t after : gap_after) {
        if (after == i) ++id;
      }
    }
    const std::size_t entries = id;
    // The mini stream and the regular streams.
    std::vector<std::uint8_t> mini_stream;
    std::vector<std::uint32_t> mini_fat;
    std::vector<std::uint32_t> mini_start(nodes.size(), end_of_chain);
    for (std::size_t i = 1; i < nodes.size(); ++i) {
      const node& n = nodes[i];
      if (n.type != 2 || n.bytes.size() >= cutoff || n.bytes.empty()) continue;
      // The division is exact, since each earlier stream was padded to whole mini sectors. After
      // one of 100 bytes, which takes two, the next starts at 2.
      mini_start[i] = static_cast<std::uint32_t>(mini_stream.size() / mini);
      const std::size_t count = (n.bytes.size() + mini - 1) / mini;
      for (std::size_t k = 0; k < count; ++k) {
        // The size is read before the push, so size + 1 is the index of the entry that follows
        // this one.
        mini_fat.push_back(k + 1 < count ? static_cast<std::uint32_t>(mini_fat.size() + 1) : end_of_chain);
      }
      mini_stream.insert(mini_stream.end(), n.bytes.begin(), n.bytes.end());
      mini_stream.resize(mini_fat.size() * mini, 0);
    }
    const auto sectors_for = [&](std::size_t bytes) { return (bytes + sector - 1) / sector; };
    const std::size_t directory_sectors = sectors_for(entries * 128);
    const std::size_t mini_fat_sectors = sectors_for(mini_fat.size() * 4);
    const std::size_t mini_stream_sectors = sectors_for(mini_stream.size());
    std::size_t stream_sectors = 0;
    for (std::size_t i = 1; i < nodes.size(); ++i) {
      if (nodes[i].type == 2 && nodes[i].bytes.size() >= cutoff) stream_sectors += sectors_for(nodes[i].bytes.size());
    }
    const std::size_t data_sectors = directory_sectors + mini_fat_sectors + mini_stream_sectors + stream_sectors;
    // FAT sectors past the 109 the header names are listed in DIFAT sectors of 127 entries each.
    std::size_t fat_sectors = 1;
    // Gives 0 up to 109, 1 for 110 to 236 and 2 from 237. The loop below needs it because the FAT
    // also describes its own sectors and the DIFAT's: 128 data sectors overflow one FAT sector of
    // 128 entries, so two are taken.
    const auto difat_for = [](std::size_t fats) { return fats > 109 ? (fats - 109 + 126) / 127 : 0; };
    while (fat_sectors * (sector / 4) < fat_sectors + difat_for(fat_sectors) + data_sectors) ++fat_sectors;
    const std::size_t difat_sectors = difat_for(fat_sectors);
    const std::size_t total = fat_sectors + difat_sectors + data_sectors;

    std::vector<std::uint32_t> fat(fat_sectors * (sector / 4), free_sector);
    // Sector n starts at 512 + n * 512, behind the header. The zero fill serves as padding after
    // streams that end inside a sector.
    std::vector<std::uint8_t> file(512 + total * sector, 0);
    for (std::size_t k = 0; k < fat_sectors; ++k) fat[k] = fat_sector_mark;
    for (std::size_t k = 0; k < difat_sectors; ++k) fat[fat_sectors + k] = 0xFFFFFFFC;
    std::size_t next = fat_sectors + difat_sectors;
    // Takes count consecutive sectors from next and links each to the following one. With next at
    // 1 and count 3, entries 1 to 3 become 2, 3 and end_of_chain, and 1 is returned. A count of 0
    // takes nothing and returns end_of_chain.
    const auto chain = [&](std::size_t count) {
      const auto first = static_cast<std::uint32_t>(next);
      for (std::size_t k = 0; k < count; ++k) {
        fat[next] = k + 1 < count ? static_cast<std::uint32_t>(next + 1) : end_of_chain;
        ++next;
      }
      return count == 0 ? end_of_chain : first;
    };
    const auto place = [&](std::uint32_t first, const std::vector<std::uint8_t>& bytes) {
      std::copy(bytes.begin(), bytes.end(), file.begin() + 512 + static_cast<std::ptrdiff_t>(first) * sector);
    };
    directory_sector = next;
    const std::uint32_t directory_start = chain(directory_sectors);
    const std::uint32_t mini_fat_start = chain(mini_fat_sectors);
    const std::uint32_t mini_stream_start = chain(mini_stream_sectors);
    start_sector.assign(nodes.size(), end_of_chain);
    for (std::size_t i = 1; i < nodes.size(); ++i) {
      // Must be the same test as in the count of stream_sectors; if the two differed, chain()
      // could run past the end of the FAT.
      if (nodes[i].type == 2 && nodes[i].bytes.size() >= cutoff) {
        start_sector[i] = chain(sectors_for(nodes[i].bytes.size()));
        place(start_sector[i], nodes[i].bytes);
      }
    }
    std::vector<std::uint8_t> mini_fat_bytes(mini_fat_sectors * sector, 0xFF);
    for (std::size_t k = 0; k < mini_fat.size(); ++k) put_u32(mini_fat_bytes, 4 * k, mini_fat[k]);
    // With no mini stream the start is end_of_chain, which would put the copy far outside the
    // file.
    if (mini_fat_start != end_of_chain) place(mini_fat_start, mini_fat_bytes);
    if (mini_stream_start != end_of_chain) place(mini_stream_start, mini_stream);

    // Directory: siblings as a chain of right links, the first child as the parent's child.
    std::vector<std::uint8_t> directory(directory_sectors * sector, 0);
    // Covers the gaps and the unused tail of the last sector too. A link left at 0 would point at
    // the root entry.
    for (std::size_t e = 0; e < directory_sectors * sector / 128; ++e) {
      put_u32(directory, e * 128 + 0x44, no_entry);
      put_u32(directory, e * 128 + 0x48, no_entry);
      put_u32(directory, e * 128 + 0x4C, no_entry);
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      const node& n = nodes[i];
      const std::size_t at = entry_id[i] * 128;
      for (std::size_t c = 0; c < n.name.size() && c < 31; ++c) put_u16(directory, at + 2 * c, n.name[c]);
      put_u16(directory, at + 0x40, static_cast<std::uint32_t>(2 * (n.name.size() + 1)));
      directory[at + 0x42] = n.type;
      if (!n.children.empty()) put_u32(directory, at + 0x4C, entry_id[n.children.front()]);
      // Links hold directory ids, not node indices. Siblings keep the order in which they were
      // added, so a test can put two entries of one name in a known order.
      for (std::size_t c = 0; c + 1 < n.children.size(); ++c) {
        put_u32(directory, entry_id[n.children[c]] * 128 + 0x48, entry_id[n.children[c + 1]]);
      }
      std::copy(n.class_id.begin(), n.class_id.end(), directory.begin() + static_cast<std::ptrdiff_t>(at + 0x50));
      if (i == 0) {
        put_u32(directory, at + 0x74, mini_stream_start);
        put_u32(directory, at + 0x78, static_cast<std::uint32_t>(mini_stream.size()));
      } else if (n.type == 2) {
        const bool regular = n.bytes.size() >= cutoff;
        // Below the cutoff the start counts 64-byte mini sectors, otherwise 512-byte sectors, so
        // the size decides how it must be read.
        put_u32(directory, at + 0x74, regular ? start_sector[i] : mini_start[i]);
        put_u32(directory, at + 0x78, static_cast<std::uint32_t>(n.bytes.size()));
      }
    }
    place(directory_start, directory);

    // Header.
    const std::array<std::uint8_t, 8> signature = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::copy(signature.begin(), signature.end(), file.begin());
    put_u16(file, 0x18, 0x3E);
    put_u16(file, 0x1A, 3);
    put_u16(file, 0x1C, 0xFFFE);
    // Sizes as powers of two: 2^9 is the 512 of sector and, on the next line, 2^6 the 64 of mini.
    put_u16(file, 0x1E, 9);
    put_u16(file, 0x20, 6);
    put_u32(file, 0x2C, static_cast<std::uint32_t>(fat_sectors));
    put_u32(file, 0x30, directory_start);
    put_u32(file, 0x38, cutoff);
    put_u32(file, 0x3C, mini_fat_start);
    put_u32(file, 0x40, static_cast<std::uint32_t>(mini_fat_sectors));
    put_u32(file, 0x44, difat_sectors > 0 ? static_cast<std::uint32_t>(fat_sectors) : end_of_chain);
    put_u32(file, 0x48, static_cast<std::uint32_t>(difat_sectors));
    for (std::size_t d = 0; d < difat_sectors; ++d) {
      std::vector<std::uint8_t> difat(sector, 0xFF);
      for (std::size_t j = 0; j < 127; ++j) {
        // The first DIFAT sector lists FAT sectors 109 to 235, the second starts at 236. Slots
        // past the last FAT sector keep the 0xFF fill, and the last four bytes link to the next
        // DIFAT sector.
        const std::size_t fat_index = 109 + d * 127 + j;
        if (fat_index < fat_sectors) put_u32(difat, 4 * j, static_cast<std::uint32_t>(fat_index));
      }
      put_u32(difat, 508, d + 1 < difat_sectors ? static_cast<std::uint32_t>(fat_sectors + d + 1) : end_of_chain);
      place(static_cast<std::uint32_t>(fat_sectors + d), difat);
    }
    for (std::size_t k = 0; k < 109; ++k) put_u32(file, 0x4C + 4 * k, k < fat_sectors ? static_cast<std::uint32_t>(k) : free_sector);
    std::vector<std::uint8_t> fat_bytes(fat_sectors * sector);
    for (std::size_t k = 0; k < fat.size(); ++k) put_u32(fat_bytes, 4 * k, fat[k]);
    place(0, fat_bytes);
    return file;
  }

  // The file offset of FAT entry k (the FAT starts at sector 0).
  static std::size_t fat_entry_offset(std::size_t k) { return 512 + 4 * k; }
  // The file offset of directory entry id (the directory is contiguous).
  std::size_t entry_offset(std::size_t id) const { return 512 + directory_sector * 512 + id * 128; }

  std::vector<node> nodes;
};

}  // namespace compound_test
