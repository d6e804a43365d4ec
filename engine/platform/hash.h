// Hash: a bucketed map from integer keys to pointers, with chains appended at the tail so
// that a walk goes bucket by bucket from bucket 0 and each chain in insertion order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/platform/memory_manager.h"

template <typename T>
struct HashNode {
    HashNode* previous;
    HashNode* next;
    int32_t key;
    T* value;
};

template <typename T>
class Hash {
public:
    // bucketCount must be a power of two.
    explicit Hash(int bucketCount) : mask_(bucketCount - 1) {
        buckets_ = static_cast<Bucket*>(
            MEM_ALLOC_CLEAR(static_cast<size_t>(bucketCount) * sizeof(Bucket)));
    }
    ~Hash() {
        Clear(0);
        VM_FreeBlock(buckets_);
    }
    Hash(const Hash&) = delete;
    Hash& operator=(const Hash&) = delete;

    int Mask() const { return mask_; }
    int Count() const { return count_; }
    HashNode<T>* BucketHead(int bucket) const { return buckets_[bucket].first; }

    // Appends a node; an existing key is not replaced (the first node wins lookups).
    void Insert(int32_t key, T* value) {
        auto* node = static_cast<HashNode<T>*>(MEM_ALLOC(sizeof(HashNode<T>)));
        Bucket& bucket = buckets_[BucketOf(key)];
        node->previous = bucket.last;
        node->next = nullptr;
        node->key = key;
        node->value = value;
        if (bucket.last)
            bucket.last->next = node;
        else
            bucket.first = node;
        bucket.last = node;
        ++count_;
    }

    T* Find(int32_t key) const {
        for (HashNode<T>* node = buckets_[BucketOf(key)].first; node; node = node->next)
            if (node->key == key) return node->value;
        return nullptr;
    }

    // Drops the first node of the key; in freeing mode the value is deleted too.
    // Answers whether a node was found.
    bool Remove(int32_t key, bool freeValue) {
        Bucket& bucket = buckets_[BucketOf(key)];
        for (HashNode<T>* node = bucket.first; node; node = node->next) {
            if (node->key != key) continue;
            T* value = node->value;
            Unlink(bucket, node);
            if (freeValue) Dispose(value);
            return true;
        }
        return false;
    }

    // Empties the table from the last bucket to the first, the count dropping node by node.
    // Mode 1 also deletes every value as an object, mode 2 releases it as memory-manager
    // memory; any other mode leaves the values alone.
    void Clear(int mode) {
        for (int b = mask_; b >= 0; --b) {
            HashNode<T>* node = buckets_[b].first;
            buckets_[b] = Bucket{};
            while (node) {
                HashNode<T>* next = node->next;
                --count_;
                if (mode == 1)
                    Dispose(node->value);
                else if (mode == 2)
                    MemoryManager_Release(node->value);
                VM_FreeBlock(node);
                node = next;
            }
        }
    }

    // Visits every value in walk order; the visitor must not change the table.
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (int b = 0; b <= mask_; ++b)
            for (HashNode<T>* node = buckets_[b].first; node; node = node->next)
                visit(node->key, node->value);
    }
    // The first node in walk order the test accepts, else null.
    template <typename Test>
    const HashNode<T>* FindFirst(Test test) const {
        for (int b = 0; b <= mask_; ++b)
            for (HashNode<T>* node = buckets_[b].first; node; node = node->next)
                if (test(node->key, node->value)) return node;
        return nullptr;
    }

    // How a value is deleted by Remove's freeing mode and Clear's mode 1; the default is delete.
    void (*dispose)(T* value) = nullptr;

private:
    struct Bucket {
        HashNode<T>* first;
        HashNode<T>* last;
    };

    int BucketOf(int32_t key) const { return static_cast<int>(static_cast<uint32_t>(key) & mask_); }

    void Unlink(Bucket& bucket, HashNode<T>* node) {
        if (node->previous)
            node->previous->next = node->next;
        else
            bucket.first = node->next;
        if (node->next)
            node->next->previous = node->previous;
        else
            bucket.last = node->previous;
        VM_FreeBlock(node);
        --count_;
    }

    void Dispose(T* value) {
        if (dispose)
            dispose(value);
        else
            delete value;
    }

    static void VM_FreeBlock(void* block) { MemoryManager_Release(block); }

    Bucket* buckets_;
    int mask_;
    int count_ = 0;
};

// A walk over a Hash: start with bucket 0 and SeekBucket, then Next until null.
template <typename T>
struct HashIterator {
    int bucket = 0;  // -1 at the end
    HashNode<T>* node = nullptr;
    const Hash<T>* hash = nullptr;

    explicit HashIterator(const Hash<T>* walked) : hash(walked) {}

    // From the current bucket upward, the first bucket with a node; its value, or null
    // (bucket -1) when none is left.
    T* SeekBucket() {
        for (; bucket >= 0 && bucket <= hash->Mask(); ++bucket) {
            if (HashNode<T>* head = hash->BucketHead(bucket)) {
                node = head;
                return node->value;
            }
        }
        bucket = -1;
        node = nullptr;
        return nullptr;
    }

    T* Next() {
        if (!node) return nullptr;
        if (node->next) {
            node = node->next;
            return node->value;
        }
        ++bucket;
        return SeekBucket();
    }
};
