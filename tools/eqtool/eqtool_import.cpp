#include <array>
#include <memory>
#include <string>

#include "convert/entry/cml_convert.h"
#include "convert/tex/tex_import.h"
#include "convert/tree/cml_error.h"
#include "editing/ceqn_document_file.h"
#include "editing/ceqn_editor.h"
#include "eqtool_convert.h"
#include "model/tree/ceqn.h"

namespace {

std::unique_ptr<ceqn> read_tex(std::string_view text, int, std::string& error) {
  tex_import_result result;
  if (!tex_import(text, result)) {
    error = result.error;
    return nullptr;
  }
  auto equation = std::make_unique<ceqn>();
  equation->set_root(std::move(result.root));
  return equation;
}

// The document as opening the file makes it: the own text the import writes, settings included.
std::unique_ptr<ceqn> read_mathml(std::string_view text, int index, std::string& error) {
  ImportParams params;
  params.readerOption = static_cast<short>(index);
  std::string own;
  if (!ConvertMathMLToQjf(std::string(text), own, &params)) {
    const CMlError& failure = CMlError::GetInstance();
    error = failure.GetErrorText() + " (" + failure.GetMethodName() + ")";
    return nullptr;
  }
  std::unique_ptr<ceqn> equation = load_document_text(own);
  if (equation == nullptr) error = "the engine refused the imported document";
  return equation;
}

constexpr std::array<eqtool_format_row<eqtool_reader>, 2> readers = {{
    {"tex", read_tex},
    {"mathml", read_mathml},
}};

}  // namespace

eqtool_reader eqtool_reader_of(std::string_view format) {
  return eqtool_find_format(readers, format);
}
