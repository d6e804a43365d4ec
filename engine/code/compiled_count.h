// A count compiled code makes by comparing against a limit, answered without the walk where
// it can be.
#pragma once

#include <cmath>

#include "engine/code/value_rules.h"

// How often compiled code counting from 0 by ones while below the limit goes round: the first
// whole number not below it. Without the count where the limit is a whole number and the
// epsilon under 1, as a world woken from its freeze reads its thousand ids.
inline int Real_CompiledCountBelow(double limit) {
    if (limit >= 0 && limit <= 2147483647.0 && limit == std::floor(limit) && MathEpsilon >= 0 &&
        MathEpsilon < 1)
        return static_cast<int>(limit);
    int count = 0;
    while (Real_CompiledLt(count, limit))
        ++count;
    return count;
}
