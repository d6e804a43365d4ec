// An instance's room position, as the characters' events read it all the time.
#pragma once

#include "game/shared/runtime.h"

namespace characters {

inline double X(CObjectInstance* self) {
    return gm::GetReal(self, "x");
}

inline double Y(CObjectInstance* self) {
    return gm::GetReal(self, "y");
}

}  // namespace characters
