// A version of the watched families' shapes in the current room: a shape test against one of
// them (is any of its live instances on this line, in this rectangle?) asked at the same place
// under the same version, with the areas it reads unmarked since, answers as it did, so the
// caller may keep the answer it had. A member that moves or changes its box marks the areas
// its old and new boxes touch; what reaches the whole room (a member made, deleted, frozen or
// woken for good) gives a new version. The collision index feeds it from its instance and list
// hooks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/object/collision_shapes.h"

class CObjectInstance;

// Watches the family of `object` (it and its descendants) as well; a new one gives up any
// earlier version. -1 watches none.
void FamilyVersion_Watch(int32_t object);
// Changes with the watched families, never 0: a caller that watched them under it need not
// again.
uint32_t FamilyVersion_Watched();
// The current version, never 0; 0 when no answer may be kept now: no family watched, no
// room, activation changes pending (their flags already count in the tests, their lists not
// yet), skeletons about, or family lists that no longer follow the parents.
uint64_t FamilyVersion_Current();
// The marked areas an inclusive area and the pixel around it lie in, worked out once for a
// query asked again and again.
struct SFamilyArea {
    uint16_t slots[4];
    uint8_t count;  // 0: too wide to follow
};
SFamilyArea FamilyVersion_Area(const SCollisionRect& area);
// The areas' clock as the current version leaves it (an answer found now is read at it) and
// the tick each area was last marked at, as they stand until the next change.
struct SFamilyMarks {
    uint64_t clock;
    const uint64_t* ticks;
};
SFamilyMarks FamilyVersion_Marks();
// No member's box touched the area, before or after a change, since the clock read `since`
// (under the same version). In line: a thing at rest asks it for every query every step.
inline bool FamilyVersion_AreaStands(const SFamilyMarks& now, const SFamilyArea& area,
                                     uint64_t since) {
    if (now.clock == since) return true;
    if (area.count == 0) return false;
    for (uint8_t k = 0; k < area.count; ++k)
        if (now.ticks[area.slots[k]] > since) return false;
    return true;
}

// From the hooks: an instance's box, mask, sprite, object or life changed (made, copied,
// marked destroyed), before its box is computed again; one about to be deleted.
void FamilyVersion_Changed(CObjectInstance* instance);
void FamilyVersion_Deleted(CObjectInstance* instance);
// A batch joined or left the active list. A batch that comes back as it left, with nothing
// else changed since, gives back the version it had: a frozen world woken is as it was.
void FamilyVersion_ListChanged(CObjectInstance* const* instances, size_t count, bool added);
// Around a test that moves an instance and puts it back where it was: the two moves mark
// nothing when they are its only changes meanwhile.
class CFamilyVersionHold {
public:
    explicit CFamilyVersionHold(CObjectInstance* moved);
    ~CFamilyVersionHold();
    CFamilyVersionHold(const CFamilyVersionHold&) = delete;
    CFamilyVersionHold& operator=(const CFamilyVersionHold&) = delete;

private:
    CObjectInstance* moved_;  // null when the moves mark as any change does
    SCollisionRect entered_;
    bool clean_;
};

// Everything may have changed: the room's lists switched, the index rebuilt.
void FamilyVersion_Reset();
