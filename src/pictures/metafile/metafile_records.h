#pragma once

#include <cstdint>
#include <string_view>

// Record types, functions and marks of enhanced and Windows metafiles, as the readers and the
// writers of equation metafiles use them.

// Enhanced metafile records.
inline constexpr std::uint32_t emr_header = 1;
inline constexpr std::uint32_t emr_polypolyline = 7;
inline constexpr std::uint32_t emr_polypolygon = 8;
inline constexpr std::uint32_t emr_setwindowextex = 9;
inline constexpr std::uint32_t emr_setwindoworgex = 10;
inline constexpr std::uint32_t emr_setviewportextex = 11;
inline constexpr std::uint32_t emr_setviewportorgex = 12;
inline constexpr std::uint32_t emr_eof = 14;
inline constexpr std::uint32_t emr_setmapmode = 17;
inline constexpr std::uint32_t emr_setbkmode = 18;
inline constexpr std::uint32_t emr_setpolyfillmode = 19;
inline constexpr std::uint32_t emr_selectobject = 37;
inline constexpr std::uint32_t emr_createpen = 38;
inline constexpr std::uint32_t emr_createbrushindirect = 39;
inline constexpr std::uint32_t emr_deleteobject = 40;
inline constexpr std::uint32_t emr_beginpath = 59;
inline constexpr std::uint32_t emr_endpath = 60;
inline constexpr std::uint32_t emr_fillpath = 62;
inline constexpr std::uint32_t emr_gdicomment = 70;
inline constexpr std::uint32_t emf_signature = 0x464D4520;  // " EMF"
inline constexpr std::uint32_t stock_null_brush = 0x80000005;
inline constexpr std::uint32_t stock_null_pen = 0x80000008;

// Windows metafile record functions.
inline constexpr std::uint16_t meta_eof = 0x0000;
inline constexpr std::uint16_t meta_setpolyfillmode = 0x0106;
inline constexpr std::uint16_t meta_setwindoworg = 0x020B;
inline constexpr std::uint16_t meta_setwindowext = 0x020C;
inline constexpr std::uint16_t meta_selectobject = 0x012D;
inline constexpr std::uint16_t meta_deleteobject = 0x01F0;
inline constexpr std::uint16_t meta_createpenindirect = 0x02FA;
inline constexpr std::uint16_t meta_createbrushindirect = 0x02FC;
inline constexpr std::uint16_t meta_polyline = 0x0325;
inline constexpr std::uint16_t meta_polypolygon = 0x0538;
inline constexpr std::uint16_t meta_escape = 0x0626;
inline constexpr std::uint16_t mfcomment = 15;  // the escape that carries a comment
inline constexpr std::uint32_t placeable_key = 0x9AC6CDD7;

// Values of the drawing state both kinds share.
inline constexpr std::uint32_t mm_anisotropic = 8;
inline constexpr std::uint32_t bk_transparent = 1;
inline constexpr std::uint32_t fill_winding = 2;
inline constexpr std::uint32_t ps_solid = 0;
inline constexpr std::uint32_t ps_dot = 2;
inline constexpr std::uint32_t ps_null = 5;
inline constexpr std::uint32_t bs_solid = 0;
inline constexpr std::uint32_t bs_null = 1;

// What begins the comment that carries the packed equation data, before its 4-byte length.
inline constexpr std::string_view emf_comment_signature = "Velmorant";
