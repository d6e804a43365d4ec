// The debugger's server: one TCP listener on 127.0.0.1, one debugger client at a time, the
// engine's connection handshake followed by the user's shared secret, then protocol units.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/base/game_loop_state.h"
#include "engine/base/message_pump.h"
#include "engine/base/run_state.h"
#include "engine/base/runner_hooks.h"
#include "engine/base/timer.h"
#include "engine/debug/debug_link.h"
#include "engine/debug/debug_state.h"
#include "engine/debug/debug_watch.h"
#include "engine/debug/profiler.h"
#include "engine/graphics/device/main_window.h"
#include "engine/networking/network_protocol.h"
#include "engine/platform/console_log.h"
#include "engine/script/interpreter/vm_breakpoints.h"
#include "engine/support/worker_thread.h"

namespace {

// Units larger than this are not a debugger's: the client is dropped.
constexpr uint32_t kMaxUnit = 1u << 20;

enum class EClientState { kGreeted, kAwaitingSecret, kConnected };

// A client that has not logged in by then is closed, so it cannot hold the one place.
constexpr int64_t kLoginDeadlineMicros = 5'000'000;
// A client that has held the place this long without logging in gives way to a new
// connection: an honest debugger on this machine logs in within a few frames.
constexpr int64_t kLoginGraceMicros = 250'000;
// Connections the listener keeps waiting while the place is held.
constexpr int kListenQueue = 8;
// After a wrong secret no secret is checked for a while, the wait doubling with each wrong
// one in a row up to the cap (below the deadline, so a waiting login is still checked).
constexpr int64_t kFirstWrongSecretWaitMicros = 250'000;
constexpr int64_t kLongestWrongSecretWaitMicros = 4'000'000;

struct SServer {
    int listener = -1;
    int client = -1;
    int64_t acceptedAt = 0;  // Timer_GetMicroseconds() of the client's accept
    EClientState state = EClientState::kGreeted;
    std::vector<uint8_t> pending;
    std::string secret;
    int wrongSecrets = 0;         // in a row, since the last right one
    int64_t nextSecretCheck = 0;  // Timer_GetMicroseconds() before which none is checked
    bool environmentTried = false;
};
SServer g_server;
SDebugLinkState g_link;
// One poll at a time: the keep-alive thread and the main thread never handle units together,
// and a watch's long run that asks for an update does not re-enter the unit in hand.
std::mutex g_pollMutex;
bool g_profilerOurs = false;  // the link initialised the profiler for its samples

// The keep-alive thread that answers while a modal dialog holds the main thread.
CWorkerThread* g_keepAlive = nullptr;

// The announcement datagram: "QVV:Ping" to a loopback port until a debugger connects.
struct SAnnouncement {
    int socket = -1;
    int port = 0;
    int64_t lastMicros = 0;
};
SAnnouncement g_announce;
constexpr int64_t kAnnounceMicros = 500000;
constexpr char kAnnounceText[] = "QVV:Ping";

void SetNonBlocking(int fd) {
    const int flags = fcntl(fd, F_GETFL, 0);
    if (flags >= 0) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

bool SendAll(const uint8_t* data, size_t size) {
    size_t sent = 0;
    for (int tries = 0; sent < size && tries < 1000; ++tries) {
        const ssize_t n = send(g_server.client, data + sent, size - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{g_server.client, POLLOUT, 0};
            poll(&p, 1, 10);
        } else {
            return false;
        }
    }
    return sent == size;
}

// Both texts compared in full, whatever their first difference.
bool SecretMatches(const uint8_t* given, size_t length) {
    const std::string& secret = g_server.secret;
    unsigned diff = length == secret.size() ? 0u : 1u;
    for (size_t i = 0; i < length; ++i)
        diff |= static_cast<unsigned>(given[i] ^ static_cast<uint8_t>(secret[i % secret.size()]));
    return diff == 0;
}

// Closes a client that has not logged in, with the refusal's console line.
void RefuseLogin(const char* why) {
    DebugConsole().Output("Debugger: login refused: %s\n", why);
}

void Disconnect() {
    if (g_server.client < 0) return;
    const bool wasConnected = g_link.connected;
    close(g_server.client);
    g_server.client = -1;
    g_server.pending.clear();
    // A debugger client takes no socket slot: its lines carry -1.
    RunnerConsole().Output("Client(%d) Disconnected: %s\n", -1, "127.0.0.1");
    if (!wasConnected) return;
    // A lost debugger never leaves the game held or its breakpoints in the code.
    VM_ClearBreakpoints();
    Debug_SetPaused(false);
    g_link.connected = false;
    Console_SetEcho(nullptr);
    g_GameLoop.frameSleep = true;
    VM_Debugger.connected = false;
    DebugConsole().Output("Debugger disconnected\n");
    Profiler::SetEnabled(false);
}

// A wrong secret: the next check waits, longer for each wrong one in a row.
void HoldBackSecrets() {
    ++g_server.wrongSecrets;
    int64_t wait = kFirstWrongSecretWaitMicros;
    for (int k = 1; k < g_server.wrongSecrets && wait < kLongestWrongSecretWaitMicros; ++k)
        wait *= 2;
    g_server.nextSecretCheck =
        Timer_GetMicroseconds() + std::min(wait, kLongestWrongSecretWaitMicros);
}

void Accept() {
    // A holder that has not logged in keeps the newcomer waiting in the listener's queue for
    // its grace, then gives way to it: reopened connections that never log in cannot keep
    // the real debugger out, and one that reopens quickly only queues behind it.
    if (g_server.client >= 0 && g_server.state != EClientState::kConnected) {
        if (Timer_GetMicroseconds() - g_server.acceptedAt < kLoginGraceMicros) return;
        RefuseLogin("a new connection took the place");
        Disconnect();
    }
    const int fd = accept(g_server.listener, nullptr, nullptr);
    if (fd < 0) return;
    if (g_server.client >= 0) {
        RefuseLogin("a debugger is already connected");
        send(fd, kRefusal, kRefusalSize, MSG_NOSIGNAL);
        close(fd);
        return;
    }
    SetNonBlocking(fd);
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    g_server.client = fd;
    RunnerConsole().Output("Client(%d) Connected: %s\n", -1, "127.0.0.1");
    g_server.acceptedAt = Timer_GetMicroseconds();
    g_server.state = EClientState::kGreeted;
    g_server.pending.clear();
    if (!SendAll(reinterpret_cast<const uint8_t*>(kGreeting), kGreetingSize)) {
        RefuseLogin("the greeting could not be sent");
        Disconnect();
    }
}

// Consumes what the pending bytes hold; false when the client must go.
bool HandlePending() {
    std::vector<uint8_t>& in = g_server.pending;
    while (g_server.client >= 0) {
        if (g_server.state == EClientState::kGreeted) {
            if (in.size() < kClientAnswerSize) return true;
            const bool right = Net_ReadWord(&in[0]) == kClientWord1 &&
                               Net_ReadWord(&in[4]) == kClientWord2 &&
                               Net_ReadWord(&in[8]) == kClientAnswerSize;
            if (!right) {
                RunnerConsole().Output("ERROR: login failed\n");
                return false;
            }
            in.erase(in.begin(), in.begin() + kClientAnswerSize);
            uint8_t reply[kServerReplySize];
            Net_WriteWord(reply, kServerWord1);
            Net_WriteWord(reply + 4, kServerWord2);
            Net_WriteWord(reply + 8, kServerReplySize);
            if (!SendAll(reply, sizeof reply)) {
                RefuseLogin("the reply could not be sent");
                return false;
            }
            g_server.state = EClientState::kAwaitingSecret;
            continue;
        }
        if (g_server.state == EClientState::kAwaitingSecret) {
            if (in.size() < 4) return true;
            const uint32_t length = Net_ReadWord(&in[0]);
            if (length == 0 || length > kDebugSecretMax) {
                RefuseLogin("a secret of impossible length");
                return false;
            }
            if (in.size() < 4 + length) return true;
            if (Timer_GetMicroseconds() < g_server.nextSecretCheck) return true;
            if (!SecretMatches(&in[4], length)) {
                DebugConsole().Output("ERROR: debugger secret refused\n");
                HoldBackSecrets();
                return false;
            }
            g_server.wrongSecrets = 0;
            in.erase(in.begin(), in.begin() + 4 + length);
            g_server.state = EClientState::kConnected;
            Debug_StopPing();
            g_link.connected = true;
            VM_Debugger.connected = true;
            DebugConsole().Output("Debugger connected\n");
            // From now on the console's lines reach the debugger's log too.
            Console_SetEcho(
                [](std::string_view line) { Debug_AppendLog(std::string(line).c_str()); });
            // Status replies carry the profiler's samples: it keeps them from now on.
            if (!Profiler::Initialised()) {
                Profiler::Init(nullptr, 0);
                g_profilerOurs = true;
            }
            continue;
        }
        if (in.size() < 12) return true;
        const uint32_t magic = Net_ReadWord(&in[0]);
        const uint32_t word = Net_ReadWord(&in[4]);
        const uint32_t total = Net_ReadWord(&in[8]);
        if (magic != kDebugUnitMagic || word != kDebugUnitHeaderWord || total < 16 ||
            total > kMaxUnit)
            return false;
        if (in.size() < total) return true;
        const std::vector<uint8_t> reply = Debug_ProcessPacket(in.data(), total);
        in.erase(in.begin(), in.begin() + total);
        if (!reply.empty() && !SendAll(reply.data(), reply.size())) return false;
    }
    return true;
}

void ReadClient() {
    uint8_t chunk[4096];
    for (;;) {
        const ssize_t n = recv(g_server.client, chunk, sizeof chunk, 0);
        if (n > 0) {
            g_server.pending.insert(g_server.pending.end(), chunk, chunk + n);
            if (g_server.pending.size() > kMaxUnit + 12) {
                if (g_server.state != EClientState::kConnected)
                    RefuseLogin("too much data before the login");
                Disconnect();
                return;
            }
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (g_server.state != EClientState::kConnected)
            RefuseLogin("the connection closed before the login");
        Disconnect();  // closed or failed
        return;
    }
    if (!HandlePending()) Disconnect();
}

void Poll() {
    std::unique_lock<std::mutex> lock(g_pollMutex, std::try_to_lock);
    if (!lock.owns_lock() || g_server.listener < 0) return;
    if (g_server.client >= 0 && g_server.state != EClientState::kConnected &&
        Timer_GetMicroseconds() - g_server.acceptedAt >= kLoginDeadlineMicros) {
        RefuseLogin("no login before the deadline");
        Disconnect();
    }
    // A secret that came while checks were held back is checked once the wait is over.
    if (g_server.client >= 0 && g_server.state == EClientState::kAwaitingSecret &&
        !g_server.pending.empty() && Timer_GetMicroseconds() >= g_server.nextSecretCheck &&
        !HandlePending())
        Disconnect();
    pollfd fds[2] = {{g_server.listener, POLLIN, 0}, {g_server.client, POLLIN, 0}};
    const nfds_t count = g_server.client >= 0 ? 2 : 1;
    if (poll(fds, count, 0) <= 0) return;
    // The holder's bytes first: a login that has arrived is not lost to a newcomer.
    if (count == 2 && g_server.client >= 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR)))
        ReadClient();
    if (fds[0].revents & POLLIN) Accept();
}

}  // namespace

