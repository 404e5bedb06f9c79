# The TeX grammar is generated into the build tree and compiled into velmorant_convert.
find_package(BISON 3.8 REQUIRED)
set(tex_parser_dir ${CMAKE_CURRENT_BINARY_DIR}/convert/tex)
file(MAKE_DIRECTORY ${tex_parser_dir})
bison_target(tex_grammar ${CMAKE_CURRENT_LIST_DIR}/tex_grammar.y ${tex_parser_dir}/tex_grammar.cpp
  DEFINES_FILE ${tex_parser_dir}/tex_grammar.hpp COMPILE_FLAGS "-Werror=conflicts-sr -Werror=conflicts-rr -Wno-other")
target_sources(velmorant_convert PRIVATE ${BISON_tex_grammar_OUTPUTS})
target_include_directories(velmorant_convert PUBLIC ${CMAKE_CURRENT_BINARY_DIR})
