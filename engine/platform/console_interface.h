// The one printf-style interface every console is reached through: the runner's two log
// consoles and the in-memory console error reports are built in.
#pragma once

class tagIConsole {
public:
    virtual ~tagIConsole() = default;
    // Formats one printf-style message and emits it (callers supply their own newlines).
    __attribute__((format(printf, 2, 3))) virtual void Output(const char* format, ...) = 0;
};
