// What the keyboard and gamepad configuration screens share: text centred on their 160-pixel
// screen, the row an action index asks for, and the file of their values.
#pragma once

#include <span>
#include <string>

#include "game/shared/runtime.h"

namespace legacy {

// One action a screen asks for: its label and the global that holds its key or button.
struct SConfigRow {
    const char* label;
    const char* global;
};

// Draws `text` centred across the screen at y, counting `charWidth` pixels a character;
// the width and the x are kept in the screen's `strLen` and `n`.
void DrawCentred(CObjectInstance* self, CObjectInstance* other, const char* text, double y,
                 double charWidth);

// The part of the screen above the asked action, in yellow: the centred heading, the Escape
// hint and "CURRENT: ".
void DrawHeading(CObjectInstance* self, CObjectInstance* other, const char* heading);

// The asked action's label in white, centred, and the label of the value shown after
// "CURRENT: " (the last asked action's, in the last colour set, once all were asked).
void DrawAskedRow(CObjectInstance* self, CObjectInstance* other, std::span<const SConfigRow> rows,
                  std::string (*valueLabel)(const gm::Value&));

// The row whose index equals `status` (within the engine's tolerance), or null.
const SConfigRow* RowOfStatus(std::span<const SConfigRow> rows, double status);

// Writes each row's global as `string` prints it, one per line: CR LF between lines and
// none after the last. The handle stays in the screen's `file`.
void WriteRowValues(CObjectInstance* self, CObjectInstance* other, const char* fileName,
                    std::span<const SConfigRow> rows);

}  // namespace legacy
