// Parser, name resolution and tree pass: tree shapes, precedence, folding, local and
// constant instances, and the syntax errors with their texts.
#include <gtest/gtest.h>

#include <string>

#include "engine/code/constants.h"
#include "engine/script/compiler/code_node.h"
#include "engine/script/compiler/compile_tokens.h"
#include "engine/script/compiler/compiler.h"
#include "tests/script/script_test_support.h"

namespace {

class ParserTest : public ScriptEngineTest {
protected:
    // Compiles and returns the root; null with the error text in CodeErrorState on failure.
    const SCodeNode* Compile(const char* text, bool expression = false) {
        code_ = std::make_unique<CCode>(text, expression);
        if (!code_->Compile("test")) return nullptr;
        const SCompiledTree* tree = Compiler_Tree(code_.get());
        return tree ? &tree->root : nullptr;
    }
    std::string ErrorOf(const char* text) {
        Code_Error_Reset();
        EXPECT_EQ(Compile(text), nullptr) << text;
        return CodeErrorState.errorText;
    }
    void TearDown() override {
        code_.reset();
        ScriptEngineTest::TearDown();
    }
    std::unique_ptr<CCode> code_;
};

TEST_F(ParserTest, OperatorLevelsGroupAsTheGrammarSays) {
    // a < b and c  ->  (a < b) and c
    const SCodeNode* root = Compile("r = a < b and c");
    ASSERT_NE(root, nullptr);
    const SCodeNode& value = root->children[0].children[1];
    EXPECT_EQ(value.id, kTokLogicalAnd);
    EXPECT_EQ(value.children[0].id, kTokLess);
    // a | b == c  ->  (a | b) == c
    root = Compile("r = a | b == c");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->children[0].children[1].id, kTokEqual);
    EXPECT_EQ(root->children[0].children[1].children[0].id, kTokBitOr);
    // a = b = c assigns the comparison of b and c
    root = Compile("a = b = c");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->children[0].kind, kNodeAssign);
    EXPECT_EQ(root->children[0].children[1].kind, kNodeBinary);
    EXPECT_EQ(root->children[0].children[1].id, kTokAssign);
    // -a * b: the minus applies to a alone
    root = Compile("r = -a * b");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->children[0].children[1].id, kTokTimes);
    EXPECT_EQ(root->children[0].children[1].children[0].kind, kNodeUnary);
}

TEST_F(ParserTest, ProgramsBlocksAndEquivalentForms) {
    const SCodeNode* root = Compile("");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->kind, kNodeEmptyProgram);
    root = Compile("{ }");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->kind, kNodeBlock);
    EXPECT_TRUE(root->children.empty());
    root = Compile("a = 1 { b = 2 }");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->children.size(), 2u);
    root = Compile("var a b, c; a = 1");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->children[0].children.size(), 3u);
}

// A copied tree owns its own nodes and texts: it outlives the tree it was copied from.
TEST_F(ParserTest, ACopiedNodeOwnsItsChildrenAndTexts) {
    SCodeNode copy;
    {
        const SCodeNode* root = Compile("r = \"text\"; q[2, 3] = r");
        ASSERT_NE(root, nullptr) << CodeErrorState.errorText;
        Code_Node_Copy(&copy, *root);
        code_.reset();
    }
    ASSERT_EQ(copy.kind, kNodeBlock);
    ASSERT_EQ(copy.children.size(), 2u);
    const SCodeNode& text = copy.children[0].children[1];
    ASSERT_EQ(text.kind, kNodeConstant);
    EXPECT_STREQ(text.value.str, "text");
    const SCodeNode& target = copy.children[1].children[0];
    EXPECT_EQ(target.children.size(), 3u) << "the instance and both indices";
}

