// Bytecode generation: expressions with their type coercions, statements, loops, with
// and switch through labels.
#include "engine/script/compiler/bytecode_gen.h"

#include <cmath>
#include <cstring>

#include "engine/code/code_object.h"
#include "engine/code/value_rules.h"
#include "engine/platform/memory_manager.h"
#include "engine/script/compiler/compile_tokens.h"
#include "engine/script/interpreter/vm_opcodes.h"
#include "engine/variable/code_variable.h"
#include "engine/variable/variable_access.h"

namespace {

// Walks a syntax tree and appends 32-bit instruction words to code_, while types_ tracks the
// operand types of the expression being generated. Statement handles the nodes that act and
// Expression those that yield a value; whoever consumes a value pops its type and emits a
// conversion where the instruction needs another one. Branches go through SCodeLabel: a jump to a
// label not yet placed waits in it until PlaceLabel patches the word. break_, continue_ and
// switchTypes_ carry the enclosing loops and switches down the recursion. TakeBytecode finally
// hands over the words and empties code_.
int Rank(int type) {
    // Precedence for the result type of a binary operation: the operand with the higher rank gives
    // its type.
    switch (type) {
        case kVMVariable:
            return 16;
        case kVMDouble:
        case kVMLong:
            return 8;
        case kVMFloat:
        case kVMInt:
        case kVMBool:
        case kVMString:
            return 4;
        default:
            return 0;
    }
}

bool IsLogical(int op) {
    return op == kTokLogicalAnd || op == kTokLogicalOr || op == kTokLogicalXor;
}
bool IsBitwise(int op) {
    return op == kTokBitOr || op == kTokBitAnd || op == kTokBitXor || op == kTokShiftLeft ||
           op == kTokShiftRight;
}
bool IsComparison(int op) {
    // Inside an expression a single assignment sign means equality, so it counts as a comparison
    // here and shares kOpSeq in BinaryOpcode.
    return op == kTokAssign || (op >= kTokLess && op <= kTokGreater);
}

uint8_t BinaryOpcode(int op) {
    switch (op) {
        case kTokAssign:
        case kTokEqual:
            return kOpSeq;
        case kTokLess:
            return kOpSlt;
        case kTokLessEqual:
            return kOpSle;
        case kTokNotEqual:
            return kOpSne;
        case kTokGreaterEqual:
            return kOpSge;
        case kTokGreater:
            return kOpSgt;
        case kTokPlus:
            return kOpAdd;
        case kTokMinus:
            return kOpSub;
        case kTokTimes:
            return kOpMul;
        case kTokDivide:
            return kOpDiv;
        // Integer division is emitted as kOpRem and modulo as kOpMod; the two are easily confused
        // by name.
        case kTokIntDivide:
            return kOpRem;
        case kTokModulo:
            return kOpMod;
        case kTokLogicalAnd:
        case kTokBitAnd:
            return kOpAnd;
        case kTokLogicalOr:
        case kTokBitOr:
            return kOpOr;
        case kTokLogicalXor:
        case kTokBitXor:
            return kOpXor;
        case kTokShiftLeft:
            return kOpShl;
        // Shift right has no case of its own, so any operator not listed above would also land
        // here.
        default:
            return kOpShr;
    }
}

uint8_t CompoundOpcode(int op) {
    switch (op) {
        case kTokAddAssign:
            return kOpAdd;
        case kTokSubAssign:
            return kOpSub;
        case kTokMulAssign:
            return kOpMul;
        case kTokDivAssign:
            return kOpDiv;
        case kTokOrAssign:
            return kOpOr;
        case kTokAndAssign:
            return kOpAnd;
        default:
            return kOpXor;
    }
}

}  // namespace

uint32_t VMCodeGen::VM_WordOf(uint8_t op, int first, int second) {
    return VM_Word(op, first, second, 0);
}

void VMCodeGen::EmitOp2(uint8_t op, int first, int second) {
    Emit(VM_WordOf(op, first, second));
}

void VMCodeGen::EmitOp2Operand(uint8_t op, int first, int second, uint32_t operand) {
    EmitOp2(op, first, second);
    Emit(operand);
}

