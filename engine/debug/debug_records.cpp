// The debugger's records of game state: values, variables, instances, ds containers and
// their setters, the call stack, render and surface state, the running and paused states.
#include "engine/debug/debug_records.h"

#include <algorithm>
#include <cmath>

#include "engine/code/code_error.h"
#include "engine/code/vm_array.h"
#include "engine/debug/debug_link.h"
#include "engine/debug/debug_state.h"
#include "engine/graphics/device/draw_state.h"
#include "engine/graphics/device/render_state_cache.h"
#include "engine/graphics/surface.h"
#include "engine/object/instance_list.h"
#include "engine/object/instance_resources.h"
#include "engine/object/object_instance.h"
#include "engine/platform/console_log.h"
#include "engine/platform/memory_manager.h"
#include "engine/room/application_surface.h"
#include "engine/script/interpreter/vm_context.h"
#include "engine/support/ds_list.h"
#include "engine/support/ds_map.h"
#include "engine/support/ds_priority.h"
#include "engine/support/ds_queue.h"
#include "engine/support/ds_stack.h"
#include "engine/support/ds_tables.h"
#include "engine/support/ds_value_grid.h"
#include "engine/support/ds_values.h"
#include "engine/texture/texture_table.h"
#include "engine/variable/code_variable.h"
#include "engine/variable/script_arguments.h"
#include "engine/variable/variable_access.h"
#include "engine/variable/variable_list.h"

