# Run by ctest (through TEST_INCLUDE_FILES): lists the suites of ${exe} and adds a test for each.
# Expects exe, workdir and timeout to be set by the including file.
if(NOT EXISTS "${exe}")
  add_test(test-program-missing "${CMAKE_COMMAND}" -E echo "not built: ${exe}")
  set_tests_properties(test-program-missing PROPERTIES WILL_FAIL TRUE)
  return()
endif()
execute_process(COMMAND "${exe}" --gtest_list_tests
                WORKING_DIRECTORY "${workdir}" TIMEOUT 120
                OUTPUT_VARIABLE listing ERROR_VARIABLE listing_error RESULT_VARIABLE listing_result)
if(NOT listing_result EQUAL 0)
  add_test(test-program-listing "${CMAKE_COMMAND}" -E echo "listing failed: ${listing_error}")
  set_tests_properties(test-program-listing PROPERTIES WILL_FAIL TRUE)
  return()
endif()
# The longest suites start first even on a fresh tree, where ctest has no timings of an
# earlier run to order by: one left for last runs alone while the other cores idle.
set(long_suites EachArea/Walkability ReplayDigest CreditsRoom ChallengeRooms JumpReach
    EachAreaAndFeature/LevelAreas)
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # Suite lines start in the first column and end in "." (typed suites add "  # TypeParam …").
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    add_test("${suite}" "${exe}" "--gtest_filter=${suite}.*")
    set_tests_properties("${suite}" PROPERTIES WORKING_DIRECTORY "${workdir}" TIMEOUT ${timeout})
    list(FIND long_suites "${suite}" long)
    if(long GREATER -1)
      set_tests_properties("${suite}" PROPERTIES COST 1000)
    endif()
  endif()
endforeach()