// Emits the instruction word, then the value with its low 32 bits first. Only doubles and longs
// take a second operand word.
void VMCodeGen::EmitPush(uint8_t op, int type, uint64_t value) {
    Emit(VM_WordOf(op, type, 0));
    Emit(static_cast<uint32_t>(value));
    if (type == kVMDouble || type == kVMLong) Emit(static_cast<uint32_t>(value >> 32));
}

// push.i with its operand word, whatever the size of the number.
void VMCodeGen::EmitPushInt(int32_t value) {
    EmitPush(kOpPush, kVMInt, static_cast<uint32_t>(value));
}

// The low 24 bits hold the distance in words from the jump itself to its target, negative when
// going back: a jump at word 10 to a label at 4 stores -6, which is 0xFFFFFA. If the label has no
// position yet, the distance stays zero and the jump is listed for PlaceLabel.
void VMCodeGen::EmitJump(uint8_t op, SCodeLabel* label) {
    const int at = static_cast<int>(code_.size());
    if (label->placed) {
        Emit((static_cast<uint32_t>(op) << 24) |
             (static_cast<uint32_t>(label->position - at) & 0xFFFFFF));
        return;
    }
    Emit(static_cast<uint32_t>(op) << 24);
    label->waiting.push_back(at);
}

// Fixes the label at the next word to be emitted and patches the jumps waiting on it, keeping
// their opcode byte. A jump at word 5 to a label placed at 9 gets the distance 4. Later jumps to
// this label take the placed path in EmitJump.
void VMCodeGen::PlaceLabel(SCodeLabel* label) {
    label->position = static_cast<int>(code_.size());
    label->placed = true;
    for (int at : label->waiting)
        code_[static_cast<size_t>(at)] = (code_[static_cast<size_t>(at)] & 0xFF000000) |
                                         (static_cast<uint32_t>(label->position - at) & 0xFFFFFF);
    label->waiting.clear();
}

int VMCodeGen::PopType() {
    // An empty type stack yields kVMError instead of undefined behaviour from back().
    if (types_.empty()) return kVMError;
    const int type = types_.back();
    types_.pop_back();
    return type;
}

// Retypes the value on top, emitting a conversion only if the type differs. The new type stays on
// types_, so callers whose next instruction consumes the value follow up with PopType.
void VMCodeGen::ConvertTo(int target) {
    const int type = PopType();
    if (type != target) EmitOp2(kOpConv, type, target);
    PushType(target);
}

void VMCodeGen::Init() {
    Free();
}

void VMCodeGen::OpenBuffers(int codeCapacity, int /*debugCapacity*/) {
    // The capacity arrives in bytes and is only a reservation: 100 bytes reserve 25 words, and the
    // code may still grow beyond that.
    code_.reserve(static_cast<size_t>(codeCapacity > 0 ? codeCapacity : 0) / sizeof(uint32_t));
}

void VMCodeGen::TakeBuffers(VMBuffer** bytecode, VMBuffer** debug) {
    *bytecode = TakeBytecode();
    *debug = new VMBuffer(nullptr, 0, true);
}

void VMCodeGen::Free() {
    code_.clear();
    types_.clear();
    strings_.clear();
    switchTypes_.clear();
    break_ = nullptr;
    continue_ = nullptr;
}

VMBuffer* VMCodeGen::TakeBytecode() {
    // No code gives a null buffer, so a caller must allow for an empty program. The strings stay
    // behind in strings_, since the bytecode refers to them only by index.
    if (code_.empty()) return nullptr;
    const size_t bytes = code_.size() * sizeof(uint32_t);
    auto* block = static_cast<uint8_t*>(MEM_ALLOC(bytes));
    std::memcpy(block, code_.data(), bytes);
    code_.clear();
    return new VMBuffer(block, static_cast<int32_t>(bytes), true);
}

// ---- expressions ----

