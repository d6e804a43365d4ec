# Precompiled headers for the test program: the test framework and the standard library,
# parsed once instead of once per test source (about a third of a test source's compile).
#
# The engine and game libraries have none: measured on a sample of their sources, loading a
# precompiled standard library cost as much as parsing the few headers each source includes.
# Only system headers belong here. CMake marks its generated header a system header, which
# would silence the warnings of any header of ours put in it, and a header of ours that
# changes would rebuild every test. Entries in angle brackets keep the generated header the
# same in every checkout of the tree, so ccache can reuse the precompiled header.
if(NOT DELVANIX_PCH OR NOT TARGET delvanix-tests)
  return()
endif()

target_precompile_headers(delvanix-tests PRIVATE
  <algorithm> <array> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <functional> <memory>
  <string> <string_view> <unordered_map> <utility> <vector> <map> <gtest/gtest.h>)

# clang stamps a precompiled header with its build time by default, and ccache cannot reuse
# what was built on a header stamped so.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  target_compile_options(delvanix-tests PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
endif()
