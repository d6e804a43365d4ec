// The bytecode interpreter's loop and its control, variable, call and with instructions.
#include "engine/script/interpreter/vm_exec.h"

#include <cstring>

#include "engine/code/code_compiled.h"
#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/code_object.h"
#include "engine/code/err_stream_console.h"
#include "engine/code/value_rules.h"
#include "engine/code/vm_array.h"
#include "engine/host/dialogs.h"
#include "engine/platform/console_log.h"
#include "engine/script/compiler/compiler.h"
#include "engine/script/interpreter/instance_walk.h"
#include "engine/script/interpreter/vm_breakpoints.h"
#include "engine/script/interpreter/vm_fast.h"
#include "engine/script/interpreter/vm_frames.h"
#include "engine/script/interpreter/vm_ops.h"
#include "engine/script/interpreter/vm_translate.h"
#include "engine/script/script.h"
#include "engine/script/script_table.h"
#include "engine/variable/code_variable.h"
#include "engine/variable/instance_directory.h"
#include "engine/variable/variable_access.h"
#include "engine/variable/variable_list.h"

// Runs bytecode on a typed stack, one instruction word at a time. VM_Execute builds a context on
// the native stack and hands it to VM_Interpret, which offers each position to the translated
// form, then to the fast step, and last to the general handlers behind Execute. A script call made
// here pushes a frame on the same context and goes on in the same loop, so returning means
// restoring that frame, not leaving a C++ function. The loop ignores the bool its handlers return
// and looks at context->stopped, so a failure that must end the run has to set it. The argument
// globals, the pool of local lists and the nesting count are shared by all runs.
SVMContext* VM_CurrentContext = nullptr;
bool VM_TraceOn = false;
// While this is false, the loop sends each instruction through the general handlers, past both the
// translated form and the fast step.
bool VM_Accelerated = true;

// The first serial is 1, so 0 can stand for "no context" in whatever stores one.
uint64_t VM_NextContextSerial() {
    static uint64_t last = 0;
    return ++last;
}