namespace {

// Turns live game state into the debugger's flat records, and writes one edited value back into a
// ds container. Debug_WriteRunningState and Debug_WritePausedState build the large records from
// the smaller writers, which the protocol units also call directly; script values are written by
// Debug_WriteValue. The fields carry no names, so a reader finds them by order and by counts: a
// part switched off by the flags still leaves a count, a zero or a marker in its place. Writing
// has side effects, as the log and the last error are cleared once written.
constexpr int32_t kRangeMax = 50;
// Grids have a limit of their own, counted in cells, because they are paged by whole columns
// instead of by items.
constexpr int64_t kGridCellsMax = 400;

// Total and count of a range: a negative start sends all of a short container, nothing of a
// long one; otherwise up to 50 from the start. Answers the count and the start used.
int32_t WriteRange(CReplyWriter& w, int32_t total, int32_t* start) {
    w.U32(static_cast<uint32_t>(total));
    int32_t n;
    // A total of 30 with start -1 sends all 30, while 120 with -1 sends none. The start is also
    // set to 0 for the caller, who adds it to its index and must not see the negative value.
    if (*start < 0) {
        *start = 0;
        n = total <= kRangeMax ? total : 0;
    } else {
        // With a total of 120, start 100 sends 20 and start 130 sends 0, as the clamp lifts -10 to
        // 0.
        n = std::clamp(total - *start, 0, kRangeMax);
    }
    w.U32(static_cast<uint32_t>(n));
    return n;
}

void WriteList(CReplyWriter& w, const CDS_List* list, int32_t start) {
    const int32_t n = WriteRange(w, list->Size(), &start);
    for (int32_t i = 0; i < n; ++i)
        Debug_WriteValue(w, list->GetItem(start + i));
}

// A map has no index, so a range is a stretch of its walk order, and the count is in pairs of key
// and value. The same positions are understood by Debug_SetContainerValue as long as the map has
// not changed in between.
void WriteMap(CReplyWriter& w, const CDS_KeyMap* map, int32_t start) {
    const int32_t size = map->Size();
    const int32_t n = WriteRange(w, size, &start);
    int32_t seen = 0, written = 0;
    map->ForEach([&](const SMapEntry& entry) {
        // The walk is not stopped from here: entries before the start and after the last one
        // wanted are passed over one by one. With start 2 and n 3, entries 2, 3 and 4 are written.
        if (seen++ < start || written >= n) return;
        Debug_WriteValue(w, &entry.key);
        Debug_WriteValue(w, &entry.value);
        ++written;
    });
    // The count was promised before the walk: entries it did not find are reported.
    if (written < n)
        RunnerConsole().Output("GetDSMap ERROR: mapSize=%d startIndex=%d count=%d\n", int(size),
                               int(start), int(n));
}

// Position 0 is the top of the stack and higher positions lie below it in memory, hence the
// subtraction. For an empty stack n is 0 and the top pointer is not followed.
void WriteStack(CReplyWriter& w, const CDS_Stack* stack, int32_t start) {
    const int32_t n = WriteRange(w, stack->Size(), &start);
    const VMValue* top = stack->Top();
    for (int32_t i = 0; i < n; ++i)
        Debug_WriteValue(w, top - (start + i));
}

// Position 0 is the head, the opposite direction in memory to the stack: later items lie at higher
// addresses.
void WriteQueue(CReplyWriter& w, const CDS_Queue* queue, int32_t start) {
    const int32_t n = WriteRange(w, queue->Size(), &start);
    const VMValue* head = queue->Head();
    for (int32_t i = 0; i < n; ++i)
        Debug_WriteValue(w, head + start + i);
}

// Entries go out in index order, the value in full and its priority reduced to a double.
void WritePriority(CReplyWriter& w, const CDS_Priority* priority, int32_t start) {
    const int32_t n = WriteRange(w, priority->Size(), &start);
    for (int32_t i = 0; i < n; ++i) {
        Debug_WriteValue(w, priority->ValueAt(start + i));
        w.F64(VMValue_AsNumber(priority->PriorityAt(start + i), 0.0));
    }
}

// Here the start is a column, not an item, and a page is one whole column however tall. A negative
// start sends the whole grid if it has at most 400 cells: 20 by 20 goes out, 21 by 20 sends its
// size and 0 columns. A start at or past the width also sends 0 columns.
void WriteGrid(CReplyWriter& w, const CDS_ValueGrid* grid, int32_t start) {
    const int32_t width = grid->Width(), height = grid->Height();
    w.U32(static_cast<uint32_t>(width));
    w.U32(static_cast<uint32_t>(height));
    int32_t first = 0, columns = 0;
    if (start < 0) {
        // The width is widened before multiplying, so that the product of two large sides cannot
        // overflow 32 bits.
        columns = static_cast<int64_t>(width) * height > kGridCellsMax ? 0 : width;
    } else if (start < width) {
        first = start;
        columns = 1;
    }
    w.U32(static_cast<uint32_t>(columns));
    // Column by column, with the rows running fastest; the reader needs the height sent above to
    // split the cells.
    for (int32_t c = first; c < first + columns; ++c)
        for (int32_t r = 0; r < height; ++r)
            Debug_WriteValue(w, grid->Cell(c, r));
}

float Float(double x) {
    return static_cast<float>(x);
}

// A built-in variable's value as a float for the physics block; 0 when its getter fails.
float Builtin(CObjectInstance* instance, const char* name) {
    VMValue value;
    // The value must be valid before the lookup, because it is freed below even when no getter has
    // run.
    VMValue_SetUndefined(&value);
    const int id = Code_Variable_Lookup(name);
    float out = 0;
    // Only ids in the built-in range are asked; a name that is not found or is not a built-in
    // leaves the result at 0.
    if (id >= 0 && id < kVariableBuiltinLimit &&
        Variable_GetInstanceVar(instance, id, ARRAY_NO_INDEX, &value))
        out = Float(VMValue_AsNumber(&value, 0.0));
    VMValue_Free(&value);
    return out;
}
// Builtin answers a float, so the flag is split at 0.5 instead of compared with 1. A getter that
// fails gives 0 and so a cleared flag.
uint32_t BuiltinFlag(CObjectInstance* instance, const char* name) {
    return Builtin(instance, name) >= 0.5f ? 1u : 0u;
}

// The block is 18 words of 4 bytes with or without a body, so that the fields after it in the
// instance record stay in place. A field added below needs the zero count changed with it.
void WritePhysicsBlock(CReplyWriter& w, CObjectInstance* instance) {
    if (instance->physicsBody == 0) {
        for (int i = 0; i < 18; ++i)
            w.U32(0);
        return;
    }
    w.U32(BuiltinFlag(instance, "phy_active"));
    w.U32(BuiltinFlag(instance, "phy_fixed_rotation"));
    w.F32(Builtin(instance, "phy_angular_velocity"));
    for (const char* name : {"phy_linear_velocity_x", "phy_linear_velocity_y", "phy_speed_x",
                             "phy_speed_y", "phy_position_x", "phy_position_y", "phy_rotation"})
        w.F32(Builtin(instance, name));
    w.U32(BuiltinFlag(instance, "phy_bullet"));
    w.F32(Builtin(instance, "phy_com_x"));
    w.F32(Builtin(instance, "phy_com_y"));
    w.U32(BuiltinFlag(instance, "phy_dynamic"));
    w.U32(BuiltinFlag(instance, "phy_kinematic"));
    w.F32(Builtin(instance, "phy_inertia"));
    w.F32(Builtin(instance, "phy_mass"));
    w.U32(BuiltinFlag(instance, "phy_sleeping"));
}

}  // namespace

