#include "pictures/pdf/pdf_composite_font.h"

#include <hpdf_doc.h>
#include <hpdf_font.h>
#include <hpdf_fontdef.h>

#include <cstdio>

#include "pictures/pdf/pdf_font_programs.h"
#include "pictures/pdf/pdf_to_unicode.h"

namespace {

// The library's attributes of a font that its pages need to select it: the page reads the writing
// mode; no text of the font goes through the library's text functions.
void free_attributes(HPDF_Dict font) {
  HPDF_FreeMem(font->mmgr, font->attr);
  font->attr = nullptr;
}

// A dictionary of the document's, numbered as an object of its own; null with the error raised.
HPDF_Dict new_object(HPDF_Doc doc) {
  const HPDF_Dict dict = HPDF_Dict_New(doc->mmgr);
  if (dict == nullptr) return nullptr;
  // The cross-reference table frees what it cannot take.
  if (HPDF_Xref_Add(doc->xref, dict) != HPDF_OK) return nullptr;
  return dict;
}

HPDF_STATUS add_string(HPDF_Dict dict, const char* key, const char* value) {
  const HPDF_String string = HPDF_String_New(dict->mmgr, value, nullptr);
  return string == nullptr ? HPDF_Error_GetCode(dict->error) : HPDF_Dict_Add(dict, key, string);
}

const char* raised(HPDF_Doc doc) {
  HPDF_RaiseError(&doc->error, HPDF_Error_GetCode(&doc->error), HPDF_Error_GetDetailCode(&doc->error));
  return nullptr;
}

bool failed(HPDF_Doc doc) {
  raised(doc);
  return false;
}

// The widths of the glyphs, in thousandths of the size, as runs of consecutive glyphs:
// [first [w w ...] first [w ...] ...].
HPDF_Array widths(HPDF_MMgr mmgr, HPDF_FontDef face, const std::map<std::uint16_t, std::u32string>& glyphs) {
  const HPDF_Array all = HPDF_Array_New(mmgr);
  if (all == nullptr) return nullptr;
  HPDF_Array run = nullptr;
  int last = -2;
  HPDF_STATUS status = HPDF_OK;
  for (const auto& entry : glyphs) {
    const std::uint16_t glyph = entry.first;
    if (glyph != last + 1) {
      run = HPDF_Array_New(mmgr);
      if (run == nullptr) return nullptr;
      status += HPDF_Array_AddNumber(all, glyph);
      status += HPDF_Array_Add(all, run);
    }
    status += HPDF_Array_AddNumber(run, HPDF_TTFontDef_GetGidWidth(face, glyph));
    last = glyph;
  }
  return status == HPDF_OK ? all : nullptr;
}

}  // namespace

pdf_composite_font pdf_composite_font::make(HPDF_Doc doc, const char* face_name) {
  pdf_composite_font made;
  made.doc_ = doc;
  made.face_ = HPDF_Doc_FindFontDef(doc, face_name);
  if (made.face_ == nullptr || made.face_->type != HPDF_FONTDEF_TYPE_TRUETYPE) {
    HPDF_RaiseError(&doc->error, HPDF_INVALID_FONTDEF_DATA, 0);
    return {};
  }
  const char* const name = static_cast<HPDF_TTFontDefAttr>(made.face_->attr)->base_font;
  const HPDF_Dict type0 = new_object(doc);
  made.descendant_ = new_object(doc);
  const HPDF_Array descendants = HPDF_Array_New(doc->mmgr);
  const HPDF_Dict system = HPDF_Dict_New(doc->mmgr);
  if (type0 == nullptr || made.descendant_ == nullptr || descendants == nullptr || system == nullptr) {
    raised(doc);
    return {};
  }
  HPDF_STATUS status = HPDF_Dict_AddName(type0, "Type", "Font");
  status += HPDF_Dict_AddName(type0, "Subtype", "Type0");
  status += HPDF_Dict_AddName(type0, "BaseFont", name);
  status += HPDF_Dict_AddName(type0, "Encoding", "Identity-H");
  status += HPDF_Dict_Add(type0, "DescendantFonts", descendants);
  status += HPDF_Array_Add(descendants, made.descendant_);
  status += HPDF_Dict_AddName(made.descendant_, "Type", "Font");
  status += HPDF_Dict_AddName(made.descendant_, "Subtype", "CIDFontType2");
  status += HPDF_Dict_AddName(made.descendant_, "BaseFont", name);
  status += HPDF_Dict_Add(made.descendant_, "CIDSystemInfo", system);
  status += add_string(system, "Registry", "Adobe");
  status += add_string(system, "Ordering", "Identity");
  status += HPDF_Dict_AddNumber(system, "Supplement", 0);
  status += HPDF_Dict_AddNumber(made.descendant_, "DW", made.face_->missing_width);
  status += HPDF_Dict_AddName(made.descendant_, "CIDToGIDMap", "Identity");
  auto* const attributes = static_cast<HPDF_FontAttr>(HPDF_GetMem(doc->mmgr, sizeof(HPDF_FontAttr_Rec)));
  if (status != HPDF_OK || attributes == nullptr) {
    raised(doc);
    return {};
  }
  *attributes = HPDF_FontAttr_Rec{};
  attributes->type = HPDF_FONT_TYPE0_TT;
  attributes->writing_mode = HPDF_WMODE_HORIZONTAL;
  attributes->fontdef = made.face_;
  attributes->xref = doc->xref;
  attributes->descendant_font = made.descendant_;
  type0->header.obj_class |= HPDF_OSUBCLASS_FONT;
  type0->attr = attributes;
  type0->free_fn = free_attributes;
  made.type0_ = type0;
  return made;
}

