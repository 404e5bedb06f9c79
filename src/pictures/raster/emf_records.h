#pragma once

#include <cstdint>
#include <string_view>

// Record types and marks of enhanced metafiles, as the readers and the writer of equation
// metafiles use them.
inline constexpr std::uint32_t emr_header = 1;
inline constexpr std::uint32_t emr_eof = 14;
inline constexpr std::uint32_t emr_gdicomment = 70;
inline constexpr std::uint32_t emr_stretchdibits = 81;
inline constexpr std::uint32_t emf_signature = 0x464D4520;  // " EMF"
// What begins the comment that carries the packed equation data, before its 4-byte length.
inline constexpr std::string_view emf_comment_signature = "Velmorant";
