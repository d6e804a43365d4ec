// Records for the buffer requests, the gamepad System Events, and the stage's hooks.
#include "engine/async/async_engine_events.h"

#include <memory>
#include <utility>

#include "engine/async/async_requests.h"
#include "engine/base/runner_hooks.h"
#include "engine/buffer/buffer_async.h"
#include "engine/support/ds_map.h"

namespace {

class CBufferRequestRecord : public CAsyncRecord {
public:
    void Step() override {
        if (state == kAsyncStateComplete) return;
        if (!BufferAsync_Process(id, &status_)) status_ = 0;
        state = kAsyncStateComplete;
    }
    int Complete(int* map) override {
        const SMapPair pairs[] = {
            {"id", static_cast<double>(id), nullptr},
            {"status", static_cast<double>(status_), nullptr},
            {"error", 0, nullptr},
        };
        *map = DS_CreateMapFromPairs(3, pairs);
        return kAsyncEventSaveLoad;
    }

private:
    int32_t status_ = 1;
};

}  // namespace

int32_t Async_FileBufferRequest() {
    return Async_Add(std::make_unique<CBufferRequestRecord>());
}

void Async_PostGamepadChange(int slot, bool connected) {
    const SMapPair pairs[] = {
        {"event_type", 0, connected ? "gamepad discovered" : "gamepad lost"},
        {"pad_index", static_cast<double>(slot), nullptr},
    };
    Async_PostEvent(DS_CreateMapFromPairs(2, pairs), kAsyncEventSystem);
}

void Async_InstallRunnerHooks(SRunnerHooks& hooks) {
    hooks.handleAsync = HandleAsync;
    // Closing the binary files at shut-down also drops the requests still waiting, unsent, so
    // none of them reaches the next game of the run.
    hooks.closeBinaryFiles = [before = std::move(hooks.closeBinaryFiles)] {
        if (before) before();
        Async_Clear();
        BufferAsync_Reset();
    };
}
