#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Class identifiers of embedded equation objects as their storages store them (the first three
// fields little-endian).
using ole_class_id = std::array<std::uint8_t, 16>;

// The program's own OLE equation objects: {6A3F1E52-9C47-4B0D-8E21-5D7C3B94A610}.
inline constexpr ole_class_id own_equation_class_id = {0x52, 0x1E, 0x3F, 0x6A, 0x47, 0x9C, 0x0D, 0x4B,
                                                       0x8E, 0x21, 0x5D, 0x7C, 0x3B, 0x94, 0xA6, 0x10};
// MathType equations: {0002CE03-0000-0000-C000-000000000046}.
inline constexpr ole_class_id mathtype_class_id = {0x03, 0xCE, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                   0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
// Microsoft Equation 3.0: {0002CE02-0000-0000-C000-000000000046}.
inline constexpr ole_class_id equation3_class_id = {0x02, 0xCE, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                    0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

// The header in front of an equation object's native data, skipped unread.
inline constexpr std::size_t native_header_size = 28;