namespace {

// Each use tests the pointer it needs, so the interpreter also runs before VM_SetHooks has been
// called.
SVMHooks g_hooks;
// The first g_localsInUse entries are handed out and the rest are free for reuse. Entries are
// pointers, so growing the vector does not move a list that a context or a frame holds.
std::vector<CVariableList*> g_localsPool;
size_t g_localsInUse = 0;
// Counts VM_Execute runs inside one another, which use up native stack. Script calls within one
// run are counted by the context's callDepth instead.
int g_runNesting = 0;

// A run past the bounds of its stack, its calls or its nesting ends as a machine whose stack
// overflowed: a message box with the code's name under "Stack overflow...", and whoever
// started the run goes on. While errors are suppressed only the error flag is set.
void StackOverflow(const char* name) {
    if (CodeErrorState.suppressed) {
        Code_Error_Suppressed(std::string(name) + ": Stack overflow...");
        return;
    }
    host::ShowMessage("Stack overflow...", name);
}
// Named by the code the run was started for, the first frame's caller.
bool StackOverflow(SVMContext* context) {
    // Set before the report, so the loop ends whether the message is shown or suppressed.
    context->stopped = true;
    StackOverflow(context->frames.empty() ? context->name : context->frames.front().name);
    return false;
}

// The instruction address of the word just fetched (the loop has moved past it).
int32_t InstructionAddress(const SVMContext* context, int operandBytes) {
    return context->pc - 4 - operandBytes;
}

// The jump of a branch form; pushenv and popenv jump without counting towards the pump.
bool Jump(SVMContext* context, uint32_t word) {
    // Counts from the branch word itself, not from the word after it: fetched at 100 with offset
    // -3, pc is 104, the address 100 and the target 88. The sum is 64-bit, so a wild offset cannot
    // wrap back into range.
    const int64_t target =
        static_cast<int64_t>(InstructionAddress(context, 0)) + 4 * int64_t{VM_BranchOffset(word)};
    // A target equal to codeSize is allowed: it ends the code like running off its last
    // instruction.
    if (target < 0 || target > context->codeSize)
        return VM_Error(context, "VM :: Execution Error - branch outside the code");
    context->pc = static_cast<int32_t>(target);
    return true;
}

bool Branch(SVMContext* context, uint32_t word) {
    return VM_Branch(context, word);
}

// An instance id is stored as the unsigned low 16 bits above the first instance id. Otherwise the
// immediate is read as signed, which leaves room for the negative target codes.
int32_t InstanceOf(uint32_t word, uint32_t reference) {
    if (reference & kRefInstanceId)
        return kTargetFirstInstanceId + static_cast<int32_t>(word & 0xFFFF);
    return VM_Immediate(word);
}

// The index (unless the reference has none) and the instance (unless immediate).
bool PopAccess(SVMContext* context, uint32_t word, uint32_t reference, int32_t* instance,
               int32_t* index) {
    *index = ARRAY_NO_INDEX;
    // The index lies above the instance, so it has to be popped first.
    if (!(reference & kRefNoIndex) && !VM_PopInt(context, index)) return false;
    if (reference & kRefInstanceImmediate) {
        *instance = InstanceOf(word, reference);
        return true;
    }
    return VM_PopInt(context, instance);
}

// The instance a self-relative code stands for; null for the codes that are not.
CObjectInstance* LocalTarget(SVMContext* context, int32_t* instance, int32_t id) {
    // Rewrites the caller's instance code as well, so the tests that follow and the error texts
    // see the resolved target. With a null self the code stays kTargetSelf and null is returned: a
    // push then fails as a failed get, and a pop as an invalid object.
    if (*instance == -6) *instance = Variable_IsGlobalDeclared(id) ? kTargetGlobal : kTargetSelf;
    if (*instance == -8)
        *instance = (context->locals && context->locals->HasVar(id)) ? kTargetLocal : kTargetSelf;
    if (*instance == kTargetSelf) return context->self;
    if (*instance == kTargetOther) return context->other;
    return nullptr;
}

// Reads the row, column and limits left in ArrayIndexError, so it must be called before another
// variable access overwrites them.
std::string IndexErrorText(const char* verb, int32_t instance, int32_t id, int32_t index) {
    return Text_Format(
        "%s :: Execution Error - Variable Index [%d,%d] out of range [%d,%d] - %d.%s(%d,%d)", verb,
        ArrayIndexError.row, ArrayIndexError.column, ArrayIndexError.rowCount,
        ArrayIndexError.rowLength, instance, Code_Variable_GetName(id), id, index);
}

// Pops the access, resolves the target and pushes the value found. A code that no branch below
// accepts leaves ok false and ends as a failed get.
bool PushVariable(SVMContext* context, uint32_t word, uint32_t reference) {
    int32_t instance, index;
    if (!PopAccess(context, word, reference, &instance, &index)) return false;
    const int32_t id = static_cast<int32_t>(reference & kRefIdMask);
    VMValue value;
    VMValue_SetUndefined(&value);
    // Cleared before the access; a mark left by an earlier one would make another kind of failure
    // read as an index out of range.
    ArrayIndexError.set = false;
    bool ok = false;
    if (CObjectInstance* target = LocalTarget(context, &instance, id)) {
        ok = Variable_GetInstanceVar(target, id, index, &value);
    } else if (instance == kTargetGlobal) {
        ok = Variable_GetGlobalVar(id, index, &value);
    } else if (instance == kTargetLocal) {
        // The list is made on first use, so code that touches no locals takes none from the pool.
        if (!context->locals) context->locals = VM_AllocLocals();
        ok = context->locals->GetVar(id, index, &value);
    } else if (instance == kTargetAll || instance >= 0) {
        // A read through an object or "all" needs one instance to read from, while the write in
        // PopVariable goes to all the targets that Variable_SetOnTargets picks.
        CObjectInstance* target = Variable_FindReadTarget(instance);
        if (!target) {
            VMValue_Free(&value);
            return VM_Error(
                context, Text_Format("Unable to find any instance for object index '%d' name '%s'",
                                     instance, Code_Variable_GetName(id)));
        }
        ok = Variable_GetInstanceVar(target, id, index, &value);
    } else if (instance == kTargetNoone) {
        return VM_Error(context,
                        Text_Format("Unable to find any instance for object index '%d' name '%s'",
                                    instance, Code_Variable_GetName(id)));
    }
    if (!ok) {
        VMValue_Free(&value);
        if (ArrayIndexError.set)
            return VM_Error(context, IndexErrorText("Push", instance, id, index));
        // A failed read on self names self by its id.
        int32_t shown = instance;
        if (instance == kTargetSelf && context->self)
            if (IInstanceDirectory* directory = Variable_InstanceDirectory())
                shown = directory->Id(context->self);
        return VM_Error(context, Text_Format("Push :: Execution Error - Variable Get %d.%s(%d, %d)",
                                             shown, Code_Variable_GetName(id), id, index));
    }
    VM_PushValue(context, value);
    return true;
}

bool PopVariable(SVMContext* context, uint32_t word, uint32_t reference) {
    // The first type tells the order on the stack. With kVMVariable the instance and index lie
    // above the value; with kVMInt the value is on top and they lie beneath it.
    const int layout = VM_FirstType(word);
    VMCell cell{};
    int32_t instance = 0, index = 0;
    if (layout == kVMVariable) {
        if (!PopAccess(context, word, reference, &instance, &index)) return false;
        if (!VM_PopCell(context, &cell)) return false;
    } else if (layout == kVMInt) {
        if (!VM_PopCell(context, &cell)) return false;
        if (!PopAccess(context, word, reference, &instance, &index)) {
            // The cell is already off the stack and may own a text, so nobody else would release
            // it.
            VMCell_Free(&cell);
            return false;
        }
    } else {
        return VM_Error(context, "Pop :: Execution Error - Instruction malformed");
    }
    VMValue value;
    // A text moves from the cell into the value here, so from now on the value is what must be
    // freed, and the cell must not be.
    VMCell_ToValue(&cell, &value);
    const int32_t id = static_cast<int32_t>(reference & kRefIdMask);
    ArrayIndexError.set = false;
    bool ok = true;
    if (CObjectInstance* target = LocalTarget(context, &instance, id)) {
        ok = Variable_SetInstanceVar(target, id, index, &value);
    } else if (instance == kTargetGlobal) {
        Variable_SetGlobalVar(id, index, &value);
    } else if (instance == kTargetLocal) {
        if (!context->locals) context->locals = VM_AllocLocals();
        context->locals->SetVar(id, index, &value);
    } else if (instance >= 0) {
        ok = Variable_SetOnTargets(instance, id, index, &value);
    } else {  // every other negative instance, all (-3) and noone (-4) among them
        VMValue_Free(&value);
        return VM_Error(
            context,
            Text_Format("Pop :: Execution Error - Variable references invalid object (%d).%s",
                        instance, Code_Variable_GetName(id)));
    }
    VMValue_Free(&value);
    // Tested apart from ok, since the global and local branches take no result from their setters
    // and report a bad index through this flag alone.
    if (ArrayIndexError.set) return VM_Error(context, IndexErrorText("Pop", instance, id, index));
    if (!ok)
        return VM_Error(
            context,
            Text_Format("Pop :: Execution Error - Variable set failed %s - read only variable?",
                        Code_Variable_GetName(id)));
    return true;
}

bool PushOperand(SVMContext* context, uint32_t word, const uint8_t* operand) {
    VMCell cell{};
    const int type = VM_FirstType(word);
    cell.type = type;
    // Number types are read and pushed here at once; the switch below sees just the types that
    // need more than their operand bytes.
    if (VM_NumberOperand(type, operand, &cell)) {
        VM_PushCell(context, cell);
        return true;
    }
    switch (type) {
        case kVMError:
            // This form has no operand: the integer sits in the word's low 16 bits, signed, and is
            // pushed as an ordinary int.
            cell.type = kVMInt;
            cell.i = VM_Immediate(word);
            break;
        case kVMString:
        case kVMDebugString: {
            const std::vector<std::string>* strings =
                type == kVMString ? context->strings : VM_Debugger.strings;
            uint32_t index;
            // Copied out, because the operand lies in a byte stream that need not suit an aligned
            // 32-bit read.
            std::memcpy(&index, operand, 4);
            // A null table fails like a bad index. Code made from text without a compiled tree has
            // none (see StringsOf).
            if (!strings || index >= strings->size())
                return VM_Error(context, "Push :: Execution Error - string index out of range");
            cell.type = kVMString;
            // The cell owns its text and frees it later, so it gets a copy and not a pointer into
            // the table.
            cell.s = VM_DuplicateString((*strings)[index].c_str());
            break;
        }
        case kVMVariable: {
            uint32_t reference;
            std::memcpy(&reference, operand, 4);
            return PushVariable(context, word, reference);
        }
        default:
            return VM_Error(context, "Push :: Execution Error - Instruction malformed");
    }
    VM_PushCell(context, cell);
    return true;
}

// The top n + 1 items as a block, n the signed immediate (none for a negative n).
bool Dup(SVMContext* context, uint32_t word) {
    // With n = 1 a stack of a, b becomes a, b, a, b; with n = 0 just the top item is doubled.
    const int32_t n = VM_Immediate(word);
    if (n < 0) return true;
    const size_t count = static_cast<size_t>(n) + 1;
    if (count > context->stack.size())
        return VM_Error(context, "VM :: Execution Error - stack underflow");
    const size_t from = context->stack.size() - count;
    for (size_t i = 0; i < count; ++i) {
        // Copied to a local and addressed by index, because push_back may move the stack's
        // storage. Texts and values are then duplicated, so that the two cells do not free the
        // same one.
        VMCell copy = context->stack[from + i];
        if (copy.type == kVMString)
            copy.s = VM_DuplicateString(copy.s);
        else if (copy.type == kVMVariable)
            VMValue_Copy(&copy.v, &context->stack[from + i].v);
        context->stack.push_back(copy);
    }
    return true;
}

// The bytes an item takes on a machine whose stack holds bare bytes: the unit in which pop.e
// counts.
int StackBytesOf(const VMCell& cell) {
    switch (cell.type) {
        case kVMDouble:
        case kVMLong:
            return 8;
        case kVMVariable:
            return 16;
        default:
            return 4;
    }
}

// pop.e n, m: with n non-zero the top item moves below the next one (a swap of the two);
// then the stack gives up its top m words. Only whole items go; words the stack does not hold
// (a negative m) are never made up.
bool Rearrange(SVMContext* context, uint32_t word) {
    if ((word & 0xFF) != 0) {
        if (context->stack.size() < 2)
            return VM_Error(context, "VM :: Execution Error - stack underflow");
        std::swap(context->stack[context->stack.size() - 1],
                  context->stack[context->stack.size() - 2]);
    }
    // m is the signed byte in bits 8 to 15. With m = 2 the budget is 8 bytes: one double, or two
    // ints, goes.
    int bytes = 4 * static_cast<int8_t>((word >> 8) & 0xFF);
    while (bytes > 0) {
        if (context->stack.empty())
            return VM_Error(context, "VM :: Execution Error - stack underflow");
        VMCell& top = context->stack.back();
        // An item larger than what is left stays whole, and the remainder makes the instruction
        // fail below. With m = 1 and a variable on top, 4 bytes remain and nothing is removed.
        if (StackBytesOf(top) > bytes) break;
        bytes -= StackBytesOf(top);
        VMCell_Free(&top);
        context->stack.pop_back();
    }
    if (bytes != 0) return VM_Error(context, "Pop :: Execution Error - Instruction malformed");
    return true;
}

// Raises both generations itself because the return at the end of a script's code, and the
// unwinding after an error, do not pass the loop's own increments. Without that, nodes cached for
// the callee could still count as valid in the caller.
void ReturnFromFrame(SVMContext* context, const VMValue& value) {
    ++context->nodeGeneration;
    ++context->generalGeneration;
    VM_RestoreFrame(context, value, false);
}

bool Return(SVMContext* context) {
    // At the top level the value stays on the stack: it becomes the run's result.
    if (context->frames.empty()) {
        // With pc at the end and no frames left, both loops in VM_Interpret finish.
        context->pc = context->codeSize;
        return true;
    }
    VMValue value;
    // Compares with the height recorded at the call. At or below that height the top item belongs
    // to the caller, so the call gives real 0 instead of taking it.
    if (VM_StackBytes(context->stack) > context->frames.back().stackBytes) {
        VMCell cell = context->stack.back();
        context->stack.pop_back();
        VMCell_ToValue(&cell, &value);
    } else {
        VMValue_SetReal(&value, 0.0);
    }
    ReturnFromFrame(context, value);
    return true;
}

// Unlike Return, a called script yields real 0 here even when it left something on the stack. At
// the top level an item still on the stack does become the run's result.
bool ExitOrEnd(SVMContext* context) {
    if (context->frames.empty()) {
        context->pc = context->codeSize;
        return true;
    }
    VMValue zero;
    VMValue_SetReal(&zero, 0.0);
    ReturnFromFrame(context, zero);
    return true;
}

// Takes the n argument cells (argument 0 on top) as values, deepest last.
void TakeArguments(SVMContext* context, int argc, VMValue* args) {
    // For f(a, b) the stack holds b below a, so a becomes args[0]. The cells are popped without
    // being freed: the array owns the values now, and the caller has to free them or pass them on.
    for (int i = 0; i < argc; ++i) {
        VM_TakeCellValue(&context->stack.back(), &args[i]);
        context->stack.pop_back();
    }
}

// Either enters the script as a frame, whose first word the loop fetches next, or runs it to its
// end through Script_Run and pushes the result. The values in args pass to this function.
bool CallScript(SVMContext* context, int scriptIndex, int argc, VMValue* args) {
    CScript* script = Script_Get(scriptIndex);
    if (!script) {
        for (int i = 0; i < argc; ++i)
            VMValue_Free(&args[i]);
        return VM_Error(context, "call to non-existent script\n");
    }
    CCode* code = script->GetCode();
    // A call with more arguments than there are argument globals cannot be given a frame, so it
    // too takes the engine's entry, with the count cut to the limit. All argc values are still
    // freed afterwards.
    if (!code || !code->bytecode || code->bytecode->Size() == 0 || argc > kScriptArgumentCount) {
        // Compiled or tree-only scripts run through the engine's own entry.
        VMValue result;
        VMValue_SetReal(&result, 0.0);
        if (code || script->GetCompiledEntry())
            Script_Run(scriptIndex, context->self, context->other,
                       argc > kScriptArgumentCount ? kScriptArgumentCount : argc, &result, args);
        for (int i = 0; i < argc; ++i)
            VMValue_Free(&args[i]);
        VM_PushValue(context, result);
        return true;
    }
    // Only a call this machine enters is traced: the engine's entry runs the others.
    if (VM_TraceOn) RunnerConsole().Output("script call = %s\n", script->GetName());
    // Tested before a frame is pushed or an argument global is written, so the unwinding meets
    // just complete frames.
    if (context->callDepth >= kVMCallDepthLimit) return StackOverflow(context);
    SVMCallee callee;
    // The result can be ignored: the tests above are the same as those by which VM_CalleeOf would
    // refuse.
    VM_CalleeOf(scriptIndex, &callee);
    // Must come before the writes below, since it stores the caller's arguments in the frame and
    // tells how many slots were in use.
    const int32_t used = VM_PushFrameSavingArguments(context);
    // The values are moved, not copied, so args must not be freed on this path.
    for (int i = 0; i < argc; ++i)
        Argument_Values[i] = args[i];
    // Keeps the callee from seeing the caller's arguments. If the caller used 5 slots and passes
    // 2, slots 2, 3 and 4 become real 0; those from 5 on hold it already.
    for (int i = argc; i < used; ++i)
        VMValue_SetReal(&Argument_Values[i], 0.0);
    VM_EnterFrame(context, callee, argc);
    return true;
}

// Sorts the call by id: script_execute, builtins, scripts, then extension functions. The arguments
// come off the stack before that, so each failure from there on has to account for them.
bool Call(SVMContext* context, uint32_t word, const uint8_t* operand) {
    if (VM_FirstType(word) != kVMInt)
        return VM_Error(context, "DoCall :: Execution Engine type error");
    int32_t id;
    std::memcpy(&id, operand, 4);
    int argc = static_cast<int>(word & 0xFFFF);
    // TakeArguments does not test for an empty stack, so the count from the word is checked here.
    if (static_cast<size_t>(argc) > context->stack.size())
        return VM_Error(context, "VM :: Execution Error - stack underflow");
    // Calls take at most a few arguments: those live on the native stack.
    VMValue small[kScriptArgumentCount + 1];
    std::vector<VMValue> large;
    VMValue* args = small;
    // The count is a 16-bit field and can reach 65535, far more than the fixed array holds.
    if (argc > kScriptArgumentCount) {
        large.resize(static_cast<size_t>(argc) + 1);
        args = large.data();
    }
    TakeArguments(context, argc, args);
    // Whatever the first argument holds, the call is a script call: one that names no script
    // fails as such, never reaching a builtin or an extension function.
    if (id == kFunctionIdScriptExecute) {
        int script = -1;
        // Fails just when there are no arguments at all, so nothing is left to free. On success
        // args points one past the start of the buffer and argc is one lower.
        if (!VM_TakeScriptExecuteTarget(&script, &args, &argc))
            return VM_Error(context, "call to non-existent script\n");
        return CallScript(context, script, argc, args);
    }
    if (id >= 0 && id < kFunctionIdScriptBase) {
        if (id >= BuiltinFunctionCount) {
            for (int i = 0; i < argc; ++i)
                VMValue_Free(&args[i]);
            return VM_Error(context,
                            Text_Format("DoCall :: Execution Engine - no function with id %d", id));
        }
        // Code from game data may disagree with the table: a builtin never reads past its
        // arguments.
        const int declared = BuiltinFunctions[id].argCount;
        // A negative declared count accepts a call with any number of arguments.
        if (declared >= 0 && declared != argc) {
            for (int i = 0; i < argc; ++i)
                VMValue_Free(&args[i]);
            return VM_Error(
                context, Text_Format("DoCall :: Execution Engine - %s takes %d arguments, not %d",
                                     BuiltinFunctions[id].name, declared, argc));
        }
        if (VM_TraceOn) RunnerConsole().Output("func call = %s\n", BuiltinFunctions[id].name);
        VMValue result;
        // A builtin that writes no result gives undefined, whereas an extension call starts from
        // real 0.
        VMValue_SetUndefined(&result);
        CurrentBuiltin = &BuiltinFunctions[id];
        {
            const SProfileScope profile(kProfileBuiltin, id);
            BuiltinFunctions[id].function(&result, context->self, context->other, argc, args);
        }
        for (int i = 0; i < argc; ++i)
            VMValue_Free(&args[i]);
        VM_PushValue(context, result);
        return true;
    }
    if (id >= kFunctionIdScriptBase && id < kFunctionIdExtensionBase)
        return CallScript(context, id - kFunctionIdScriptBase, argc, args);
    // An id below 0 lies in none of the ranges and gives real 0 without an error, as does an
    // extension function when no hook is installed.
    VMValue result;
    VMValue_SetReal(&result, 0.0);
    if (id >= kFunctionIdExtensionBase)
        VM_CallExtension(id - kFunctionIdExtensionBase, argc, args, &result);
    for (int i = 0; i < argc; ++i)
        VMValue_Free(&args[i]);
    VM_PushValue(context, result);
    return true;
}

}  // namespace