void VMCodeGen::Expression(const SCodeNode& node) {
    switch (node.kind) {
        case kNodeConstant:
            Constant(node);
            break;
        case kNodeVariable:
        case kNodeVariableConst:
            PushVariable(node);
            break;
        case kNodeCall:
            Call(node);
            break;
        case kNodeUnary:
            Unary(node);
            break;
        case kNodeBinary:
            Binary(node);
            break;
        default:
            break;
    }
}

void VMCodeGen::Constant(const SCodeNode& node) {
    if (node.value.Kind() == KIND_STRING) {
        // The operand is the string's index, so it has to be read before the append: the first
        // string gets 0. Equal strings are not merged.
        EmitPush(kOpPush, kVMString, strings_.size());
        strings_.emplace_back(node.value.str ? node.value.str : "");
        PushType(kVMString);
        return;
    }
    // Integer constants push as the whole numbers they are; other kinds have no push form.
    const uint32_t kind = node.value.Kind();
    if (kind != KIND_REAL && kind != KIND_INT32 && kind != KIND_INT64) return;
    const double x = VMValue_AsNumber(&node.value, 0.0);
    // NaN and the infinities do not count as whole and so stay doubles.
    const bool whole = std::isfinite(x) && x == std::floor(x);
    // Whole numbers beyond the 64-bit range stay doubles: no cast may lose them.
    if (kind == KIND_REAL && (!whole || x < -kRealInt64Limit || x >= kRealInt64Limit)) {
        uint64_t bits;
        std::memcpy(&bits, &x, sizeof(bits));
        EmitPush(kOpPush, kVMDouble, bits);
        PushType(kVMDouble);
        return;
    }
    const int64_t n = kind == KIND_REAL ? static_cast<int64_t>(x) : node.value.v64;
    // Picks the shortest form that holds the number: 5 fits in the instruction word, 40000 takes
    // one operand word and 3000000000 two. The short form is marked by kVMError in the type field,
    // yet the value is tracked as an int.
    if (n >= -32768 && n <= 32767) {
        Emit(VM_Word(kOpPush, kVMError, 0, static_cast<uint32_t>(n) & 0xFFFF));
        PushType(kVMInt);
    } else if (n >= INT32_MIN && n <= INT32_MAX) {
        EmitPushInt(static_cast<int32_t>(n));
        PushType(kVMInt);
    } else {
        EmitPush(kOpPush, kVMLong, static_cast<uint64_t>(n));
        PushType(kVMLong);
    }
}

// Tries to pack an instance into 16 bits. Ids from kTargetFirstInstanceId upward are stored as an
// offset and flagged with kRefInstanceId; other small values are stored as signed 16-bit numbers,
// so -1 becomes 0xFFFF. On false the outputs are untouched and the caller has to push the instance
// as code.
bool VMCodeGen::InstanceFitsImmediate(int32_t instance, uint32_t* low, uint32_t* bits) {
    if (instance >= kTargetFirstInstanceId && instance - kTargetFirstInstanceId <= 0xFFFF) {
        *low = static_cast<uint32_t>(instance - kTargetFirstInstanceId);
        *bits = kRefInstanceImmediate | kRefInstanceId;
        return true;
    }
    if (instance >= -32768 && instance <= 32767) {
        *low = static_cast<uint32_t>(instance) & 0xFFFF;
        *bits = kRefInstanceImmediate;
        return true;
    }
    return false;
}

// The instance (as int) and the index of a kind 7 access, or of a kind 8 one whose instance
// does not fit the immediate; returns nothing on the type stack.
void VMCodeGen::InstanceAndIndex(const SCodeNode& node) {
    if (node.kind == kNodeVariableConst) {
        EmitPushInt(node.instance);
        return;
    }
    Expression(node.children[0]);
    ConvertTo(kVMInt);
    PopType();
    if (node.children.size() >= 2) {
        Expression(node.children[1]);
        ConvertTo(kVMInt);
        PopType();
    }
    if (node.children.size() >= 3) {
        // Two subscripts fold into one index, the first times 32000 plus the second: [2, 5]
        // becomes 64005.
        EmitPushInt(32000);
        EmitOp2(kOpMul, kVMInt, kVMInt);
        Expression(node.children[2]);
        ConvertTo(kVMInt);
        PopType();
        EmitOp2(kOpAdd, kVMInt, kVMInt);
    }
}

