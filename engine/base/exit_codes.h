// Process exit codes. 0 is a clean end of the game; every failure is non-zero.
#pragma once

namespace exit_code {
inline constexpr int kClean = 0;
inline constexpr int kNoGame = 1;            // no game data could be found or read
inline constexpr int kStartupFailed = 2;     // the game data loaded but the game could not start
inline constexpr int kFatalScriptError = 3;  // a run-time error in game code or a builtin
inline constexpr int kInterpreterError = 4;  // a run-time error raised by the bytecode interpreter
}  // namespace exit_code
