// The parser's rules: statements, the expression levels, calls and variables.
#include "engine/script/compiler/parser.h"

#include "engine/code/code_function.h"
#include "engine/variable/code_variable.h"

namespace {

constexpr int kMaxArguments = 16;

class CParser {
public:
    CParser(const SCompileSite& site, const CCodeTokenList& tokens)
        : site_(site), tokens_(tokens) {}

    int Program(int i, SCodeNode* node) {
        node->Reset(Pos(i));
        if (Kind(i) == kTokEnd) {
            node->kind = kNodeEmptyProgram;
            return i;
        }
        if (Kind(i) == kTokBegin) {
            i = Block(i, node);
            if (!Failed() && Kind(i) != kTokEnd) Error(i, "Program ends before end of the code.");
            return i;
        }
        node->kind = kNodeBlock;
        while (!Failed() && Kind(i) != kTokEnd) {
            node->children.emplace_back();
            i = Statement(i, &node->children.back());
        }
        Finish(node, i);
        return i;
    }

    int Expression(int i, SCodeNode* node) { return Level(i, node, 1); }

private:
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
        node->UpdateHeight();
        if (node->height > kParseNestingLimit) Error(i, kNestingMessage);
    }
    bool TooDeep(int i) {
        if (depth_ <= kParseNestingLimit) return false;
        Error(i, kNestingMessage);
        return true;
    }

    SCodeNode* AddChild(SCodeNode* node) {
        node->children.emplace_back();
        return &node->children.back();
    }

    int Statement(int i, SCodeNode* node) {
        SDepth depth(this);
        node->Reset(Pos(i));
        if (TooDeep(i)) return i;
        switch (Kind(i)) {
            case kTokFunction:
                i = Call(i, node);
                break;
            case kTokBegin:
                i = Block(i, node);
                break;
            case kTokIf:
                i = If(i, node);
                break;
            case kTokWhile:
            case kTokWith:
                i = WhileOrWith(i, node);
                break;
            case kTokDo:
                i = Do(i, node);
                break;
            case kTokFor:
                i = For(i, node);
                break;
            case kTokRepeat:
                node->kind = kNodeRepeat;
                node->position = Pos(i + 1);
                i = Expression(i + 1, AddChild(node));
                if (!Failed()) i = Statement(i, AddChild(node));
                break;
            case kTokExit:
            case kTokBreak:
            case kTokContinue:
                node->kind = Kind(i);
                node->position = Pos(i + 1);
                ++i;
                break;
            case kTokReturn:
                node->kind = kNodeReturn;
                node->position = Pos(i + 1);
                i = Expression(i + 1, AddChild(node));
                break;
            case kTokSwitch:
                i = Switch(i, node);
                break;
            case kTokCase:
                node->kind = kNodeCase;
                node->position = Pos(i + 1);
                i = Expression(i + 1, AddChild(node));
                if (Failed()) break;
                if (Kind(i) != kTokColon)
                    Error(i, "Symbol : expected.");
                else
                    ++i;
                break;
            case kTokDefault:
                node->kind = kNodeDefault;
                node->position = Pos(i + 1);
                if (Kind(i + 1) != kTokColon)
                    Error(i + 1, "Symbol : expected.");
                else
                    i += 2;
                break;
            case kTokVar:
            case kTokGlobalVar:
                i = Declaration(i, node);
                break;
            case kTokSemicolon:
                node->kind = kNodeEmpty;
                ++i;
                break;
            case kTokEnd:
                Error(i, "Unexpected end of code reached.");
                return i;
            default:
                i = Assignment(i, node);
                break;
        }
        if (Failed()) return i;
        Finish(node, i);
        while (Kind(i) == kTokSemicolon)
            ++i;
        return i;
    }

