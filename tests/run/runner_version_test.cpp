/*
 * Checks two pairs of the runner's version numbers for descending order.
 */
#include "engine/run/runner_version.h"

#include <gtest/gtest.h>

TEST(RunnerVersion, BannerNumbersDescend) {
    EXPECT_GT(runner_version::kMajor, runner_version::kMinor);
    EXPECT_GT(runner_version::kRelease, runner_version::kBuild);
}
