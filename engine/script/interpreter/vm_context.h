// The bytecode interpreter's run state: typed stack cells, call frames, with frames and
// the context of one VM_Execute run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/code/vm_value.h"
#include "engine/script/interpreter/vm_opcodes.h"
#include "engine/variable/script_arguments.h"

class CObjectInstance;
class CVariableList;
class VMBuffer;
struct SVMTranslation;

// One stack item. Each carries its type, so a malformed instruction stream can never make
// the interpreter read one kind of item as another (an integer as a text pointer).
struct VMCell {
    int32_t type;
    union {
        double d;
        float f;
        int32_t i;  // int and bool
        int64_t l;
        char* s;  // owned memory-manager text, or null
        VMValue v;
    };
};

// Releases what the cell owns.
void VMCell_Free(VMCell* cell);
// The cell's value as a script value (a string cell gives up its text).
void VMCell_ToValue(VMCell* cell, VMValue* out);

// The code a context runs and what its reports and strings come from. A call saves it in its
// frame and sets the callee's, each as one block.
struct alignas(16) SVMRunningCode {
    const uint8_t* code;
    const VMBuffer* debugLines;
    const char* debugSource;
    const char* name;
    const std::vector<std::string>* strings;  // push.s operands index this
    SVMTranslation* translation;              // of the running code, when it has one
    int32_t codeSize;
};
inline constexpr SVMRunningCode kVMNoCode{nullptr, nullptr, nullptr, "", nullptr, nullptr, 0};
// Four 16-byte moves: the compiler copies a struct of pointers field by field, and a memcpy
// of it as a string move.
inline void VM_CopyRunningCode(SVMRunningCode* to, const SVMRunningCode* from) {
    typedef uint64_t Words __attribute__((vector_size(16), may_alias));
    static_assert(sizeof(SVMRunningCode) == 4 * sizeof(Words));
    Words* out = reinterpret_cast<Words*>(to);
    const Words* in = reinterpret_cast<const Words*>(from);
    out[0] = in[0];
    out[1] = in[1];
    out[2] = in[2];
    out[3] = in[3];
}

// The caller's running code is the frame's own base.
struct SVMCallFrame : SVMRunningCode {
    // Left unfilled: a call writes every field it reads back.
    SVMCallFrame() {}

    int32_t returnPc;
    int32_t savedArgCount;
    size_t stackBytes;  // VM_StackBytes when the arguments had been taken
    size_t envBytes;    // VM_Bytes of the with frames
    CObjectInstance* self;
    CObjectInstance* other;
    CVariableList* locals;
    // The caller's argument globals: the first savedArgumentSlots of them; the rest held
    // real 0 and get it back.
    int32_t savedArgumentSlots;
    VMValue savedArguments[kScriptArgumentCount];
    // The callee's argument count, and the general generation when it began: while that stands,
    // no general instruction has run in it (see PushFrameSavingArguments).
    int32_t argumentCount;
    uint32_t entryGeneration;
    bool profiled;  // a profiler marker is open for the call
};

// A with frame. The instances still to visit are the context's `withWaiting` from
// `waitingBegin` on (visited from the back): the frames share one buffer, so entering and
// leaving a with allocates nothing.
struct SVMEnvFrame {
    CObjectInstance* savedSelf;
    CObjectInstance* savedOther;
    size_t waitingBegin;
};

// A plain variable's node as a fast form last found it (key: the push or pop word's
// instance and the reference word). Valid while `generation` matches the context's: every
// instruction the general handlers run may create or free lists, so each one ends them all.
// A local's entry also names the list and the list's epoch it was found in, since calls and
// returns change the local list without ending the others.
struct SVMNodeCacheEntry {
    uint64_t key = 0;
    uint32_t generation = 0;
    struct SVariableNode* node = nullptr;
    const CVariableList* list = nullptr;
    uint64_t epoch = 0;
};
inline constexpr int kVMNodeCacheSize = 32;

uint64_t VM_NextContextSerial();

struct SVMContext : SVMRunningCode {
    SVMContext() : SVMRunningCode(kVMNoCode) {}

    std::vector<VMCell> stack;  // grows at the back
    CVariableList* locals = nullptr;
    CObjectInstance* self = nullptr;
    CObjectInstance* other = nullptr;
    int32_t pc = 0;
    int32_t callDepth = 0;
    std::vector<SVMCallFrame> frames;
    std::vector<SVMEnvFrame> envs;
    std::vector<CObjectInstance*> withWaiting;
    bool stopped = false;  // an error ended the run (errors suppressed)
    // No two contexts share it, so a node found in one is never taken for another's.
    uint64_t serial = VM_NextContextSerial();
    uint32_t nodeGeneration = 1;
    // Rises with every instruction the general handlers run (and not when self changes):
    // while it stands, no list has lost a node, no instance has been freed and no argument
    // global has been written but by a call's own.
    uint32_t generalGeneration = 1;
    // The argument globals in use at the top level, as found at that general generation.
    uint32_t topArgumentsGeneration = 0;
    int32_t topArgumentsInUse = 0;
    SVMNodeCacheEntry nodeCache[kVMNodeCacheSize];
};

// Pushes a with frame whose instances to visit are those appended from now on.
inline void VM_PushEnvFrame(SVMContext* context) {
    context->envs.push_back({context->self, context->other, context->withWaiting.size()});
}
// Pops the innermost with frame with what it waited for, putting self and other back.
inline void VM_PopEnvFrame(SVMContext* context) {
    const SVMEnvFrame& env = context->envs.back();
    context->self = env.savedSelf;
    context->other = env.savedOther;
    // Only a with over several instances, left early, still has some waiting.
    if (context->withWaiting.size() != env.waitingBegin)
        context->withWaiting.resize(env.waitingBegin);
    context->envs.pop_back();
}
// The next instance the innermost with frame waits for, taken from it; null when none is left.
inline CObjectInstance* VM_NextWaiting(SVMContext* context) {
    if (context->withWaiting.size() <= context->envs.back().waitingBegin) return nullptr;
    CObjectInstance* next = context->withWaiting.back();
    context->withWaiting.pop_back();
    return next;
}

// A vector's size in bytes: the frames compare it without dividing by the item size.
template <typename T>
inline size_t VM_Bytes(const std::vector<T>& items) {
    return static_cast<size_t>(reinterpret_cast<const char*>(std::to_address(items.end())) -
                               reinterpret_cast<const char*>(items.data()));
}
inline size_t VM_StackBytes(const std::vector<VMCell>& stack) {
    return VM_Bytes(stack);
}

// Stack cells beyond which a run ends with the "Stack overflow..." box.
inline constexpr size_t kVMStackCellLimit = size_t{1} << 20;

// The context of the run in progress (error reports, the debugger), or null.
extern SVMContext* VM_CurrentContext;
