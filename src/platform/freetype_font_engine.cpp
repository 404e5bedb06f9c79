/*
 * Turns a font description into an opened FreeType face, then into that face at a pixel size, and
 * measures or locates single characters with it. A request passes through face_for, opened and
 * sized_of, each keeping its results in a map, and measured glyphs are kept in the sized font that
 * was asked for. The maps own their entries through unique_ptr and none is erased while the engine
 * lives, so the raw pointers passed between the methods stay valid. All sizes of a face share one
 * FT_Face, whose current size and glyph slot change with each measurement.
 */
#include "platform/freetype_font_engine.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_BBOX_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include "platform/cairo_canvas.h"
#include "platform/cp1252.h"
#include "platform/double_byte_faces.h"

namespace platform {

// One font file opened for one requested style. The synthetic flags say which parts of that style
// the file lacks and have to be imitated. A null face records a file that could not be opened.
struct freetype_font_engine::loaded_face {
  FT_Face face = nullptr;
  std::string file;
  int index = 0;
  bool synthetic_bold = false;
  bool synthetic_oblique = false;

  loaded_face() = default;
  loaded_face(const loaded_face&) = delete;
  loaded_face& operator=(const loaded_face&) = delete;
  ~loaded_face() {
    if (face != nullptr) {
      FT_Done_Face(face);
    }
  }
};

// A face at one size. The two em sizes differ when the request asks for an average width, which
// stretches or narrows the glyphs horizontally only.
struct freetype_font_engine::sized_font {
  loaded_face* owner = nullptr;
  FT_F26Dot6 x_size = 0;  // em sizes in 1/64 pixel
  FT_F26Dot6 y_size = 0;
  font_metrics metrics;
  // Keyed by character, not glyph index. An empty value records a failed measurement, so it is not
  // tried again.
  std::unordered_map<char32_t, std::optional<glyph_metrics>> glyphs;
};

namespace {

// The size is left out because one face serves every size. The NUL keeps the name apart from the
// style marks; a bold upright request ends in "b-".
std::string request_key(const font_description& font) {
  std::string key(cut_face_name(font.face));
  key += '\0';
  key += font.bold ? 'b' : '-';
  key += font.italic ? 'i' : '-';
  return key;
}

int em_or_default(int em_pixels) {
  if (em_pixels <= 0) {
    return default_em_pixels;
  }
  return std::min(em_pixels, max_em_pixels);
}

int ceil_pixels(double value) { return static_cast<int>(std::ceil(value)); }

// All values are in the font's own design units; sized_of scales them to pixels.
struct vertical_units {
  double ascent = 0;
  double descent = 0;
  double external_leading = 0;
  double average_width = 0;
};

// Ascent and descent from the Windows metrics of the OS/2 table when the font has them, as the
// program's fonts were measured on that platform; the line gap beyond them is external leading.
vertical_units font_units(FT_Face face) {
  vertical_units units;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  // FreeType marks a missing OS/2 table with version 0xFFFF. The sum is tested as well, because a
  // table with zero Windows metrics would give lines without height.
  if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    units.ascent = os2->usWinAscent;
    units.descent = os2->usWinDescent;
    units.average_width = os2->xAvgCharWidth;
    if (hhea != nullptr) {
      const double hhea_height = static_cast<double>(hhea->Ascender) - hhea->Descender;
      // Only the part of the line gap that the Windows metrics do not already cover counts. With
      // 1900 + 500 = 2400 units against 1800 + 400 = 2200 in hhea, a gap of 300 leaves 100.
      // Descender is negative below the baseline, so subtracting it adds its depth.
      units.external_leading = std::max(0.0, hhea->Line_Gap - ((units.ascent + units.descent) - hhea_height));
    }
  } else {
    units.ascent = face->ascender;
    // FreeType gives the descender as a negative number, while descent is a positive depth here.
    units.descent = -face->descender;
    units.external_leading = std::max(0.0, static_cast<double>(face->height) - (units.ascent + units.descent));
  }
  // Reached without usable OS/2 metrics or with an average width of zero or less there; half an em
  // stands in.
  if (units.average_width <= 0) {
    units.average_width = face->units_per_EM / 2.0;
  }
  return units;
}

// A face drawn bold: flagged bold, or semibold and heavier by its OS/2 weight class.
bool has_bold_weight(FT_Face face) {
  if ((face->style_flags & FT_STYLE_FLAG_BOLD) != 0) {
    return true;
  }
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  return os2 != nullptr && os2->version != 0xFFFF && os2->usWeightClass >= 600;
}

// Looks for the code itself first, then reads 128 to 159 as Windows-1252, since Unicode has only
// control characters there. Code 147, for example, is the left double quote U+201C. The result 0
// means that the face lacks the character, and FreeType draws its missing-glyph shape for it.
FT_UInt glyph_index_of(FT_Face face, char32_t code) {
  const FT_UInt direct = FT_Get_Char_Index(face, code);
  if (direct != 0) {
    return direct;
  }
  if (code < 128 || code > 159) {
    return 0;
  }
  const int mapped = cp1252_to_unicode(static_cast<int>(code));
  return mapped == 0 ? 0 : FT_Get_Char_Index(face, static_cast<FT_ULong>(mapped));
}

}  // namespace

