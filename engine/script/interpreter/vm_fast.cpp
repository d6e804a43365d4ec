// Fast forms of the interpreter's commonest instructions and fused forms of the commonest
// sequences. A fused form is matched on the words stored in the code each time it runs, so
// an armed breakpoint (a replaced word) simply stops the match; each form runs only when
// its operands are of the kinds it handles and leaves every other case, errors included,
// to the general handlers, which then see the stack exactly as the code left it.
#include "engine/script/interpreter/vm_fast.h"

#include <cmath>
#include <cstring>

#include "engine/code/value_rules.h"
#include "engine/code/vm_array.h"
#include "engine/platform/memory_manager.h"
#include "engine/script/interpreter/vm_exec.h"
#include "engine/script/interpreter/vm_ops.h"
#include "engine/variable/code_variable.h"
#include "engine/variable/instance_directory.h"
#include "engine/variable/variable_access.h"
#include "engine/variable/variable_list.h"

namespace {

constexpr uint32_t kPushVariableWord = 0xC0050000;  // push.v with the instance immediate
constexpr uint32_t kPopVariableWord = 0x41550000;   // pop.v.v with the instance immediate
constexpr uint32_t kPlainReference = kRefInstanceImmediate | kRefNoIndex;

uint32_t WordAt(const SVMContext* context, int32_t at) {
    uint32_t word;
    std::memcpy(&word, context->code + at, 4);
    return word;
}

// The bytes left in the code from the program counter on.
int32_t Remaining(const SVMContext* context) {
    return context->codeSize - context->pc;
}

// A reference with the instance in the word and no index: the plain variable forms.
bool IsPlainReference(uint32_t reference) {
    return (reference & (kPlainReference | kRefInstanceId)) == kPlainReference;
}

// The list a plain variable of the instance code lives in, for the codes that name one
// list: locals, self's named variables and the globals. Null when another path applies.
CVariableList* ListFor(SVMContext* context, int32_t instance, int32_t id) {
    if (instance == kTargetLocal) return context->locals;
    if (id < kVariableNamedBase) return nullptr;
    if (instance == kTargetNotWritten)
        instance = Variable_IsGlobalDeclared(id) ? kTargetGlobal : kTargetSelf;
    if (instance == kTargetGlobal) return Variable_Globals();
    if (instance == kTargetSelf && context->self) {
        IInstanceDirectory* directory = Variable_InstanceDirectory();
        return directory ? directory->Variables(context->self).list : nullptr;
    }
    return nullptr;
}

}  // namespace

SVariableNode* VM_PlainNodeMiss(SVMContext* context, uint32_t word, uint32_t reference,
                                bool create) {
    uint64_t key;
    SVMNodeCacheEntry& entry = VM_NodeCacheEntry(context, word, reference, &key);
    const int32_t instance = VM_Immediate(word);
    const int32_t id = static_cast<int32_t>(reference & kRefIdMask);
    if (create && instance == kTargetLocal && !context->locals) context->locals = VM_AllocLocals();
    CVariableList* list = ListFor(context, instance, id);
    if (!list) return nullptr;
    SVariableNode* node = create ? list->FindOrAdd(id) : list->Find(id);
    if (!node) return nullptr;
    entry.key = key;
    entry.generation = context->nodeGeneration;
    entry.node = node;
    entry.list = list;
    entry.epoch = list->Epoch();
    return node;
}

void VM_AppendInPlace(VMValue* value, const char* text) {
    const size_t have = value->str ? std::strlen(value->str) : 0;
    const size_t add = std::strlen(text);
    const size_t need = have + add + 1;
    if (!MemoryManager_IsOwnBlock(value->str) || MemoryManager_BlockSize(value->str) < need) {
        const size_t capacity = need + need / 2;
        auto* grown = static_cast<char*>(MEM_ALLOC(capacity));
        if (have) std::memcpy(grown, value->str, have);
        VM_Free(value->str);
        value->str = grown;
    }
    std::memcpy(value->str + have, text, add + 1);
}