namespace {
// The strings push.s indexes: the compiler's own for code compiled here, the game's string
// pool for the CODE records of game data.
const std::vector<std::string>* StringsOf(const CCode* code, const SCompiledTree* tree) {
    if (tree) return &tree->strings;
    // Null makes each push.s in such code fail with an index error, where the game's pool would
    // give it an unrelated text.
    return code->madeFromText ? nullptr : &Code_GameStrings();
}
}  // namespace

// False means the script has no bytecode to enter, and the callee is left unwritten. What it fills
// in are borrowed pointers into the script's code, which must outlive the call.
bool VM_CalleeOf(int32_t scriptIndex, SVMCallee* callee) {
    CScript* script = Script_Get(scriptIndex);
    CCode* code = script ? script->GetCode() : nullptr;
    if (!code || !code->bytecode || code->bytecode->Size() == 0) return false;
    const SCompiledTree* tree = Compiler_Tree(code);
    callee->code = code->bytecode->Data();
    callee->codeSize = code->bytecode->Size();
    callee->debugLines = code->debugLines;
    callee->debugSource = code->debugSource;
    callee->name = code->name ? code->name : script->GetName();
    callee->strings = StringsOf(code, tree);
    callee->translation = VM_TranslationOf(code->bytecode);
    callee->codeIndex = code->codeIndex;
    return true;
}