// Returns an object even when FreeType fails, so that opened can store the failure and not try the
// file again.
std::unique_ptr<freetype_font_engine::loaded_face> freetype_font_engine::open_face(FT_LibraryRec_* library,
                                                                                   const matched_font& match,
                                                                                   bool bold, bool italic) {
  auto loaded = std::make_unique<loaded_face>();
  loaded->file = match.file;
  loaded->index = match.index;
  if (FT_New_Face(library, match.file.c_str(), match.index, &loaded->face) != 0) {
    loaded->face = nullptr;
    return loaded;
  }
  // Imitates only what the file lacks. A face of weight 600 already counts as bold and is not
  // emboldened further.
  loaded->synthetic_bold = bold && !has_bold_weight(loaded->face);
  loaded->synthetic_oblique = italic && (loaded->face->style_flags & FT_STYLE_FLAG_ITALIC) == 0;
  return loaded;
}

void freetype_font_engine::library_deleter::operator()(FT_LibraryRec_* library) const { FT_Done_FreeType(library); }

freetype_font_engine::freetype_font_engine(const std::filesystem::path& app_font_folder)
    : app_font_folder_(app_font_folder), own_faces_(app_font_folder) {
  FT_Library library = nullptr;
  // On failure library_ stays null; face_for then finds no face, and metrics and glyphs come back
  // empty.
  if (FT_Init_FreeType(&library) == 0) {
    library_.reset(library);
  }
}

// Defined here because the header only declares loaded_face and sized_font. Members are destroyed
// in reverse order of declaration, so the faces are released before library_, which they need.
freetype_font_engine::~freetype_font_engine() = default;

fontconfig_fonts& freetype_font_engine::fontconfig() {
  if (fontconfig_ == nullptr) fontconfig_ = std::make_unique<fontconfig_fonts>(app_font_folder_);
  return *fontconfig_;
}

std::vector<std::string> freetype_font_engine::installed_font_families() { return fontconfig().families(); }

std::unique_ptr<image_canvas> freetype_font_engine::make_image(int width, int height) {
  return std::make_unique<cairo_canvas>(width, height, *this);
}

freetype_font_engine::loaded_face* freetype_font_engine::face_for(const font_description& font) {
  std::string key = request_key(font);
  if (const auto found = faces_by_request_.find(key); found != faces_by_request_.end()) {
    return found->second;
  }
  if (!library_) {
    return nullptr;
  }
  const std::string_view family = cut_face_name(font.face);
  const std::optional<std::filesystem::path> own = own_faces_.find(family, font.bold, font.italic);
  // An own face wins and is opened at index 0. The call to fontconfig() sits in the other branch,
  // so an own face does not set it up.
  const std::optional<matched_font> match =
      own ? matched_font{own->string(), 0} : fontconfig().match(family, font.bold, font.italic);
  loaded_face* const face = match ? opened(*match, font.bold, font.italic) : nullptr;
  // A null face is stored too, so a name without a usable font is searched for once.
  faces_by_request_.emplace(std::move(key), face);
  return face;
}

