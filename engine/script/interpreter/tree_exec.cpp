// The code-tree interpreter: expressions, variable targets, statements, with and switch.
#include "engine/script/interpreter/tree_exec.h"

#include <cmath>
#include <cstring>
#include <string>

#include "engine/code/code_function.h"
#include "engine/code/code_object.h"
#include "engine/code/value_operators.h"
#include "engine/code/value_rules.h"
#include "engine/code/vm_array.h"
#include "engine/script/compiler/compile_site.h"
#include "engine/script/compiler/compile_tokens.h"
#include "engine/script/compiler/compiler.h"
#include "engine/script/interpreter/vm_exec.h"
#include "engine/script/script_table.h"
#include "engine/variable/code_variable.h"
#include "engine/variable/instance_directory.h"
#include "engine/variable/variable_access.h"
#include "engine/variable/variable_list.h"

namespace {

int g_runNesting = 0;
constexpr int kMaxArguments = 16;

// A value released at the end of its scope.
struct STemp {
    VMValue value;
    STemp() { VMValue_SetUndefined(&value); }
    ~STemp() { VMValue_Free(&value); }
    STemp(const STemp&) = delete;
    STemp& operator=(const STemp&) = delete;
};

struct STarget {
    int32_t instance;
    int32_t id;
    int32_t index;  // 0 without indices: the same access as with index 0
};

// The tree's reads and writes, during which index 0 is a variable's plain value.
struct SPlainIndex {
    bool saved = Code_IndexZeroIsPlain;
    SPlainIndex() { Code_IndexZeroIsPlain = true; }
    ~SPlainIndex() { Code_IndexZeroIsPlain = saved; }
    SPlainIndex(const SPlainIndex&) = delete;
    SPlainIndex& operator=(const SPlainIndex&) = delete;
};

int CompoundOperator(int assign) {
    switch (assign) {
        case kTokAddAssign:
            return kTokPlus;
        case kTokSubAssign:
            return kTokMinus;
        case kTokMulAssign:
            return kTokTimes;
        case kTokDivAssign:
            return kTokDivide;
        case kTokOrAssign:
            return kTokBitOr;
        case kTokAndAssign:
            return kTokBitAnd;
        default:
            return kTokBitXor;
    }
}

// One run: self, other, the local variables (made by the first store to a local) and the
// code object, for error reports; the statement and expression steps work on it.
class SCodeExecContext {
public:
    SCodeExecContext(CCode* code, CObjectInstance* self, CObjectInstance* other)
        : site_(SCompileSite::Of(code)), self_(self), other_(other) {}
    ~SCodeExecContext() { delete locals_; }
    SCodeExecContext(const SCodeExecContext&) = delete;
    SCodeExecContext& operator=(const SCodeExecContext&) = delete;

    int Code_Exec_Expression(const SCodeNode& node, VMValue* value) {
        switch (node.kind) {
            case kNodeConstant:
                VMValue_Free(value);
                VMValue_Copy(value, &node.value);
                return kTreeDone;
            case kNodeCall:
                return Code_Exec_Call(node, value);
            case kNodeVariable:
            case kNodeVariableConst:
                return Code_Exec_ReadVariable(node, value);
            case kNodeUnary:
                return Code_Exec_Unary(node, value);
            case kNodeBinary:
                return Code_Exec_Binary(node, value);
            default:
                return Fail(node, "(Sub-)expression expected.");
        }
    }

    // The root of a statements code object: an empty program does nothing.
    int Code_Exec_Program(const SCodeNode& root, VMValue* scratch) {
        return root.kind == kNodeEmptyProgram ? kTreeDone : Code_Exec_Statement(root, scratch);
    }

