#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "convert/tree/cml_params.h"
#include "convert/tree/cml_warning.h"

// `eqtool convert` for the targets that start from the document's own text: the export entry
// points with the import/export options of a fresh install, overridden by --option.
struct eqtool_text_job {
  std::string target;
  std::vector<std::string> options;  // NAME=VALUE
};

// The target is one of the own-text targets (mathml, latex, ams, texvc, latex-body, asciimath,
// wolfram, speech).
bool eqtool_is_text_target(std::string_view target);

// The option values the job asks for; false with the reason for an unknown name or a bad value.
bool eqtool_option_values(const eqtool_text_job& job, ImpExpOptionValues& values, std::string& error);

// Converts one own text; false with the conversion layer's error text. `warnings` gets the
// conversion's warnings.
bool eqtool_convert_text(std::string_view target, const ImpExpOptionValues& values, const std::string& qjf,
                         std::string& out, std::string& error, CMlWarning& warnings);

// Converts every file of the folder in one process, writes nothing but failures and the throughput
// ("documents/s") to err; exit status 0 when every document converted.
int eqtool_convert_batch(const eqtool_text_job& job, const std::string& folder, std::ostream& err);
