// Breakpoint slots and their patching, the loop's debugger checks, and source lines.
#include "engine/script/interpreter/vm_breakpoints.h"

#include <cstdlib>
#include <cstring>

#include "engine/code/code_object.h"
#include "engine/script/interpreter/vm_context.h"
#include "engine/script/interpreter/vm_ops.h"

SVMDebuggerState VM_Debugger;
bool VM_BreakpointsArmed = false;

namespace {

struct SBreakpoint {
    uint32_t savedWord;
    uint8_t* address;  // null: a free slot
};
SBreakpoint g_slots[kBreakpointSlots];
int g_instructionCount = 0;

constexpr int kGivenSlots = kBreakpointSlots - 1;
constexpr int kPollInstructions = 20000;
constexpr int64_t kPollMicros = 500000;
// break with a code that does nothing and no operand: the stopped loop runs it and ends.
constexpr uint32_t kBudgetSpentWord = VM_Word(kOpBreak, kVMError, 0, 1);

uint32_t ReadWord(const uint8_t* address) {
    uint32_t word;
    std::memcpy(&word, address, 4);
    return word;
}
void WriteWord(uint8_t* address, uint32_t word) {
    std::memcpy(address, &word, 4);
}

}  // namespace

void VM_Init() {
    VM_ClearBreakpoints();
    g_instructionCount = 0;
}

void VM_AddBreakpoint(uint8_t* address) {
    if (!address) return;
    for (int i = 0; i < kGivenSlots; ++i)
        if (g_slots[i].address == address) return;
    for (int i = 0; i < kGivenSlots; ++i) {
        if (!g_slots[i].address) {
            g_slots[i] = {ReadWord(address), address};
            return;
        }
    }
}

void VM_RemoveBreakpoint(uint8_t* address) {
    for (int i = 0; i < kGivenSlots; ++i)
        if (g_slots[i].address == address) g_slots[i] = {0, nullptr};
}

void VM_ClearBreakpoints() {
    for (SBreakpoint& slot : g_slots)
        slot = {0, nullptr};
}

void VM_ArmBreakpoints() {
    for (SBreakpoint& slot : g_slots) {
        if (!slot.address) continue;
        WriteWord(slot.address, kBreakpointWord);
        VM_BreakpointsArmed = true;
    }
}

void VM_DisarmBreakpoints() {
    for (int i = kBreakpointSlots; i-- > 0;)
        if (g_slots[i].address) WriteWord(g_slots[i].address, g_slots[i].savedWord);
    VM_BreakpointsArmed = false;
}

int VM_BreakpointCount() {
    int count = 0;
    for (const SBreakpoint& slot : g_slots)
        if (slot.address) ++count;
    return count;
}

uint32_t VM_DebuggerCheck(SVMContext* context, uint32_t word) {
    if (VM_Debugger.instructionBudget > 0 && --VM_Debugger.instructionBudget == 0) {
        VM_Error(context, "VM :: Execution Error - the debugger's code ran too long");
        VM_Debugger.instructionBudget = -1;  // spent: every later instruction stops at once
    }
    if (VM_Debugger.instructionBudget < 0) {
        context->stopped = true;
        return kBudgetSpentWord;
    }
    if (++g_instructionCount > kPollInstructions) {
        g_instructionCount = 0;
        const int64_t now = VM_Debugger.nowMicros ? VM_Debugger.nowMicros() : 0;
        if (now - VM_Debugger.lastPollMicros > kPollMicros && VM_Debugger.update)
            VM_Debugger.update();
    }
    bool stop = false;
    if (VM_Debugger.stepMode >= 0 && context->debugSource) {
        const SVMSourcePair* pair = VM_FindSourcePosition(context->debugLines, context->pc - 4);
        const int line = VM_PositionToLine(pair, context->debugSource, nullptr);
        const bool sameText = VM_Debugger.stepSource == context->debugSource;
        if (!sameText || line != VM_Debugger.stepLine) {
            const bool shallower = context->callDepth <= VM_Debugger.stepDepth;
            if (VM_Debugger.stepMode == 0)
                stop = true;
            else if (VM_Debugger.stepMode == 1)
                stop = shallower;
            else if (VM_Debugger.stepMode == 2)
                stop = shallower && !sameText;
        }
    }
    if (VM_Debugger.pauseRequested) stop = true;
    if (!stop) return word;
    VM_Debugger.pauseRequested = false;
    VM_Debugger.stepMode = -1;
    return kStopWord;
}

const SVMSourcePair* VM_FindSourcePosition(const VMBuffer* lines, int32_t offset) {
    if (!lines || lines->Size() < static_cast<int32_t>(sizeof(SVMSourcePair))) return nullptr;
    const auto* pairs = reinterpret_cast<const SVMSourcePair*>(lines->Data());
    const int count = lines->Size() / static_cast<int>(sizeof(SVMSourcePair));
    const SVMSourcePair* found = nullptr;
    for (int i = 0; i < count && pairs[i].offset <= offset; ++i)
        found = &pairs[i];
    return found;
}

int VM_PositionToLine(const SVMSourcePair* pair, const char* source, std::string* name) {
    if (!pair || !source) return -1;
    const int length = static_cast<int>(std::strlen(source));
    int position = pair->position;
    if (position >= length) position = length - 1;
    if (position < 0) return -1;
    // Only the line feeds before the position count: one at the position (a text ending in a
    // line feed, read past its end) still belongs to the line it ends.
    int lineFeeds = 0;
    for (int i = position - 1; i >= 0; --i) {
        if (source[i] != '\n') continue;
        static constexpr char kDirective[] = "#line ";
        if (std::strncmp(source + i + 1, kDirective, sizeof(kDirective) - 1) == 0) {
            const char* cursor = source + i + 1 + sizeof(kDirective) - 1;
            const char* nameStart = cursor;
            while (*cursor && *cursor != ' ' && *cursor != '\t' && *cursor != '\r' &&
                   *cursor != '\n')
                ++cursor;
            if (name) name->assign(nameStart, static_cast<size_t>(cursor - nameStart));
            const int number = static_cast<int>(std::strtol(cursor, nullptr, 10));
            return number + lineFeeds - 1;
        }
        ++lineFeeds;
    }
    return 1 + lineFeeds;
}

const char* VM_SourceLineText(const SVMSourcePair* pair, const char* source) {
    static char buffer[256];
    if (!pair || !source) return "<unknown source line>";
    const int length = static_cast<int>(std::strlen(source));
    int position = pair->position;
    // Past the end, the last character counts, as for the line number: a text ending in a
    // line feed still gives its last line.
    if (position >= length) position = length - 1;
    if (position < 0) position = 0;
    int lineStart = 0;
    for (int i = 0; i < position; ++i)
        if (source[i] == '\n') lineStart = i + 1;
    // Whole UTF-8 characters only: a line longer than the buffer ends before the character
    // that does not fit, never inside it.
    size_t out = 0;
    for (int i = lineStart; i < length && source[i] != '\r' && source[i] != '\n';) {
        int bytes = 1;
        while (i + bytes < length && (static_cast<unsigned char>(source[i + bytes]) & 0xC0) == 0x80)
            ++bytes;
        if (out + static_cast<size_t>(bytes) > sizeof(buffer) - 1) break;
        std::memcpy(buffer + out, source + i, static_cast<size_t>(bytes));
        out += static_cast<size_t>(bytes);
        i += bytes;
    }
    buffer[out] = '\0';
    return buffer;
}
