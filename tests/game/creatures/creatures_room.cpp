// The creature tests' room: tallies, stand-in players, hurts and the real-level switch.
#include "tests/game/creatures/creatures_room.h"

#include "game/resource_index.h"

namespace game_test {

// Static, so that the isRealLevel stub, which captures nothing, can read it at each call; a test
// may therefore switch it midway.
bool& CreaturesRoom::RealLevel() {
    static bool real = false;
    return real;
}

void CreaturesRoom::SetUp() {
    // The flag outlives the fixture, so a test that set it would otherwise pass a real level on to
    // the next one.
    RealLevel() = false;
    StubScript("isRealLevel", [](const SStubCall&) { return RealLevel() ? 1.0 : 0.0; });
    StubScript("playSound");
    // The life the blow takes, as the real script would.
    StubScript("scrPlayerHurt", [](const SStubCall& call) {
        // scrPlayerLife reads the life when given the player alone and sets it when given a second
        // argument. The result stops at 0: life 4 less a blow of 200 leaves 0, not -196.
        const double player = call.arguments.at(0), amount = call.arguments.at(1);
        const double life =
            gm::Script(call.self, call.self, res::script::scrPlayerLife, {player}).Real();
        gm::Script(call.self, call.self, res::script::scrPlayerLife,
                   {player, life - amount < 0 ? 0 : life - amount});
        // Answers 1 only for the blow that kills. A second blow on a player already at 0 answers
        // 0.
        return life > 0 && life - amount <= 0 ? 1.0 : 0.0;
    });
    StartRoom();
    gm::SetGlobal("freezeRegion", 0);
    for (int kind = 0; kind < 15; ++kind)
        gm::SetGlobal("enemyKills", 0, kind);
    gm::SetGlobal("enemyDeaths", 0, 23);
    for (const char* tally :
         {"kills", "bats", "snakes", "spiders", "giantspiders", "skeletons", "zombies", "frogs",
          "firefrogs", "scarabs", "xmoney", "collectCounter", "levelType"})
        gm::SetGlobal(tally, 0);
    gm::SetGlobal("hasSpikeShoes", 0, 1);
    gm::SetGlobal("empathy", 0);
    const char* const sounds[] = {"sndBat",         "sndFrog",       "sndZombie",
                                  "sndGhost",       "sndCoin",       "sndHit",
                                  "sndGiantSpider", "sndSpiderJump", "sndSplash"};
    // The values follow the order of the list: sndBat is 301, sndFrog 302, sndGhost 304. Tests
    // compare against these numbers, so add new names at the end and raise the loop's bound with
    // them.
    for (int k = 0; k < 9; ++k)
        gm::SetGlobal(sounds[k], 301 + k);
}

CObjectInstance* CreaturesRoom::CreateIn(int object, float x, float y, double status) {
    CObjectInstance* creature = Create(object, x, y);
    // Set after Create has run, so it replaces whatever status the Create event chose.
    Set(creature, "status", status);
    return creature;
}

CObjectInstance* CreaturesRoom::StandIn(float x, float y, int index) {
    CObjectInstance* p = Create(res::object::oPlayer, x, y);
    Set(p, "sprite_index", res::sprite::sStandLeft);
    for (const auto& [name, value] : {std::pair<const char*, double>{"index", index},
                                      {"visible", 1},
                                      {"active", 1},
                                      {"dead", 0},
                                      {"swimming", 0},
                                      {"invincible", 0},
                                      {"blink", 0},
                                      {"bounced", 0},
                                      {"holdItem", 0},
                                      {"state", 0},
                                      {"fallTimer", 0},
                                      {"xVel", 0},
                                      {"yVel", 0}})
        Set(p, name, value);
    return p;
}

double CreaturesRoom::Apart(CObjectInstance* creature, CObjectInstance* player, double distance) {
    const auto measure = [&] {
        return gm::Call(creature, creature, "distance_to_object", {gm::Id(player)}).Real();
    };
    // The player must start to the right of the creature with a gap between them. From a gap of
    // 190, asking for 63 moves it by -127. Overlapping boxes measure 0 however deep they overlap,
    // so the shift would then fall short.
    Set(player, "x", GetReal(player, "x") + distance - measure());
    return measure();
}

void CreaturesRoom::Touch(CObjectInstance* self, CObjectInstance* other, int object) {
    // Event type 4 is Collision. It runs at once with no frame stepped, so the boxes need not
    // overlap and no timers count down.
    gm::Call(self, other, "event_perform", {4, object});
}

void CreaturesRoom::Remove(std::initializer_list<CObjectInstance*> instances) {
    for (CObjectInstance* instance : instances)
        gm::Call(instance, instance, "instance_destroy");
}

void CreaturesRoom::RemoveAll(int object) {
    gm::With(object, self_, self_,
             [](CObjectInstance* s, CObjectInstance*) { gm::Call(s, s, "instance_destroy"); });
}

int CreaturesRoom::Calls(const char* script) const {
    int n = 0;
    for (const SStubCall& call : StubCalls())
        n += call.script == script;
    return n;
}

const SStubCall* CreaturesRoom::LastCall(const char* script) const {
    // Stays null if the script was never called, so a test must check the answer before reading
    // its arguments.
    const SStubCall* last = nullptr;
    for (const SStubCall& call : StubCalls())
        if (call.script == script) last = &call;
    return last;
}

}  // namespace game_test