void Debug_WriteValue(CReplyWriter& w, const VMValue* value) {
    // The kind is sent with all its bits, but the switch looks at it without the top four. Kinds
    // with no case below send this word alone.
    w.U32(value->kind);
    switch (value->kind & 0x0FFFFFFF) {
        case KIND_REAL:
            w.F64(value->real);
            break;
        case KIND_STRING:
            w.String(value->str);
            break;
        case KIND_ARRAY:
            // An array goes out as a handle and is not descended into, so one that holds itself
            // cannot make the record endless. Its rows are fetched with the arrays query, which
            // looks the handle up among the live values.
            w.Handle(value->arr);
            break;
        case KIND_INT64:
            w.U64(static_cast<uint64_t>(value->v64));
            break;
        case KIND_INT32:
            w.I32(value->v32);
            break;
        case KIND_PTR:
            w.Handle(value->ptr);
            break;
        default:
            break;
    }
}

void Debug_WriteVariables(CReplyWriter& w, const CVariableList* list, bool include) {
    // The count is opened before the test, so that the field is there even when there is no list
    // or the flag leaves it out.
    const size_t at = w.BeginCount();
    if (!list || !include) return;
    uint32_t count = 0;
    list->ForEach([&](const SVariableNode& node) {
        w.U32(static_cast<uint32_t>(node.id));
        Debug_WriteValue(w, &node.value);
        ++count;
    });
    w.EndCount(at, count);
}

// Writes the record in a fixed order that the debugger reads by position, so a field added,
// dropped or moved here shifts all that follow. Only the variables at the end vary in number, and
// they carry their own count.
void Debug_WriteInstance(CReplyWriter& w, CObjectInstance* in) {
    w.U32(static_cast<uint32_t>(in->id));
    w.U32(static_cast<uint32_t>(in->objectIndex));
    for (float f : {in->x, in->y, in->direction, in->friction, in->gravity, in->gravityDirection,
                    in->hspeed, in->vspeed, in->speed, in->xprevious, in->yprevious})
        w.F32(f);
    w.U32(static_cast<uint32_t>(in->spriteIndex));
    w.F32(in->imageAlpha);
    w.F32(in->imageAngle);
    w.U32(static_cast<uint32_t>(in->imageBlend));
    w.F32(in->imageIndex);
    w.U32(static_cast<uint32_t>(in->GetImageNumber()));
    w.F32(in->imageSpeed);
    w.F32(in->imageXScale);
    w.F32(in->imageYScale);
    // No count precedes the alarms: both sides rely on kAlarmCount.
    for (int i = 0; i < kAlarmCount; ++i)
        w.U32(static_cast<uint32_t>(in->GetAlarm(i)));
    w.U32(static_cast<uint32_t>(in->pathIndex));
    w.F32(in->pathPosition);
    w.F32(in->pathPositionPrevious);
    w.U32(static_cast<uint32_t>(in->pathEndAction));
    w.F32(in->pathScale);
    w.F32(in->pathSpeed);
    w.F32(in->pathOrientation);
    w.F32(in->xstart);
    w.F32(in->ystart);
    w.U32(in->persistent ? 1 : 0);
    w.F32(in->depth);
    w.U32(in->visible ? 1 : 0);
    w.I32(in->maskIndex);
    w.U32(in->solid ? 1 : 0);
    // Brings the box up to date before its four sides are read, as they are stored values.
    in->RefreshBoundingBox();
    w.I32(in->bboxTop);
    w.I32(in->bboxBottom);
    w.I32(in->bboxLeft);
    w.I32(in->bboxRight);
    SSpriteFacts sprite;
    IInstanceSprites* sprites = Instance_Sprites();
    // Size and origin are sent as scaled: a width of 32 at scale 2 gives 64, and at the mirrored
    // scale -1 gives -32. Without a sprite four zeros keep the layout.
    if (sprites && sprites->Facts(in->spriteIndex, &sprite)) {
        w.F32(static_cast<float>(sprite.width) * in->imageXScale);
        w.F32(static_cast<float>(sprite.height) * in->imageYScale);
        w.F32(static_cast<float>(sprite.xorigin) * in->imageXScale);
        w.F32(static_cast<float>(sprite.yorigin) * in->imageYScale);
    } else {
        for (int i = 0; i < 4; ++i)
            w.F32(0);
    }
    WritePhysicsBlock(w, in);
    w.U32(static_cast<uint32_t>(in->timelineIndex));
    w.U32(in->timelineRunning ? 1 : 0);
    w.F32(in->timelineSpeed);
    w.F32(in->timelinePosition);
    w.U32(in->timelineLoop ? 1 : 0);
    Debug_WriteVariables(w, in->variables, true);
}

