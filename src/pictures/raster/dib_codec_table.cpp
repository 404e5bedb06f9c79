/*
 * Maps an image type to its pair of decode and encode functions by a linear search of a constant
 * table, so returned pointers stay valid for the whole run.
 */
#include <array>

#include "pictures/raster/dib_codecs.h"

namespace {

constexpr std::array<dib_codec, 6> dib_codec_table{{
    {dib_type::bmp, dib_bmp_decode, dib_bmp_encode},
    {dib_type::gif, dib_gif_decode, dib_gif_encode},
    {dib_type::jpeg, dib_jpeg_decode, dib_jpeg_encode},
    {dib_type::png, dib_png_decode, dib_png_encode},
    {dib_type::ico, dib_ico_decode, dib_ico_encode},
    {dib_type::tiff, dib_tiff_decode, dib_tiff_encode},
}};

}  // namespace

const dib_codec* find_dib_codec(dib_type type) {
  for (const dib_codec& codec : dib_codec_table) {
    if (codec.type == type) return &codec;
  }
  return nullptr;
}
