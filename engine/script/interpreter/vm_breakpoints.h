// Breakpoints patched into bytecode, the debugger state the interpreter loop reads, and
// the mapping from a bytecode offset to a source line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class VMBuffer;
struct SVMContext;

inline constexpr int kBreakpointSlots = 256;

// Owned by the remote debugger; the loop only reads it and clears the stop requests.
struct SVMDebuggerState {
    bool connected = false;
    int64_t lastPollMicros = 0;
    int stepMode = -1;  // -1 none; 0 into, 1 over, 2 out
    std::string stepSource;
    int stepLine = 0;
    int stepDepth = 0;
    bool pauseRequested = false;
    // The texts of the code the debugger sent, which push type 7 indexes (push.s indexes the
    // running code's own).
    const std::vector<std::string>* strings = nullptr;
    // Above 0: instructions left to code the debugger sent; the run fails when it reaches 0.
    int64_t instructionBudget = 0;
    int64_t (*nowMicros)() = nullptr;
    void (*update)() = nullptr;           // the debugger's per-frame service
    void (*waitWhilePaused)() = nullptr;  // holds the game while the debugger pauses it
    void (*pauseProfiler)() = nullptr;    // a halt is not counted as the code's own time
};
extern SVMDebuggerState VM_Debugger;

void VM_Init();
void VM_AddBreakpoint(uint8_t* address);
void VM_RemoveBreakpoint(uint8_t* address);
void VM_ClearBreakpoints();
void VM_ArmBreakpoints();
void VM_DisarmBreakpoints();
// True while armed breakpoints stand in some code in place of the words they saved.
extern bool VM_BreakpointsArmed;
int VM_BreakpointCount();

// The loop's checks after fetching a word while a debugger is connected: may replace the
// word by the stop word.
uint32_t VM_DebuggerCheck(SVMContext* context, uint32_t word);

struct SVMSourcePair {
    int32_t offset;
    int32_t position;
};
// The last pair whose offset is not above the offset; null without a table or before it.
const SVMSourcePair* VM_FindSourcePosition(const VMBuffer* lines, int32_t offset);
// Line number (1-based), "#line name number" directives honoured; -1 when unknown.
int VM_PositionToLine(const SVMSourcePair* pair, const char* source, std::string* name);
// The text of the pair's line, "<unknown source line>" for no pair (at most 255 bytes).
const char* VM_SourceLineText(const SVMSourcePair* pair, const char* source);
