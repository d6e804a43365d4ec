// SLinkedList: order, removal and clearing, with the nodes one list releases taken up by another.
#include "engine/platform/linked_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> Values(const SLinkedList<int>& list) {
    std::vector<int> out;
    const SLinkedNode<int>* previous = nullptr;
    for (const SLinkedNode<int>* node = list.first; node; node = node->next) {
        EXPECT_EQ(node->previous, previous);
        previous = node;
        out.push_back(*node->value);
    }
    EXPECT_EQ(list.last, previous);
    EXPECT_EQ(list.count, static_cast<int>(out.size()));
    return out;
}

TEST(LinkedList, NodesReleasedByOneListServeAnotherWithBothListsIntact) {
    int v[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    SLinkedList<int> a, b;
    for (int& x : v)
        a.Append(&x);
    EXPECT_TRUE(a.Remove(&v[0]));  // the first
    EXPECT_TRUE(a.Remove(&v[7]));  // the last
    EXPECT_TRUE(a.Remove(&v[3]));  // one inside
    EXPECT_FALSE(a.Remove(&v[3]));
    EXPECT_EQ(Values(a), (std::vector<int>{1, 2, 4, 5, 6}));
    for (int k : {7, 3, 0, 5})
        b.Append(&v[k]);
    EXPECT_EQ(Values(b), (std::vector<int>{7, 3, 0, 5}));
    a.Clear();
    EXPECT_EQ(Values(a), std::vector<int>{});
    for (int k : {1, 2, 4, 6, 1})
        b.Append(&v[k]);
    EXPECT_TRUE(b.Remove(&v[1]));  // the first of two
    EXPECT_EQ(Values(b), (std::vector<int>{7, 3, 0, 5, 2, 4, 6, 1}));
    EXPECT_TRUE(b.Contains(&v[1]));
    a.Append(&v[2]);
    EXPECT_EQ(Values(a), std::vector<int>{2});
}

// A walk that saw the list at one version knows it unchanged while the version stands: every
// append, removal and clear raises it, a removal that finds nothing does not.
TEST(LinkedList, TheVersionRisesWithEveryChangeAndAnAppendAnswersItsNode) {
    int v[3] = {0, 1, 2}, absent = 9;
    SLinkedList<int> list;
    const uint64_t start = list.version;
    const SLinkedNode<int>* second = nullptr;
    for (int& x : v) {
        const SLinkedNode<int>* node = list.Append(&x);
        EXPECT_EQ(node->value, &x);
        if (&x == &v[1]) second = node;
    }
    EXPECT_EQ(list.first->next, second);
    EXPECT_EQ(list.version, start + 3);
    EXPECT_FALSE(list.Remove(&absent));
    EXPECT_EQ(list.version, start + 3);
    EXPECT_TRUE(list.Remove(&v[1]));
    EXPECT_EQ(list.version, start + 4);
    list.Clear();
    EXPECT_EQ(list.version, start + 5);
}

// Leaving together: a list that leaves whole and one that keeps some end as removals one by one
// in list order leave them, the versions raised by one a node, and the nodes released come back
// to later appends last released first.
TEST(LinkedList, RemoveEachLeavesWhatRemovalsInListOrderLeave) {
    int v[6] = {0, 1, 2, 3, 4, 5};
    SLinkedList<int> whole, some;
    std::vector<const SLinkedNode<int>*> nodes;
    for (int& x : v)
        nodes.push_back(whole.Append(&x));
    for (int& x : v)
        some.Append(&x);
    const uint64_t wholeVersion = whole.version, someVersion = some.version;
    EXPECT_EQ(some.RemoveEach([](const int* x) { return *x % 3 != 1; }), 4);
    EXPECT_EQ(Values(some), (std::vector<int>{1, 4}));
    EXPECT_EQ(some.version, someVersion + 4);
    EXPECT_EQ(some.RemoveEach([](const int*) { return false; }), 0);
    EXPECT_EQ(Values(some), (std::vector<int>{1, 4}));

    EXPECT_EQ(whole.RemoveEach([](const int*) { return true; }), 6);
    EXPECT_EQ(Values(whole), std::vector<int>{});
    EXPECT_EQ(whole.version, wholeVersion + 6);
    for (int k = 5; k >= 0; --k)
        EXPECT_EQ(whole.Append(&v[k]), nodes[size_t(k)]) << k;
    EXPECT_EQ(Values(whole), (std::vector<int>{5, 4, 3, 2, 1, 0}));
}

// A list that leaves whole keeps its chain aside for a wake in the same order: the values that
// come back in that order take their own nodes again; at the first other value the rest of the
// chain goes to the spares in its order. Either way the list is what appends one by one make,
// and while a chain lies aside no walk, removal or search of the list meets it.
TEST(LinkedList, AListLeftWholeTakesItsNodesBackWhileTheSameValuesComeBackInOrder) {
    int v[5] = {0, 1, 2, 3, 4};
    const auto all = [](const int*) { return true; };
    SLinkedList<int> list;
    std::vector<const SLinkedNode<int>*> nodes;
    for (int& x : v)
        nodes.push_back(list.Append(&x));
    const uint64_t version = list.version;
    EXPECT_EQ(list.RemoveEach(all), 5);
    EXPECT_EQ(Values(list), std::vector<int>{});
    EXPECT_FALSE(list.Contains(&v[0]));
    EXPECT_FALSE(list.Remove(&v[0]));
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(list.Append(&v[k]), nodes[size_t(k)]) << k;
    EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(list.version, version + 10);

    EXPECT_EQ(list.RemoveEach(all), 5);
    EXPECT_EQ(list.Append(&v[0]), nodes[0]);
    EXPECT_EQ(list.Append(&v[1]), nodes[1]);
    EXPECT_EQ(list.Append(&v[3]), nodes[4]);  // 2, 3 and 4 released; 4's node came last
    EXPECT_EQ(list.Append(&v[2]), nodes[3]);
    EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 3, 2}));
    SLinkedList<int> other;
    EXPECT_EQ(other.Append(&v[4]), nodes[2]);

    // A chain still aside goes to the spares with the list's clear.
    EXPECT_EQ(list.RemoveEach(all), 4);
    list.Clear();
    EXPECT_EQ(Values(list), std::vector<int>{});
    EXPECT_EQ(other.Append(&v[0]), nodes[3]);  // released in the chain's order, 2's last
    EXPECT_EQ(Values(other), (std::vector<int>{4, 0}));
}

}  // namespace
