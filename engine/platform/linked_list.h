// SLinkedList: a doubly linked list of pointers it does not own; appending puts the node
// at the end, removal takes the first node that holds the value. Released nodes are kept for
// later appends: a world frozen and woken joins and leaves hundreds of lists a frame. A list
// that leaves whole keeps its chain aside: a wake that brings the same values back in the same
// order takes the chain's nodes again as they lie, with no spare taken or released.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

template <typename T>
struct SLinkedNode {
    SLinkedNode* next;
    SLinkedNode* previous;
    T* value;
};

template <typename T>
struct SLinkedList {
    SLinkedNode<T>* first = nullptr;
    SLinkedNode<T>* last = nullptr;
    int count = 0;
    uint64_t version = 0;  // rises with every append, removal and clear
    // The first node of the chain left whole that is not yet taken again, or null; the chain
    // goes on through its nodes' next links.
    SLinkedNode<T>* parked = nullptr;

    SLinkedList() = default;
    ~SLinkedList() { Clear(); }
    SLinkedList(const SLinkedList&) = delete;
    SLinkedList& operator=(const SLinkedList&) = delete;

    // The node that now holds the value, valid until the value is removed.
    SLinkedNode<T>* Append(T* value) {
        SLinkedNode<T>* node = parked;
        if (node && node->value == value)
            parked = node->next;
        else
            node = TakeAnotherNode();
        *node = {nullptr, last, value};
        if (last)
            last->next = node;
        else
            first = node;
        last = node;
        ++count;
        ++version;
        return node;
    }

    bool Remove(const T* value) {
        for (SLinkedNode<T>* node = first; node; node = node->next) {
            if (node->value != value) continue;
            if (node->previous)
                node->previous->next = node->next;
            else
                first = node->next;
            if (node->next)
                node->next->previous = node->previous;
            else
                last = node->previous;
            Release(node);
            --count;
            ++version;
            return true;
        }
        return false;
    }

    // Every node whose value passes leaves, in one walk: what removing each such value in turn
    // leaves, where no value is held twice. Answers how many left.
    template <typename Pass>
    int RemoveEach(Pass&& pass) {
        int removed = 0;
        // A list that leaves whole (a frozen world's) has no links to mend: its chain is kept
        // aside as it is, for the wake.
        SLinkedNode<T>* passing = first;
        for (; passing && pass(passing->value); passing = passing->next)
            ++removed;
        if (!passing) {
            ParkWhole();
            return removed;
        }
        removed = 0;
        for (SLinkedNode<T>* node = first; node;) {
            SLinkedNode<T>* next = node->next;
            if (pass(node->value)) {
                if (node->previous)
                    node->previous->next = next;
                else
                    first = next;
                if (next)
                    next->previous = node->previous;
                else
                    last = node->previous;
                Release(node);
                ++removed;
            }
            node = next;
        }
        count -= removed;
        version += static_cast<uint64_t>(removed);
        return removed;
    }

    // Every node leaves, as RemoveEach passing them all leaves the list.
    void ParkWhole() {
        ReleaseParked();
        parked = parkedHead_ = first;
        parkedLast_ = last;
        parkedCount_ = count;
        version += static_cast<uint64_t>(count);
        first = last = nullptr;
        count = 0;
    }

    // Whether the chain the list left whole with is still aside untouched, the list empty: a
    // wake that appends the same values in the same order would take it back node by node.
    bool ParkedWhole() const { return !first && parked && parked == parkedHead_; }
    // Takes that chain back at once: the list, its count and version as those appends leave
    // them.
    void TakeParkedWhole() {
        first = parked;
        last = parkedLast_;
        count = parkedCount_;
        version += static_cast<uint64_t>(parkedCount_);
        parked = nullptr;
    }

    bool Contains(const T* value) const {
        for (SLinkedNode<T>* node = first; node; node = node->next)
            if (node->value == value) return true;
        return false;
    }

    // Releases the nodes, a chain kept aside too; the values are left alone.
    void Clear() {
        for (SLinkedNode<T>* node = first; node;) {
            SLinkedNode<T>* next = node->next;
            Release(node);
            node = next;
        }
        ReleaseParked();
        first = last = nullptr;
        count = 0;
        ++version;
    }

private:
    // The chain left whole as it was put aside: its first and last node and their count.
    SLinkedNode<T>* parkedHead_ = nullptr;
    SLinkedNode<T>* parkedLast_ = nullptr;
    int parkedCount_ = 0;

    // Out of line, so that the append is small enough to be made in place where the lists of a
    // woken world take their own nodes back.
    [[gnu::noinline]] SLinkedNode<T>* TakeAnotherNode() {
        ReleaseParked();
        return TakeSpare();
    }
    // What is left of a chain kept aside goes to the spares in its order, as releasing the
    // whole list would have sent it: a wake in another order appends from the spares.
    void ReleaseParked() {
        for (SLinkedNode<T>* node = parked; node;) {
            SLinkedNode<T>* next = node->next;
            Release(node);
            node = next;
        }
        parked = nullptr;
    }

    // A released node still links to the one released before it, as a chain of spares would;
    // the spares are taken from an array, so an append does not wait on a cold node's link.
    static void Release(SLinkedNode<T>* node) {
        std::vector<SLinkedNode<T>*>& spares = Spares();
        node->next = spares.empty() ? nullptr : spares.back();
        spares.push_back(node);
    }
    // Nodes are never freed, only kept as spares, so they are cut from blocks in a row: the
    // walks of a frame over a thousand instances' nodes then touch a few hundred cache lines.
    static SLinkedNode<T>* TakeSpare() {
        std::vector<SLinkedNode<T>*>& spares = Spares();
        if (spares.empty()) return NewNode();
        SLinkedNode<T>* node = spares.back();
        spares.pop_back();
        return node;
    }
    static SLinkedNode<T>* NewNode() {
        constexpr size_t kBlockNodes = 1024;
        static auto* blocks = new std::vector<SLinkedNode<T>*>();
        static size_t used = kBlockNodes;
        if (used == kBlockNodes) {
            blocks->push_back(new SLinkedNode<T>[kBlockNodes]);
            used = 0;
        }
        return &blocks->back()[used++];
    }
    // The main thread's only; never destroyed, as lists in static objects release into it
    // at exit.
    static std::vector<SLinkedNode<T>*>& Spares() {
        static auto* spares = new std::vector<SLinkedNode<T>*>();
        return *spares;
    }
};
