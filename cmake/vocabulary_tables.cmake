# The symbol vocabulary's data files (resources/convert/*.tsv), compiled into the conversion layer as constant
# tables by a generator program built first.
add_executable(velmorant_tsv_table ${PROJECT_SOURCE_DIR}/tools/vocabulary/tsv_table.cpp)
target_compile_options(velmorant_tsv_table PRIVATE -Wall -Wextra -Wpedantic)

# vocabulary_table(TSV HEADER ROW_TYPE FUNCTION COLUMN...): adds the generated table to velmorant_convert.
function(vocabulary_table tsv header row_type function)
  set(input ${PROJECT_SOURCE_DIR}/resources/convert/${tsv})
  set(output ${CMAKE_CURRENT_BINARY_DIR}/generated/${function}.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND velmorant_tsv_table ${input} ${output} ${header} ${row_type} ${function} ${ARGN}
    DEPENDS velmorant_tsv_table ${input}
    COMMENT "Compiling ${tsv}"
    VERBATIM)
  target_sources(velmorant_convert PRIVATE ${output})
endfunction()

vocabulary_table(symbol_dictionary.tsv convert/tree/cml_symbol_dictionary.h cml_symbol_row symbol_dictionary
  name:s id:i code_point:i primary:i entity_flag:i entity:s latex:s latex_mask:i
  mt3_face:i mt3_char:i mt5_face:i mt5_code:i asciimath:s speech:s wolfram:s)
vocabulary_table(codepage_characters.tsv convert/tree/cml_dictionary_codepage.h cml_codepage_row codepage_characters
  code_point:i entity_flag:i entity:s latex:s latex_mask:i windows:i mac:i asciimath:s)
