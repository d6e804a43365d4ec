// HTTP requests over libcurl: the shared job a worker fills, the record the Async stage
// delivers, the worker table and the queue of waiting requests.
#include "engine/networking/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstring>
#include <deque>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/async/async_requests.h"
#include "engine/buffer/buffer.h"
#include "engine/buffer/buffer_table.h"
#include "engine/platform/console_log.h"
#include "engine/support/ds_map.h"
#include "engine/support/ds_tables.h"
#include "engine/support/load_save_files.h"

namespace {

// 131072 bytes, reserved by each worker so that smaller bodies arrive without reallocation.
constexpr size_t kInitialCapacity = 0x20000;

// What a worker thread writes. The atomics may be read while it runs (progress); everything
// else only after `finished`.
struct SHttpJob {
    // Read by the worker without a lock, so it must not change once the thread has started.
    SHttpRequest request;
    std::atomic<int32_t> state{kAsyncStateMade};
    std::atomic<int32_t> received{0};
    std::atomic<int32_t> contentLength{-1};
    // Stored last by the worker with release order. Whoever loads true with acquire order also
    // sees the plain fields below.
    std::atomic<bool> finished{false};
    std::vector<uint8_t> data;
    std::string rawHeaders;  // the map is made on the main thread, at delivery
    // Stays 200 when the transfer ends without any response code.
    int32_t httpStatus = 200;
    std::string error;
    CURL* curl = nullptr;  // the worker's handle, used by its own callbacks only
};

class CHttpRecord;
struct SWorker {
    // Shared with the thread and the record, so the job survives when either of them goes first.
    std::shared_ptr<SHttpJob> job;
    CHttpRecord* record;  // null once the list let the record go
};
std::vector<SWorker> g_workers;
// The pointers do not own the records; a record's destructor removes it from here through Forget.
std::deque<CHttpRecord*> g_waiting;  // oldest first
bool g_sessionTried = false, g_sessionOpen = false;

void Forget(CHttpRecord* record);

// The main thread's side of a request. The async list owns it, Step copies the worker's progress
// into it, and Complete turns the finished job into the event's map. It may be deleted while the
// worker still runs, since the two share only the job.
class CHttpRecord : public CAsyncRecord {
public:
    // job_ is declared before cleanup_ and so is initialised first; the second initialiser depends
    // on that order.
    explicit CHttpRecord(std::shared_ptr<SHttpJob> job)
        : job_(std::move(job)), cleanup_(std::move(job_->request.cleanup)) {
        url = job_->request.url;
        // Paired with ReleaseUse in the destructor.
        if (CBuffer* buffer = TargetBuffer()) buffer->AddUse();
    }
    ~CHttpRecord() override {
        // Clears the raw pointers to this record first, so that HTTP_PollWorkers cannot write to
        // it or start it once it is gone.
        Forget(this);
        if (CBuffer* buffer = TargetBuffer()) buffer->ReleaseUse();
        DropHeaderMap();
        RunCleanup();  // a record deleted without its event
    }
    SHttpJob& Job() { return *job_; }
    const std::shared_ptr<SHttpJob>& SharedJob() const { return job_; }

