// A version of the watched families' shapes in the current room: it changes whenever a shape
// test against one of them (is any of its live instances on this line, in this rectangle?)
// could answer otherwise, so a caller that asks the same test at the same place under the same
// version may keep the answer it had. The collision index feeds it from its instance and list
// hooks.
#pragma once

#include <cstddef>
#include <cstdint>

class CObjectInstance;

// Watches the family of `object` (it and its descendants) as well; a new one gives up any
// earlier version. -1 watches none.
void FamilyVersion_Watch(int32_t object);
// The current version, never 0; 0 when no answer may be kept now: no family watched, no
// room, activation changes pending (their flags already count in the tests, their lists not
// yet), skeletons about, or family lists that no longer follow the parents.
uint64_t FamilyVersion_Current();

// From the hooks: an instance's box, mask, sprite, object or life changed (made, copied,
// marked destroyed); one about to be deleted.
void FamilyVersion_Changed(CObjectInstance* instance);
void FamilyVersion_Deleted(CObjectInstance* instance);
// A batch joined or left the active list. A batch that comes back as it left, with nothing
// else changed since, gives back the version it had: a frozen world woken is as it was.
void FamilyVersion_ListChanged(CObjectInstance* const* instances, size_t count, bool added);
// Around a test that moves an instance and puts it back where it was: the version on entry,
// given back on leaving when nothing but those two moves changed it.
class CFamilyVersionHold {
public:
    explicit CFamilyVersionHold(const CObjectInstance* moved);
    ~CFamilyVersionHold();
    CFamilyVersionHold(const CFamilyVersionHold&) = delete;
    CFamilyVersionHold& operator=(const CFamilyVersionHold&) = delete;

private:
    const CObjectInstance* moved_;
    uint64_t version_, next_;
    size_t left_;
};

// Everything may have changed: the room's lists switched, the index rebuilt.
void FamilyVersion_Reset();
