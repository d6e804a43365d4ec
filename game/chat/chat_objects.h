// Resolving the object lists of the chat commands, and the objects no command may create.
#pragma once

#include "game/chat/chat_context.h"

namespace chat {

// Fills row `row` of splitTable with the objects of a "|" list and answers their count; every
// name that names no object gets a "Could not find" line in `colour` and is dropped.
int FindObjects(CObjectInstance* self, CObjectInstance* other, const Value& text, int row,
                double colour);

// The controllers the game keeps one of (the netplay controller, the screen, the globals ...).
bool IsSingleController(double object);
// Drops them from the first n entries of a row, with a line each in `colour`; the new count.
int DropSingleControllers(CObjectInstance* self, CObjectInstance* other, int row, int n,
                          double colour);

}  // namespace chat
