# Project-wide compile flags: warnings for every target of ours, sanitizers in the test build.
add_library(delvanix_flags INTERFACE)
target_compile_options(delvanix_flags INTERFACE -Wall -Wextra)
# GCC 12 at -O3 reports overlapping copies inside the standard library's string concatenation
# ("literal" + std::string&&), a known false positive of its -Wrestrict on inlined code.
target_compile_options(delvanix_flags INTERFACE
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_GREATER_EQUAL:$<CXX_COMPILER_VERSION>,12>>:-Wno-restrict>)
# At link-time optimisation GCC 12 inlines strings built from literals (an error's dialog text,
# an operand's error) into the interpreter's loop and then reports reads and writes past their
# buffers that the strings' lengths rule out, the same family of false positives on inlined
# string code (-Wstringop-overread, -Wstringop-overflow); the link step is where that code is
# compiled.
if(CMAKE_INTERPROCEDURAL_OPTIMIZATION AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_link_options(delvanix_flags INTERFACE -Wno-stringop-overread -Wno-stringop-overflow)
endif()
if(DELVANIX_WERROR)
  target_compile_options(delvanix_flags INTERFACE -Werror)
endif()
if(DELVANIX_SANITIZE)
  set(_san -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_compile_options(delvanix_flags INTERFACE ${_san})
  target_link_options(delvanix_flags INTERFACE ${_san})
  # The sanitizers' run-time defaults of the test build's programs (the file says why).
  if(NOT DELVANIX_FUZZ)
    target_sources(delvanix_flags INTERFACE
      $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:${CMAKE_CURRENT_LIST_DIR}/sanitizer_options.cpp>)
  endif()
endif()
