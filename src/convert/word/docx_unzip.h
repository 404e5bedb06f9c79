#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One member of a ZIP archive (a .docx package), found by its exact name. The member's declared
// size is never trusted: reading stops at max_member_size, at a size above what the member
// declares, and at a compression ratio no sound part reaches (a zip bomb; XML parts of real
// documents stay far below it).
inline constexpr std::size_t max_member_size = std::size_t{64} << 20;
inline constexpr std::size_t max_members = 65536;
inline constexpr std::uint64_t max_compression_ratio = 256;

bool UnzipMemberToString(const std::string& archive, const std::string& member, std::string& out);
bool UnzipMemberToBuffer(const std::string& archive, const std::string& member, std::vector<std::uint8_t>& out);
