// Text helpers of compiled game code: joining two texts, and a length that never reads
// past a limit.
#pragma once

#include <cstddef>

// A new memory-manager text of a followed by b; a null side counts as absent, and two
// null texts give null.
char* VM_ConcatStrings(const char* a, const char* b);
// The length up to the terminator, at most limit; no byte at or past the limit is read.
size_t VM_BoundedStrLen(const char* text, size_t limit);