void VMCodeGen::PushVariable(const SCodeNode& node) {
    const uint32_t id = static_cast<uint32_t>(node.id) & kRefIdMask;
    uint32_t low = 0;
    uint32_t bits = 0;
    // A constant instance that fits travels in the low half of the instruction word and needs no
    // stack slot.
    if (node.kind == kNodeVariableConst && InstanceFitsImmediate(node.instance, &low, &bits)) {
        Emit(VM_Word(kOpPush, kVMVariable, 0, low));
        Emit(id | bits | kRefNoIndex);
    } else {
        InstanceAndIndex(node);
        // kRefNoIndex records whether an index was pushed, so it must agree with what
        // InstanceAndIndex emitted; only a variable node with a second child has one.
        const bool indexed = node.kind == kNodeVariable && node.children.size() >= 2;
        EmitOp2Operand(kOpPush, kVMVariable, 0, id | (indexed ? 0 : kRefNoIndex));
    }
    PushType(kVMVariable);
}

// Expects the value to be on the VM stack already, with its type taken off types_ by the caller.
// Any instance and index are pushed above it, and the pop instruction carries the value's type, so
// no conversion is emitted here.
void VMCodeGen::Store(const SCodeNode& target, int valueType) {
    const uint32_t id = static_cast<uint32_t>(target.id) & kRefIdMask;
    uint32_t low = 0;
    uint32_t bits = 0;
    if (target.kind == kNodeVariableConst && InstanceFitsImmediate(target.instance, &low, &bits)) {
        Emit(VM_Word(kOpPop, kVMVariable, valueType, low));
        Emit(id | bits | kRefNoIndex);
        return;
    }
    InstanceAndIndex(target);
    const bool indexed = target.kind == kNodeVariable && target.children.size() >= 2;
    EmitOp2Operand(kOpPop, kVMVariable, valueType, id | (indexed ? 0 : kRefNoIndex));
}

void VMCodeGen::Call(const SCodeNode& node) {
    // Arguments are evaluated from last to first, which leaves the first one on top of the stack.
    // Each is converted to a variable, the one type a call receives.
    for (size_t i = node.children.size(); i-- > 0;) {
        Expression(node.children[i]);
        ConvertTo(kVMVariable);
        PopType();
    }
    // The argument count sits in the instruction word and the function id in the word after it. A
    // call yields a variable whatever the function is.
    Emit(VM_Word(kOpCall, kVMInt, 0, static_cast<uint32_t>(node.children.size())));
    Emit(static_cast<uint32_t>(node.id));
    PushType(kVMVariable);
}

void VMCodeGen::Unary(const SCodeNode& node) {
    Expression(node.children[0]);
    int type = PopType();
    switch (node.id) {
        case kTokNot:
            // Logical and bitwise negation share kOpNot and differ only in the type it carries, so
            // numbers become bool here and reals become int in the bitwise case below.
            if (type == kVMDouble || type == kVMFloat || type == kVMInt || type == kVMLong ||
                type == kVMVariable) {
                EmitOp2(kOpConv, type, kVMBool);
                type = kVMBool;
            }
            EmitOp(kOpNot, type);
            break;
        case kTokMinus:
            EmitOp(kOpNeg, type);
            break;
        case kTokBitNot:
            if (type == kVMDouble || type == kVMFloat || type == kVMVariable) {
                EmitOp2(kOpConv, type, kVMInt);
                type = kVMInt;
            }
            EmitOp(kOpNot, type);
            break;
        default:
            break;
    }
    PushType(type);
}

