#pragma once

#include <functional>
#include <memory>
#include <string>

#include "convert/cml_test_context.h"
#include "convert/entry/cml_convert.h"
#include "convert/import/import_test_text.h"
#include "convert/mathml/mathml_test_support.h"
#include "convert/tex/tex_export.h"
#include "convert/tex/tex_import.h"
#include "core/mystring.h"
#include "editing/ceqn_document_file.h"
#include "editing/ceqn_editor.h"
#include "model/owntext/ceqn_export_mgr.h"

// A document written to a text format by the program's export and read back by its import.
using trip = std::function<bool(const std::string& qjf, std::string& text, std::string& back)>;

// The content block of a document as the editor saves it; "" when it does not open.
inline std::string saved_content(const std::string& qjf) {
  const std::string whole = saved_document(qjf);
  const std::size_t content = whole.find("\\CONTENT");
  return content == std::string::npos ? whole : whole.substr(content);
}

inline trip through_latex(short variant) {
  return [variant](const std::string& qjf, std::string& latex, std::string& back) {
    const LatexExportParams params = linked(MakeLatexExportParams(ImpExpOptionValues(), variant));
    if (!ConvertQjfToLatex(qjf, latex, &params, "", "", "")) return false;
    const ImportParams importParams = linked(ImportParams());
    bool handToTex = false;
    std::string tex;
    return ConvertLatexToQjf(latex, back, &importParams, handToTex, tex).ok;
  };
}

inline bool through_asciimath(const std::string& qjf, std::string& text, std::string& back) {
  const AsciiMathExportParams params = linked(MakeAsciiMathExportParams(ImpExpOptionValues()));
  if (!ConvertQjfToAsciiMath(qjf, text, &params)) return false;
  const ImportParams importParams = linked(ImportParams());
  return ConvertAsciiMathToQjf(text, back, &importParams).ok;
}

inline bool through_speech(const std::string& qjf, std::string& text, std::string& back) {
  const SpeechExportParams params = linked(MakeSpeechExportParams(ImpExpOptionValues()));
  if (!ConvertQjfToMathSpeech(qjf, text, &params)) return false;
  ImportParams importParams = linked(ImportParams());
  importParams.readerOption = 1;
  return ConvertMathSpeechToQjf(text, back, &importParams).ok;
}

// Without the annotation, which the import does not read.
inline bool through_mathml(const std::string& qjf, std::string& text, std::string& back) {
  MathMLExportParams params = linked(MathMLExportParams());
  params.htmlHeader = 0;
  if (!ConvertQjfToMathML(qjf, text, &params, "", "", "")) return false;
  const ImportParams importParams = mathml_params();
  return ConvertMathMLToQjf(text, back, &importParams).ok;
}

// The TeX dialect works on the opened document: its content comes back under the document's own head.
inline bool through_tex(const std::string& qjf, std::string& text, std::string& back) {
  const std::unique_ptr<ceqn_editor> equation = load_document_text(qjf);
  if (equation == nullptr) return false;
  mystring tex;
  tex_export(tex, equation.get());
  text = std::string(tex.view());
  tex_import_result result;
  if (!tex_import(text, result)) return false;
  ceqn_export_mgr writer;
  mystring content;
  writer.write_element(content, result.root.get(), nullptr);
  back = qjf.substr(0, qjf.find("\\CONTENT")) + "\\CONTENT{" + std::string(content.view()) + "}";
  return true;
}
