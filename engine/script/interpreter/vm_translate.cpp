// The translated form of stored bytecode and its loop. Each entry is decoded once from the
// stored words; at run time an entry only checks the kinds of its operands, and every case
// it does not handle (errors included) goes back to the general handlers with the program
// counter on the stored instruction and the stack untouched, so results, error texts and
// error lines are those of the general path.
#include "engine/script/interpreter/vm_translate.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/code/code_function.h"
#include "engine/code/code_object.h"
#include "engine/code/vm_array.h"
#include "engine/platform/memory_manager.h"
#include "engine/script/interpreter/instance_walk.h"
#include "engine/script/interpreter/vm_breakpoints.h"
#include "engine/script/interpreter/vm_context.h"
#include "engine/script/interpreter/vm_exec.h"
#include "engine/script/interpreter/vm_fast.h"
#include "engine/script/interpreter/vm_frames.h"
#include "engine/script/interpreter/vm_ops.h"
#include "engine/variable/code_variable.h"
#include "engine/variable/instance_directory.h"
#include "engine/variable/script_arguments.h"
#include "engine/variable/variable_access.h"
#include "engine/variable/variable_list.h"

namespace {

enum ETranslatedOp : uint8_t {
    kTGeneral,        // the loop leaves: the general loop runs it (the end, break, malformed)
    kTFast,           // the fast forms or the general handlers run it, as the loop does
    kTPushInt,        // push.e, push.i, push.b
    kTPushReal,       // push.d
    kTPushVar,        // push.v of a plain variable
    kTPopVar,         // pop.v.v into a plain variable
    kTArith,          // mul, div, add, sub of two number cells
    kTCompare,        // slt .. sgt of two number cells
    kTBranch,         // b
    kTBranchIf,       // bt, bf
    kTPopz,           // popz
    kTPushArith,      // push.v X; push Y; op
    kTUpdate,         // push.v X; push Y; op; pop.v.v X
    kTCompareBranch,  // push.v X; push Y; compare; bt or bf
    kTAppend,         // push.v X; push.s text; add.s.v; pop.v.v X
    kTCall,           // call.i of a script
    kTRet,            // ret
    kTPushEnv,        // pushenv
    kTPopEnv,         // popenv
    kTStepLoop,       // an update of X, then a b to a compare of X and a conditional branch
    kTReturnVar,      // push.v X; ret
    kTWithSelf,       // push of self (or of no instance written); pushenv
    kTWithOther,      // push of other; pushenv
    kTUpdateAdd,      // kTUpdate with add
    kTStepLoopAdd,    // kTStepLoop with add
    kTStepLoopAddLt,  // kTStepLoop with add and slt
    kTStepLoopCount,  // kTStepLoopAddLt with a constant step and a constant bound
    kTPushIndexed,    // push of the instance; the index; push.v of an element of X
    kTPopIndexed,     // push of the instance; the index; pop.v into an element of X
    kTCallArith,      // kTPushArith; a call of a script with that one argument
    kTCallVar,        // kTPushVar; a call of a script with that one argument
    kTReturnArith,    // kTPushArith; ret
    kTArithReturn,    // kTArith; ret
    kTUpdateLoop,     // kTUpdate, then a kTStepLoopCount back to it: a loop of one update
    kTUpdateIndexed,  // push.v W; kTPushIndexed; op; pop.v.v W
    // The same with an argument global against a constant (`argument0 < 2`, `argument0 - 1`):
    // they need not ask where the operands live.
    kTCompareBranchArgument,  // kTCompareBranch
    kTCallArithArgument,      // kTCallArith
    kTReturnArithArgument,    // kTReturnArith
    kTReturnArgument,         // kTReturnVar
    kTEnd,                    // the end of the code: a script's returns real 0
    kTConvInt,                // conv of a number to an integer (a with target, an index)
    kTPopIndexedArith,        // kTPushArith; kTPopIndexed of its result
};

// Where a plain variable lives.
enum EWhere : uint8_t {
    kWhereNone,
    kWhereConstant,
    kWhereLocal,     // the running call's local list
    kWhereNamed,     // self's or other's named variables, or the globals
    kWhereArgument,  // argumentK of self: the argument global K
};

struct SOperand {
    uint8_t where = kWhereNone;
    int8_t argument = -1;
    int type = kVMVariable;  // the type the operator word gives this operand
    uint32_t word = 0;       // the push or pop word (its instance immediate)
    uint32_t reference = 0;
    double constant = 0.0;
    // The node as last found: a local's with the list and the list's epoch it was found in,
    // a named variable's with the context, its general generation and the instance whose
    // list held it (null for the globals).
    CVariableList* list = nullptr;
    uint64_t epoch = 0;
    SVariableNode* node = nullptr;
    uint64_t contextSerial = 0;
    uint32_t generation = 0;
    CObjectInstance* owner = nullptr;
};

struct STranslatedOp {
    uint8_t op = kTGeneral;
    uint8_t code = 0;  // opcode of the operator or of the conditional branch
    int cellType = kVMInt;
    int32_t next = 0;          // address after the instruction or the fused sequence
    int32_t single = -1;       // address after the first stored instruction alone
    bool afterBranch = false;  // a b to this compare and branch, taken in the same step
    int32_t target = 0;        // branch target
    int32_t n = 0;
    double d = 0.0;
    uint32_t word = 0;
    SOperand x, y;
    // kTStepLoop: the compare's right operand and operator, and the address of the b.
    SOperand z;
    // kTUpdateIndexed: the variable updated.
    SOperand w;
    // kTPopIndexedArith: the operands of the value stored.
    SOperand u, v;
    // Indexed entries whose operands are all locals or constants: the list and its epoch
    // they were all last found in, so that one check stands for all of them.
    bool localsOnly = false;
    const CVariableList* localsList = nullptr;
    uint64_t localsEpoch = 0;
    // An indexed body of a loop whose counting step (a kTStepLoopCount) follows it and branches
    // back to it, the counter being the index operand y (1) or z (2): the step's constants.
    int8_t loopCounter = 0;
    uint8_t stepSense = 0;
    int32_t stepTarget = 0;
    int32_t stepNext = 0;
    double stepBy = 0.0;
    double stepBound = 0.0;
    uint8_t compareCode = 0;
    int32_t middle = 0;
    // Calls: the script's code as last entered.
    SVMCallee callee;
    // The entries at `next` and `target`: the loop goes on to them without computing their
    // place from the address (a multiply on the path from one entry to the next).
    STranslatedOp* nextOp = nullptr;
    STranslatedOp* targetOp = nullptr;
};

constexpr uint32_t kPushVariableWord = 0xC0050000;  // push.v with the instance immediate
constexpr uint32_t kPopVariableWord = 0x41550000;   // pop.v.v with the instance immediate
constexpr uint32_t kPlainReference = kRefInstanceImmediate | kRefNoIndex;

}  // namespace

struct SVMTranslation : VMBufferCache {
    std::vector<STranslatedOp> ops;  // one per word address
};

namespace {

// ---- Making the translation ----

class CTranslator {
public:
    CTranslator(const uint8_t* code, int32_t size) : code_(code), size_(size) {}

    STranslatedOp At(int32_t a) const {
        STranslatedOp op;
        const uint32_t word = Word(a);
        const int operandBytes =
            (VM_Opcode(word) & kOpHasOperand) ? VM_OperandSize(VM_FirstType(word)) : 0;
        // Code that ends inside the instruction, and break: the general loop reports or stops.
        if (!Fits(a, 4 + operandBytes) || VM_Opcode(word) == kOpBreak) return op;
        op.single = a + 4 + operandBytes;
        op.next = a + 4;
        op.word = word;
        if (Fused(a, &op)) return op;
        const int32_t single = op.single;
        op = STranslatedOp{};
        op.single = single;
        op.next = a + 4;
        op.word = word;
        Single(a, word, &op);
        return op;
    }

private:
    bool Fits(int32_t a, int32_t bytes) const { return a >= 0 && int64_t{a} + bytes <= size_; }
    uint32_t Word(int32_t a) const {
        uint32_t word;
        std::memcpy(&word, code_ + a, 4);
        return word;
    }

    bool Target(int32_t a, uint32_t word, int32_t* target) const {
        const int64_t to = int64_t{a} + 4 * int64_t{VM_BranchOffset(word)};
        if (to < 0 || to > size_) return false;
        *target = static_cast<int32_t>(to);
        return true;
    }

