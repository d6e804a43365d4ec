// The debugger's protocol units and their replies, and the debugger log.
#include <algorithm>
#include <cstring>
#include <string>

#include "engine/base/game_loop_state.h"
#include "engine/base/run_state.h"
#include "engine/buffer/buffer.h"
#include "engine/buffer/buffer_table.h"
#include "engine/code/code_object.h"
#include "engine/code/vm_array.h"
#include "engine/debug/debug_link.h"
#include "engine/debug/debug_live.h"
#include "engine/debug/debug_records.h"
#include "engine/debug/debug_state.h"
#include "engine/debug/debug_structure.h"
#include "engine/debug/debug_watch.h"
#include "engine/debug/debug_wire.h"
#include "engine/debug/profiler.h"
#include "engine/graphics/device/main_window.h"
#include "engine/object/instance_table.h"
#include "engine/object/object_instance.h"
#include "engine/platform/console_log.h"
#include "engine/script/interpreter/vm_breakpoints.h"
#include "engine/script/interpreter/vm_context.h"

namespace {

// Turns one debugger unit into an action on the game and, where the command asks for data, into
// the bytes of a reply. Debug_ProcessPacket reads the header and the command; queries go through
// Reply, which frames the answer, and ReadCommand, which picks the writer, singly or for the
// members of a batch. Commands that pause, step, set breakpoints or restart change shared state
// and return an empty vector. Arguments are read and answers written in one pass, so the order of
// calls on the reader and the writer is the wire format.
constexpr uint32_t kBufferPage = 1024;

// Asking for the status also resets it: the frame-rate samples are averaged and cleared, so the
// rate covers the time since the last status, and Debug_WriteLog empties the log. A sum of 179
// over 3 samples is sent as 59, the fraction being cut; with no samples 0 is sent and nothing is
// divided.
void WriteStatus(CUnitReader& r, CReplyWriter& w) {
    SDebugLinkState& link = DebugLink();
    const uint32_t echo = r.U32();
    const int32_t flags = r.I32();
    w.U32(link.paused ? 1 : 0);
    w.U32(echo);
    w.I32(link.fpsSamples > 0 ? static_cast<int32_t>(link.fpsSum / link.fpsSamples) : 0);
    link.fpsSum = 0;
    link.fpsSamples = 0;
    w.U32(Debug_MemoryInUse());
    w.U64(0);
    Debug_WriteLog(w);
    // Bit 0 of the flags switches the profiler on or off with each status request, before this
    // reply's samples are written.
    Profiler::SetEnabled((flags & 1) != 0);
    // The frame driver keeps its room-speed wait unless flags bit 1 asks it off.
    g_GameLoop.frameSleep = (flags & 2) == 0;
    Profiler::WriteSamples(&w);
}

// Page p of a buffer: offset p × 1024 (the last page when past the end), up to 1024 bytes.
void WriteBuffers(CUnitReader& r, CReplyWriter& w) {
    const int32_t n = r.I32();
    // A negative count, or a unit that ended before the count, becomes 0 and the loop does not
    // run.
    const int32_t count = n < 0 || r.Short() ? 0 : n;
    w.U32(static_cast<uint32_t>(count));
    for (int32_t i = 0; i < count && !r.Short(); ++i) {
        const int32_t id = r.I32();
        const uint32_t page = r.U32();
        w.U32(static_cast<uint32_t>(id));
        const CBuffer* buffer = Buffer_Get(id);
        // A missing or empty buffer is answered by its id and kDebugNone alone. This also keeps
        // size at 1 or more below, where size - 1 would otherwise wrap.
        if (!buffer || buffer->Size() <= 0) {
            w.U32(kDebugNone);
            continue;
        }
        const auto size = static_cast<uint64_t>(buffer->Size());
        // Widened to 64 bits before multiplying, as a large page number times 1024 does not fit in
        // 32.
        uint64_t offset = static_cast<uint64_t>(page) * kBufferPage;
        // Dividing size - 1 finds the last page that holds a byte. With 2500 bytes and page 5,
        // offset 5120 falls back to 2499 / 1024 = 2, so to 2048, and 452 bytes are sent. With
        // exactly 2048 bytes the last page starts at 1024, not at an empty 2048.
        if (offset >= size) offset = ((size - 1) / kBufferPage) * kBufferPage;
        const uint64_t bytes = std::min<uint64_t>(size - offset, kBufferPage);
        w.U32(static_cast<uint32_t>(size));
        w.U32(static_cast<uint32_t>(buffer->Kind()));
        w.U32(static_cast<uint32_t>(buffer->Alignment()));
        w.U32(static_cast<uint32_t>(buffer->Position()));
        w.U32(static_cast<uint32_t>(offset));
        w.U32(static_cast<uint32_t>(bytes));
        w.Raw(buffer->GetData() + offset, bytes);
    }
}

void WriteInstances(CUnitReader& r, CReplyWriter& w) {
    const uint32_t n = r.U32();
    // The count is left open here and closed with the number of records really written, since the
    // unit may end before its n ids do.
    const size_t at = w.BeginCount();
    uint32_t count = 0;
    for (uint32_t i = 0; i < n && !r.Short(); ++i) {
        const int32_t id = r.I32();
        // Tested again after the read, so that an id that was cut off does not produce a record.
        if (r.Short()) break;
        w.U32(static_cast<uint32_t>(id));
        // Only an id of the instance table is followed: the record is the live instance's.
        CObjectInstance* instance = Instance_Lookup(id);
        if (instance) {
            w.U32(1);
            Debug_WriteInstance(w, instance);
        } else {
            w.U32(0);
        }
        ++count;
    }
    w.EndCount(at, count);
}

void WriteState(CUnitReader& r, CReplyWriter& w) {
    const int32_t flags = r.I32();
    // Read once, so that the paused word and the layout that follows it agree.
    const bool paused = DebugLink().paused;
    w.U32(paused ? 1 : 0);
    if (!paused) {
        Debug_WriteRunningState(w, flags);
        return;
    }
    w.U32(Debug_MemoryInUse());
    w.U64(0);
    Debug_WritePausedState(w, flags);
}

constexpr int32_t kArrayRowsMax = 10;

// Sends at most 10 rows of an array after its total row count. A negative start sends a short
// array whole and a longer one as its total alone: with 12 rows, start -1 sends none, 0 sends 10,
// 8 sends 4 and 20 sends none. A handle that is not found is echoed with 0 rows.
void WriteArrays(CUnitReader& r, CReplyWriter& w) {
    const uint32_t n = r.U32();
    const size_t at = w.BeginCount();
    uint32_t count = 0;
    for (uint32_t i = 0; i < n && !r.Short(); ++i) {
        const uint64_t handle = r.U64();
        int32_t start = r.I32();
        if (r.Short()) break;
        // A handle is followed only once the walk of live values has found it.
        const VMArray* array = Debug_FindLiveArray(handle);
        const int32_t rows = array ? std::max(array->rowCount, 0) : 0;
        int32_t sent;
        if (start < 0) {
            start = 0;
            sent = rows <= kArrayRowsMax ? rows : 0;
        } else {
            sent = std::clamp(rows - start, 0, kArrayRowsMax);
        }
        w.U64(handle);
        w.U32(static_cast<uint32_t>(rows));
        w.U32(static_cast<uint32_t>(start));
        w.U32(static_cast<uint32_t>(sent));
        for (int32_t row = start; row < start + sent; ++row) {
            const VMArrayRow& line = array->rows[row];
            // Rows may differ in length, so the length goes before the elements of each row.
            const int32_t length = std::max(line.length, 0);
            w.U32(static_cast<uint32_t>(length));
            for (int32_t c = 0; c < length; ++c)
                Debug_WriteValue(w, &line.elements[c]);
        }
        ++count;
    }
    w.EndCount(at, count);
}

void WriteContainers(CUnitReader& r, CReplyWriter& w) {
    const uint32_t n = r.U32();
    const size_t at = w.BeginCount();
    uint32_t count = 0;
    for (uint32_t i = 0; i < n && !r.Short(); ++i) {
        const uint32_t kind = r.U32();
        const uint32_t index = r.U32();
        const int32_t start = r.I32();
        if (r.Short()) break;
        w.U32(kind);
        w.U32(index);
        // The echoed start is never negative, but the unclamped one goes on to
        // Debug_WriteContainer, where a negative start asks for the whole container.
        w.U32(static_cast<uint32_t>(std::max(start, 0)));
        Debug_WriteContainer(w, kind, index, start);
        ++count;
    }
    w.EndCount(at, count);
}

// The arguments are all read before anything is stored, and a unit that ended early stores nothing
// and answers 0. Type 1 carries a string, any other type a double. The row matters only for a
// grid.
void SetElement(CUnitReader& r, CReplyWriter& w) {
    const uint32_t kind = r.U32();
    const uint32_t index = r.U32();
    const uint32_t position = r.U32();
    const uint32_t row = r.U32();
    const uint32_t type = r.U32();
    VMValue value;
    if (type == 1)
        VMValue_SetString(&value, r.String().c_str());
    else
        VMValue_SetReal(&value, r.F64());
    const bool done = !r.Short() && Debug_SetContainerValue(kind, index, position, row, &value);
    // Freed whether or not the store succeeded; the container's slot was filled through
    // DS_CopyValue.
    VMValue_Free(&value);
    w.U32(done ? 1 : 0);
}

// The word at the address when it is a whole instruction word inside the bytecode of a live
// code object; a debugger's address is never written through otherwise.
uint8_t* LiveInstruction(uint64_t address) {
    for (CCode* code = Code_IndexedList(); code; code = code->next) {
        const VMBuffer* bytecode = code->bytecode;
        if (!bytecode || bytecode->Size() < 4) continue;
        const auto start = reinterpret_cast<uintptr_t>(bytecode->Data());
        const uintptr_t end = start + static_cast<uintptr_t>(bytecode->Size());
        if (address >= start && address + 4 <= end && (address - start) % 4 == 0)
            return const_cast<uint8_t*>(bytecode->Data()) + (address - start);
    }
    return nullptr;
}

void SetBreakpoints(CUnitReader& r) {
    const uint32_t n = r.U32();
    for (uint32_t i = 0; i < n && !r.Short(); ++i) {
        // The halves of the address are read in separate statements because the operands of | have
        // no fixed order of evaluation. Low 0x10 and high 0x1 give 0x100000010.
        const uint64_t low = r.U32();
        const uint64_t address = low | static_cast<uint64_t>(r.U32()) << 32;
        const bool set = r.U32() != 0;
        if (r.Short()) break;
        uint8_t* word = LiveInstruction(address);
        // An address that LiveInstruction does not accept drops this entry alone; the entries
        // after it are still handled.
        if (!word) continue;
        // The code holds its own words while the table changes.
        VM_DisarmBreakpoints();
        if (set)
            VM_AddBreakpoint(word);
        else
            VM_RemoveBreakpoint(word);
        VM_ArmBreakpoints();
    }
}

// The query commands, the only ones a batch may hold; false for any other.
bool ReadCommand(uint32_t command, CUnitReader& r, CReplyWriter& w) {
    switch (command) {
        case 1:
            WriteStatus(r, w);
            return true;
        case 7:
            WriteInstances(r, w);
            return true;
        case 9:
            Debug_EvaluateWatches(r, w);
            return true;
        case 10:
            WriteState(r, w);
            return true;
        case 11:
            WriteArrays(r, w);
            return true;
        case 12:
            WriteContainers(r, w);
            return true;
        case 15:
            WriteBuffers(r, w);
            return true;
        case 16:
            SetElement(r, w);
            return true;
        case 17:
            Debug_WriteImages(r, w);
            return true;
        // The batch command itself ends up here, so batches do not nest.
        default:
            return false;
    }
}

// The step starts from where the interpreter stands: its line, code and depth are what the
// step must leave (a game not stopped in bytecode stops at the first line it reaches).
void Step(int kind) {
    // Only a resume brings the window to the front: a step leaves the debugger in front.
    DebugLink().paused = false;
    // The pause is held in two places, the link and the run globals, and a step clears both.
    g_RunGlobals.paused = false;
    DebugLink().stepKind = kind;
    VM_Debugger.stepMode = kind;
    const SVMContext* context = VM_CurrentContext;
    if (context && context->debugSource) {
        const SVMSourcePair* pair = VM_FindSourcePosition(context->debugLines, context->pc);
        VM_Debugger.stepLine = VM_PositionToLine(pair, context->debugSource, nullptr);
        VM_Debugger.stepSource = context->debugSource;
        VM_Debugger.stepDepth = context->callDepth;
    } else {
        // These replace what an earlier step left, so that its line, source and depth are not
        // taken for the start of this one.
        VM_Debugger.stepLine = -1;
        VM_Debugger.stepSource.clear();
        VM_Debugger.stepDepth = 0;
    }
}

// Frames a query's answer: magic, a zero word, the command, then the body. PatchLength runs last
// because the length is known only once the body is complete.
std::vector<uint8_t> Reply(uint32_t command, CUnitReader& r) {
    CReplyWriter w;
    w.U32(kDebugUnitMagic);
    w.U32(0);
    w.U32(command);
    if (command == 18) {
        const int32_t n = r.I32();
        const int32_t count = n < 0 ? 0 : n;
        w.U32(static_cast<uint32_t>(count));
        for (int32_t i = 0; i < count && !r.Short(); ++i) {
            const auto c = static_cast<uint32_t>(r.I32());
            w.U32(c);
            if (!ReadCommand(c, r, w))
                RunnerConsole().Output("Debug_ReadCommand: unknown command %d\n", int(c));
        }
    } else {
        ReadCommand(command, r, w);
    }
    w.PatchLength();
    // A member of a local is not moved implicitly on return; without std::move the whole reply
    // would be copied.
    return std::move(w.out);
}

}  // namespace

