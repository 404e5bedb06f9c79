#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "convert/tree/cml_attribute.h"
#include "convert/tree/cml_import_reader.h"

class CMlBase;
class CMlFence;
class CMlTemplate;

// The MathType reader of the conversion layer: finds MTEF (versions 1 to 3 and 5) in translator
// text, a PICT picture, a Windows metafile or raw bytes, and reads it into the conversion tree.
// One reader serves one conversion.
class CMlMathType : public CMlImportReader {
 public:
  // The forms the data can come in; 5 is never used.
  static constexpr int kind_none = 0;
  static constexpr int kind_translator_text = 1;
  static constexpr int kind_pict = 2;
  static constexpr int kind_placeable_metafile = 3;
  static constexpr int kind_metafile = 4;
  static constexpr int kind_raw = 6;

  explicit CMlMathType(const ImportParams* params);

  bool ReadMathType(const unsigned char* bytes, std::size_t length);
  // Bytes known to be MTEF, read without looking for a wrapper.
  bool ReadRawMTEF(const unsigned char* bytes, std::size_t length);
  // Only finds the MTEF in its wrapper (or the raw MTEF itself) and hands it over.
  bool FindMTEF(const unsigned char* bytes, std::size_t length, std::vector<std::uint8_t>& mtef);
  // The header, settings and content blocks; false when the content is empty.
  bool OutputQjf(std::string& out) const;

  int GetDataKind() const { return dataKind; }

  // The cursor of the readings shared with the direct MTEF reader (mtef_format.h).
  std::uint8_t read_byte() { return ReadByte(); }

  struct ColorEntry {
    int index;
    int rgb;
  };
  struct FontEntry {
    int key;
    std::string name;
  };

  // What a template reader is given; first and second are the fixed values of its table row.
  struct TemplateCall {
    int selector;
    int variation;
    int templateOptions;
    int first;
    int second;
  };
  using TemplateReader = int (CMlMathType::*)(const TemplateCall& call, const CMlAttribute& attribute,
                                              CMlTemplate* parent, bool build);

 private:
  class PlaceScope;
  class DepthScope;

  // The only ways the reader reports; both give false.
  bool Fail(int code, std::string place) const;
  bool Warn(std::string_view construct) const;
  // A record the reader cannot take: code 15 at the place, and the record's failure -1.
  int FailRecord(const char* where);

  // Finding the MTEF.
  bool ExtractMTEF(const unsigned char* bytes, std::size_t length);
  void DetectDataKind();
  bool ExtractMTData();
  bool ReadEncoded();
  bool ReadPICT();
  bool ReadWMF();
  bool ReadRaw();
  bool Read_mt();

  // Versions 5 and 6 have the version 5 records; 101, the Mac data before version 3, has those of
  // versions 1 to 3.
  bool HasVersion5Records() const { return version == 5 || version == 6; }

  // The byte reader over the MTEF; a read past the end throws the code of an illegal format.
  std::uint8_t ReadByte();
  std::uint16_t ReadWord();
  std::uint8_t PeekByte(std::size_t offset) const;
  void SkipBytes(std::size_t n);
  std::size_t GetPosition() const { return position; }
  void SetPosition(std::size_t at) { position = at; }
  bool AtEnd() const { return position >= data.size(); }
  [[noreturn]] void ThrowIllegal();
  std::string ReadName();

  double GetTypeSize(int typesize) const { return GetTypeSize(typesize, baseSize); }
  // The size of a typesize whose percentages are taken of the given base.
  double GetTypeSize(int typesize, double base) const;
  // The attribute of an integral's limits: the script size of the template's size.
  CMlAttribute LimitAttribute(const CMlAttribute& attribute) const;
  void ReadNudge(CMlAttribute& attribute);
  int ReadRecordLength();

