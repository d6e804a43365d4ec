// The error state, the error report, the error dialog and the abort decision.
#include "engine/code/code_error.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/exit_codes.h"
#include "engine/code/err_stream_console.h"
#include "engine/code/event_context.h"
#include "engine/code/utf8.h"
#include "engine/host/dialogs.h"
#include "engine/platform/console_log.h"

namespace {

// Turns script, interpreter and compile failures into messages and decides whether the game goes
// on. Runtime and interpreter errors are either noted and returned from while suppressed, or
// reported as fatal, after which the process ends. Code_Error_Report builds the text from the
// current event and the interpreter's position, and Code_Error_Show displays it, logs it and
// records an abort. Compile errors only leave their text in CodeErrorState, which all these paths
// share. Host hooks are optional, and each is tested before it is called.
SCodeErrorHooks g_hooks;
SuppressedErrorObserver g_suppressedObserver = nullptr;
// Used only in reports made while Event_CurrentType is the shader type; the values stay until the
// next Code_Error_SetShaderContext.
std::string g_shaderName;
bool g_shaderFragment = false;

const std::string kHashRule(92, '#');

void LeaveFullscreen() {
    if (g_hooks.leaveFullscreen) g_hooks.leaveFullscreen();
}

std::string EventName(int type, int number) {
    if (g_hooks.eventName) return g_hooks.eventName(type, number);
    return Text_Format("Event %d.%d", type, number);
}

std::string ObjectName(int index) {
    if (g_hooks.objectName) return g_hooks.objectName(index);
    return "<undefined>";
}

std::string TimelineName(int index) {
    if (g_hooks.timelineName) return g_hooks.timelineName(index);
    return "<undefined>";
}

// Ends the process at once: no static destructors and no exit handlers run, so nothing
// can wait on a lock held by another thread and the leak checker does not report the
// values still alive. Consoles flush every line; standard streams are flushed here.
[[noreturn]] void EndProcess(int code) {
    std::fflush(nullptr);
    std::_Exit(code);
}

}  // namespace

void Code_Error_SetHooks(const SCodeErrorHooks& hooks) {
    g_hooks = hooks;
}

void Code_Error_Reset() {
    // The display setting survives a reset; everything else, the suppressed and aborting flags
    // included, returns to its default.
    const bool display = CodeErrorState.display;
    CodeErrorState = SCodeErrorState{};
    CodeErrorState.display = display;
}

void Code_Error_SetShaderContext(const std::string& name, bool fragment) {
    g_shaderName = name;
    g_shaderFragment = fragment;
}

// The previous observer is returned so that a caller can put it back afterwards.
SuppressedErrorObserver Code_Error_SetSuppressedObserver(SuppressedErrorObserver observer) {
    const SuppressedErrorObserver previous = g_suppressedObserver;
    g_suppressedObserver = observer;
    return previous;
}

void Code_Error_Suppressed(const std::string& message) {
    if (g_suppressedObserver) g_suppressedObserver(message);
    CodeErrorState.errorFlag = true;
}

// Returns only while errors are suppressed, so callers need a usable path after the call, as
// Code_DispatchBuiltinOf has. Each branch formats args at most once, because a va_list cannot be
// walked twice without a copy.
void VM_RuntimeErrorV(const char* format, va_list args) {
    if (CodeErrorState.suppressed) {
        if (g_suppressedObserver) g_suppressedObserver(Text_FormatV(format, args));
        CodeErrorState.errorFlag = true;
        return;
    }
    Code_Error_Report(Text_FormatV(format, args), true);
    // Reached whatever the dialog answered: a fatal error cannot be ignored.
    EndProcess(exit_code::kFatalScriptError);
}

void VM_RuntimeError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    VM_RuntimeErrorV(format, args);
    va_end(args);
}

// Takes finished text, not a format, so percent signs in the message stay as they are.
void VM_InterpreterError(const std::string& message) {
    if (CodeErrorState.suppressed) {
        Code_Error_Suppressed(message);
        return;
    }
    Code_Error_Report(message, true);
    EndProcess(exit_code::kInterpreterError);
}

