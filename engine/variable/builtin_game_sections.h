// The sections of the game-wide group kept in files of their own; called in id order by
// Variable_RegisterGameVariables.
#pragma once

// room_width .. view_surface_id.
void Variable_RegisterRoomVariables();
// mouse_x .. keyboard_string.
void Variable_RegisterInputVariables();
