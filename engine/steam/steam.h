// Running the game under Steam: start-up while the builtins are registered, the callback
// pump once per game step, shut-down, and the steam_* builtins. Without an application id in
// the game header, or without the client library, the game runs without Steam.
#pragma once

struct SRunnerHooks;

// Starts Steam for the header's application id; once per process (a second call only says
// "Steam already initialised").
void Steam_Init();
void Steam_Update();
void Steam_Shutdown();
bool Steam_IsInitialised();
// Forgets the start-up state of the process (tests and a fresh run of the runner).
void Steam_Reset();

// Steam_Init, then the steam_* builtins.
void InitSteamFunctions();
// steamUpdate and steamShutdown are filled in.
void Steam_InstallRunnerHooks(SRunnerHooks& hooks);