void Code_Error_SetCompileError(const char* sourceText, int codeKind, int position,
                                const char* message) {
    LeaveFullscreen();
    // The first error wins: later calls leave errorText alone until the flag is cleared.
    // Suppressed runtime errors raise the same flag.
    if (CodeErrorState.errorFlag) return;
    CodeErrorState.errorFlag = true;

    const char* text = sourceText ? sourceText : "";
    const int length = static_cast<int>(std::strlen(text));
    // The position is clamped because the loops below index the text with it; one past the end
    // stays allowed for errors at the end of the code.
    if (position < 0) position = 0;
    if (position > length) position = length;
    int line = 1;
    int lineStart = 0;
    for (int i = 0; i < position; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    // The column counts characters, not bytes: a line with accented letters before the
    // error still names the column a reader counts.
    int column = 0;
    for (int i = lineStart; i < position;
         i += static_cast<int>(UTF8_CharBytes(static_cast<unsigned char>(text[i])))) {
        if (text[i] != '\r') ++column;
    }
    const char* lineEnd = std::strchr(text + lineStart, '\n');
    const std::string lineText(text + lineStart,
                               lineEnd ? static_cast<size_t>(lineEnd - (text + lineStart))
                                       : std::strlen(text + lineStart));
    // Kind 1 shows the line number and that line alone; other kinds show the whole text, though
    // the position still counts from the start of the line.
    if (codeKind != 1) {
        CodeErrorState.errorText =
            Text_Format("Error in expression: %s\n position %d: %s", text, column + 1, message);
    } else {
        CodeErrorState.errorText =
            Text_Format("Error in code at line %d:\n   %s\n\nat position %d: %s", line,
                        lineText.c_str(), column + 1, message);
    }
}

void Code_Error_Report(const std::string& message, bool fatal) {
    const char* prefix = fatal ? "FATAL " : "";
    int actionNumber = 1;
    std::string location;
    std::string stack;
    // Without an interpreter hook the action number stays 1, and location and stack stay empty.
    const bool interpreting =
        g_hooks.interpreterContext && g_hooks.interpreterContext(&actionNumber, &location, &stack);

    TErrStreamConsole header;
    // This form always says FATAL, whatever the fatal argument.
    if (Event_CurrentType == kEventTypeShader) {
        header.Output("FATAL ERROR in %s Shader compilation\n\nShaderName: %s\n\n\n%s\n",
                      g_shaderFragment ? "Fragment" : "Vertex", g_shaderName.c_str(),
                      message.c_str());
    } else if (Event_CurrentType == kEventTypeTimeline) {
        header.Output("%sERROR in\naction number %d\nat time step%d\nof time line %s:\n\n\n%s",
                      prefix, actionNumber, Event_CurrentNumber,
                      TimelineName(Event_CurrentObject).c_str(), message.c_str());
    } else {
        header.Output("%sERROR in\naction number %d\nof %s\nfor object %s:\n\n\n%s", prefix,
                      actionNumber, EventName(Event_CurrentType, Event_CurrentNumber).c_str(),
                      ObjectName(Event_CurrentObject).c_str(), message.c_str());
    }

    TErrStreamConsole report;
    report.Output("%s\n%s\n", kHashRule.c_str(), header.Text().c_str());
    if (interpreting) report.Output("%s", location.c_str());
    report.Output("%s\n%s", kHashRule.c_str(), stack.c_str());

    // During an abort the report is not shown again, but the variable dump below still runs.
    if (!CodeErrorState.aborting) Code_Error_Show(report.Text(), fatal);
    if (CodeErrorState.display && g_hooks.dumpVariables) g_hooks.dumpVariables();
}

bool Code_Error_Show(const std::string& message, bool abort) {
    // Once an abort is recorded, further errors neither open a dialog nor call onAbort again.
    if (CodeErrorState.aborting) return true;
    abort = abort || CodeErrorState.abortOnError;
    LeaveFullscreen();
    // When the abort is already settled, the dialog offers no way to ignore it and its answer is
    // dropped; otherwise the answer decides. With display off, abort keeps its value.
    if (CodeErrorState.display) {
        if (abort)
            Code_Error_ShowDialog(message, false);
        else
            abort = Code_Error_ShowDialog(message, true);
    }
    if (g_hooks.clearInput) g_hooks.clearInput();
    CodeErrorState.lastError = message;
    // Suppression silences only the console here; lastError and errorOccurred are set either way.
    if (!CodeErrorState.suppressed) DebugConsole().Output("ERROR!!! :: %s\n", message.c_str());
    CodeErrorState.errorOccurred = true;
    if (abort) {
        // Set before the hook runs, so an error raised inside onAbort returns at the top instead
        // of recursing.
        CodeErrorState.aborting = true;
        if (g_hooks.onAbort) g_hooks.onAbort();
    }
    return abort;
}

std::string Code_Error_DialogText(const std::string& message) {
    std::string text = "\r\n" + std::string(43, '_') + "\r\n";
    text.reserve(text.size() + message.size() * 2);
    for (size_t i = 0; i < message.size(); ++i) {
        const char c = message[i];
        if (c == '\r' || c == '\n') {
            text += "\r\n";
            // Any two neighbouring break characters make one break, so "\r\n" is not doubled, but
            // "\n\n" also becomes a single break and "\n\n\n" becomes two.
            if (i + 1 < message.size() && (message[i + 1] == '\r' || message[i + 1] == '\n')) ++i;
        } else if (c == '\t') {
            text.append(7, ' ');
        } else {
            text += c;
        }
    }
    return text;
}

bool Code_Error_ShowDialog(const std::string& message, bool ignoreAllowed) {
    LeaveFullscreen();
    const std::string text = Code_Error_DialogText(message);
    // A debugger that takes the error replaces the host dialog, and false means do not abort.
    if (g_hooks.debuggerTakeError && g_hooks.debuggerTakeError(text)) return false;
    return host::ShowErrorDialog(text, ignoreAllowed) == host::ErrorChoice::kAbort;
}
