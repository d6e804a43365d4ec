// Code objects: one runnable piece of game logic, compiled ahead of time (a native entry),
// bytecode for the interpreter, or source text for the runtime compiler; an expression
// that folds to a constant keeps just its value.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/code/vm_value.h"

struct SCompiledCodeEntry;

enum ECodeKind : int {
    eCode_Statements = 1,
    eCode_Expression = 2,
    eCode_Constant = 3,
};

// What a higher module keeps beside a buffer's bytes (the interpreter's translation of them);
// freed with the buffer.
class VMBufferCache {
public:
    virtual ~VMBufferCache() = default;
};

// Bytecode or a debug line table: a size and the bytes, owned or pointing into game data.
class VMBuffer {
public:
    VMBuffer(const uint8_t* data, int32_t size, bool owned)
        : size_(size), data_(data), owned_(owned) {}
    virtual ~VMBuffer();
    VMBuffer(const VMBuffer&) = delete;
    VMBuffer& operator=(const VMBuffer&) = delete;

    int32_t Size() const { return size_; }
    const uint8_t* Data() const { return data_; }
    VMBufferCache* Cache() const { return cache_.get(); }
    void SetCache(std::unique_ptr<VMBufferCache> cache) const { cache_ = std::move(cache); }

private:
    int32_t size_;
    const uint8_t* data_;
    bool owned_;  // a memory-manager block the buffer releases
    mutable std::unique_ptr<VMBufferCache> cache_;
};

class CCode {
public:
    // Made from text: the caller keeps the text alive; not compiled yet.
    CCode(const char* sourceText, bool expression);
    // Made by index: the compiled entry or the CODE record of that index; compiled already.
    CCode(int codeIndex, bool expression);
    virtual ~CCode();
    CCode(const CCode&) = delete;
    CCode& operator=(const CCode&) = delete;

    // Runs the runtime compiler under the name (white space becomes '_'); a second compile
    // is refused with "Internal Error: Recompiling compiled code.".
    bool Compile(const char* name);
    const char* GetText() const { return sourceText_; }

    CCode* next = nullptr;  // the list of objects made by index, newest first
    ECodeKind kind;
    bool compiled = false;
    void* tree = nullptr;  // the runtime compiler's code tree, freed through its hook
    VMValue constant;      // the value of a constant object
    VMBuffer* bytecode = nullptr;
    VMBuffer* debugLines = nullptr;  // {bytecode offset, text position} pairs
    char* debugSource = nullptr;  // the text the debug positions index (owned when made from text)
    char* name = nullptr;         // owned
    int codeIndex = -1;
    const SCompiledCodeEntry* compiledEntry = nullptr;
    bool madeFromText;

private:
    const char* sourceText_;
};

// The objects made by index, for the debugger and the profiler.
CCode* Code_IndexedList();
int Code_IndexedCount();

// The allocator compiled game code uses for texts it builds, and its release.
void* Code_Alloc(size_t size);
void Code_Free(void* block);
