// Call frames: entering a script's code and returning from it. The general call and return
// and the translated loop's share these, so both leave the machine in the same state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/profile_markers.h"
#include "engine/code/vm_value.h"
#include "engine/script/interpreter/vm_context.h"
#include "engine/script/interpreter/vm_exec.h"
#include "engine/script/interpreter/vm_ops.h"
#include "engine/script/script_table.h"
#include "engine/variable/script_arguments.h"

// What entering a script's code sets the context to. A call site keeps it while the script
// table's generation it was found in stands (a code object's bytecode never changes).
struct SVMCallee : SVMRunningCode {
    SVMCallee() : SVMRunningCode(kVMNoCode) {}
    uint32_t generation = 0;  // Script_TableGeneration when found; 0 for never
    int32_t codeIndex = -1;   // the script's code object's, for its profiler marker
};

// The script's bytecode to enter, and whether it has any (else the script runs through the
// engine's own entry, or not at all).
bool VM_CalleeOf(int32_t scriptIndex, SVMCallee* callee);
// A call site's callee: found again when the table changed; false when the script has no
// translated bytecode of a word or more to enter (the general call then runs it).
inline bool VM_CachedCallee(int32_t scriptIndex, SVMCallee* callee) {
    if (callee->generation == Script_TableGeneration) return true;
    if (!VM_CalleeOf(scriptIndex, callee) || !callee->translation || callee->codeSize < 4)
        return false;
    callee->generation = Script_TableGeneration;
    return true;
}

// A bitwise move of a few values (the kind and payload words; the spare word is nobody's).
inline void VM_CopyValueWords(VMValue* to, const VMValue* from, int32_t count) {
    // Calls mostly save one argument or none: that case takes no loop.
    if (count == 1) {
        to->kind = from->kind;
        to->v64 = from->v64;
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        to[i].kind = from[i].kind;
        to[i].v64 = from[i].v64;
    }
}

// A bit per argument global that holds anything but a real 0 with no container mark (what a
// call gives the argument globals it does not fill).
inline uint32_t VM_ArgumentsInUse() {
    uint32_t mask = 0;
    for (int i = 0; i < kScriptArgumentCount; ++i) {
        const VMValue& value = Argument_Values[i];
        mask |= static_cast<uint32_t>(value.kind != KIND_REAL || value.v64 != 0) << i;
    }
    return mask;
}

// Frees the cells above the size in bytes.
inline void VM_FreeStackDownTo(SVMContext* context, size_t bytes) {
    while (VM_StackBytes(context->stack) > bytes) {
        VMCell_Free(&context->stack.back());
        context->stack.pop_back();
    }
}

// Pushes a call frame holding the caller's argument globals; the number saved. Only the
// slots in use are saved: past them every global already holds real 0.
[[gnu::always_inline]] inline int32_t VM_PushFrameSavingArguments(SVMContext* context) {
    int32_t used;
    // Only general instructions (which end the node generation) write the argument globals
    // other than a call's own: while the generation a frame began with stands, the running
    // code's arguments are all it can have in use.
    if (!context->frames.empty() &&
        context->frames.back().entryGeneration == context->generalGeneration) {
        used = context->frames.back().argumentCount;
    } else if (context->frames.empty() &&
               context->topArgumentsGeneration == context->generalGeneration) {
        used = context->topArgumentsInUse;
    } else {
        const uint32_t mask = VM_ArgumentsInUse();
        used = mask ? 32 - __builtin_clz(mask) : 0;
        if (context->frames.empty()) {
            context->topArgumentsGeneration = context->generalGeneration;
            context->topArgumentsInUse = used;
        }
    }
    SVMCallFrame& frame = context->frames.emplace_back();
    frame.savedArgumentSlots = used;
    VM_CopyValueWords(frame.savedArguments, Argument_Values, used);
    return used;
}

