// The parser's rules: statements, the expression levels, calls and variables.
#include "engine/script/compiler/parser.h"

#include "engine/code/code_function.h"
#include "engine/variable/code_variable.h"

namespace {

// Turns the resolved token list into a tree of SCodeNode by recursive descent, with one method for
// each grammar rule. A rule takes the index of its first token and the node to fill, and returns
// the index where reading goes on. Failure travels through the shared CodeErrorState.errorFlag and
// not through the returned index, so a rule tests Failed() before it reads further. Statements
// call down into expressions, whose six binary levels pass through Level to Dot and Primary;
// parentheses, arguments and array indices lead back up to the loosest level. Both entry points
// clear the flag, run a CParser for that one call and report the flag.
constexpr int kMaxArguments = 16;

class CParser {
public:
    // Site and tokens are held by reference, so both must outlive the parser. The list needs at
    // least its end token: At() moves an index past the end back to the last entry, which lets
    // rules look at i + 1 without a check.
    CParser(const SCompileSite& site, const CCodeTokenList& tokens)
        : site_(site), tokens_(tokens) {}

    int Code_Phase3_Program(int i, SCodeNode* node) {
        Code_ResetNode(node, Pos(i));
        if (Kind(i) == kTokEnd) {
            node->kind = kNodeEmptyProgram;
            return i;
        }
        // Code that opens with "{" is that one block and nothing more, so "{ a = 1 } b = 2" fails
        // at b. "a = 1 { b = 2 }" takes the loop below instead and parses.
        if (Kind(i) == kTokBegin) {
            i = Code_Phase3_Block(i, node);
            if (!Failed() && Kind(i) != kTokEnd) Error(i, "Program ends before end of the code.");
            return i;
        }
        node->kind = kNodeBlock;
        while (!Failed() && Kind(i) != kTokEnd) {
            node->children.emplace_back();
            i = Code_Phase3_Statement(i, &node->children.back());
        }
        Finish(node, i);
        return i;
    }

    int Code_Phase3_Expression(int i, SCodeNode* node) {
        return Level(i, node, 1, &CParser::Code_Phase3_Compare);
    }

private:
    // Counts one active Statement or Primary call and gives it back on every return path.
    // Parentheses create no node, so this count, not the tree height, is what limits them.
    struct SDepth {
        explicit SDepth(CParser* parser) : parser_(parser) { ++parser_->depth_; }
        ~SDepth() { --parser_->depth_; }
        CParser* parser_;
    };

    int32_t Kind(int i) const { return tokens_.At(i).kind; }
    int32_t Pos(int i) const { return tokens_.At(i).position; }
    bool Failed() const { return CodeErrorState.errorFlag; }
    void Error(int i, const char* message) const { site_.Error(Pos(i), message); }

    // Records the node's height; code nested past the limit fails here.
    void Finish(SCodeNode* node, int i) {
        // Runs once the children are in place. Operator and dot chains are built in loops that
        // leave depth_ flat, so only this height test stops a long chain from becoming a tree too
        // deep for a recursive pass.
        node->UpdateHeight();
        if (node->height > kParseNestingLimit) Error(i, kNestingMessage);
    }
    // The 400th nested call still passes and the 401st fails. One level of parentheses goes
    // through 14 calls from Expression to Primary, so raising the limit costs much more stack than
    // the number suggests.
    bool TooDeep(int i) {
        if (depth_ <= kParseNestingLimit) return false;
        Error(i, kNestingMessage);
        return true;
    }

    // The pointer is good only until the next AddChild on the same parent, because growing the
    // vector can move its elements. Finish with one child before adding another.
    SCodeNode* AddChild(SCodeNode* node) {
        node->children.emplace_back();
        return &node->children.back();
    }

