// The virtual-button table, its options.ini form, its saved-game form and the per-step
// touch test.
#include "engine/io/virtual_buttons.h"

#include <cctype>
#include <cstdio>
#include <utility>
#include <vector>

#include "engine/code/constants.h"
#include "engine/code/value_rules.h"
#include "engine/io/io_state.h"
#include "engine/io/window_input.h"
#include "engine/save/save_services.h"
#include "engine/support/ini_file.h"

namespace {

// Keeps a table of button slots and turns touches on them into key and mouse-button edges.
// IO_InitVirtualButtons must run first: it sizes the table and hands the save services the
// functions that copy slots out and back. IO_LoadVirtualButtons then fills free slots from the
// options, and IO_UpdateVirtualButtons maps touch points into GUI space, tests them against the
// slots and writes to the step state. The touch mask of the previous update lives in the table,
// since a press or release is found by comparing two updates.
struct SVirtualButtonTable {
    std::vector<SVirtualButton> slots;
    std::string texture;
    uint32_t previousMask = 0;
};

SVirtualButtonTable g_table;
std::function<void(float matrix[16])> g_guiInverse;

// A named constant's value, low byte kept; 0 when unknown.
int32_t ConstantLowByte(const std::string& name) {
    const VMValue* value = Code_Constant_Lookup(name.c_str());
    if (!value) return 0;
    return Real_ToInt32(VMValue_AsNumber(value, 0)) & 0xFF;
}

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// A VK_ name goes through the constants; other text counts by its first byte, so "A" gives 65. An
// MB_ name or a leading blank means no key, which leaves the slot to ReadButton.
int32_t ReadKey(const std::string& text) {
    if (text.empty()) return 0;
    if (StartsWith(text, "VK_")) return ConstantLowByte(text);
    if (StartsWith(text, "MB_") || std::isspace(static_cast<unsigned char>(text[0]))) return 0;
    return static_cast<unsigned char>(text[0]);
}

int32_t ReadButton(const std::string& text) {
    return StartsWith(text, "MB_") ? ConstantLowByte(text) : 0;
}

// Raises one flag set the way a touch edge maps: pressed on the first step, held after.
void Raise(uint8_t* held, uint8_t* pressed, uint8_t* released, bool down, bool changed) {
    *pressed |= down && changed;
    *held |= down && !changed;
    *released |= !down && changed;
}

std::vector<SVirtualButtonSlot> SavedSlots() {
    std::vector<SVirtualButtonSlot> saved;
    for (const SVirtualButton& b : g_table.slots) {
        SVirtualButtonSlot slot;
        slot.words[0] = static_cast<int16_t>(b.flags);
        slot.words[1] = static_cast<int16_t>(b.slot);
        // RestoreSlots reads these ten back by position, so a change of order has to be made in
        // both places, and saves already written would still hold the old one.
        const int32_t fields[10] = {b.left,   b.top, b.right, b.bottom, b.width,
                                    b.height, b.u,   b.v,     b.key,    b.mouseButton};
        std::copy(std::begin(fields), std::end(fields), slot.fields);
        saved.push_back(slot);
    }
    return saved;
}

void RestoreSlots(const std::vector<SVirtualButtonSlot>& saved) {
    // The saved count sets the table's size, so it may differ from kVirtualButtonCount afterwards,
    // and pointers from IO_VirtualButton must not be kept across a restore.
    g_table.slots.assign(saved.size(), SVirtualButton{});
    for (size_t i = 0; i < saved.size(); ++i) {
        SVirtualButton& b = g_table.slots[i];
        const SVirtualButtonSlot& s = saved[i];
        b.flags = static_cast<uint16_t>(s.words[0]);
        b.slot = static_cast<uint16_t>(s.words[1]);
        b.left = s.fields[0], b.top = s.fields[1], b.right = s.fields[2];
        b.bottom = s.fields[3], b.width = s.fields[4], b.height = s.fields[5];
        b.u = s.fields[6], b.v = s.fields[7], b.key = s.fields[8], b.mouseButton = s.fields[9];
    }
}

}  // namespace

void IO_InitVirtualButtons() {
    g_table = SVirtualButtonTable{};
    g_table.slots.resize(kVirtualButtonCount);
    for (int i = 0; i < kVirtualButtonCount; ++i)
        g_table.slots[static_cast<size_t>(i)].slot = static_cast<uint16_t>(i);
    SSaveServices& save = Save_Services();
    save.virtualButtons = SavedSlots;
    save.setVirtualButtons = RestoreSlots;
}

void IO_FreeVirtualButtons() {
    g_table = SVirtualButtonTable{};
}

int IO_VirtualButtonCount() {
    return static_cast<int>(g_table.slots.size());
}

SVirtualButton* IO_VirtualButton(int index) {
    if (index < 0 || index >= IO_VirtualButtonCount()) return nullptr;
    return &g_table.slots[static_cast<size_t>(index)];
}

// The slot is not marked as taken: until the caller sets its flags, the next call returns the same
// one.
SVirtualButton* IO_AllocVirtualButton() {
    for (SVirtualButton& b : g_table.slots)
        if (b.flags == 0) return &b;
    return nullptr;
}

