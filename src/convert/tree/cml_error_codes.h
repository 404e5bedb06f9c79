/*
 * Gives converter failures fixed, consecutive numbers that CMlError can hold as a plain int.
 */
#pragma once

// Error codes of the converters, in code order; converter_error_text gives each its text.
enum cml_error_code : int {
  // Must stay 0, because CMlError starts with a literal 0 and Clear writes one back.
  cml_error_none = 0,
  cml_error_memory = 1,
  cml_error_parse = 2,
  cml_error_illegal_qjf = 3,
  cml_error_export_parameter = 4,
  cml_error_illegal_mathml = 5,
  cml_error_import_parameter = 6,
  cml_error_qjf_version = 7,
  cml_error_illegal_latex = 8,
  cml_error_math_not_found = 9,
  cml_error_qjf_not_found = 10,
  cml_error_illegal_parameter = 11,
  cml_error_logic = 12,
  cml_error_illegal_mathtype = 13,
  cml_error_mtef_not_extracted = 14,
  cml_error_illegal_mtef = 15,
  cml_error_mathtype_version = 16,
  cml_error_not_ascii_math = 17,
  cml_error_not_math_speech = 18,
  cml_error_matrix_size = 19,
};