    // The node is reset before the depth test, so even a refused statement leaves it in a defined
    // state. The rules called from here may return without Finish, since it runs below for
    // whichever kind was parsed.
    int Code_Phase3_Statement(int i, SCodeNode* node) {
        SDepth depth(this);
        Code_ResetNode(node, Pos(i));
        if (TooDeep(i)) return i;
        switch (Kind(i)) {
            case kTokFunction:
                i = Code_Phase3_Call(i, node);
                break;
            case kTokBegin:
                i = Code_Phase3_Block(i, node);
                break;
            case kTokIf:
                i = Code_Phase3_If(i, node);
                break;
            case kTokWhile:
                i = Code_Phase3_While(i, node);
                break;
            case kTokWith:
                i = Code_Phase3_With(i, node);
                break;
            case kTokDo:
                i = Code_Phase3_Do(i, node);
                break;
            case kTokFor:
                i = Code_Phase3_For(i, node);
                break;
            case kTokRepeat:
                i = Code_Phase3_Repeat(i, node);
                break;
            case kTokExit:
            case kTokBreak:
            case kTokContinue:
                // The token kind is stored directly as the node kind, so these three token values
                // must stay distinct from the kNode values.
                node->kind = Kind(i);
                node->position = Pos(i + 1);
                ++i;
                break;
            case kTokReturn:
                i = Code_Phase3_Return(i, node);
                break;
            case kTokSwitch:
                i = Code_Phase3_Switch(i, node);
                break;
            case kTokCase:
                i = Code_Phase3_Case(i, node);
                break;
            case kTokDefault:
                i = Code_Phase3_Default(i, node);
                break;
            case kTokVar:
                i = Code_Phase3_Var(i, node);
                break;
            case kTokGlobalVar:
                i = Code_Phase3_GlobalVar(i, node);
                break;
            case kTokSemicolon:
                node->kind = kNodeEmpty;
                ++i;
                break;
            // Reached where a statement is required but the code stops, as after "if a". Block and
            // Switch test for the end themselves first, to report the missing brace instead.
            case kTokEnd:
                Error(i, "Unexpected end of code reached.");
                return i;
            default:
                i = Code_Phase3_Assignment(i, node);
                break;
        }
        if (Failed()) return i;
        Finish(node, i);
        // Swallowing the semicolons here is what lets "if a b = 1; else c = 2" and "do a = 1;
        // until b" work: the caller then sees the else or until directly.
        while (Kind(i) == kTokSemicolon)
            ++i;
        return i;
    }

    int Code_Phase3_Block(int i, SCodeNode* node) {
        Code_ResetNode(node, Pos(i));
        node->kind = kNodeBlock;
        ++i;
        // A failed statement can return the index it was given, so without the Failed() test this
        // loop would add children forever.
        while (!Failed() && Kind(i) != kTokEndBlock) {
            if (Kind(i) == kTokEnd) {
                Error(i, "Symbol  } expected.");
                return i;
            }
            i = Code_Phase3_Statement(i, AddChild(node));
        }
        if (Failed()) return i;
        Finish(node, i);
        return i + 1;
    }

    // Children are the condition, the statement and, if present, the else statement. A node with
    // two children therefore has no else.
    int Code_Phase3_If(int i, SCodeNode* node) {
        node->kind = kNodeIf;
        node->position = Pos(i + 1);
        i = Code_Phase3_Expression(i + 1, AddChild(node));
        if (Failed()) return i;
        if (Kind(i) == kTokThen) ++i;
        i = Code_Phase3_Statement(i, AddChild(node));
        if (Failed()) return i;
        // In nested ifs the inner one gets here first, so an else belongs to the nearest if.
        if (Kind(i) == kTokElse) i = Code_Phase3_Statement(i + 1, AddChild(node));
        return i;
    }