std::optional<int> Debug_ParsePort(const char* text) {
    if (!text || !*text || std::strlen(text) > 5) return std::nullopt;
    int value = 0;
    for (const char* c = text; *c; ++c) {
        if (*c < '0' || *c > '9') return std::nullopt;
        value = value * 10 + (*c - '0');
    }
    if (value < 1 || value > 65535) return std::nullopt;
    return value;
}

SDebugLinkState& DebugLink() {
    return g_link;
}

int Debug_OpenServer(int port, const std::string& secret) {
    Debug_CloseServer();
    if (secret.size() < kDebugSecretMin || secret.size() > kDebugSecretMax) {
        DebugConsole().Output("Debugger: no server without a secret of 8 to 256 bytes\n");
        return -1;
    }
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    if (bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 ||
        listen(fd, kListenQueue) != 0) {
        if (errno == EADDRINUSE)
            DebugConsole().Output("Debugger: port %d is already in use: no server\n", port);
        else
            DebugConsole().Output("Debugger: cannot listen on port %d: no server\n", port);
        close(fd);
        return -1;
    }
    SetNonBlocking(fd);
    socklen_t length = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
    g_server.listener = fd;
    g_server.secret = secret;
    return ntohs(a.sin_port);
}

void Debug_CloseServer() {
    Debug_StopKeepAlive();
    Debug_StopPing();
    Disconnect();
    Debug_FreeWatchInstance();
    if (g_profilerOurs) Profiler::Free();
    g_profilerOurs = false;
    if (g_server.listener >= 0) close(g_server.listener);
    g_server.listener = -1;
    g_server.secret.clear();
    g_server.wrongSecrets = 0;
    g_server.nextSecretCheck = 0;
    g_link = SDebugLinkState{};
}