namespace {

bool PushEnv(SVMContext* context, uint32_t word) {
    int32_t target;
    if (!VM_PopInt(context, &target)) return false;
    // These two are refused before the with frame is pushed, so nothing has to be popped again.
    if (target == kTargetLocal) return VM_Error(context, "Cannot use local in with statement");
    if (target == kTargetGlobal) return VM_Error(context, "Cannot use global in with statement");
    // Must precede With_CollectTargets, because the frame notes the present end of the waiting
    // list as its start. Each accepted target pushes one frame, even when it has no instances, to
    // match the one that popenv removes.
    VM_PushEnvFrame(context);
    // The body runs once with self unchanged and other set to it. Nothing waits, so the popenv
    // that follows ends the with.
    if (target == kTargetSelf || target == kTargetNotWritten) {
        context->other = context->self;
        return true;
    }
    if (target == kTargetOther) {
        std::swap(context->self, context->other);
        return true;
    }
    // Targets are taken from the back: collected as A, B, C they are visited as C, B, A.
    With_CollectTargets(target, &context->withWaiting);
    CObjectInstance* first = VM_NextWaiting(context);
    // No instance matches: the branch skips the body. The frame stays, for the popenv there to
    // find nothing waiting and pop it.
    if (!first) return Jump(context, word);
    context->other = context->self;
    context->self = first;
    return true;
}

bool PopEnv(SVMContext* context, uint32_t word) {
    if (context->envs.empty())
        return VM_Error(context, "VM :: Execution Error - popenv without pushenv");
    // 0xF0 in bits 16 to 23 marks leaving early, as by a break or return inside the body: the
    // instances still waiting are dropped with the frame.
    const bool leave = ((word >> 16) & 0xFF) == 0xF0;
    if (!leave) {
        if (CObjectInstance* next = VM_NextWaiting(context)) {
            // Just self changes between passes; other stays the instance that entered the with.
            context->self = next;
            return Jump(context, word);
        }
    }
    VM_PopEnvFrame(context);
    return true;
}

bool Execute(SVMContext* context, uint32_t word, const uint8_t* operand);

// A breakpoint: the saved word runs with breakpoints lifted, then they are armed again.
bool BreakHere(SVMContext* context, int operandBytes) {
    if (VM_Debugger.pauseProfiler) VM_Debugger.pauseProfiler();
    // Moves pc back to the start of the instruction, so the pause sees the position of the halt
    // and the word can be read again.
    context->pc = InstructionAddress(context, operandBytes);
    // Has to come before the read below, which would otherwise find the patched stop word again.
    VM_DisarmBreakpoints();
    if (VM_Debugger.connected && VM_Debugger.waitWhilePaused) VM_Debugger.waitWhilePaused();
    uint32_t word;
    std::memcpy(&word, context->code + context->pc, 4);
    context->pc += 4;
    const uint8_t* operand = context->code + context->pc;
    bool ok = true;
    if (VM_Opcode(word) == kOpBreak && VM_Immediate(word) == 0) {
        ok = true;  // a stop word that is not a breakpoint: nothing to run in its place
    } else {
        const int size = (VM_Opcode(word) & kOpHasOperand) ? VM_OperandSize(VM_FirstType(word)) : 0;
        if (context->pc + size > context->codeSize)
            ok = VM_Error(context, "VM :: Execution Error - code ends inside an instruction");
        else {
            context->pc += size;
            ok = Execute(context, word, operand);
        }
    }
    // Reached on failure too, so an error in the saved word does not leave the breakpoints lifted.
    // A script entered by that word has just had its frame pushed, so its code runs with them
    // armed.
    VM_ArmBreakpoints();
    return ok;
}

// The immediate picks the meaning: -1 checks an array index and leaves it on the stack, 0 halts
// for the debugger, and other values do nothing.
bool Break(SVMContext* context, uint32_t word, int operandBytes) {
    const int32_t code = VM_Immediate(word);
    if (code == -1) {
        if (context->stack.empty())
            return VM_Error(context, "VM :: Execution Error - stack underflow");
        // The index as the access that follows will pop it.
        int32_t index;
        if (!VM_CellInt(context->stack.back(), &index))
            return VM_Error(context, "VM :: Execution Error - integer expected");
        // Accepts 0 to 31999; an index of 32000 fails with the text "must be < 32000".
        if (index < 0) return VM_Error(context, "Array index must be +'ve");
        if (index > 31999) return VM_Error(context, Text_Format("Array index must be < %d", 32000));
        return true;
    }
    if (code == 0) return BreakHere(context, operandBytes);
    return true;
}

// Expects pc to be past the word and its operand already, since the next instruction is read from
// there and calls come back to it.
bool Execute(SVMContext* context, uint32_t word, const uint8_t* operand) {
    const uint8_t op = VM_Opcode(word);
    switch (op) {
        case kOpConv:
            return VM_DoConv(context, word);
        case kOpMul:
        case kOpDiv:
        case kOpRem:
        case kOpMod:
        case kOpAdd:
        case kOpSub:
        case kOpAnd:
        case kOpOr:
        case kOpXor:
        case kOpShl:
        case kOpShr:
            return VM_DoArithmetic(context, word);
        case kOpNeg:
            return VM_DoNeg(context, word);
        case kOpNot:
            return VM_DoNot(context, word);
        case kOpSlt:
        case kOpSle:
        case kOpSeq:
        case kOpSne:
        case kOpSge:
        case kOpSgt:
            return VM_DoCompare(context, word);
        case kOpPop: {
            // In a pop, this first type marks the form that rearranges the stack; it names no
            // variable, so the operand must not be read as a reference.
            if (VM_FirstType(word) == kVMError) return Rearrange(context, word);
            uint32_t reference;
            std::memcpy(&reference, operand, 4);
            return PopVariable(context, word, reference);
        }
        case kOpDup:
            return Dup(context, word);
        case kOpRet:
            return Return(context);
        case kOpExit:
            return ExitOrEnd(context);
        case kOpPopz: {
            VMCell cell;
            if (!VM_PopCell(context, &cell)) return false;
            VMCell_Free(&cell);
            return true;
        }
        case kOpB:
            return Branch(context, word);
        case kOpBt:
        case kOpBf: {
            int32_t value;
            if (!VM_PopInt(context, &value)) return false;
            // With 0 on the stack bf jumps and bt goes on; with any other number it is the
            // reverse.
            if ((value != 0) == (op == kOpBt)) return Branch(context, word);
            // A branch not taken counts towards the message pump as well; Branch counts the taken
            // ones itself.
            VM_CountBranch();
            return true;
        }
        case kOpPushEnv:
            return PushEnv(context, word);
        case kOpPopEnv:
            return PopEnv(context, word);
        case kOpPush:
            return PushOperand(context, word, operand);
        case kOpCall:
            return Call(context, word, operand);
        case kOpBreak:
            return Break(context, word, 0);
        default:
            return VM_Error(context,
                            Text_Format("VM :: Execution Error - unknown instruction 0x%02x", op));
    }
}

}  // namespace

