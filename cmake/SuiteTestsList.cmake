# Run by ctest (through TEST_INCLUDE_FILES): lists the suites of ${exe} and adds a test for each
# batch of them. Expects exe, workdir and timeout to be set by the including file.
get_filename_component(program "${exe}" NAME)
if(NOT EXISTS "${exe}")
  add_test(${program}-missing "${CMAKE_COMMAND}" -E echo "not built: ${exe}")
  set_tests_properties(${program}-missing PROPERTIES WILL_FAIL TRUE)
  return()
endif()
execute_process(COMMAND "${exe}" --gtest_list_tests
                WORKING_DIRECTORY "${workdir}" TIMEOUT 120
                OUTPUT_VARIABLE listing ERROR_VARIABLE listing_error RESULT_VARIABLE listing_result)
if(NOT listing_result EQUAL 0)
  add_test(${program}-listing "${CMAKE_COMMAND}" -E echo "listing failed: ${listing_error}")
  set_tests_properties(${program}-listing PROPERTIES WILL_FAIL TRUE)
  return()
endif()
# The longest suites start first even on a fresh tree, where ctest has no timings of an
# earlier run to order by: one left for last runs alone while the other cores idle.
# The play-throughs on foot are among them: batched, several would land in one batch that
# then ran last.
# So are the two longest netplay suites, whose batch otherwise came last.
set(long_suites EachArea/Walkability ReplayDigest CreditsRoom ChallengeRooms JumpReach
    EachAreaAndFeature/LevelAreas TutorialOnFoot ChallengesOnFoot EndingsPlay TitleOnFoot
    TransitionOnFoot NetplayIdentity TwoPeopleNetplay)
# The programs started on a display of their own under Xvfb: such a suite runs in a process of its
# own, as a program on the desktop would, with nothing of an earlier suite's run around it.
set(own_process_suites FirstRoomXvfb MainMenuXvfb DialogBoxXvfb OverlayXvfb WindowResetXvfb XvfbWindow)
# Suites that leave a later game start in the process without its texture pages when a game
# suite ran before them (ShaderTest), or fail after one themselves (ExtensionPackages).
list(APPEND own_process_suites ExtensionPackages ShaderTest)
# Suites whose tests are each long and independent (one per area, say) get a test each, so
# that they spread over the cores.
set(split_suites EachArea/Walkability Levels/TransitionOnFoot EachArea/Autoplay)
# Other suites run in batches, neighbours in the listing (so mostly of one source folder) in
# one process: a process that boots the game pays about a second of CPU of its own under the
# sanitizers (starting, building the game from its manifests once, the leak check at exit), as
# much as several of its tests, so one process per suite spent a fifth of a run on it. A batch
# closes at batch_tests tests or batch_suites suites; the long suites stay alone.
set(batch_tests 32)
set(batch_suites 12)

set(batch_names "")
set(batch_filter "")
set(batch_count 0)
function(add_one name filter)
  add_test("${name}" "${exe}" "--gtest_filter=${filter}")
  set_tests_properties("${name}" PROPERTIES WORKING_DIRECTORY "${workdir}" TIMEOUT ${timeout})
endfunction()
macro(close_batch)
  if(batch_names)
    string(REPLACE ";" "+" name "${batch_names}")
    string(REPLACE ";" ":" filter "${batch_filter}")
    add_one("${name}" "${filter}")
  endif()
  set(batch_names "")
  set(batch_filter "")
  set(batch_count 0)
endmacro()
macro(take_suite)
  # The suite just listed, with the number of its tests.
  if(suite AND split EQUAL -1)
    list(FIND long_suites "${suite}" long)
    list(FIND own_process_suites "${suite}" own)
    if(long GREATER -1)
      add_one("${suite}" "${suite}.*")
      set_tests_properties("${suite}" PROPERTIES COST 1000)
    elseif(own GREATER -1)
      add_one("${suite}" "${suite}.*")
    else()
      list(LENGTH batch_names batched)
      math(EXPR after "${batch_count} + ${suite_tests}")
      if(batched GREATER 0 AND (after GREATER batch_tests OR batched EQUAL batch_suites))
        close_batch()
      endif()
      list(APPEND batch_names "${suite}")
      list(APPEND batch_filter "${suite}.*")
      math(EXPR batch_count "${batch_count} + ${suite_tests}")
    endif()
  endif()
endmacro()

string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
set(split -1)
set(suite_tests 0)
foreach(line IN LISTS lines)
  # Suite lines start in the first column and end in "." (typed suites add "  # TypeParam …");
  # test lines are indented (parameterised ones add "  # GetParam() = …").
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    take_suite()
    set(suite "${CMAKE_MATCH_1}")
    set(suite_tests 0)
    list(FIND split_suites "${suite}" split)
  elseif(line MATCHES "^  ([^ ]+)")
    math(EXPR suite_tests "${suite_tests} + 1")
    if(split GREATER -1)
      add_one("${suite}.${CMAKE_MATCH_1}" "${suite}.${CMAKE_MATCH_1}")
      set_tests_properties("${suite}.${CMAKE_MATCH_1}" PROPERTIES COST 1000)
    endif()
  endif()
endforeach()
take_suite()
close_batch()
