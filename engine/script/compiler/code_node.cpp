// Deep copies of code-tree nodes.
#include "engine/script/compiler/code_node.h"

void Code_Node_Copy(SCodeNode* dst, const SCodeNode& src) {
    dst->Reset(src.position);
    dst->kind = src.kind;
    dst->id = src.id;
    dst->instance = src.instance;
    VMValue_Copy(&dst->value, &src.value);
    dst->height = src.height;
    dst->children.resize(src.children.size());
    for (size_t i = 0; i < src.children.size(); ++i)
        Code_Node_Copy(&dst->children[i], src.children[i]);
}
