// The few things the graphics layer reads or asks of the input, the rooms and the run above
// it: the application surface's record, the GUI layer's projection, the room's size, the
// mouse and the mouse through the views, the window colour and draw switch the run keeps, and
// the save area. The run's wiring installs them; unset, graphics works as if there were no
// room, no run and no mouse.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct SGraphicsHooks {
    // The run's record of the application surface: its id (noApplicationSurface once it is
    // gone) and the size scripts are shown. Null: there is no application surface.
    uint32_t* applicationSurfaceId = nullptr;
    int* applicationSurfaceWidth = nullptr;
    int* applicationSurfaceHeight = nullptr;
    uint32_t noApplicationSurface = 0;
    // surface_resize of the application surface: the room drawing remakes it at that size.
    std::function<void(int width, int height)> resizeApplicationSurface;
    // The application surface's rectangle on the back buffer {left, top, right, bottom}.
    std::function<void(int* left, int* top, int* right, int* bottom)> applicationSurfaceRect;
    // True while the GUI layer draws, after setting its projection again.
    std::function<bool()> reapplyGuiView;
    // The current room's size; false without a room.
    std::function<bool(int* width, int* height)> roomSize;
    // Window pixels (from the application surface's corner) to the room through one view.
    std::function<void(int view, int x, int y, double* roomX, double* roomY)> windowToRoom;
    // The first mouse as the input last read it: in window pixels, and in the room through
    // the views. Unset: the mouse stays at 0, 0.
    std::function<void(int* x, int* y)> mouseWindow;
    std::function<void(double* x, double* y)> mouseRoom;
    // Room coordinates to window pixels through view_current.
    std::function<void(double roomX, double roomY, int* x, int* y)> roomToWindow;
    // The window colour the run keeps (0xAABBGGRR) and the draw-event switch.
    uint32_t* windowColour = nullptr;
    bool* drawEventsEnabled = nullptr;
    // Sprite drawing's switch that keeps sprites outside the view's culling rectangle (on
    // under the orthographic 3D camera).
    std::function<void(bool on)> setSpriteViewCulling;
};
SGraphicsHooks& Graphics_Hooks();

// The save-area path of a script's file name (the file builtins' mapping); none when it is
// refused.
std::optional<std::string> Graphics_SavePath(const char* name);

// The current room's size through the installed hook; 0 by 0 without a room or a hook.
void Graphics_RoomSize(int* width, int* height);
