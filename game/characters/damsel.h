// What the damsel's event files share.
#pragma once

class CObjectInstance;

namespace damsel {

// She shows her exit sprite: leaving through a door, out of play.
bool Exiting(CObjectInstance* self);

}  // namespace damsel