    int Code_Exec_Statement(const SCodeNode& node, VMValue* scratch) {
        switch (node.kind) {
            case kNodeBlock:
                return Code_Exec_Block(node, scratch);
            case kNodeCall:
                return Code_Exec_Call(node, scratch);
            case kNodeAssign:
                return Code_Exec_Assign(node, scratch);
            case kNodeIf:
                return Code_Exec_If(node, scratch);
            case kNodeWhile:
                return Code_Exec_While(node, scratch);
            case kNodeDo:
                return Code_Exec_DoUntil(node, scratch);
            case kNodeFor:
                return Code_Exec_For(node, scratch);
            case kNodeRepeat:
                return Code_Exec_Repeat(node, scratch);
            case kNodeWith:
                return Code_Exec_With(node, scratch);
            case kNodeSwitch:
                return Code_Exec_Switch(node, scratch);
            case kNodeReturn:
                return Code_Exec_Expression(node.children[0], scratch) == kTreeDone ? kTreeExit
                                                                                    : kTreeError;
            case kNodeExit:
                return kTreeExit;
            case kNodeBreak:
                return kTreeBreak;
            case kNodeContinue:
                return kTreeContinue;
            case kNodeGlobalVar:
                return Code_Exec_GlobalVar(node, scratch);
            case kNodeVar:
                return kTreeDone;
            case kNodeCase:
                return Fail(node, "Case statement only allowed inside switch statement.");
            case kNodeDefault:
                return Fail(node, "Default statement only allowed inside switch statement.");
            default:
                return Fail(node, "Statement expected.");
        }
    }

private:
    int Code_Exec_Unary(const SCodeNode& node, VMValue* value) {
        const int code = Code_Exec_Expression(node.children[0], value);
        if (code != kTreeDone) return code;
        return Code_UnaryOperator(site_.At(node.children[0].position), node.id, value) ? kTreeDone
                                                                                       : kTreeError;
    }

    int Code_Exec_Binary(const SCodeNode& node, VMValue* value) {
        int code = Code_Exec_Expression(node.children[0], value);
        if (code != kTreeDone) return code;
        STemp right;
        code = Code_Exec_Expression(node.children[1], &right.value);
        if (code != kTreeDone) return code;
        return Code_BinaryOperator(site_.At(node.children[1].position), node.id, value,
                                   &right.value)
                   ? kTreeDone
                   : kTreeError;
    }

    int Code_Exec_Block(const SCodeNode& node, VMValue* scratch) {
        for (const SCodeNode& child : node.children) {
            VMValue_Free(scratch);
            const int code = Code_Exec_Statement(child, scratch);
            if (code != kTreeDone) return code;
        }
        return kTreeDone;
    }

    int Code_Exec_GlobalVar(const SCodeNode& node, VMValue*) {
        for (const SCodeNode& name : node.children)
            Variable_DeclareGlobal(name.id);
        return kTreeDone;
    }

    int Code_Exec_While(const SCodeNode& node, VMValue* scratch) { return Loop(node, scratch); }
    int Code_Exec_DoUntil(const SCodeNode& node, VMValue* scratch) { return Loop(node, scratch); }
    int Code_Exec_For(const SCodeNode& node, VMValue* scratch) { return Loop(node, scratch); }

    int Fail(const SCodeNode& node, const char* message) {
        site_.Error(node.position, message);
        return kTreeError;
    }
    int Fail(const SCodeNode& node, const std::string& message) {
        return Fail(node, message.c_str());
    }

    // A real condition, or the message at the condition.
    int Condition(const SCodeNode& node, const char* message, double* x) {
        STemp value;
        const int code = Code_Exec_Expression(node, &value.value);
        if (code != kTreeDone) return code;
        if (value.value.Kind() != KIND_REAL) return Fail(node, message);
        *x = value.value.real;
        return kTreeDone;
    }
    static bool SingleTrue(double x) { return static_cast<float>(x) >= 0.5f; }

    int Code_Exec_Call(const SCodeNode& node, VMValue* result) {
        VMValue args[kMaxArguments];
        const int argc = static_cast<int>(node.children.size());
        for (VMValue& arg : args)
            VMValue_SetUndefined(&arg);
        auto release = [&] {
            for (VMValue& arg : args)
                VMValue_Free(&arg);
        };
        for (int i = 0; i < argc && i < kMaxArguments; ++i) {
            const int code = Code_Exec_Expression(node.children[static_cast<size_t>(i)], &args[i]);
            if (code != kTreeDone) {
                release();
                return code;
            }
        }
        const int id = node.id;
        int code = kTreeDone;
        if (id == kFunctionIdScriptExecute ||
            (id >= kFunctionIdScriptBase && id < kFunctionIdExtensionBase)) {
            // script_execute's own form runs the script its first argument names, as bytecode
            // does.
            int script = id - kFunctionIdScriptBase;
            VMValue* callArgs = args;
            int callArgc = argc;
            const bool named = id != kFunctionIdScriptExecute ||
                               VM_TakeScriptExecuteTarget(&script, &callArgs, &callArgc);
            if (!named || !Script_Run(script, self_, other_, callArgc, result, callArgs)) {
                if (!CodeErrorState.errorFlag)
                    site_.Error(node.position, "call to non-existent script");
                code = kTreeError;
            }
        } else if (id >= 0 && id < kFunctionIdScriptBase) {
            // Only a builtin starts from real 0; a script or an extension function gets the
            // value as it stands.
            VMValue_Free(result);
            VMValue_SetReal(result, 0.0);
            if (id < BuiltinFunctionCount) {
                CurrentBuiltin = &BuiltinFunctions[id];
                BuiltinFunctions[id].function(result, self_, other_, argc, args);
            }
        } else if (id >= kFunctionIdExtensionBase) {
            // A failed extension function has recorded its own error.
            if (!VM_CallExtensionFor(id - kFunctionIdExtensionBase, self_, other_, argc, args,
                                     result))
                code = kTreeError;
        }
        release();
        return code;
    }

