// Named-variable lists: variables addressed by variable id in a 64-bucket hash, with one
// free list of nodes shared by every list so that emptying and refilling costs no memory.
#pragma once

#include <cstdint>

#include "engine/code/vm_value.h"

class IBuffer;
class TConsole;

struct SVariableNode {
    SVariableNode* bucketNext;
    SVariableNode* allNext;  // chain of all nodes of a list; also the free list's link
    VMValue value;           // owned
    int32_t id;
};

class CVariableList {
public:
    static constexpr int kBucketCount = 64;

    CVariableList();
    virtual ~CVariableList();
    CVariableList(const CVariableList&) = delete;
    CVariableList& operator=(const CVariableList&) = delete;

    // Releases every value and returns every node to the free list.
    void Clear();
    bool HasVar(int32_t id) const;
    // Reads the variable or one element of it. An unset variable reads real 0 (true), or
    // 12345678.9 (false) while uninitialised reads are errors.
    bool GetVar(int32_t id, int32_t index, VMValue* out);
    // Writes the variable or one element of it, creating the variable.
    void SetVar(int32_t id, int32_t index, VMValue* in);
    // The node of the id, or null.
    SVariableNode* Find(int32_t id) const;
    // The node of the id, made (real 0) when missing.
    SVariableNode* FindOrAdd(int32_t id);
    // This list becomes a deep copy of the other.
    void CopyFrom(const CVariableList& other);
    // The count, then per variable in bucket order its name and its value.
    void Serialise(IBuffer* buffer) const;
    // Replaces the list by the variables read; names the name table does not know are
    // dropped with a warning. False when the buffer ends early; the list is then unchanged.
    bool Deserialise(IBuffer* buffer);
    // "%s(%d) = " and the value, one line per variable.
    void Dump(TConsole& console) const;
    int Count() const { return count_; }
    // Changes whenever nodes of the list may have been freed (taken from a counter shared by
    // every list), so a node found earlier is still this list's while the epoch is the same.
    uint64_t Epoch() const { return epoch_; }

    // Visits every node in bucket order (bucket 0 to 63, each chain from its head).
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (SVariableNode* head : buckets_)
            for (SVariableNode* node = head; node; node = node->bucketNext)
                visit(*node);
    }

private:
    SVariableNode* AddNode(int32_t id);
    void TakeNodesOf(CVariableList& other);

    SVariableNode* buckets_[kBucketCount];
    SVariableNode* all_;  // most recently added node
    int32_t count_;
    uint64_t epoch_;
};

// Set when a read through another instance found none; cleared by every GetVar.
extern bool Variable_LookupFailed;

// The game option that makes reading an unset variable an error; off by default.
void VariableList_SetUninitialisedIsError(bool on);
bool VariableList_UninitialisedIsError();
// Value read from an unset variable while that option is on.
inline constexpr double kUninitialisedVariableValue = 12345678.9;

// Nodes held by the shared free list (tests watch it; nothing else needs it).
int VariableList_FreeNodeCount();
// Returns the free list's nodes to the allocator (shut-down).
void VariableList_ReleaseFreeNodes();