    int Code_Phase3_While(int i, SCodeNode* node) { return ExpressionDoStatement(i, node); }
    int Code_Phase3_With(int i, SCodeNode* node) { return ExpressionDoStatement(i, node); }
    // "while" and "with": the keyword, an expression, an optional "do" and the statement.
    int ExpressionDoStatement(int i, SCodeNode* node) {
        node->kind = Kind(i) == kTokWhile ? kNodeWhile : kNodeWith;
        node->position = Pos(i + 1);
        i = Code_Phase3_Expression(i + 1, AddChild(node));
        if (Failed()) return i;
        if (Kind(i) == kTokDo) ++i;
        return Code_Phase3_Statement(i, AddChild(node));
    }

    // Unlike while and with, no "do" is skipped after the count; one found there starts a do-until
    // statement as the body.
    int Code_Phase3_Repeat(int i, SCodeNode* node) {
        node->kind = kNodeRepeat;
        node->position = Pos(i + 1);
        i = Code_Phase3_Expression(i + 1, AddChild(node));
        if (Failed()) return i;
        return Code_Phase3_Statement(i, AddChild(node));
    }

    // The expression is required: "return;" fails in Primary at the semicolon.
    int Code_Phase3_Return(int i, SCodeNode* node) {
        node->kind = kNodeReturn;
        node->position = Pos(i + 1);
        return Code_Phase3_Expression(i + 1, AddChild(node));
    }

    // A label is a statement of its own with the expression as its only child. The statements
    // after it become its siblings in the switch node, not its children.
    int Code_Phase3_Case(int i, SCodeNode* node) {
        node->kind = kNodeCase;
        node->position = Pos(i + 1);
        i = Code_Phase3_Expression(i + 1, AddChild(node));
        if (Failed()) return i;
        if (Kind(i) != kTokColon) {
            Error(i, "Symbol : expected.");
            return i;
        }
        return i + 1;
    }

    int Code_Phase3_Default(int i, SCodeNode* node) {
        node->kind = kNodeDefault;
        node->position = Pos(i + 1);
        if (Kind(i + 1) != kTokColon) {
            Error(i + 1, "Symbol : expected.");
            return i;
        }
        return i + 2;
    }

    // Children are in source order, the body first and the until expression second.
    int Code_Phase3_Do(int i, SCodeNode* node) {
        node->kind = kNodeDo;
        node->position = Pos(i + 1);
        i = Code_Phase3_Statement(i + 1, AddChild(node));
        if (Failed()) return i;
        if (Kind(i) != kTokUntil) {
            Error(i, "Keyword until expected.");
            return i;
        }
        return Code_Phase3_Expression(i + 1, AddChild(node));
    }

    // Children are the start statement, the condition, the step and the body, in that order. In
    // "for (i = 0; i < 10; i += 1) x = i" the step ends at ")" by itself, because an expression
    // stops at the first token that is no operator.
    int Code_Phase3_For(int i, SCodeNode* node) {
        node->kind = kNodeFor;
        node->position = Pos(i + 1);
        if (Kind(i + 1) != kTokOpenParen) {
            Error(i + 1, "Symbol ( expected.");
            return i + 1;
        }
        i = Code_Phase3_Statement(i + 2, AddChild(node));
        if (Failed()) return i;
        if (Kind(i) == kTokSemicolon) ++i;
        i = Code_Phase3_Expression(i, AddChild(node));
        if (Failed()) return i;
        if (Kind(i) == kTokSemicolon) ++i;
        i = Code_Phase3_Statement(i, AddChild(node));
        if (Failed()) return i;
        if (Kind(i) != kTokCloseParen) {
            Error(i, "Symbol ) expected.");
            return i;
        }
        return Code_Phase3_Statement(i + 1, AddChild(node));
    }

    // The first child is the value switched on; labels and statements follow in one flat list, in
    // source order.
    int Code_Phase3_Switch(int i, SCodeNode* node) {
        node->kind = kNodeSwitch;
        node->position = Pos(i + 1);
        i = Code_Phase3_Expression(i + 1, AddChild(node));
        if (Failed()) return i;
        if (Kind(i) != kTokBegin) {
            Error(i, "Symbol {  expected.");
            return i;
        }
        ++i;
        while (!Failed() && Kind(i) != kTokEndBlock) {
            if (Kind(i) == kTokEnd) {
                Error(i, "Symbol  } expected.");
                return i;
            }
            i = Code_Phase3_Statement(i, AddChild(node));
        }
        return Failed() ? i : i + 1;
    }

