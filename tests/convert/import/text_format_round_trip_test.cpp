// Every symbol and every conversion fixture written to each text format and read back.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "convert/cml_test_context.h"
#include "convert/entry/cml_convert.h"
#include "convert/export/qjf_test_text.h"
#include "convert/tree/cml_symbol_dictionary.h"
#include "core/mystring.h"
#include "editing/ceqn_document_file.h"
#include "editing/ceqn_editor.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/settings/ceqn_table.h"

namespace {

// The content block of a document as the editor saves it; "" when it does not open.
std::string saved_content(const std::string& qjf) {
  const auto editor = load_document_text(qjf);
  if (editor == nullptr) return {};
  ceqn_export_mgr writer;
  mystring text;
  if (!writer.write_document(*editor, text)) return {};
  const std::string whole(text.view());
  const std::size_t content = whole.find("\\CONTENT");
  return content == std::string::npos ? whole : whole.substr(content);
}

using trip = std::function<bool(const std::string& qjf, std::string& text, std::string& back)>;

trip through_latex(short variant) {
  return [variant](const std::string& qjf, std::string& latex, std::string& back) {
    const LatexExportParams params = linked(MakeLatexExportParams(ImpExpOptionValues(), variant));
    if (!ConvertQjfToLatex(qjf, latex, &params, "", "", "")) return false;
    const ImportParams importParams = linked(ImportParams());
    bool handToTex = false;
    std::string tex;
    return ConvertLatexToQjf(latex, back, &importParams, handToTex, tex).ok;
  };
}

bool through_asciimath(const std::string& qjf, std::string& text, std::string& back) {
  const AsciiMathExportParams params = linked(MakeAsciiMathExportParams(ImpExpOptionValues()));
  if (!ConvertQjfToAsciiMath(qjf, text, &params)) return false;
  const ImportParams importParams = linked(ImportParams());
  return ConvertAsciiMathToQjf(text, back, &importParams).ok;
}

bool through_speech(const std::string& qjf, std::string& text, std::string& back) {
  const SpeechExportParams params = linked(MakeSpeechExportParams(ImpExpOptionValues()));
  if (!ConvertQjfToMathSpeech(qjf, text, &params)) return false;
  ImportParams importParams = linked(ImportParams());
  importParams.readerOption = 1;
  return ConvertMathSpeechToQjf(text, back, &importParams).ok;
}

struct text_format {
  const char* name;
  trip go;
};

const text_format formats[] = {
    {"latex", through_latex(latex_variant_latex)},
    {"ams", through_latex(latex_variant_ams)},
    {"asciimath", through_asciimath},
    {"speech", through_speech},
};

// The own text of a symbol between two letters, so that a symbol written as a letter or without
// blanks shows when it merges with its neighbours.
std::string symbol_document(int id) { return qjf_row("\\C(x)\\S(" + std::to_string(id) + ")\\C(y)"); }

// The symbols that do not come back as themselves, with what the format wrote and read.
std::map<int, std::string> lost_symbols(const text_format& format) {
  std::map<int, std::string> lost;
  for (int id = 0; id < ceqn_table::symbol_count; ++id) {
    const std::string document = symbol_document(id);
    std::string text;
    std::string back;
    if (!format.go(document, text, back)) {
      lost[id] = "\"" + text + "\" does not read";
    } else if (saved_content(back) != saved_content(document)) {
      lost[id] = "\"" + text + "\" -> " + saved_content(back);
    }
  }
  return lost;
}

}  // namespace
