// Token codes of the script compiler. A statement keyword's code is also the kind of the
// tree node it starts, and an operator's code is the operator field of an expression node.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/code/vm_value.h"

enum ETokenCode : int32_t {
    kTokEnd = -2,
    kTokUnexpected = -1,
    kTokIdentifier = 0,
    kTokNumber = 1,
    kTokString = 2,
    kTokConstant = 5,  // after name resolution
    kTokFunction = 6,
    kTokVariable = 7,
    kTokBegin = 11,
    kTokEndBlock = 12,
    kTokIf = 13,
    kTokThen = 14,
    kTokElse = 15,
    kTokWhile = 16,
    kTokDo = 17,
    kTokFor = 18,
    kTokUntil = 19,
    kTokRepeat = 20,
    kTokExit = 21,
    kTokBreak = 22,
    kTokContinue = 23,
    kTokWith = 24,
    kTokReturn = 25,
    kTokSwitch = 26,
    kTokCase = 27,
    kTokDefault = 28,
    kTokVar = 29,
    kTokGlobalVar = 30,
    kTokAssign = 101,
    kTokAddAssign = 102,
    kTokSubAssign = 103,
    kTokMulAssign = 104,
    kTokDivAssign = 105,
    kTokOpenParen = 106,
    kTokCloseParen = 107,
    kTokSemicolon = 108,
    kTokComma = 109,
    kTokOpenBracket = 110,
    kTokCloseBracket = 111,
    kTokDot = 112,
    kTokColon = 113,
    kTokOrAssign = 114,
    kTokAndAssign = 115,
    kTokXorAssign = 116,
    kTokLogicalAnd = 201,
    kTokLogicalOr = 202,
    kTokNot = 203,
    kTokLess = 204,
    kTokLessEqual = 205,
    kTokEqual = 206,
    kTokNotEqual = 207,
    kTokGreaterEqual = 208,
    kTokGreater = 209,
    kTokPlus = 210,
    kTokMinus = 211,
    kTokTimes = 212,
    kTokDivide = 213,
    kTokIntDivide = 214,
    kTokModulo = 215,
    kTokLogicalXor = 216,
    kTokBitOr = 217,
    kTokBitAnd = 218,
    kTokBitXor = 219,
    kTokBitNot = 220,
    kTokShiftLeft = 221,
    kTokShiftRight = 222,
};

// One token of the lexer: its code, its text (words, numbers, strings) and the byte offset
// of its first character in the source.
struct SLexToken {
    int32_t kind;
    std::string text;
    int32_t position;
};
using TLexTokenList = std::vector<SLexToken>;

// One token after name resolution: functions and variables by id, literals as values.
struct SCodeToken {
    int32_t kind = kTokEnd;
    int32_t id = 0;
    VMValue value{};  // owned, kind 5 only
    int32_t position = 0;
};