    int Code_Phase3_Var(int i, SCodeNode* node) { return Declaration(i, node); }
    int Code_Phase3_GlobalVar(int i, SCodeNode* node) { return Declaration(i, node); }
    // "var" and "globalvar": the keyword, then variable names, each optionally followed by ",".
    int Declaration(int i, SCodeNode* node) {
        node->kind = Kind(i) == kTokVar ? kNodeVar : kNodeGlobalVar;
        node->position = Pos(i + 1);
        ++i;
        while (Kind(i) == kTokVariable) {
            const SCodeToken& token = tokens_.At(i);
            // Ids below kVariableNamedBase belong to builtin variables, which must not be declared
            // again.
            if (token.id < kVariableNamedBase) {
                Error(i, "Cannot redeclare a builtin variable.");
                return i;
            }
            SCodeNode* name = AddChild(node);
            Code_ResetNode(name, token.position);
            // Only the id matters to the tree pass, which reads it from the children of a var
            // node; the value is a plain 0.
            name->kind = kNodeConstant;
            name->id = token.id;
            name->SetReal(0.0);
            ++i;
            // The comma is optional, so "var a b" declares both names, and a list needs a
            // semicolon before a statement that starts with a variable.
            if (Kind(i) == kTokComma) ++i;
        }
        return i;
    }

    int Code_Phase3_Assignment(int i, SCodeNode* node) {
        const int start = i;
        SCodeNode* target = AddChild(node);
        // The target is parsed by Dot and not by Expression, because "=" is also a comparison
        // operator: Expression would read "a = 1" whole as a comparison. On the right-hand side
        // that reading is wanted, so "a = b = c" assigns the result of comparing b with c.
        i = Code_Phase3_Dot(i, target);
        if (Failed()) return i;
        if (target->kind != kNodeVariable) {
            Error(start, "Variable name expected.");
            return i;
        }
        const int32_t op = Kind(i);
        // Both range tests depend on the order of the token values, so a new assignment operator
        // must lie inside one of the ranges.
        const bool assignment = (op >= kTokAssign && op <= kTokDivAssign) ||
                                (op >= kTokOrAssign && op <= kTokXorAssign);
        if (!assignment) {
            Error(i, "Assignment operator expected.");
            return i;
        }
        node->kind = kNodeAssign;
        node->id = op;
        return Code_Phase3_Expression(i + 1, AddChild(node));
    }

    // Serves both as a statement and inside expressions. The children are the arguments alone, in
    // order, so their number is the argument count.
    int Code_Phase3_Call(int i, SCodeNode* node) {
        Code_ResetNode(node, Pos(i));
        if (Kind(i) != kTokFunction) {
            Error(i, "Function name expected.");
            return i;
        }
        node->kind = kNodeCall;
        node->id = tokens_.At(i).id;
        ++i;
        if (Kind(i) != kTokOpenParen) {
            Error(i, "Symbol ( expected.");
            return i;
        }
        ++i;
        if (Kind(i) != kTokCloseParen) {
            // After a comma another argument must follow: "f(1,)" fails in Primary at the ")".
            for (;;) {
                // The code ending where an argument should start is a missing ")".
                if (Kind(i) == kTokEnd) {
                    Error(i, "Symbol ) expected.");
                    return i;
                }
                i = Code_Phase3_Expression(i, AddChild(node));
                if (Failed()) return i;
                if (Kind(i) == kTokComma) {
                    ++i;
                    continue;
                }
                if (Kind(i) == kTokCloseParen) break;
                Error(i, Kind(i) == kTokEnd ? "Symbol ) expected." : "Symbol , or ) expected.");
                return i;
            }
        }
        const int count = static_cast<int>(node->children.size());
        const int declared = Code_Function_GetArgCount(node->id);
        // A negative declared count accepts any number of arguments up to kMaxArguments; zero or
        // more must match exactly.
        if (count > kMaxArguments || (declared >= 0 && declared != count)) {
            Error(i, "Wrong number of arguments to function or script.");
            return i;
        }
        Finish(node, i);
        return i + 1;
    }