TEST_F(ParserTest, FoldingAndConstantExpressions) {
    EXPECT_NE(Compile("2 * 3", true), nullptr);
    EXPECT_EQ(code_->kind, eCode_Constant);
    EXPECT_EQ(code_->constant.real, 6.0);
    EXPECT_NE(Compile("1 2", true), nullptr);
    EXPECT_EQ(code_->kind, eCode_Constant);
    EXPECT_EQ(code_->constant.real, 1.0);
    EXPECT_NE(Compile("", true), nullptr);
    EXPECT_EQ(code_->constant.real, 0.0);
    EXPECT_NE(Compile("\"a\" + \"b\"", true), nullptr);
    ASSERT_EQ(code_->constant.Kind(), KIND_STRING);
    EXPECT_STREQ(code_->constant.str, "ab");
    EXPECT_NE(Compile("pi", true), nullptr);
    EXPECT_EQ(code_->constant.real, 3.1415927410125732);
    const SCodeNode* root = Compile("r = 2 * 3 + 1");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->children[0].children[1].kind, kNodeConstant);
    EXPECT_EQ(root->children[0].children[1].value.real, 7.0);
}

TEST_F(ParserTest, TreePassMarksLocalsAndConstantInstances) {
    const SCodeNode* root =
        Compile("i = 0; var i; i = 1; global.g = 2; (1 + 2).h = 3; other.a[2] = 4");
    ASSERT_NE(root, nullptr);
    const auto& statements = root->children;
    EXPECT_EQ(statements[0].children[0].kind, kNodeVariableConst);
    EXPECT_EQ(statements[0].children[0].instance, -6);
    EXPECT_EQ(statements[2].children[0].instance, -7);
    EXPECT_EQ(statements[3].children[0].instance, -5);
    EXPECT_EQ(statements[4].children[0].instance, 3);
    EXPECT_EQ(statements[5].children[0].kind, kNodeVariable);
    // A builtin name resolves to its table index; constants are not variables.
    root = Compile("r = test_builtin + self");
    ASSERT_NE(root, nullptr);
    EXPECT_LT(root->children[0].children[1].children[0].id, 10000);
}

// A declaration inside a block marks the name local for the rest of the code, past the block;
// a case label whose value is constant, folded ones included, is marked constant.
TEST_F(ParserTest, TreePassLocalsOutliveTheirBlockAndConstantCasesAreMarked) {
    const SCodeNode* root =
        Compile("if (1) { var j; } j = 2; switch (j) { case 1 + 1: j = 3; case k: j = 4 }");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->children[1].children[0].kind, kNodeVariableConst);
    EXPECT_EQ(root->children[1].children[0].instance, -7);
    const SCodeNode& cases = root->children[2];
    EXPECT_EQ(cases.children[1].kind, kNodeCaseConst);
    EXPECT_EQ(cases.children[1].children[0].value.real, 2.0);
    EXPECT_EQ(cases.children[3].kind, kNodeCase);
}

