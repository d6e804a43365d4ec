// Drawing the current room once per frame: the application surface, Pre-Draw, view
// following, every visible view (backgrounds, the depth merge of instances, tiles and
// particle systems, foregrounds, with the Draw events), Post-Draw, the copy to the window,
// the GUI layer and the cursor.
#pragma once

#include <functional>

#include "engine/graphics/device/view_2d.h"

class CRoomData;
struct SDeviceTexture;

// What the drawing asks of modules built elsewhere; an empty entry means none.
struct SRoomDrawServices {
    // The mouse in window pixels, for the cursor sprite; false when unknown.
    std::function<bool(int* x, int* y)> windowMouse;
    // The particle systems that draw themselves, merged by depth among instances and tiles:
    // the greatest depth (-1e9 when none draws), the next one below a depth, and drawing
    // every system at one depth.
    std::function<float()> firstParticleDepth;
    std::function<float(float depth)> nextParticleDepth;
    std::function<void(float depth)> drawParticles;
    // Sets the sprites' view-culling switch (on: no culling), answering the one it replaces:
    // the cursor sprite is drawn in window pixels, outside the view the culling knows.
    std::function<bool(bool on)> spriteViewCulling;
};
SRoomDrawServices& RoomDraw_Services();

// One element of a frame as it is drawn, for tests that check the order.
enum class ERoomDrawStep {
    kClear,       // id: the 0xAABBGGRR colour, value: the clear flags
    kEvent,       // id: the instance, value: the Draw subtype
    kBackground,  // id: the layer
    kTile,        // id: the tile id
    kInstance,    // id: the instance, drawn by its sprite or its Draw event
    kParticles,   // value: the particle depth
    kForeground,  // id: the layer
    kCopy,        // the application surface copied to the window
};
struct SRoomDrawRecord {
    ERoomDrawStep step;
    int id = 0;
    float value = 0;
    float depth = 0;  // the drawing depth in effect
    int view = 0;     // view_current
};
void RoomDraw_SetRecorder(std::function<void(const SRoomDrawRecord&)> recorder);

// The factors from port units to application-surface pixels, set by Room_UpdateViews.
float RoomDraw_ViewScaleX();
float RoomDraw_ViewScaleY();
// The texture of the surface the view being drawn fills; null outside such a view.
SDeviceTexture* RoomDraw_ViewTargetTexture();

void DrawRoom();
void DrawTheRoom(CRoomData& room, const SIntRect& rect);
// Views follow their targets; the mouse mappings and view scales follow the visible views.
void Room_UpdateViews(CRoomData& room);
// At room start: the game size becomes the room's size, or with views the extent of the
// visible views' ports (at least 8 each way).
void Room_FitWindow(const CRoomData& room);
void Draw_PerformEventAll(const SIntRect& rect, int type, int subtype);
// As above; with clearFirst the window colour clears the target just before the first
// instance with the event. True when that clear happened.
bool Draw_PerformPreDraw(const SIntRect& rect, int type, int subtype, bool clearFirst);

// The GUI layer: its size (-1 unset), maximise mode with scales and offsets.
void GUI_SetSize(int width, int height);
void GUI_SetMaximise(float xscale, float yscale, float xoffset, float yoffset);
void GUI_BeginDraw();
void GUI_UpdateVisibleArea();
// The GUI size as set; -1 each way when none was set (the window size is then used).
void GUI_GetSize(int* width, int* height);
// Window pixels to GUI coordinates, as the GUI layer was last set (identity before); 16 floats,
// row-major for row vectors.
void GUI_GetInverse(float matrix[16]);
// True while the GUI layer's Draw events run.
bool GUI_IsDrawing();
// Back to no size, no maximise, scales 1 (room reset at load).
void GUI_Reset();