// Runs one general instruction for code outside the loop and ends the node caches as the loop
// would. It returns nothing, so the caller has to look at context->stopped afterwards, and pc must
// already be past the operand.
void VM_ExecuteGeneral(SVMContext* context, uint32_t word, const uint8_t* operand) {
    VM_CurrentContext = context;
    Execute(context, word, operand);
    ++context->nodeGeneration;
    ++context->generalGeneration;
}

// A jump that fails is not counted.
bool VM_Branch(SVMContext* context, uint32_t word) {
    if (!Jump(context, word)) return false;
    VM_CountBranch();
    return true;
}

uint32_t VM_BranchCounter = 0;

void VM_PumpOnBranch() {
    if (g_hooks.pumpMessages) g_hooks.pumpMessages();
}

void VM_SetHooks(const SVMHooks& hooks) {
    // Replaces the whole set: a hook left null in the new one is switched off.
    g_hooks = hooks;
}

// Takes the script index off the front of the arguments, with -1 as the fallback number. With 3
// arguments, 2 remain and *args points at the second, so the caller must not free the first one
// again.
bool VM_TakeScriptExecuteTarget(int* script, VMValue** args, int* argc) {
    if (*argc == 0) return false;
    *script = Real_ToInt32(VMValue_AsNumber(&(*args)[0], -1.0));
    VMValue_Free(&(*args)[0]);
    ++*args;
    --*argc;
    return true;
}

