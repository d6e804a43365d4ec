// Hash: emptying the table frees the buckets from the last to the first, each chain in order,
// the count dropping node by node; mode 1 deletes the values, mode 2 releases them as
// memory-manager memory, any other mode leaves them.
#include "engine/platform/hash.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

std::vector<std::pair<int, int>> g_disposed;  // value, count seen while it went
const Hash<int>* g_table = nullptr;

TEST(Hash, ClearGoesFromTheLastBucketAndCountsDownPerNode) {
    int values[5] = {0, 1, 2, 3, 4};
    Hash<int> hash(4);
    g_table = &hash;
    hash.dispose = [](int* v) { g_disposed.emplace_back(*v, g_table->Count()); };
    for (int key : {0, 1, 5, 3, 2})  // buckets 0, 1, 1, 3, 2
        hash.Insert(key, &values[key % 5]);
    g_disposed.clear();
    hash.Clear(1);
    EXPECT_EQ(g_disposed,
              (std::vector<std::pair<int, int>>{{3, 4}, {2, 3}, {1, 2}, {0, 1}, {0, 0}}));
    EXPECT_EQ(hash.Count(), 0);
    EXPECT_EQ(hash.Find(5), nullptr);

    hash.Insert(7, &values[2]);
    g_disposed.clear();
    hash.Clear(0);  // the values are left alone
    EXPECT_TRUE(g_disposed.empty());
    EXPECT_EQ(hash.Count(), 0);
    g_table = nullptr;
}

// Mode 2 gives each value back to the memory manager, which counts it no more.
TEST(Hash, ClearInModeTwoReleasesTheValuesAsManagerMemory) {
    const int64_t blocks = MemoryManager_TotalBlocks();
    Hash<int> hash(4);
    for (int key = 0; key < 3; ++key)
        hash.Insert(key, static_cast<int*>(MEM_ALLOC_CLEAR(sizeof(int))));
    const int64_t withValues = MemoryManager_TotalBlocks();
    hash.Clear(2);
    EXPECT_EQ(hash.Count(), 0);
    EXPECT_EQ(withValues - MemoryManager_TotalBlocks(), 6) << "three nodes and three values";
    EXPECT_EQ(MemoryManager_TotalBlocks() - blocks, 1) << "the buckets stay";
}

}  // namespace
