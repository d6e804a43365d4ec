// The tree pass, post-order: children first, so folding works from the leaves up.
#include "engine/script/compiler/tree_pass.h"

#include <algorithm>
#include <vector>

#include "engine/code/value_rules.h"

namespace {

// Simplifies the parsed tree in place, in one walk that finishes the children before their parent.
// Constant operators become constants, case labels with a constant value get their own kind, and
// plain variables with a constant instance store it in the node. Names declared by var collect in
// locals_ as the walk meets them, so source order decides which uses count as local. An error flag
// stops the walk.
class CTreePass {
public:
    explicit CTreePass(const SCompileSite& site) : site_(site) {}

    void Code_Phase4_Walk(SCodeNode* node) {
        // Recursion goes as deep as the tree, which the parser's height limit keeps bounded.
        for (SCodeNode& child : node->children) {
            if (CodeErrorState.errorFlag) return;
            Code_Phase4_Walk(&child);
        }
        if (CodeErrorState.errorFlag) return;
        switch (node->kind) {
            case kNodeVar:
                Code_Phase4_NoteLocals(*node);
                break;
            case kNodeVariable:
                Variable(node);
                break;
            case kNodeUnary:
                if (node->children[0].IsConstant()) Code_Phase4_FoldUnary(node);
                break;
            case kNodeBinary:
                if (node->children[0].IsConstant() && node->children[1].IsConstant())
                    Code_Phase4_FoldBinary(node);
                break;
            case kNodeCase:
                // The label is folded already, so "case 1 + 2:" qualifies too.
                if (!node->children.empty() && node->children[0].IsConstant())
                    node->kind = kNodeCaseConst;
                break;
            default:
                break;
        }
    }

private:
    // Not scoped: a declaration marks the name for every later use.
    void Code_Phase4_NoteLocals(const SCodeNode& declaration) {
        for (const SCodeNode& name : declaration.children)
            locals_.push_back(name.id);
    }

    bool Code_Phase4_IsLocal(int32_t id) const {
        return std::find(locals_.begin(), locals_.end(), id) != locals_.end();
    }

    void Variable(SCodeNode* node) {
        SCodeNode& instance = node->children[0];
        // Must come before the conversion below, so that a local stores -7 as its instance.
        if (instance.IsRealConstant() && instance.value.real == -6.0 &&
            Code_Phase4_IsLocal(node->id))
            instance.SetReal(-7.0);
        // Indexed variables and computed instances stay kNodeVariable.
        if (!instance.IsConstant() || node->children.size() != 1) return;
        if (instance.value.Kind() != KIND_REAL) {
            site_.Error(instance.position, "Left hand side must be a real value.");
            return;
        }
        node->kind = kNodeVariableConst;
        node->instance = Real_RoundToInt32(instance.value.real);
    }

    void Code_Phase4_FoldUnary(SCodeNode* node) {
        VMValue value;
        // The operator overwrites its operand with the result, so it works on a copy.
        VMValue_Copy(&value, &node->children[0].value);
        if (Code_UnaryOperator(site_.At(node->children[0].position), node->id, &value))
            node->BecomeConstant(&value);
        VMValue_Free(&value);
    }

    void Code_Phase4_FoldBinary(SCodeNode* node) {
        VMValue left;
        VMValue_Copy(&left, &node->children[0].value);
        const SCodeNode& right = node->children[1];
        // "1 + 2 * 3" folds to 7, but "a + 1 + 2" stays, as its left side is a + 1.
        if (Code_BinaryOperator(site_.At(right.position), node->id, &left, &right.value))
            node->BecomeConstant(&left);
        VMValue_Free(&left);
    }

    const SCompileSite& site_;
    std::vector<int32_t> locals_;
};

}  // namespace

bool Code_Phase4_Run(const SCompileSite& site, SCodeNode* root) {
    CodeErrorState.errorFlag = false;
    // A new pass object for each run, so locals never carry over.
    CTreePass(site).Code_Phase4_Walk(root);
    return !CodeErrorState.errorFlag;
}