// Without a hook it returns false and leaves the result untouched, which is why callers set it
// beforehand.
bool VM_CallExtension(int index, int argc, VMValue* args, VMValue* result) {
    return g_hooks.callExtension && g_hooks.callExtension(index, argc, args, result);
}
bool VM_CallExtensionFor(int index, CObjectInstance* self, CObjectInstance* other, int argc,
                         VMValue* args, VMValue* result) {
    // Prefers the hook that is told self and other, and falls back to the plain one.
    if (g_hooks.callExtensionFor)
        return g_hooks.callExtensionFor(index, self, other, argc, args, result);
    return VM_CallExtension(index, argc, args, result);
}
void VM_SetTrace(bool on) {
    VM_TraceOn = on;
}

// Not the size on the stack: a variable gives 4 here but 16 in StackBytesOf. An unknown type gives
// 0.
int VM_DataTypeSize(int type) {
    switch (type) {
        case kVMDouble:
        case kVMLong:
            return 8;
        case kVMFloat:
        case kVMInt:
        case kVMBool:
        case kVMVariable:
        case kVMString:
            return 4;
        default:
            return 0;
    }
}

CVariableList* VM_AllocLocals() {
    // Grows when all lists are in use, so the pool settles at the deepest use so far.
    if (g_localsInUse == g_localsPool.size()) g_localsPool.push_back(new CVariableList);
    CVariableList* list = g_localsPool[g_localsInUse++];
    list->Clear();
    return list;
}