bool Debug_HasServer() {
    return g_server.listener >= 0;
}

void Debug_OpenServerFromEnvironment() {
    if (g_server.environmentTried) return;
    g_server.environmentTried = true;
    Debug_OpenServerFromSettings(std::getenv("DELVANIX_DEBUGGER_PORT"),
                                 std::getenv("DELVANIX_DEBUGGER_SECRET"),
                                 std::getenv("DELVANIX_DEBUGGER_ANNOUNCE_PORT"));
}

void Debug_OpenServerFromSettings(const char* port, const char* secret, const char* announce) {
    if (!port || !secret) return;
    const std::optional<int> number = Debug_ParsePort(port);
    if (!number) {
        DebugConsole().Output(
            "Debugger: DELVANIX_DEBUGGER_PORT must be a port from 1 to 65535: no server\n");
        return;
    }
    const int opened = Debug_OpenServer(*number, secret);
    if (opened > 0) DebugConsole().Output("Debugger listening on 127.0.0.1:%d\n", opened);
    // The announcement is asked for on its own and only ever goes to this machine.
    if (announce && opened > 0) Debug_StartPing(std::atoi(announce));
}

void Debug_Update() {
    Debug_OpenServerFromEnvironment();
    if (g_server.listener < 0) return;
    VM_Debugger.lastPollMicros = Timer_GetMicroseconds();
    VM_DisarmBreakpoints();
    Poll();
    VM_ArmBreakpoints();
    Debug_Ping();
    if (g_link.paused) {
        Debug_PickInstance();
        // A held game's frames say nothing of its speed: the average counts running frames.
        if (g_link.paused) return;
    }
    g_link.fpsSum += g_GameLoop.fpsReal;
    ++g_link.fpsSamples;
}

