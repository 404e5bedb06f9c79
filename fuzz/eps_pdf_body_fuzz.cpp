#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "pictures/pdf/ceps_pdf_converter.h"
#include "pictures/eps/cepsf_fontname.h"
#include "pictures/pdf/pdf_errors.h"
#include "pictures/pdf/pdf_fonts.h"

// Converts the input as the body of an EPS picture. The converter reads only the EPS text our
// own writer makes; this checks that no body text, however malformed, crashes it or gives a PDF
// without the data block.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static cepsf_fontname catalogue({});
  static pdf_font_catalogue fonts(catalogue, {});
  const std::string header =
      "%!PS-Adobe-3.0 EPSF-3.0\r%%Dimensions: H=1.0000in, W=2.0000in\r%%QJFDataBegin\r%% x\r%%QJFDataEnd\r"
      "%%EndComments\r";
  ceps_pdf_converter converter(header, std::string(reinterpret_cast<const char*>(data), size), fonts);
  std::string pdf;
  const bool made = converter.convert(pdf);
  if (made != (converter.error_code() == pdf_error_none)) std::abort();
  if (made && pdf.find("%%QJFDataBegin\r%% x\r%%QJFDataEnd") == std::string::npos) std::abort();
  if (!made && !pdf.empty()) std::abort();
  return 0;
}
