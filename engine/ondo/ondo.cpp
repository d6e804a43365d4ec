// The maker group's step, pause event, shut-down and platform answers.
#include "engine/ondo/ondo.h"

#include <cctype>
#include <cstring>

#include "engine/base/runner_hooks.h"
#include "engine/graphics/device/main_window.h"
#include "engine/ondo/achievement_cache.h"
#include "engine/platform/console_log.h"
#include "engine/support/ds_secure.h"
#include "engine/support/load_save_paths.h"

namespace {

// Runs the group's per-step work and answers platform questions for other modules. Ondo_Step ticks
// the achievement cache, then turns a raised pause event into a paused state that Ondo_IsPaused
// reports until the following step. One language table serves lookups in both directions, from id
// to code and from locale name to id. Ondo_InstallRunnerHooks connects the step and the shut-down
// to the runner.
struct SPauseEvent {
    bool pending = false;
    bool paused = false;
};
SPauseEvent g_pause;

struct SLanguage {
    int id;
    const char* code;
};
// Looked up in this order: the first row with the id wins.
constexpr SLanguage kLanguages[] = {
    {54, "af"},   {28, "sq"},   {132, "gsw"}, {94, "am"},   {1, "ar"},    {43, "hy"},  {77, "as"},
    {44, "az"},   {109, "ba"},  {45, "eu"},   {35, "be"},   {69, "bn"},   {126, "br"}, {2, "bg"},
    {146, "ku"},  {92, "chr"},  {3, "ca"},    {4, "zh"},    {131, "co"},  {26, "hr"},  {5, "cs"},
    {6, "da"},    {140, "prs"}, {101, "dv"},  {19, "nl"},   {9, "en"},    {37, "et"},  {56, "fo"},
    {100, "fil"}, {11, "fi"},   {12, "fr"},   {98, "fy"},   {86, "gl"},   {55, "ka"},  {7, "de"},
    {8, "el"},    {111, "kl"},  {71, "gu"},   {104, "ha"},  {117, "haw"}, {13, "he"},  {57, "hi"},
    {14, "hu"},   {15, "is"},   {112, "ig"},  {33, "id"},   {93, "iu"},   {60, "ga"},  {52, "xh"},
    {53, "zu"},   {16, "it"},   {17, "ja"},   {75, "kn"},   {63, "kk"},   {83, "kh"},  {134, "qut"},
    {135, "rw"},  {87, "kok"},  {18, "ko"},   {64, "ky"},   {84, "lo"},   {38, "lv"},  {39, "lt"},
    {46, "dsb"},  {110, "lb"},  {47, "mk"},   {62, "ms"},   {76, "ml"},   {58, "mt"},  {129, "mi"},
    {122, "arn"}, {78, "mr"},   {124, "moh"}, {80, "mn"},   {97, "ne"},   {20, "no"},  {130, "oc"},
    {72, "or"},   {99, "ps"},   {21, "pl"},   {22, "pt"},   {103, "ff"},  {70, "pa"},  {107, "quz"},
    {24, "ro"},   {23, "rm"},   {25, "ru"},   {133, "sah"}, {59, "smn"},  {79, "sa"},  {108, "nso"},
    {50, "tn"},   {91, "si"},   {27, "sk"},   {36, "sl"},   {10, "es"},   {65, "sw"},  {29, "sv"},
    {90, "syr"},  {40, "tg"},   {95, "tzm"},  {73, "ta"},   {68, "tt"},   {74, "te"},  {30, "th"},
    {81, "bo"},   {115, "ti"},  {31, "tr"},   {66, "tk"},   {34, "uk"},   {46, "hsb"}, {32, "ur"},
    {128, "ug"},  {67, "uz"},   {3, "ca"},    {42, "vi"},   {82, "cy"},   {136, "wo"}, {120, "ii"},
    {106, "yo"},
};
// Stops the build if a row is lost or added by accident; a deliberate change to the table must
// change this count too.
static_assert(sizeof kLanguages / sizeof kLanguages[0] == 120);

}  // namespace

void Ondo_Step() {
    AchievementCache_Tick();
    // The pending case is tested first, so an event raised again while paused extends the pause by
    // a step. Raised once before step 5, it makes steps 5 to 6 paused, and step 6 clears it.
    if (g_pause.pending) {
        RunnerConsole().Output("Pause event has been registered for this frame\n");
        g_pause.paused = true;
        g_pause.pending = false;
    } else if (g_pause.paused) {
        RunnerConsole().Output("Pause event has been unregistered\n");
        g_pause.paused = false;
    }
}

void Ondo_Shutdown() {
    // With no save area no game ran (its data was refused): there is nothing to keep.
    if (LoadSave_HasSaveArea()) AchievementCache_Save();
    // Drops a pending or active pause so that it cannot carry over into a later run in the same
    // process.
    g_pause = SPauseEvent{};
}

void Ondo_RaisePauseEvent() {
    // Only marks the request; Ondo_IsPaused does not change until the next Ondo_Step.
    g_pause.pending = true;
}

bool Ondo_IsPaused() {
    return g_pause.paused;
}

void Ondo_RunQueuedScriptCalls() {}

std::string Ondo_GetDeviceId() {
    return DS_SystemMachineId();
}

int Ondo_GetPlatformType() {
    return 0;
}

void Display_SetAllowedOrientations(bool, bool, bool, bool) {}

int Display_GetOrientation() {
    return 0;
}

// Two rows share id 46, so 46 gives "dsb"; "hsb" is found only by the lookup from code to id. The
// result points to constant text and must not be freed.
const char* Ondo_LanguageCode(int primaryLanguage) {
    for (const SLanguage& row : kLanguages)
        if (row.id == primaryLanguage) return row.code;
    return "--";
}

int Ondo_PrimaryLanguageOfLocale(const std::string& locale) {
    std::string code;
    for (char c : locale) {
        // The first character that is not a letter ends the language part: "de_DE.UTF-8" yields
        // "de" and so 7. The cast is needed because isalpha is undefined for negative char values.
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // "nb" and "nn" are the two written forms of Norwegian.
    if (code == "nb" || code == "nn") code = "no";
    for (const SLanguage& row : kLanguages)
        if (code == row.code) return row.id;
    // An empty name and the "C" locale both end up here, as neither "" nor "c" is in the table.
    return -1;
}

void Ondo_InstallRunnerHooks(SRunnerHooks& hooks) {
    // Only these two hooks are set; the others in the structure keep their values.
    hooks.ondoStep = Ondo_Step;
    hooks.ondoShutdown = Ondo_Shutdown;
}
