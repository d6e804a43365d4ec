// The highscore_ builtins, the drawing of the table, and the hooks the runner and the action
// builtins reach the table through.
#pragma once

#include <cstdint>

struct SRunnerHooks;

// Draws the names left-aligned at x1 and the scores right-aligned at x2, ten rows from y1
// down to y2, with the current font, colour and alignment.
void HighScore_Draw(double x1, double y1, double x2, double y2);

// Registers the group's builtins, then reads the table's file.
void HighScore_RegisterFunctions();
// Start-up fills the table, shut-down saves it; the action builtins draw and clear it.
void HighScore_InstallRunnerHooks(SRunnerHooks& hooks);
