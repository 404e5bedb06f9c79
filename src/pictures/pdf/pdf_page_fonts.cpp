#include <hpdf_doc.h>

#include "pictures/pdf/pdf_font_programs.h"
#include "pictures/pdf/pdf_fonts.h"
#include "pictures/pdf/pdf_page.h"

namespace {

// The font of a loaded face over Windows-1252 text.
HPDF_Font windows_1252_font(pdf_page& page, const std::string& name) {
  const HPDF_Font font = HPDF_GetFont(page.doc, name.c_str(), "WinAnsiEncoding");
  if (page.error != 0) return nullptr;
  pdf_embed_cached_program(font);
  return font;
}

// The library's name of the file's face, the file loaded and embedded once; empty when it does
// not load.
std::string loaded_face(pdf_page& page, const pdf_font_file& file) {
  const std::string key = file.file.string() + '#' + std::to_string(file.index);
  for (const auto& [loaded, name] : page.loaded_files) {
    if (loaded == key) return name;
  }
  const char* const name = pdf_load_truetype(page.doc, file);
  if (name == nullptr || page.error != 0) return {};
  return page.loaded_files.emplace_back(key, name).second;
}

// Gives the font the map from its codes to characters, so that its text can be copied.
bool add_to_unicode(pdf_page& page, HPDF_Font font, const std::string& cmap) {
  if (HPDF_Dict_GetItem(font, "ToUnicode", HPDF_OCLASS_DICT) != nullptr) return true;
  const HPDF_Dict stream = HPDF_DictStream_New(page.doc->mmgr, page.doc->xref);
  if (stream == nullptr) return false;
  return HPDF_Stream_WriteStr(stream->stream, cmap.c_str()) == HPDF_OK &&
         HPDF_Dict_Add(font, "ToUnicode", stream) == HPDF_OK;
}

// The composite font over a loaded face, one for each face whatever text it shows.
pdf_composite_font* composite_font(pdf_page& page, const std::string& name) {
  if (name.empty()) return nullptr;
  const auto known = page.composite.find(name);
  if (known != page.composite.end()) return &known->second;
  pdf_composite_font font = pdf_composite_font::make(page.doc, name.c_str());
  if (!font || page.error != 0) return nullptr;
  return &page.composite.emplace(name, font).first->second;
}

}  // namespace

const pdf_font_record* pdf_load_font(pdf_page& page, std::string_view postscript) {
  for (const pdf_font_record& r : page.font_map) {
    if (r.postscript == postscript) return &r;
  }
  const std::optional<pdf_font_file> file = page.fonts->find(postscript);
  if (!file) return nullptr;
  const std::string name = loaded_face(page, *file);
  const HPDF_Font font = name.empty() ? nullptr : windows_1252_font(page, name);
  if (font == nullptr || !add_to_unicode(page, font, page.fonts->to_unicode_cmap_of(postscript))) return nullptr;
  return &page.font_map.emplace_back(pdf_font_record{std::string(postscript), font});
}

pdf_composite_font* pdf_double_byte_font(pdf_page& page, std::string_view postscript, std::u32string_view text) {
  const std::optional<pdf_font_file> file = page.fonts->double_byte_font(postscript, text);
  return file ? composite_font(page, loaded_face(page, *file)) : nullptr;
}

pdf_composite_font* pdf_outline_glyph_font(pdf_page& page, const eps_outline_glyph& glyph) {
  // The text would lack what the engine adds to the outline.
  if (page.error != 0 || glyph.source.synthetic_bold || glyph.source.synthetic_oblique) return nullptr;
  const std::string name = loaded_face(page, pdf_font_file{glyph.source.file, glyph.source.face_index});
  // The library refuses a face it cannot subset as it refuses a broken one; the page had no
  // error before, so only this face's is taken back.
  if (name.empty() || page.error != 0) {
    HPDF_ResetError(page.doc);
    page.error = 0;
    return nullptr;
  }
  // The face's character map must lead to the glyph the outline was traced from.
  const HPDF_FontDef face = HPDF_Doc_FindFontDef(page.doc, name.c_str());
  if (face == nullptr || pdf_composite_font::glyph_of(face, glyph.character) != glyph.source.glyph_index) return nullptr;
  return composite_font(page, name);
}

bool pdf_finish_fonts(pdf_page& page) {
  for (auto& [name, font] : page.composite) {
    if (!font.finish() || page.error != 0) return false;
  }
  return true;
}
