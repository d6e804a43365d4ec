// What the chat's scripts share: the command context the parser leaves on the running
// instance, adding a reply, and the string builtins the commands cut their arguments with.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/code/value_rules.h"
#include "game/shared/runtime.h"

class CGameCodeTable;

namespace chat {

using gm::Value;

// An inline command of the parser: it reads the context on `self` and returns the result the
// parser hands back.
using TCommand = Value (*)(CObjectInstance* self, CObjectInstance* other);

inline bool Above(double x, double limit) {
    return Real_CompiledGt(x, limit);
}
inline bool Truth(double x) {
    return Value_TruthCompiled(x);
}

// The context variables of the running instance.
inline Value Args(CObjectInstance* self) {
    return gm::Get(self, "chatArgs");
}
inline std::string ArgsText(CObjectInstance* self) {
    return Args(self).Str();
}
inline double Index(CObjectInstance* self) {
    return gm::GetReal(self, "chatIndex");
}
inline double PlayerNumber(CObjectInstance* self) {
    return gm::GetReal(self, "chatPlayer");
}
inline bool Local(CObjectInstance* self) {
    return Truth(gm::GetReal(self, "chatLocal"));
}
inline double Light(CObjectInstance* self) {  // the public colour, c1
    return gm::GetReal(self, "c1");
}
inline double Private(CObjectInstance* self) {  // refusals, values, information
    return gm::GetReal(self, "chatInfo");
}
inline double ErrorColour(CObjectInstance* self) {
    return gm::GetReal(self, "chatError");
}
inline double Success(CObjectInstance* self) {
    return gm::GetReal(self, "chatSuccess");
}
inline bool Dismissed() {
    return Truth(gm::GlobalReal("chatDismiss"));
}

// Adds a line through scrChatAdd; a colour not above 0 adds nothing.
Value Add(CObjectInstance* self, CObjectInstance* other, const Value& text, double colour);
// sfmt of a format with one to three values.
Value Format(CObjectInstance* self, CObjectInstance* other, const char* format,
             std::initializer_list<Value> values);

// The string builtins, 1-based as the scripts use them.
double Length(const Value& text);
Value Copy(const Value& text, double position, double count);
double Pos(const char* needle, const Value& text);
std::string Lower(const Value& text);
double ToReal(const Value& text);  // `real`: a text that is no number gives 0
// Everything after the first space of `text` ("" when there is none), and before it.
Value AfterSpace(const Value& text);
Value BeforeSpace(const Value& text);

// Whether `word` is one of the space-separated words of `words` (an empty word is none).
bool HasWord(const char* words, const std::string& word);

// The light colour of a player index: its colour moved 30 % toward white.
double LightOf(double playerIndex);

// The words of a text split at spaces into splitParts; their count.
int SplitWords(CObjectInstance* self, CObjectInstance* other, const Value& text);
inline Value Word(int k) {
    return gm::Global("splitParts", k);
}
// An entry of a splitTable row.
inline Value Row(int row, int column) {
    return gm::Global("splitTable", row * 32000 + column);
}
inline void SetRow(int row, int column, const Value& value) {
    gm::SetGlobal("splitTable", value, row * 32000 + column);
}
// The first character of the typed command word, lower-cased.
std::string Form(CObjectInstance* self);
// The player instance of a number through findPlayer; 0 for none.
double FindPlayer(CObjectInstance* self, CObjectInstance* other, double number);

}  // namespace chat
