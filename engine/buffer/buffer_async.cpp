// Buffer save and load requests: the open group, the pending list, and carrying them out.
#include "engine/buffer/buffer_async.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/buffer/buffer.h"
#include "engine/buffer/buffer_files.h"
#include "engine/code/code_error.h"
#include "engine/platform/console_log.h"

namespace {

// Queues buffer saves and loads and carries them out later. Inside a group, entries collect in
// g_group until BufferAsync_GroupEnd hands them to StartRequest as one request; outside one, the
// same lists hold a single entry just until it becomes its own request. Waiting requests sit in
// g_pending until BufferAsync_Process or BufferAsync_ProcessAll runs them. Saves copy their bytes
// when asked for, while loads keep the target buffer in use until their request is destroyed.
struct SEntry {
    CBuffer* target = nullptr;  // loads: held in use until the load is done
    std::string file;
    std::vector<uint8_t> bytes;  // saves: the copy taken at the request
    int32_t size = 0;
    int32_t offset = 0;
};

// Holds the use counts its load entries took with AddUse and gives them back on destruction,
// whether it was carried out or dropped by a reset. Copying is deleted because a copy would
// release the same counts twice.
struct SRequest {
    int32_t id = 0;
    std::vector<SEntry> entries;  // in request order; carried out last to first
    std::string group;
    bool save = false;
    int32_t status = 1;
    bool grouped = false;

    SRequest() = default;
    SRequest(const SRequest&) = delete;
    SRequest& operator=(const SRequest&) = delete;
    ~SRequest() {
        for (SEntry& entry : entries) {
            if (entry.target) entry.target->ReleaseUse();
        }
    }
};

struct SGroup {
    // An optional instead of an empty text, because a group may be opened with the name "" and
    // still counts as open.
    std::optional<std::string> name;  // none: no group open
    std::vector<SEntry> saves;
    std::vector<SEntry> loads;
};

struct SGroupOptions {
    std::string subtitle;
    std::string slotTitle;
    bool showDialog = false;
    double padIndex = 0;
    double slotSize = 0;
};

SBufferAsyncHooks g_hooks;
SGroup g_group;
SGroupOptions g_options;
std::vector<std::unique_ptr<SRequest>> g_pending;
int32_t g_lastId = 0;

void ReleaseEntries(std::vector<SEntry>* entries) {
    for (SEntry& entry : *entries) {
        if (entry.target) entry.target->ReleaseUse();
    }
    entries->clear();
}

// Takes over the entries of the given list, so their use counts pass to the request without
// another AddUse, and leaves both lists of g_group empty for the next request or group. Without a
// fileRequest hook the ids count up from 0.
int32_t StartRequest(bool save, std::vector<SEntry>* list, const std::string& group, bool grouped) {
    auto request = std::make_unique<SRequest>();
    request->id = g_hooks.fileRequest ? g_hooks.fileRequest() : g_lastId++;
    request->entries = std::move(*list);
    list->clear();
    ReleaseEntries(save ? &g_group.loads : &g_group.saves);
    request->group = group;
    request->save = save;
    request->grouped = grouped;
    const int32_t id = request->id;
    g_pending.push_back(std::move(request));
    return id;
}

bool MixingRefused(const std::vector<SEntry>& other) {
    if (other.empty()) return false;
    VM_RuntimeError("mixing async save and loads in the same group");
    return true;
}

void Process(SRequest* request) {
    // Runs backwards, so when one group saves the same file twice, the entry added first is
    // written last and its bytes stay.
    for (auto entry = request->entries.rbegin(); entry != request->entries.rend(); ++entry) {
        const std::string name = request->group + "/" + entry->file;
        if (request->save) {
            // A failed file only sets the status to 0; the remaining entries are still carried
            // out.
            if (!BufferFile_Write(name, entry->bytes)) request->status = 0;
            continue;
        }
        std::vector<uint8_t> bytes;
        // The copy below takes 32-bit lengths, so a larger file counts as failed.
        if (!BufferFile_Read(name, &bytes) || bytes.size() > static_cast<size_t>(INT32_MAX)) {
            request->status = 0;
            continue;
        }
        // Loads grow whatever the buffer's kind.
        Buffer_CopyFromMemory(entry->target, bytes.data(), static_cast<int32_t>(bytes.size()), 0,
                              entry->size, entry->offset, true, entry->target->Wraps(), false);
    }
}

}  // namespace

