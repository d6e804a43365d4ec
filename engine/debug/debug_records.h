// The records through which the debugger sees the running game: values, variable lists,
// instances, the instance list, ds containers and their element setters, the interpreter's
// call stack, render and surface state, and the running and paused states.
#pragma once

#include <cstdint>

#include "engine/code/vm_value.h"
#include "engine/debug/debug_wire.h"

class CObjectInstance;
class CVariableList;
struct SVMContext;

// Container kinds as the debugger numbers them.
enum EDebugContainer : uint32_t {
    kDebugList = 0,
    kDebugMap = 1,
    kDebugStack = 2,
    kDebugQueue = 3,
    kDebugPriority = 4,
    kDebugGrid = 5,
};

void Debug_WriteValue(CReplyWriter& w, const VMValue* value);
void Debug_WriteVariables(CReplyWriter& w, const CVariableList* list, bool include);
void Debug_WriteInstance(CReplyWriter& w, CObjectInstance* instance);
void Debug_WriteInstanceList(CReplyWriter& w, bool include);
void Debug_WriteCallStack(CReplyWriter& w, const SVMContext* context, bool include);
void Debug_WriteDataStructureCounts(CReplyWriter& w);
// The view of one container after its kind, index and start; none for a missing one.
void Debug_WriteContainer(CReplyWriter& w, uint32_t kind, int64_t index, int32_t start);
// The debugger's edit of one element; false for a missing container or a position outside it.
bool Debug_SetContainerValue(uint32_t kind, int64_t index, int64_t position, int64_t row,
                             const VMValue* value);
void Debug_WriteRenderState(CReplyWriter& w, bool include);
void Debug_WriteSurfaces(CReplyWriter& w, bool include);
void Debug_WriteRunningState(CReplyWriter& w, int32_t flags);
void Debug_WritePausedState(CReplyWriter& w, int32_t flags);

// The debugger log and the kept runtime error, each written once and then forgotten.
void Debug_WriteLog(CReplyWriter& w);
void Debug_WriteLastError(CReplyWriter& w);
// Heap bytes in use, less the link's own reply and log space.
uint32_t Debug_MemoryInUse();