    int Block(int i, SCodeNode* node) {
        node->Reset(Pos(i));
        node->kind = kNodeBlock;
        ++i;
        while (!Failed() && Kind(i) != kTokEndBlock) {
            if (Kind(i) == kTokEnd) {
                Error(i, "Symbol  } expected.");
                return i;
            }
            i = Statement(i, AddChild(node));
        }
        if (Failed()) return i;
        Finish(node, i);
        return i + 1;
    }

    int If(int i, SCodeNode* node) {
        node->kind = kNodeIf;
        node->position = Pos(i + 1);
        i = Expression(i + 1, AddChild(node));
        if (Failed()) return i;
        if (Kind(i) == kTokThen) ++i;
        i = Statement(i, AddChild(node));
        if (Failed()) return i;
        if (Kind(i) == kTokElse) i = Statement(i + 1, AddChild(node));
        return i;
    }

    int WhileOrWith(int i, SCodeNode* node) {
        node->kind = Kind(i) == kTokWhile ? kNodeWhile : kNodeWith;
        node->position = Pos(i + 1);
        i = Expression(i + 1, AddChild(node));
        if (Failed()) return i;
        if (Kind(i) == kTokDo) ++i;
        return Statement(i, AddChild(node));
    }

    int Do(int i, SCodeNode* node) {
        node->kind = kNodeDo;
        node->position = Pos(i + 1);
        i = Statement(i + 1, AddChild(node));
        if (Failed()) return i;
        if (Kind(i) != kTokUntil) {
            Error(i, "Keyword until expected.");
            return i;
        }
        return Expression(i + 1, AddChild(node));
    }

    int For(int i, SCodeNode* node) {
        node->kind = kNodeFor;
        node->position = Pos(i + 1);
        if (Kind(i + 1) != kTokOpenParen) {
            Error(i + 1, "Symbol ( expected.");
            return i + 1;
        }
        i = Statement(i + 2, AddChild(node));
        if (Failed()) return i;
        if (Kind(i) == kTokSemicolon) ++i;
        i = Expression(i, AddChild(node));
        if (Failed()) return i;
        if (Kind(i) == kTokSemicolon) ++i;
        i = Statement(i, AddChild(node));
        if (Failed()) return i;
        if (Kind(i) != kTokCloseParen) {
            Error(i, "Symbol ) expected.");
            return i;
        }
        return Statement(i + 1, AddChild(node));
    }

