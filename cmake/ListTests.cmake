# Run after a test executable links: writes the names of its tests (--gtest_list_tests) to
# OUT, which TestGroups.cmake turns into CTest entries when CTest starts.
#   cmake -DEXE=path -DOUT=path -P ListTests.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 ${EXE} --gtest_list_tests
                OUTPUT_FILE ${OUT}.new RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUT}.new)
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed: ${status}")
endif()
file(RENAME ${OUT}.new ${OUT})
