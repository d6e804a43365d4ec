// The game options: defaults, taking a record of the options chunk, and passing each option on.
#include "engine/base/game_options.h"

#include <cctype>
#include <climits>

#include "engine/base/command_line.h"
#include "engine/base/error_state.h"

SGameOptionState g_GameOptions;

namespace {

SOptionHooks g_hooks;

void ApplyUninitialisedIsError() {
    if (g_hooks.setUninitialisedIsError)
        g_hooks.setUninitialisedIsError(g_GameOptions.UninitialisedIsError());
}

// The leading integer of a text as the C library's atoi reads it, clamped to 32 bits so
// that a long digit run from the game data cannot overflow.
int32_t LeadingInteger(const std::string& text) {
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    int64_t magnitude = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        magnitude = magnitude * 10 + (text[at] - '0');
        if (magnitude > int64_t{INT32_MAX} + 1) magnitude = int64_t{INT32_MAX} + 1;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX) return INT32_MAX;
    return static_cast<int32_t>(value);
}

}  // namespace

void Option_SetHooks(const SOptionHooks& hooks) {
    g_hooks = hooks;
}

void Option_Init() {
    g_GameOptions = SGameOptionState{};
    // The defaults turn error dialogs on; a run started with -noerrors keeps them off.
    Code_Error_SetDisplay(!CommandLine_Options().noErrors);
    CodeErrorState.abortOnError = false;
    ApplyUninitialisedIsError();
}

void Option_Apply(const SOptionRecord& record, int formatVersion) {
    SGameOptionState& o = g_GameOptions;
    uint32_t flags = record.flags & ~option_flag::kNotRead;
    if (formatVersion < 5) flags &= ~option_flag::kFromFormat5;
    if (record.oldForm) flags &= ~option_flag::kOldFormCleared;
    if (CommandLine_Options().inAWindow) flags &= ~option_flag::kFullScreen;
    o.flags = flags;

    o.value16 = record.value16;
    o.windowColour = record.windowColour | 0xff000000u;
    if (g_hooks.setWindowColour) g_hooks.setWindowColour(o.windowColour);
    o.colourDepth = record.colourDepth;
    o.resolution = record.resolution;
    o.frequency = record.frequency;
    o.value36 = record.value36;
    o.value40 = record.value40;
    o.dataOffset = record.dataOffset;
    o.value56 = record.value56 != 0 ? 1 : 0;

    o.constants = record.constants;
    for (const SOptionConstant& constant : o.constants) {
        if (!constant.name || !constant.value) continue;
        if (*constant.name == "VersionMajor") o.versionMajor = LeadingInteger(*constant.value);
        if (*constant.name == "VersionMinor") o.versionMinor = LeadingInteger(*constant.value);
    }

    CodeErrorState.abortOnError = o.AbortOnAllErrors();
    ApplyUninitialisedIsError();
}
