#pragma once

#include <string>
#include <vector>

#include "platform/font_engine.h"

namespace platform {

// Glyph metrics in thousandths of an em, y upwards.
struct fake_glyph_row {
  char32_t code;
  int advance;
  int origin_x;
  int origin_y;
  int black_box_x;
  int black_box_y;
};

// A font engine with fixed metrics, the same for every face, so that layouts can be tested to
// the pixel without font files. At an em of E pixels a value of u thousandths measures
// u * E / 1000 rounded half up (whole pixels, ink at least 1 by 1); ascent 800, descent 200,
// average width 500, external leading 0. Bold adds 50 to the advance and the ink width. A
// stretched font scales horizontal values by its average width / the natural one. Codes in the
// table answer their row, other codes from 33 to 255 the default row, and any other code fails.
class fake_font_engine final : public font_engine {
 public:
  explicit fake_font_engine(std::vector<std::string> families = {"Fake Sans", "Fake Serif"});

  std::optional<font_metrics> text_metrics(const font_description& font) override;
  std::optional<glyph_metrics> glyph(const font_description& font, char32_t code) override;
  std::vector<std::string> installed_font_families() override;

 private:
  std::vector<std::string> families_;
};

}  // namespace platform
