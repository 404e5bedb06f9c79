/*
 * Makes the EPS text of an equation, splits off its header and converts header and body to PDF
 * bytes in memory; the overload taking a path writes those bytes only after the whole conversion
 * has succeeded.
 */
#include "pictures/pdf/pdf_export.h"

#include <vector>

#include "pictures/pdf/ceps_pdf_converter.h"
#include "pictures/eps/eps_document.h"
#include "pictures/pdf/pdf_errors.h"
#include "pictures/pdf/pdf_fonts.h"
#include "platform/output_file.h"

namespace {

constexpr std::string_view end_of_header = "%%EndComments\r";

}  // namespace

bool pdf_export(ceqn& equation, const eps_options& options, pdf_font_catalogue& fonts, std::string& pdf,
                std::string& error) {
  std::string document;
  std::string body;
  std::vector<epsf_fontname_t> composed;
  std::vector<eps_outline_glyph> outline_glyphs;
  if (!eps_export(equation, options, fonts.catalogue(), document, body, &composed, &outline_glyphs)) {
    error = "cannot make the EPS text of the equation";
    return false;
  }
  // The marker includes its carriage return, so a header whose lines end in a line feed alone is
  // refused here. The header keeps the marker's 14 characters: found at 200, it gives a header of
  // 214.
  const std::size_t header_end = document.find(end_of_header);
  if (header_end == std::string::npos) {
    error = "the EPS text has no end of comments";
    return false;
  }
  // This changes the caller's catalogue, and comes first because the converter is given that same
  // catalogue.
  fonts.set_composed(std::move(composed));
  ceps_pdf_converter converter(document.substr(0, header_end + end_of_header.size()), std::move(body), fonts,
                              std::move(outline_glyphs));
  if (converter.convert(pdf)) return true;
  error = "Saving PDF file failed : Error No.= " + std::to_string(converter.error_code()) + " \n\n (" +
          converter.error_text() + ") \n";
  return false;
}

bool pdf_export(ceqn& equation, const eps_options& options, pdf_font_catalogue& fonts,
                const std::filesystem::path& path, std::string& error) {
  std::string pdf;
  if (!pdf_export(equation, options, fonts, pdf, error)) return false;
  return platform::write_output_file(path, pdf, error);
}