void VMCodeGen::Binary(const SCodeNode& node) {
    const int op = node.id;
    // Generates one operand and brings it to the type its operator group works on: bool for
    // logical, int for bitwise. Arithmetic only lifts bool to int, and comparisons take operands
    // as they come.
    auto operand = [&](const SCodeNode& child) {
        Expression(child);
        int type = PopType();
        if (IsLogical(op) && type != kVMBool) {
            EmitOp2(kOpConv, type, kVMBool);
            type = kVMBool;
        } else if (IsBitwise(op) && type != kVMInt) {
            EmitOp2(kOpConv, type, kVMInt);
            type = kVMInt;
        } else if (!IsLogical(op) && !IsBitwise(op) && !IsComparison(op) && type == kVMBool) {
            EmitOp2(kOpConv, kVMBool, kVMInt);
            type = kVMInt;
        }
        return type;
    };
    const int left = operand(node.children[0]);
    const int right = operand(node.children[1]);
    // The right operand was pushed last and is on top, so its type goes in the first field.
    EmitOp2(BinaryOpcode(op), right, left);
    if (IsComparison(op))
        PushType(kVMBool);
    else
        PushType(Rank(right) > Rank(left) ? right : left);
}

// ---- statements ----

void VMCodeGen::Program(const SCodeNode& root) {
    if (root.kind == kNodeEmptyProgram) return;
    Statement(root);
}

// Leaves the value on the VM stack as a variable and emits no return, unlike a return statement.
void VMCodeGen::ExpressionCode(const SCodeNode& root) {
    Expression(root);
    ConvertTo(kVMVariable);
    PopType();
}

void VMCodeGen::Statement(const SCodeNode& node) {
    switch (node.kind) {
        case kNodeBlock:
            for (const SCodeNode& child : node.children)
                Statement(child);
            break;
        case kNodeCall:
            Call(node);
            // A call used as a statement must drop its result, or the stack would grow with each
            // run.
            EmitOp(kOpPopz, PopType());
            break;
        case kNodeAssign:
            Assign(node);
            break;
        case kNodeIf:
            If(node);
            break;
        case kNodeWhile:
            While(node);
            break;
        case kNodeDo:
            DoUntil(node);
            break;
        case kNodeFor:
            For(node);
            break;
        case kNodeRepeat:
            Repeat(node);
            break;
        case kNodeWith:
            With(node);
            break;
        case kNodeSwitch:
            Switch(node);
            break;
        case kNodeReturn:
            Expression(node.children[0]);
            ConvertTo(kVMVariable);
            EmitOp(kOpRet, PopType());
            break;
        case kNodeExit:
            EmitOp(kOpExit, kVMInt);
            break;
        case kNodeBreak:
            // Outside any loop or switch there is no target, and break emits nothing. The count
            // lets With know whether it needs its leaving code.
            if (break_) {
                ++break_->breakCount;
                EmitJump(kOpB, break_);
            }
            break;
        case kNodeContinue:
            if (continue_) {
                // A switched value is still on the stack inside a switch: drop it first.
                for (size_t i = switchTypes_.size(); i > continue_->switchBase; --i)
                    EmitOp(kOpPopz, switchTypes_[i - 1]);
                EmitJump(kOpB, continue_);
            }
            break;
        case kNodeGlobalVar:
            for (const SCodeNode& name : node.children)
                Variable_DeclareGlobal(name.id);
            break;
        default:
            break;
    }
}

void VMCodeGen::Assign(const SCodeNode& node) {
    const SCodeNode& target = node.children[0];
    if (node.id == kTokAssign) {
        Expression(node.children[1]);
        // The value is generated before the target's instance and index, which is the stack order
        // Store relies on.
        Store(target, PopType());
        return;
    }
    // A compound assignment reads the target, applies the operator and stores the result. The
    // target's instance and index code is emitted twice, once for the read and once for the store.
    PushVariable(target);
    PopType();
    Expression(node.children[1]);
    int type = PopType();
    const bool bitwise =
        node.id == kTokOrAssign || node.id == kTokAndAssign || node.id == kTokXorAssign;
    if (type == kVMBool) {
        EmitOp2(kOpConv, kVMBool, kVMInt);
        type = kVMInt;
    } else if (bitwise && type != kVMInt && type != kVMLong) {
        EmitOp2(kOpConv, type, kVMInt);
        type = kVMInt;
    }
    // The target's old value is a variable and lies under the new operand, so the result is stored
    // as a variable too.
    EmitOp2(CompoundOpcode(node.id), type, kVMVariable);
    Store(target, kVMVariable);
}