// Keeps the lists in use at the front: with A, B, C in use, releasing B leaves A, C in use and B
// free behind them. A list that is not among those in use is cleared and nothing else.
void VM_ReleaseLocals(CVariableList* list) {
    list->Clear();
    // Lists are taken and given back in nesting order; find it from the top all the same.
    for (size_t i = g_localsInUse; i-- > 0;) {
        if (g_localsPool[i] == list) {
            std::swap(g_localsPool[i], g_localsPool[g_localsInUse - 1]);
            --g_localsInUse;
            return;
        }
    }
}

// Deletes lists in use as well, so no context or frame may hold one when this is called.
void VM_FreeLocalsPool() {
    for (CVariableList* list : g_localsPool)
        delete list;
    g_localsPool.clear();
    g_localsInUse = 0;
}

void VM_Interpret(SVMContext* context, VMValue* result) {
    // Calls change the count for their callee; whoever started this run needs its own back.
    const int savedArgCount = Argument_Count;
    VM_CurrentContext = context;
    // The inner loop ends with the code of one script. The outer one then returns to the caller's
    // frame and goes on there, until no frame is left or the run has stopped.
    for (;;) {
        while (!context->stopped && context->pc < context->codeSize) {
            if (context->stack.size() > kVMStackCellLimit) {
                StackOverflow(context);
                break;
            }
            // A whole word must fit: in code of 10 bytes, pc 8 fails because the word would end at
            // 12.
            if (context->pc < 0 || context->pc + 4 > context->codeSize) {
                VM_Error(context, "VM :: Execution Error - code ends inside an instruction");
                break;
            }
            // Passed over while a debugger is connected, since breakpoints and steps are checked
            // for each fetched word.
            if (context->translation && !VM_Debugger.connected && VM_Accelerated) {
                // It stops on what it cannot run; the general step below takes that one.
                const int32_t before = context->pc;
                VM_RunTranslated(context);
                // Any progress goes back to the checks at the top. An unchanged pc must fall
                // through to the general step, or the loop would offer the same instruction again
                // without end.
                if (context->pc != before || context->stopped) continue;
            }
            uint32_t word;
            std::memcpy(&word, context->code + context->pc, 4);
            context->pc += 4;
            if (VM_Debugger.connected)
                word = VM_DebuggerCheck(context, word);
            else if (VM_Accelerated && VM_FastStep(context, word))
                continue;
            VM_CurrentContext = context;
            const uint8_t* operand = context->code + context->pc;
            int size = 0;
            if (VM_Opcode(word) & kOpHasOperand) {
                size = VM_OperandSize(VM_FirstType(word));
                if (context->pc + size > context->codeSize) {
                    VM_Error(context, "VM :: Execution Error - code ends inside an instruction");
                    break;
                }
                context->pc += size;
            }
            // Goes straight to Break because that needs the operand size to find where the
            // instruction began.
            if (VM_Opcode(word) == kOpBreak)
                Break(context, word, size);
            else
                Execute(context, word, operand);
            // A general instruction may create or free lists and nodes, so what was cached before
            // it must not be used again.
            ++context->nodeGeneration;
            ++context->generalGeneration;
        }
        if (context->stopped || context->frames.empty()) break;
        // The end of a script's code returns real 0.
        VMValue zero;
        VMValue_SetReal(&zero, 0.0);
        ReturnFromFrame(context, zero);
    }
    Argument_Count = savedArgCount;
    if (context->stopped) {
        // Unwinds through the ordinary return, so each frame puts back what its call had saved.
        // The zeros are not wanted, and whatever is left on the stack is freed below.
        while (!context->frames.empty()) {
            VMValue zero;
            VMValue_SetReal(&zero, 0.0);
            ReturnFromFrame(context, zero);
        }
        VM_FreeStackDownTo(context, 0);
        return;
    }
    // With an empty stack the result keeps what the caller put there. Otherwise its old value is
    // freed first, and the top item's value takes its place.
    if (result && !context->stack.empty()) {
        VMValue_Free(result);
        VMCell_ToValue(&context->stack.back(), result);
        context->stack.pop_back();
    }
    // Cells are plain data that do not free their texts when the vector goes, so leftovers have to
    // be released here.
    VM_FreeStackDownTo(context, 0);
}

