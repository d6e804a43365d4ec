// The game options: the run-wide option state that the options chunk sets, its defaults,
// and how the options reach the modules they steer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The option switches, as the bits of the chunk's new form; the old form's words map onto
// the same bits. Bits without a named effect are kept all the same.
namespace option_flag {
inline constexpr uint32_t kFullScreen = 0x1;
inline constexpr uint32_t kNewAudio = 0x4;
inline constexpr uint32_t kShowCursor = 0x10;
inline constexpr uint32_t kChangeDisplayMode = 0x80;
inline constexpr uint32_t kAltEnterFullScreen = 0x200;
inline constexpr uint32_t kFreezeWhenInactive = 0x8000;
inline constexpr uint32_t kNotRead = 0x80000;
inline constexpr uint32_t kAbortOnAllErrors = 0x200000;
inline constexpr uint32_t kUninitialisedIsError = 0x400000;
inline constexpr uint32_t kFromFormat5 = 0x800000;  // read only from data format 5 on
inline constexpr uint32_t kOldFormCleared = 0x1000000 | 0x2000000;  // off in the old form
// Before the chunk is read: show cursor, Alt+Enter, 0x400..0x4000, 0x10000 and 0x40000.
inline constexpr uint32_t kDefaults = kShowCursor | kAltEnterFullScreen | 0x400 | 0x800 | 0x1000 |
                                      0x2000 | 0x4000 | 0x10000 | 0x40000;
}  // namespace option_flag

// One game constant as the chunk gives it; an absent text is nullopt.
struct SOptionConstant {
    std::optional<std::string> name;
    std::optional<std::string> value;
};

struct SGameOptionState {
    uint32_t flags = option_flag::kDefaults;
    int32_t value16 = 100;             // kept, no runner effect
    uint32_t windowColour = 0xffffff;  // as the window-colour setter was last given it
    int32_t colourDepth = 0;           // display-mode change at start, with the two below
    int32_t resolution = 0;
    int32_t frequency = 0;
    int32_t value36 = 0;                     // kept, no runner effect
    int32_t value40 = 0;                     // kept, no runner effect
    uint32_t dataOffset = 0;                 // offset into the game data; 0 none; no runner effect
    int32_t value56 = 255;                   // 0 or 1 once read; no runner effect
    std::vector<SOptionConstant> constants;  // defined later by Code_Constant_Prepare
    int32_t versionMajor = 0;                // from the constants "VersionMajor" and "VersionMinor"
    int32_t versionMinor = 0;

    bool Has(uint32_t bit) const { return (flags & bit) != 0; }
    bool FullScreen() const { return Has(option_flag::kFullScreen); }
    bool NewAudio() const { return Has(option_flag::kNewAudio); }
    bool ShowCursor() const { return Has(option_flag::kShowCursor); }
    bool ChangeDisplayMode() const { return Has(option_flag::kChangeDisplayMode); }
    bool AltEnterFullScreen() const { return Has(option_flag::kAltEnterFullScreen); }
    bool FreezeWhenInactive() const { return Has(option_flag::kFreezeWhenInactive); }
    bool AbortOnAllErrors() const { return Has(option_flag::kAbortOnAllErrors); }
    bool UninitialisedIsError() const { return Has(option_flag::kUninitialisedIsError); }
};
extern SGameOptionState g_GameOptions;

// One options record as the chunk reader found it, in the new form's terms: the old form's
// words become the same flag bits and values. The chunk walk calls Option_Init in its reset
// step and, once the reader has filled a record, Option_Apply with it; a record the reader
// refuses (a new form whose version is not 2) is never applied, so the defaults stay.
struct SOptionRecord {
    bool oldForm = false;
    uint32_t flags = 0;
    int32_t value16 = 0;
    uint32_t windowColour = 0;
    int32_t colourDepth = 0;
    int32_t resolution = 0;
    int32_t frequency = 0;
    int32_t value36 = 0;
    int32_t value40 = 0;
    uint32_t dataOffset = 0;
    int32_t value56 = 0;
    std::vector<SOptionConstant> constants;
};

// The modules an option steers, installed by their owners; an empty entry is skipped.
struct SOptionHooks {
    void (*setWindowColour)(uint32_t colour) = nullptr;  // top byte already 0xff
    void (*setUninitialisedIsError)(bool on) = nullptr;  // the named-variable lists
};
void Option_SetHooks(const SOptionHooks& hooks);

// Every option at its default, no constants. The show-error-dialog flag goes back on, unless
// the run was started with -noerrors; abort-on-all-errors goes off.
void Option_Init();
// Takes one record read from the options chunk: 0x80000 is never kept, 0x800000 only from
// data format 5 on, the old form clears 0x1000000 and 0x2000000; -inawindow forces full
// screen off; the window colour gets its top byte set and goes to the setter; the error and
// variable options go to their modules; "VersionMajor" and "VersionMinor" set the version.
void Option_Apply(const SOptionRecord& record, int formatVersion);