    // The first child is always the instance, and array indices follow it. Dot and the tree pass
    // both rely on children[0] being there.
    int Code_Phase3_Variable(int i, SCodeNode* node) {
        Code_ResetNode(node, Pos(i));
        if (Kind(i) != kTokVariable) {
            Error(i, "Variable name expected.");
            return i;
        }
        node->kind = kNodeVariable;
        node->id = tokens_.At(i).id;
        SCodeNode* instance = AddChild(node);
        Code_ResetNode(instance, Pos(i));
        instance->kind = kNodeConstant;
        // Stands for "no instance written". The tree pass compares with exactly this value to find
        // local variables, so the two places must change together.
        instance->SetReal(-6.0);
        ++i;
        if (Kind(i) != kTokOpenBracket) return i;
        ++i;
        // Empty brackets add no index, so "a[]" gives the same node as "a".
        if (Kind(i) == kTokCloseBracket) return i + 1;
        for (;;) {
            if (Kind(i) == kTokEnd) {
                Error(i, "Symbol ] expected.");
                return i;
            }
            i = Code_Phase3_Expression(i, AddChild(node));
            if (Failed()) return i;
            if (Kind(i) == kTokComma) {
                ++i;
                continue;
            }
            if (Kind(i) == kTokCloseBracket) break;
            Error(i, Kind(i) == kTokEnd ? "Symbol ] expected." : "Symbol , or ] expected.");
            return i;
        }
        ++i;
        // The instance counts as one child: "a[1, 2]" has three and passes, "a[1, 2, 3]" has four
        // and fails.
        if (node->children.size() > 3) {
            Error(i, "Only 1- and 2-dimensional arrays are supported.");
            return i;
        }
        Finish(node, i);
        return i;
    }

    // The binary levels, loosest first; each is left-associative.
    static bool IsOperatorOf(int level, int32_t kind) {
        // Operators of one level have equal rank, so "a or b and c" groups as (a or b) and c.
        // Bitwise operators bind tighter than comparisons, and the range tests depend on the order
        // of the token values.
        switch (level) {
            case 1:
                return kind == kTokLogicalAnd || kind == kTokLogicalOr || kind == kTokLogicalXor;
            case 2:
                return kind == kTokAssign || (kind >= kTokLess && kind <= kTokGreater);
            case 3:
                return kind == kTokBitOr || kind == kTokBitAnd || kind == kTokBitXor;
            case 4:
                return kind == kTokShiftLeft || kind == kTokShiftRight;
            case 5:
                return kind == kTokPlus || kind == kTokMinus;
            case 6:
                return kind >= kTokTimes && kind <= kTokModulo;
            default:
                return false;
        }
    }

    int Code_Phase3_Compare(int i, SCodeNode* node) {
        return Level(i, node, 2, &CParser::Code_Phase3_Bitwise);
    }
    int Code_Phase3_Bitwise(int i, SCodeNode* node) {
        return Level(i, node, 3, &CParser::Code_Phase3_Shift);
    }
    int Code_Phase3_Shift(int i, SCodeNode* node) {
        return Level(i, node, 4, &CParser::Code_Phase3_Sum);
    }
    int Code_Phase3_Sum(int i, SCodeNode* node) {
        return Level(i, node, 5, &CParser::Code_Phase3_Term);
    }
    int Code_Phase3_Term(int i, SCodeNode* node) {
        return Level(i, node, 6, &CParser::Code_Phase3_Dot);
    }

