// The asynchronous request list: every result that finishes later than the call that started
// it (HTTP, buffer saves and loads, audio-group loads, gamepad changes, ...) waits here as a
// record until the Async stage of the game step hands it to scripts in `async_load`.
//
// Posting a ready result from any engine module is one call:
//
//     const SMapPair pairs[] = {{"type", 0, "audiogroup_load"}, {"group_id", 3, nullptr}};
//     Async_PostEvent(DS_CreateMapFromPairs(2, pairs), kAsyncEventSystem72);
//
// The list owns the map from then on: at the next Async stage it is put in `async_load`, the
// Other event of the subtype is performed for every instance that defines it, and the map is
// destroyed. Everything here runs on the main thread; worker threads hand their results over
// through records of their own (see CAsyncRecord::Step).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

// Other-event subtypes of the asynchronous results.
inline constexpr int kAsyncEventHttp = 62;
inline constexpr int kAsyncEventDialog = 63;
inline constexpr int kAsyncEventCloud = 67;
inline constexpr int kAsyncEventNetworking = 68;
inline constexpr int kAsyncEventSteam = 69;
inline constexpr int kAsyncEventSaveLoad = 72;  // buffer saves and loads, audio-group loads
inline constexpr int kAsyncEventRecording = 73;
inline constexpr int kAsyncEventPlayback = 74;
inline constexpr int kAsyncEventSystem = 75;  // gamepad arrival and loss

// Record states.
inline constexpr int32_t kAsyncStateMade = 1;
inline constexpr int32_t kAsyncStateReceiving = 3;  // progress events every stage
inline constexpr int32_t kAsyncStateSent = 5;
inline constexpr int32_t kAsyncStatePostSent = 6;
inline constexpr int32_t kAsyncStateComplete = 7;  // delivered and destroyed at the next stage
inline constexpr int32_t kAsyncStateWaitingPost = 8;
inline constexpr int32_t kAsyncStateWaitingOther = 9;

// One pending request. Subclasses give the per-step work and the completion.
class CAsyncRecord {
public:
    CAsyncRecord() = default;
    virtual ~CAsyncRecord() = default;
    CAsyncRecord(const CAsyncRecord&) = delete;
    CAsyncRecord& operator=(const CAsyncRecord&) = delete;

    // Run at the record's turn in every stage before its state is looked at; may complete it.
    virtual void Step() {}
    // Whether Complete gives a result: records without one make no progress events either.
    virtual bool HasCompletion() const { return true; }
    // Builds the result map into *map (left -1 for none) and answers the Other-event subtype;
    // below 60 performs no event (the map is still destroyed).
    virtual int Complete(int* map) = 0;
    // After the event, before the record is destroyed.
    virtual void Cleanup() {}

    bool active = true;
    int32_t state = kAsyncStateMade;
    int32_t id = -1;  // set when the record joins the list
    std::string url;
    int32_t contentLength = -1;  // for progress events
    int32_t received = 0;

private:
    friend struct SAsyncListAccess;
    CAsyncRecord* next_ = nullptr;
    uint64_t visitedStage_ = 0;
};

// Pushes the record at the head of the list with the next id of the one request counter, and
// answers that id.
int32_t Async_Add(std::unique_ptr<CAsyncRecord> record);
// The id the next record will take (builtins that answer an id before making the record).
int32_t Async_PeekNextId();
// Takes the next id without making a record (requests that never join the list).
int32_t Async_TakeId();

// A result ready now: delivered at the next stage with the map in `async_load` and destroyed
// after it. The buffer, when 0 or more, is deleted after the event too. Answers the record id.
int32_t Async_PostEvent(int map, int subtype);
int32_t Async_PostEventWithBuffer(int map, int buffer, int subtype);

// The Async stage: the per-step services, then the walk of the list.
void HandleAsync();
// Runs before the walk in every stage (the HTTP workers' poll); empty: nothing.
void Async_SetStepService(void (*service)());

// The map being delivered (`async_load`), -1 outside a delivery.
int Async_CurrentMap();
void Async_SetCurrentMap(int map);

int32_t Async_PendingCount();
// Removes the record from the list and destroys it without delivery.
void Async_Remove(CAsyncRecord* record);
// Empties the list without delivery (game end, tests); ids keep counting, so none repeats.
void Async_Clear();
