// Freeing, resetting and deep copies of code-tree nodes.
#include "engine/script/compiler/code_node.h"

// A copy runs through the reset and the reset through the free, so old children and an owned value
// are released before new fields go in.
void Code_FreeTree(SCodeNode* root, bool freeRoot) {
    root->children.clear();
    VMValue_Free(&root->value);
    if (freeRoot) delete root;
}

void Code_ResetNode(SCodeNode* node, int32_t position) {
    Code_FreeTree(node, false);
    node->kind = kNodeEmpty;
    node->id = 0;
    node->instance = 0;
    node->position = position;
    node->height = 1;
}

void Code_Node_Copy(SCodeNode* dst, const SCodeNode& src) {
    // The reset destroys dst's old subtree first, so src must not be dst or lie below it.
    Code_ResetNode(dst, src.position);
    dst->kind = src.kind;
    dst->id = src.id;
    dst->instance = src.instance;
    VMValue_Copy(&dst->value, &src.value);
    dst->height = src.height;
    dst->children.resize(src.children.size());
    for (size_t i = 0; i < src.children.size(); ++i)
        Code_Node_Copy(&dst->children[i], src.children[i]);
}
