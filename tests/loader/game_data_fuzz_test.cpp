// Random mutations of a valid image: each one loads or fails cleanly, never reads outside.
#include <gtest/gtest.h>

#include <random>

#include "engine/code/code_compiled.h"
#include "engine/code/code_table.h"
#include "engine/object/object_table.h"
#include "engine/room/room_table.h"
#include "engine/run/resource_tables.h"
#include "engine/script/script_table.h"
#include "tests/loader/loader_fixture.h"

using namespace loader_test;

namespace {

// Walks 5000 mutations of the fixture game; `afterWalk` runs after each one.
template <typename AfterWalk>
void WalkMutations(AfterWalk afterWalk) {
    const std::vector<uint8_t> original = FormPack_Write(FixtureGame());
    std::mt19937 random(20261215);  // fixed: a failure reproduces
    int loaded = 0, refused = 0;
    for (int iteration = 0; iteration < 5000; ++iteration) {
        std::vector<uint8_t> image = original;
        const auto at = [&] { return size_t(random() % image.size()); };
        switch (random() % 4) {
            case 0:  // a few random bytes
                for (int k = 0, n = 1 + int(random() % 8); k < n; ++k)
                    image[at()] = uint8_t(random());
                break;
            case 1: {  // one aligned word set to a hostile value
                const uint32_t values[] = {0,
                                           1,
                                           0x7fffffffu,
                                           0x80000000u,
                                           0xffffffffu,
                                           uint32_t(image.size()),
                                           uint32_t(image.size() - 2),
                                           uint32_t(random())};
                const size_t word = at() & ~size_t(3);
                if (word + 4 <= image.size())
                    std::memcpy(image.data() + word, &values[random() % 8], 4);
                break;
            }
            case 2:  // cut short, the length word kept consistent
                image.resize(8 + random() % (image.size() - 8));
                break;
            default:  // a word copied from elsewhere (plausible offsets in the wrong place)
                if (image.size() > 8) {
                    const size_t from = at() & ~size_t(3), to = at() & ~size_t(3);
                    if (from + 4 <= image.size() && to + 4 <= image.size())
                        std::memmove(image.data() + to, image.data() + from, 4);
                }
                break;
        }
        if (random() % 4 != 0 && image.size() >= 8) {
            const uint32_t body = uint32_t(image.size() - 8);
            std::memcpy(image.data() + 4, &body, 4);
        }
        CLogCapture log;
        try {
            (Walk(image) ? loaded : refused)++;
        } catch (const SExitCalled&) {
            ++refused;  // an unknown name in a bytecode chunk ends the process
        }
        afterWalk();
    }
    EXPECT_GT(loaded, 0);
    EXPECT_GT(refused, 0);
}

TEST(GameDataFuzz, MutatedImagesLoadOrFailCleanly) {
    Loader_ResetServices();
    InstallThrowingExit();
    WalkMutations([] {});
    Loader_ResetServices();
}

TEST(GameDataFuzz, MutatedImagesReachTheResourceTablesOrFailCleanly) {
    Loader_ResetServices();
    InstallThrowingExit();
    Runner_InstallResourceTables();
    static const SCompiledCodeEntry kEntries[16] = {};
    Code_SetCompiledTable(kEntries, 16);
    const auto freeTables = [] {
        Script_Free();
        Object_FreeAll();
        Runner_FreeResourceTables();
        Room_Shutdown();
        Code_FreeTable();
    };
    WalkMutations(freeTables);
    Code_SetCompiledTable(nullptr, 0);
    Loader_ResetServices();
}

}  // namespace