void VMCodeGen::If(const SCodeNode& node) {
    SCodeLabel elseLabel{"Else"};
    SCodeLabel endLabel{"End"};
    Expression(node.children[0]);
    ConvertTo(kVMBool);
    PopType();
    // A false condition jumps to the else part, or just past the body when there is none.
    EmitJump(kOpBf, &elseLabel);
    Statement(node.children[1]);
    if (node.children.size() > 2) {
        EmitJump(kOpB, &endLabel);
        PlaceLabel(&elseLabel);
        Statement(node.children[2]);
        PlaceLabel(&endLabel);
    } else {
        PlaceLabel(&elseLabel);
    }
}

// Makes the two labels the current targets while the body is generated and restores the outer ones
// afterwards, which is what lets loops nest. switchBase notes how many switches were open at
// entry, so that continue drops only the values pushed inside this loop.
void VMCodeGen::LoopBody(const SCodeNode& body, SCodeLabel* breakLabel, SCodeLabel* continueLabel) {
    SCodeLabel* const savedBreak = break_;
    SCodeLabel* const savedContinue = continue_;
    breakLabel->enclosing = break_;
    breakLabel->switchBase = switchTypes_.size();
    continueLabel->enclosing = continue_;
    continueLabel->switchBase = switchTypes_.size();
    break_ = breakLabel;
    continue_ = continueLabel;
    Statement(body);
    break_ = savedBreak;
    continue_ = savedContinue;
}

void VMCodeGen::While(const SCodeNode& node) {
    SCodeLabel repeat{"Repeat"};
    SCodeLabel end{"End"};
    PlaceLabel(&repeat);
    Expression(node.children[0]);
    ConvertTo(kVMBool);
    PopType();
    EmitJump(kOpBf, &end);
    // continue returns to the start and so tests the condition again.
    LoopBody(node.children[1], &end, &repeat);
    EmitJump(kOpB, &repeat);
    PlaceLabel(&end);
}

void VMCodeGen::DoUntil(const SCodeNode& node) {
    SCodeLabel repeat{"Repeat"};
    SCodeLabel next{"Repeat"};
    SCodeLabel end{"End"};
    PlaceLabel(&repeat);
    LoopBody(node.children[0], &end, &next);
    // continue lands on the test rather than at the top of the body, so the condition is still
    // checked. The loop runs again while that condition is false.
    PlaceLabel(&next);
    Expression(node.children[1]);
    ConvertTo(kVMBool);
    PopType();
    EmitJump(kOpBf, &repeat);
    PlaceLabel(&end);
}

void VMCodeGen::For(const SCodeNode& node) {
    SCodeLabel start{"Start"};
    SCodeLabel repeat{"Repeat"};
    SCodeLabel end{"End"};
    Statement(node.children[0]);
    PlaceLabel(&start);
    Expression(node.children[1]);
    ConvertTo(kVMBool);
    PopType();
    EmitJump(kOpBf, &end);
    // The body is child 3 but is emitted before the step, child 2. The repeat label sits between
    // them, so continue still runs the step.
    LoopBody(node.children[3], &end, &repeat);
    PlaceLabel(&repeat);
    Statement(node.children[2]);
    EmitJump(kOpB, &start);
    PlaceLabel(&end);
}

void VMCodeGen::Repeat(const SCodeNode& node) {
    SCodeLabel repeat{"Repeat"};
    SCodeLabel next{"Repeat"};
    SCodeLabel end{"End"};
    Expression(node.children[0]);
    ConvertTo(kVMInt);
    PopType();
    // The remaining count stays on the VM stack for the whole loop and is not recorded in types_.
    // It is tested on a copy, because the comparison consumes its operands, and a count of zero or
    // less skips the body.
    EmitOp(kOpDup, kVMInt);
    EmitPushInt(0);
    EmitOp2(kOpSle, kVMInt, kVMInt);
    EmitJump(kOpBt, &end);
    PlaceLabel(&repeat);
    LoopBody(node.children[1], &end, &next);
    PlaceLabel(&next);
    // Counts down after each pass: a count of 3 becomes 2, then 1, then 0, and the jump back is
    // taken while the copy is non-zero.
    EmitPushInt(1);
    EmitOp2(kOpSub, kVMInt, kVMInt);
    EmitOp(kOpDup, kVMInt);
    EmitOp2(kOpConv, kVMInt, kVMBool);
    EmitJump(kOpBt, &repeat);
    PlaceLabel(&end);
    // The skipped loop, the finished one and a break all arrive here with the count still on the
    // stack, so a single pop balances every path.
    EmitOp(kOpPopz, kVMInt);
}