freetype_font_engine::loaded_face* freetype_font_engine::opened(const matched_font& match, bool bold,
                                                                bool italic) {
  // The style is part of the key because the synthetic flags depend on it: one file asked for as
  // regular and as bold becomes two faces. The NUL keeps digits at the end of the file name apart
  // from the index.
  const std::string file_key =
      match.file + '\0' + std::to_string(match.index) + (bold ? 'b' : '-') + (italic ? 'i' : '-');
  auto& slot = faces_by_file_[file_key];
  if (!slot) {
    slot = open_face(library_.get(), match, bold, italic);
  }
  return slot->face != nullptr ? slot.get() : nullptr;
}

freetype_font_engine::sized_font* freetype_font_engine::sized_for(const font_description& font) {
  // Consecutive calls for the same font skip the key building and both map lookups.
  if (last_sized_ != nullptr && font == last_font_) {
    return last_sized_;
  }
  loaded_face* const face = face_for(font);
  if (face == nullptr) {
    return nullptr;
  }
  // Set only once a face is found, so last_font_ and last_sized_ always belong together.
  last_font_ = font;
  last_sized_ = sized_of(face, font);
  return last_sized_;
}

freetype_font_engine::sized_font* freetype_font_engine::sized_of(loaded_face* face, const font_description& font) {
  const int em = em_or_default(font.em_pixels);
  const int average_width = std::clamp(font.average_width, 0, max_em_pixels);
  // The key holds the adjusted values, so an em of 0 and the default em share one entry.
  auto& slot = sizes_[std::make_tuple(face, em, average_width)];
  if (!slot) {
    const vertical_units units = font_units(face->face);
    const double units_per_em = face->face->units_per_EM > 0 ? face->face->units_per_EM : 1000.0;
    double x_pixels = em;
    if (average_width > 0) {
      // Scales the em by the wanted average width over the natural one. With an em of 20, 2000
      // units per em and an average of 1000 units, the natural width is 10 pixels; asking for 5
      // gives 20 * 5 / 10 = 10 horizontal pixels.
      x_pixels = std::clamp(em * average_width / (units.average_width * em / units_per_em), 1.0 / 64,
                            static_cast<double>(max_em_pixels));
    }
    auto sized = std::make_unique<sized_font>();
    sized->owner = face;
    sized->x_size = std::max<FT_F26Dot6>(1, std::lround(x_pixels * 64));
    sized->y_size = static_cast<FT_F26Dot6>(em) * 64;
    const double x_scale = sized->x_size / 64.0 / units_per_em;
    const double y_scale = em / units_per_em;
    font_metrics& metrics = sized->metrics;
    // Ascent and descent are rounded up separately and the height is their sum: 14.2 and 3.1
    // pixels give 15 + 4 = 19, not the 18 of a rounded total.
    metrics.ascent = std::max(1, ceil_pixels(units.ascent * y_scale));
    metrics.descent = std::max(0, ceil_pixels(units.descent * y_scale));
    metrics.height = metrics.ascent + metrics.descent;
    metrics.external_leading = static_cast<float>(std::round(units.external_leading * y_scale));
    metrics.average_char_width = std::max(1, static_cast<int>(std::lround(units.average_width * x_scale)));
    slot = std::move(sized);
  }
  return slot.get();
}

std::optional<font_metrics> freetype_font_engine::text_metrics(const font_description& font) {
  const sized_font* const sized = sized_for(font);
  if (sized == nullptr) {
    return std::nullopt;
  }
  return sized->metrics;
}

freetype_font_engine::sized_font* freetype_font_engine::sized_with_glyph(const font_description& font,
                                                                         char32_t code) {
  sized_font* const sized = sized_for(font);
  // Codes below 256 stay with the font's own face even when it lacks them.
  if (sized == nullptr || code < 256 || glyph_index_of(sized->owner->face, code) != 0) {
    return sized;
  }
  // Double-byte text the face does not cover comes from the default faces of that text, as the
  // system links fonts for it.
  for (const face_substitute& entry : double_byte_faces()) {
    font_description linked = font;
    // Only the face name changes; size, width and style stay as asked.
    linked.face = entry.face;
    sized_font* const candidate = sized_for(linked);
    if (candidate != nullptr && glyph_index_of(candidate->owner->face, code) != 0) {
      return candidate;
    }
  }
  // Any other character comes from an installed face that has it, as text drawing on the
  // desktop finds one.
  const std::optional<matched_font> covering =
      fontconfig().match_covering(cut_face_name(font.face), font.bold, font.italic, code);
  if (covering) {
    // Goes around face_for, whose key has no character in it and would tie this face to the font's
    // name.
    if (loaded_face* const face = opened(*covering, font.bold, font.italic)) {
      return sized_of(face, font);
    }
  }
  // Asked again because the loop above may have left a linked font in last_font_; this puts the
  // font itself back.
  return sized_for(font);
}

