// Text joining and bounded length for compiled code.
#include "engine/code/compiled_strings.h"

#include <cstring>

#include "engine/code/vm_value.h"
#include "engine/platform/memory_manager.h"

char* VM_ConcatStrings(const char* a, const char* b) {
    // A lone side is duplicated instead of returned, so the caller gets a new text to own and not
    // its own argument.
    if (!a) return VM_DuplicateString(b);
    if (!b) return VM_DuplicateString(a);
    const size_t lengthA = std::strlen(a);
    const size_t lengthB = std::strlen(b);
    auto* joined = static_cast<char*>(MEM_ALLOC(lengthA + lengthB + 1));
    std::memcpy(joined, a, lengthA);
    std::memcpy(joined + lengthA, b, lengthB + 1);
    return joined;
}

size_t VM_BoundedStrLen(const char* text, size_t limit) {
    // Stops at the first zero within limit bytes: with limit 3, "abcd" gives 3 and "ab" gives 2.
    const void* end = std::memchr(text, 0, limit);
    return end ? static_cast<size_t>(static_cast<const char*>(end) - text) : limit;
}
