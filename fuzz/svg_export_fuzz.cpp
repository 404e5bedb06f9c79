#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_document.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceqn.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "pictures/svg/svg_export.h"
#include "platform/platform_doubles.h"

// Reads the input as a whole document and writes its SVG picture: no document, whatever sizes,
// levels and stretchy codes it holds, may crash or stall the writers of glyph pieces, radicals
// and shapes, and every picture is a whole "svg" element.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > UINT32_MAX) return 0;
  const installed_doubles doubles;

  ceqn_import_mgr reader;
  ceq_ptr root = read_document_input(data, size, reader);
  if (root == nullptr) return 0;
  ceqn eqn(nullptr);
  eqn.apply_settings(reader.settings());
  eqn.set_root(std::move(root));
  eqn.relayout(eqn.root());
  svg_options options;
  options.embed_glyphs = false;
  options.xml_header = false;
  std::string out;
  if (svg_export(eqn, options, "", out) && (out.rfind("<svg", 0) != 0 || out.find("</svg>") == std::string::npos)) {
    std::abort();
  }
  return 0;
}
