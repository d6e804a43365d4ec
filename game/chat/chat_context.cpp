// The chat's shared helpers: replies, formatting, the string builtins and the word split.
#include "game/chat/chat_context.h"

#include <vector>

#include "game/resource_index.h"

namespace chat {

// Gives the chat commands thin wrappers over the runtime's scripts and string builtins, so that
// they cut and compare text by the same 1-based rules as the scripts. Replies go out through Add
// and Format, while the splitting helpers leave their words in globals that the header's accessors
// read back.
Value Add(CObjectInstance* self, CObjectInstance* other, const Value& text, double colour) {
    return gm::Script(self, other, res::script::scrChatAdd, {text, colour});
}

Value Format(CObjectInstance* self, CObjectInstance* other, const char* format,
             std::initializer_list<Value> values) {
    std::vector<Value> v(values);
    // Padding to three keeps v[1] and v[2] valid in the default case; values past the third are
    // dropped.
    v.resize(3);
    const Value f(format);
    switch (values.size()) {
        case 1:
            return gm::Script(self, other, res::script::sfmt, {f, v[0]});
        case 2:
            return gm::Script(self, other, res::script::sfmt, {f, v[0], v[1]});
        default:
            return gm::Script(self, other, res::script::sfmt, {f, v[0], v[1], v[2]});
    }
}

double Length(const Value& text) {
    return gm::Call(nullptr, nullptr, "string_length", {text}).Real();
}
Value Copy(const Value& text, double position, double count) {
    return gm::Call(nullptr, nullptr, "string_copy", {text, position, count});
}
double Pos(const char* needle, const Value& text) {
    return gm::Call(nullptr, nullptr, "string_pos", {needle, text}).Real();
}
std::string Lower(const Value& text) {
    return gm::Call(nullptr, nullptr, "string_lower", {text}).Str();
}
double ToReal(const Value& text) {
    return gm::Call(nullptr, nullptr, "real", {text}).Real();
}

Value AfterSpace(const Value& text) {
    const double p = Pos(" ", text);
    if (!Above(p, 0)) return Value("");
    // For "ab cd e" the space is at 3 and the length is 7, so four characters from position 4 give
    // "cd e".
    return Copy(text, p + 1, Length(text) - p);
}
Value BeforeSpace(const Value& text) {
    const double p = Pos(" ", text);
    if (!Above(p, 0)) return text;
    return Copy(text, 1, p - 1);
}

bool HasWord(const char* words, const std::string& word) {
    // A word holding a space is refused, since "ice dark" would otherwise match across two
    // neighbours in " ice dark ".
    if (word.empty() || word.find(' ') != std::string::npos) return false;
    // The spaces around the word prevent partial matches, so the list itself must begin and end
    // with a space.
    return std::string(words).find(" " + word + " ") != std::string::npos;
}

double LightOf(double playerIndex) {
    const Value colour = gm::Global("dp_color", Real_ToInt32(playerIndex));
    return gm::Call(nullptr, nullptr, "merge_color", {colour, 16777215, 0.3}).Real();
}

int SplitWords(CObjectInstance* self, CObjectInstance* other, const Value& text) {
    // The words land in the one global list that Word reads, so copy out those still needed before
    // splitting another text.
    return Real_ToInt32(gm::Script(self, other, res::script::string_split, {text, " "}).Real());
}

std::string Form(CObjectInstance* self) {
    return Lower(gm::Call(nullptr, nullptr, "string_char_at", {gm::Get(self, "chatCommand"), 1}));
}

double FindPlayer(CObjectInstance* self, CObjectInstance* other, double number) {
    return gm::Script(self, other, res::script::findPlayer, {number}).Real();
}

}  // namespace chat
