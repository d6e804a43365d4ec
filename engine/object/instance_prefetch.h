// Walks over an array of many instances (a frozen world's movers, the ids a freeze gathered)
// ask early for the lines of the instances a few places ahead: an instance that rests is cold,
// and the walk then waits on memory for several at once rather than for each in turn.
#pragma once

#include <cstddef>

class CObjectInstance;

inline constexpr size_t kInstancePrefetchAhead = 8;

// The line at `line(instance)` of the instance that many places on from `k`, where there is one;
// `line` only takes an address, it reads nothing.
template <typename Line>
inline void Instance_PrefetchAhead(CObjectInstance* const* each, size_t k, size_t count,
                                   Line line) {
    if (k + kInstancePrefetchAhead < count)
        __builtin_prefetch(line(each[k + kInstancePrefetchAhead]));
}
