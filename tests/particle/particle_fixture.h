// A fixture for particle tests: empty particle tables, a seeded generator, the runner
// console captured, and helpers that make a type and read a system's particles.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/code/random.h"
#include "engine/particle/particle.h"
#include "engine/platform/console_log.h"

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Particle_Init();
        Random_SetSeed(1234);
        previousSink_ =
            RunnerConsole().SetSink([this](std::string_view line) { console.append(line); });
    }
    void TearDown() override {
        RunnerConsole().SetSink(std::move(previousSink_));
        Particle_SetSpawnLimit(kParticleDefaultSpawnLimit);
        Particle_Free();
    }

    // A type that lives long and stands still unless the test says otherwise.
    static int StillType(int life = 1000) {
        const int type = ParticleType_Create();
        ParticleType_Life(type, life, life);
        return type;
    }
    static const CParticle& At(int system, int index) {
        return ParticleSystem_Data(system)->particles[index];
    }
    // Whether the generator moved since the given state.
    static bool Drew(const SRandomState& before) {
        const SRandomState& now = Random_State();
        return now.index != before.index ||
               std::string_view(reinterpret_cast<const char*>(now.state), sizeof now.state) !=
                   std::string_view(reinterpret_cast<const char*>(before.state),
                                    sizeof before.state);
    }

    std::string console;

private:
    TConsole::Sink previousSink_;
};
