// Fast forms of the interpreter's commonest instructions, and fused forms of the commonest
// instruction sequences, recognised on the stored words as they run.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/code/vm_array.h"
#include "engine/script/interpreter/vm_context.h"
#include "engine/variable/variable_access.h"
#include "engine/variable/variable_list.h"

// Runs the instruction whose word was just fetched (the program counter is past the word,
// at its operand) when a fast form applies, and any instructions fused with it; false, with
// nothing changed, when the general handlers must run it. The fast forms never fail: every
// case that could report an error is left to the general handlers.
bool VM_FastStep(SVMContext* context, uint32_t word);

// Moves the program counter to the branch target of the word just fetched and counts the
// branch; false after reporting a target outside the code.
bool VM_Branch(SVMContext* context, uint32_t word);
// Runs the stored instruction through its general handler, the program counter past it and
// its operand, as the loop does when no fast form applies.
void VM_ExecuteGeneral(SVMContext* context, uint32_t word, const uint8_t* operand);
// Counts a branch (every branch instruction counts one, taken or not); every 4,096th pumps
// the window messages.
extern uint32_t VM_BranchCounter;
void VM_PumpOnBranch();
inline void VM_CountBranch() {
    if ((++VM_BranchCounter & 4095) == 0) VM_PumpOnBranch();
}
// Counts n branches (n at most 4,096) at once, pumping when one of them is a 4,096th.
inline void VM_CountBranches(uint32_t n) {
    const uint32_t before = VM_BranchCounter;
    VM_BranchCounter = before + n;
    if (((before + n) >> 12) != (before >> 12)) VM_PumpOnBranch();
}

// The node of a plain variable (instance in the push or pop word, no index) of the locals,
// self's named variables or the globals, through the context's node cache; null when it does
// not exist (with `create`, it is made) or when no single list holds it.
inline SVMNodeCacheEntry& VM_NodeCacheEntry(SVMContext* context, uint32_t word, uint32_t reference,
                                            uint64_t* key) {
    *key = (static_cast<uint64_t>(word & 0xFFFF) << 32) | reference;
    return context->nodeCache[(reference ^ word) & (kVMNodeCacheSize - 1)];
}
// The lookup when the cache does not hold the node.
SVariableNode* VM_PlainNodeMiss(SVMContext* context, uint32_t word, uint32_t reference,
                                bool create);
inline SVariableNode* VM_PlainNode(SVMContext* context, uint32_t word, uint32_t reference,
                                   bool create) {
    uint64_t key;
    const SVMNodeCacheEntry& entry = VM_NodeCacheEntry(context, word, reference, &key);
    if (entry.key == key && entry.generation == context->nodeGeneration &&
        (VM_Immediate(word) != kTargetLocal ||
         (context->locals == entry.list && context->locals->Epoch() == entry.epoch)))
        return entry.node;
    return VM_PlainNodeMiss(context, word, reference, create);
}
// Appends the text to a stored string in place, growing its block by half again when full.
void VM_AppendInPlace(VMValue* value, const char* text);

// A numeric cell: 2 for a real (double, float or real value), 1 for a 32-bit integer or
// boolean cell, 0 for anything the fast forms leave alone.
inline int VM_CellNumber(const VMCell& cell, double* x) {
    switch (cell.type) {
        case kVMDouble:
            *x = cell.d;
            return 2;
        case kVMFloat:
            *x = cell.f;
            return 2;
        case kVMInt:
        case kVMBool:
            *x = cell.i;
            return 1;
        case kVMVariable:
            if (cell.v.Kind() != KIND_REAL) return 0;
            *x = cell.v.real;
            return 2;
        default:
            return 0;
    }
}

// What every variable read and write leaves behind in the shared flags.
inline void VM_ClearAccessFlags() {
    ArrayIndexError.set = false;
    Variable_LookupFailed = false;
}

// Arithmetic the fused forms do on reals: the operators whose result never fails.
inline bool VM_RealArithmetic(uint8_t op, double x, double y, double* out) {
    switch (op) {
        case kOpAdd:
            *out = x + y;
            return true;
        case kOpSub:
            *out = x - y;
            return true;
        case kOpMul:
            *out = x * y;
            return true;
        case kOpDiv:
            if (std::fabs(y) < 1e-10) return false;
            *out = x / y;
            return true;
        default:
            return false;
    }
}

// mul, div, add, sub on two number cells: reals when either is one, else 32-bit integers;
// false, with nothing changed, for any other operands.
inline bool VM_CellArithmetic(SVMContext* context, uint8_t op) {
    if (VM_StackBytes(context->stack) < 2 * sizeof(VMCell)) return false;
    VMCell* top = &context->stack.back();
    VMCell& left = top[-1];
    const VMCell& right = *top;
    double x, y;
    // Two reals held as values (what calls and variable reads push) stay a value.
    if (left.type == kVMVariable && right.type == kVMVariable && left.v.Kind() == KIND_REAL &&
        right.v.Kind() == KIND_REAL) {
        double result;
        if (!VM_RealArithmetic(op, left.v.real, right.v.real, &result)) return false;
        VMValue_SetReal(&left.v, result);
        context->stack.pop_back();
        return true;
    }
    const int kx = VM_CellNumber(left, &x), ky = VM_CellNumber(right, &y);
    if (!kx || !ky) return false;
    const bool asValue = left.type == kVMVariable || right.type == kVMVariable;
    if (kx == 1 && ky == 1) {
        if (op == kOpDiv) return false;
        const uint32_t a = static_cast<uint32_t>(left.i), b = static_cast<uint32_t>(right.i);
        const uint32_t r = op == kOpAdd ? a + b : op == kOpSub ? a - b : a * b;
        left.type = kVMInt;
        left.i = static_cast<int32_t>(r);
        context->stack.pop_back();
        return true;
    }
    double result;
    if (!VM_RealArithmetic(op, x, y, &result)) return false;
    context->stack.pop_back();
    if (asValue) {
        left.type = kVMVariable;
        VMValue_SetReal(&left.v, result);
    } else {
        left.type = kVMDouble;
        left.d = result;
    }
    return true;
}
