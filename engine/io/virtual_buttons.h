// On-screen virtual buttons: rectangles in GUI coordinates that raise a key or a mouse
// button of device 0 while a pointer touches them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class IniFile;

struct SVirtualButton {
    uint16_t flags = 0;  // bit 0 in use, bit 1 visible; 0 free
    uint16_t slot = 0;   // the slot's own index
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t width = 0, height = 0;
    int32_t u = 0, v = 0;     // kept and saved, not drawn with
    int32_t key = 0;          // 0..255, 0 none
    int32_t mouseButton = 0;  // 1..3 on device 0 when there is no key
};

inline constexpr int kVirtualButtonCount = 128;
inline constexpr uint16_t kVirtualButtonInUse = 1;
inline constexpr uint16_t kVirtualButtonVisible = 2;

// The table of 128 free slots numbered 0..127; frees it.
void IO_InitVirtualButtons();
void IO_FreeVirtualButtons();
int IO_VirtualButtonCount();
SVirtualButton* IO_VirtualButton(int index);  // null outside the table
// The first free slot, or null when every slot is in use.
SVirtualButton* IO_AllocVirtualButton();
void IO_DeleteVirtualButton(int index);
void IO_ClearVirtualButtons();
const std::string& IO_VirtualButtonTexture();

// The buttons of options.ini's "IO_VIRTUAL_BUTTONS" section and its "IO_BUTTON_%d" sections.
void IO_LoadVirtualButtons(const IniFile& ini);

// The inverse of the GUI projection, 16 floats row-major for row vectors; empty: identity.
void IO_SetGuiInverse(std::function<void(float matrix[16])> inverse);
// The touched buttons raise their keys and buttons in the step state; touch flags are spent.
void IO_UpdateVirtualButtons();
// The visible buttons as white quads over the frame (after the room is drawn); with none
// visible nothing is drawn.
void IO_DrawVirtualButtons();
