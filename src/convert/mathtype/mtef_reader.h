#pragma once

// The shared state, byte cursor and output helpers of the MTEF readers (versions 1-3 and 5). One
// reader serves one import: every value starts afresh, so one import never influences the next.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/mathtype/mtef_format.h"

// Converter error codes an import fails with.
inline constexpr int mtef_error_illegal_format = 15;  // "Illegal MTEF format"
inline constexpr int mtef_error_version = 16;         // "This MathType Version is not supported"

// Caps on outside data. Nested lines, templates, piles and matrices, and the accents of one
// character, each make one level of own text; the caps keep the text inside what its reader nests.
inline constexpr int mtef_max_depth = 64;
inline constexpr int mtef_max_embellishments = 16;
inline constexpr int mtef_max_matrix_size = 32;
inline constexpr std::size_t mtef_max_name_length = 2047;
// Translator text longer than this is not an equation.
inline constexpr std::size_t mtef_max_text_length = 16 * 1024 * 1024;

// The nine positions of an own-text attribute list, numbered from 1; absent ones stay empty.
struct mtef_attributes {
  std::array<std::optional<long long>, 9> fields;
  mtef_attributes& set(int number, long long value) {
    fields[static_cast<std::size_t>(number - 1)] = value;
    return *this;
  }
};

// "[" the nine fields "]", or nothing when no field is present.
void mtef_write_attributes(std::string& out, const mtef_attributes& attributes);
// The first "[" ... "]" of a text into out; false (out empty) when there is none.
bool mtef_extract_attributes(std::string_view text, std::string& out);
// The characters the own text writes with a backslash in front: ( ) , [ \ ] { }. The angle
// brackets are plain characters there: a backslash in front of one would be read as a character.
bool mtef_needs_escape(unsigned char ch);
void mtef_append_number(std::string& out, long long value);

// One TMPL record as its handler sees it.
struct mtef_template_call {
  int selector;
  int variation;
  int template_options;
};

// Thrown inside the readers when the data is malformed; the converter catches it.
struct mtef_malformed {
  int code;
};

class mtef_reader {
 public:
  mtef_reader(const std::uint8_t* data, std::size_t size);

  // The whole own-text document of the data: false on failure, with the reason in failure_*.
  bool convert(std::string& document);

  int failure_code = 0;
  std::size_t failure_position = 0;
  std::string failure_place;

  // Byte cursor. Every read checks the end of the data; a read past it throws.
  std::uint8_t read_byte();
  std::uint16_t read_word();
  std::uint8_t peek_byte() const;
  void skip(std::size_t n);
  bool at_end() const { return position_ >= size_; }
  std::size_t position() const { return position_; }
  [[noreturn]] void fail(const char* place);
  // Records a refused record (the first refusal stands) and gives -1.
  int refuse(const char* place);
  std::string read_name();

  // Raises the nesting depth for a record's content and lowers it again when the scope ends. The
  // content of a record is outside any embellishment list, even inside a character's list.
  class depth_scope {
   public:
    explicit depth_scope(mtef_reader& reader);
    ~depth_scope() {
      --reader_.depth;
      reader_.in_embellishments = outer_embellishments_;
    }
    depth_scope(const depth_scope&) = delete;
    depth_scope& operator=(const depth_scope&) = delete;

   private:
    mtef_reader& reader_;
    bool outer_embellishments_;
  };

  // State the records leave for the records after them.
  int version = 0;
  int depth = 0;
  int type_size = 0;  // 0 full, 1 subscript, 2 sub-subscript, 3 symbol, 4 sub-symbol
  bool size_explicit = false;
  int lsize = 0;
  int dsize = 0;
  int size_kind = 0;  // 101 explicit points, 100 large delta, 0 size class with small delta
  std::vector<std::string> fonts;  // font definitions of version 5, numbered from 0
  bool font_style_set = false;
  int font_index = 0;
  int font_style_flags = 0;
  // Set while a character's embellishment list is read: an EMBELL record there leaves its type
  // for the character; anywhere else it stands over a "%" of its own.
  bool in_embellishments = false;
  // The tag of the object read last at the level of the caller, and the type of the EMBELL read last.
  int last_object_tag = -1;
  int last_embellishment = 0;
  // Set while objects are read whose content the equation leaves out (a fence side, an operator
  // or arrow character, a slot the template's form has no place for, the records after a
  // character's embellishments). A damaged template or character there loses nothing, so a
  // variation the template's form does not take, typeface 0 and a long embellishment list are
  // read over there, as the conversion tree reads them.
  bool reading_over = false;
  class reading_over_scope {
   public:
    explicit reading_over_scope(mtef_reader& reader) : reader_(reader), outer_(reader.reading_over) {
      reader.reading_over = true;
    }
    ~reading_over_scope() { reader_.reading_over = outer_; }
    reading_over_scope(const reading_over_scope&) = delete;
    reading_over_scope& operator=(const reading_over_scope&) = delete;

