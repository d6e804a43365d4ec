// Watch evaluation: the request's fix-ups applied to a private copy of the bytecode, the
// copy verified, then run on the stopped context's instances (or the watch instance) with a
// bounded instruction budget and errors kept from the game.
#include "engine/debug/debug_watch.h"

#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/code/code_compiled.h"
#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/code_object.h"
#include "engine/debug/debug_records.h"
#include "engine/object/object_instance.h"
#include "engine/script/interpreter/vm_breakpoints.h"
#include "engine/script/interpreter/vm_context.h"
#include "engine/script/interpreter/vm_exec.h"
#include "engine/variable/code_variable.h"

namespace {

constexpr uint32_t kWatchStringsMax = 4096;
constexpr uint32_t kPushDebugStringWord = 0xC0070000u;
constexpr const char* kUnableToEvaluate = "Unable to evaluate";

std::unique_ptr<CObjectInstance> g_watchInstance;

bool IsKnownOpcode(uint8_t op) {
    switch (op) {
        case kOpConv:
        case kOpMul:
        case kOpDiv:
        case kOpRem:
        case kOpMod:
        case kOpAdd:
        case kOpSub:
        case kOpAnd:
        case kOpOr:
        case kOpXor:
        case kOpNeg:
        case kOpNot:
        case kOpShl:
        case kOpShr:
        case kOpSlt:
        case kOpSle:
        case kOpSeq:
        case kOpSne:
        case kOpSge:
        case kOpSgt:
        case kOpPop:
        case kOpDup:
        case kOpRet:
        case kOpExit:
        case kOpPopz:
        case kOpB:
        case kOpBt:
        case kOpBf:
        case kOpPushEnv:
        case kOpPopEnv:
        case kOpPush:
        case kOpCall:
        case kOpBreak:
            return true;
        default:
            return false;
    }
}

bool IsBranch(uint8_t op) {
    return op == kOpB || op == kOpBt || op == kOpBf || op == kOpPushEnv || op == kOpPopEnv;
}

uint32_t WordAt(const std::vector<uint8_t>& code, size_t at) {
    uint32_t word;
    std::memcpy(&word, code.data() + at, 4);
    return word;
}
void PutWord(std::vector<uint8_t>& code, size_t at, uint32_t word) {
    std::memcpy(code.data() + at, &word, 4);
}

struct SWatch {
    uint32_t id = 0;
    std::vector<uint8_t> code;
    std::vector<std::string> strings;
    bool unresolved = false;  // a function name the runner does not know
};

// Reads one watch and applies its fix-ups; offsets that would place a word outside the code
// are ignored. False when the unit ends first or the code is too large.
bool ReadWatch(CUnitReader& r, SWatch* watch) {
    watch->id = r.U32();
    r.String();  // the expression's text: the bytecode is what runs
    const uint32_t length = r.U32();
    if (r.Short() || length > kWatchCodeMax) return false;
    const uint8_t* bytes = r.Bytes(length);
    if (!bytes) return false;
    watch->code.assign(bytes, bytes + length);
    // A fix-up's word sits 4 bytes after its offset, wholly inside the code.
    const auto fits = [&](uint64_t o) { return o + 8 <= length; };
    const uint32_t variables = r.U32();
    for (uint32_t v = 0; v < variables && !r.Short(); ++v) {
        const std::string name = r.String();
        const int id = Code_Variable_Lookup(name.c_str());
        const uint32_t count = r.U32();
        for (uint32_t k = 0; k < count && !r.Short(); ++k) {
            const uint32_t o = r.U32();
            if (!fits(o)) continue;
            const uint32_t word = WordAt(watch->code, o + 4);
            PutWord(watch->code, o + 4,
                    (word & ~kRefIdMask) | (static_cast<uint32_t>(id) & kRefIdMask));
        }
    }
    const uint32_t functions = r.U32();
    for (uint32_t f = 0; f < functions && !r.Short(); ++f) {
        const std::string name = r.String();
        int id = kFunctionIdNone;
        if (!Code_Function_Lookup(name.c_str(), &id)) {
            id = kFunctionIdNone;
            watch->unresolved = true;
        }
        const uint32_t count = r.U32();
        for (uint32_t k = 0; k < count && !r.Short(); ++k) {
            const uint32_t o = r.U32();
            if (fits(o)) PutWord(watch->code, o + 4, static_cast<uint32_t>(id));
        }
    }
    const uint32_t strings = r.U32();
    if (strings > kWatchStringsMax) return false;
    for (uint32_t s = 0; s < strings && !r.Short(); ++s)
        watch->strings.push_back(r.String());
    const uint32_t pushes = r.U32();
    for (uint32_t p = 0; p < pushes && !r.Short(); ++p) {
        const uint32_t o = r.U32();
        if (o >= 4 && o <= length) PutWord(watch->code, o - 4, kPushDebugStringWord);
    }
    return !r.Short();
}

void EvaluateCode(const SWatch& watch, VMValue* result) {
    VMValue_SetReal(result, 0.0);
    if (watch.unresolved || !Debug_VerifyWatchCode(watch.code.data(), watch.code.size()).empty()) {
        VMValue_Free(result);
        VMValue_SetString(result, kUnableToEvaluate);
        return;
    }
    if (!g_watchInstance) g_watchInstance = std::make_unique<CObjectInstance>(0, 0, 0, 0, false);
    SVMContext* stopped = VM_CurrentContext;
    const SCodeErrorState savedErrors = CodeErrorState;
    CodeErrorState.suppressed = true;
    CodeErrorState.errorFlag = false;
    CodeErrorState.errorOccurred = false;
    const int64_t savedBudget = VM_Debugger.instructionBudget;
    VM_Debugger.instructionBudget = kWatchInstructionBudget;
    // The debugger's code runs under the budget check, whether or not a debugger is on.
    const bool savedConnected = VM_Debugger.connected;
    VM_Debugger.connected = true;
    const int savedStep = VM_Debugger.stepMode;
    VM_Debugger.stepMode = -1;

    SVMContext context;
    context.self = stopped && stopped->self ? stopped->self : g_watchInstance.get();
    context.other = stopped && stopped->other ? stopped->other : g_watchInstance.get();
    context.code = watch.code.data();
    context.codeSize = static_cast<int32_t>(watch.code.size());
    context.name = "watch";
    // The watch's own texts are the debugger's table; a push.s names a text of the game.
    context.strings = &Code_GameStrings();
    const std::vector<std::string>* const savedStrings = VM_Debugger.strings;
    VM_Debugger.strings = &watch.strings;
    CVariableList* borrowed = stopped ? stopped->locals : nullptr;
    context.locals = borrowed;
    VM_Interpret(&context, result);
    if (context.locals && context.locals != borrowed) VM_ReleaseLocals(context.locals);
    VM_CurrentContext = stopped;

    const bool failed = CodeErrorState.errorFlag || context.stopped;
    VM_Debugger.strings = savedStrings;
    VM_Debugger.stepMode = savedStep;
    VM_Debugger.connected = savedConnected;
    VM_Debugger.instructionBudget = savedBudget;
    CodeErrorState = savedErrors;
    if (failed) {
        VMValue_Free(result);
        VMValue_SetString(result, kUnableToEvaluate);
    }
}

}  // namespace

