// A failed allocation reaches the handler, which says so and ends the process with -1.
#include "engine/debug/out_of_memory.h"

#include <gtest/gtest.h>

#include <new>

#include "engine/host/dialogs.h"

namespace {

TEST(OutOfMemory, TheHandlerSaysSoAndEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::new_handler previous = std::get_new_handler();
    Memory_InstallNewHandler();
    EXPECT_EQ(std::get_new_handler(), &Memory_OutOfMemory);
    std::set_new_handler(previous);
    host::SetHeadless(true);
    EXPECT_EXIT(Memory_OutOfMemory(), ::testing::ExitedWithCode(kOutOfMemoryExitCode),
                "Fatal Memory Error: Out of Memory!");
}

}  // namespace