void BufferAsync_SetHooks(SBufferAsyncHooks hooks) {
    g_hooks = std::move(hooks);
}

void BufferAsync_GroupBegin(const std::string& name) {
    if (g_group.name) {
        VM_RuntimeError("only one buffer group at a time");
        return;
    }
    g_group.name = name;
}

int32_t BufferAsync_Save(const CBuffer& buffer, const std::string& file, int32_t offset,
                         int32_t size) {
    if (MixingRefused(g_group.loads)) return -1;
    SEntry entry;
    entry.file = file;
    // Copied now, so later changes to the buffer, or its deletion, do not alter what gets written.
    entry.bytes = buffer.GetRange(offset, size);
    entry.size = static_cast<int32_t>(entry.bytes.size());
    entry.offset = offset;
    g_group.saves.push_back(std::move(entry));
    // With a group open the entry stays in g_group until BufferAsync_GroupEnd, so there is no id
    // to answer yet.
    if (g_group.name) return -1;
    return StartRequest(true, &g_group.saves, "default", false);
}

int32_t BufferAsync_Load(CBuffer* buffer, const std::string& file, int32_t offset, int32_t size) {
    if (MixingRefused(g_group.saves)) return -1;
    SEntry entry;
    entry.target = buffer;
    // Comes after the mixing check, so a refused load takes no use count that nothing would
    // release.
    buffer->AddUse();
    entry.file = file;
    entry.size = size;
    entry.offset = offset;
    g_group.loads.push_back(std::move(entry));
    if (g_group.name) return -1;
    return StartRequest(false, &g_group.loads, "default", false);
}

int32_t BufferAsync_GroupEnd() {
    if (!g_group.name) {
        VM_RuntimeError("no matching buffer_group_begin");
        return -1;
    }
    int32_t id;
    if (!g_group.loads.empty()) {
        id = StartRequest(false, &g_group.loads, *g_group.name, true);
    } else if (!g_group.saves.empty()) {
        id = StartRequest(true, &g_group.saves, *g_group.name, true);
    } else {
        VM_RuntimeError("no content in group to save");
        return -1;
    }
    g_group.name.reset();
    return id;
}

int BufferAsync_GroupOption(const std::string& name, const char* text, double number) {
    if (name == "subtitle") {
        g_options.subtitle = text ? text : "";
        return 1;
    }
    if (name == "slottitle") {
        g_options.slotTitle = text ? text : "";
        return 1;
    }
    if (name == "showdialog") {
        g_options.showDialog = number > 0;
        return 1;
    }
    // A script-given folder never widens where files may be written: accepted and ignored.
    if (name == "temprloc") return 0;
    if (name == "savepadindex") {
        g_options.padIndex = number;
        return 0;
    }
    if (name == "saveslotsize") {
        g_options.slotSize = number;
        return 0;
    }
    RunnerConsole().Output("unknown option %s passed to F_BUFFER_Async_Group_Option\n",
                           name.c_str());
    return 0;
}

bool BufferAsync_Process(int32_t requestId, int32_t* status) {
    for (auto at = g_pending.begin(); at != g_pending.end(); ++at) {
        if ((*at)->id != requestId) continue;
        // Taken out of the list first, so the request is destroyed on return and its load targets
        // get their use counts back.
        std::unique_ptr<SRequest> request = std::move(*at);
        g_pending.erase(at);
        Process(request.get());
        *status = request->status;
        return true;
    }
    return false;
}

void BufferAsync_ProcessAll() {
    // Works on a list of its own, so a request filed from the deliver hook lands in g_pending and
    // waits for the next call. Load targets stay in use until all results are delivered.
    std::vector<std::unique_ptr<SRequest>> requests = std::move(g_pending);
    g_pending.clear();
    for (std::unique_ptr<SRequest>& request : requests) {
        Process(request.get());
        if (g_hooks.deliver) g_hooks.deliver(request->id, request->status, 0);
    }
}

int32_t BufferAsync_PendingCount() {
    return static_cast<int32_t>(g_pending.size());
}

void BufferAsync_Reset() {
    // Destroying the requests releases their load targets; the entries still in g_group have no
    // such destructor, so loads go through ReleaseEntries.
    g_pending.clear();
    ReleaseEntries(&g_group.loads);
    g_group.saves.clear();
    g_group.name.reset();
    g_options = SGroupOptions{};
    g_lastId = 0;
}
