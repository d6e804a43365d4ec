// The runner's version numbers, printed in the console banner.
#pragma once

namespace runner_version {
inline constexpr int kMajor = 99999;
inline constexpr int kMinor = 99998;
inline constexpr int kRelease = 99997;
inline constexpr int kBuild = 99996;
}  // namespace runner_version