// Lists the active instances by id and object index only; the full record of one is asked for by
// its id with the instances query.
void Debug_WriteInstanceList(CReplyWriter& w, bool include) {
    const size_t at = w.BeginCount();
    const SRoomInstanceLists* room = Room_CurrentInstanceLists();
    if (!include || !room) return;
    uint32_t count = 0;
    for (CObjectInstance* in = room->active.first; in; in = in->next, ++count) {
        w.U32(static_cast<uint32_t>(in->id));
        w.U32(static_cast<uint32_t>(in->objectIndex));
    }
    w.EndCount(at, count);
}

// Writes the arguments of the running script, then the saved frames from the innermost outwards.
// When left out, kDebugNone stands where the argument count would be and no frame count follows.
void Debug_WriteCallStack(CReplyWriter& w, const SVMContext* context, bool include) {
    if (!include) {
        w.U32(kDebugNone);
        return;
    }
    // The count is clamped to the size of the argument array, so that an odd value in the global
    // cannot lead the loop past its end.
    const int argc = std::clamp(Argument_Count, 0, kScriptArgumentCount);
    w.U32(static_cast<uint32_t>(argc));
    for (int i = 0; i < argc; ++i)
        Debug_WriteValue(w, &Argument_Values[i]);
    const size_t at = w.BeginCount();
    if (!context) return;
    uint32_t count = 0;
    // The innermost frame is the context itself; the saved frames lie below it.
    for (size_t i = context->frames.size(); i-- > 0;) {
        // The index has already been lowered by the loop test: 3 frames are visited as 2, 1, 0,
        // and an empty list is not entered though the index is unsigned.
        const SVMCallFrame& frame = context->frames[i];
        // A frame without code ends the list; any frames below it are not sent.
        if (!frame.code) break;
        w.Handle(frame.code);
        w.U32(static_cast<uint32_t>(frame.returnPc));
        w.U32(frame.self ? static_cast<uint32_t>(frame.self->id) : kDebugNone);
        w.U32(frame.other ? static_cast<uint32_t>(frame.other->id) : kDebugNone);
        const int n = std::clamp(frame.savedArgCount, 0, kScriptArgumentCount);
        w.U32(static_cast<uint32_t>(n));
        for (int a = 0; a < n; ++a)
            Debug_WriteValue(w, &frame.savedArguments[a]);
        Debug_WriteVariables(w, frame.locals, true);
        ++count;
    }
    w.EndCount(at, count);
}

// Six bare numbers, told apart by position only, so the order of the tables is part of the format.
void Debug_WriteDataStructureCounts(CReplyWriter& w) {
    for (int32_t length :
         {DS_ListTable().Count(), DS_StackTable().Count(), DS_MapTable().Count(),
          DS_QueueTable().Count(), DS_PriorityTable().Count(), DS_GridTable().Count()})
        w.U32(static_cast<uint32_t>(length));
}