    // One binary level, left-associative: its operands are parsed by the next tighter rule.
    using Rule = int (CParser::*)(int, SCodeNode*);
    // For "1 - 2 - 3" the node first holds 1, then (1 - 2), then ((1 - 2) - 3).
    int Level(int i, SCodeNode* node, int level, Rule operand) {
        i = (this->*operand)(i, node);
        while (!Failed() && IsOperatorOf(level, Kind(i))) {
            // The tree built so far moves into a local and comes back as the left child, so the
            // caller's node pointer stays valid and always names the top of the chain.
            SCodeNode left(std::move(*node));
            Code_ResetNode(node, left.position);
            node->kind = kNodeBinary;
            node->id = Kind(i);
            node->children.push_back(std::move(left));
            i = (this->*operand)(i + 1, AddChild(node));
            if (Failed()) return i;
            Finish(node, i);
        }
        return i;
    }

    // In "a.b.c" the node ends as c, with b as its instance and a as the instance of b.
    int Code_Phase3_Dot(int i, SCodeNode* node) {
        i = Code_Phase3_Primary(i, node);
        while (!Failed() && Kind(i) == kTokDot) {
            SCodeNode instance(std::move(*node));
            i = Code_Phase3_Variable(i + 1, node);
            if (Failed()) return i;
            // Replaces the default instance that Variable has just set. Any indices after it stay
            // where they are.
            node->children[0] = std::move(instance);
            Finish(node, i);
        }
        return i;
    }

    int Code_Phase3_Primary(int i, SCodeNode* node) {
        SDepth depth(this);
        Code_ResetNode(node, Pos(i));
        if (TooDeep(i)) return i;
        switch (Kind(i)) {
            case kTokConstant:
                node->BecomeConstant(&tokens_.At(i).value);
                return i + 1;
            case kTokFunction:
                return Code_Phase3_Call(i, node);
            case kTokVariable:
                return Code_Phase3_Variable(i, node);
            case kTokOpenParen:
                // Parses into the same node, so parentheses leave no trace in the tree beyond the
                // grouping.
                i = Code_Phase3_Expression(i + 1, node);
                if (Failed()) return i;
                if (Kind(i) != kTokCloseParen) {
                    Error(i, "Symbol ) expected.");
                    return i;
                }
                return i + 1;
            case kTokNot:
            case kTokPlus:
            case kTokMinus:
            case kTokBitNot:
                node->kind = kNodeUnary;
                node->id = Kind(i);
                // The operand comes from Dot, so "-a.b" negates a.b, while "-a * b" multiplies the
                // negated a by b.
                i = Code_Phase3_Dot(i + 1, AddChild(node));
                if (!Failed()) Finish(node, i);
                return i;
            default:
                Error(i, "Unexpected symbol in expression.");
                return i;
        }
    }

    const SCompileSite& site_;
    const CCodeTokenList& tokens_;
    // Nested Statement and Primary calls now active; changed only by SDepth.
    int depth_ = 0;
};

}  // namespace

// On failure the root keeps whatever was built up to the error, so use the tree only when this
// returns true.
bool Code_Phase3_ParseProgram(const SCompileSite& site, const CCodeTokenList& tokens,
                              SCodeNode* root) {
    CodeErrorState.errorFlag = false;
    CParser(site, tokens).Code_Phase3_Program(0, root);
    return !CodeErrorState.errorFlag;
}

bool Code_Phase3_ParseExpression(const SCompileSite& site, const CCodeTokenList& tokens,
                                 SCodeNode* root) {
    CodeErrorState.errorFlag = false;
    Code_ResetNode(root, tokens.At(0).position);
    // An empty expression is valid and yields the constant 0; Primary would report the end token
    // as an error.
    if (tokens.At(0).kind == kTokEnd) {
        root->kind = kNodeConstant;
        root->SetReal(0.0);
        return true;
    }
    CParser(site, tokens).Code_Phase3_Expression(0, root);
    return !CodeErrorState.errorFlag;
}
