// The path table: slots of paths and names, the PATH chunk reader and run-time additions.
#include "engine/path/path_table.h"

#include <cstring>
#include <memory>
#include <string>

#include "engine/code/code_error.h"
#include "engine/platform/console_log.h"
#include "engine/platform/named_slots.h"

namespace {

CNamedSlots<CMotionPath> g_paths;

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
    CNamedSlots<CMotionPath> loaded;
    loaded.Reserve(static_cast<int>(count));
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = 0;
        ReadUint32(chunk, chunkSize, 4 + static_cast<size_t>(i) * 4, &offset);
        if (offset == 0) continue;
        uint32_t nameOffset = 0;
        std::string name;
        auto path = std::make_unique<CMotionPath>();
        if (offset >= formSize || !ReadUint32(form, formSize, offset, &nameOffset) ||
            !ReadText(form, formSize, nameOffset, &name) ||
            !path->LoadFromChunk(form + offset, formSize - offset)) {
            RunnerConsole().Output("Path_Load: path record %u is damaged\n", i);
            return false;
        }
        loaded.Set(static_cast<int>(i), std::move(path), std::move(name));
    }
    g_paths = std::move(loaded);
    return true;
}

void Path_Init() {
    Path_FreeAll();
}

void Path_FreeAll() {
    g_paths.Clear();
}

int Path_Count() {
    return g_paths.Count();
}

bool Path_Exists(int index) {
    return g_paths.Exists(index);
}

CMotionPath* Path_Data(int index) {
    return g_paths.Data(index);
}

const char* Path_GetName(int index) {
    return g_paths.Name(index);
}

int Path_Find(const char* name) {
    return g_paths.Find(name);
}

int Path_Add() {
    return g_paths.Append(std::make_unique<CMotionPath>(), "__newpath");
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
    // An empty target slot gets a path of its own; its name stays as it is.
    if (!Path_Exists(target)) g_paths.Set(target, std::make_unique<CMotionPath>(), "");
    Path_Data(target)->Assign(*Path_Data(source));
    return true;
}

bool Path_Delete(int index) {
    return g_paths.Delete(index);
}