    // A push.v of a plain variable at a, classified; its length (8) or 0.
    int Variable(int32_t a, SOperand* out) const {
        if (!Fits(a, 8)) return 0;
        const uint32_t word = Word(a);
        const uint32_t reference = Word(a + 4);
        if ((word & 0xFFFF0000) != kPushVariableWord) return 0;
        if ((reference & (kPlainReference | kRefInstanceId)) != kPlainReference) return 0;
        const int32_t instance = VM_Immediate(word);
        const int32_t id = static_cast<int32_t>(reference & kRefIdMask);
        out->word = word;
        out->reference = reference;
        out->type = kVMVariable;
        if (instance == kTargetLocal) {
            out->where = kWhereLocal;
        } else if (id >= kVariableNamedBase &&
                   (instance == kTargetSelf || instance == kTargetNotWritten ||
                    instance == kTargetGlobal || instance == kTargetOther)) {
            out->where = kWhereNamed;
        } else if (id >= 0 && id < kVariableBuiltinLimit &&
                   (instance == kTargetSelf || instance == kTargetNotWritten) &&
                   Argument_NumberOfVariable(id) >= 0) {
            out->where = kWhereArgument;
            out->argument = static_cast<int8_t>(Argument_NumberOfVariable(id));
        } else {
            return 0;
        }
        return 8;
    }

    // A push of a numeric constant (e, i, d) at a; its length or 0.
    int Constant(int32_t a, SOperand* out) const {
        if (!Fits(a, 4)) return 0;
        const uint32_t word = Word(a);
        if (VM_Opcode(word) != kOpPush) return 0;
        out->where = kWhereConstant;
        switch (VM_FirstType(word)) {
            case kVMError:
                out->type = kVMInt;
                out->constant = VM_Immediate(word);
                return 4;
            case kVMInt: {
                if (!Fits(a, 8)) return 0;
                int32_t n;
                std::memcpy(&n, code_ + a + 4, 4);
                out->type = kVMInt;
                out->constant = n;
                return 8;
            }
            case kVMDouble:
                if (!Fits(a, 12)) return 0;
                std::memcpy(&out->constant, code_ + a + 4, 8);
                out->type = kVMDouble;
                return 12;
            default:
                out->where = kWhereNone;
                return 0;
        }
    }

    // One part of an array index: a plain variable or a number constant, converted to int.
    // Its length, 0 for no match.
    int IndexPart(int32_t a, SOperand* out) const {
        int length = Constant(a, out);
        if (!length) length = Variable(a, out);
        if (!length) return 0;
        if (out->type == kVMInt) return length;
        if (!Fits(a + length, 4) || Word(a + length) != VM_Word(kOpConv, out->type, kVMInt, 0))
            return 0;
        return length + 4;
    }

    // push of a constant instance; the index (one part, or two joined as row * 32000 +
    // column); then push.v or pop.v of an indexed variable with the instance on the stack.
    bool Indexed(int32_t a, STranslatedOp* op) const {
        SOperand instance;
        const int instanceLength = Constant(a, &instance);
        if (!instanceLength || instance.type != kVMInt) return false;
        int32_t at = a + instanceLength;
        const int rowLength = IndexPart(at, &op->y);
        if (!rowLength) return false;
        at += rowLength;
        op->n = 1;
        if (Fits(at, 12) && Word(at) == VM_Word(kOpPush, kVMInt, 0, 0) &&
            Word(at + 4) == ARRAY_ROW_STRIDE &&
            Word(at + 8) == VM_Word(kOpMul, kVMInt, kVMInt, 0)) {
            const int columnLength = IndexPart(at + 12, &op->z);
            if (!columnLength) return false;
            at += 12 + columnLength;
            if (!Fits(at, 4) || Word(at) != VM_Word(kOpAdd, kVMInt, kVMInt, 0)) return false;
            at += 4;
            op->n = 2;
        }
        if (!Fits(at, 8)) return false;
        const uint32_t access = Word(at);
        const uint32_t reference = Word(at + 4);
        if (reference & (kRefInstanceImmediate | kRefInstanceId | kRefNoIndex)) return false;
        if (access == VM_Word(kOpPush, kVMVariable, 0, 0)) {
            op->op = kTPushIndexed;
        } else if ((access & 0xFF0FFFFF) == VM_Word(kOpPop, kVMVariable, 0, 0)) {
            op->op = kTPopIndexed;
        } else {
            return false;
        }
        // The variable, classified as a plain push with the instance in its word would be.
        const uint32_t asPush =
            kPushVariableWord |
            (static_cast<uint32_t>(static_cast<int32_t>(instance.constant)) & 0xFFFF);
        const uint32_t asReference = reference | kPlainReference;
        uint8_t bytes[8];
        std::memcpy(bytes, &asPush, 4);
        std::memcpy(bytes + 4, &asReference, 4);
        if (instance.constant < -32768 || instance.constant > 32767 ||
            !CTranslator(bytes, 8).Variable(0, &op->x) ||
            (op->x.where != kWhereLocal && op->x.where != kWhereNamed)) {
            op->op = kTGeneral;
            return false;
        }
        op->next = at + 8;
        return true;
    }

    bool Fused(int32_t a, STranslatedOp* op) const {
        if (Indexed(a, op)) return true;
        // with (self) and with (other): the push of the target and pushenv.
        SOperand target;
        if (const int length = Constant(a, &target)) {
            if (target.type != kVMInt || !Fits(a + length, 4) ||
                VM_Opcode(Word(a + length)) != kOpPushEnv)
                return false;
            if (target.constant == kTargetSelf || target.constant == kTargetNotWritten)
                op->op = kTWithSelf;
            else if (target.constant == kTargetOther)
                op->op = kTWithOther;
            else
                return false;
            op->next = a + length + 4;
            return true;
        }
        const int xLength = Variable(a, &op->x);
        if (!xLength) return false;
        const int32_t second = a + xLength;
        if (Fits(second, 4) && VM_Opcode(Word(second)) == kOpRet) {
            op->op = kTReturnVar;
            op->next = second + 4;
            return true;
        }
        const bool writable = op->x.where == kWhereLocal || op->x.where == kWhereNamed;
        const uint32_t pop = kPopVariableWord | (op->x.word & 0xFFFF);
        // String append.
        if (writable && Fits(second, 20) && Word(second) == VM_Word(kOpPush, kVMString, 0, 0) &&
            Word(second + 8) == VM_Word(kOpAdd, kVMString, kVMVariable, 0) &&
            Word(second + 12) == pop && Word(second + 16) == op->x.reference) {
            op->op = kTAppend;
            op->n = static_cast<int32_t>(Word(second + 4));
            op->next = second + 20;
            return true;
        }
        int yLength = Constant(second, &op->y);
        if (!yLength) yLength = Variable(second, &op->y);
        if (!yLength) return false;
        const int32_t third = second + yLength;
        if (!Fits(third, 4)) return false;
        const uint32_t operation = Word(third);
        if (VM_FirstType(operation) != op->y.type || VM_SecondType(operation) != kVMVariable ||
            (operation & 0xFFFF))
            return false;
        const uint8_t code = VM_Opcode(operation);
        op->code = code;
        if (code >= kOpSlt && code <= kOpSgt) {
            if (!Fits(third + 4, 4)) return false;
            const uint32_t branch = Word(third + 4);
            if (VM_Opcode(branch) != kOpBt && VM_Opcode(branch) != kOpBf) return false;
            if (!Target(third + 4, branch, &op->target)) return false;
            op->op = kTCompareBranch;
            op->n = VM_Opcode(branch);
            op->next = third + 8;
            return true;
        }
        if (code != kOpAdd && code != kOpSub && code != kOpMul && code != kOpDiv) return false;
        if (writable && Fits(third + 4, 8) && Word(third + 4) == pop &&
            Word(third + 8) == op->x.reference) {
            op->op = kTUpdate;
            op->next = third + 12;
            return true;
        }
        op->op = kTPushArith;
        op->next = third + 4;
        return true;
    }