    int Code_Exec_VariableTarget(const SCodeNode& node, STarget* target) {
        target->id = node.id;
        target->index = 0;
        if (node.kind == kNodeVariableConst) {
            target->instance = node.instance;
            return kTreeDone;
        }
        double x = 0.0;
        int code = Condition(node.children[0], "Wrong type of variable index", &x);
        if (code != kTreeDone) return code;
        target->instance = Real_RoundToInt32(x);
        int32_t indices[2] = {0, 0};
        const size_t count = node.children.size() - 1;
        for (size_t i = 0; i < count && i < 2; ++i) {
            const SCodeNode& child = node.children[i + 1];
            code = Condition(child, "Wrong type of array index", &x);
            if (code != kTreeDone) return code;
            const double rounded = Real_RoundHalfEven(x);
            if (rounded < 0) return Fail(child, "Negative array index");
            if (rounded >= 32000) return Fail(child, "Array index >= 32000");
            indices[i] = static_cast<int32_t>(rounded);
        }
        if (count == 1)
            target->index = indices[0];
        else if (count == 2)
            target->index = indices[0] * 32000 + indices[1];
        return kTreeDone;
    }

    CObjectInstance* SelfRelative(STarget* target) {
        if (target->instance == kTargetNotWritten)
            target->instance = Variable_IsGlobalDeclared(target->id) ? kTargetGlobal : kTargetSelf;
        if (target->instance == kTargetSelf) return self_;
        if (target->instance == kTargetOther) return other_;
        return nullptr;
    }

    bool Read(STarget target, VMValue* value) {
        const SPlainIndex plain;
        if (CObjectInstance* instance = SelfRelative(&target))
            return Variable_GetInstanceVar(instance, target.id, target.index, value);
        switch (target.instance) {
            case kTargetLocal:
                return locals_ && locals_->GetVar(target.id, target.index, value);
            case kTargetGlobal:
                return Variable_GetGlobalVar(target.id, target.index, value);
            case kTargetNoone:
                return false;
            default:
                if (target.instance < 0 && target.instance != kTargetAll) return false;
                return Variable_GetOnTarget(target.instance, target.id, target.index, value);
        }
    }

    // Under the game option bit 0x400000 (the lists' uninitialised-is-error switch) a failed
    // read is real 0; without it, an error.
    static bool FailedReadsAreZero() { return VariableList_UninitialisedIsError(); }

    int ReadFailed(const SCodeNode& node, const STarget& target, VMValue* value) {
        if (FailedReadsAreZero()) {
            VMValue_Free(value);
            VMValue_SetReal(value, 0.0);
            return kTreeDone;
        }
        std::string message = std::string("Unknown variable ") + Code_Variable_GetName(target.id);
        if (target.index != 0) message += " or array index out of bounds";
        return Fail(node, message);
    }

    int Code_Exec_ReadVariable(const SCodeNode& node, VMValue* value) {
        STarget target{};
        const int code = Code_Exec_VariableTarget(node, &target);
        if (code != kTreeDone) return code;
        VMValue_Free(value);
        if (!Read(target, value)) return ReadFailed(node, target, value);
        return kTreeDone;
    }

    bool Store(STarget target, VMValue* value) {
        const SPlainIndex plain;
        if (CObjectInstance* instance = SelfRelative(&target))
            return Variable_SetInstanceVar(instance, target.id, target.index, value);
        switch (target.instance) {
            case kTargetLocal:
                if (!locals_) locals_ = new CVariableList;
                locals_->SetVar(target.id, target.index, value);
                return true;
            case kTargetGlobal:
                Variable_SetGlobalVar(target.id, target.index, value);
                return true;
            default:
                // A target without instances is a recorded error here, not a fatal one.
                if (Variable_CountWriteTargets(target.instance) == 0) return false;
                return Variable_SetOnTargets(target.instance, target.id, target.index, value);
        }
    }

