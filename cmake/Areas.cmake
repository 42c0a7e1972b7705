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
# Builds every .cpp below DIR into one GoogleTest executable and registers its tests.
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
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       PROPERTIES TIMEOUT 600 ENVIRONMENT "TZ=UTC")
endfunction()
