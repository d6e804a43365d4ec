// Run-time and compile errors: the report, the dialog and the abort rules over the error state.
#pragma once

#include <cstdarg>
#include <string>

#include "engine/base/error_state.h"

// What the report needs from modules built elsewhere; every hook is optional.
struct SCodeErrorHooks {
    // Event_GetDisplayName: "Create Event", "Alarm Event for alarm %d" ...
    std::string (*eventName)(int type, int number) = nullptr;
    // Object_GetName; "<undefined>" when absent.
    std::string (*objectName)(int index) = nullptr;
    // TimeLine_GetName.
    std::string (*timelineName)(int index) = nullptr;
    // The interpreter's context, when bytecode runs: fills the action number, the
    // location line (" at %s (line %d) - %s\n" or "at %s\n") and the stack text; false
    // when no context is current.
    bool (*interpreterContext)(int* actionNumber, std::string* location,
                               std::string* stack) = nullptr;
    // Writes the local, self and global variable dumps after a report.
    void (*dumpVariables)() = nullptr;
    // While a remote debugger is connected it takes the dialog's text, holds the game while
    // paused and returns true: the game is then not aborted.
    bool (*debuggerTakeError)(const std::string& text) = nullptr;
    void (*leaveFullscreen)() = nullptr;
    void (*clearInput)() = nullptr;  // IO_Clear
    // The game is aborted: set the pending room change to -400 and post quit.
    void (*onAbort)() = nullptr;
};
void Code_Error_SetHooks(const SCodeErrorHooks& hooks);

// Clears the whole error state (tests, and a restart of the runner).
void Code_Error_Reset();
// Shader errors report the shader's name and which of its two stages failed.
void Code_Error_SetShaderContext(const std::string& name, bool fragment);

// Hears the message of each error that suppression keeps out of the error state, which then
// gains only the flag; the runner installs none (tests read the texts of failed runs).
using SuppressedErrorObserver = void (*)(const std::string& message);
SuppressedErrorObserver Code_Error_SetSuppressedObserver(SuppressedErrorObserver observer);
// An error raised while errors are suppressed: tells the observer (the flag still as it was
// before), then sets the error flag.
void Code_Error_Suppressed(const std::string& message);

// The run-time error of compiled game code and builtins. Under suppression it sets the error
// flag and returns; otherwise it reports a fatal error and ends the process with
// exit_code::kFatalScriptError.
void VM_RuntimeError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void VM_RuntimeErrorV(const char* format, va_list args);
// The bytecode interpreter's fatal path after its own context handling: reports and ends
// the process with exit_code::kInterpreterError (returns only while errors are suppressed).
void VM_InterpreterError(const std::string& message);

// A compile error of the runtime compiler (first one kept). kind 1 is statements.
void Code_Error_SetCompileError(const char* sourceText, int codeKind, int position,
                                const char* message);

// Builds the full report (header, stack, frames of '#') and shows it.
void Code_Error_Report(const std::string& message, bool fatal);
// Shows or logs one message and applies the abort decision; true when the game aborts.
bool Code_Error_Show(const std::string& message, bool abort);
// The error dialog; true means abort.
bool Code_Error_ShowDialog(const std::string& message, bool ignoreAllowed);
// The text the dialog shows: a rule of 43 '_', line breaks as "\r\n", tabs as 7 spaces.
std::string Code_Error_DialogText(const std::string& message);
