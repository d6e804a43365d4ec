// The game side of the remote debugger: a server on the loopback interface that a debugger
// reaches only with the shared secret the user set, the protocol units it answers (status,
// pause, resume, step, breakpoints, restart, buffers, batches), and the debugger log.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SRunnerHooks;

inline constexpr uint32_t kDebugUnitMagic = 0xBE11C0DE;
inline constexpr uint32_t kDebugUnitHeaderWord = 44;
inline constexpr size_t kDebugLogCapacity = 32768;
inline constexpr size_t kDebugSecretMax = 256;
inline constexpr size_t kDebugSecretMin = 8;

// Opens the server on 127.0.0.1 only; port 0 takes a free port. A secret shorter than eight
// bytes is refused: nothing listens without one. Answers the port, or -1.
int Debug_OpenServer(int port, const std::string& secret);
void Debug_CloseServer();
bool Debug_HasServer();
// The port and secret of the environment (DELVANIX_DEBUGGER_PORT, DELVANIX_DEBUGGER_SECRET):
// the explicit option that asks for a server; nothing listens without both.
void Debug_OpenServerFromEnvironment();
// The same from given texts (null when unset): a port that is not 1-65535 opens nothing and
// says so on the console.
void Debug_OpenServerFromSettings(const char* port, const char* secret, const char* announce);
// A port as the environment gives it: only digits, from 1 to 65535.
std::optional<int> Debug_ParsePort(const char* text);

// Once per frame (and from long bytecode): accepts, reads and answers; FPS samples.
void Debug_Update();
// Holds the caller while the debugger pauses; true when a step request ended the wait.
bool Debug_WaitWhilePaused();
// When the left button has just gone down: the first live instance of the room under the
// mouse becomes the picked instance (command 14), -1 for none.
void Debug_PickInstance();
bool Debug_IsConnected();
bool Debug_IsPaused();
void Debug_SetPaused(bool paused);

// While a debugger is connected it takes a runtime error's text and holds the game until it
// resumes; false (nothing done) without one.
bool Debug_TakeError(const std::string& text);

// Around a modal dialog while a debugger is connected: a thread answers the debugger every
// 16 ms while the dialog holds the main thread; the stop waits for the thread to end.
void Debug_StartKeepAlive();
void Debug_StopKeepAlive();

// The announcement: "QVV:Ping" as one framed datagram to 127.0.0.1 at the port every half
// second, until a debugger connects. False for a port out of range.
bool Debug_StartPing(int port);
void Debug_StopPing();
void Debug_Ping();

// Adds a console line to the debugger log; a line that does not fit is dropped whole.
void Debug_AppendLog(const char* line);

// Handles one unit from the debugger and answers the reply bytes (empty: nothing sent).
std::vector<uint8_t> Debug_ProcessPacket(const uint8_t* unit, size_t length);

// debugUpdate is filled in.
void DebugLink_InstallRunnerHooks(SRunnerHooks& hooks);
