// The debugger's server: one TCP listener on 127.0.0.1, one debugger client at a time, the
// engine's connection handshake followed by the user's shared secret, then protocol units.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/debug/console.h"
#include "engine/debug/debug_link.h"
#include "engine/debug/debug_state.h"
#include "engine/graphics/device/main_window.h"
#include "engine/networking/network_protocol.h"
#include "engine/run/game_loop.h"
#include "engine/run/run_state.h"
#include "engine/run/runner_hooks.h"
#include "engine/run/timer.h"
#include "engine/script/interpreter/vm_breakpoints.h"

namespace {

// Units larger than this are not a debugger's: the client is dropped.
constexpr uint32_t kMaxUnit = 1u << 20;

enum class EClientState { kGreeted, kAwaitingSecret, kConnected };

struct SServer {
    int listener = -1;
    int client = -1;
    EClientState state = EClientState::kGreeted;
    std::vector<uint8_t> pending;
    std::string secret;
    bool environmentTried = false;
};
SServer g_server;
SDebugLinkState g_link;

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

void Disconnect() {
    if (g_server.client < 0) return;
    const bool wasConnected = g_link.connected;
    close(g_server.client);
    g_server.client = -1;
    g_server.pending.clear();
    if (!wasConnected) return;
    // A lost debugger never leaves the game held or its breakpoints in the code.
    VM_ClearBreakpoints();
    Debug_SetPaused(false);
    g_link.connected = false;
    g_link.frameWaitOff = false;
    VM_Debugger.connected = false;
    DebugConsole().Output("Debugger disconnected\n");
}

void Accept() {
    const int fd = accept(g_server.listener, nullptr, nullptr);
    if (fd < 0) return;
    if (g_server.client >= 0) {
        send(fd, kRefusal, kRefusalSize, MSG_NOSIGNAL);
        close(fd);
        return;
    }
    SetNonBlocking(fd);
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    g_server.client = fd;
    g_server.state = EClientState::kGreeted;
    g_server.pending.clear();
    if (!SendAll(reinterpret_cast<const uint8_t*>(kGreeting), kGreetingSize)) Disconnect();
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
                DebugConsole().Output("ERROR: login failed\n");
                return false;
            }
            in.erase(in.begin(), in.begin() + kClientAnswerSize);
            uint8_t reply[kServerReplySize];
            Net_WriteWord(reply, kServerWord1);
            Net_WriteWord(reply + 4, kServerWord2);
            Net_WriteWord(reply + 8, kServerReplySize);
            if (!SendAll(reply, sizeof reply)) return false;
            g_server.state = EClientState::kAwaitingSecret;
            continue;
        }
        if (g_server.state == EClientState::kAwaitingSecret) {
            if (in.size() < 4) return true;
            const uint32_t length = Net_ReadWord(&in[0]);
            if (length == 0 || length > kDebugSecretMax) return false;
            if (in.size() < 4 + length) return true;
            if (!SecretMatches(&in[4], length)) {
                DebugConsole().Output("ERROR: debugger secret refused\n");
                return false;
            }
            in.erase(in.begin(), in.begin() + 4 + length);
            g_server.state = EClientState::kConnected;
            g_link.connected = true;
            VM_Debugger.connected = true;
            DebugConsole().Output("Debugger connected\n");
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
                Disconnect();
                return;
            }
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        Disconnect();  // closed or failed
        return;
    }
    if (!HandlePending()) Disconnect();
}

void Poll() {
    if (g_server.listener < 0) return;
    pollfd fds[2] = {{g_server.listener, POLLIN, 0}, {g_server.client, POLLIN, 0}};
    const nfds_t count = g_server.client >= 0 ? 2 : 1;
    if (poll(fds, count, 0) <= 0) return;
    if (fds[0].revents & POLLIN) Accept();
    if (count == 2 && g_server.client >= 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR)))
        ReadClient();
}

}  // namespace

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
    if (bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 || listen(fd, 1) != 0) {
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
    Disconnect();
    if (g_server.listener >= 0) close(g_server.listener);
    g_server.listener = -1;
    g_server.secret.clear();
    g_link = SDebugLinkState{};
}

bool Debug_HasServer() {
    return g_server.listener >= 0;
}

void Debug_OpenServerFromEnvironment() {
    if (g_server.environmentTried) return;
    g_server.environmentTried = true;
    const char* port = std::getenv("DELVANIX_DEBUGGER_PORT");
    const char* secret = std::getenv("DELVANIX_DEBUGGER_SECRET");
    if (!port || !secret) return;
    const int opened = Debug_OpenServer(std::atoi(port), secret);
    if (opened > 0) DebugConsole().Output("Debugger listening on 127.0.0.1:%d\n", opened);
}

void Debug_Update() {
    Debug_OpenServerFromEnvironment();
    if (g_server.listener < 0) return;
    VM_Debugger.lastPollMicros = Timer_GetMicroseconds();
    VM_DisarmBreakpoints();
    Poll();
    VM_ArmBreakpoints();
    g_link.fpsSum += g_GameLoop.fpsReal;
    ++g_link.fpsSamples;
}

bool Debug_WaitWhilePaused() {
    g_link.paused = true;
    g_RunGlobals.paused = true;
    // Bounded by the debugger: it resumes, steps, or goes away (which resumes).
    while (g_link.paused && g_server.listener >= 0) {
        VM_Debugger.lastPollMicros = Timer_GetMicroseconds();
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
    g_link.paused = paused;
    g_RunGlobals.paused = paused;
    VM_Debugger.stepLine = -1;
    VM_Debugger.stepSource.clear();
    if (!paused && Window_Get()) Window_BringToFront();
}

void DebugLink_InstallRunnerHooks(SRunnerHooks& hooks) {
    hooks.debugUpdate = Debug_Update;
}
