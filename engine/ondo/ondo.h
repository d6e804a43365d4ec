// The engine maker's service group: its per-step work, the window's pause event, the queued
// script calls, shut-down, and the platform facts it answers for other modules.
#pragma once

#include <string>

struct SRunnerHooks;

// Once per game step, beside the input update: the achievement cache, then the pause switch
// ("Pause event has been registered for this frame" / "... unregistered").
void Ondo_Step();
// Saves the achievement cache.
void Ondo_Shutdown();
// The window lost activation to another application: os_is_paused is 1 for the next step.
void Ondo_RaisePauseEvent();
bool Ondo_IsPaused();
// Script calls queued by a platform service; nothing queues any here, so it finds none.
void Ondo_RunQueuedScriptCalls();
// The machine identifier, for local file signatures only: never logged or sent.
std::string Ondo_GetDeviceId();
// 0: the desktop platform type the debugger and the profiler report.
int Ondo_GetPlatformType();
// The four allowed orientations; nothing to lock on a desktop.
void Display_SetAllowedOrientations(bool landscape, bool portrait, bool landscapeFlipped,
                                    bool portraitFlipped);
// 0: landscape.
int Display_GetOrientation();

// The language code of a Windows primary language id (the low 10 bits of an LCID); "--"
// when the table has none.
const char* Ondo_LanguageCode(int primaryLanguage);
// The primary language id of a POSIX locale name such as "de_DE.UTF-8"; -1 when unknown.
int Ondo_PrimaryLanguageOfLocale(const std::string& locale);

// How many times the group was registered in this process: 1 in the first pass of the
// runner's restart loop (zqw_player_restarted reads it).
int Ondo_RegistrationPasses();
void Ondo_ResetRegistrationPasses();

// ondoStep, ondoShutdown and the main window's pause event are filled in.
void Ondo_InstallRunnerHooks(SRunnerHooks& hooks);