// A writer that is found returns at once. A known kind whose index has no container falls out of
// the switch to kDebugNone, which stands where the total, or a grid's width, would be.
void Debug_WriteContainer(CReplyWriter& w, uint32_t kind, int64_t index, int32_t start) {
    switch (kind) {
        case kDebugList:
            if (const CDS_List* c = DS_ListTable().Get(index)) return WriteList(w, c, start);
            break;
        case kDebugMap:
            if (const CDS_KeyMap* c = DS_MapTable().Get(index)) return WriteMap(w, c, start);
            break;
        case kDebugStack:
            if (const CDS_Stack* c = DS_StackTable().Get(index)) return WriteStack(w, c, start);
            break;
        case kDebugQueue:
            if (const CDS_Queue* c = DS_QueueTable().Get(index)) return WriteQueue(w, c, start);
            break;
        case kDebugPriority:
            if (const CDS_Priority* c = DS_PriorityTable().Get(index))
                return WritePriority(w, c, start);
            break;
        case kDebugGrid:
            if (const CDS_ValueGrid* c = DS_GridTable().Get(index)) return WriteGrid(w, c, start);
            break;
        default:
            return;  // not a container kind: nothing at all
    }
    w.U32(kDebugNone);
}

// Finds the slot by the same positions the range writers use, so that a position the debugger was
// shown leads back to the same value. Answers false, with nothing changed, for an unknown kind, a
// missing container or a position outside it. The row is used only by grids, where the position is
// the column.
bool Debug_SetContainerValue(uint32_t kind, int64_t index, int64_t position, int64_t row,
                             const VMValue* value) {
    // Checked in 64 bits before the casts to int32_t below, so that a large position cannot be cut
    // down to a valid one.
    const auto inside = [position](int32_t count) { return position >= 0 && position < count; };
    VMValue* slot = nullptr;
    switch (kind) {
        case kDebugList:
            if (CDS_List* c = DS_ListTable().Get(index); c && inside(c->Size()))
                slot = c->GetItem(static_cast<int32_t>(position));
            break;
        case kDebugMap:
            if (CDS_KeyMap* c = DS_MapTable().Get(index); c && inside(c->Size())) {
                int64_t seen = 0;
                c->ForEach([&](const SMapEntry& entry) {
                    // The walk hands out constant entries, so the cast is needed to write. Only
                    // the value is replaced; the key, by which the map finds the entry, stays as
                    // it is.
                    if (seen++ == position) slot = const_cast<VMValue*>(&entry.value);
                });
            }
            break;
        case kDebugStack:
            if (CDS_Stack* c = DS_StackTable().Get(index); c && inside(c->Size()))
                slot = c->Top() - position;
            break;
        case kDebugQueue:
            if (CDS_Queue* c = DS_QueueTable().Get(index); c && inside(c->Size()))
                slot = c->Head() + position;
            break;
        case kDebugPriority:
            if (CDS_Priority* c = DS_PriorityTable().Get(index); c && inside(c->Size()))
                slot = c->MutableValueAt(static_cast<int32_t>(position));
            break;
        case kDebugGrid:
            if (CDS_ValueGrid* c = DS_GridTable().Get(index); c && c->Inside(position, row))
                slot = c->MutableCell(static_cast<int32_t>(position), static_cast<int32_t>(row));
            break;
        default:
            break;
    }
    if (!slot) return false;
    // Goes through DS_CopyValue because the caller frees its own value afterwards, as SetElement
    // does.
    DS_CopyValue(slot, value);
    return true;
}

void Debug_WriteRenderState(CReplyWriter& w, bool include) {
    if (!include) {
        w.U32(0);
        return;
    }
    int32_t states[64] = {};
    // At most 32 states are sent even if the cache reports more; if it reports fewer, zeros fill
    // the rest.
    const int count = std::min(RenderStateCache().WriteDebug(states), 32);
    // The 32 states and the colour, alpha and 3D mode after them make 35, whatever the cache
    // reported.
    w.U32(35);
    for (int i = 0; i < 32; ++i)
        w.I32(i < count ? states[i] : 0);
    w.U32(Draw_GetColour());
    w.U32(static_cast<uint32_t>(Draw_GetAlphaByte()));
    w.U32(Draw_Get3DMode() ? 1u : 0u);
}