void IO_DeleteVirtualButton(int index) {
    if (SVirtualButton* b = IO_VirtualButton(index)) b->flags = 0;
}

void IO_ClearVirtualButtons() {
    for (SVirtualButton& b : g_table.slots)
        b.flags = 0;
}

const std::string& IO_VirtualButtonTexture() {
    return g_table.texture;
}

void IO_LoadVirtualButtons(const IniFile& ini) {
    const char* kSection = "IO_VIRTUAL_BUTTONS";
    const int count = ini.ReadInt(kSection, "NUM_BUTTONS", 0);
    // Without a TEXTURE key the earlier name stays.
    if (ini.FindKey(kSection, "TEXTURE")) g_table.texture = ini.ReadString(kSection, "TEXTURE", "");
    for (int i = 0; i < count; ++i) {
        SVirtualButton* b = IO_AllocVirtualButton();
        if (!b) continue;
        char section[32];
        std::snprintf(section, sizeof section, "IO_BUTTON_%d", i);
        const int x = ini.ReadInt(section, "X", 0), y = ini.ReadInt(section, "Y", 0);
        const int w = ini.ReadInt(section, "W", 0), h = ini.ReadInt(section, "H", 0);
        b->left = x, b->top = y, b->width = w, b->height = h;
        // Wrapping sums: a rectangle the file makes absurd stays absurd, not undefined.
        b->right = static_cast<int32_t>(static_cast<uint32_t>(x) + static_cast<uint32_t>(w));
        b->bottom = static_cast<int32_t>(static_cast<uint32_t>(y) + static_cast<uint32_t>(h));
        b->u = ini.ReadInt(section, "U", 0);
        b->v = ini.ReadInt(section, "V", 0);
        b->key = ReadKey(ini.ReadString(section, "KEY", ""));
        b->mouseButton = ReadButton(ini.ReadString(section, "BUTTON", ""));
        // Set without the visible bit, so a loaded button answers touches but
        // IO_DrawVirtualButtons skips it.
        b->flags = kVirtualButtonInUse;
    }
    IO_PlatformOptionsHook(ini);
}

void IO_SetGuiInverse(std::function<void(float matrix[16])> inverse) {
    g_guiInverse = std::move(inverse);
}

// Belongs after IO_CopyWindowInput in a step, because that copy overwrites the held arrays and
// would wipe what is raised here.
void IO_UpdateVirtualButtons() {
    if (g_table.slots.empty()) return;
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    if (g_guiInverse) g_guiInverse(m);
    SIOState& io = IO_State();
    const auto inUse = [](const SVirtualButton& b) { return (b.flags & kVirtualButtonInUse) != 0; };
    uint32_t mask = 0;
    for (STouchPoint& point : io.touch) {
        if (!(point.flags & kIOTouchDown)) continue;
        // In the matrix's single precision, as the GUI layer placed what the touch lands on.
        const float fx = static_cast<float>(point.x), fy = static_cast<float>(point.y);
        // Row vector times matrix, with the translation in m[12] and m[13]: with m[0] 0.5, m[4] 0
        // and m[12] 10, an x of 100 lands at 60.
        const int gx = Real_ToInt32(fx * m[0] + fy * m[4] + m[12]);
        const int gy = Real_ToInt32(fx * m[1] + fy * m[5] + m[13]);
        // The mask has one bit per slot, so slots from 32 on are not tested.
        for (size_t i = 0; i < g_table.slots.size() && i < 32; ++i) {
            const SVirtualButton& b = g_table.slots[i];
            // Right and bottom are exclusive: left 10 with width 20 takes 10 to 29. Where buttons
            // overlap, one point touches them all.
            if (inUse(b) && b.left <= gx && gx < b.right && b.top <= gy && gy < b.bottom)
                mask |= 1u << i;
        }
        point.flags = 0;
    }
    // With a previous mask of 3 and a new one of 1, changed is 2: slot 0 is held and slot 1
    // released.
    const uint32_t changed = mask ^ g_table.previousMask;
    SIOStepState& s = io.step;
    for (size_t i = 0; i < g_table.slots.size() && i < 32; ++i) {
        const SVirtualButton& b = g_table.slots[i];
        if (!inUse(b)) continue;
        const bool down = (mask >> i) & 1u, chg = (changed >> i) & 1u;
        // A key takes precedence, and a mouse button counts only when key is 0. The range checks
        // guard the arrays, since restored slots carry whatever numbers the save held.
        if (b.key > 0 && b.key < kIOKeyCount) {
            Raise(&s.keyHeld[b.key], &s.keyPressed[b.key], &s.keyReleased[b.key], down, chg);
        } else if (b.key == 0 && b.mouseButton >= 1 && b.mouseButton <= kIOMouseButtons) {
            const int at = b.mouseButton - 1;
            Raise(&s.buttonHeld[at], &s.buttonPressed[at], &s.buttonReleased[at], down, chg);
        }
    }
    g_table.previousMask = mask;
}
