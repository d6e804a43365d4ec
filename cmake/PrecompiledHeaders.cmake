# Precompiled headers: headers most sources of a target include, parsed once per target instead
# of once per source.
#
# The test program's hold the test framework and the standard library (about a third of a test
# source's compile). The libraries have theirs only with clang (the test build), where they
# halve a source's compile; with GCC they saved nothing, and GCC 12 then reports its own
# string code's false out-of-bounds warnings. The game library's list holds only what at least
# three in four of its sources include already, directly or through the headers they include,
# so that a source leaning on the list without its own include (which GCC builds would refuse)
# stays unlikely; the engine's is wider (below). DELVANIX_PCH=OFF shows such a source.
#
# CMake marks its generated header a system header: a header of ours listed here warns only
# where a source includes it without the precompiled header (the tests include them all).
# Entries in angle brackets keep the generated header the same in every checkout of the tree,
# so ccache can reuse what was built on it.
if(NOT DELVANIX_PCH)
  return()
endif()

if(TARGET delvanix-tests)
  target_precompile_headers(delvanix-tests PRIVATE
    <algorithm> <array> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <functional> <memory>
    <string> <string_view> <unordered_map> <utility> <vector> <map> <gtest/gtest.h>)
endif()

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  return()
endif()

# The engine's also holds the heavy standard headers that about half of its sources include
# (<functional>, <memory>, <cmath>, <unordered_map>, <algorithm>, <map>, <ostream>): clang
# reads a precompiled header lazily, so a source that uses none of them pays next to nothing,
# and parsing them was about a quarter of an engine source's compile in the test build. A
# source leaning on one without its own include still fails the GCC builds (the game's), which
# read no precompiled header.
target_precompile_headers(delvanix_engine PRIVATE
  <cstdint> <cstdio> <cstdlib> <string> <string_view> <vector>
  <functional> <memory> <cmath> <unordered_map> <algorithm> <map> <ostream>)

# game/shared/runtime.h stays out: clang 14 crashes reading back from a precompiled header the
# lambda its names take as a default template argument.
target_precompile_headers(delvanix_game PRIVATE
  <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <string> <string_view> <vector>
  <engine/code/vm_value.h> <engine/code/value_rules.h> <engine/code/vm_array.h>
  <engine/variable/variable_access.h>)

# clang stamps a precompiled header with its build time by default, and ccache cannot reuse
# what was built on a header stamped so.
foreach(_target delvanix_engine delvanix_game delvanix-tests)
  if(TARGET ${_target})
    target_compile_options(${_target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
endforeach()
