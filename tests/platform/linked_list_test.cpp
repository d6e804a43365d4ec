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

}  // namespace
