# Names every symbol code after the TeX name the symbol table gives it ("\xint" is symbol_xint), so
# code names a symbol instead of spelling its number. Written at configure time from the table
# itself; an edit of the table configures again.
set(symbol_table_source ${PROJECT_SOURCE_DIR}/src/model/settings/symbol_table.cpp)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${symbol_table_source})
file(STRINGS ${symbol_table_source} symbol_rows REGEX "^    {[0-9]+, [0-9]+, [0-9]+, 0x[0-9A-F]+, \"\\\\\\\\[A-Za-z0-9_]+\"},$")
set(symbol_enumerators "")
set(symbol_expected 0)
foreach(row IN LISTS symbol_rows)
  string(REGEX MATCH "^    {([0-9]+), .*\"\\\\\\\\([A-Za-z0-9_]+)\"},$" unused "${row}")
  if(NOT CMAKE_MATCH_1 EQUAL symbol_expected)
    message(FATAL_ERROR "symbol_ids: row for code ${symbol_expected} not found in ${symbol_table_source}")
  endif()
  string(APPEND symbol_enumerators "  symbol_${CMAKE_MATCH_2} = ${CMAKE_MATCH_1},\n")
  math(EXPR symbol_expected "${symbol_expected} + 1")
endforeach()
if(NOT symbol_expected EQUAL 716)
  message(FATAL_ERROR "symbol_ids: ${symbol_expected} symbol rows read from ${symbol_table_source}, 716 expected")
endif()
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/generated/model/settings/symbol_ids.h CONTENT
"#pragma once

#include <cstdint>

// Generated from src/model/settings/symbol_table.cpp by cmake/symbol_ids.cmake: each symbol code named by
// the TeX name of its row. Signed, like the table's code column, so it compares with either.
enum symbol_id : std::int32_t {
@symbol_enumerators@};
" @ONLY)
target_include_directories(velmorant_options INTERFACE ${PROJECT_BINARY_DIR}/generated)
