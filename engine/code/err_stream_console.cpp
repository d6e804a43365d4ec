// Formatting into texts sized from their content.
#include "engine/code/err_stream_console.h"

#include <cstdio>

std::string Text_FormatV(const char* format, va_list args) {
    va_list copy;
    // The measuring pass uses up the list it reads, so it runs on a copy and args is still whole
    // for the writing pass.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A failed format (negative length) and an empty one both give an empty string.
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length), '\0');
    // The extra byte lets the terminator land on the string's own.
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

std::string Text_Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = Text_FormatV(format, args);
    va_end(args);
    return text;
}

void TErrStreamConsole::OutputV(const char* format, va_list args) {
    text_ += Text_FormatV(format, args);
}

void TErrStreamConsole::Output(const char* format, ...) {
    va_list args;
    va_start(args, format);
    OutputV(format, args);
    va_end(args);
}
