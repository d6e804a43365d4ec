// Asynchronous buffer saving and loading: single requests and named groups of them, carried
// out in the asynchronous-events stage of the game step and reported as Other event 72.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class CBuffer;

// Other-event subtype of a completed buffer request.
inline constexpr int kBufferAsyncEventSubtype = 72;

// Where completed requests go: the asynchronous result map of the id, the status (1 when
// every file succeeded) and the error (always 0), performed as Other event 72. Empty: the
// results are dropped once the files are done.
struct SBufferAsyncHooks {
    std::function<void(int32_t requestId, int32_t status, int32_t error)> deliver;
    // The request id counter shared with the other asynchronous requests; empty: our own.
    std::function<int32_t()> nextRequestId;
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

// Carries out every pending request and delivers its result (the asynchronous-events stage).
void BufferAsync_ProcessAll();
int32_t BufferAsync_PendingCount();
// Drops pending requests and the open group (restart and tests).
void BufferAsync_Reset();