    void Single(int32_t a, uint32_t word, STranslatedOp* op) const {
        const uint8_t code = VM_Opcode(word);
        op->code = code;
        switch (code) {
            case kOpPush: {
                const int type = VM_FirstType(word);
                if (type == kVMError) {
                    op->op = kTPushInt;
                    op->n = VM_Immediate(word);
                    return;
                }
                if ((type == kVMInt || type == kVMBool) && Fits(a, 8)) {
                    op->op = kTPushInt;
                    op->cellType = type;
                    std::memcpy(&op->n, code_ + a + 4, 4);
                    op->next = a + 8;
                    return;
                }
                if (type == kVMDouble && Fits(a, 12)) {
                    op->op = kTPushReal;
                    std::memcpy(&op->d, code_ + a + 4, 8);
                    op->next = a + 12;
                    return;
                }
                if (type == kVMVariable && Variable(a, &op->x)) {
                    op->op = kTPushVar;
                    op->next = a + 8;
                    return;
                }
                op->op = kTFast;
                return;
            }
            case kOpPop:
                if (VM_FirstType(word) == kVMVariable && Fits(a, 8)) {
                    // The pop's own words classify as a push of the same variable would.
                    SOperand place;
                    const uint32_t asPush = kPushVariableWord | (word & 0xFFFF);
                    uint8_t bytes[8];
                    std::memcpy(bytes, &asPush, 4);
                    std::memcpy(bytes + 4, code_ + a + 4, 4);
                    CTranslator(bytes, 8).Variable(0, &place);
                    if (place.where == kWhereLocal || place.where == kWhereNamed) {
                        op->op = kTPopVar;
                        op->x = place;
                        op->x.word = word;
                        op->next = a + 8;
                        return;
                    }
                }
                op->op = kTFast;
                return;
            case kOpMul:
            case kOpDiv:
            case kOpAdd:
            case kOpSub:
                op->op = kTArith;
                return;
            case kOpSlt:
            case kOpSle:
            case kOpSeq:
            case kOpSne:
            case kOpSge:
            case kOpSgt:
                op->op = kTCompare;
                return;
            case kOpB:
                op->op = Target(a, word, &op->target) ? kTBranch : kTFast;
                return;
            case kOpBt:
            case kOpBf:
                op->op = Target(a, word, &op->target) ? kTBranchIf : kTFast;
                return;
            case kOpPopz:
                op->op = kTPopz;
                return;
            case kOpConv:
                op->op = VM_SecondType(word) == kVMInt ? kTConvInt : kTFast;
                return;
            case kOpCall: {
                if (VM_FirstType(word) != kVMInt || !Fits(a, 8)) break;
                int32_t id;
                std::memcpy(&id, code_ + a + 4, 4);
                if (id < kFunctionIdScriptBase || id >= kFunctionIdScriptExecute) break;
                op->op = kTCall;
                op->target = id - kFunctionIdScriptBase;
                op->n = static_cast<int32_t>(word & 0xFFFF);
                op->next = a + 8;
                return;
            }
            case kOpRet:
                op->op = kTRet;
                return;
            case kOpPushEnv:
                if (Target(a, word, &op->target))
                    op->op = kTPushEnv;
                else
                    op->op = kTFast;
                return;
            case kOpPopEnv:
                op->n = ((word >> 16) & 0xFF) == 0xF0;  // leaves at once
                if (op->n || Target(a, word, &op->target))
                    op->op = kTPopEnv;
                else
                    op->op = kTFast;
                return;
            default:
                break;
        }
        op->op = kTFast;
    }