    void Step() override {
        // The job itself never holds kAsyncStateComplete. Without this return, the worker's last
        // state would overwrite the completion set by HTTP_PollWorkers or StartWorker.
        if (state == kAsyncStateComplete) return;
        state = job_->state.load();
        received = job_->received.load();
        contentLength = job_->contentLength.load();
    }
    int Complete(int* map) override {
        // Taken from the data again, because the worker may have added bytes after the last Step.
        received = static_cast<int32_t>(std::min<size_t>(job_->data.size(), INT32_MAX));
        // Without any header text no map is made, and response_headers reports -1.
        if (!job_->rawHeaders.empty()) headerMap_ = HTTP_HeaderMapFromText(job_->rawHeaders);
        switch (job_->request.result) {
            case EHttpResult::kText:
                *map = TextMap();
                break;
            case EHttpResult::kBuffer:
                *map = BufferMap();
                break;
            case EHttpResult::kFile:
                *map = FileMap();
                break;
            case EHttpResult::kCustom:
                if (job_->request.completion)
                    return job_->request.completion(id, url, job_->httpStatus, job_->data, map);
                break;
        }
        return kAsyncEventHttp;
    }
    // The header map belongs to the record: gone with it, after the event.
    void Cleanup() override {
        DropHeaderMap();
        RunCleanup();
    }

private:
    void RunCleanup() {
        // Reached from both Cleanup and the destructor, yet the callback runs at most once: the
        // member is emptied before the call, so a nested call finds nothing.
        if (!cleanup_) return;
        const THttpCleanup cleanup = std::move(cleanup_);
        // A moved-from callable is not guaranteed to be empty, so it is cleared explicitly.
        cleanup_ = nullptr;
        cleanup();
    }
    CBuffer* TargetBuffer() const {
        // Looked up by id on each use instead of keeping a pointer, and each caller checks for
        // null.
        return job_->request.result == EHttpResult::kBuffer ? Buffer_Get(job_->request.buffer)
                                                            : nullptr;
    }
    void DropHeaderMap() {
        // -1 means no map. Resetting it keeps the destructor from destroying the same index again
        // after Cleanup.
        if (headerMap_ >= 0) DS_DestroyMapAt(headerMap_);
        headerMap_ = -1;
    }
    // Judged by bytes and not by the HTTP status: a 404 page with a body gives 0, a reply without
    // a body gives -1.
    double Status() const { return received > 0 ? 0 : -1; }
    int TextMap() {
        // At most the received bytes, up to the first zero byte.
        const auto& data = job_->data;
        const auto end = std::find(data.begin(), data.end(), uint8_t{0});
        const std::string text(data.begin(), end);
        // The entries point into url and text, so both must live until the map has been made. The
        // count passed below has to match the number of entries.
        const SMapPair pairs[] = {
            {"id", static_cast<double>(id), nullptr},
            {"url", 0, url.c_str()},
            {"result", 0, text.c_str()},
            {"http_status", static_cast<double>(job_->httpStatus), nullptr},
            {"response_headers", static_cast<double>(headerMap_), nullptr},
            {"status", Status(), nullptr},
        };
        return DS_CreateMapFromPairs(6, pairs);
    }
    int BufferMap() {
        // Reported as the result when the buffer cannot be found; otherwise the result is the
        // buffer's position after the copy.
        double position = -1;
        if (CBuffer* buffer = TargetBuffer()) {
            const auto& data = job_->data;
            if (!data.empty()) {
                const int32_t after = Buffer_CopyFromMemory(
                    buffer, data.data(), received, 0, received, buffer->Position(), buffer->Grows(),
                    buffer->Wraps(), false);
                // A negative return leaves the buffer's position where it was.
                if (after >= 0) buffer->Seek(kBufferSeekStart, after);
            }
            position = buffer->Position();
        }
        // contentLength carries the received count here, not the length announced in the headers.
        const SMapPair pairs[] = {
            {"id", static_cast<double>(id), nullptr},
            {"url", 0, url.c_str()},
            {"result", position, nullptr},
            {"http_status", static_cast<double>(job_->httpStatus), nullptr},
            {"response_headers", static_cast<double>(headerMap_), nullptr},
            {"contentLength", static_cast<double>(received), nullptr},
            {"sizeDownloaded", static_cast<double>(received), nullptr},
            {"status", Status(), nullptr},
        };
        return DS_CreateMapFromPairs(8, pairs);
    }
    int FileMap() {
        const auto& data = job_->data;
        // The file is written at delivery, not by the worker. With no bytes received the write is
        // skipped and the status is -1.
        const bool written = received > 0 && LoadSave_WriteSaveFile(job_->request.fileName.c_str(),
                                                                    data.data(), data.size());
        const SMapPair pairs[] = {
            {"id", static_cast<double>(id), nullptr},
            {"url", 0, url.c_str()},
            {"result", 0, job_->request.filePath.c_str()},
            {"http_status", static_cast<double>(job_->httpStatus), nullptr},
            {"response_headers", static_cast<double>(headerMap_), nullptr},
            {"status", written ? 0.0 : -1.0, nullptr},
        };
        return DS_CreateMapFromPairs(6, pairs);
    }