   private:
    mtef_reader& reader_;
    bool outer_;
  };

  // Versions 1-3. Version 3 gives characters and embellishment types as 16-bit values, the Mac
  // versions before it as bytes.
  bool convert3(std::string& content);
  bool sixteen_bit_codes() const { return mtef3_sixteen_bit_codes(version); }
  // The objects a template reads over (its fence, arrow and sign characters) may be expanding
  // characters, which stand for its stretchy symbols; elsewhere, in a slot too, such a character
  // is written as the character it is.
  int read3_object(std::string& out);
  int read3_object_list(std::string& out, int list_depth);

  // Version 5.
  bool convert5(std::string& content);
  int read5_object(std::string& out);
  int read5_object_list(std::string& out, int list_depth);
  int read5_char(std::string& out);
  int read5_embell(std::string& out);
  void read5_nudge();

  // Shared by both versions: the type size (field 3) or, after an explicit size, the point size.
  void add_size_fields(mtef_attributes& attributes) const;
  int explicit_point_size() const;
  // Fails the data when the explicit size lies outside what the own text holds.
  void check_explicit_size();
  // The text of a character code the maps do not cover: a code-page character, a symbol found by
  // its Unicode value, or a Unicode element.
  void append_unicode_char(std::string& out, unsigned code, mtef_attributes attributes) const;
  // A character of a text-like typeface: a 16-bit code that names a symbol is that symbol, though the
  // code page has the character too (per mille, curly quotes, dagger), as the conversion tree reads
  // it; anything else as append_unicode_char.
  void append_symbol_first(std::string& out, unsigned code, mtef_attributes attributes) const;

 private:
  int read3_property();
  int read3_line(std::string& out, int options);
  int read3_char(std::string& out, int options);
  int read3_tmpl(std::string& out, int options);
  int read3_pile(std::string& out, int options);
  int read3_matrix(std::string& out, int options);
  int read3_embell(std::string& out, int options);
  // The embellishment list of a character: the EMBELL records that open it wrap the character's
  // text; the records after them are only read, as the conversion tree reads them.
  int read_embellishments(std::string& char_text, bool version3);
  // An EMBELL record outside a character's list: its embellishment over a "%".
  void write_lone_embellishment(std::string& out, int type, bool version3) const;
  void read3_nudge(int options);
  void read3_ruler();
  void read3_size();

  int read5_property();
  int read5_line(std::string& out);
  int read5_tmpl(std::string& out);
  int read5_pile(std::string& out);
  int read5_matrix(std::string& out);
  void read5_ruler();
  void read5_color_def();
  void read5_font_def();
  void read5_font_style_def();
  void read5_size();
  void read5_eqn_prefs();
  void read5_future();
  int read5_extended_index();

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

// The MTEF templates: each handler reads the template's objects and writes its own template.
using mtef_template_handler = int (*)(mtef_reader& reader, std::string& out, const mtef_template_call& call);
int mtef3_run_template(mtef_reader& reader, std::string& out, const mtef_template_call& call);
int mtef5_run_template(mtef_reader& reader, std::string& out, const mtef_template_call& call);
inline constexpr int mtef3_selector_count = 49;
inline constexpr int mtef5_selector_count = 38;

// The integral sign of an integral template from the text of its last sign character: "\V" (the
// stretchy sign) or "\I" (the fixed sign) with the character's attribute list. False for a count
// outside 1 to 3.
bool mtef_write_integral_sign(std::string_view char_text, int count, bool stretchy, bool contour, std::string& out);

// The matrix shared by both versions: cells row by row, partition lines before each row and column.
struct mtef_matrix {
  int rows = 0;
  int columns = 0;
  int h_just = 0;
  int v_just = 0;
  std::vector<std::uint8_t> row_lines;
  std::vector<std::uint8_t> column_lines;
  std::vector<std::string> cells;
};
void mtef_read_partitions(mtef_reader& reader, mtef_matrix& matrix);
void mtef_write_matrix(const mtef_matrix& matrix, std::string& out);
// Puts an embellishment around a character's text: an accent or an arrow template over or under
// it, as the conversion tree builds them; nothing for a type without one. Each embellishment of a
// list wraps all before it, so the last read is the outermost. Version 1-3 data has no frown.
void mtef_embellish(std::string& char_text, int type, bool version3);

// A slot's text as a box: a null line in a slot or a cell becomes an empty box, so the slot keeps
// its place, and an object other than a line goes into a box of its own.
std::string mtef_slot(std::string text);
// A line box of the type size around its objects' text; objects that are one line box and nothing
// else are written as that box, as the conversion tree writes a box around a lone box.
void mtef_write_line(std::string& out, int type_size, const std::string& objects);
// Whether the text is one line box "\B[...]{...}" with nothing behind it.
bool mtef_one_line_box(std::string_view text);
