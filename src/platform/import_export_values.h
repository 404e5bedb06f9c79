#pragma once

#include <string>

namespace platform {

// The few import/export option values the engine reads. The application's options record owns
// them and copies them here whenever it loads or changes them.
struct import_export_values {
  int compact_format = 1;              // "CompactFormat": short command names in the settings text
  int use_default_path_style_set = 0;  // "UseDefaultPathStyleSet"
  std::string default_path_style_set;  // "DefaultPathStyleSet"
  int indent_output = 0;               // "MathMLImpIndentOutput": XML written one element a line
  int svg_export_xml_header = 1;       // "SVGExportXMLHeader"
  int svg_export_embed_fonts = 1;      // "SVGExportEmbedQJFonts"
};

}  // namespace platform
