# Project-wide compile flags: warnings for every target of ours, sanitizers in the test build.
add_library(delvanix_flags INTERFACE)
target_compile_options(delvanix_flags INTERFACE -Wall -Wextra)
# GCC 12 at -O3 reports overlapping copies inside the standard library's string concatenation
# ("literal" + std::string&&), a known false positive of its -Wrestrict on inlined code.
target_compile_options(delvanix_flags INTERFACE
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_GREATER_EQUAL:$<CXX_COMPILER_VERSION>,12>>:-Wno-restrict>)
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
