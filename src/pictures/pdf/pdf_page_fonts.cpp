#include "pictures/pdf/pdf_font_programs.h"
#include "pictures/pdf/pdf_fonts.h"
#include "pictures/pdf/pdf_page.h"

namespace {

// The font of a loaded file in an encoding.
HPDF_Font font_in(pdf_page& page, const std::string& name, const char* encoding) {
  const HPDF_Font font = HPDF_GetFont(page.doc, name.c_str(), encoding);
  if (page.error != 0) return nullptr;
  pdf_embed_cached_program(font);
  return font;
}

// The font of the file in an encoding, the file loaded and embedded once.
HPDF_Font load_file(pdf_page& page, const pdf_font_file& file, const char* encoding) {
  const std::string key = file.file.string() + '#' + std::to_string(file.index);
  for (const auto& [loaded, name] : page.loaded_files) {
    if (loaded == key) return font_in(page, name, encoding);
  }
  const char* const name = pdf_load_truetype(page.doc, file);
  if (name == nullptr || page.error != 0) return nullptr;
  page.loaded_files.emplace_back(key, name);
  return font_in(page, name, encoding);
}

// Gives the font the map from its codes to characters, so that its text can be copied.
bool add_to_unicode(pdf_page& page, HPDF_Font font, const pdf_code_characters& characters) {
  if (HPDF_Dict_GetItem(font, "ToUnicode", HPDF_OCLASS_DICT) != nullptr) return true;
  const HPDF_Dict stream = HPDF_DictStream_New(page.doc->mmgr, page.doc->xref);
  if (stream == nullptr) return false;
  const std::string cmap = pdf_to_unicode_cmap(characters);
  return HPDF_Stream_WriteStr(stream->stream, cmap.c_str()) == HPDF_OK &&
         HPDF_Dict_Add(font, "ToUnicode", stream) == HPDF_OK;
}

}  // namespace

const pdf_font_record* pdf_load_font(pdf_page& page, std::string_view postscript) {
  for (const pdf_font_record& r : page.font_map) {
    if (r.postscript == postscript) return &r;
  }
  const std::optional<pdf_font_file> file = page.fonts->find(postscript);
  if (!file) return nullptr;
  const HPDF_Font font = load_file(page, *file, "WinAnsiEncoding");
  if (font == nullptr || !add_to_unicode(page, font, page.fonts->characters_of(postscript))) return nullptr;
  return &page.font_map.emplace_back(pdf_font_record{std::string(postscript), font});
}

const pdf_font_record* pdf_double_byte_font(pdf_page& page, platform::code_page code_page) {
  const auto known = page.double_byte.find(code_page);
  if (known != page.double_byte.end()) return &known->second;
  const std::optional<pdf_font_file> file = page.fonts->double_byte_font(code_page);
  if (!file) return nullptr;
  const HPDF_Font font = load_file(page, *file, "UTF-8");
  if (font == nullptr) return nullptr;
  return &page.double_byte.emplace(code_page, pdf_font_record{{}, font}).first->second;
}
