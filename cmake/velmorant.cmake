# Where the build puts the generated equation fonts.
set(VELMORANT_FONT_DIR ${PROJECT_BINARY_DIR}/fonts)

# Compile options shared by every target of the project.
add_library(velmorant_options INTERFACE)
target_compile_options(velmorant_options INTERFACE -Wall -Wextra -Wpedantic)
target_include_directories(velmorant_options INTERFACE ${PROJECT_SOURCE_DIR}/src)
include(${CMAKE_CURRENT_LIST_DIR}/symbol_ids.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/command_ids.cmake)
if(VELMORANT_WERROR)
  target_compile_options(velmorant_options INTERFACE -Werror)
endif()

# GCC 12 at -O2 reports std::string copies as overlapping (GCC bugs 105329, 105651); Debug keeps the check.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12 AND
   CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(velmorant_options INTERFACE $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>)
endif()

# GCC's undefined-behaviour set leaves out float-to-int conversions out of range, which layout
# arithmetic on settings read from files can reach; clang's includes them.
if(VELMORANT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

if(VELMORANT_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

if(VELMORANT_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# A library made of every source file in the given folders below src/, less those below the
# EXCLUDE folders: velmorant_library(name FOLDERS folder... [EXCLUDE folder...] [LINKS target...]).
function(velmorant_library name)
  cmake_parse_arguments(arg "" "" "FOLDERS;EXCLUDE;LINKS" ${ARGN})
  set(sources)
  foreach(folder IN LISTS arg_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(folder IN LISTS arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/src/${folder}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC velmorant_options ${arg_LINKS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE velmorant_options ${arg_LINKS})
  endif()
endfunction()

# One GoogleTest program per folder of tests/, registered with CTest.
function(velmorant_test_folder folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target test_${folder})
  string(REPLACE "/" "_" target ${target})
  # The test main starts what the program would: the application layer (start_app) over it, the
  # engine (start_engine) over the engine's layers, nothing below them.
  set(engine_users velmorant_model velmorant_stretchy velmorant_templates velmorant_editing velmorant_engine
                   velmorant_convert velmorant_pictures)
  set(app_users velmorant_app velmorant_eqtool velmorant_ui)
  set(start "")
  foreach(library IN LISTS ARGN)
    if(library IN_LIST app_users)
      set(start VELMORANT_START_APP)
    elseif(library IN_LIST engine_users AND NOT start)
      set(start VELMORANT_START_ENGINE)
    endif()
  endforeach()
  add_executable(${target} ${sources} ${PROJECT_SOURCE_DIR}/tests/test_main.cpp)
  if(start)
    target_compile_definitions(${target} PRIVATE ${start})
  endif()
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gmock)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${target} PRIVATE VELMORANT_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    VELMORANT_FONT_DIR="${VELMORANT_FONT_DIR}")
  if(TARGET velmorant_fonts)
    add_dependencies(${target} velmorant_fonts velmorant_svg_outlines)
  endif()
  # LeakSanitizer's tracer faults on the dynamic thread-local storage that the XML module (loaded at
  # run time) leaves in the main thread once other threads have come and gone, under some locales;
  # without the __tls_get_addr interception leaks are still checked.
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT
      "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0;UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
endfunction()
