// The keyboard and mouse stages over the per-event object lists.
#include <functional>

#include "engine/base/profile_markers.h"
#include "engine/object/event.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance_changes.h"
#include "engine/object/instance_presence.h"
#include "engine/object/object_instance.h"
#include "engine/room/collision.h"
#include "engine/room/event_lists.h"
#include "engine/room/stage_input.h"

namespace {
// Turns the state of the keyboard and mouse into events for the instances whose objects listen for
// them. Each stage reads the installed input source and does nothing without one. Events that need
// no position go straight to the listed objects, while those tied to the pointer pass through
// PerformMouseWhere, which tests each instance against the mouse position. That position and the
// one before it are kept here between calls, as the enter and leave events compare the two.
IStageInput* g_input = nullptr;
double g_mouseX = 0, g_mouseY = 0;
// The position at the last call that found the window visible; calls with it hidden leave both
// pairs alone.
double g_previousX = 0, g_previousY = 0;

constexpr int kMouseNoButton = 3;
constexpr int kMouseEnter = 10;
constexpr int kMouseLeave = 11;
constexpr int kGlobalPressed = 12;
constexpr int kGlobalReleased = 13;
constexpr int kWheelUp = 60;
constexpr int kWheelDown = 61;

// The Mouse event for each eligible listed instance that passes the test, fresh snapshot.
void PerformMouseWhere(int subtype, const std::function<bool(CObjectInstance*)>& test) {
    const int count = ObjectLists_Count(kEventMouse, subtype);
    if (count == 0) return;
    // Instances stamped after this point are passed over, so one created by an event of this pass
    // waits for a later pass.
    const uint64_t snapshot = CreationStamp_BeginStage();
    for (int i = 0; i < count; ++i) {
        for (auto* node = Object_FirstInstanceNode(ObjectLists_Object(kEventMouse, subtype, i));
             node;) {
            // Taken before the event runs, since the event may change the list this node is in.
            auto* next = node->next;
            CObjectInstance* at = node->value;
            // The flags are read as each instance is reached, so one destroyed or deactivated by
            // an earlier event in the pass is skipped.
            if (!at->markedDestroyed && !at->deactivated && at->creationStamp <= snapshot &&
                test(at))
                PerformInstanceEvent(at, at, kEventMouse, subtype);
            node = next;
        }
    }
}

bool UnderMouse(CObjectInstance* instance, double x, double y) {
    return instance->CollisionPoint(x, y, true);
}

void MouseOver(int subtype) {
    PerformMouseWhere(subtype,
                      [](CObjectInstance* at) { return UnderMouse(at, g_mouseX, g_mouseY); });
}
}  // namespace

// Returns the source it replaces so that the caller can put it back. The pointer is only stored,
// not owned, and null switches both stages off.
IStageInput* Stage_SetInput(IStageInput* input) {
    IStageInput* previous = g_input;
    g_input = input;
    return previous;
}

void HandleKeyboard() {
    if (!g_input) return;
    bool anyHeld = false, anyPressed = false, anyReleased = false;
    // Subtypes 0 and 1 carry the no-key and any-key events at the end, so the single keys start
    // above them.
    constexpr int kFirstKey = 8, kLastKey = 255;
    // A key with none of the three runs nothing; the next is looked for after each key's events,
    // which may change the state.
    for (int key = g_input->NextActiveKey(kFirstKey, kLastKey); key <= kLastKey;
         key = g_input->NextActiveKey(key + 1, kLastKey)) {
        // Read before the Keyboard event, which may change the state, so that the press event
        // still follows.
        const bool pressed = g_input->KeyPressed(key);
        // A press counts as held even if the key is no longer down, so a short tap still gets its
        // Keyboard event.
        if (g_input->KeyHeld(key) || pressed) {
            anyHeld = true;
            ObjectLists_PerformListed(kEventKeyboard, key);
            if (pressed) {
                anyPressed = true;
                ObjectLists_PerformListed(kEventKeyPress, key);
            }
        }
        if (g_input->KeyReleased(key)) {
            anyReleased = true;
            ObjectLists_PerformListed(kEventKeyRelease, key);
        }
    }
    // One of each pair runs on every call: with no key active, all three events go out with
    // subtype 0.
    ObjectLists_PerformListed(kEventKeyboard, anyHeld ? 1 : 0);
    ObjectLists_PerformListed(kEventKeyPress, anyPressed ? 1 : 0);
    ObjectLists_PerformListed(kEventKeyRelease, anyReleased ? 1 : 0);
}

void HandleMouse() {
    const SProfileSection profile(kSectionHandleMouse);
    if (!g_input || !g_input->MainWindowVisible()) return;
    // Must come before the new position is read, or enter and leave would compare the position
    // with itself.
    g_previousX = g_mouseX;
    g_previousY = g_mouseY;
    g_input->MouseRoomPosition(&g_mouseX, &g_mouseY);
    bool any = false;
    for (int button = 1; button <= 3; ++button) {
        if (g_input->ButtonHeld(button) || g_input->ButtonPressed(button)) {
            any = true;
            // Button 2 held gives subtype 1 to instances under the pointer, then 51 to all listed
            // ones wherever the pointer is.
            MouseOver(button - 1);
            ObjectLists_PerformListed(kEventMouse, 49 + button);
        }
    }
    if (!any) MouseOver(kMouseNoButton);
    for (int button = 1; button <= 3; ++button) {
        if (!g_input->ButtonPressed(button)) continue;
        // Button 2 pressed gives 5 under the pointer, then 12, then 54; two buttons pressed
        // together run 12 twice.
        MouseOver(button + 3);
        ObjectLists_PerformListed(kEventMouse, kGlobalPressed);
        ObjectLists_PerformListed(kEventMouse, 52 + button);
    }
    for (int button = 1; button <= 3; ++button) {
        if (!g_input->ButtonReleased(button)) continue;
        // Button 3 released gives 9 under the pointer, then 13, then 58.
        MouseOver(button + 6);
        ObjectLists_PerformListed(kEventMouse, kGlobalReleased);
        ObjectLists_PerformListed(kEventMouse, 55 + button);
    }
    // Both points are tested against where the instance is now, so one that moves under a resting
    // pointer gets no enter event; the leave test below works the same way.
    PerformMouseWhere(kMouseEnter, [](CObjectInstance* at) {
        return UnderMouse(at, g_mouseX, g_mouseY) && !UnderMouse(at, g_previousX, g_previousY);
    });
    PerformMouseWhere(kMouseLeave, [](CObjectInstance* at) {
        return UnderMouse(at, g_previousX, g_previousY) && !UnderMouse(at, g_mouseX, g_mouseY);
    });
    if (g_input->WheelUp()) ObjectLists_PerformListed(kEventMouse, kWheelUp);
    if (g_input->WheelDown()) ObjectLists_PerformListed(kEventMouse, kWheelDown);
}