// A line goes in whole or not at all: one that would take the log past its capacity less 2 bytes
// is dropped. logMade is set even for a dropped line, while a null line changes nothing.
void Debug_AppendLog(const char* line) {
    SDebugLinkState& link = DebugLink();
    if (!line) return;
    link.logMade = true;
    const size_t length = std::strlen(line);
    if (link.log.size() + length > kDebugLogCapacity - 2) return;
    link.log.append(line, length);
}

std::vector<uint8_t> Debug_ProcessPacket(const uint8_t* unit, size_t length) {
    CUnitReader r(unit, length);
    r.U32();  // magic
    r.U32();  // header word
    r.U32();  // total length
    const uint32_t command = r.U32();
    switch (command) {
        case 1:
        case 7:
        case 9:
        case 10:
        case 11:
        case 12:
        case 15:
        case 16:
        case 17:
        case 18:
            return Reply(command, r);
        case 2: {
            CReplyWriter w;
            // The structure unit is written whole by Debug_WriteGameStructure, without the frame
            // that Reply puts around the queries.
            Debug_WriteGameStructure(w);
            return std::move(w.out);
        }
        case 3:
            Debug_SetPaused(true);
            return {};
        case 4:
            Debug_SetPaused(false);
            return {};
        case 6:
            Step(static_cast<int>(r.U32()));
            return {};
        case 8:
            SetBreakpoints(r);
            return {};
        case 13:
            // Only marks the restart as the pending room; nothing is restarted while the unit is
            // being processed.
            g_GameLoop.pendingRoom = kRoomRestartGame;
            return {};
        case 14: {
            CReplyWriter w;
            // Framed by hand in the same layout as Reply. The body is the id left by
            // Debug_PickInstance, which is -1 after a press that hit nothing.
            w.U32(kDebugUnitMagic);
            w.U32(0);
            w.U32(14);
            w.I32(DebugLink().pickedInstance);
            w.PatchLength();
            return std::move(w.out);
        }
        default:
            DebugConsole().Output("ProcessDebugPacket called with unknown command %d\n",
                                  int(command));
            return {};
    }
}
