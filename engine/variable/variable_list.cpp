// Named-variable lists: node reuse, lookup in one bucket, reads, writes and deep copies.
#include "engine/variable/variable_list.h"

#include <cstring>

#include "engine/code/vm_array.h"

// Stores named variables in nodes that sit on two chains at once: one of 64 bucket chains for
// lookup by id, and a chain of all the list's nodes for clearing. Cleared nodes go to a free chain
// shared by the lists, linked through the same allNext field, and new variables take from it
// before allocating. Epochs come from one shared counter, and a list gets a new one when its nodes
// are dropped or change hands.
bool Variable_LookupFailed = false;

namespace {
SVariableNode* g_freeNodes = nullptr;
int g_freeCount = 0;
bool g_uninitialisedIsError = false;
uint64_t g_nextEpoch = 1;

int Bucket(int32_t id) {
    // The unsigned mask puts negative ids in 0 to 63 as well. Id 100,000 falls in bucket 32, and
    // so does 100,064.
    return static_cast<int>(static_cast<uint32_t>(id) & 63u);
}
}  // namespace

void VariableList_SetUninitialisedIsError(bool on) {
    g_uninitialisedIsError = on;
}
bool VariableList_UninitialisedIsError() {
    return g_uninitialisedIsError;
}
int VariableList_FreeNodeCount() {
    return g_freeCount;
}

void VariableList_ReleaseFreeNodes() {
    while (g_freeNodes) {
        SVariableNode* node = g_freeNodes;
        g_freeNodes = node->allNext;
        delete node;
    }
    g_freeCount = 0;
}

CVariableList::CVariableList() : buckets_{}, all_(nullptr), count_(0), epoch_(g_nextEpoch++) {}

CVariableList::~CVariableList() {
    Clear();
}

// Does not look for an existing node, so the caller must know the id is absent: FindOrAdd searches
// first and CopyFrom starts from a cleared list. A reused node is zeroed to drop its old id, links
// and value.
SVariableNode* CVariableList::AddNode(int32_t id) {
    SVariableNode* node = g_freeNodes;
    if (node) {
        g_freeNodes = node->allNext;
        --g_freeCount;
        std::memset(static_cast<void*>(node), 0, sizeof(*node));
    } else {
        node = new SVariableNode{};
    }
    node->id = id;
    SVariableNode*& head = buckets_[Bucket(id)];
    node->bucketNext = head;
    head = node;
    node->allNext = all_;
    all_ = node;
    ++count_;
    return node;
}

void CVariableList::Clear() {
    SVariableNode* node = all_;
    while (node) {
        SVariableNode* next = node->allNext;
        // The value must be released before the node is reused, because AddNode overwrites it with
        // zeros without freeing anything.
        VMValue_Free(&node->value);
        node->bucketNext = nullptr;
        node->allNext = g_freeNodes;
        g_freeNodes = node;
        ++g_freeCount;
        node = next;
    }
    std::memset(buckets_, 0, sizeof(buckets_));
    all_ = nullptr;
    count_ = 0;
    // Nodes taken before this point may soon serve another list; the changed epoch shows that they
    // no longer belong here.
    epoch_ = g_nextEpoch++;
}

SVariableNode* CVariableList::Find(int32_t id) const {
    for (SVariableNode* node = buckets_[Bucket(id)]; node; node = node->bucketNext)
        if (node->id == id) return node;
    return nullptr;
}

bool CVariableList::HasVar(int32_t id) const {
    return Find(id) != nullptr;
}

SVariableNode* CVariableList::FindOrAdd(int32_t id) {
    SVariableNode* node = Find(id);
    return node ? node : AddNode(id);
}

bool CVariableList::GetVar(int32_t id, int32_t index, VMValue* out) {
    // Both flags are reset first, so an earlier access cannot leave them set for this one.
    ArrayIndexError.set = false;
    Variable_LookupFailed = false;
    if (SVariableNode* node = Find(id)) return Code_ReadIndexed(out, &node->value, index);
    // A missing variable is not added by a read, and the array index plays no part in the result.
    VMValue_Free(out);
    if (g_uninitialisedIsError) {
        VMValue_SetReal(out, kUninitialisedVariableValue);
        return false;
    }
    VMValue_SetReal(out, 0.0);
    return true;
}

void CVariableList::SetVar(int32_t id, int32_t index, VMValue* in) {
    ArrayIndexError.set = false;
    Code_WriteIndexed(&FindOrAdd(id)->value, in, index);
}

void CVariableList::CopyFrom(const CVariableList& other) {
    // Copying a list onto itself would otherwise clear the source before it is read.
    if (&other == this) return;
    Clear();
    other.ForEach([this](const SVariableNode& from) {
        VMValue_Assign(&AddNode(from.id)->value, &from.value);
    });
}

// Moves the chains over without copying a value, so nodes keep their addresses but change owner.
// Both lists get new epochs, and the other must be emptied or both would release the same nodes.
void CVariableList::TakeNodesOf(CVariableList& other) {
    Clear();
    std::memcpy(buckets_, other.buckets_, sizeof(buckets_));
    all_ = other.all_;
    count_ = other.count_;
    epoch_ = g_nextEpoch++;
    std::memset(other.buckets_, 0, sizeof(other.buckets_));
    other.all_ = nullptr;
    other.count_ = 0;
    other.epoch_ = g_nextEpoch++;
}
