#pragma once

#include <string>

#include "convert/export/cml_qjf_reader.h"
#include "convert/tree/cml_params.h"

// The own-text reader whose tree writes LaTeX, AMS LaTeX or MediaWiki TeX, with the math delimiters,
// the comment lines and, when asked, a whole document.
class CMlQjfLtx : public CMlQjfReader {
 public:
  CMlQjfLtx(const LatexExportParams* params, std::string translatorText, std::string qjfAnnotation,
            std::string texAnnotation);

  // variant: the caller's own variant; 4 writes the body alone.
  bool OutputLatex(std::string& out, short variant);

 protected:
  void PrepareContent() override;

 private:
  LatexExportParams params;
  std::string translatorText;
  std::string qjfAnnotation;
  std::string texAnnotation;
};
