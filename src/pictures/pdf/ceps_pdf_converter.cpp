#include "pictures/pdf/ceps_pdf_converter.h"

#include <hpdf.h>
#include <hpdf_doc.h>
#include <hpdf_pages.h>
#include <hpdf_streams.h>
#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

#include "pictures/pdf/pdf_errors.h"
#include "pictures/pdf/pdf_fonts.h"
#include "pictures/pdf/pdf_page.h"
#include "pictures/pdf/pdf_streams.h"
#include "platform/services.h"

namespace {

constexpr std::string_view data_begin = "%%QJFDataBegin";
constexpr std::string_view data_end = "%%QJFDataEnd";

void HPDF_STDCALL library_error(HPDF_STATUS error, HPDF_STATUS /*detail*/, void* user_data) {
  int& code = *static_cast<int*>(user_data);
  if (code == 0) code = pdf_error_of_library(error);
}

struct document_deleter {
  void operator()(_HPDF_Doc_Rec* doc) const { HPDF_Free(doc); }
};

// A line cut at each single blank: two blanks give an empty token, a blank at the end none.
std::vector<std::string_view> split_blanks(std::string_view line) {
  std::vector<std::string_view> tokens;
  while (!line.empty()) {
    const std::size_t blank = line.find(' ');
    tokens.push_back(line.substr(0, blank));
    if (blank == std::string_view::npos) break;
    line.remove_prefix(blank + 1);
  }
  return tokens;
}

std::string joined_after_first(const std::vector<std::string_view>& tokens) {
  std::string text;
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    if (i > 1) text += ' ';
    text += tokens[i];
  }
  return text;
}

// "H=1.0000in," gives 1: the number from the third character up to "in".
bool inches(std::string_view token, double& value) {
  if (token.size() < 3) return false;
  token.remove_prefix(2);
  const std::size_t unit = token.find("in");
  if (unit == std::string_view::npos) return false;
  token = token.substr(0, unit);
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  return error == std::errc() && end == token.data() + token.size() && std::isfinite(value) && value >= 0;
}

class header_reader {
 public:
  explicit header_reader(pdf_page& page) : page_(page) {}

  bool read(std::string_view header);

 private:
  bool line(const std::vector<std::string_view>& tokens);
  bool load_listed_font(std::string_view name);
  bool fail(int code) {
    if (page_.error == 0) page_.error = code;
    return false;
  }

  pdf_page& page_;
  bool in_font_list_ = false;
};

bool header_reader::load_listed_font(std::string_view name) {
  if (pdf_load_font(page_, name) != nullptr) return true;
  return fail(pdf_error_font_file);
}

bool header_reader::line(const std::vector<std::string_view>& tokens) {
  const std::string_view first = tokens.front();
  if (first == "%%+" && in_font_list_) {
    if (tokens.size() != 2) return fail(pdf_error_eps);
    return load_listed_font(tokens[1]);
  }
  if (first == "%%Creator:" || first == "%%Title:") {
    const std::string text = joined_after_first(tokens);
    HPDF_SetInfoAttr(page_.doc, first == "%%Creator:" ? HPDF_INFO_CREATOR : HPDF_INFO_TITLE, text.c_str());
    return page_.error == 0;
  }
  if (first == "%%CreationDate:") {
    // The day the PDF is made, at midnight; the EPS text's own date is not used.
    const std::time_t now = std::chrono::system_clock::to_time_t(platform::current_services().clock_source.now());
    std::tm local{};
    localtime_r(&now, &local);
    HPDF_Date date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, 0, 0, 0, ' ', 0, 0};
    HPDF_SetInfoDateAttr(page_.doc, HPDF_INFO_CREATION_DATE, date);
    return page_.error == 0;
  }
  in_font_list_ = false;
  if (first == "%%DocumentFonts:") {
    if (tokens.size() != 2) return fail(pdf_error_eps);
    in_font_list_ = true;
    return load_listed_font(tokens[1]);
  }
  if (first == "%%Dimensions:") {
    double height = 0;
    double width = 0;
    if (tokens.size() != 3 || !inches(tokens[1], height) || !inches(tokens[2], width)) return fail(pdf_error_eps);
    page_.height = height * 72.0;
    HPDF_Page_SetHeight(page_.page, static_cast<HPDF_REAL>(page_.height + 2.0));
    HPDF_Page_SetWidth(page_.page, static_cast<HPDF_REAL>(width * 72.0 + 2.0));
    HPDF_Page_Concat(page_.page, 1, 0, 0, 1, 1, 1);
    return page_.error == 0;
  }
  return true;
}

bool header_reader::read(std::string_view header) {
  while (!header.empty()) {
    const std::size_t end = header.find('\r');
    const std::string_view text = header.substr(0, end);
    header.remove_prefix(end == std::string_view::npos ? header.size() : end + 1);
    const std::vector<std::string_view> tokens = split_blanks(text);
    if (tokens.empty() || !tokens.front().starts_with("%%")) continue;
    if (tokens.front() == "%%EndComments") return true;
    if (!line(tokens)) return false;
  }
  return true;
}

