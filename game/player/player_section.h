// What the player's Step sections share: the player with the instance that started the event,
// its position, number and life, and the calls its sections keep making (hurts counted in the
// statistics, blood, sounds for a player).
#pragma once

#include <initializer_list>

#include "game/resource_index.h"
#include "game/shared/runtime.h"

namespace player_step {

struct SPlayer {
    CObjectInstance* self;
    CObjectInstance* other;

    double X() const { return gm::GetReal(self, "x"); }
    double Y() const { return gm::GetReal(self, "y"); }
    gm::Value Index() const { return gm::Get(self, "index"); }
    gm::Value Run(int script, std::initializer_list<gm::Value> args = {}) const {
        return gm::Script(self, other, script, args);
    }
    gm::Value Call(const char* builtin, std::initializer_list<gm::Value> args = {}) const {
        return gm::Call(self, other, builtin, args);
    }
    double Life() const { return Run(res::script::scrPlayerLife, {Index()}).Real(); }
    gm::Value Rectangle(double x1, double y1, double x2, double y2, int object) const {
        return Call("collision_rectangle", {x1, y1, x2, y2, object, 0, 0});
    }
    // A hazard box whose find is kept: passed through setr, as the game keeps its finds.
    gm::Value Kept(double x1, double y1, double x2, double y2, int object) const {
        return Run(res::script::setr, {Rectangle(x1, y1, x2, y2, object)});
    }
    bool Point(double x, double y, int object) const {
        return Call("collision_point", {x, y, object, 0, 0}).Truth();
    }
    // The hurt, with the death counted on real levels when this very hurt killed.
    void Hurt(double amount, const char* statistic, int entry) const {
        const bool killed = Run(res::script::scrPlayerHurt, {Index(), amount}).Truth();
        if (killed && Run(res::script::isRealLevel).Truth()) Count(statistic, entry);
    }
    static void Count(const char* statistic, int entry) {
        gm::SetGlobal(statistic, gm::Plus(gm::Global(statistic, entry), 1.0), entry);
    }
    void Blood(double count) const { Run(res::script::scrCreateBlood, {X(), Y(), count}); }
    void Sound(const char* sound, const gm::Value& player) const {
        Run(res::script::playSoundLife, {gm::Global(sound), player});
    }
    // rand(4, 6), one draw.
    double Kick() const { return Run(res::script::rand, {4, 6}).Real(); }
};

}  // namespace player_step
