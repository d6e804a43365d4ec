// The four compile phases in order, and bytecode generation into the code object.
#include "engine/script/compiler/compiler.h"

#include "engine/code/code_object.h"
#include "engine/script/compiler/bytecode_gen.h"
#include "engine/script/compiler/lexer.h"
#include "engine/script/compiler/name_resolution.h"
#include "engine/script/compiler/parser.h"
#include "engine/script/compiler/tree_pass.h"

// Runs lexing, name conversion, parsing and the tree pass in turn, stopping at the first that
// fails, and then turns the finished tree into bytecode. The tree hangs on the code object between
// the two steps, so building must come before generating. An expression folded to one constant
// skips bytecode: its value goes into the object, whose kind changes.
bool Compiler_BuildTree(CCode* code) {
    const SCompileSite site = SCompileSite::Of(code);
    Compiler_FreeTree(code);
    TLexTokenList lexed;
    if (!Code_Phase1_Lex(site, &lexed)) return false;
    CCodeTokenList tokens;
    const bool converted = Code_Phase2_Convert(site, lexed, &tokens);
    Code_Phase1_Free(&lexed);
    if (!converted) return false;
    auto* tree = new SCompiledTree;
    // Attached before parsing, so a tree left half built by a failure still belongs to the object
    // and Compiler_FreeTree can release it.
    code->tree = tree;
    const bool expression = code->kind == eCode_Expression;
    const bool parsed = expression ? Code_Phase3_ParseExpression(site, tokens, &tree->root)
                                   : Code_Phase3_ParseProgram(site, tokens, &tree->root);
    if (!parsed || !Code_Phase4_Run(site, &tree->root)) return false;
    if (expression && tree->root.IsConstant()) {
        VMValue_Free(&code->constant);
        VMValue_Copy(&code->constant, &tree->root.value);
        code->kind = eCode_Constant;
    }
    return true;
}

void Compiler_GenerateBytecode(CCode* code, VMBuffer** bytecode, VMBuffer** debugLines) {
    *bytecode = nullptr;
    *debugLines = nullptr;
    auto* tree = static_cast<SCompiledTree*>(code->tree);
    // A constant object still has its tree but needs no instructions, so both outputs stay null.
    if (!tree || code->kind == eCode_Constant) return;
    VMCodeGen generator;
    generator.Init();
    generator.OpenBuffers(16, 16);
    if (code->kind == eCode_Expression)
        generator.ExpressionCode(tree->root);
    else
        generator.Program(tree->root);
    // Moved out before Free, since push.s operands index this list while the bytecode is in use.
    tree->strings = std::move(generator.Strings());
    // The generator records no source lines: its debug buffer goes to the object empty.
    generator.TakeBuffers(bytecode, debugLines);
    generator.Free();
}

void Compiler_FreeTree(CCode* code) {
    auto* tree = static_cast<SCompiledTree*>(code->tree);
    if (!tree) return;
    // The root is a member of SCompiledTree, so only its contents are freed here.
    Code_FreeTree(&tree->root, false);
    delete tree;
    code->tree = nullptr;
}

void Code_Phase_Free() {}

const SCompiledTree* Compiler_Tree(const CCode* code) {
    return static_cast<const SCompiledTree*>(code->tree);
}