// Saves the caller's state in the frame just pushed and switches the context to the callee,
// whose arguments are already in the argument globals; the return comes back to the
// context's program counter.
[[gnu::always_inline]] inline void VM_EnterFrame(SVMContext* context, const SVMCallee& callee,
                                                 int argc) {
    SVMCallFrame& frame = context->frames.back();
    frame.returnPc = context->pc;
    frame.savedArgCount = Argument_Count;
    frame.stackBytes = VM_StackBytes(context->stack);
    frame.envBytes = VM_Bytes(context->envs);
    frame.self = context->self;
    frame.other = context->other;
    VM_CopyRunningCode(&frame, context);
    frame.locals = context->locals;
    frame.argumentCount = argc;
    frame.entryGeneration = context->generalGeneration;
    // A measured frame times the script until it returns.
    frame.profiled = g_ProfilerActive;
    if (frame.profiled) [[unlikely]]
        g_ProfileMarkerBegin(kProfileCode, callee.codeIndex);
    VM_CopyRunningCode(context, &callee);
    context->pc = 0;
    context->locals = nullptr;
    Argument_Count = argc;
    ++context->callDepth;
}

// Returns from the innermost frame with the value (owned) as the call's result. With
// `argumentsUntouched` only the callee's own arguments can hold anything: nothing else
// wrote the argument globals. The node cache is left to the caller.
[[gnu::always_inline]] inline void VM_RestoreFrame(SVMContext* context, const VMValue& value,
                                                   bool argumentsUntouched) {
    SVMCallFrame& frame = context->frames.back();
    if (frame.profiled) [[unlikely]]
        g_ProfileMarkerEnd();
    VM_FreeStackDownTo(context, frame.stackBytes);
    if (VM_Bytes(context->envs) != frame.envBytes) {
        const size_t keep = frame.envBytes / sizeof(SVMEnvFrame);
        context->withWaiting.resize(context->envs[keep].waitingBegin);
        context->envs.resize(keep);
    }
    if (context->locals) VM_ReleaseLocals(context->locals);
    context->locals = frame.locals;
    context->self = frame.self;
    context->other = frame.other;
    context->pc = frame.returnPc;
    VM_CopyRunningCode(context, &frame);
    Argument_Count = frame.savedArgCount;
    if (argumentsUntouched && frame.argumentCount <= frame.savedArgumentSlots) {
        // The caller's saved slots cover every one the callee filled: free, then overwrite.
        for (int32_t i = 0; i < frame.argumentCount; ++i)
            VMValue_Free(&Argument_Values[i]);
    } else {
        const uint32_t inUse =
            argumentsUntouched ? (uint32_t{1} << frame.argumentCount) - 1 : VM_ArgumentsInUse();
        for (uint32_t mask = inUse; mask; mask &= mask - 1) {
            VMValue& argument = Argument_Values[__builtin_ctz(mask)];
            VMValue_Free(&argument);
            VMValue_SetReal(&argument, 0.0);
        }
    }
    VM_CopyValueWords(Argument_Values, frame.savedArguments, frame.savedArgumentSlots);
    context->frames.pop_back();
    --context->callDepth;
    VM_PushValue(context, value);
}

// ret with the value (owned) from a frame (there must be one), as the general ret does when
// no general instruction ran in it since it began.
[[gnu::always_inline]] inline void VM_ReturnValueFast(SVMContext* context, const VMValue& value) {
    const SVMCallFrame& frame = context->frames.back();
    const bool untouched = frame.entryGeneration == context->generalGeneration;
    if (context->self != frame.self) ++context->nodeGeneration;
    VM_RestoreFrame(context, value, untouched);
}

// ret of the value on top of the stack (real 0 when the callee left none).
[[gnu::always_inline]] inline void VM_ReturnFast(SVMContext* context) {
    VMValue value;
    if (VM_StackBytes(context->stack) > context->frames.back().stackBytes) {
        VM_TakeCellValue(&context->stack.back(), &value);
        context->stack.pop_back();
    } else {
        VMValue_SetReal(&value, 0.0);
    }
    VM_ReturnValueFast(context, value);
}