std::string Debug_VerifyWatchCode(const uint8_t* code, size_t size) {
    if (size % 4 != 0) return "the code is not whole words";
    std::unordered_set<size_t> starts;
    std::vector<int64_t> targets;
    for (size_t pc = 0; pc < size;) {
        starts.insert(pc);
        uint32_t word;
        std::memcpy(&word, code + pc, 4);
        const uint8_t op = VM_Opcode(word);
        if (!IsKnownOpcode(op)) return "unknown instruction at " + std::to_string(pc);
        // A stop inside the debugger's own code would hold the game from within a reply.
        if (op == kOpBreak && VM_Immediate(word) == 0) return "break at " + std::to_string(pc);
        const size_t operand = (op & kOpHasOperand) ? VM_OperandSize(VM_FirstType(word)) : 0;
        if (pc + 4 + operand > size) return "instruction cut off at " + std::to_string(pc);
        if (IsBranch(op)) targets.push_back(static_cast<int64_t>(pc) + 4 * VM_BranchOffset(word));
        pc += 4 + operand;
    }
    for (int64_t target : targets)
        if (target != static_cast<int64_t>(size) &&
            (target < 0 || !starts.count(static_cast<size_t>(target))))
            return "branch to " + std::to_string(target) + " lands on no instruction";
    return {};
}

void Debug_EvaluateWatches(CUnitReader& r, CReplyWriter& w) {
    const uint32_t n = r.U32();
    const size_t at = w.BeginCount();
    uint32_t answered = 0;
    for (uint32_t i = 0; i < n && !r.Short(); ++i) {
        SWatch watch;
        if (!ReadWatch(r, &watch)) break;
        VMValue result;
        VMValue_SetUndefined(&result);
        EvaluateCode(watch, &result);
        w.U32(watch.id);
        Debug_WriteValue(w, &result);
        VMValue_Free(&result);
        ++answered;
    }
    w.EndCount(at, answered);
}

void Debug_FreeWatchInstance() {
    g_watchInstance.reset();
}