    std::shared_ptr<SHttpJob> job_;
    THttpCleanup cleanup_;  // taken from the request before any worker sees it
    int headerMap_ = -1;
};

// A running worker keeps its table entry and loses only the record pointer, because its thread
// still counts towards the limit. A waiting request is dropped from the queue and never starts.
void Forget(CHttpRecord* record) {
    for (SWorker& worker : g_workers)
        if (worker.record == record) worker.record = nullptr;
    g_waiting.erase(std::remove(g_waiting.begin(), g_waiting.end(), record), g_waiting.end());
}

void StoreContentLength(SHttpJob* job) {
    // libcurl reports -1 for an unknown length; lengths that do not fit an int32_t are stored as
    // -1 as well.
    curl_off_t length = -1;
    if (job->curl &&
        curl_easy_getinfo(job->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK)
        job->contentLength = length >= 0 && length <= INT32_MAX ? static_cast<int32_t>(length) : -1;
}

size_t OnHeader(char* text, size_t size, size_t count, void* user) {
    auto* job = static_cast<SHttpJob*>(user);
    const size_t length = size * count;
    // libcurl passes one header line per call without a terminating zero, so the length has to be
    // given.
    const std::string line(text, length);
    // Each response of a redirect starts its own header block.
    if (line.rfind("HTTP/", 0) == 0) job->rawHeaders.clear();
    job->rawHeaders += line;
    // The blank line ends the headers: the body is arriving, with progress from now on, and
    // the announced length is known for those progress events.
    if (line == "\r\n") {
        // The length is stored before the state, so a Step that sees kAsyncStateReceiving also
        // reads a length that has been updated.
        StoreContentLength(job);
        job->state = kAsyncStateReceiving;
    }
    return length;
}

size_t OnBody(char* bytes, size_t size, size_t count, void* user) {
    auto* job = static_cast<SHttpJob*>(user);
    const size_t length = size * count;
    // Accepting fewer bytes than offered makes libcurl end the transfer with an error. The limit
    // keeps the total within the int32_t counters.
    if (job->data.size() + length > static_cast<size_t>(INT32_MAX)) return 0;  // stops
    job->data.insert(job->data.end(), bytes, bytes + length);
    job->received.store(static_cast<int32_t>(job->data.size()));
    return length;
}

void Work(const std::shared_ptr<SHttpJob>& shared) {
    SHttpJob& job = *shared;
    const SHttpRequest& request = job.request;
    CURL* curl = curl_easy_init();
    if (!curl) {
        // WorkerMain still marks the job finished after this return, so the request completes with
        // no data instead of hanging.
        job.error = "InternetConnect: out of memory\n";
        return;
    }
    job.curl = curl;
    curl_slist* headers = nullptr;
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, kHttpAgent);
    // Keeps libcurl from using signals for its timeouts, which does not work with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    // Other schemes, such as file, are refused both for the first address and for redirects.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 60L);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &job);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &job);
    job.data.reserve(kInitialCapacity);
    const auto withBody = [&] {
        // The explicit size lets a body contain zero bytes. libcurl does not copy the body, so the
        // request must stay alive until the transfer ends; the job guarantees that.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    };
    switch (request.method) {
        case EHttpMethod::kGet:
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
            job.state = kAsyncStateSent;
            break;
        case EHttpMethod::kPost:
            headers = curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
            withBody();
            job.state = kAsyncStateSent;
            break;
        case EHttpMethod::kRequest: {
            // Splits the header text at line ends: in "A: 1\r\nB: 2" the first line ends at 4 and
            // the next starts at 6. Empty lines are skipped, and a last line without a line end
            // still counts.
            for (size_t at = 0; at < request.headers.size();) {
                size_t end = request.headers.find("\r\n", at);
                if (end == std::string::npos) end = request.headers.size();
                if (end > at)
                    headers =
                        curl_slist_append(headers, request.headers.substr(at, end - at).c_str());
                at = end + 2;
            }
            if (!request.body.empty()) withBody();
            if (request.verb == "POST") {
                // An empty POST still needs its size and data set, so that libcurl sends a POST
                // with length 0.
                if (request.body.empty()) withBody();
                job.state = kAsyncStatePostSent;
            } else if (request.verb == "GET") {
                if (request.body.empty()) curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
                job.state = kAsyncStateSent;
            }
            // Tells libcurl not to wait for a body, which a HEAD response does not carry.
            if (request.verb == "HEAD") curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
            if (request.verb != "GET" && request.verb != "POST")
                curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.verb.c_str());
            break;
        }
    }
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    // The code is 0 when no response arrived, and the default is kept then.
    if (curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status > 0)
        job.httpStatus = static_cast<int32_t>(status);
    StoreContentLength(&job);
    if (code != CURLE_OK) {
        // Names the stage that failed: no connection, nothing received, or a break in the middle
        // of the body. A timeout after 500 bytes gives InternetReadFile. HTTP_PollWorkers only
        // logs the text; the bytes that did arrive are still delivered.
        const char* operation = code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST
                                    ? "InternetConnect"
                                : job.data.empty() ? "HttpSendRequest"
                                                   : "InternetReadFile";
        job.error = std::string(operation) + ": " + curl_easy_strerror(code) + "\n";
    }
    // libcurl uses the list during the transfer without copying it, so it is freed only now.
    curl_slist_free_all(headers);
    job.curl = nullptr;
    curl_easy_cleanup(curl);
}

// The job is taken by value, so the thread holds its own share for as long as it runs.
void WorkerMain(std::shared_ptr<SHttpJob> job) {
    Work(job);
    job->finished.store(true, std::memory_order_release);
}

// False when the thread could not be made; the record is complete then.
bool StartWorker(CHttpRecord* record) {
    record->state = kAsyncStateMade;
    // Must come before the thread starts. Later it could overwrite a state the worker has already
    // set, and without it Step would bring back the waiting state.
    record->Job().state = kAsyncStateMade;
    try {
        // The thread is never joined; its end is known only from the finished flag.
        std::thread(WorkerMain, record->SharedJob()).detach();
    } catch (const std::system_error& error) {
        RunnerConsole().Output("Create Http Thread: %s\n", error.what());
        record->state = kAsyncStateComplete;
        return false;
    }
    // Added only once the thread exists, so a failed start takes no place in the table.
    g_workers.push_back({record->SharedJob(), record});
    return true;
}

bool OpenSession() {
    // Tried once, before the first worker starts. A failure is remembered, and later requests
    // complete at once without another attempt.
    if (!g_sessionTried) {
        g_sessionTried = true;
        const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
        g_sessionOpen = code == CURLE_OK;
        if (!g_sessionOpen) RunnerConsole().Output("InternetOpen: %s\n", curl_easy_strerror(code));
    }
    return g_sessionOpen;
}

}  // namespace

