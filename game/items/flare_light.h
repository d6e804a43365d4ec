// What the flare and the flare crate share: the spark thrown off around them every second step
// and going out in water.
#pragma once

class CObjectInstance;

namespace flare_light {

// Four draws a, b, c, d of 0 to 3 in that order; a spark at (x + d - c, y + lift + ySign *
// (b - a)), and the next one two steps on (alarm 0).
void Spark(CObjectInstance* self, CObjectInstance* other, double lift, double ySign);
// In water at its origin it splashes, leaves its holder's hands, puffs when `puff`, and is
// destroyed; true then.
bool Quench(CObjectInstance* self, CObjectInstance* other, bool puff);

}  // namespace flare_light