std::optional<glyph_metrics> freetype_font_engine::glyph(const font_description& font, char32_t code) {
  sized_font* const sized = sized_for(font);
  if (sized == nullptr) {
    return std::nullopt;
  }
  // The result is kept under the requested font even when another face supplied the glyph, so the
  // search for that face is not repeated.
  if (const auto found = sized->glyphs.find(code); found != sized->glyphs.end()) {
    return found->second;
  }
  // sized_with_glyph gives null only when sized_for does, which the test above has ruled out.
  std::optional<glyph_metrics> measured = measure_glyph(*sized_with_glyph(font, code), code);
  sized->glyphs.emplace(code, measured);
  return measured;
}

std::optional<glyph_metrics> freetype_font_engine::measure_glyph(sized_font& sized, char32_t code) {
  const loaded_face& owner = *sized.owner;
  FT_Face face = owner.face;
  // At 72 dpi a point is a pixel, so the sizes act as pixels. They must be set before each load,
  // as another size of the same face may have been used last.
  if (FT_Set_Char_Size(face, sized.x_size, sized.y_size, 72, 72) != 0) {
    return std::nullopt;
  }
  if (FT_Load_Glyph(face, glyph_index_of(face, code), FT_LOAD_NO_BITMAP) != 0) {
    return std::nullopt;
  }
  FT_GlyphSlot slot = face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) {
    return std::nullopt;
  }
  if (owner.synthetic_oblique) {
    FT_GlyphSlot_Oblique(slot);
  }
  if (owner.synthetic_bold) {
    FT_GlyphSlot_Embolden(slot);
  }
  glyph_metrics metrics;
  // Read after emboldening, which widens the advance too.
  metrics.advance = static_cast<int>(std::lround(slot->advance.x / 64.0));
  // A blank such as a space has an advance but no outline, so the box keeps its default values.
  if (slot->outline.n_points == 0) {
    return metrics;
  }
  FT_BBox box;
  if (FT_Outline_Get_BBox(&slot->outline, &box) != 0 || box.xMax <= box.xMin || box.yMax <= box.yMin) {
    return metrics;
  }
  // Rounds outwards to cover every pixel touched: xMin 70 and xMax 400 in 1/64 pixel become 1 and
  // 7, a box 6 wide.
  const int left = static_cast<int>(std::floor(box.xMin / 64.0));
  const int right = static_cast<int>(std::ceil(box.xMax / 64.0));
  const int bottom = static_cast<int>(std::floor(box.yMin / 64.0));
  const int top = static_cast<int>(std::ceil(box.yMax / 64.0));
  metrics.origin_x = left;
  metrics.origin_y = top;
  metrics.black_box_x = std::max(1, right - left);
  metrics.black_box_y = std::max(1, top - bottom);
  return metrics;
}

// Picks the face through sized_with_glyph as glyph does, so the file, size and synthetic styles
// match the ones measured.
std::optional<glyph_source> freetype_font_engine::locate_glyph(const font_description& font, char32_t code) {
  const sized_font* const sized = sized_with_glyph(font, code);
  if (sized == nullptr) {
    return std::nullopt;
  }
  const loaded_face& owner = *sized->owner;
  glyph_source source;
  source.file = owner.file;
  source.face_index = owner.index;
  source.glyph_index = glyph_index_of(owner.face, code);
  source.x_pixels = sized->x_size / 64.0;
  source.y_pixels = sized->y_size / 64.0;
  source.synthetic_bold = owner.synthetic_bold;
  source.synthetic_oblique = owner.synthetic_oblique;
  return source;
}

}  // namespace platform
