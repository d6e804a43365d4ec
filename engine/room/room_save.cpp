// The running room's part of a saved game: its fields, layers, views, tiles and both
// instance lists.
#include "engine/code/buffer_fields.h"
#include "engine/code/code_error.h"
#include "engine/object/instance_list.h"
#include "engine/object/object_instance.h"
#include "engine/room/room_data.h"

namespace {

// Saves and restores a running room as a plain sequence of fields, with no names or tags between
// them. Each Write function therefore has a Read counterpart that must take the same fields in the
// same order and types. CRoomData::WriteToBuffer and ReadFromBuffer lead the way from the room's
// own fields through layers, views and tiles to the two instance lists. Tiles and instances are
// preceded by a count, while backgrounds and views have fixed numbers. A failed read returns false
// at once and leaves the room partly filled.
void WriteBackground(IBuffer* buffer, const SRoomBackground& b) {
    Field_WriteFlag(buffer, b.visible);
    Field_WriteFlag(buffer, b.foreground);
    Field_WriteInt(buffer, b.index);
    Field_WriteFloat(buffer, b.x);
    Field_WriteFloat(buffer, b.y);
    Field_WriteFlag(buffer, b.htiled);
    Field_WriteFlag(buffer, b.vtiled);
    for (float value : {b.hspeed, b.vspeed, b.xscale, b.yscale})
        Field_WriteFloat(buffer, value);
    Field_WriteInt(buffer, b.blend);
    Field_WriteFloat(buffer, b.alpha);
}

// The && chain runs left to right, which makes it the read order as well as the error check: the
// first failure skips the rest, but the fields before it are already overwritten.
bool ReadBackground(IBuffer* buffer, SRoomBackground* b) {
    return Field_ReadFlag(buffer, &b->visible) && Field_ReadFlag(buffer, &b->foreground) &&
           Field_ReadInt(buffer, &b->index) && Field_ReadFloat(buffer, &b->x) &&
           Field_ReadFloat(buffer, &b->y) && Field_ReadFlag(buffer, &b->htiled) &&
           Field_ReadFlag(buffer, &b->vtiled) && Field_ReadFloat(buffer, &b->hspeed) &&
           Field_ReadFloat(buffer, &b->vspeed) && Field_ReadFloat(buffer, &b->xscale) &&
           Field_ReadFloat(buffer, &b->yscale) && Field_ReadInt(buffer, &b->blend) &&
           Field_ReadFloat(buffer, &b->alpha);
}

void WriteView(IBuffer* buffer, const SRunningView& v) {
    Field_WriteFlag(buffer, v.visible);
    // The view rectangle is kept whole: its fractions are not part of a save.
    for (float edge : {v.xview, v.yview, v.wview, v.hview})
        Field_WriteInt(buffer, Real_ToInt32(edge));
    for (int32_t value : {v.xport, v.yport, v.wport, v.hport})
        Field_WriteInt(buffer, value);
    Field_WriteFloat(buffer, v.angle);
    // The surface id is saved with the view, so changing this list means changing the last loop of
    // ReadView too.
    for (int32_t value : {v.hborder, v.vborder, v.hspeed, v.vspeed, v.object, v.surfaceId})
        Field_WriteInt(buffer, value);
}

bool ReadView(IBuffer* buffer, SRunningView* v) {
    if (!Field_ReadFlag(buffer, &v->visible)) return false;
    for (float* edge : {&v->xview, &v->yview, &v->wview, &v->hview}) {
        // The edges were written as integers, so each is read into an integer first and then
        // widened: a view at 100.75 is saved as 100 and comes back as 100.0.
        int32_t whole;
        if (!Field_ReadInt(buffer, &whole)) return false;
        *edge = static_cast<float>(whole);
    }
    for (int32_t* value : {&v->xport, &v->yport, &v->wport, &v->hport})
        if (!Field_ReadInt(buffer, value)) return false;
    if (!Field_ReadFloat(buffer, &v->angle)) return false;
    for (int32_t* value :
         {&v->hborder, &v->vborder, &v->hspeed, &v->vspeed, &v->object, &v->surfaceId})
        if (!Field_ReadInt(buffer, value)) return false;
    return true;
}

// Position and depth are floats, whereas the background and source rectangle are integers;
// swapping a type here would shift the meaning of what follows in the buffer.
void WriteTile(IBuffer* buffer, const SRunningTile& t) {
    Field_WriteFloat(buffer, t.x);
    Field_WriteFloat(buffer, t.y);
    for (int32_t value : {t.background, t.left, t.top, t.width, t.height})
        Field_WriteInt(buffer, value);
    Field_WriteFloat(buffer, t.depth);
    Field_WriteInt(buffer, t.id);
    Field_WriteFloat(buffer, t.xscale);
    Field_WriteFloat(buffer, t.yscale);
    Field_WriteInt(buffer, t.blend);
    Field_WriteFloat(buffer, t.alpha);
    Field_WriteFlag(buffer, t.visible);
}

// A false answer may leave the tile half read, so the caller adds it to the room only after
// success.
bool ReadTile(IBuffer* buffer, SRunningTile* t) {
    if (!Field_ReadFloat(buffer, &t->x) || !Field_ReadFloat(buffer, &t->y)) return false;
    for (int32_t* value : {&t->background, &t->left, &t->top, &t->width, &t->height})
        if (!Field_ReadInt(buffer, value)) return false;
    return Field_ReadFloat(buffer, &t->depth) && Field_ReadInt(buffer, &t->id) &&
           Field_ReadFloat(buffer, &t->xscale) && Field_ReadFloat(buffer, &t->yscale) &&
           Field_ReadInt(buffer, &t->blend) && Field_ReadFloat(buffer, &t->alpha) &&
           Field_ReadFlag(buffer, &t->visible);
}

void WriteInstances(IBuffer* buffer, const SInstanceList& list) {
    // The reader trusts this number, so list.count must equal the number of instances reached
    // through next.
    Field_WriteInt(buffer, list.count);
    for (CObjectInstance* at = list.first; at; at = at->next)
        at->WriteToBuffer(buffer);
}

// Each record becomes a new instance in the list: by depth in the active list, in saved
// order in the deactivated one.
bool ReadInstances(IBuffer* buffer, SInstanceList* list, bool sorted) {
    int32_t count = 0;
    // A negative count is refused as bad data; zero is valid and leaves the list as it was.
    if (!Field_ReadInt(buffer, &count) || count < 0) return false;
    for (int32_t i = 0; i < count; ++i) {
        // The zeros are placeholders that the saved record replaces.
        auto* instance = new CObjectInstance(0.0f, 0.0f, 0, 0, false);
        // Until it is put in the list the instance belongs to this loop alone, so a failed read
        // must delete it here. Those already inserted stay in the list.
        if (!instance->ReadFromBuffer(buffer)) {
            delete instance;
            return false;
        }
        // True when the record disagrees with its list: a deactivated instance in the active list
        // (true == true), or an active one in the deactivated list (false == false).
        if (instance->deactivated == sorted) Room_NoteUncheckedActivation();
        // Insertion comes after the read because the sorted place depends on the restored depth.
        if (sorted)
            list->InsertSorted(instance);
        else
            list->Append(instance);
    }
    return true;
}

}  // namespace

