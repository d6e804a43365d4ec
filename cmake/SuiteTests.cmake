# Registers CTest tests for the GoogleTest suites of a test program, listed when ctest starts:
# one per batch of neighbouring suites (cmake/SuiteTestsList.cmake says why and how big).
#
# One process per batch of suites rather than per test: every start of the sanitizer-built test
# program costs CPU of its own, which for a few thousand tests was most of a two-core CI run's
# test time. Tests run one after another in one process under plain GoogleTest too, so each
# leaves the process as it found it.
#
# PROGRAM and WORKDIR name a program built elsewhere (another build tree) in place of a target
# of this one.
function(add_suite_tests target)
  cmake_parse_arguments(ARG "" "TIMEOUT;PROGRAM;WORKDIR" "" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 1500)
  endif()
  if(NOT ARG_PROGRAM)
    set(ARG_PROGRAM "$<TARGET_FILE:${target}>")
  endif()
  if(NOT ARG_WORKDIR)
    set(ARG_WORKDIR "${CMAKE_CURRENT_BINARY_DIR}")
  endif()
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(exe \"${ARG_PROGRAM}\")
set(workdir \"${ARG_WORKDIR}\")
set(timeout ${ARG_TIMEOUT})
include(\"${PROJECT_SOURCE_DIR}/cmake/SuiteTestsList.cmake\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