bool Debug_WaitWhilePaused() {
    // A break ends any step in hand: only a step asked for during this wait ends it early.
    g_link.stepKind = -1;
    VM_Debugger.pauseRequested = false;
    g_link.paused = true;
    g_RunGlobals.paused = true;
    // Bounded by the debugger: it resumes, steps, or goes away (which resumes). The window's
    // messages are handled meanwhile, so it repaints, and closing it ends the wait and the game.
    while (g_link.paused && g_server.listener >= 0) {
        Debug_PickInstance();
        VM_Debugger.lastPollMicros = Timer_GetMicroseconds();
        if (ProcessMessages() != 0) return false;
        Poll();
        if (g_link.stepKind >= 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

bool Debug_IsConnected() {
    return g_link.connected;
}

bool Debug_IsPaused() {
    return g_link.paused;
}

void Debug_SetPaused(bool paused) {
    Profiler::SetPaused(paused);
    g_link.paused = paused;
    g_RunGlobals.paused = paused;
    VM_Debugger.stepLine = -1;
    VM_Debugger.stepSource.clear();
    if (!paused && Window_Get()) Window_BringToFront();
}

bool Debug_TakeError(const std::string& text) {
    if (!g_link.connected) return false;
    g_link.errorText = text;
    Debug_WaitWhilePaused();
    return true;
}

namespace {
// Polls the server until the owner asks it to stop, reading the request under its lock.
uint32_t KeepAliveThread(CWorkerThread* worker) {
    for (;;) {
        Poll();
        if (worker->StopRequested()) return 0;
        Thread_Sleep(16);
    }
}
}  // namespace

void Debug_StartKeepAlive() {
    Profiler::SetPaused(true);
    if (g_keepAlive || g_server.listener < 0) return;
    VM_Debugger.pauseRequested = false;
    g_keepAlive = new CWorkerThread;
    g_keepAlive->Start(KeepAliveThread, nullptr);
}

void Debug_StopKeepAlive() {
    if (g_keepAlive || Profiler::Initialised()) Profiler::SetPaused(false);
    if (!g_keepAlive) return;
    g_keepAlive->RequestStop();
    g_keepAlive->WaitForExit();
    delete g_keepAlive;
    g_keepAlive = nullptr;
}

bool Debug_StartPing(int port) {
    Debug_StopPing();
    if (port <= 0 || port > 65535) return false;
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) return false;
    g_announce.socket = fd;
    g_announce.port = port;
    g_announce.lastMicros = 0;
    return true;
}

void Debug_StopPing() {
    if (g_announce.socket < 0) return;
    DebugConsole().Output("DebuggerDestroyIPSocket %d\n", g_announce.socket);
    close(g_announce.socket);
    g_announce.socket = -1;
}

void Debug_Ping() {
    if (g_announce.socket < 0) return;
    const int64_t now = Timer_GetMicroseconds();
    if (g_announce.lastMicros != 0 && now - g_announce.lastMicros < kAnnounceMicros) return;
    g_announce.lastMicros = now;
    DebugConsole().Output("PingIP %s Port:%d\n", "127.0.0.1", g_announce.port);
    // Framed as the engine's sockets frame a datagram; only ever to this machine.
    constexpr size_t kText = sizeof kAnnounceText - 1;
    uint8_t datagram[kPacketHeaderSize + kText];
    Net_WriteHeader(datagram, kText);
    std::memcpy(datagram + kPacketHeaderSize, kAnnounceText, kText);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(static_cast<uint16_t>(g_announce.port));
    const ssize_t sent = sendto(g_announce.socket, datagram, sizeof datagram, 0,
                                reinterpret_cast<const sockaddr*>(&to), sizeof to);
    RunnerConsole().Output("---sent= %d\n", int(sent));
}

void DebugLink_InstallRunnerHooks(SRunnerHooks& hooks) {
    hooks.debugUpdate = Debug_Update;
}