// The equation data block of the header, markers and line ends included.
bool data_block(std::string_view header, std::string_view& block) {
  const std::size_t begin = header.find(data_begin);
  if (begin == std::string_view::npos) return false;
  const std::size_t end = header.find(data_end, begin);
  if (end == std::string_view::npos) return false;
  block = header.substr(begin, end + data_end.size() - begin);
  return true;
}

// The page's content at zlib's fastest level: its text and paths are most of a picture's bytes,
// and deflating them at the library's default level was a fifth to a third of a picture's cost
// for a quarter fewer of those bytes.
constexpr int content_level = Z_BEST_SPEED;

// The page's content gathered in a string of ours while the page is drawn: the library copies
// what is written into its memory streams a byte at a time. The page writes through a stream of
// ours until the buffer ends, when the page gets its own stream back; the content then goes into
// that stream deflated.
class content_buffer {
 public:
  explicit content_buffer(pdf_page& page) : attr_(static_cast<HPDF_PageAttr>(page.page->attr)) {
    if (!pdf_stream_bytes(attr_->stream, bytes_)) return;
    ours_ = HPDF_CallbackWriter_New(page.doc->mmgr, append, this);
    if (ours_ != nullptr) std::swap(attr_->stream, ours_);
  }
  ~content_buffer() {
    if (ours_ == nullptr) return;
    std::swap(attr_->stream, ours_);
    HPDF_Stream_Free(ours_);
  }
  content_buffer(const content_buffer&) = delete;
  content_buffer& operator=(const content_buffer&) = delete;

  // False when the page could not be given the buffer.
  explicit operator bool() const { return ours_ != nullptr; }

  bool deflate_into_page() const {
    const HPDF_Dict contents = attr_->contents;
    if (contents == nullptr || contents->filter != HPDF_STREAM_FILTER_FLATE_DECODE) return false;
    // An empty stream is written empty, as the library writes it.
    if (bytes_.empty()) return true;
    std::string deflated;
    return pdf_deflate(bytes_, content_level, deflated) && pdf_put_deflated(contents, deflated) == HPDF_OK;
  }

 private:
  static HPDF_STATUS append(HPDF_Stream stream, const HPDF_BYTE* bytes, HPDF_UINT size) {
    static_cast<content_buffer*>(stream->attr)->bytes_.append(reinterpret_cast<const char*>(bytes), size);
    return HPDF_OK;
  }

  HPDF_PageAttr attr_;
  HPDF_Stream ours_ = nullptr;  // the page's own stream while the page writes to ours
  std::string bytes_;
};

}  // namespace

ceps_pdf_converter::ceps_pdf_converter(std::string header, std::string body, pdf_font_catalogue& fonts,
                                       std::vector<eps_outline_glyph> outline_glyphs)
    : header_(std::move(header)), body_(std::move(body)), fonts_(fonts), outline_glyphs_(std::move(outline_glyphs)) {}

std::string ceps_pdf_converter::error_text() const { return std::string(pdf_error_text(error_)); }

bool ceps_pdf_converter::convert(std::string& pdf) {
  pdf.clear();
  pdf_page page;
  page.fonts = &fonts_;
  const std::unique_ptr<_HPDF_Doc_Rec, document_deleter> doc(HPDF_New(library_error, &page.error));
  if (doc == nullptr) {
    error_ = pdf_error_library;
    return false;
  }
  page.doc = doc.get();
  HPDF_UseUTFEncodings(page.doc);
  HPDF_SetCompressionMode(page.doc, HPDF_COMP_ALL);
  page.page = HPDF_AddPage(page.doc);
  if (page.error == 0) page.height = HPDF_Page_GetHeight(page.page);
  std::string_view block;
  if (page.error == 0) {
    const content_buffer content(page);
    if (!content) page.error = pdf_error_library;
    if (page.error == 0 && header_reader(page).read(header_) && pdf_draw_body(page, body_, outline_glyphs_) &&
        pdf_finish_fonts(page) && !data_block(header_, block)) {
      page.error = pdf_error_eps;
    }
    if (page.error == 0 && !content.deflate_into_page() && page.error == 0) page.error = pdf_error_library;
  }
  if (page.error == 0) HPDF_SaveToStream(page.doc);
  if (page.error == 0 && !pdf_stream_bytes(page.doc->stream, pdf)) page.error = pdf_error_library;
  error_ = page.error;
  if (error_ != 0) {
    pdf.clear();
    return false;
  }
  // Readers look for the cross-reference table's offset near the end of the file: the end of the
  // file follows the block again, so that the picture stays a valid PDF however long the block.
  const std::size_t tail = pdf.rfind("startxref");
  const std::string end_of_file = tail == std::string::npos ? std::string() : pdf.substr(tail);
  pdf += block;
  if (!end_of_file.empty()) {
    pdf += '\n';
    pdf += end_of_file;
  }
  return true;
}
