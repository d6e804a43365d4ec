// The HTTP client: requests as records of the asynchronous list, run on at most eight worker
// threads over libcurl (TLS verification on), with the text, buffer and file completions.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

inline constexpr int kHttpMaxWorkers = 8;
inline constexpr const char* kHttpAgent = "Quarvel HTTP";

enum class EHttpMethod { kGet, kPost, kRequest };
enum class EHttpResult { kText, kBuffer, kFile, kCustom };

// kCustom: the completion, on the main thread, uses the response and builds the event's map
// into *map; it answers the Other-event subtype.
using THttpCompletion = std::function<int(int32_t id, const std::string& url, int32_t httpStatus,
                                          const std::vector<uint8_t>& data, int* map)>;

// kCustom: runs once when the request's record is deleted, after its event.
using THttpCleanup = std::function<void()>;

struct SHttpRequest {
    std::string url;
    EHttpMethod method = EHttpMethod::kGet;
    std::string verb;     // kRequest: the method text
    std::string headers;  // kRequest: "key: value\r\n" lines
    std::vector<uint8_t> body;
    EHttpResult result = EHttpResult::kText;
    int32_t buffer = -1;         // kBuffer: the buffer the response is written into
    std::string fileName;        // kFile: the script's name, written in the save area
    std::string filePath;        // kFile: its resolved path, reported as the result
    THttpCompletion completion;  // kCustom
    THttpCleanup cleanup;        // kCustom
};

// Starts the request, or queues it when eight are running; answers its id. A request that
// cannot start (no HTTP support, no thread) still completes, with status -1, at the next
// Async stage.
int32_t HTTP_Start(SHttpRequest request);
// A GET whose completion uses the response (kCustom), with its clean-up; answers its id.
int32_t HTTP_Get(const char* url, THttpCompletion completion, THttpCleanup cleanup);
// Once per Async stage, before the walk: finished workers complete their records and
// waiting requests start, oldest first.
void HTTP_PollWorkers();
int HTTP_RunningCount();
int HTTP_WaitingCount();
// Waits for every running worker (shut-down, tests); their records are complete afterwards.
void HTTP_WaitForWorkers();

// A "key: value" map from raw response header text: the status line and lines without ": "
// are skipped; a repeated name keeps its first value. Answers the ds_map index.
int HTTP_HeaderMapFromText(const std::string& text);
