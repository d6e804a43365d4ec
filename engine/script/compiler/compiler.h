// The runtime compiler's entry: text to code tree (lexer, name resolution, parser, tree
// pass) and the tree to bytecode; the tree stays with the code object.
#pragma once

#include <string>
#include <vector>

#include "engine/script/compiler/code_node.h"

class CCode;
class VMBuffer;

// What a compiled code object keeps in CCode::tree.
struct SCompiledTree {
    SCodeNode root;
    std::vector<std::string> strings;  // string constants of the bytecode, by push.s operand
};

// Builds code->tree; an expression that folds to a constant makes the object a constant
// code object. False after recording the compile error.
bool Compiler_BuildTree(CCode* code);
// Bytecode of the built tree (null when it has no instructions); no debug line table.
void Compiler_GenerateBytecode(CCode* code, VMBuffer** bytecode, VMBuffer** debugLines);
void Compiler_FreeTree(CCode* code);

const SCompiledTree* Compiler_Tree(const CCode* code);

// The compiler's shut-down step: every compile frees what it made, so nothing is left.
void Code_Phase_Free();
