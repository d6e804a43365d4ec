// The parser's inline commands, each reading the command context on `self`; the files beside
// this one hold them by group.
#pragma once

#include "game/chat/chat_context.h"

namespace chat {

// Player values and time.
Value CmdTime(CObjectInstance* self, CObjectInstance* other);
Value CmdDie(CObjectInstance* self, CObjectInstance* other);
Value CmdLife(CObjectInstance* self, CObjectInstance* other);
Value CmdBombs(CObjectInstance* self, CObjectInstance* other);
Value CmdRopes(CObjectInstance* self, CObjectInstance* other);
Value CmdFavor(CObjectInstance* self, CObjectInstance* other);
Value CmdProtect(CObjectInstance* self, CObjectInstance* other);
// Colours and the damsel's looks.
Value CmdColor(CObjectInstance* self, CObjectInstance* other);
Value CmdDamselStyle(CObjectInstance* self, CObjectInstance* other);
Value CmdDamselColor(CObjectInstance* self, CObjectInstance* other);
// Votes and the title-screen settings.
Value CmdCheats(CObjectInstance* self, CObjectInstance* other);
Value CmdPvp(CObjectInstance* self, CObjectInstance* other);
Value CmdReviveLives(CObjectInstance* self, CObjectInstance* other);
Value CmdJackLives(CObjectInstance* self, CObjectInstance* other);
Value CmdJackBombs(CObjectInstance* self, CObjectInstance* other);
Value CmdJackRopes(CObjectInstance* self, CObjectInstance* other);
Value CmdJackMoney(CObjectInstance* self, CObjectInstance* other);
Value CmdJackTime(CObjectInstance* self, CObjectInstance* other);
// Delays, counting and help.
Value CmdDelay(CObjectInstance* self, CObjectInstance* other);
Value CmdCount(CObjectInstance* self, CObjectInstance* other);
Value CmdHelp(CObjectInstance* self, CObjectInstance* other);
// The queue commands the parser runs itself.
Value CmdQdebug(CObjectInstance* self, CObjectInstance* other);
Value CmdQadd(CObjectInstance* self, CObjectInstance* other);

}  // namespace chat
