// A test double of the subsystems around the runner shell: one empty room at a speed,
// every hook call written to one trace beside the runner console's lines, on a fake clock.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/command_line.h"
#include "engine/base/run_state.h"
#include "engine/base/runner_hooks.h"
#include "engine/host/clock.h"
#include "engine/platform/console_log.h"
#include "engine/run/game_loop.h"

class RunnerFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Appends "name" to the trace when the hook is called.
    SRunnerHooks::Step Record(const std::string& name) {
        return [this, name] { trace.push_back(name); };
    }
    SRunnerHooks::Check RecordTrue(const std::string& name) {
        return [this, name] {
            trace.push_back(name);
            return true;
        };
    }
    // The trace entries that are hook names or console lines among the given ones.
    std::vector<std::string> TraceOf(const std::vector<std::string>& wanted) const;
    bool Traced(const std::string& entry) const;

    host::FakeClock clock{1'000'000};
    SRunnerHooks hooks;  // the double; installed by Install()
    std::vector<std::string> trace;
    std::vector<int64_t> beginStepTimes;
    int roomSpeed = 30;
    bool hasRoom = true;
    // Called in every Begin Step stage with the step's number from 1.
    std::function<void(int)> onBeginStep;
    int steps = 0;

    void Install();

private:
    SRunnerHooks previousHooks_;
    TConsole::Sink previousSink_;
    host::Clock* previousClock_ = nullptr;
};