    int Code_Exec_Assign(const SCodeNode& node, VMValue* scratch) {
        const SCodeNode& targetNode = node.children[0];
        STarget target{};
        int code = Code_Exec_VariableTarget(targetNode, &target);
        if (code != kTreeDone) return code;
        STemp value;
        code = Code_Exec_Expression(node.children[1], &value.value);
        if (code != kTreeDone) return code;
        VMValue_Free(scratch);
        if (node.id == kTokAssign) {
            VMValue_Copy(scratch, &value.value);
        } else {
            if (!Read(target, scratch)) {
                if (FailedReadsAreZero()) {
                    VMValue_Free(scratch);
                    VMValue_SetReal(scratch, 0.0);
                    return kTreeDone;
                }
                return ReadFailed(targetNode, target, scratch);
            }
            if (!Code_BinaryOperator(site_.At(node.position), CompoundOperator(node.id), scratch,
                                     &value.value))
                return kTreeError;
        }
        if (!Store(target, scratch)) return Fail(targetNode, "Cannot assign to the variable");
        return kTreeDone;
    }

    int Code_Exec_If(const SCodeNode& node, VMValue* scratch) {
        double x = 0.0;
        const int code = Condition(node.children[0], "Expression expected", &x);
        if (code != kTreeDone) return code;
        if (x > 0.5) return Code_Exec_Statement(node.children[1], scratch);
        if (node.children.size() > 2) return Code_Exec_Statement(node.children[2], scratch);
        return kTreeDone;
    }

    // while, do-until and for: one loop, told apart by the node's kind.
    int Loop(const SCodeNode& node, VMValue* scratch) {
        const bool isFor = node.kind == kNodeFor;
        const bool isDo = node.kind == kNodeDo;
        const SCodeNode& condition =
            isFor ? node.children[1] : (isDo ? node.children[1] : node.children[0]);
        const SCodeNode& body =
            isFor ? node.children[3] : (isDo ? node.children[0] : node.children[1]);
        const char* message = isFor ? "Expression expected" : "bool expression expected";
        if (isFor) {
            const int code = Code_Exec_Statement(node.children[0], scratch);
            if (code != kTreeDone) return code;
        }
        for (;;) {
            double x = 0.0;
            if (!isDo) {
                const int code = Condition(condition, message, &x);
                if (code != kTreeDone) return code;
                if (!SingleTrue(x)) return kTreeDone;
                // A while loop starts each body with no result; a for loop keeps what its
                // start or step left.
                if (!isFor) VMValue_Free(scratch);
            }
            int code = Code_Exec_Statement(body, scratch);
            if (code == kTreeBreak) return kTreeDone;
            if (code != kTreeDone && code != kTreeContinue) return code;
            if (isFor) {
                code = Code_Exec_Statement(node.children[2], scratch);
                if (code != kTreeDone) return code;
            }
            if (isDo) {
                code = Condition(condition, message, &x);
                if (code != kTreeDone) return code;
                if (SingleTrue(x)) return kTreeDone;
            }
        }
    }

    int Code_Exec_Repeat(const SCodeNode& node, VMValue* scratch) {
        double x = 0.0;
        const int code = Condition(node.children[0], "Repeat count must be a number", &x);
        if (code != kTreeDone) return code;
        const double count = Real_RoundHalfEven(x);
        for (double done = 0; done < count; ++done) {
            const int result = Code_Exec_Statement(node.children[1], scratch);
            if (result == kTreeBreak) return kTreeDone;
            if (result != kTreeDone && result != kTreeContinue) return result;
        }
        return kTreeDone;
    }

    int Code_Exec_WithInstance(CObjectInstance* instance, const SCodeNode& body, VMValue* scratch) {
        CObjectInstance* const savedSelf = self_;
        CObjectInstance* const savedOther = other_;
        other_ = self_;
        self_ = instance;
        const int code = Code_Exec_Statement(body, scratch);
        self_ = savedSelf;
        other_ = savedOther;
        return code;
    }

