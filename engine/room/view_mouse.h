// The mouse through the views drawn in the last frame: window client pixels to room
// coordinates, through one view or through the view under the point.
#pragma once

// (x, y) relative to the application surface's top-left in the window. The outputs keep
// their values unless the view's mapping is in use with a port of some size.
void View_WindowToRoom(int view, int x, int y, double* roomX, double* roomY);
// Window client pixels to room coordinates: the highest-numbered screen view of the current
// room whose view holds the point, else the lowest one tried; without such views the window
// scaled to the room.
void Window_MouseToRoom(int x, int y, double* roomX, double* roomY);
// Room coordinates to window pixels through one view (draw_getpixel_ext); without a mapping
// of some size the room position rounded.
void View_RoomToWindow(int view, double roomX, double roomY, int* windowX, int* windowY);
