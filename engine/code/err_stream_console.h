// A console that collects its lines into one growing text; error reports are built in it.
#pragma once

#include <cstdarg>
#include <string>

#include "engine/platform/console_interface.h"

class TErrStreamConsole : public tagIConsole {
public:
    // printf-style; the text is sized from what is formatted, so nothing is cut.
    __attribute__((format(printf, 2, 3))) void Output(const char* format, ...) override;
    void OutputV(const char* format, va_list args);
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// printf-style formatting into a string sized from the text.
std::string Text_FormatV(const char* format, va_list args);
std::string Text_Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
