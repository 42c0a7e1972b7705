# Helpers shared by every area: one static library per area folder (or sub-folder),
# one test executable per area under tests/.

# Drops the files below the sub-folders EXCLUDE (relative to DIR) from the list SRCS.
macro(mc_exclude_dirs srcs dir)
  foreach(sub ${ARGN})
    list(FILTER ${srcs} EXCLUDE REGEX "^${dir}/${sub}/")
  endforeach()
endmacro()

# mc_add_library(NAME [DIR dir] [LINKS lib...] [EXCLUDE subdir...])
# Builds every .cpp below DIR (default: the current folder) into a static library;
# sub-folders named in EXCLUDE build their own library.
function(mc_add_library name)
  cmake_parse_arguments(A "" "DIR" "LINKS;EXCLUDE" ${ARGN})
  if(NOT A_DIR)
    set(A_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${A_DIR}/*.cpp ${A_DIR}/*.c)
  mc_exclude_dirs(srcs ${A_DIR} ${A_EXCLUDE})
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${A_LINKS})
  else()
    # Headers only so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${A_LINKS})
  endif()
endfunction()

# mc_add_tests(NAME [DIR dir] [LINKS lib...] [EXCLUDE subdir...])
# Builds every .cpp below DIR into one GoogleTest executable and registers it with CTest
# as four shards, each running its share of the tests in one process: starting
# the sanitized executable once per test cost more than the tests themselves.
# Run single tests with the executable's --gtest_filter.
function(mc_add_tests name)
  cmake_parse_arguments(T "" "DIR" "LINKS;EXCLUDE" ${ARGN})
  if(NOT T_DIR)
    set(T_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${T_DIR}/*.cpp)
  mc_exclude_dirs(srcs ${T_DIR} ${T_EXCLUDE})
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_LINKS} mc_test_support GTest::gtest GTest::gtest_main)
  # GoogleTest's header is the heaviest part of every test file.
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h>)
  # Test bodies are compiled once and run once: optimising them costs about half of their
  # compile time and gains nothing. The libraries under test keep the build's optimisation.
  target_compile_options(${name} PRIVATE -O0)
  set(shards 4)
  math(EXPR last "${shards} - 1")
  foreach(i RANGE ${last})
    add_test(NAME ${name}.${i} COMMAND ${name} --gtest_color=no
             --gtest_output=xml:${CMAKE_BINARY_DIR}/test-results/${name}.${i}.xml)
    set_tests_properties(${name}.${i} PROPERTIES TIMEOUT 900
      ENVIRONMENT "TZ=UTC;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i}")
  endforeach()
endfunction()
