// The instance record of a saved game.
#include <algorithm>

#include "engine/code/buffer_fields.h"
#include "engine/code/vm_value.h"
#include "engine/object/object_instance.h"
#include "engine/object/object_table.h"
#include "engine/platform/console_log.h"
#include "engine/variable/variable_list.h"

namespace {

// The order of the list is the order in the record, so the matching ReadFloats must name the same
// fields in the same order.
void WriteFloats(IBuffer* buffer, std::initializer_list<float> values) {
    for (float value : values)
        Field_WriteFloat(buffer, value);
}

// Stops at the first field that fails. Those before it are already overwritten.
bool ReadFloats(IBuffer* buffer, std::initializer_list<float*> fields) {
    for (float* field : fields)
        if (!Field_ReadFloat(buffer, field)) return false;
    return true;
}

bool ReadInts(IBuffer* buffer, std::initializer_list<int32_t*> fields) {
    for (int32_t* field : fields)
        if (!Field_ReadInt(buffer, field)) return false;
    return true;
}

bool ReadFlags(IBuffer* buffer, std::initializer_list<bool*> fields) {
    for (bool* field : fields)
        if (!Field_ReadFlag(buffer, field)) return false;
    return true;
}

}  // namespace

// ReadFromBuffer takes the fields in this same order, so one added, dropped or moved here must
// change there too, or each later field is read from the wrong place.
void CObjectInstance::WriteToBuffer(IBuffer* buffer) {
    // The four edges are written below; without this a box still marked dirty would be saved with
    // its old edges.
    RefreshBoundingBox();
    Field_WriteInt(buffer, id);
    Field_WriteFlag(buffer, deactivated);
    Field_WriteInt(buffer, objectIndex);
    Field_WriteInt(buffer, spriteIndex);
    WriteFloats(buffer, {imageIndex, imageSpeed, imageXScale, imageYScale, imageAngle, imageAlpha});
    // Written as its unsigned bit pattern: a blend of -1 goes out as 4294967295, and the cast in
    // ReadFromBuffer makes it -1 again.
    Field_WriteUnsigned(buffer, static_cast<uint32_t>(imageBlend));
    Field_WriteInt(buffer, maskIndex);
    Field_WriteFloat(buffer, depth);
    Field_WriteFlag(buffer, preciseMask);
    WriteFloats(buffer, {x, y, xstart, ystart, xprevious, yprevious, direction, speed, friction,
                         gravityDirection, gravity, hspeed, vspeed});
    for (int32_t edge : {bboxLeft, bboxRight, bboxTop, bboxBottom})
        Field_WriteInt(buffer, edge);
    for (bool flag : {visible, solid, persistent})
        Field_WriteFlag(buffer, flag);
    for (int32_t value : alarm)
        Field_WriteInt(buffer, value);
    Field_WriteFlag(buffer, markedDestroyed);
    Field_WriteInt(buffer, pathIndex);
    WriteFloats(buffer,
                {pathPosition, pathPositionPrevious, pathSpeed, pathScale, pathOrientation});
    Field_WriteInt(buffer, pathEndAction);
    WriteFloats(buffer, {pathStartX, pathStartY});
    Field_WriteInt(buffer, timelineIndex);
    WriteFloats(buffer, {timelinePositionPrevious, timelinePosition, timelineSpeed});
    for (bool flag : {timelineRunning, timelineLoop, outsideRoom})
        Field_WriteFlag(buffer, flag);
    // The record ends in one of two layouts, the variable list or a count with that many slots. No
    // flag is written here to tell which: the reader decides by whether its own instance has a
    // variable list.
    if (variables) {
        variables->Serialise(buffer);
        return;
    }
    Field_WriteInt(buffer, slotCount);
    for (int32_t i = 0; i < slotCount; ++i)
        slots[i].WriteToBuffer(buffer);
}

// On false the instance may be partly loaded, since fields are read straight into their members
// and nothing is put back.
bool CObjectInstance::ReadFromBuffer(IBuffer* buffer) {
    int32_t savedObject = 0;
    if (!Field_ReadInt(buffer, &id) || !Field_ReadFlag(buffer, &deactivated) ||
        !Field_ReadInt(buffer, &savedObject))
        return false;
    // An instance of an object this game lacks could run no event and would hold no
    // object fields: the record is refused.
    if (savedObject < 0 || !Object_Lookup(savedObject)) return false;
    // Done before the remaining fields are read, so the saved values land last and win over
    // anything this call sets among them.
    SetObjectIndex(savedObject, false);
    uint32_t blend = 0;
    if (!Field_ReadInt(buffer, &spriteIndex) ||
        !ReadFloats(buffer, {&imageIndex, &imageSpeed, &imageXScale, &imageYScale, &imageAngle,
                             &imageAlpha}) ||
        !Field_ReadUnsigned(buffer, &blend) || !Field_ReadInt(buffer, &maskIndex) ||
        !Field_ReadFloat(buffer, &depth) || !Field_ReadFlag(buffer, &preciseMask) ||
        !ReadFloats(buffer, {&x, &y, &xstart, &ystart, &xprevious, &yprevious, &direction, &speed,
                             &friction, &gravityDirection, &gravity, &hspeed, &vspeed}) ||
        !ReadInts(buffer, {&bboxLeft, &bboxRight, &bboxTop, &bboxBottom}) ||
        !ReadFlags(buffer, {&visible, &solid, &persistent}))
        return false;
    imageBlend = static_cast<int32_t>(blend);
    for (int32_t& value : alarm)
        if (!Field_ReadInt(buffer, &value)) return false;
    bool marked = false;
    if (!Field_ReadFlag(buffer, &marked)) return false;
    markedDestroyed = marked;
    if (!Field_ReadInt(buffer, &pathIndex) ||
        !ReadFloats(buffer, {&pathPosition, &pathPositionPrevious, &pathSpeed, &pathScale,
                             &pathOrientation}) ||
        !Field_ReadInt(buffer, &pathEndAction) || !ReadFloats(buffer, {&pathStartX, &pathStartY}) ||
        !Field_ReadInt(buffer, &timelineIndex) ||
        !ReadFloats(buffer, {&timelinePositionPrevious, &timelinePosition, &timelineSpeed}) ||
        !ReadFlags(buffer, {&timelineRunning, &timelineLoop, &outsideRoom}))
        return false;
    // The saved edges had to be read to keep in step, but the dirty mark has the next refresh work
    // them out afresh.
    bboxDirty = true;
    if (variables) return variables->Deserialise(buffer);

    int32_t saved = 0;
    if (!Field_ReadInt(buffer, &saved) || saved < 0) return false;
    // A mismatch only warns. With 5 saved and 3 slots, the first 3 are filled and 2 are dropped;
    // with 3 saved and 5 slots, slots 3 and 4 keep what they held.
    if (saved != slotCount)
        RunnerConsole().Output("WARNING! game_load variable mismatch - unpredictable results!\n");
    for (int32_t i = 0; i < saved; ++i) {
        // Values beyond the game's slots are read to keep in step, then dropped. A value is
        // read in place so that an array read names its slot as owner.
        VMValue dropped{};
        VMValue* into = &dropped;
        if (i < slotCount) {
            into = WritableSlot(i);
            // The slot's old value is released before it is overwritten, and the read then starts
            // from a fresh value.
            VMValue_Free(into);
            *into = VMValue{};
        }
        // The result is held until after the free below, so a dropped value is released even when
        // its read failed.
        const bool ok = into->ReadFromBuffer(buffer);
        VMValue_Free(&dropped);
        if (!ok) return false;
    }
    return true;
}