  // Version 5 records.
  bool Read_v5_body(const CMlAttribute& attribute, CMlTemplate* root);
  void Read_v5_header();
  int Read_v5_objects(int listDepth, const CMlAttribute& attribute, CMlTemplate* parent, bool build);
  int Read_v5_element(CMlAttribute& attribute, CMlTemplate* parent, bool build);
  int Read_v5_attribute(CMlAttribute& attribute);
  int Read_v5_attributes(CMlAttribute& attribute);
  int Read_v5_line(CMlAttribute& attribute, CMlTemplate* parent, bool build);
  int Read_v5_pile(CMlAttribute& attribute, CMlTemplate* parent, bool build);
  int Read_v5_matrix(CMlAttribute& attribute, CMlTemplate* parent, bool build);
  int Read_v5_char(CMlAttribute& attribute, CMlTemplate* parent, bool build);
  int Read_v5_embell(CMlAttribute& attribute, CMlTemplate* parent, bool build, bool standalone,
                     CMlTemplate** box = nullptr);
  CMlTemplate* Read_v5_EmbellFromCharOption(const CMlAttribute& attribute, CMlTemplate* parent, bool build);
  int Read_v5_attributeOfElement(CMlAttribute& attribute, CMlBase* node, bool build, bool copyBack);
  int Skip_v5_objects(int count);
  void Read_v5_ruler();
  void Read_v5_size(CMlAttribute& attribute);
  void Read_v5_font_style_def(CMlAttribute& attribute);
  void Read_v5_font_def();
  void Read_v5_color_def();
  bool Read_v5_color(CMlAttribute& attribute);
  void Read_v5_eqn_prefs();
  void ReadDimensions(int count);
  int ReadNibble();
  void Read_v5_typeface_char(int typeface, int code, int position, bool hasCode, bool hasPosition,
                             CMlAttribute& attribute, CMlTemplate* parent);

  // Version 1 to 3 records.
  bool Read_v3_body(const CMlAttribute& attribute, CMlTemplate* root);
  int Read_v3_objects(int listDepth, const CMlAttribute& attribute, CMlTemplate* parent, bool build);
  int Read_v3_element(CMlAttribute& attribute, CMlTemplate* parent, bool build);
  int Read_v3_attribute(CMlAttribute& attribute);
  int Read_v3_attributes(CMlAttribute& attribute);
  int Read_v3_line(CMlAttribute& attribute, CMlTemplate* parent, int options, bool build);
  int Read_v3_pile(CMlAttribute& attribute, CMlTemplate* parent, int options, bool build);
  int Read_v3_matrix(CMlAttribute& attribute, CMlTemplate* parent, int options, bool build);
  int Read_v3_char(CMlAttribute& attribute, CMlTemplate* parent, int options, bool build);
  int Read_v3_embell(CMlAttribute& attribute, CMlTemplate* parent, int options, bool build, bool standalone,
                     CMlTemplate** box = nullptr);
  CMlTemplate* Read_v3_EmbellFromCharOption(const CMlAttribute& attribute, CMlTemplate* parent, bool build);
  int Read_v3_attributeOfElement(const CMlAttribute& attribute, CMlBase* node, bool build);
  int Skip_v3_objects(int count);
  void Read_v3_font_def();
  void Read_v3_ruler();
  int Read_v3_embell_type();

