// The per-device mouse builtins of the maker group that the game's input code reads: buttons
// of a mouse device, its position on the GUI layer, and where the game is drawn in the window.
#pragma once

// device_mouse_x_to_gui and device_mouse_y_to_gui (each twice, with 0 and 1 arguments),
// device_mouse_check_button and its pressed and released forms, application_get_position.
void DeviceMouse_RegisterFunctions();