    const uint8_t* code_;
    int32_t size_;
};

// ---- Running it ----

// The instance whose list a named operand (not a global) lives in.
[[gnu::always_inline]] inline CObjectInstance* OwnerOf(const SVMContext* context,
                                                       const SOperand& operand) {
    return VM_Immediate(operand.word) == kTargetOther ? context->other : context->self;
}

// A named operand's node looked up in the list that holds it; null when the general path
// must access it (no such instance, compiled slots, a missing variable not to be made).
[[gnu::noinline]] VMValue* NamedMiss(SVMContext* context, SOperand& operand, bool create) {
    const int32_t id = static_cast<int32_t>(operand.reference & kRefIdMask);
    int32_t instance = VM_Immediate(operand.word);
    // Found in an instance within this general generation: no globalvar has run since.
    const bool stillAnInstanceVariable = operand.owner &&
                                         operand.contextSerial == context->serial &&
                                         operand.generation == context->generalGeneration;
    if (instance == kTargetNotWritten)
        instance =
            stillAnInstanceVariable || !Variable_IsGlobalDeclared(id) ? kTargetSelf : kTargetGlobal;
    CObjectInstance* owner = nullptr;
    CVariableList* list;
    if (instance == kTargetGlobal) {
        list = Variable_Globals();
    } else {
        owner = OwnerOf(context, operand);
        IInstanceDirectory* directory = Variable_InstanceDirectory();
        if (!owner || !directory) return nullptr;
        list = directory->Variables(owner).list;
    }
    if (!list) return nullptr;
    SVariableNode* node = create ? list->FindOrAdd(id) : list->Find(id);
    if (!node) return nullptr;
    operand.contextSerial = context->serial;
    operand.generation = context->generalGeneration;
    operand.owner = owner;
    operand.node = node;
    return &node->value;
}

// The stored value an operand reads; null when the general path must read it (a missing
// variable, a list that is not the single home of it, no self).
[[gnu::always_inline]] inline VMValue* Place(SVMContext* context, SOperand& operand, bool create) {
    // Tested in turn rather than switched on: a local, the most frequent, costs one test.
    if (operand.where == kWhereLocal) {
        CVariableList* list = context->locals;
        if (!list) {
            if (!create) return nullptr;
            list = context->locals = VM_AllocLocals();
        }
        if (operand.list == list && operand.epoch == list->Epoch()) return &operand.node->value;
        const int32_t id = static_cast<int32_t>(operand.reference & kRefIdMask);
        SVariableNode* node = create ? list->FindOrAdd(id) : list->Find(id);
        if (!node) return nullptr;
        operand.list = list;
        operand.epoch = list->Epoch();
        operand.node = node;
        return &node->value;
    }
    if (operand.where == kWhereNamed) {
        // A change of self (each turn of a with) keeps what other instances' operands found.
        if (operand.contextSerial == context->serial &&
            operand.generation == context->generalGeneration &&
            (!operand.owner || operand.owner == OwnerOf(context, operand)))
            return &operand.node->value;
        return NamedMiss(context, operand, create);
    }
    if (operand.where == kWhereArgument)
        return create || !context->self ? nullptr : &Argument_Values[operand.argument];
    return nullptr;
}

// The real an operand holds; false when it is not a real the fast forms may use.
[[gnu::always_inline]] inline bool RealOf(SVMContext* context, SOperand& operand, double* out) {
    if (operand.where == kWhereConstant) {
        *out = operand.constant;
        return true;
    }
    const VMValue* value = Place(context, operand, false);
    if (!value || value->Kind() != KIND_REAL) return false;
    *out = value->real;
    return true;
}

// What a read leaves in the shared flags: an argument read clears only the index error.
void AfterRead(const SOperand& operand) {
    if (operand.where == kWhereArgument)
        ArrayIndexError.set = false;
    else if (operand.where != kWhereConstant)
        VM_ClearAccessFlags();
}

// An argument global's real, read as Place and RealOf read it.
[[gnu::always_inline]] inline bool ArgumentRealOf(const SVMContext* context,
                                                  const SOperand& operand, double* out) {
    const VMValue& value = Argument_Values[operand.argument];
    if (!context->self || value.Kind() != KIND_REAL) return false;
    *out = value.real;
    return true;
}

// The index an indexed entry's operands give, as conv to int and the int arithmetic give it;
// false when it is not a plain row and column (the general path reports what is wrong).
[[gnu::always_inline]] inline bool IndexOf(SVMContext* context, STranslatedOp& op, int32_t* index) {
    double row, column = 0.0;
    if (!RealOf(context, op.y, &row) || (op.n == 2 && !RealOf(context, op.z, &column)))
        return false;
    uint32_t at =
        static_cast<uint32_t>(op.y.type == kVMInt ? static_cast<int32_t>(row) : Real_ToInt32(row));
    if (op.n == 2) {
        const uint32_t second = static_cast<uint32_t>(
            op.z.type == kVMInt ? static_cast<int32_t>(column) : Real_ToInt32(column));
        at = at * static_cast<uint32_t>(ARRAY_ROW_STRIDE) + second;
    }
    *index = static_cast<int32_t>(at);
    if (*index < 0) return false;
    AfterRead(op.y);
    if (op.n == 2) AfterRead(op.z);
    return true;
}

// Pushes a copy of what the operand holds; false, with nothing changed, when the general
// path must read it (an array, a missing variable, a full stack).
[[gnu::always_inline]] inline bool PushCopy(SVMContext* context, SOperand& operand) {
    if (context->stack.size() > kVMStackCellLimit) return false;
    const VMValue* value = Place(context, operand, false);
    if (!value || value->Kind() == KIND_ARRAY) return false;
    AfterRead(operand);
    VMCell& cell = context->stack.emplace_back();
    cell.type = kVMVariable;
    VMValue_Copy(&cell.v, value);
    return true;
}

// X op= Y on a real X; false, with nothing changed, when the general path must run it.
[[gnu::always_inline]] inline bool UpdateInPlace(SVMContext* context, STranslatedOp& op,
                                                 uint8_t code, double* result) {
    VMValue* x = Place(context, op.x, false);
    double y;
    if (!x || x->Kind() != KIND_REAL || !RealOf(context, op.y, &y) ||
        !VM_RealArithmetic(code, x->real, y, result))
        return false;
    VM_ClearAccessFlags();
    x->real = *result;
    return true;
}

// Whether a compare and branch entry goes to its target on the reals it compares; counts its
// branches.
[[gnu::always_inline]] inline bool CompareBranchTaken(const STranslatedOp& op, double x, double y) {
    const bool taken = VM_CompareReals(op.code, x, y) == (op.n == kOpBt);
    if (op.afterBranch) VM_CountBranch();
    VM_CountBranch();
    return taken;
}

// Whether the call entry may enter its script here: the script has translated code, the
// arguments taken from the stack are there and no limit or tracing asks for the general call.
[[gnu::always_inline]] inline bool CanCall(SVMContext* context, STranslatedOp& op, int fromStack) {
    return !VM_TraceOn && op.n <= kScriptArgumentCount &&
           static_cast<size_t>(fromStack) <= context->stack.size() &&
           context->callDepth < kVMCallDepthLimit && VM_CachedCallee(op.target, &op.callee);
}

// Pushes the frame of the call entry's script and enters it. The frame takes the caller's
// argument globals first; then `fill` sets the call's own and the rest the caller used
// become real 0. The frame keeps the address after the entry as the one to return to.
template <typename FillArguments>
[[gnu::always_inline]] inline void EnterCallee(SVMContext* context, const STranslatedOp& op,
                                               FillArguments fill) {
    const int32_t used = VM_PushFrameSavingArguments(context);
    fill();
    for (int i = op.n; i < used; ++i)
        VMValue_SetReal(&Argument_Values[i], 0.0);
    context->pc = op.next;
    VM_EnterFrame(context, op.callee, op.n);
}

// The element of an array value a row and column (not negative) name, for a write the general
// one makes without copying or growing anything: the array is the value's own, the element is
// there or the next of its row within the row's block. Null otherwise.
[[gnu::always_inline]] inline VMValue* CellToWrite(VMValue* value, int32_t row, int32_t column) {
    if (value->Kind() != KIND_ARRAY) return nullptr;
    VMArray* array = value->arr;
    if (!array || (array->owner != value && array->refCount != 1)) return nullptr;
    if (row >= array->rowCount) return nullptr;
    VMArrayRow& cells = array->rows[row];
    if (column >= cells.length) {
        if (column != cells.length || static_cast<size_t>(column) >=
                                          MemoryManager_BlockSize(cells.elements) / sizeof(VMValue))
            return nullptr;
        cells.length = column + 1;
    }
    if (!array->owner) array->owner = value;
    return &cells.elements[column];
}

// The element of an array value a row and column (not negative) name, for a read; null when
// out of range. As the general read does, a read adopts an ownerless array.
[[gnu::always_inline]] inline VMValue* CellToRead(VMValue* value, int32_t row, int32_t column) {
    VMArray* array = value->arr;
    if (!array || row >= array->rowCount || column >= array->rows[row].length) return nullptr;
    if (!array->owner) array->owner = value;
    return &array->rows[row].elements[column];
}

// Whether the local operands an indexed entry last found all stand: the running call's local
// list is the one they were found in, at the same epoch (no node of it has been freed since).
[[gnu::always_inline]] inline bool LocalsStand(const SVMContext* context, const STranslatedOp& op) {
    const CVariableList* list = context->locals;
    return op.localsOnly && list == op.localsList && list && list->Epoch() == op.localsEpoch;
}
// Notes, after each local operand of the entry was just found in the local list, that they
// stand together.
[[gnu::always_inline]] inline void NoteLocals(const SVMContext* context, STranslatedOp& op) {
    if (op.localsOnly && context->locals) {
        op.localsList = context->locals;
        op.localsEpoch = context->locals->Epoch();
    }
}
// The real a standing local or a constant holds; false when it is not a real.
[[gnu::always_inline]] inline bool StandingReal(const SOperand& operand, double* out) {
    if (operand.where == kWhereConstant) {
        *out = operand.constant;
        return true;
    }
    const VMValue& value = operand.node->value;
    if (value.Kind() != KIND_REAL) return false;
    *out = value.real;
    return true;
}
// The row and column of an entry whose operands stand, when the index is a plain one that
// needs no wrapping (every row and column the commonest arrays use); false otherwise, for
// the entry's general index. Truncation toward zero is what conv to int gives in range.
[[gnu::always_inline]] inline bool StandingCell(const STranslatedOp& op, int32_t* row,
                                                int32_t* column) {
    double r, c;
    if (!StandingReal(op.y, &r)) return false;
    if (op.n == 1) {
        if (!(r >= 0.0 && r < ARRAY_ROW_STRIDE)) return false;
        *row = 0;
        *column = static_cast<int32_t>(r);
        return true;
    }
    if (!StandingReal(op.z, &c) || !(r >= 0.0 && r < 65536.0) ||
        !(c >= 0.0 && c < ARRAY_ROW_STRIDE))
        return false;
    *row = static_cast<int32_t>(r);
    *column = static_cast<int32_t>(c);
    return true;
}
// Whether an operand is a local or a constant.
bool LocalOrConstant(const SOperand& operand) {
    return operand.where == kWhereLocal || operand.where == kWhereConstant;
}

// The element store of a kTPopIndexedArith whose operands stand; false, with nothing
// changed, when it must run as stored.
[[gnu::always_inline]] inline bool StoreArithStanding(const STranslatedOp& op) {
    int32_t row, column;
    double a, b, result;
    if (!StandingCell(op, &row, &column) || !StandingReal(op.u, &a) || !StandingReal(op.v, &b) ||
        !VM_RealArithmetic(op.code, a, b, &result))
        return false;
    VMValue* x = &op.x.node->value;
    VM_ClearAccessFlags();  // the value's first operand is a local
    if (VMValue* element = CellToWrite(x, row, column)) {
        VMValue_Free(element);
        VMValue_SetReal(element, result);
    } else {
        VMValue value;
        VMValue_SetReal(&value, result);
        Code_WriteIndexed(x, &value, row * ARRAY_ROW_STRIDE + column);
    }
    return true;
}

// The update of a kTUpdateIndexed whose operands stand; false, with nothing changed, when it
// must run as stored.
[[gnu::always_inline]] inline bool UpdateIndexedStanding(const STranslatedOp& op) {
    int32_t row, column;
    if (!StandingCell(op, &row, &column)) return false;
    VMValue* updated = &op.w.node->value;
    VMValue* x = &op.x.node->value;
    if (updated->Kind() != KIND_REAL || x->Kind() != KIND_ARRAY) return false;
    const VMValue* element = CellToRead(x, row, column);
    double result;
    if (!element || element->Kind() != KIND_REAL ||
        !VM_RealArithmetic(op.code, updated->real, element->real, &result))
        return false;
    VM_ClearAccessFlags();
    updated->real = result;
    return true;
}

// The counting step that follows an indexed loop body, run in the body's entry: the address
// it goes to, or -1 when the counter is not a real (the step then runs as its own entry).
// Sets `pumped` when the message pump ran (anything may have changed: the loop must go on
// entry by entry).
[[gnu::always_inline]] inline int32_t StepAfterBody(const STranslatedOp& op, bool* pumped) {
    VMValue& counter = (op.loopCounter == 1 ? op.y : op.z).node->value;
    if (counter.Kind() != KIND_REAL) return -1;
    const double count = counter.real + op.stepBy;
    VM_ClearAccessFlags();
    counter.real = count;
    const bool taken = VM_CompareReals(kOpSlt, count, op.stepBound) == (op.stepSense == kOpBt);
    const uint32_t before = VM_BranchCounter;
    VM_BranchCounter = before + 2;  // the b and the test's branch
    if (((before + 2) >> 12) != (before >> 12)) {
        VM_PumpOnBranch();
        *pumped = true;
    }
    return taken ? op.stepTarget : op.stepNext;
}

// The entry that follows `op` when it is of the kind, else null.
const STranslatedOp* Next(const SVMTranslation& translation, const STranslatedOp& op,
                          uint8_t kind) {
    if (op.next < 0 || static_cast<size_t>(op.next) / 4 >= translation.ops.size()) return nullptr;
    const STranslatedOp& next = translation.ops[static_cast<size_t>(op.next) / 4];
    return next.op == kind ? &next : nullptr;
}

// Turns a loop of one update (at `at`) and its counting step until it leaves or the message
// pump is due, storing both variables on each turn; the address to go on at. The update's
// operand is `y`, or the counter when null. kUpdateFailed when the update's operator fails,
// before that turn's update.
constexpr int32_t kUpdateFailed = -1;
[[gnu::noinline]] int32_t TurnUpdateLoop(const STranslatedOp& update, const STranslatedOp& step,
                                         int32_t at, double* x, double* counter, const double* y) {
    const uint8_t code = update.code;
    const double by = step.y.constant, bound = step.z.constant;
    const bool sense = step.n == kOpBt;
    const double fixed = y ? *y : 0.0;
    double value = *x, count = *counter;
    for (;;) {
        double result;
        if (!VM_RealArithmetic(code, value, y ? fixed : count, &result)) return kUpdateFailed;
        value = result;
        *x = result;
        count += by;
        *counter = count;
        const int32_t to = VM_CompareReals(kOpSlt, count, bound) == sense ? step.target : step.next;
        const uint32_t before = VM_BranchCounter;
        VM_BranchCounter = before + 2;  // the b and the test's branch
        if (((before + 2) >> 12) != (before >> 12)) {
            // The message pump may run anything: the loop goes on entry by entry.
            VM_PumpOnBranch();
            return to;
        }
        if (to != at) return to;
    }
}

}  // namespace

