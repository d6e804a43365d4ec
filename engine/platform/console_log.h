// The runner's two consoles: the runner console (start-up, loading, shut-down, trace lines)
// and the debug console (error reports, show_debug_message). Both print to standard output
// and can be mirrored to a file given on the command line.
#pragma once

#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/console_interface.h"

class TConsole : public tagIConsole {
public:
    // Receives every formatted line; tests install one to read what was logged.
    using Sink = std::function<void(std::string_view)>;

    TConsole() = default;
    TConsole(const TConsole&) = delete;
    TConsole& operator=(const TConsole&) = delete;

    // printf-style; the text is printed as given (callers supply their own newlines).
    __attribute__((format(printf, 2, 3))) void Output(const char* format, ...) override;
    void OutputV(const char* format, va_list args);

    // Appends every later line to this file ("a+"), cut at kFileLineLimit bytes as the file
    // and the debugger receive it (standard output gets it whole); an empty path stops it.
    static constexpr size_t kFileLineLimit = 4095;
    void SetMirrorFile(const std::string& path);
    const std::string& MirrorFile() const { return mirror_path_; }

    // Replaces the sink; returns the previous one so a test can restore it.
    Sink SetSink(Sink sink);
    // Standard output can be silenced (tests that log thousands of lines).
    void SetEchoToStdout(bool echo) { echo_stdout_ = echo; }

private:
    std::string mirror_path_;
    Sink sink_;
    bool echo_stdout_ = true;
};

// While the remote debugger echoes the console, every line of both consoles goes to it as
// well (cut as the file copy is); empty: no echo.
void Console_SetEcho(TConsole::Sink echo);

// The runner console: start-up steps, builtin group words, the interpreter's trace.
TConsole& RunnerConsole();
// The debug console: run-time error reports, show_debug_message, value dumps.
TConsole& DebugConsole();