int32_t HTTP_Start(SHttpRequest request) {
    auto job = std::make_shared<SHttpJob>();
    job->request = std::move(request);
    // Made before any worker can start, because the constructor moves the cleanup callback out of
    // the shared request.
    auto owned = std::make_unique<CHttpRecord>(job);
    // Taken before ownership passes to the async list; the raw pointer is used for the rest of the
    // function.
    CHttpRecord* record = owned.get();
    const int32_t id = Async_Add(std::move(owned));
    if (!OpenSession()) {
        record->state = kAsyncStateComplete;  // status -1 at the next stage, never silence
        return id;
    }
    // Finished workers count until HTTP_PollWorkers removes them, so a request can wait although
    // fewer threads are really running.
    if (static_cast<int>(g_workers.size()) >= kHttpMaxWorkers) {
        const int32_t waiting = job->request.method == EHttpMethod::kPost ? kAsyncStateWaitingPost
                                                                          : kAsyncStateWaitingOther;
        record->state = waiting;
        // Set in the job as well, since Step copies the job's state over the record's.
        job->state = waiting;
        g_waiting.push_back(record);
        return id;
    }
    // The result can be ignored: on failure the record is already complete, and the id is still
    // valid for its event.
    StartWorker(record);
    return id;
}

void HTTP_PollWorkers() {
    for (size_t i = 0; i < g_workers.size();) {
        SWorker& worker = g_workers[i];
        if (!worker.job->finished.load(std::memory_order_acquire)) {
            ++i;
            continue;
        }
        if (!worker.job->error.empty())
            RunnerConsole().Output("HttpError:%s\n", worker.job->error.c_str());
        if (worker.record) worker.record->state = kAsyncStateComplete;
        // The last entry takes the freed place, so i is not advanced and that entry is examined
        // next. The table keeps no order.
        worker = std::move(g_workers.back());
        g_workers.pop_back();
    }
    // Runs after the removals so that freed places are refilled in the same call. A start that
    // fails takes no place, and the loop goes on with the next waiting request.
    while (static_cast<int>(g_workers.size()) < kHttpMaxWorkers && !g_waiting.empty()) {
        CHttpRecord* record = g_waiting.front();
        g_waiting.pop_front();
        StartWorker(record);
    }
}

int HTTP_RunningCount() {
    return static_cast<int>(g_workers.size());
}

int HTTP_WaitingCount() {
    return static_cast<int>(g_waiting.size());
}

void HTTP_WaitForWorkers() {
    // Waits only for the workers already in the table. The final poll may start waiting requests,
    // which can still be running on return.
    for (;;) {
        bool all = true;
        for (const SWorker& worker : g_workers)
            all = all && worker.job->finished.load(std::memory_order_acquire);
        if (all) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    HTTP_PollWorkers();
}

int HTTP_HeaderMapFromText(const std::string& text) {
    // The map is made even for empty text, and the caller has to destroy it.
    const int index = DS_CreateMapFromPairs(0, nullptr);
    CDS_KeyMap* map = DS_GetMap(index);
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find("\r\n", at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        // Only the first ": " splits the line, so a value may contain more of them. A status line
        // such as "HTTP/1.1 200 OK" has none and is skipped.
        const size_t colon = line.find(": ");
        if (colon != std::string::npos && map) {
            const std::string key = line.substr(0, colon);
            map->AddPair(key.c_str(), 0, line.substr(colon + 2).c_str());  // first value kept
        }
        at = end + 2;
    }
    return index;
}

int32_t HTTP_Get(const char* url, THttpCompletion completion, THttpCleanup cleanup) {
    SHttpRequest request;
    // The address must not be null, since a std::string is built from it.
    request.url = url;
    request.result = EHttpResult::kCustom;
    request.completion = std::move(completion);
    request.cleanup = std::move(cleanup);
    return HTTP_Start(std::move(request));
}