void CRoomData::WriteToBuffer(IBuffer* buffer) const {
    // The report aborts the game through the pending room change; the save itself goes on.
    if (physicsWorld)
        Code_Error_Report("ERROR: game_save unavailable for rooms using physics", true);
    Field_WriteText(buffer, caption);
    for (int32_t value : {width, height, speed})
        Field_WriteInt(buffer, value);
    Field_WriteFlag(buffer, persistent);
    Field_WriteUnsigned(buffer, colour);
    Field_WriteFlag(buffer, showColour);
    Field_WriteText(buffer, creationCodeText);
    for (const SRoomBackground& background : layers.backgrounds)
        WriteBackground(buffer, background);
    Field_WriteFlag(buffer, layers.viewsEnabled);
    for (const SRunningView& view : layers.views)
        WriteView(buffer, view);
    // The count goes before the tiles, as their number varies from room to room.
    Field_WriteInt(buffer, static_cast<int32_t>(layers.tiles.size()));
    for (const SRunningTile& tile : layers.tiles)
        WriteTile(buffer, tile);
    // The active list must go first: the reader tells the two lists apart only by this order.
    WriteInstances(buffer, lists.active);
    WriteInstances(buffer, lists.deactivated);
}

// The instance lists are not emptied first, so the room should start with both empty or the saved
// instances are added to those present.
bool CRoomData::ReadFromBuffer(IBuffer* buffer) {
    if (!Field_ReadText(buffer, &caption) || !Field_ReadInt(buffer, &width) ||
        !Field_ReadInt(buffer, &height) || !Field_ReadInt(buffer, &speed) ||
        !Field_ReadFlag(buffer, &persistent) || !Field_ReadUnsigned(buffer, &colour) ||
        !Field_ReadFlag(buffer, &showColour) || !Field_ReadText(buffer, &creationCodeText))
        return false;
    for (SRoomBackground& background : layers.backgrounds)
        if (!ReadBackground(buffer, &background)) return false;
    if (!Field_ReadFlag(buffer, &layers.viewsEnabled)) return false;
    for (SRunningView& view : layers.views)
        if (!ReadView(buffer, &view)) return false;
    int32_t tileCount = 0;
    if (!Field_ReadInt(buffer, &tileCount) || tileCount < 0) return false;
    // Tiles are replaced, not added to: the old ones go once the count has been accepted.
    layers.tiles.clear();
    for (int32_t i = 0; i < tileCount; ++i) {
        SRunningTile tile;
        if (!ReadTile(buffer, &tile)) return false;
        layers.tiles.push_back(tile);
    }
    // The deactivated list is read only when the active one succeeded, since after a failure the
    // buffer position no longer marks its start.
    return ReadInstances(buffer, &lists.active, true) &&
           ReadInstances(buffer, &lists.deactivated, false);
}

// Empties both lists and deletes their instances, for instance those left by a read that failed
// midway. It does not itself touch the id table or the object lists, so it suits instances that
// have joined neither.
void CRoomData::DiscardDetachedInstances() {
    for (SInstanceList* list : {&lists.active, &lists.deactivated}) {
        while (CObjectInstance* at = list->first) {
            // Unlinking before the delete moves list->first on, which ends the loop and keeps the
            // list from pointing at freed memory.
            list->Remove(at);
            delete at;
        }
    }
}
