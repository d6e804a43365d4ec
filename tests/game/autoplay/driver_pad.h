// The autoplayer's hands on a play driver: its buttons held as the game's default keys, the
// player read back after each frame, and the level read as the room holds it.
#pragma once

#include <cstdint>
#include <utility>

#include "tests/game/autoplay/autoplay.h"
#include "tests/game/autoplay/creatures.h"
#include "tests/game/autoplay/hazards.h"
#include "tests/game/autoplay/level_view.h"

namespace autoplay {

// `Driver` is the play driver fixture the test builds on (PlayDriver or one derived from it).
template <class Driver>
class DriverPad : public Driver, public Pad {
protected:
    using Driver::Read;  // the driver's reads of an instance's variables stay in view
    void Frame(uint32_t held) override {
        static constexpr std::pair<uint32_t, int> kKeys[] = {
            {autoplay::kLeft, Driver::kLeft},  {autoplay::kRight, Driver::kRight},
            {autoplay::kUp, Driver::kUp},      {autoplay::kDown, Driver::kDown},
            {autoplay::kJump, Driver::kJump},  {autoplay::kRun, Driver::kRun},
            {autoplay::kDoor, Driver::kEnter}, {autoplay::kRope, Driver::kRope},
            {autoplay::kBomb, Driver::kBomb},  {autoplay::kAttack, Driver::kAction}};
        for (const auto& [bit, key] : kKeys) {
            if ((held & bit) == (held_ & bit)) continue;
            if (held & bit)
                this->Hold(key);
            else
                this->Release(key);
        }
        held_ = held;
        this->Step();
        AfterFrame();
    }
    Body Read() override { return BodyOf(this->Player()); }
    walk::Grid Look() override {
        CObjectInstance* p = this->Player();
        if (!p) return {};
        return ReadLevel(p, int(this->GetReal(p, "room_width")) / 16,
                         int(this->GetReal(p, "room_height")) / 16);
    }
    Hazards Threats() override { return ReadHazards(this->Player()); }
    Creatures Around() override { return ReadCreatures(this->Player()); }
    // What a test does after each frame the autoplayer plays (a count, a picture).
    virtual void AfterFrame() {}

private:
    uint32_t held_ = 0;
};

}  // namespace autoplay
