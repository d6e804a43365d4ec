// The debugger's protocol units and their replies, and the debugger log.
#include <cstring>
#include <string>

#include "engine/buffer/buffer.h"
#include "engine/buffer/buffer_table.h"
#include "engine/code/code_object.h"
#include "engine/debug/console.h"
#include "engine/debug/debug_link.h"
#include "engine/debug/debug_state.h"
#include "engine/graphics/device/main_window.h"
#include "engine/run/game_loop.h"
#include "engine/run/run_state.h"
#include "engine/script/interpreter/vm_breakpoints.h"

namespace {

constexpr uint32_t kBufferPage = 1024;

// A bounds-checked reader of a unit: a read past the end gives 0 and marks the unit short.
class CUnitReader {
public:
    CUnitReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint32_t U32() {
        if (at_ + 4 > size_) {
            short_ = true;
            at_ = size_;
            return 0;
        }
        uint32_t v;
        std::memcpy(&v, data_ + at_, 4);
        at_ += 4;
        return v;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    bool Short() const { return short_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
    bool short_ = false;
};

class CReplyWriter {
public:
    void U32(uint32_t v) { Bytes(&v, 4); }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void U64(uint64_t v) { Bytes(&v, 8); }
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    }
    void PatchLength() {
        const auto length = static_cast<uint32_t>(out.size());
        std::memcpy(out.data() + 4, &length, 4);
    }
    std::vector<uint8_t> out;
};

void WriteLog(CReplyWriter& w) {
    SDebugLinkState& link = DebugLink();
    // Without a log: the counted empty string, a length of 1 and the zero byte.
    w.U32(static_cast<uint32_t>(link.log.size() + 1));
    w.Bytes(link.log.data(), link.log.size());
    const uint8_t zero = 0;
    w.Bytes(&zero, 1);
    link.log.clear();
}

void WriteStatus(CUnitReader& r, CReplyWriter& w) {
    SDebugLinkState& link = DebugLink();
    const uint32_t echo = r.U32();
    const int32_t flags = r.I32();
    w.U32(link.paused ? 1 : 0);
    w.U32(echo);
    w.I32(link.fpsSamples > 0 ? static_cast<int32_t>(link.fpsSum / link.fpsSamples) : 0);
    link.fpsSum = 0;
    link.fpsSamples = 0;
    w.U32(0);  // heap use is not measured on this platform
    w.U64(0);
    WriteLog(w);
    // The frame driver keeps its room-speed wait unless flags bit 1 asks it off.
    link.frameWaitOff = (flags & 2) != 0;
}

// Page p of a buffer: offset p × 1024 (the last page when past the end), up to 1024 bytes.
void WriteBuffers(CUnitReader& r, CReplyWriter& w) {
    const int32_t n = r.I32();
    const int32_t count = n < 0 || r.Short() ? 0 : n;
    w.U32(static_cast<uint32_t>(count));
    for (int32_t i = 0; i < count && !r.Short(); ++i) {
        const int32_t id = r.I32();
        const uint32_t page = r.U32();
        w.U32(static_cast<uint32_t>(id));
        const CBuffer* buffer = Buffer_Get(id);
        if (!buffer || buffer->Size() <= 0) {
            w.U32(0xFFFFFFFFu);
            continue;
        }
        const auto size = static_cast<uint64_t>(buffer->Size());
        uint64_t offset = static_cast<uint64_t>(page) * kBufferPage;
        if (offset >= size) offset = ((size - 1) / kBufferPage) * kBufferPage;
        const uint64_t bytes = std::min<uint64_t>(size - offset, kBufferPage);
        w.U32(static_cast<uint32_t>(size));
        w.U32(static_cast<uint32_t>(buffer->Kind()));
        w.U32(static_cast<uint32_t>(buffer->Alignment()));
        w.U32(static_cast<uint32_t>(buffer->Position()));
        w.U32(static_cast<uint32_t>(offset));
        w.U32(static_cast<uint32_t>(bytes));
        w.Bytes(buffer->GetData() + offset, bytes);
    }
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
        const uint64_t low = r.U32();
        const uint64_t address = low | static_cast<uint64_t>(r.U32()) << 32;
        const bool set = r.U32() != 0;
        if (r.Short()) break;
        uint8_t* word = LiveInstruction(address);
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

// The query commands this runner serves; false for one it does not.
bool ReadCommand(uint32_t command, CUnitReader& r, CReplyWriter& w) {
    switch (command) {
        case 1:
            WriteStatus(r, w);
            return true;
        case 15:
            WriteBuffers(r, w);
            return true;
        default:
            return false;
    }
}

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
                DebugConsole().Output("Debug_ReadCommand: unknown command %d\n", int(c));
        }
    } else {
        ReadCommand(command, r, w);
    }
    w.PatchLength();
    return std::move(w.out);
}

}  // namespace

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
        case 15:
        case 18:
            return Reply(command, r);
        case 3:
            Debug_SetPaused(true);
            return {};
        case 4:
            Debug_SetPaused(false);
            return {};
        case 6:
            DebugLink().stepKind = static_cast<int>(r.U32());
            VM_Debugger.stepMode = DebugLink().stepKind;
            Debug_SetPaused(false);
            return {};
        case 8:
            SetBreakpoints(r);
            return {};
        case 13:
            g_GameLoop.pendingRoom = kRoomRestartGame;
            return {};
        case 14: {
            CReplyWriter w;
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
