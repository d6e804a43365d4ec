// Whole pixels for one step of a fractional speed: the extra pixel of the fraction comes on
// the steps whose counter is a multiple of round(1 / fraction), so movers keep in time.
#pragma once

#include <cmath>

#include "engine/code/math_numeric.h"
#include "engine/code/value_rules.h"

struct SPixelStep {
    double fraction;  // frac(abs(velocity))
    double pixels;    // signed whole pixels to move this step
};

// Whether the step of the speed reads the counter: only a fraction's extra pixel keeps time.
inline bool PixelRhythm_Timed(double velocity) {
    return Real_CompiledNe(Math_Frac(std::fabs(velocity)), 0);
}

inline SPixelStep PixelRhythm_Step(double velocity, double time) {
    const double magnitude = std::fabs(velocity);
    SPixelStep step{Math_Frac(magnitude), 0};
    if (Real_CompiledNe(step.fraction, 0)) {
        const double period = Real_RoundToInt32(1 / step.fraction);
        if (Real_CompiledNe(period, 0))
            step.pixels = Real_CompiledEq(std::fmod(time, period), 0) ? 1 : 0;
    }
    step.pixels += std::floor(magnitude);
    if (Real_CompiledLt(velocity, 0)) step.pixels = -step.pixels;
    step.pixels = Real_RoundToInt32(step.pixels);
    return step;
}
