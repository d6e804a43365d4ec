#pragma once

#include <gtest/gtest.h>

#include <string>

namespace autoplay {

// Names the two cases of a room run with and without something by what each stands for.
inline auto BoolCaseNames(const char* when_true, const char* when_false) {
    return [=](const testing::TestParamInfo<bool>& info) {
        return std::string(info.param ? when_true : when_false);
    };
}

}  // namespace autoplay
