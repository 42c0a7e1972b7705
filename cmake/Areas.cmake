# Helpers shared by every area: one static library per area folder (or sub-folder),
# one test executable per area under tests/.

# Drops the files below the sub-folders EXCLUDE (relative to DIR) from the list SRCS.
macro(mc_exclude_dirs srcs dir)
  foreach(sub ${ARGN})
    list(FILTER ${srcs} EXCLUDE REGEX "^${dir}/${sub}/")
  endforeach()
endmacro()

# A library file that files a class the house way names its Impl and row helpers `Impl` and
# `R`, and its DWG and R12 sequences `fileDwg` and `fileR12Dwg`, which the filing lines look up
# unqualified where they stand: two such files in one compile would clash or, worse, find each
# other's sequence. Such a file shares its group with files of other kinds only.
set(MC_LIBRARY_SOLO "ODDB_DEFINE_FILING|ODDB_WALK_DWG|ODDB_DEFINE_R12_DWG|ODDB_FILING_|[^A-Za-z0-9_]fileDwg *\\(|[^A-Za-z0-9_]fileR12Dwg *\\(|using (Impl|R|D|Rows) =|typedef [^;]* (Impl|R|D|Rows);")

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
    if(MC_LIBRARY_UNITY)
      # The groups depend on what the files hold (the rule above): an edited file configures
      # again (about a second), so a file that gains a filing sequence leaves its group.
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${srcs})
      mc_unity_sources(srcs ${name} ${MC_LIBRARY_UNITY_SIZE} "library" "${MC_LIBRARY_SOLO}" ${srcs})
    endif()
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${A_LINKS})
  else()
    # Headers only so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${A_LINKS})
  endif()
  set(excluded)
  foreach(sub IN LISTS A_EXCLUDE)
    list(APPEND excluded ${A_DIR}/${sub})
  endforeach()
  mc_library_sources(${name} ${A_DIR} EXCLUDE ${excluded})
endfunction()

# mc_library_sources(TARGET PATH... [EXCLUDE PATH...])
# Names the folders and files whose sources and headers belong to the library or program
# TARGET (below an EXCLUDE path they belong to another one, or to none). mc_write_library_links
# writes them with each target's links for the include check (scripts/check-includes.py): a
# file of one of them may include only files of the targets it links.
function(mc_library_sources target)
  cmake_parse_arguments(S "" "" "EXCLUDE" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY MC_LIBRARY_TARGETS ${target})
  set_property(GLOBAL PROPERTY MC_LIBRARY_PATHS_${target} ${S_UNPARSED_ARGUMENTS})
  set_property(GLOBAL PROPERTY MC_LIBRARY_EXCLUDE_${target} ${S_EXCLUDE})
endfunction()

# Writes FILE: for each target named by mc_library_sources, a line "target NAME", its paths
# ("path P", "exclude P", relative to the source root) and the targets it links directly
# ("link L", as CMake holds them; the check keeps those it knows). Called once every folder
# has been added, so that the link lists are whole.
function(mc_write_library_links file)
  get_property(targets GLOBAL PROPERTY MC_LIBRARY_TARGETS)
  set(text "# Written by CMake (mc_write_library_links): the libraries, their folders and links.\n")
  foreach(target IN LISTS targets)
    string(APPEND text "target ${target}\n")
    get_property(paths GLOBAL PROPERTY MC_LIBRARY_PATHS_${target})
    get_property(excluded GLOBAL PROPERTY MC_LIBRARY_EXCLUDE_${target})
    foreach(p IN LISTS paths)
      file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${p})
      string(APPEND text "path ${rel}\n")
    endforeach()
    foreach(p IN LISTS excluded)
      file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${p})
      string(APPEND text "exclude ${rel}\n")
    endforeach()
    get_target_property(kind ${target} TYPE)
    if(kind STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${target} LINK_LIBRARIES)
    endif()
    foreach(link IN LISTS links)
      if(link)
        string(APPEND text "link ${link}\n")
      endif()
    endforeach()
  endforeach()
  file(CONFIGURE OUTPUT ${file} CONTENT "${text}" @ONLY)
