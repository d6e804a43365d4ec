// The code tree: one node per statement or expression, children owned inline in order.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/code/vm_value.h"

enum ENodeKind : int32_t {
    kNodeEmptyProgram = -2,
    kNodeEmpty = -1,
    kNodeConstant = 5,
    kNodeCall = 6,
    kNodeVariable = 7,
    kNodeVariableConst = 8,  // constant instance, made by the tree pass
    kNodeIf = 13,
    kNodeWhile = 16,
    kNodeDo = 17,
    kNodeFor = 18,
    kNodeRepeat = 20,
    kNodeExit = 21,
    kNodeBreak = 22,
    kNodeContinue = 23,
    kNodeWith = 24,
    kNodeReturn = 25,
    kNodeSwitch = 26,
    kNodeCase = 27,
    kNodeDefault = 28,
    kNodeVar = 29,
    kNodeGlobalVar = 30,
    kNodeCaseConst = 31,  // case label with a constant, made by the tree pass
    kNodeAssign = 101,
    kNodeBlock = 1000,
    kNodeUnary = 1010,
    kNodeBinary = 1011,
};

struct SCodeNode {
    int32_t kind = kNodeEmpty;
    int32_t id = 0;        // operator token, function id or variable id
    int32_t instance = 0;  // kind 8: the constant instance
    VMValue value{};       // kind 5: the constant (owned)
    int32_t position = 0;  // byte offset of the token it was built from
    int32_t height = 1;    // levels of nodes from here to the deepest leaf
    std::vector<SCodeNode> children;

    SCodeNode() { VMValue_SetUndefined(&value); }
    ~SCodeNode() { VMValue_Free(&value); }
    SCodeNode(SCodeNode&& other) noexcept { MoveFrom(other); }
    SCodeNode& operator=(SCodeNode&& other) noexcept {
        if (this != &other) {
            VMValue_Free(&value);
            MoveFrom(other);
        }
        return *this;
    }
    SCodeNode(const SCodeNode&) = delete;
    SCodeNode& operator=(const SCodeNode&) = delete;

    // Becomes a constant holding a copy of the value (a string gets its own text).
    void BecomeConstant(const VMValue* constant) {
        VMValue_Free(&value);
        VMValue_Copy(&value, constant);
        kind = kNodeConstant;
        children.clear();
        height = 1;
    }
    void SetReal(double x) {
        VMValue_Free(&value);
        VMValue_SetReal(&value, x);
    }
    // Height from the children, after they are in place.
    void UpdateHeight() {
        height = 1;
        for (const SCodeNode& child : children)
            if (child.height + 1 > height) height = child.height + 1;
    }
    bool IsConstant() const { return kind == kNodeConstant; }
    bool IsRealConstant() const { return kind == kNodeConstant && value.Kind() == KIND_REAL; }

private:
    void MoveFrom(SCodeNode& other) {
        kind = other.kind;
        id = other.id;
        instance = other.instance;
        value = other.value;
        VMValue_SetUndefined(&other.value);
        position = other.position;
        height = other.height;
        children = std::move(other.children);
    }
};

// Frees the value of every node below root and its own, children before parents; root itself
// too when asked (it must then have been made with new).
void Code_FreeTree(SCodeNode* root, bool freeRoot);
// Back to an empty statement at a position, dropping the tree below the node.
void Code_ResetNode(SCodeNode* node, int32_t position);
// A deep copy: children recursively, the value by kind.
void Code_Node_Copy(SCodeNode* dst, const SCodeNode& src);
