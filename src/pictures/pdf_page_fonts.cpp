/*
 * Turns a PostScript name, or the request for the double-byte font, into a library font held by
 * the page. The page's own records are searched first, then the catalogue names a file, and
 * `load_file` loads it unless the page already has it. Several names can thus share one loaded
 * file. Failures return null and are not recorded, so a later request tries again.
 */
#include "pictures/pdf_fonts.h"
#include "pictures/pdf_page.h"

namespace {

// The library's font of the file, loaded and embedded once; Unicode text goes to it as UTF-8.
HPDF_Font load_file(pdf_page& page, const pdf_font_file& file) {
  // The index is part of the key because one collection file holds several faces: faces 0 and 1 of
  // it must load as separate fonts.
  const std::string key = file.file.string() + '#' + std::to_string(file.index);
  for (const auto& [loaded, font] : page.loaded_files) {
    if (loaded == key) return font;
  }
  const std::string path = file.file.string();
  const char* const name = file.file.extension() == ".ttc"
                               ? HPDF_LoadTTFontFromFile2(page.doc, path.c_str(), static_cast<HPDF_UINT>(file.index),
                                                          HPDF_TRUE)
                               : HPDF_LoadTTFontFromFile(page.doc, path.c_str(), HPDF_TRUE);
  // An error noted on the page counts as failure even if a name came back.
  if (name == nullptr || page.error != 0) return nullptr;
  const HPDF_Font font = HPDF_GetFont(page.doc, name, "UTF-8");
  if (font == nullptr || page.error != 0) return nullptr;
  page.loaded_files.emplace_back(key, font);
  return font;
}

}  // namespace

const pdf_font_record* pdf_load_font(pdf_page& page, std::string_view postscript) {
  for (const pdf_font_record& r : page.font_map) {
    if (r.postscript == postscript) return &r;
  }
  const std::optional<pdf_font_file> file = page.fonts->find(postscript);
  if (!file) return nullptr;
  const HPDF_Font font = load_file(page, *file);
  if (font == nullptr) return nullptr;
  return &page.font_map.emplace_back(pdf_font_record{std::string(postscript), font, file->own});
}

const pdf_font_record* pdf_double_byte_font(pdf_page& page) {
  if (page.double_byte) return &*page.double_byte;
  const std::optional<pdf_font_file> file = page.fonts->double_byte_font();
  if (!file) return nullptr;
  const HPDF_Font font = load_file(page, *file);
  if (font == nullptr) return nullptr;
  // The record has no PostScript name; it is kept apart from `font_map`, so searches by name do
  // not meet it.
  page.double_byte = pdf_font_record{{}, font, file->own};
  return &*page.double_byte;
}