namespace {
bool g_translationEnabled = true;
}  // namespace

void VM_SetTranslationEnabled(bool enabled) {
    g_translationEnabled = enabled;
}

SVMTranslation* VM_TranslationOf(const VMBuffer* bytecode) {
    if (!g_translationEnabled || !bytecode || bytecode->Size() <= 0) return nullptr;
    if (auto* made = static_cast<SVMTranslation*>(bytecode->Cache())) return made;
    if (VM_BreakpointsArmed) return nullptr;
    auto translation = std::make_unique<SVMTranslation>();
    const int32_t size = bytecode->Size();
    const CTranslator translator(bytecode->Data(), size);
    // One past the last word: the end of the code, where the loop leaves.
    translation->ops.resize(static_cast<size_t>(size) / 4 + 1);
    for (int32_t a = 0; a + 4 <= size; a += 4)
        translation->ops[static_cast<size_t>(a) / 4] = translator.At(a);
    // A b whose target compares and branches (the step of a for loop, back to its test)
    // does both at once.
    for (STranslatedOp& op : translation->ops) {
        if (op.op != kTBranch) continue;
        const STranslatedOp& target = translation->ops[static_cast<size_t>(op.target) / 4];
        if (target.op != kTCompareBranch || target.afterBranch) continue;
        STranslatedOp fused = target;
        fused.word = op.word;
        fused.single = op.single;
        fused.afterBranch = true;
        op = fused;
    }
    // The step of a for loop (X += n), the b back and the test of X, as one entry.
    for (STranslatedOp& op : translation->ops) {
        if (op.op != kTUpdate || op.x.where != kWhereLocal || op.next < 0 ||
            static_cast<size_t>(op.next) / 4 >= translation->ops.size())
            continue;
        const STranslatedOp& test = translation->ops[static_cast<size_t>(op.next) / 4];
        if (test.op != kTCompareBranch || !test.afterBranch || test.x.where != op.x.where ||
            test.x.word != op.x.word || test.x.reference != op.x.reference)
            continue;
        op.op = kTStepLoop;
        op.z = test.y;
        op.compareCode = test.code;
        op.n = test.n;
        op.target = test.target;
        op.middle = op.next;
        op.next = test.next;
    }
    // The commonest operators get entries of their own, with no choice of operator to make.
    for (STranslatedOp& op : translation->ops) {
        if (op.op == kTUpdate && op.code == kOpAdd) op.op = kTUpdateAdd;
        if (op.op == kTStepLoop && op.code == kOpAdd)
            op.op = op.compareCode != kOpSlt ? kTStepLoopAdd
                    : op.y.where == kWhereConstant && op.z.where == kWhereConstant
                        ? kTStepLoopCount
                        : kTStepLoopAddLt;
    }
    // X op= an element of an array.
    for (STranslatedOp& op : translation->ops) {
        if (op.op != kTPushVar) continue;
        const STranslatedOp* read = Next(*translation, op, kTPushIndexed);
        const STranslatedOp* operation = read ? Next(*translation, *read, kTArith) : nullptr;
        const STranslatedOp* end = operation ? Next(*translation, *operation, kTPopVar) : nullptr;
        if (!end || (end->x.word & 0xFFFF) != (op.x.word & 0xFFFF) ||
            end->x.reference != op.x.reference || end->x.where != op.x.where ||
            (operation->code != kOpAdd && operation->code != kOpSub && operation->code != kOpMul &&
             operation->code != kOpDiv))
            continue;
        const SOperand updated = op.x;
        const int32_t single = op.single;
        const uint32_t word = op.word;
        op = *read;
        op.op = kTUpdateIndexed;
        op.w = updated;
        op.code = operation->code;
        op.single = single;
        op.word = word;
        op.next = end->next;
    }
    // A loop whose body is one update ahead of a counting step that branches back to it.
    for (size_t a = 0; a < translation->ops.size(); ++a) {
        STranslatedOp& op = translation->ops[a];
        if ((op.op != kTUpdate && op.op != kTUpdateAdd) || op.next < 0 ||
            static_cast<size_t>(op.next) / 4 >= translation->ops.size())
            continue;
        const STranslatedOp& step = translation->ops[static_cast<size_t>(op.next) / 4];
        if (step.op != kTStepLoopCount ||
            (static_cast<size_t>(step.target) != a * 4 && static_cast<size_t>(step.next) != a * 4))
            continue;
        op.op = kTUpdateLoop;
        op.middle = op.next;
    }
    // A computed value stored into an element without passing through the stack.
    for (STranslatedOp& op : translation->ops) {
        if (op.op != kTPushArith) continue;
        const STranslatedOp* store = Next(*translation, op, kTPopIndexed);
        if (!store) continue;
        STranslatedOp fused = *store;
        fused.op = kTPopIndexedArith;
        fused.u = op.x;
        fused.v = op.y;
        fused.code = op.code;
        fused.single = op.single;
        fused.word = op.word;
        op = fused;
    }
    // Indexed entries that need look only at the local list.
    for (STranslatedOp& op : translation->ops) {
        const bool index = op.x.where == kWhereLocal && LocalOrConstant(op.y) &&
                           (op.n == 1 || LocalOrConstant(op.z));
        if (op.op == kTPushIndexed || op.op == kTPopIndexed)
            op.localsOnly = index;
        else if (op.op == kTUpdateIndexed)
            op.localsOnly = index && op.w.where == kWhereLocal;
        else if (op.op == kTPopIndexedArith)
            op.localsOnly = index && op.u.where == kWhereLocal && LocalOrConstant(op.v);
    }
    // An indexed store or update that is the whole body of a counting loop over one of its
    // index operands.
    for (size_t a = 0; a < translation->ops.size(); ++a) {
        STranslatedOp& op = translation->ops[a];
        if (!op.localsOnly || (op.op != kTPopIndexedArith && op.op != kTUpdateIndexed)) continue;
        const STranslatedOp* step = Next(*translation, op, kTStepLoopCount);
        if (!step || step->x.where != kWhereLocal ||
            (static_cast<size_t>(step->target) != a * 4 &&
             static_cast<size_t>(step->next) != a * 4))
            continue;
        const auto counts = [&](const SOperand& operand) {
            return operand.where == kWhereLocal && operand.reference == step->x.reference &&
                   (operand.word & 0xFFFF) == (step->x.word & 0xFFFF);
        };
        op.loopCounter = counts(op.y) ? 1 : op.n == 2 && counts(op.z) ? 2 : 0;
        op.stepSense = static_cast<uint8_t>(step->n);
        op.stepTarget = step->target;
        op.stepNext = step->next;
        op.stepBy = step->y.constant;
        op.stepBound = step->z.constant;
    }
    // A call's one argument computed or read into the argument global; an operator or a
    // computed value returned without passing through the stack.
    for (STranslatedOp& op : translation->ops) {
        if ((op.op != kTPushArith && op.op != kTPushVar && op.op != kTArith) || op.next < 0 ||
            static_cast<size_t>(op.next) / 4 >= translation->ops.size())
            continue;
        const STranslatedOp& then = translation->ops[static_cast<size_t>(op.next) / 4];
        if (then.op == kTCall && then.n == 1 && op.op != kTArith) {
            op.op = op.op == kTPushArith ? kTCallArith : kTCallVar;
            op.target = then.target;
            op.n = 1;
            op.next = then.next;
        } else if (then.op == kTRet && op.op != kTPushVar) {
            op.op = op.op == kTPushArith ? kTReturnArith : kTArithReturn;
            op.next = then.next;
        }
    }
    // Last, since the passes above look for the general forms.
    for (STranslatedOp& op : translation->ops) {
        if (op.x.where != kWhereArgument) continue;
        if (op.op == kTReturnVar) {
            op.op = kTReturnArgument;
            continue;
        }
        if (op.y.where != kWhereConstant) continue;
        if (op.op == kTCompareBranch) op.op = kTCompareBranchArgument;
        if (op.op == kTCallArith) op.op = kTCallArithArgument;
        if (op.op == kTReturnArith) op.op = kTReturnArithArgument;
    }
    if (size % 4 == 0) translation->ops.back().op = kTEnd;
    // Where each entry goes on to. An entry whose next address is no entry's (it cannot be, the
    // lengths being whole words within the code) leaves it to the general handlers.
    const size_t count = translation->ops.size();
    const auto entryAt = [&](int32_t address) -> STranslatedOp* {
        return address >= 0 && (address & 3) == 0 && static_cast<size_t>(address) / 4 < count
                   ? &translation->ops[static_cast<size_t>(address) / 4]
                   : nullptr;
    };
    for (STranslatedOp& op : translation->ops) {
        if (op.op == kTGeneral || op.op == kTFast || op.op == kTEnd) continue;
        op.nextOp = entryAt(op.next);
        op.targetOp = entryAt(op.target);
        if (!op.nextOp || !op.targetOp) op.op = kTFast;
    }
    SVMTranslation* made = translation.get();
    bytecode->SetCache(std::move(translation));
    return made;
}

