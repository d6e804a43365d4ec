// The room fields behind the game-wide built-in variables: size, colours, the eight layers
// and the eight views of the current room, and the sizes of backgrounds.
#include "engine/room/room_variable_hooks.h"

#include <cmath>

#include "engine/background/background.h"
#include "engine/room/room_data.h"
#include "engine/room/room_switch.h"
#include "engine/variable/builtin_game_hooks.h"

namespace {

using F = ERoomVariable;

// The field as a pointer of its own type; exactly one is set.
struct SFieldRef {
    // Field fills this first member with plain braces, as in {&room.width}, and names the other
    // three with designators such as {.f = ...}; the signed pointer therefore has to stay first.
    int32_t* i = nullptr;
    uint32_t* u = nullptr;
    float* f = nullptr;
    bool* b = nullptr;
};

// Maps a field to its storage inside the room, so that reading and writing share one mapping and
// cannot disagree on a field's type. The pointer reaches into the room itself and holds only while
// that room lives; both callers use it at once and keep nothing.
SFieldRef Field(CRoomData& room, ERoomVariable field, int element) {
    // An element outside 0 to 7 falls back to 0, so -1 and 8 both address the first layer or view.
    // This has to come before the two references below, which are formed even for room-wide fields
    // such as the width.
    const size_t n = static_cast<size_t>(element < 0 || element > 7 ? 0 : element);
    SRoomBackground& layer = room.layers.backgrounds[n];
    SRunningView& view = room.layers.views[n];
    switch (field) {
        case F::kWidth:
            return {&room.width};
        case F::kHeight:
            return {&room.height};
        case F::kPersistent:
            return {.b = &room.persistent};
        case F::kBackgroundColour:
            return {.u = &room.colour};
        case F::kBackgroundShowColour:
            return {.b = &room.showColour};
        case F::kViewsEnabled:
            return {.b = &room.layers.viewsEnabled};
        case F::kBackgroundVisible:
            return {.b = &layer.visible};
        case F::kBackgroundForeground:
            return {.b = &layer.foreground};
        case F::kBackgroundIndex:
            return {&layer.index};
        case F::kBackgroundX:
            return {.f = &layer.x};
        case F::kBackgroundY:
            return {.f = &layer.y};
        case F::kBackgroundHTiled:
            return {.b = &layer.htiled};
        case F::kBackgroundVTiled:
            return {.b = &layer.vtiled};
        case F::kBackgroundXScale:
            return {.f = &layer.xscale};
        case F::kBackgroundYScale:
            return {.f = &layer.yscale};
        case F::kBackgroundHSpeed:
            return {.f = &layer.hspeed};
        case F::kBackgroundVSpeed:
            return {.f = &layer.vspeed};
        case F::kBackgroundBlend:
            return {&layer.blend};
        case F::kBackgroundAlpha:
            return {.f = &layer.alpha};
        case F::kViewVisible:
            return {.b = &view.visible};
        case F::kViewX:
            return {.f = &view.xview};
        case F::kViewY:
            return {.f = &view.yview};
        case F::kViewW:
            return {.f = &view.wview};
        case F::kViewH:
            return {.f = &view.hview};
        case F::kPortX:
            return {&view.xport};
        case F::kPortY:
            return {&view.yport};
        case F::kPortW:
            return {&view.wport};
        case F::kPortH:
            return {&view.hport};
        case F::kViewAngle:
            return {.f = &view.angle};
        case F::kViewHBorder:
            return {&view.hborder};
        case F::kViewVBorder:
            return {&view.vborder};
        case F::kViewHSpeed:
            return {&view.hspeed};
        case F::kViewVSpeed:
            return {&view.vspeed};
        case F::kViewObject:
            return {&view.object};
        case F::kViewSurface:
            return {&view.surfaceId};
    }
    // A field that no case handles gets four null pointers: ReadField then answers false and
    // WriteField changes nothing.
    return {};
}

// Values arrive already converted to the field's kind; only the range is narrowed here.
int32_t ToInt(double value) {
    // Written as a negated test so that not-a-number ends here too, as every ordered comparison
    // with it is false; casting it, or a value out of range, would be undefined. -2147483648.5
    // still passes, because the cast drops the fraction.
    if (!(value > -2147483649.0)) return INT32_MIN;
    if (value >= 2147483648.0) return INT32_MAX;
    return static_cast<int32_t>(value);
}

// False without a current room or for an unmapped field, and *value is then left as it was.
bool ReadField(ERoomVariable field, int element, double* value) {
    CRoomData* room = Room_Current();
    if (!room) return false;
    const SFieldRef ref = Field(*room, field, element);
    if (ref.i)
        *value = *ref.i;
    else if (ref.u)
        *value = *ref.u;
    else if (ref.f)
        *value = *ref.f;
    else if (ref.b)
        *value = *ref.b ? 1.0 : 0.0;
    else
        return false;
    return true;
}

void WriteField(ERoomVariable field, int element, double value) {
    CRoomData* room = Room_Current();
    if (!room) return;
    const SFieldRef ref = Field(*room, field, element);
    // An unsigned field takes its upper half through the negative integers: 4294967295 becomes -1,
    // which casts back to 0xFFFFFFFF. Clamped directly, it would end as 0x7FFFFFFF.
    if (ref.i)
        *ref.i = ToInt(value);
    else if (ref.u)
        *ref.u = static_cast<uint32_t>(ToInt(value > 2147483647.0 ? value - 4294967296.0 : value));
    else if (ref.f)
        *ref.f = static_cast<float>(value);
    else if (ref.b)
        *ref.b = value != 0;
}

}  // namespace

// Each hook looks up the current room when it is called, so a room change needs no new
// installation.
void Room_InstallVariableHooks() {
    SGameVariableHooks& hooks = Variable_GameHooks();
    hooks.roomValue = ReadField;
    hooks.setRoomValue = WriteField;
    hooks.roomCaption = [] {
        const CRoomData* room = Room_Current();
        return room ? room->caption : std::string();
    };
    hooks.setRoomCaption = [](const char* caption) {
        if (CRoomData* room = Room_Current()) room->SetCaption(caption);
    };
    // Independent of the current room; width and height are written only when the background
    // exists.
    hooks.backgroundSize = [](int background, int* width, int* height) {
        const CBackground* data = Background_Data(background);
        if (!data) return false;
        *width = data->GetWidth();
        *height = data->GetHeight();
        return true;
    };
}
