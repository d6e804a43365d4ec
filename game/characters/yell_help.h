// The help bubble's edge bar, worked out apart from its drawing.
#pragma once

namespace yell_help {

// The size factor of the bar a bubble out of the view shows at the edge, with its alarm 0 at
// `alarm` (40 at creation): 16 times it, rounded, is the bar's half-height in pixels.
double BarFactor(double alarm);

}  // namespace yell_help