void Debug_WriteSurfaces(CReplyWriter& w, bool include) {
    if (!include) {
        w.U32(0);
        return;
    }
    const int slots = Texture_Count();
    w.I32(slots);
    // With no texture slots the record ends after their number, just as when the surfaces are left
    // out.
    if (slots < 1) return;
    w.I32(AppSurface_State().surface);
    const std::vector<int> ids = Surface_Ids();
    w.U32(static_cast<uint32_t>(ids.size()));
    for (int id : ids)
        w.U32(static_cast<uint32_t>(id));
}

// Bit 8 of the flags asks for the globals and bit 1 for the instance list, the same bits as in the
// paused state. The container counts are always sent.
void Debug_WriteRunningState(CReplyWriter& w, int32_t flags) {
    Debug_WriteVariables(w, Variable_Globals(), (flags & 8) != 0);
    Debug_WriteDataStructureCounts(w);
    Debug_WriteInstanceList(w, (flags & 1) != 0);
}

// Adds the halted code to what the running state holds: bits 16, 32 and 64 ask for locals, the
// self instance and the call stack, and 2 and 4 for render state and surfaces. Flags of 73, or 64
// + 8 + 1, give the call stack, the globals and the instance list.
void Debug_WritePausedState(CReplyWriter& w, int32_t flags) {
    const SVMContext* context = VM_CurrentContext;
    if (context && context->code) {
        w.Handle(context->code);
        w.U32(static_cast<uint32_t>(context->pc));
        w.U32(context->self ? static_cast<uint32_t>(context->self->id) : kDebugNone);
        w.U32(context->other ? static_cast<uint32_t>(context->other->id) : kDebugNone);
        Debug_WriteVariables(w, context->locals, (flags & 16) != 0);
        // The word tells whether an instance record follows; it is 0 both when the flag is off and
        // when there is no self.
        if ((flags & 32) && context->self) {
            w.U32(1);
            Debug_WriteInstance(w, context->self);
        } else {
            w.U32(0);
        }
        Debug_WriteCallStack(w, context, (flags & 64) != 0);
    } else {
        // Without a context all 64 bits are set where the code handle would be, and none of the
        // frame's fields follow.
        w.U64(~uint64_t{0});
    }
    Debug_WriteVariables(w, Variable_Globals(), (flags & 8) != 0);
    Debug_WriteLog(w);
    Debug_WriteDataStructureCounts(w);
    Debug_WriteInstanceList(w, (flags & 1) != 0);
    Debug_WriteRenderState(w, (flags & 2) != 0);
    Debug_WriteSurfaces(w, (flags & 4) != 0);
    Debug_WriteLastError(w);
}

// The length includes the closing zero: a log of abc is sent as 4 and then four bytes. The log is
// emptied afterwards, so a text goes out once, in whichever comes first of a status reply and a
// paused state.
void Debug_WriteLog(CReplyWriter& w) {
    SDebugLinkState& link = DebugLink();
    // Without a log: the counted empty string, a length of 1 and the zero byte.
    w.U32(static_cast<uint32_t>(link.log.size() + 1));
    w.Raw(link.log.data(), link.log.size());
    w.out.push_back(0);
    link.log.clear();
}

// Cleared after writing, so an error is reported in one paused state and later ones carry an empty
// text until another is set.
void Debug_WriteLastError(CReplyWriter& w) {
    SDebugLinkState& link = DebugLink();
    w.String(link.errorText.c_str());
    link.errorText.clear();
}

// The field is 32 bits wide, so the total is clamped before the cast: 5 GB reads as 0xFFFFFFFF,
// where a plain cast would wrap to 1 GB.
uint32_t Debug_MemoryInUse() {
    // The link's reply and log live outside the memory manager, so nothing of ours is in it.
    return static_cast<uint32_t>(std::clamp<int64_t>(MemoryManager_TotalBytes(), 0, 0xFFFFFFFFll));
}
