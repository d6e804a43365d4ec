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
# Suites whose tests are each long and independent (one per area, say) get a test each, so
# that they spread over the cores.
set(split_suites EachArea/Walkability)
string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
set(split -1)
foreach(line IN LISTS lines)
  # Suite lines start in the first column and end in "." (typed suites add "  # TypeParam …");
  # test lines are indented (parameterised ones add "  # GetParam() = …").
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    list(FIND split_suites "${suite}" split)
    if(split GREATER -1)
      continue()
    endif()
    set(name "${suite}")
    set(filter "${suite}.*")
  elseif(split GREATER -1 AND line MATCHES "^  ([^ ]+)")
    set(name "${suite}.${CMAKE_MATCH_1}")
    set(filter "${name}")
  else()
    continue()
  endif()
  add_test("${name}" "${exe}" "--gtest_filter=${filter}")
  set_tests_properties("${name}" PROPERTIES WORKING_DIRECTORY "${workdir}" TIMEOUT ${timeout})
  list(FIND long_suites "${suite}" long)
  if(long GREATER -1)
    set_tests_properties("${name}" PROPERTIES COST 1000)
  endif()
endforeach()