    int Code_Exec_With(const SCodeNode& node, VMValue* scratch) {
        double x = 0.0;
        int code = Condition(node.children[0], "Object id expected", &x);
        if (code != kTreeDone) return code;
        const int32_t target = Real_RoundToInt32(x);
        if (target == kTargetGlobal)
            return Fail(node.children[0], "Cannot use global in with statement.");
        if (target == kTargetLocal)
            return Fail(node.children[0], "Cannot use local in with statement.");
        if (target == kTargetSelf || target == kTargetNotWritten)
            return WithOne(self_, node.children[1], scratch);
        if (target == kTargetOther) return WithOne(other_, node.children[1], scratch);
        IInstanceDirectory* directory = Variable_InstanceDirectory();
        if (!directory) return kTreeDone;
        if (target >= kTargetFirstInstanceId) {
            CObjectInstance* instance = directory->FindById(target);
            if (!instance || !directory->IsActive(instance)) return kTreeDone;
            return WithOne(instance, node.children[1], scratch);
        }
        if (target != kTargetAll && target < 0) return kTreeDone;
        // The list is walked as the bodies run, so an instance an earlier body destroyed or
        // deactivated is passed over when reached.
        SWithWalk walk{this, directory, &node.children[1], scratch, kTreeDone};
        directory->Visit(target == kTargetAll ? EInstanceList::kRoom : EInstanceList::kObject,
                         target, VisitWithBody, &walk);
        return walk.code;
    }

    // One with body for one instance: break ends the with, continue goes on.
    int WithOne(CObjectInstance* instance, const SCodeNode& body, VMValue* scratch) {
        const int code = Code_Exec_WithInstance(instance, body, scratch);
        return code == kTreeBreak || code == kTreeContinue ? kTreeDone : code;
    }

    struct SWithWalk {
        SCodeExecContext* run;
        IInstanceDirectory* directory;
        const SCodeNode* body;
        VMValue* scratch;
        int code;
    };
    static bool VisitWithBody(CObjectInstance* instance, void* context) {
        auto* walk = static_cast<SWithWalk*>(context);
        if (!walk->directory->IsActive(instance)) return true;
        const int code = walk->run->Code_Exec_WithInstance(instance, *walk->body, walk->scratch);
        if (code == kTreeDone || code == kTreeContinue) return true;
        walk->code = code == kTreeBreak ? kTreeDone : code;
        return false;
    }

    static bool CaseMatches(const VMValue& a, const VMValue& b) {
        if (a.kind != b.kind) return false;
        if (a.Kind() == KIND_REAL) return a.real == b.real;
        if (a.Kind() == KIND_STRING)
            return a.str == b.str || std::strcmp(a.str ? a.str : "", b.str ? b.str : "") == 0;
        return false;
    }

    int Code_Exec_Switch(const SCodeNode& node, VMValue* scratch) {
        STemp switched;
        int code = Code_Exec_Expression(node.children[0], &switched.value);
        if (code != kTreeDone) return code;
        size_t start = 0;
        for (size_t i = 1; i < node.children.size() && start == 0; ++i) {
            const SCodeNode& child = node.children[i];
            if (child.kind == kNodeDefault) {
                start = i + 1;
            } else if (child.kind == kNodeCase || child.kind == kNodeCaseConst) {
                STemp value;
                code = Code_Exec_Expression(child.children[0], &value.value);
                if (code != kTreeDone) return code;
                if (CaseMatches(switched.value, value.value)) start = i + 1;
            }
        }
        if (start == 0) return kTreeDone;
        for (size_t i = start; i < node.children.size(); ++i) {
            const SCodeNode& child = node.children[i];
            if (child.kind == kNodeCase || child.kind == kNodeCaseConst ||
                child.kind == kNodeDefault)
                continue;
            code = Code_Exec_Statement(child, scratch);
            if (code == kTreeBreak) return kTreeDone;
            if (code != kTreeDone) return code;
        }
        return kTreeDone;
    }

    SCompileSite site_;
    CObjectInstance* self_;
    CObjectInstance* other_;
    CVariableList* locals_ = nullptr;
};

}  // namespace

bool Tree_Run(CCode* code, CObjectInstance* self, CObjectInstance* other, VMValue* result) {
    const SCompiledTree* tree = Compiler_Tree(code);
    VMValue_Free(result);
    if (!tree) return true;
    if (g_runNesting >= kTreeRunNestingLimit) {
        SCompileSite::Of(code).Error(0, kTreeNestingMessage);
        return false;
    }
    ++g_runNesting;
    SCodeExecContext exec(code, self, other);
    const int outcome = code->kind == eCode_Expression
                            ? exec.Code_Exec_Expression(tree->root, result)
                            : exec.Code_Exec_Program(tree->root, result);
    --g_runNesting;
    return outcome != kTreeError;
}