TEST_F(ParserTest, SyntaxErrorsGiveTheirTexts) {
    struct SCase {
        const char* text;
        const char* message;
    };
    const SCase cases[] = {
        {"x = (1", "Symbol ) expected."},
        {"x = ", "Unexpected symbol in expression."},
        {"x = )", "Unexpected symbol in expression."},
        {"{ a = 1 } b = 2", "Program ends before end of the code."},
        {"for (;;) x = 1", "Unexpected symbol in expression."},
        {"for x = 1", "Symbol ( expected."},
        {"do x = 1", "Keyword until expected."},
        {"x[1, 2, 3] = 0", "Only 1- and 2-dimensional arrays are supported."},
        {"x[1 2] = 0", "Symbol , or ] expected."},
        {"x[1 = 0", "Symbol ] expected."},
        {"5 = 3", "Variable name expected."},
        {"x 5", "Assignment operator expected."},
        {"var test_builtin", "Cannot redeclare a builtin variable."},
        {"switch (1) x = 1", "Symbol {  expected."},
        {"{ x = 1", "Symbol  } expected."},
        {"case 1 x = 2", "Symbol : expected."},
        {"test_sum(1 2)", "Symbol , or ) expected."},
        {"test_sum(1", "Symbol ) expected."},
        {"test_sum(", "Symbol ) expected."},
        {"test_sum(1,", "Symbol ) expected."},
        {"x[", "Symbol ] expected."},
        {"x[1,", "Symbol ] expected."},
        {"test_pair(1)", "Wrong number of arguments to function or script."},
        {"test_sum(1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17)",
         "Wrong number of arguments to function or script."},
        {"nothing_here(1)", "Unknown function or script: nothing_here"},
        {"x = \"a\" - 1", ""},  // the operator's own message; only failure is checked
        {"x = \"a\".b", "Left hand side must be a real value."},
        {"x = 1 / 0", "Division by 0."},  // constants fold, so the compile fails, not the run
        {"if", "Unexpected symbol in expression."},
    };
    for (const SCase& c : cases) {
        const std::string error = ErrorOf(c.text);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST_F(ParserTest, DeepNestingIsACompileErrorNotACrash) {
    const std::string parens = "x = " + std::string(5000, '(') + "1" + std::string(5000, ')');
    std::string chain = "x = 1";
    for (int i = 0; i < 5000; ++i)
        chain += " + y";
    const std::string blocks = std::string(5000, '{') + std::string(5000, '}');
    std::string unary = "x = ";
    unary += std::string(5000, '-') + "y";
    std::string ifs;
    for (int i = 0; i < 5000; ++i)
        ifs += "if y ";
    ifs += "x = 1";
    for (const std::string& text : {parens, chain, blocks, unary, ifs})
        EXPECT_NE(ErrorOf(text.c_str()).find("Code is nested too deeply."), std::string::npos)
            << text.substr(0, 20);
    // Nesting within the limit still compiles.
    const std::string fine = "x = " + std::string(100, '(') + "1" + std::string(100, ')');
    EXPECT_NE(Compile(fine.c_str()), nullptr);
}

TEST_F(ParserTest, CompileErrorsNameLineAndPosition) {
    EXPECT_EQ(ErrorOf("a = 1\nb = (2"),
              "Error in code at line 2:\n   b = (2\n\nat position 7: Symbol ) expected.");
}

// Code compiled at run time reads the runner's constants and the game's asset names: an asset
// name wins over a constant of the same name, a constant's name matches only in its own case
// (a capitalised one is a variable, so it takes an assignment), and a name followed by an
// opening parenthesis is still a call.
TEST_F(ParserTest, AssetNamesAndTheConstantTableBecomeConstants) {
    Code_Constant_SetAssetFinder(EConstantAssetKind::kObject, [](const char* name) {
        return std::string(name) == "oThing" ? 7 : std::string(name) == "c_red" ? 9 : -1;
    });
    ASSERT_TRUE(
        Run("a = c_white; b = vk_left; c = oThing; d = c_red; "
            "VK_LEFT = 3; e = VK_LEFT; f = global; g = test_sum(ev_gui, 1)"))
        << CodeErrorState.errorText;
    const struct {
        const char* variable;
        double value;
    } expected[] = {{"a", 16777215}, {"b", 37}, {"c", 7}, {"d", 9}, {"e", 3}, {"f", -5}, {"g", 65}};
    for (const auto& [variable, value] : expected)
        EXPECT_EQ(ReadReal(variable), value) << variable;
    EXPECT_NE(ErrorOf("vk_left = 3"), "") << "a constant takes no assignment";
    Code_Constant_SetAssetFinder(EConstantAssetKind::kObject, nullptr);
}

// The compiler knows no names of its own: what the constant table lacks is a variable, even
// a name the runner registers at start-up.
TEST_F(ParserTest, ANameTheConstantTableLacksIsAVariable) {
    Code_Constant_FreeAll();
    ASSERT_TRUE(Run("true = 4; pi = 5; a = true + pi")) << CodeErrorState.errorText;
    EXPECT_EQ(ReadReal("a"), 9);
}

}  // namespace
