// The path table: slots of paths and names, the PATH chunk reader and run-time additions.
#include "engine/path/path_table.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/code/code_error.h"
#include "engine/debug/console.h"

namespace {

struct SPathSlot {
    std::unique_ptr<CMotionPath> path;  // null: an empty slot
    std::string name;
};

std::vector<SPathSlot> g_paths;

constexpr const char* kUndefinedName = "<undefined>";

bool ReadUint32(const uint8_t* base, size_t size, size_t offset, uint32_t* out) {
    if (offset > size || size - offset < 4) return false;
    std::memcpy(out, base + offset, 4);
    return true;
}

// The zero-terminated text at a FORM offset; false when it runs past the FORM.
bool ReadText(const uint8_t* form, size_t formSize, uint32_t offset, std::string* out) {
    out->clear();
    if (offset == 0) return true;
    if (offset >= formSize) return false;
    const void* end = std::memchr(form + offset, 0, formSize - offset);
    if (end == nullptr) return false;
    out->assign(reinterpret_cast<const char*>(form + offset),
                static_cast<const uint8_t*>(end) - (form + offset));
    return true;
}

}  // namespace

bool Path_Load(const uint8_t* chunk, size_t chunkSize, const uint8_t* form, size_t formSize) {
    uint32_t count = 0;
    if (chunk == nullptr || form == nullptr || !ReadUint32(chunk, chunkSize, 0, &count) ||
        count > (chunkSize - 4) / 4) {
        RunnerConsole().Output("Path_Load: the PATH chunk is damaged\n");
        return false;
    }
    std::vector<SPathSlot> loaded(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = 0;
        ReadUint32(chunk, chunkSize, 4 + static_cast<size_t>(i) * 4, &offset);
        if (offset == 0) continue;
        uint32_t nameOffset = 0;
        auto path = std::make_unique<CMotionPath>();
        if (offset >= formSize || !ReadUint32(form, formSize, offset, &nameOffset) ||
            !ReadText(form, formSize, nameOffset, &loaded[i].name) ||
            !path->LoadFromChunk(form + offset, formSize - offset)) {
            RunnerConsole().Output("Path_Load: path record %u is damaged\n", i);
            return false;
        }
        loaded[i].path = std::move(path);
    }
    g_paths = std::move(loaded);
    return true;
}

void Path_Init() {
    Path_FreeAll();
}

void Path_FreeAll() {
    g_paths.clear();
    g_paths.shrink_to_fit();
}

int Path_Count() {
    return static_cast<int>(g_paths.size());
}

bool Path_Exists(int index) {
    return Path_Data(index) != nullptr;
}

CMotionPath* Path_Data(int index) {
    if (index < 0 || index >= Path_Count()) return nullptr;
    return g_paths[static_cast<size_t>(index)].path.get();
}

const char* Path_GetName(int index) {
    if (!Path_Exists(index)) return kUndefinedName;
    return g_paths[static_cast<size_t>(index)].name.c_str();
}

int Path_Find(const char* name) {
    if (name == nullptr) return -1;
    for (int i = 0; i < Path_Count(); ++i) {
        if (Path_Exists(i) && g_paths[static_cast<size_t>(i)].name == name) return i;
    }
    return -1;
}

int Path_Add() {
    const int index = Path_Count();
    SPathSlot slot;
    slot.path = std::make_unique<CMotionPath>();
    slot.name = "__newpath" + std::to_string(index);
    g_paths.push_back(std::move(slot));
    return index;
}

int Path_Duplicate(int index) {
    if (!Path_Exists(index)) return -1;
    const int copy = Path_Add();
    Path_Data(copy)->Assign(*Path_Data(index));
    return copy;
}

bool Path_Assign(int target, int source) {
    if (!Path_Exists(source) || target < 0 || target >= Path_Count()) return false;
    if (target == source) {
        Code_Error_Report("ERROR: Can not assign a path to itself!", false);
        return false;
    }
    SPathSlot& slot = g_paths[static_cast<size_t>(target)];
    if (!slot.path) slot.path = std::make_unique<CMotionPath>();
    slot.path->Assign(*Path_Data(source));
    return true;
}

bool Path_Delete(int index) {
    if (!Path_Exists(index)) return false;
    SPathSlot& slot = g_paths[static_cast<size_t>(index)];
    slot.path.reset();
    slot.name.clear();
    slot.name.shrink_to_fit();
    return true;
}