bool VM_Execute(const char* name, CObjectInstance* self, CObjectInstance* other,
                const VMBuffer* bytecode, VMValue* result, const VMBuffer* debugLines,
                const char* debugSource, const std::vector<std::string>* strings) {
    if (VM_TraceOn) RunnerConsole().Output("script = %s\n", name ? name : "");
    // Refuses before any state is touched, so the result and the current context stay as they
    // were.
    if (g_runNesting >= kVMRunNestingLimit) {
        StackOverflow(name ? name : "");
        return false;
    }
    SVMContext context;
    context.stack.reserve(64);
    context.self = self;
    context.other = other;
    context.code = bytecode ? bytecode->Data() : nullptr;
    // Without bytecode the size is 0: the loop does nothing and the run counts as successful.
    context.codeSize = bytecode ? bytecode->Size() : 0;
    context.name = name ? name : "";
    context.debugLines = debugLines;
    context.debugSource = debugSource;
    context.strings = strings;
    context.translation = VM_TranslationOf(bytecode);
    // Runs nest when a builtin or the engine starts another script; the outer context has to be
    // current again once this one ends.
    SVMContext* const previous = VM_CurrentContext;
    VM_CurrentContext = &context;
    ++g_runNesting;
    VM_Interpret(&context, result);
    --g_runNesting;
    // By now all frames are gone, so this is the run's own top-level list, not that of a called
    // script.
    if (context.locals) VM_ReleaseLocals(context.locals);
    VM_CurrentContext = previous;
    return !context.stopped;
}

// Takes the strings by the same rule as VM_CalleeOf, so push.s finds the same texts whether the
// code is started here or called as a script. The code must not be null.
bool VM_ExecuteCode(CCode* code, CObjectInstance* self, CObjectInstance* other, VMValue* result) {
    const SCompiledTree* tree = Compiler_Tree(code);
    return VM_Execute(code->name, self, other, code->bytecode, result, code->debugLines,
                      code->debugSource, StringsOf(code, tree));
}