// Each entry ends in its own dispatch (a computed goto), so the jump that follows an entry
// is predicted from that entry alone: a loop's entries follow each other the same way on
// every turn. Merging those dispatches into one (which the optimiser would do) undoes that.
// Only GCC takes per-function optimiser switches; clang builds (the test build) go without.
#if defined(__clang__)
#define VM_DISPATCH_ATTRIBUTES __attribute__((flatten))
#else
#define VM_DISPATCH_ATTRIBUTES __attribute__((optimize("no-crossjumping", "no-gcse"), flatten))
#endif
VM_DISPATCH_ATTRIBUTES void VM_RunTranslated(SVMContext* context) {
    SVMTranslation* translation = context->translation;
    if (!translation || VM_BreakpointsArmed || VM_Debugger.connected || context->stopped) return;
    std::vector<VMCell>& stack = context->stack;
    int32_t pc = context->pc;
    if (pc < 0 || (pc & 3) || pc + 4 > context->codeSize || stack.size() > kVMStackCellLimit)
        return;
    STranslatedOp* ops = translation->ops.data();
    static const void* const kEntries[] = {
        &&general,
        &&fast,
        &&pushInt,
        &&pushReal,
        &&pushVar,
        &&popVar,
        &&arith,
        &&compare,
        &&branch,
        &&branchIf,
        &&popz,
        &&pushArith,
        &&update,
        &&compareBranch,
        &&append,
        &&call,
        &&ret,
        &&pushEnv,
        &&popEnv,
        &&stepLoop,
        &&returnVar,
        &&withSelf,
        &&withOther,
        &&updateAdd,
        &&stepLoopAdd,
        &&stepLoopAddLt,
        &&stepLoopCount,
        &&pushIndexed,
        &&popIndexed,
        &&callArith,
        &&callVar,
        &&returnArith,
        &&arithReturn,
        &&updateLoop,
        &&updateIndexed,
        &&compareBranchArgument,
        &&callArithArgument,
        &&returnArithArgument,
        &&returnArgument,
        &&end,
        &&convInt,
        &&popIndexedArith,
    };
    static_assert(sizeof(kEntries) / sizeof(kEntries[0]) == kTPopIndexedArith + 1);
    STranslatedOp* op;
#define VM_DISPATCH()           \
    do {                        \
        op = &ops[pc >> 2];     \
        goto* kEntries[op->op]; \
    } while (0)
    // On to the entry at `next`, or at `target` when taken.
#define VM_NEXT()               \
    do {                        \
        pc = op->next;          \
        op = op->nextOp;        \
        goto* kEntries[op->op]; \
    } while (0)
#define VM_TAKE(taken)                       \
    do {                                     \
        const bool to = (taken);             \
        pc = to ? op->target : op->next;     \
        op = to ? op->targetOp : op->nextOp; \
        goto* kEntries[op->op];              \
    } while (0)

    // Each call and return dispatches on its own, so the jump into the code entered or
    // returned to is predicted from that entry alone.
    // A call entry enters translated code of at least one word, at its start.
#define VM_ENTERED()                          \
    do {                                      \
        translation = op->callee.translation; \
        ops = translation->ops.data();        \
        pc = 0;                               \
        op = ops;                             \
        goto* kEntries[op->op];               \
    } while (0)
    // A return comes back after a call instruction, or to the end of the caller's code.
#define VM_RETURNED()                                           \
    do {                                                        \
        translation = context->translation;                     \
        pc = context->pc;                                       \
        if (!translation || pc + 4 > context->codeSize) return; \
        ops = translation->ops.data();                          \
        VM_DISPATCH();                                          \
    } while (0)

    VM_DISPATCH();

pushInt : {
    if (stack.size() > kVMStackCellLimit) goto slow;
    VMCell& cell = stack.emplace_back();
    cell.type = op->cellType;
    cell.i = op->n;
    VM_NEXT();
}
pushReal : {
    if (stack.size() > kVMStackCellLimit) goto slow;
    VMCell& cell = stack.emplace_back();
    cell.type = kVMDouble;
    cell.d = op->d;
    VM_NEXT();
}
pushVar:
    if (!PushCopy(context, op->x)) goto slow;
    VM_NEXT();
popVar : {
    if (stack.empty()) goto slow;
    VMCell& top = stack.back();
    if (top.type == kVMVariable && top.v.Kind() == KIND_ARRAY) goto slow;
    VMValue* place = Place(context, op->x, true);
    if (!place || place->Kind() == KIND_ARRAY) goto slow;
    ArrayIndexError.set = false;
    VMValue_Free(place);
    VM_TakeCellValue(&top, place);
    stack.pop_back();
    VM_NEXT();
}
arith:
    if (!VM_CellArithmetic(context, op->code)) goto slow;
    VM_NEXT();
compare : {
    const size_t count = stack.size();
    if (count < 2) goto slow;
    VMCell& left = stack[count - 2];
    double x, y;
    if (!VM_CellNumber(left, &x) || !VM_CellNumber(stack[count - 1], &y)) goto slow;
    left.type = kVMBool;
    left.i = VM_CompareReals(op->code, x, y) ? 1 : 0;
    stack.pop_back();
    VM_NEXT();
}
branch:
    VM_CountBranch();
    pc = op->target;
    VM_DISPATCH();
branchIf : {
    if (stack.empty()) goto slow;
    const VMCell& top = stack.back();
    if (top.type != kVMBool && top.type != kVMInt) goto slow;
    const bool taken = (top.i != 0) == (op->code == kOpBt);
    stack.pop_back();
    VM_CountBranch();
    VM_TAKE(taken);
}
popz:
    if (stack.empty()) goto slow;
    VMCell_Free(&stack.back());
    stack.pop_back();
    VM_NEXT();
pushArith : {
    if (stack.size() > kVMStackCellLimit) goto slow;
    double x, y, result;
    if (!RealOf(context, op->x, &x) || !RealOf(context, op->y, &y) ||
        !VM_RealArithmetic(op->code, x, y, &result))
        goto slow;
    AfterRead(op->x);
    AfterRead(op->y);
    VMCell& cell = stack.emplace_back();
    cell.type = kVMVariable;
    VMValue_SetReal(&cell.v, result);
    VM_NEXT();
}
update : {
    double result;
    if (!UpdateInPlace(context, *op, op->code, &result)) goto slow;
    VM_NEXT();
}
updateAdd : {
    double result;
    if (!UpdateInPlace(context, *op, kOpAdd, &result)) goto slow;
    VM_NEXT();
}
compareBranch : {
    double x, y;
    if (!RealOf(context, op->x, &x) || !RealOf(context, op->y, &y)) goto slow;
    AfterRead(op->x);
    AfterRead(op->y);
    VM_TAKE(CompareBranchTaken(*op, x, y));
}
append : {
    VMValue* x = Place(context, op->x, false);
    if (!x || x->Kind() != KIND_STRING || !context->strings ||
        static_cast<size_t>(op->n) >= context->strings->size())
        goto slow;
    VM_ClearAccessFlags();
    VM_AppendInPlace(x, (*context->strings)[static_cast<size_t>(op->n)].c_str());
    VM_NEXT();
}
#define VM_STEP_LOOP(ARITHMETIC, COMPARE)                                                   \
    do {                                                                                    \
        double result;                                                                      \
        if (!UpdateInPlace(context, *op, ARITHMETIC, &result)) goto slow;                   \
        double z;                                                                           \
        if (!RealOf(context, op->z, &z)) {                                                  \
            /* The test cannot be taken here: the b and the test run as their own entry. */ \
            pc = op->middle;                                                                \
            VM_DISPATCH();                                                                  \
        }                                                                                   \
        AfterRead(op->x);                                                                   \
        AfterRead(op->z);                                                                   \
        const bool taken = VM_CompareReals(COMPARE, result, z) == (op->n == kOpBt);         \
        VM_CountBranch(); /* the b */                                                       \
        VM_CountBranch(); /* the test's branch */                                           \
        VM_TAKE(taken);                                                                     \
    } while (0)
stepLoop:
    VM_STEP_LOOP(op->code, op->compareCode);
stepLoopAdd:
    VM_STEP_LOOP(kOpAdd, op->compareCode);
stepLoopAddLt:
    VM_STEP_LOOP(kOpAdd, kOpSlt);
stepLoopCount : {
    // X += constant; X < constant: the commonest counting loop, with nothing to look up but X.
    VMValue* x = Place(context, op->x, false);
    if (!x || x->Kind() != KIND_REAL) goto slow;
    const double result = x->real + op->y.constant;
    VM_ClearAccessFlags();
    x->real = result;
    const bool taken = VM_CompareReals(kOpSlt, result, op->z.constant) == (op->n == kOpBt);
    VM_CountBranches(2);  // the b and the test's branch
    VM_TAKE(taken);
}
#undef VM_STEP_LOOP
updateLoop : {
    // The loop turns inside this entry while nothing but it runs, the updated variable and
    // the counter held between turns (and stored on each). Any other case runs the update
    // as its own entry.
    STranslatedOp& step = ops[op->middle >> 2];
    VMValue* x = Place(context, op->x, false);
    VMValue* counter = Place(context, step.x, false);
    double y;
    if (!x || !counter || x == counter || x->Kind() != KIND_REAL || counter->Kind() != KIND_REAL ||
        !RealOf(context, op->y, &y))
        goto update;
    bool byCounter = false;
    if (op->y.where != kWhereConstant) {
        const VMValue* read = Place(context, op->y, false);
        if (read == x) goto update;
        byCounter = read == counter;
    }
    VM_ClearAccessFlags();
    const int32_t to =
        TurnUpdateLoop(*op, step, pc, &x->real, &counter->real, byCounter ? nullptr : &y);
    // The update's operator failed: the update runs as stored and reports it.
    if (to == kUpdateFailed) goto slow;
    pc = to;
    VM_DISPATCH();
}
pushIndexed : {
    if (stack.size() > kVMStackCellLimit) goto slow;
    VMValue* x;
    int32_t row, column;
    if (LocalsStand(context, *op) && StandingCell(*op, &row, &column)) {
        x = &op->x.node->value;
    } else {
        int32_t index;
        if (!IndexOf(context, *op, &index)) goto slow;
        x = Place(context, op->x, false);
        if (!x) goto slow;
        NoteLocals(context, *op);
        Array_SplitIndex(index, &row, &column);
    }
    if (x->Kind() != KIND_ARRAY || !x->arr) goto slow;
    // Out of range or an array in the array: the general path reads it (and reports).
    const VMValue* element = CellToRead(x, row, column);
    if (!element || element->Kind() == KIND_ARRAY) goto slow;
    VM_ClearAccessFlags();
    VMCell& cell = stack.emplace_back();
    cell.type = kVMVariable;
    VMValue_Copy(&cell.v, element);
    VM_NEXT();
}
updateIndexed : {
    VMValue *updated, *x;
    int32_t row, column;
    if (LocalsStand(context, *op) && StandingCell(*op, &row, &column)) {
        updated = &op->w.node->value;
        x = &op->x.node->value;
    } else {
        int32_t index;
        updated = Place(context, op->w, false);
        if (!updated || !IndexOf(context, *op, &index)) goto slow;
        x = Place(context, op->x, false);
        if (!x) goto slow;
        NoteLocals(context, *op);
        Array_SplitIndex(index, &row, &column);
    }
    if (updated->Kind() != KIND_REAL || x->Kind() != KIND_ARRAY) goto slow;
    const VMValue* element = CellToRead(x, row, column);
    double result;
    if (!element || element->Kind() != KIND_REAL ||
        !VM_RealArithmetic(op->code, updated->real, element->real, &result))
        goto slow;
    VM_ClearAccessFlags();
    updated->real = result;
    // The operands all stand now: a loop of this one update turns here.
    if (op->loopCounter && op->localsOnly) {
        for (;;) {
            bool pumped = false;
            const int32_t to = StepAfterBody(*op, &pumped);
            if (to < 0) break;
            if (to != pc || pumped) {
                pc = to;
                VM_DISPATCH();
            }
            if (!UpdateIndexedStanding(*op)) goto slow;
        }
    }
    VM_NEXT();
}
popIndexed : {
    if (stack.empty()) goto slow;
    VMCell& top = stack.back();
    if (top.type == kVMVariable && top.v.Kind() == KIND_ARRAY) goto slow;
    VMValue* x;
    int32_t row, column;
    if (LocalsStand(context, *op) && StandingCell(*op, &row, &column)) {
        x = &op->x.node->value;
        // What the index's reads leave in the flags.
        if (op->y.where == kWhereLocal || (op->n == 2 && op->z.where == kWhereLocal))
            Variable_LookupFailed = false;
    } else {
        int32_t index;
        if (!IndexOf(context, *op, &index)) goto slow;
        x = Place(context, op->x, true);
        if (!x) goto slow;
        NoteLocals(context, *op);
        Array_SplitIndex(index, &row, &column);
    }
    // A row and a column that are not negative: the store cannot fail.
    ArrayIndexError.set = false;
    VMValue value;
    VM_TakeCellValue(&top, &value);
    stack.pop_back();
    if (VMValue* element = CellToWrite(x, row, column)) {
        // The value taken from the stack is moved in, where the general write copies it.
        VMValue_Free(element);
        element->kind = value.kind;
        element->v64 = value.v64;
    } else {
        Code_WriteIndexed(x, &value, row * ARRAY_ROW_STRIDE + column);
        VMValue_Free(&value);
    }
    VM_NEXT();
}
popIndexedArith : {
    // The value as kTPushArith computes it, stored as kTPopIndexed stores it.
    if (stack.size() > kVMStackCellLimit) goto slow;
    VMValue* x;
    int32_t row, column;
    double a, b, result;
    if (LocalsStand(context, *op) && StandingCell(*op, &row, &column)) {
        if (!StandingReal(op->u, &a) || !StandingReal(op->v, &b) ||
            !VM_RealArithmetic(op->code, a, b, &result))
            goto slow;
        x = &op->x.node->value;
    } else {
        // The value first: nothing is made for a store that does not happen.
        int32_t index;
        if (!RealOf(context, op->u, &a) || !RealOf(context, op->v, &b) ||
            !VM_RealArithmetic(op->code, a, b, &result) || !IndexOf(context, *op, &index))
            goto slow;
        x = Place(context, op->x, true);
        if (!x) goto slow;
        NoteLocals(context, *op);
        Array_SplitIndex(index, &row, &column);
    }
    AfterRead(op->u);
    AfterRead(op->v);
    if (op->y.where == kWhereLocal || (op->n == 2 && op->z.where == kWhereLocal))
        VM_ClearAccessFlags();
    ArrayIndexError.set = false;
    if (VMValue* element = CellToWrite(x, row, column)) {
        VMValue_Free(element);
        VMValue_SetReal(element, result);
    } else {
        VMValue value;
        VMValue_SetReal(&value, result);
        Code_WriteIndexed(x, &value, row * ARRAY_ROW_STRIDE + column);
    }
    // The operands all stand now: a loop of this one store turns here.
    if (op->loopCounter && op->localsOnly) {
        for (;;) {
            bool pumped = false;
            const int32_t to = StepAfterBody(*op, &pumped);
            if (to < 0) break;
            if (to != pc || pumped) {
                pc = to;
                VM_DISPATCH();
            }
            if (!StoreArithStanding(*op)) goto slow;
        }
    }
    VM_NEXT();
}
call:
    if (!CanCall(context, *op, op->n)) goto slow;
    EnterCallee(context, *op, [&] {
        for (int i = 0; i < op->n; ++i) {
            VM_TakeCellValue(&stack.back(), &Argument_Values[i]);
            stack.pop_back();
        }
    });
    VM_ENTERED();
callArith : {
    double x, y, result;
    if (!RealOf(context, op->x, &x) || !RealOf(context, op->y, &y) ||
        !VM_RealArithmetic(op->code, x, y, &result) || !CanCall(context, *op, 0))
        goto slow;
    AfterRead(op->x);
    AfterRead(op->y);
    EnterCallee(context, *op, [&] { VMValue_SetReal(&Argument_Values[0], result); });
    VM_ENTERED();
}
callVar : {
    const VMValue* value = Place(context, op->x, false);
    if (!value || value->Kind() == KIND_ARRAY || !CanCall(context, *op, 0)) goto slow;
    AfterRead(op->x);
    // Copied before the argument global is set: it may be read from one.
    VMValue argument;
    VMValue_Copy(&argument, value);
    EnterCallee(context, *op, [&] {
        Argument_Values[0].kind = argument.kind;
        Argument_Values[0].v64 = argument.v64;
    });
    VM_ENTERED();
}
ret:
    if (context->frames.empty()) goto slow;
    VM_ReturnFast(context);
    VM_RETURNED();
returnVar : {
    if (context->frames.empty()) goto slow;
    const VMValue* value = Place(context, op->x, false);
    if (!value || value->Kind() == KIND_ARRAY) goto slow;
    AfterRead(op->x);
    // Copied before the return frees the callee's arguments and locals it may be one of.
    VMValue result;
    VMValue_Copy(&result, value);
    VM_ReturnValueFast(context, result);
    VM_RETURNED();
}
returnArith : {
    double x, y;
    VMValue result;
    if (context->frames.empty() || !RealOf(context, op->x, &x) || !RealOf(context, op->y, &y) ||
        !VM_RealArithmetic(op->code, x, y, &result.real))
        goto slow;
    AfterRead(op->x);
    AfterRead(op->y);
    result.kind = KIND_REAL;
    VM_ReturnValueFast(context, result);
    VM_RETURNED();
}
arithReturn:
    if (context->frames.empty() || !VM_CellArithmetic(context, op->code)) goto slow;
    VM_ReturnFast(context);
    VM_RETURNED();
compareBranchArgument : {
    double x;
    if (!ArgumentRealOf(context, op->x, &x)) goto slow;
    ArrayIndexError.set = false;
    VM_TAKE(CompareBranchTaken(*op, x, op->y.constant));
}
callArithArgument : {
    double x, result;
    if (!ArgumentRealOf(context, op->x, &x) ||
        !VM_RealArithmetic(op->code, x, op->y.constant, &result) || !CanCall(context, *op, 0))
        goto slow;
    ArrayIndexError.set = false;
    EnterCallee(context, *op, [&] { VMValue_SetReal(&Argument_Values[0], result); });
    VM_ENTERED();
}
returnArithArgument : {
    double x;
    VMValue result;
    if (context->frames.empty() || !ArgumentRealOf(context, op->x, &x) ||
        !VM_RealArithmetic(op->code, x, op->y.constant, &result.real))
        goto slow;
    ArrayIndexError.set = false;
    result.kind = KIND_REAL;
    VM_ReturnValueFast(context, result);
    VM_RETURNED();
}
returnArgument : {
    const VMValue& value = Argument_Values[op->x.argument];
    if (context->frames.empty() || !context->self || value.Kind() == KIND_ARRAY) goto slow;
    ArrayIndexError.set = false;
    // Copied before the return frees the callee's arguments it is one of.
    VMValue result;
    VMValue_Copy(&result, &value);
    VM_ReturnValueFast(context, result);
    VM_RETURNED();
}
convInt : {
    if (stack.empty()) goto slow;
    VMCell& cell = stack.back();
    double x;
    const int kind = VM_CellNumber(cell, &x);
    if (!kind) goto slow;
    if (kind == 2) cell.i = Real_ToInt32(x);  // a real value owns nothing to release
    cell.type = kVMInt;
    VM_NEXT();
}
end : {
    // As the general loop ends a script's code, without ending what the operands found.
    if (context->frames.empty()) goto general;
    VMValue zero;
    VMValue_SetReal(&zero, 0.0);
    VM_ReturnValueFast(context, zero);
    VM_RETURNED();
}
withSelf:
    VM_PushEnvFrame(context);
    context->other = context->self;
    VM_NEXT();
withOther:
    VM_PushEnvFrame(context);
    std::swap(context->self, context->other);
    if (context->self != context->other) ++context->nodeGeneration;
    VM_NEXT();
pushEnv : {
    if (stack.empty()) goto slow;
    const VMCell& top = stack.back();
    int32_t target;
    if (top.type == kVMInt || top.type == kVMBool)
        target = top.i;
    else if (top.type == kVMVariable && top.v.Kind() == KIND_REAL)
        target = Real_ToInt32(top.v.real);  // an id or an object index held in a variable
    else
        goto slow;
    if (target == kTargetAll || target >= 0) {
        // Instances to visit: gathered as the general pushenv gathers them, none allocated.
        stack.pop_back();
        VM_PushEnvFrame(context);
        With_CollectTargets(target, &context->withWaiting);
        CObjectInstance* const first = VM_NextWaiting(context);
        if (!first) {
            pc = op->target;
            VM_DISPATCH();
        }
        context->other = context->self;
        context->self = first;
        ++context->nodeGeneration;
    } else if (target == kTargetSelf || target == kTargetNotWritten) {
        stack.pop_back();
        VM_PushEnvFrame(context);
        context->other = context->self;
    } else if (target == kTargetOther) {
        stack.pop_back();
        VM_PushEnvFrame(context);
        std::swap(context->self, context->other);
        if (context->self != context->other) ++context->nodeGeneration;
    } else {
        goto slow;
    }
    VM_NEXT();
}
popEnv : {
    if (context->envs.empty()) goto slow;
    CObjectInstance* const was = context->self;
    CObjectInstance* const next = op->n ? nullptr : VM_NextWaiting(context);
    if (next) {
        context->self = next;
    } else {
        VM_PopEnvFrame(context);
    }
    if (context->self != was) ++context->nodeGeneration;
    VM_TAKE(next != nullptr);
}
fast:
slow:
    // The stored instruction at pc as the general loop runs it: a fast form, else its
    // general handler; then the code running may be another (a call, a return).
    if (op->single < 0 || stack.size() > kVMStackCellLimit) goto general;
    context->pc = pc + 4;
    if (!VM_FastStep(context, op->word)) {
        const uint8_t* operand = context->code + pc + 4;
        context->pc = op->single;
        VM_ExecuteGeneral(context, op->word, operand);
    }
    if (context->stopped || VM_Debugger.connected || VM_BreakpointsArmed) return;
    // The code running may now be another (a call, a return).
    translation = context->translation;
    pc = context->pc;
    if (!translation || pc < 0 || (pc & 3) || pc + 4 > context->codeSize ||
        stack.size() > kVMStackCellLimit)
        return;
    ops = translation->ops.data();
    VM_DISPATCH();
#undef VM_ENTERED
#undef VM_RETURNED
#undef VM_TAKE
#undef VM_NEXT
#undef VM_DISPATCH

general:
    context->pc = pc;
}