// The face's character map covers the first plane only.
std::uint16_t pdf_composite_font::glyph_of(HPDF_FontDef face, char32_t c) {
  return c > 0xFFFF ? 0 : HPDF_TTFontDef_GetGlyphid(face, static_cast<HPDF_UINT16>(c));
}

std::string pdf_composite_font::codes(std::u32string_view text) {
  std::string hex;
  char digits[8];
  for (const char32_t c : text) {
    const std::uint16_t glyph = glyph_of(face_, c);
    const auto [at, added] = shown_.try_emplace(glyph);
    if (added) {
      // Marks the glyph, and the glyphs a composite glyph is made of, for the subset.
      if (glyph != 0) HPDF_TTFontDef_GetCharWidth(face_, static_cast<HPDF_UINT16>(c));
      if (glyph != 0) at->second = std::u32string(1, c);
    }
    std::snprintf(digits, sizeof digits, "%04X", glyph);
    hex += digits;
  }
  return hex;
}

bool pdf_composite_font::finish() {
  const HPDF_MMgr mmgr = doc_->mmgr;
  const HPDF_Array glyph_widths = widths(mmgr, face_, shown_);
  const HPDF_Dict to_unicode = HPDF_DictStream_New(mmgr, doc_->xref);
  if (glyph_widths == nullptr || to_unicode == nullptr) return failed(doc_);
  HPDF_STATUS status = HPDF_Dict_Add(descendant_, "W", glyph_widths);
  status += HPDF_Stream_WriteStr(to_unicode->stream, pdf_to_unicode_cmap(shown_).c_str());
  status += HPDF_Dict_Add(type0_, "ToUnicode", to_unicode);
  if (status != HPDF_OK) return failed(doc_);
  // The face's descriptor, with the program of every glyph the page shows in it, serves a
  // simple font of the face too: the library's own fonts share it and add nothing.
  if (face_->descriptor == nullptr) {
    const HPDF_Dict descriptor = new_object(doc_);
    const HPDF_Array box = HPDF_Box_Array_New(mmgr, face_->font_bbox);
    if (descriptor == nullptr || box == nullptr) return failed(doc_);
    status = HPDF_Dict_AddName(descriptor, "Type", "FontDescriptor");
    status += HPDF_Dict_AddNumber(descriptor, "Ascent", face_->ascent);
    status += HPDF_Dict_AddNumber(descriptor, "Descent", face_->descent);
    status += HPDF_Dict_AddNumber(descriptor, "CapHeight", face_->cap_height);
    status += HPDF_Dict_AddNumber(descriptor, "Flags", static_cast<HPDF_INT32>(face_->flags));
    status += HPDF_Dict_Add(descriptor, "FontBBox", box);
    status += HPDF_Dict_AddName(descriptor, "FontName", static_cast<HPDF_TTFontDefAttr>(face_->attr)->base_font);
    status += HPDF_Dict_AddNumber(descriptor, "ItalicAngle", face_->italic_angle);
    status += HPDF_Dict_AddNumber(descriptor, "StemV", face_->stemv);
    status += HPDF_Dict_AddNumber(descriptor, "XHeight", face_->x_height);
    if (status != HPDF_OK || !pdf_add_font_program(doc_, face_, descriptor)) return failed(doc_);
    face_->descriptor = descriptor;
  }
  return HPDF_Dict_Add(descendant_, "FontDescriptor", face_->descriptor) == HPDF_OK || failed(doc_);
}
