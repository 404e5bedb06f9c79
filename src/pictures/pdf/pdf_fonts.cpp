/*
 * Resolves the PostScript names of a picture to font files by trying a few spellings of each name
 * against the font catalogue and the list of composed names. File lookup and face lookup share
 * those spellings but ask the two sources in opposite order. Composed names and double-byte text
 * end in a fontconfig match, so set_composed has to run before lookups that depend on such names.
 */
#include "pictures/pdf/pdf_fonts.h"

#include <algorithm>
#include <array>

#include "pictures/eps/cepsf_fontname.h"
#include "platform/fontconfig_fonts.h"

namespace {

// The order decides which word is used when a name holds several: "TimesNewRomanBold" splits at
// "Roman", giving "TimesNew-RomanBold".
constexpr std::array<std::string_view, 4> style_words = {"Regular", "Roman", "Bold", "Italic"};

}  // namespace

std::vector<std::string> pdf_font_name_variants(std::string_view name) {
  std::vector<std::string> names{std::string(name)};
  for (const std::string_view word : style_words) {
    const std::size_t at = name.find(word);
    if (at == std::string_view::npos) continue;
    const bool hyphen = at > 0 && name[at - 1] == '-';
    names.push_back(std::string(name.substr(0, hyphen ? at - 1 : at)) + (hyphen ? "" : "-") +
                    std::string(name.substr(at)));
    break;
  }
  for (const std::string_view word : {std::string_view("Regular"), std::string_view("Roman")}) {
    std::size_t at = name.find(word);
    if (at == std::string_view::npos) continue;
    if (at > 0 && name[at - 1] == '-') --at;
    // A name that starts with the word, with or without a hyphen, would be cut to nothing, so it
    // adds no variant.
    if (at > 0) names.emplace_back(name.substr(0, at));
    break;
  }
  return names;
}

// unicode_ reads the member own_folder_, since the parameter has been moved from by then; this
// relies on own_folder_ being declared before unicode_.
pdf_font_catalogue::pdf_font_catalogue(cepsf_fontname& catalogue, std::filesystem::path own_folder)
    : catalogue_(catalogue), own_folder_(std::move(own_folder)), unicode_(own_folder_), wide_faces_(catalogue) {}

pdf_font_catalogue::~pdf_font_catalogue() = default;

// The catalogue's fontconfig, which the EPS export asks too: one answer for both pictures.
std::optional<pdf_font_file> pdf_font_catalogue::matched(std::string_view face, int style) {
  // The style is a bit mask, so 3 asks for bold and italic together.
  const std::optional<platform::matched_font> found =
      catalogue_.fontconfig().match(face, (style & 1) != 0, (style & 2) != 0);
  if (!found) return std::nullopt;
  return pdf_font_file{found->file, found->index};
}

std::optional<pdf_font_file> pdf_font_catalogue::find(std::string_view postscript_name) {
  for (const std::string& name : pdf_font_name_variants(postscript_name)) {
    if (const cepsf_fontinfo* const face = catalogue_.find_postscript_face(name)) {
      return pdf_font_file{face->file, face->index};
    }
    const auto composed = std::find_if(composed_.begin(), composed_.end(),
                                       [&name](const epsf_fontname_t& r) { return r.composed == name; });
    // A composed name settles the search: when fontconfig has no match the result is empty, and
    // later variants are not tried.
    if (composed != composed_.end()) return matched(composed->face, composed->style);
  }
  return std::nullopt;
}

std::optional<pdf_font_file> pdf_font_catalogue::double_byte_font(std::string_view postscript,
                                                                   std::u32string_view text) {
  const std::optional<styled_face> face = styled_face_of(postscript);
  if (!face) return std::nullopt;
  // The face may be replaced to suit the text, but the style of the original name is kept.
  return matched(wide_faces_.face_for(face->face, face->style, text), face->style);
}

std::optional<pdf_font_catalogue::styled_face> pdf_font_catalogue::styled_face_of(std::string_view postscript) {
  for (const std::string& name : pdf_font_name_variants(postscript)) {
    const auto composed = std::find_if(composed_.begin(), composed_.end(),
                                       [&name](const epsf_fontname_t& r) { return r.composed == name; });
    if (composed != composed_.end()) return styled_face{composed->face, composed->style};
    if (const cepsf_fontinfo* const face = catalogue_.find_postscript_face(name)) {
      // A catalogue face without a best entry does not end the search; the next variant is tried.
      if (const epsf_fontinfo_t* const best = face->best()) return styled_face{best->family, face->style()};
    }
  }
  return std::nullopt;
}

std::string pdf_font_catalogue::face_of(std::string_view postscript) {
  const std::optional<styled_face> face = styled_face_of(postscript);
  return face ? face->face : std::string();
}
