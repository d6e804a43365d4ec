# Registers one CTest test per GoogleTest suite of a test program, listed when ctest starts.
#
# One process per suite rather than per test: every start of the sanitizer-built test program
# costs about half a second of CPU, which for a few thousand tests was most of a two-core
# CI run's test time. Tests of one suite share a fixture and already run in one process under
# plain GoogleTest, so they are written to follow one another.
function(add_suite_tests target)
  cmake_parse_arguments(ARG "" "TIMEOUT" "" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 1500)
  endif()
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(exe \"$<TARGET_FILE:${target}>\")
set(workdir \"${CMAKE_CURRENT_BINARY_DIR}\")
set(timeout ${ARG_TIMEOUT})
include(\"${PROJECT_SOURCE_DIR}/cmake/SuiteTestsList.cmake\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
