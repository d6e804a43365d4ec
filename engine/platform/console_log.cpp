// Console output: format once, then echo to stdout, the mirror file and the installed sink.
#include "engine/platform/console_log.h"

#include <cstdio>
#include <vector>

namespace {
TConsole::Sink g_echo;
}  // namespace

void Console_SetEcho(TConsole::Sink echo) {
    g_echo = std::move(echo);
}

void TConsole::Output(const char* format, ...) {
    va_list args;
    va_start(args, format);
    OutputV(format, args);
    va_end(args);
}

void TConsole::OutputV(const char* format, va_list args) {
    if (!format) return;
    // Sized from the text itself, so long lines are never cut or overrun.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0) return;
    std::vector<char> text(static_cast<size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    const std::string_view line(text.data(), static_cast<size_t>(length));

    if (echo_stdout_) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    }
    const std::string_view cut = line.substr(0, kFileLineLimit);
    if (g_echo) g_echo(cut);
    if (!mirror_path_.empty()) {
        // Opened and closed per line, so the file is whole whenever the process stops.
        if (FILE* file = std::fopen(mirror_path_.c_str(), "a+")) {
            std::fwrite(cut.data(), 1, cut.size(), file);
            std::fclose(file);
        }
    }
    if (sink_) sink_(line);
}

void TConsole::SetMirrorFile(const std::string& path) {
    mirror_path_ = path;
}

TConsole::Sink TConsole::SetSink(Sink sink) {
    Sink previous = std::move(sink_);
    sink_ = std::move(sink);
    return previous;
}

TConsole& RunnerConsole() {
    static TConsole console;
    return console;
}

TConsole& DebugConsole() {
    static TConsole console;
    return console;
}
