// Asynchronous buffer saving and loading: single requests and named groups of them, carried
// out in the asynchronous-events stage of the game step and reported as Other event 72.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class CBuffer;

// Other-event subtype of a completed buffer request.
inline constexpr int kBufferAsyncEventSubtype = 72;

// Where requests go. fileRequest files each new request with the asynchronous request list
// and answers its id; the list then runs BufferAsync_Process at the request's turn in the Async
// stage and delivers the result (map "id", "status", "error") as Other event 72. Without it,
// ids are our own and BufferAsync_ProcessAll carries the requests out, handing each result to
// deliver: the status is 1 when every file succeeded, the error always 0.
struct SBufferAsyncHooks {
    std::function<int32_t()> fileRequest;
    std::function<void(int32_t requestId, int32_t status, int32_t error)> deliver;
};
void BufferAsync_SetHooks(SBufferAsyncHooks hooks);

// The group misuses below are fatal runtime errors; under suppression they answer -1 and
// change nothing.
void BufferAsync_GroupBegin(const std::string& name);
// -1 inside a group; else the new request's id.
int32_t BufferAsync_Save(const CBuffer& buffer, const std::string& file, int32_t offset,
                         int32_t size);
// The buffer stays in use (it cannot be deleted) until the load has been carried out.
int32_t BufferAsync_Load(CBuffer* buffer, const std::string& file, int32_t offset, int32_t size);
int32_t BufferAsync_GroupEnd();
// The stored options; 1 for the text and flag options, else 0.
int BufferAsync_GroupOption(const std::string& name, const char* text, double number);

// Carries out the pending request of that id (its files written or read) and gives its
// status; false when no request of that id waits.
bool BufferAsync_Process(int32_t requestId, int32_t* status);
// Carries out every pending request and hands its result to the deliver hook.
void BufferAsync_ProcessAll();
int32_t BufferAsync_PendingCount();
// Drops pending requests and the open group (restart and tests).
void BufferAsync_Reset();
