// The interpreter's value instructions: conversions, arithmetic, comparisons, neg and not;
// and the stack helpers the other handlers share.
#pragma once

#include <string>

#include "engine/code/value_rules.h"

#include "engine/script/interpreter/vm_context.h"

// The interpreter's error: reports and ends the process, or under suppression stops the run;
// always returns false.
bool VM_Error(SVMContext* context, const std::string& message);

// Pops the top cell into out; false (after reporting) when the stack is empty.
bool VM_PopCell(SVMContext* context, VMCell* out);
inline void VM_PushCell(SVMContext* context, const VMCell& cell) {
    context->stack.push_back(cell);
}
void VM_PushInt(SVMContext* context, int32_t n, int type = kVMInt);
// The cell's value as VMCell_ToValue gives it. A value cell's two words were stored one by
// one, so they move one by one too: a whole 16-byte copy would wait for both stores.
inline void VM_TakeCellValue(VMCell* cell, VMValue* out) {
    if (cell->type == kVMVariable) {
        out->kind = cell->v.kind;
        out->v64 = cell->v.v64;
    } else {
        VMCell_ToValue(cell, out);
    }
}
// Takes ownership.
inline void VM_PushValue(SVMContext* context, const VMValue& value) {
    VMCell& cell = context->stack.emplace_back();
    cell.type = kVMVariable;
    cell.v.kind = value.kind;
    cell.v.v64 = value.v64;
}
// The integer a cell gives where one is expected (a real is truncated); false for a cell that
// holds none (a text).
bool VM_CellInt(const VMCell& cell, int32_t* n);
// Pops an int or bool cell (a real is truncated); false after reporting.
bool VM_PopInt(SVMContext* context, int32_t* n);

// The cell of a push of a number type (d, l, f, i, b) from its operand; false for others.
bool VM_NumberOperand(int type, const uint8_t* operand, VMCell* cell);

bool VM_DoConv(SVMContext* context, uint32_t word);
bool VM_DoArithmetic(SVMContext* context, uint32_t word);  // mul .. shr except neg and not
bool VM_DoCompare(SVMContext* context, uint32_t word);
// The comparison instruction op (slt .. sgt) on two numbers: the difference against the
// epsilon, so a NaN operand makes every comparison false, != included (a NaN is not outside
// the band).
inline bool VM_CompareReals(uint8_t op, double x, double y) {
    switch (op) {
        case kOpSlt:
            return Real_CompiledLt(x, y);
        case kOpSle:
            return Real_CompiledLe(x, y);
        case kOpSeq:
            return Real_CompiledEq(x, y);
        case kOpSne:
            return Real_CompiledNe(x, y);
        case kOpSge:
            return Real_CompiledGe(x, y);
        default:
            return Real_CompiledGt(x, y);
    }
}
bool VM_DoNeg(SVMContext* context, uint32_t word);
bool VM_DoNot(SVMContext* context, uint32_t word);