endfunction()

# mc_unity_sources(OUT TARGET SIZE KIND SOLO SRC...)
# Sets OUT to generated files that each include up to SIZE of the C++ sources, grouped
# by folder (up to MC_UNITY_LARGE_SIZE in the folders of MC_UNITY_LARGE_FOLDERS), so a compile
# parses the shared headers once for several files. The groups are
# taken per folder so that adding a file changes only its folder's groups (the other
# generated files stay the same and keep their ccache entries). The files are included by
# their path below the source root, which is on the include path: the generated text is
# the same in every checkout. Helpers in unnamed namespaces and static functions must have
# distinct names within a folder (a test file whose helpers share names with its neighbours'
# keeps everything it defines in a namespace named after the file, inside the unnamed one),
# and a macro a file defines for itself is undefined at its end. A file whose text matches the
# regular expression SOLO (unless empty) shares its group with no other such file, and a library
# file whose text matches MC_LIBRARY_ALONE (a folder's CMakeLists sets it) compiles on its own.
# A file that cannot share a group carries "mc-own-unit" in its first lines; C files compile on
# their own. KIND names the files in the generated text's first line. scripts/unity-clashes.py
# lists the file-local names a later file of a group defines again or uses.
function(mc_unity_sources out target size kind solo)
  set(dirs)
  set(result)
  foreach(src IN LISTS ARGN)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${src})
    file(READ ${src} head LIMIT 400)
    if(rel MATCHES "^\\.\\." OR NOT rel MATCHES "\\.cpp$" OR head MATCHES "mc-own-unit")
      list(APPEND result ${src})
      continue()
    endif()
    get_filename_component(dir ${rel} DIRECTORY)
    string(MAKE_C_IDENTIFIER "${dir}" key)
    if(NOT DEFINED files_${key})
      list(APPEND dirs ${dir})
    endif()
    list(APPEND files_${key} ${rel})
  endforeach()
  foreach(dir IN LISTS dirs)
    string(MAKE_C_IDENTIFIER "${dir}" key)
    list(SORT files_${key})
    list(LENGTH files_${key} count)
    if(count EQUAL 1)
      # A folder of one file needs no group.
      list(APPEND result ${PROJECT_SOURCE_DIR}/${files_${key}})
      continue()
    endif()
    # Each group is closed when it is full, or before a second SOLO file would join it.
    set(full ${size})
    if(dir IN_LIST MC_UNITY_LARGE_FOLDERS AND MC_UNITY_LARGE_SIZE GREATER size)
      set(full ${MC_UNITY_LARGE_SIZE})
    endif()
    set(groups)
    set(members)
    set(size_now 0)
    set(has_solo OFF)
    foreach(rel IN LISTS files_${key})
      if(kind STREQUAL "library" AND NOT "${MC_LIBRARY_ALONE}" STREQUAL "")
        file(READ ${PROJECT_SOURCE_DIR}/${rel} text)
        if(text MATCHES "${MC_LIBRARY_ALONE}")
          list(APPEND result ${PROJECT_SOURCE_DIR}/${rel})
          continue()
        endif()
      endif()
      set(is_solo OFF)
      if(NOT solo STREQUAL "")
        file(READ ${PROJECT_SOURCE_DIR}/${rel} text)
        if(text MATCHES "${solo}")
          set(is_solo ON)
        endif()
      endif()
      if(size_now EQUAL full OR (is_solo AND has_solo))
        list(APPEND groups "${members}")
        set(members)
        set(size_now 0)
        set(has_solo OFF)
      endif()
      string(APPEND members "#include \"${rel}\"\n")
      math(EXPR size_now "${size_now} + 1")
      if(is_solo)
        set(has_solo ON)
      endif()
    endforeach()
    if(NOT members STREQUAL "")
      list(APPEND groups "${members}")
    endif()
    set(part 0)
    foreach(text IN LISTS groups)
      string(REGEX MATCHALL "#include" n "${text}")
      list(LENGTH n n)
      if(n EQUAL 1)
        string(REGEX REPLACE "#include \"([^\"]*)\"\n" "\\1" rel "${text}")
        list(APPEND result ${PROJECT_SOURCE_DIR}/${rel})
      else()
        set(unit ${CMAKE_CURRENT_BINARY_DIR}/${target}_units/${key}_${part}.cpp)
        # Written only when changed, so an unchanged group is not compiled again.
        file(CONFIGURE OUTPUT ${unit} CONTENT "// Generated by CMake: one compile for these ${kind} files.\n${text}" @ONLY)
        list(APPEND result ${unit})
      endif()
      math(EXPR part "${part} + 1")
    endforeach()
  endforeach()
  # Groups of an earlier configuration that are gone are removed.
  file(GLOB old ${CMAKE_CURRENT_BINARY_DIR}/${target}_units/*.cpp)
  foreach(unit IN LISTS old)
    if(NOT unit IN_LIST result)
      file(REMOVE ${unit})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# mc_add_tests(NAME [DIR dir] [LINKS lib...] [EXCLUDE subdir...] [OWN_PCH])
# Builds every .cpp below DIR into one GoogleTest executable. After each link the executable
# lists its tests; when CTest starts, cmake/TestGroups.cmake makes CTest entries of them of
# about MC_TEST_GROUP_SECONDS each by their measured cost (tests/costs/NAME.txt and the last
# run's results), most costly first. Each entry runs its share of the tests in one process:
# starting the sanitized executable once per test cost more than the tests themselves.
# Run single tests with the executable's --gtest_filter.
function(mc_add_tests name)
  cmake_parse_arguments(T "OWN_PCH" "DIR" "LINKS;EXCLUDE" ${ARGN})
  if(NOT T_DIR)
    set(T_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${T_DIR}/*.cpp)
  mc_exclude_dirs(srcs ${T_DIR} ${T_EXCLUDE})
  if(NOT srcs)
    return()
  endif()
  if(MC_UNITY)
    mc_unity_sources(srcs ${name} ${MC_UNITY_SIZE} "test" "" ${srcs})
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_LINKS} mc_test_support GTest::gtest GTest::gtest_main)
  # GoogleTest's header is the heaviest part of every test file: it is compiled once, by
  # mc_test_pch, for every test program (a program whose compile options the compiler would
  # not accept the shared header with is made with OWN_PCH and compiles its own).
  if(TARGET mc_test_pch AND NOT T_OWN_PCH)
    target_precompile_headers(${name} REUSE_FROM mc_test_pch)
  else()
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h>)
  endif()
  # The sanitized test programs are large: lld links them in about half of ld.bfd's time.
  if(MC_TESTS_LINK_LLD)
    target_link_options(${name} PRIVATE -fuse-ld=lld)
  endif()
  # Test bodies are compiled once and run once: optimising them costs about half of their
  # compile time and gains nothing, and their line tables a quarter (a report names the test's
  # functions still). The libraries under test keep the build's optimisation and debug level.
  target_compile_options(${name} PRIVATE -O0 -g0 ${MC_TEST_SANITIZE_OPTIONS})
  set(list ${CMAKE_CURRENT_BINARY_DIR}/${name}.tests)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:${name}> -DOUT=${list} -P ${PROJECT_SOURCE_DIR}/cmake/ListTests.cmake
    VERBATIM)
  math(EXPR group_ms "${MC_TEST_GROUP_SECONDS} * 1000")
  set(include ${CMAKE_CURRENT_BINARY_DIR}/${name}_entries.cmake)
  file(GENERATE OUTPUT ${include} CONTENT
"set(NAME [==[${name}]==])
set(EXE [==[$<TARGET_FILE:${name}>]==])
set(LIST [==[${list}]==])
set(COSTS [==[${PROJECT_SOURCE_DIR}/tests/costs/${name}.txt]==])
set(RESULTS [==[${CMAKE_BINARY_DIR}/test-results]==])
set(MC_GROUP_MS ${group_ms})
set(MC_DEFAULT_MS 20)
set(MC_TIMEOUT 900)
include([==[${PROJECT_SOURCE_DIR}/cmake/TestGroups.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()
