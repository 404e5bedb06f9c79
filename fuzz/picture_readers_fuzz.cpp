#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <unistd.h>

#include "pictures/raster/dib_image.h"
#include "pictures/equation_data/picture_data.h"
#include "pictures/equation_data/picture_data_metafile.h"
#include "pictures/equation_data/picture_data_svg.h"
#include "pictures/raster/png_transparency.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

// One file per fuzzing process that every input is written to, removed when the process ends.
struct input_path {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("picture_readers_fuzz." + std::to_string(getpid()));
  ~input_path() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
};

const std::filesystem::path& input_file() {
  static const input_path input;
  return input.path;
}

void write_input(const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(input_file().c_str(), "wb");
  require(file != nullptr);
  require(std::fwrite(data, 1, size, file) == size);
  require(std::fclose(file) == 0);
}

}  // namespace

// Every reader of picture files: the equation data of the four annotated forms, metafiles and SVG,
// the six image decoders and the PNG re-encodings. A reader that succeeds hands back only bytes of the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  write_input(data, size);
  using reader = bool (*)(const std::filesystem::path&, std::string&);
  for (const reader read :
       {bmp_read_equation_data, jpeg_read_equation_data, gif_read_equation_data, png_read_equation_data}) {
    std::string found;
    if (read(input_file(), found)) require(found.size() <= size);
  }
  if (const std::optional<enhanced_metafile> metafile = load_metafile(input_file())) {
    emf_comment_context found;
    enum_enh_metafile(*metafile, emf_comment_scan, &found);
    require(found.size == static_cast<int>(found.block.size()) && found.block.size() <= metafile->bytes.size());
  }
  std::string svg_data;
  if (svg_read_equation_data(std::string_view(reinterpret_cast<const char*>(data), size), svg_data)) {
    require(svg_data.size() <= size);
  }
  const std::span<const std::uint8_t> bytes(data, size);
  for (int type = 0; type <= 5; ++type) {
    CDibImage image;
    image.frame_index = size > 0 ? data[0] % 3 : 0;
    if (!image.load(bytes, static_cast<dib_type>(type))) continue;
    require(image.width() > 0 && image.height() > 0);
    require(image.pixel_color(image.width() - 1, image.height() - 1) <= 0xFFFFFF);
  }
  (void)png_reencode_buffer(bytes, png_alpha_factor, 300);
  (void)png_white_transparent_buffer(bytes);
  return 0;
}