void VMCodeGen::With(const SCodeNode& node) {
    SCodeLabel start{"Start"};
    SCodeLabel popEnv{"PopEnv"};
    SCodeLabel end{"End"};
    SCodeLabel cleanUp{"CleanUpEnd"};
    Expression(node.children[0]);
    ConvertTo(kVMInt);
    PopType();
    // The two environment instructions point at each other: pushenv holds the distance to popenv,
    // and popenv the distance back to the body. continue goes to popenv, which moves on to the
    // next instance.
    EmitJump(kOpPushEnv, &popEnv);
    PlaceLabel(&start);
    LoopBody(node.children[1], &end, &popEnv);
    PlaceLabel(&popEnv);
    EmitJump(kOpPopEnv, &start);
    // Known only once the body has been generated. A break leaves the loop early and needs the
    // extra leave word, while the normal end jumps over it; without a break neither word is
    // emitted.
    if (end.breakCount > 0) {
        EmitJump(kOpB, &cleanUp);
        PlaceLabel(&end);
        Emit(kPopEnvLeaveWord);
        PlaceLabel(&cleanUp);
    } else {
        PlaceLabel(&end);
    }
}

void VMCodeGen::Switch(const SCodeNode& node) {
    SCodeLabel end{"End"};
    Expression(node.children[0]);
    const int type = PopType();
    const size_t count = node.children.size();
    // One label per case or default, in body order. A default jumps unconditionally, so the
    // tests of the labels after it are emitted but never reached.
    std::vector<SCodeLabel> labels(count);
    for (size_t i = 1; i < count; ++i) {
        const SCodeNode& child = node.children[i];
        if (child.kind == kNodeCase || child.kind == kNodeCaseConst) {
            labels[i].name = "Switch Clause";
            // Each test compares a copy, since the switched value must survive for the later cases
            // and the final pop.
            EmitOp(kOpDup, type);
            Expression(child.children[0]);
            EmitOp2(kOpSeq, PopType(), type);
            EmitJump(kOpBt, &labels[i]);
        } else if (child.kind == kNodeDefault) {
            labels[i].name = "Switch Default";
            EmitJump(kOpB, &labels[i]);
        }
    }
    // Reached when no case matched and there is no default.
    EmitJump(kOpB, &end);

    SCodeLabel* const savedBreak = break_;
    end.enclosing = break_;
    // A switch takes over break but leaves continue_ alone, so continue inside it still belongs to
    // the surrounding loop.
    break_ = &end;
    // Recorded for the bodies only, so that a continue among them knows what type of value to
    // drop.
    switchTypes_.push_back(type);
    std::vector<size_t> pending;
    for (size_t i = 1; i < count; ++i) {
        const SCodeNode& child = node.children[i];
        if (child.kind == kNodeCase || child.kind == kNodeCaseConst || child.kind == kNodeDefault) {
            // Labels in a row wait here and are all placed at the next statement, so they share
            // one body. Nothing is emitted between bodies, which gives fall-through.
            pending.push_back(i);
            continue;
        }
        for (size_t label : pending)
            PlaceLabel(&labels[label]);
        pending.clear();
        Statement(child);
    }
    switchTypes_.pop_back();
    break_ = savedBreak;
    // Labels with no statement after them lead to the end of the switch.
    for (size_t label : pending)
        PlaceLabel(&labels[label]);
    PlaceLabel(&end);
    // Drops the switched value; both break and falling out of the last body come through here.
    EmitOp(kOpPopz, type);
}
