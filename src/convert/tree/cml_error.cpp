/*
 * Holds one conversion failure at a time; a later SetError overwrites the earlier one.
 */
#include "convert/tree/cml_error.h"

#include <utility>

void CMlError::SetError(int new_code, std::string new_method) {
  code = new_code;
  method = std::move(new_method);
}

void CMlError::Clear() {
  code = 0;
  method.clear();
}

std::string CMlError::GetErrorText() const { return converter_error_text(code); }