namespace {

// The stored value of a plain variable that exists and holds no array; null otherwise.
VMValue* PlainValue(SVMContext* context, uint32_t word, uint32_t reference) {
    if (!IsPlainReference(reference)) return nullptr;
    SVariableNode* node = VM_PlainNode(context, word, reference, false);
    if (!node || node->value.Kind() == KIND_ARRAY) return nullptr;
    return &node->value;
}

void PushCell(SVMContext* context, int type, double d, int32_t i) {
    VMCell cell;
    cell.type = type;
    if (type == kVMDouble)
        cell.d = d;
    else
        cell.i = i;
    context->stack.push_back(cell);
}

// The real of a constant push word (push.e, push.i, push.d) at the address; its length in
// bytes, 0 when the word is no such push.
int ConstantAt(const SVMContext* context, int32_t at, double* x) {
    const uint32_t word = WordAt(context, at);
    if (VM_Opcode(word) != kOpPush) return 0;
    switch (VM_FirstType(word)) {
        case kVMError:
            *x = VM_Immediate(word);
            return 4;
        case kVMInt: {
            if (Remaining(context) < at - context->pc + 8) return 0;
            int32_t n;
            std::memcpy(&n, context->code + at + 4, 4);
            *x = n;
            return 8;
        }
        case kVMDouble:
            if (Remaining(context) < at - context->pc + 12) return 0;
            std::memcpy(x, context->code + at + 4, 8);
            return 12;
        default:
            return 0;
    }
}

// The right operand of a fused form that starts with push.v of a plain variable: a constant
// push, or a second plain variable holding a real. Its length in bytes, 0 for no match.
int RightOperandAt(SVMContext* context, int32_t at, double* y, int* type) {
    if (const int length = ConstantAt(context, at, y)) {
        *type = VM_FirstType(WordAt(context, at));
        if (*type == kVMError) *type = kVMInt;
        return length;
    }
    const uint32_t word = WordAt(context, at);
    if ((word & 0xFFFF0000) != kPushVariableWord || Remaining(context) < at - context->pc + 8)
        return 0;
    const VMValue* value = PlainValue(context, word, WordAt(context, at + 4));
    if (!value || value->Kind() != KIND_REAL) return 0;
    *y = value->real;
    *type = kVMVariable;
    return 8;
}

// push.v X; (push of a constant | push.v Y | push.s text); op; then either pop.v.v X (an
// update in place) or a comparison and a conditional branch.
bool FusedFromVariable(SVMContext* context, uint32_t word) {
    if (Remaining(context) < 8) return false;
    const uint32_t reference = WordAt(context, context->pc);
    VMValue* x = PlainValue(context, word, reference);
    if (!x) return false;
    const int32_t second = context->pc + 4;
    if (Remaining(context) < 12) return false;

    // String append: push.s; add.s.v; pop.v.v X.
    const uint32_t secondWord = WordAt(context, second);
    if (x->Kind() == KIND_STRING && secondWord == VM_Word(kOpPush, kVMString, 0, 0) &&
        Remaining(context) >= 24) {
        uint32_t index;
        std::memcpy(&index, context->code + second + 4, 4);
        const uint32_t op = WordAt(context, second + 8);
        const uint32_t pop = WordAt(context, second + 12);
        if (op == VM_Word(kOpAdd, kVMString, kVMVariable, 0) &&
            pop == (kPopVariableWord | (word & 0xFFFF)) &&
            WordAt(context, second + 16) == reference && context->strings &&
            index < context->strings->size()) {
            VM_ClearAccessFlags();
            VM_AppendInPlace(x, (*context->strings)[index].c_str());
            VM_ClearAccessFlags();
            context->pc = second + 20;
            return true;
        }
        return false;
    }
    if (x->Kind() != KIND_REAL) return false;
    double y;
    int rightType;
    const int length = RightOperandAt(context, second, &y, &rightType);
    if (!length || Remaining(context) < 4 + length + 8) return false;
    const int32_t third = second + length;
    const uint32_t op = WordAt(context, third);
    if (VM_FirstType(op) != rightType || VM_SecondType(op) != kVMVariable || (op & 0xFFFF))
        return false;
    const uint8_t code = VM_Opcode(op);
    const uint32_t fourth = WordAt(context, third + 4);
    if (code >= kOpSlt && code <= kOpSgt) {
        const uint8_t branch = VM_Opcode(fourth);
        if (branch != kOpBt && branch != kOpBf) return false;
        VM_ClearAccessFlags();
        const bool holds = VM_CompareReals(code, x->real, y);
        context->pc = third + 8;
        if (holds == (branch == kOpBt))
            VM_Branch(context, fourth);  // a failure has stopped the run
        else
            VM_CountBranch();
        return true;
    }
    if (fourth != (kPopVariableWord | (word & 0xFFFF)) || Remaining(context) < 4 + length + 12 ||
        WordAt(context, third + 8) != reference)
        return false;
    double result;
    if (!VM_RealArithmetic(code, x->real, y, &result)) return false;
    VM_ClearAccessFlags();
    x->real = result;
    context->pc = third + 12;
    return true;
}

bool PushVariable(SVMContext* context, uint32_t word) {
    if (FusedFromVariable(context, word)) return true;
    if (Remaining(context) < 4) return false;
    const uint32_t reference = WordAt(context, context->pc);
    if (!IsPlainReference(reference)) return false;
    const int32_t id = static_cast<int32_t>(reference & kRefIdMask);
    const int32_t instance = VM_Immediate(word);
    VMCell cell;
    cell.type = kVMVariable;
    if (id < kVariableBuiltinLimit && (instance == kTargetSelf || instance == kTargetNotWritten) &&
        context->self) {
        // A built-in variable of self: its getter, as the general path calls it.
        VMValue_SetUndefined(&cell.v);
        ArrayIndexError.set = false;
        if (!Variable_GetInstanceVar(context->self, id, ARRAY_NO_INDEX, &cell.v)) {
            VMValue_Free(&cell.v);
            return false;
        }
    } else {
        const VMValue* value = PlainValue(context, word, reference);
        if (!value) return false;
        VM_ClearAccessFlags();
        VMValue_Copy(&cell.v, value);
    }
    context->pc += 4;
    context->stack.push_back(cell);
    return true;
}

// pop.v.v of a plain variable: the value moves into the variable, its old value released.
bool PopVariable(SVMContext* context, uint32_t word) {
    if (Remaining(context) < 4 || context->stack.empty()) return false;
    const uint32_t reference = WordAt(context, context->pc);
    if (!IsPlainReference(reference)) return false;
    VMCell& top = context->stack.back();
    if (top.type == kVMVariable && top.v.Kind() == KIND_ARRAY) return false;
    SVariableNode* node = VM_PlainNode(context, word, reference, true);
    if (!node || node->value.Kind() == KIND_ARRAY) return false;
    ArrayIndexError.set = false;
    VMValue value;
    VMCell_ToValue(&top, &value);
    context->stack.pop_back();
    VMValue_Free(&node->value);
    node->value = value;
    context->pc += 4;
    return true;
}

bool PushConstant(SVMContext* context, uint32_t word) {
    const int type = VM_FirstType(word);
    if (type == kVMError) {
        PushCell(context, kVMInt, 0.0, VM_Immediate(word));
        return true;
    }
    const int size = VM_OperandSize(type);
    if (Remaining(context) < size) return false;
    if (type == kVMVariable) return PushVariable(context, word);
    VMCell cell;
    cell.type = type;
    if (!VM_NumberOperand(type, context->code + context->pc, &cell)) return false;
    context->pc += size;
    context->stack.push_back(cell);
    return true;
}

bool Compare(SVMContext* context, uint32_t word) {
    const size_t size = context->stack.size();
    if (size < 2) return false;
    VMCell& left = context->stack[size - 2];
    double x, y;
    if (!VM_CellNumber(left, &x) || !VM_CellNumber(context->stack[size - 1], &y)) return false;
    left.type = kVMBool;
    left.i = VM_CompareReals(VM_Opcode(word), x, y) ? 1 : 0;
    context->stack.pop_back();
    return true;
}

bool ConditionalBranch(SVMContext* context, uint32_t word) {
    if (context->stack.empty()) return false;
    const VMCell& top = context->stack.back();
    if (top.type != kVMBool && top.type != kVMInt) return false;
    const bool taken = (top.i != 0) == (VM_Opcode(word) == kOpBt);
    context->stack.pop_back();
    if (taken)
        VM_Branch(context, word);  // a failure has stopped the run
    else
        VM_CountBranch();
    return true;
}

// conv from a number to an integer, a real, a boolean or a variable.
bool Convert(SVMContext* context, uint32_t word) {
    if (context->stack.empty()) return false;
    VMCell& cell = context->stack.back();
    double x;
    const int kind = VM_CellNumber(cell, &x);
    if (!kind) return false;
    const bool fromValue = cell.type == kVMVariable;
    switch (VM_SecondType(word)) {
        case kVMInt:
            cell.i = kind == 2 ? Real_ToInt32(x) : cell.i;
            cell.type = kVMInt;
            return true;
        case kVMDouble:
            cell.type = kVMDouble;
            cell.d = x;
            return true;
        case kVMBool: {
            const bool truth = fromValue ? std::fabs(x) > 0.5 : kind == 2 ? x > 0.5 : cell.i > 0;
            cell.type = kVMBool;
            cell.i = truth ? 1 : 0;
            return true;
        }
        case kVMVariable:
            cell.type = kVMVariable;
            VMValue_SetReal(&cell.v, x);
            return true;
        default:
            return false;
    }
}

}  // namespace

bool VM_FastStep(SVMContext* context, uint32_t word) {
    switch (VM_Opcode(word)) {
        case kOpPush:
            return PushConstant(context, word);
        case kOpPop:
            return VM_FirstType(word) == kVMVariable && PopVariable(context, word);
        case kOpMul:
        case kOpDiv:
        case kOpAdd:
        case kOpSub:
            return VM_CellArithmetic(context, VM_Opcode(word));
        case kOpSlt:
        case kOpSle:
        case kOpSeq:
        case kOpSne:
        case kOpSge:
        case kOpSgt:
            return Compare(context, word);
        case kOpB:
            VM_Branch(context, word);  // a failure has stopped the run
            return true;
        case kOpBt:
        case kOpBf:
            return ConditionalBranch(context, word);
        case kOpConv:
            return Convert(context, word);
        case kOpPopz: {
            if (context->stack.empty()) return false;
            VMCell_Free(&context->stack.back());
            context->stack.pop_back();
            return true;
        }
        default:
            return false;
    }
}
