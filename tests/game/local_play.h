// Local play's room changes, for fixtures that enter a room without stepping it.
#pragma once

namespace game_test {

// Takes a room change asked for between steps as the end of the world's step takes the ones its
// code asks for, before the next step freezes the world (frozen instances, persistent ones too,
// stay behind in the room they were in); false when none is pending.
bool LocalPlay_TakePendingRoom();

}  // namespace game_test
