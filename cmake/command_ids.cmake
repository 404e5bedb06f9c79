# Names every command and control id after its row in the command table ({32300, "edit_copy_as_wolfram_alpha"}
# is command_edit_copy_as_wolfram_alpha), so that menus, keys, bars and tests name a command instead of
# spelling its number. Written at configure time from the table itself; an edit of the table configures again.
set(command_table_source ${PROJECT_SOURCE_DIR}/src/app/commands/command_names.cpp)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${command_table_source})
file(STRINGS ${command_table_source} command_rows REGEX "^    {[0-9]+, \"[a-z0-9_]+\"},$")
set(command_enumerators "")
set(command_previous 0)
set(command_rows_read 0)
foreach(row IN LISTS command_rows)
  string(REGEX MATCH "^    {([0-9]+), \"([a-z0-9_]+)\"},$" unused "${row}")
  if(NOT CMAKE_MATCH_1 GREATER command_previous)
    message(FATAL_ERROR
      "command_ids: id ${CMAKE_MATCH_1} (${CMAKE_MATCH_2}) not above the row before it in ${command_table_source}")
  endif()
  string(APPEND command_enumerators "  command_${CMAKE_MATCH_2} = ${CMAKE_MATCH_1},\n")
  set(command_previous ${CMAKE_MATCH_1})
  math(EXPR command_rows_read "${command_rows_read} + 1")
endforeach()
if(NOT command_rows_read EQUAL 211)
  message(FATAL_ERROR "command_ids: ${command_rows_read} command rows read from ${command_table_source}, 211 expected")
endif()
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/generated/app/commands/command_ids.h CONTENT
"#pragma once

#include <cstdint>

// Generated from src/app/commands/command_names.cpp by cmake/command_ids.cmake: each command and control id
// named by its row. command_none stands where a menu row, key or cell has no command.
enum command_id : std::uint16_t {
  command_none = 0,
@command_enumerators@};
" @ONLY)
target_include_directories(velmorant_options INTERFACE ${PROJECT_BINARY_DIR}/generated)
