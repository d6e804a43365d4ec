// The generator against a golden vector computed once from an independent model.
#include "engine/code/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/code/math_numeric.h"
#include "tests/test_paths.h"

namespace {

// "key value value ..." lines of the fixture, comments skipped.
std::map<std::string, std::vector<std::string>> LoadGolden() {
    // A file that cannot be opened makes the first getline fail, so the map comes back empty and
    // SetUp reports it.
    std::ifstream in(DELVANIX_TEST_FIXTURES "/random/well512a_seed0.txt");
    std::map<std::string, std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string key, word;
        words >> key;
        // Values are appended, so a key repeated on a later line extends its row, and a key
        // without values creates no row at all.
        while (words >> word)
            rows[key].push_back(word);
    }
    return rows;
}

// Each test starts from seed 0 with the golden rows loaded, so the expected draws do not depend on
// which tests ran before.
class RandomGolden : public ::testing::Test {
protected:
    void SetUp() override {
        golden_ = LoadGolden();
        // A fatal failure in SetUp makes the framework skip the test body, which would otherwise
        // look up keys in an empty map.
        ASSERT_FALSE(golden_.empty()) << "fixture missing";
        Random_SetSeed(0);
    }
    std::vector<double> Numbers(const std::string& key) {
        std::vector<double> out;
        // Looking up an absent key with at() throws instead of yielding an empty list, over which
        // a comparison loop would pass without checking anything.
        for (const std::string& word : golden_.at(key))
            out.push_back(std::strtod(word.c_str(), nullptr));
        return out;
    }
    std::map<std::string, std::vector<std::string>> golden_;
};

TEST_F(RandomGolden, SeedingFillsStateAndResetsIndex) {
    const std::vector<double> state = Numbers("state");
    ASSERT_EQ(state.size(), 16u);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(Random_State().state[i], state[i]) << i;
    EXPECT_EQ(Random_State().index, 0u);
    EXPECT_EQ(Random_GetSeed(), 0u);
}

TEST_F(RandomGolden, RawSequenceMatchesAndIgnoresCLibrarySeed) {
    // The C library's generator is seeded at start-up; it must not feed script randomness.
    std::srand(2101988);
    const std::vector<double> next = Numbers("next");
    for (size_t i = 0; i < next.size(); ++i) {
        // If both generators shared state, this extra call would shift the golden values from
        // index 5 onward.
        if (i == 5) (void)std::rand();
        EXPECT_EQ(Random_Next(), next[i]) << i;
    }
}

TEST_F(RandomGolden, DrawMappings) {
    struct Case {
        const char* key;
        double (*draw)();
    };
    // The lambdas capture nothing and so convert to plain function pointers. Two of the ranges are
    // given with the larger bound first, as 5, 2 and 3, 1.
    const Case cases[] = {
        {"random_1", [] { return Math_Random(1); }},
        {"random_range_5_2", [] { return Math_RandomRange(5, 2); }},
        {"irandom_100", [] { return Math_IRandomOfReal(100); }},
        {"irandom_-3", [] { return Math_IRandomOfReal(-3); }},
        {"irandom_range_3_1", [] { return Math_IRandomRange(3, 1); }},
        {"choose_3", [] { return static_cast<double>(Random_IntBelow(3)); }},
    };
    for (const Case& c : cases) {
        // Reseeding per case is needed because every golden row starts at the first draw after
        // seeding, not where the previous case stopped.
        Random_SetSeed(0);
        const std::vector<double> expected = Numbers(c.key);
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(c.draw(), expected[i]) << c.key << i;
    }
}

TEST_F(RandomGolden, OtherSeedAndReseedRepeats) {
    EXPECT_EQ(Random_SetSeed(12345), 12345u);
    const std::vector<double> state = Numbers("seed_12345_state");
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(Random_State().state[i], state[i]);
    const std::vector<double> next = Numbers("seed_12345_next");
    for (double n : next)
        EXPECT_EQ(Random_Next(), n);
    // Seeding again after several draws must restart the whole sequence, so the first value has to
    // reappear.
    Random_SetSeed(12345);
    EXPECT_EQ(Random_Next(), next[0]);
    EXPECT_EQ(Random_GetSeed(), 12345u);
}

// Integer draws include their upper bound, while the real range excludes it: Math_IRandom(1) gives
// 0 or 1, and Math_RandomRange(5, 2) gives 2 up to just below 5.
TEST(RandomEdges, IntegerDrawBounds) {
    Random_SetSeed(7);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(Math_IRandom(0), 0);
        EXPECT_EQ(Math_IRandomOfReal(0.9), 0);
        EXPECT_EQ(Math_IRandomOfReal(-0.5), 0);
        const double one = Math_IRandom(1);
        EXPECT_TRUE(one == 0 || one == 1);
        const double r = Math_RandomRange(5, 2);
        EXPECT_TRUE(r >= 2 && r < 5);
        const double range = Math_IRandomRange(3, 1);
        EXPECT_TRUE(range == 1 || range == 2 || range == 3);
    }
    EXPECT_EQ(Math_IRandomOfReal(NAN), 0);
    // INT32_MIN has the magnitude 0x80000000, which no int32 holds, so the limit is checked as an
    // unsigned number.
    EXPECT_LT(Random_IntBelow(INT32_MIN), 0x80000000u);
}

TEST(RandomEdges, TheIntegerDirectFormDrawsAsTheBuiltin) {
    // INT64_MAX becomes 2^63 as a double, one past the integer range, so both forms must treat
    // that overflow alike. Comparing 16 draws from one seed would also show one form consuming
    // more of the sequence than the other.
    for (const int64_t n : {int64_t{0}, int64_t{5}, int64_t{-3}, INT64_MAX, INT64_MIN}) {
        Random_SetSeed(99);
        std::vector<double> builtin;
        for (int i = 0; i < 16; ++i)
            builtin.push_back(Math_IRandomOfReal(static_cast<double>(n)));
        Random_SetSeed(99);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(Math_IRandom(n), builtin[static_cast<size_t>(i)]) << n;
    }
}

TEST(RandomEdges, ANegativeRangesZeroIsAPlainZero) {
    // The draw is an integer: its zero carries no sign, which an angle of it would show.
    Random_SetSeed(0);
    int zeros = 0;
    for (int i = 0; i < 64; ++i) {
        for (const double n : {-0.5, -1.0, -3.0}) {
            const double drawn = Math_IRandomOfReal(n);
            if (drawn != 0) continue;
            ++zeros;
            EXPECT_FALSE(std::signbit(drawn)) << n;
            // The arc tangent of +0 over -1 is 180 degrees, but that of -0 is -180, so a stray
            // sign would change a visible result.
            EXPECT_EQ(Math_ArcTan2(drawn, -1, true), 180.0) << n;
        }
    }
    // The bound -0.5 gives zero on all 64 rounds; a count above 64 proves that -1 or -3 drew zeros
    // as well and had their signs checked.
    EXPECT_GT(zeros, 64);
}

TEST(RandomEdges, RandomizeSeedFromClock) {
    // (hi + lo) ^ ((lo >> 16) & 0xffff) ^ (lo << 16)
    EXPECT_EQ(Random_SeedFromClock(0), 0u);
    // Here hi is 1 and lo is 0x00020003. Shifting lo left by 16 drops its upper half in 32 bits,
    // leaving 0x00030000, and the whole comes to 0x00010006.
    EXPECT_EQ(Random_SeedFromClock(0x0000000100020003ull),
              (1u + 0x00020003u) ^ 0x0002u ^ 0x00030000u);
}

}  // namespace
