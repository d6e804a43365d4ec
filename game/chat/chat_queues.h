// The command queue store: named lists of command lines in global arrays by slot.
#pragma once

#include "game/chat/chat_context.h"

namespace chat {

inline Value QueueLine(int q, int j) {
    return gm::Global("chatQline", q * 32000 + j);
}
inline void SetQueueLine(int q, int j, const Value& text) {
    gm::SetGlobal("chatQline", text, q * 32000 + j);
}
inline int QueueLines(int q) {
    return Real_ToInt32(gm::GlobalReal("chatQlines", q));
}

// The lowest slot holding the name, or -1.
int FindQueue(const Value& name);

}  // namespace chat