  // Shared by both versions.
  int ReadPileLines(CMlAttribute& attribute, CMlTemplate* parent, bool build, int horizontal, int vertical,
                    bool version5);
  int ReadMatrixBody(CMlAttribute& attribute, CMlTemplate* parent, bool build, int options, bool version5);
  int BuildEmbellishment(int type, bool frownWarns, CMlAttribute& attribute, CMlTemplate* parent, bool standalone,
                         CMlTemplate** box);
  // Once a character is built into the box its embellishments gave: the accents over a character
  // that wrote nothing are taken out again, up to the first arrow, which keeps its empty slot.
  static void DropEmptyAccents(CMlTemplate* box, const CMlTemplate* parent);
  bool CreateCharacter(int code, const CMlAttribute& attribute, CMlTemplate* parent);
  bool CreateSymbol(int symbolId, int value, const CMlAttribute& attribute, CMlTemplate* parent);
  // A symbol the MathType columns do not know, by its Unicode value (a printable ASCII value is its
  // character); otherwise the warning "Symbol". code -1: no value.
  bool CreateSymbolByCode(int code, const CMlAttribute& attribute, CMlTemplate* parent);
  bool CreateByUnicode(int code, const CMlAttribute& attribute, CMlTemplate* parent, std::string_view construct);
  bool CreateUnicodeText(int code, CMlAttribute attribute, CMlTemplate* parent);
  // A Unicode leaf; Ñ, ĭ, ǐ and Ǒ, whose codes the model keeps for dashes, as the letter under its accent, and Ð
  // as wide text.
  void AppendUnicode(int code, const CMlAttribute& attribute, CMlTemplate* parent);
  CMlTemplate* Append(std::unique_ptr<CMlBase> node, const CMlAttribute& attribute, CMlTemplate* parent);

  // Templates: one object into a box (skip mode when the box is null), a character's attributes
  // onto a node, objects passed over.
  bool TemplateObject(CMlTemplate* box, const CMlAttribute& attribute, bool build);
  bool TemplateChar(const CMlAttribute& attribute, CMlBase* node, bool build);
  bool TemplateFenceSide(const CMlAttribute& attribute, CMlFence* fence, bool left);
  bool TemplateSkip(int count);
  int Read_v5_templ(CMlAttribute& attribute, CMlTemplate* parent, bool build);
  int Read_v3_templ(CMlAttribute& attribute, CMlTemplate* parent, int options, bool build);

  // The template readers of the selector tables.
  int Read_v5_ParBoxClass(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_interval(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_root(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_fract(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_ubar(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_obar(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_arrow(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_integ(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_BigOpBoxClass(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_intop(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_sumop(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_lim(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_HFenceBoxClass(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_ldiv(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_sub(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_sup(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_subsup(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_dirac(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_vec(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_HatBoxClass(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_strike(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v5_templ_box(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);

  int Read_v3_ParBoxClass(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v3_templ_root(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v3_templ_fract(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v3_templ_script(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v3_templ_ubar(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v3_templ_obar(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v3_templ_larrow(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v3_templ_integ(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v3_HFenceBoxClass(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v3_BigOpBoxClass(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v3_templ_lim(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v3_templ_ldiv(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v3_templ_slfract(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v3_templ_intop(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v3_templ_sumop(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v3_templ_sup(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v3_templ_dirac(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v3_templ_uarrow(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v3_templ_oarrow(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);
  int Read_v3_templ_oarc(const TemplateCall&, const CMlAttribute&, CMlTemplate*, bool);

  int Read_v3_templ_arrow_under_over(const TemplateCall& call, const CMlAttribute& attribute, CMlTemplate* parent,
                                     bool build, bool over);
  int Read_v5_script_operator(const TemplateCall& call, const CMlAttribute& attribute, CMlTemplate* parent,
                              bool build, int firstKind);
  int Read_v3_script_operator(const TemplateCall& call, const CMlAttribute& attribute, CMlTemplate* parent,
                              bool build, int firstKind, const char* word);
  int Read_dirac(int parts, const CMlAttribute& attribute, CMlTemplate* parent, bool build);

  std::array<CMlAttribute, 11> styles;
  std::vector<std::uint8_t> stream;  // the caller's bytes while the MTEF is looked for
  int dataKind = kind_none;
  bool pictHasFileHeader = false;
  std::vector<std::uint8_t> data;  // the MTEF
  std::size_t position = 0;
  int depth = 0;
  int version = 0;
  double baseSize = 0;
  std::vector<ColorEntry> colors;
  std::vector<FontEntry> fonts;
  bool nibbleHeld = false;
  int heldByte = 0;
  const char* place = "CMlMathType::Read_mt";
  const char* failedPlace = "CMlMathType::Read_mt";
};