    int Switch(int i, SCodeNode* node) {
        node->kind = kNodeSwitch;
        node->position = Pos(i + 1);
        i = Expression(i + 1, AddChild(node));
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
            i = Statement(i, AddChild(node));
        }
        return Failed() ? i : i + 1;
    }

    int Declaration(int i, SCodeNode* node) {
        node->kind = Kind(i) == kTokVar ? kNodeVar : kNodeGlobalVar;
        node->position = Pos(i + 1);
        ++i;
        while (Kind(i) == kTokVariable) {
            const SCodeToken& token = tokens_.At(i);
            if (token.id < kVariableNamedBase) {
                Error(i, "Cannot redeclare a builtin variable.");
                return i;
            }
            SCodeNode* name = AddChild(node);
            name->Reset(token.position);
            name->kind = kNodeConstant;
            name->id = token.id;
            name->SetReal(0.0);
            ++i;
            if (Kind(i) == kTokComma) ++i;
        }
        return i;
    }

    int Assignment(int i, SCodeNode* node) {
        const int start = i;
        SCodeNode* target = AddChild(node);
        i = Dot(i, target);
        if (Failed()) return i;
        if (target->kind != kNodeVariable) {
            Error(start, "Variable name expected.");
            return i;
        }
        const int32_t op = Kind(i);
        const bool assignment = (op >= kTokAssign && op <= kTokDivAssign) ||
                                (op >= kTokOrAssign && op <= kTokXorAssign);
        if (!assignment) {
            Error(i, "Assignment operator expected.");
            return i;
        }
        node->kind = kNodeAssign;
        node->id = op;
        return Expression(i + 1, AddChild(node));
    }

    int Call(int i, SCodeNode* node) {
        node->Reset(Pos(i));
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
            for (;;) {
                // The code ending where an argument should start is a missing ")".
                if (Kind(i) == kTokEnd) {
                    Error(i, "Symbol ) expected.");
                    return i;
                }
                i = Expression(i, AddChild(node));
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
        if (count > kMaxArguments || (declared >= 0 && declared != count)) {
            Error(i, "Wrong number of arguments to function or script.");
            return i;
        }
        Finish(node, i);
        return i + 1;
    }

    int Variable(int i, SCodeNode* node) {
        node->Reset(Pos(i));
        if (Kind(i) != kTokVariable) {
            Error(i, "Variable name expected.");
            return i;
        }
        node->kind = kNodeVariable;
        node->id = tokens_.At(i).id;
        SCodeNode* instance = AddChild(node);
        instance->Reset(Pos(i));
        instance->kind = kNodeConstant;
        instance->SetReal(-6.0);
        ++i;
        if (Kind(i) != kTokOpenBracket) return i;
        ++i;
        if (Kind(i) == kTokCloseBracket) return i + 1;
        for (;;) {
            if (Kind(i) == kTokEnd) {
                Error(i, "Symbol ] expected.");
                return i;
            }
            i = Expression(i, AddChild(node));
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
        if (node->children.size() > 3) {
            Error(i, "Only 1- and 2-dimensional arrays are supported.");
            return i;
        }
        Finish(node, i);
        return i;
    }

    // The binary levels, loosest first; each is left-associative.
    static bool IsOperatorOf(int level, int32_t kind) {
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

    int Level(int i, SCodeNode* node, int level) {
        if (level > 6) return Dot(i, node);
        i = Level(i, node, level + 1);
        while (!Failed() && IsOperatorOf(level, Kind(i))) {
            SCodeNode left(std::move(*node));
            node->Reset(left.position);
            node->kind = kNodeBinary;
            node->id = Kind(i);
            node->children.push_back(std::move(left));
            i = Level(i + 1, AddChild(node), level + 1);
            if (Failed()) return i;
            Finish(node, i);
        }
        return i;
    }

    int Dot(int i, SCodeNode* node) {
        i = Primary(i, node);
        while (!Failed() && Kind(i) == kTokDot) {
            SCodeNode instance(std::move(*node));
            i = Variable(i + 1, node);
            if (Failed()) return i;
            node->children[0] = std::move(instance);
            Finish(node, i);
        }
        return i;
    }

    int Primary(int i, SCodeNode* node) {
        SDepth depth(this);
        node->Reset(Pos(i));
        if (TooDeep(i)) return i;
        switch (Kind(i)) {
            case kTokConstant:
                node->BecomeConstant(&tokens_.At(i).value);
                return i + 1;
            case kTokFunction:
                return Call(i, node);
            case kTokVariable:
                return Variable(i, node);
            case kTokOpenParen:
                i = Expression(i + 1, node);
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
                i = Dot(i + 1, AddChild(node));
                if (!Failed()) Finish(node, i);
                return i;
            default:
                Error(i, "Unexpected symbol in expression.");
                return i;
        }
    }

    const SCompileSite& site_;
    const CCodeTokenList& tokens_;
    int depth_ = 0;
};

}  // namespace

bool Code_Phase3_ParseProgram(const SCompileSite& site, const CCodeTokenList& tokens,
                              SCodeNode* root) {
    CodeErrorState.errorFlag = false;
    CParser(site, tokens).Program(0, root);
    return !CodeErrorState.errorFlag;
}

bool Code_Phase3_ParseExpression(const SCompileSite& site, const CCodeTokenList& tokens,
                                 SCodeNode* root) {
    CodeErrorState.errorFlag = false;
    root->Reset(tokens.At(0).position);
    if (tokens.At(0).kind == kTokEnd) {
        root->kind = kNodeConstant;
        root->SetReal(0.0);
        return true;
    }
    CParser(site, tokens).Expression(0, root);
    return !CodeErrorState.errorFlag;
}
