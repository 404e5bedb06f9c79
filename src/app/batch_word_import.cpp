/*
 * Reports Word import as unavailable without opening the source, which it names in the log on
 * request.
 */
#include "app/batch_word_import.h"

word_import_result import_word_equations(const word_import_request& request) {
  word_import_result result;
  result.error_text = "Word import is not available";
  if (request.log) result.log_text = "\n Convert: " + request.source.string() + "\n";
  return result;
}
