// The exits tests' room.
#include "tests/game/player/exit_room.h"

#include "game/resource_index.h"

namespace game_test {

// realExitCheck_ is read once, here, so a test must set it before this call. onGround_ and
// exitCheck_ are read through `this` each time a stub answers, so changing them later takes effect
// at the next query.
void ExitRoom::StartExits() {
    StubScript("platformCharacterIs", [this](const SStubCall& call) {
        // A query with no argument, or for a state other than 20, gets 0 even while onGround_ is
        // true.
        return onGround_ && !call.arguments.empty() && call.arguments[0] == 20 ? 1.0 : 0.0;
    });
    if (!realExitCheck_)
        StubScript("scrPlayerExitCheck", [this](const SStubCall&) { return exitCheck_; });
    StubScript("stopAllMusic");
    StubScript("playSound");
    editGame = [](SPackGame& game) {
        // Doors lead to these: empty, they change nothing of what a test looks at.
        const int emptied[] = {
            res::room::rLevel2,      res::room::rHighscores,  res::room::rTitle,
            res::room::rSun,         res::room::rMoon,        res::room::rStars,
            res::room::rEnd,         res::room::rTransition1, res::room::rTransition1x,
            res::room::rLevelEditor, res::room::rLoadLevel,   res::room::rTransition2};
        for (SPackRoom& room : game.rooms)
            for (int index : emptied)
                if (room.index == index) {
                    room.instances.clear();
                    room.creationCode = -1;
                }
    };
    StartRoom();
}

int ExitRoom::Room() {
    return int(GetReal(First(res::object::dp), "room"));
}

CObjectInstance* ExitRoom::PayingPlayer(float x, float y) {
    CObjectInstance* p = Player(x, y);
    // onGround_ is left as it is: a test that cleared it gets a player who pays in the air.
    gm::Set(p, "kPay", 1);
    return p;
}

CObjectInstance* ExitRoom::SecondPlayer() {
    for (int k = 0; k < InstanceCount(res::object::oPlayer1); ++k) {
        CObjectInstance* p = gm::Instance(
            int32_t(CallReal("instance_find", {double(res::object::oPlayer1), double(k)})));
        if (p && GetReal(p, "dp_index") == 1) return p;
    }
    return nullptr;
}

void ExitRoom::AnimationEnd(CObjectInstance* p) {
    // In GameMaker's numbering event type 7 is Other, and its subtype 7 is Animation End.
    gm::Call(p, p, "event_perform", {7, 7});
}

int ExitRoom::Calls(const char* script) const {
    int n = 0;
    for (const SStubCall& call : StubCalls())
        n += call.script == script;
    return n;
}

std::string ExitRoom::GlobalText(const char* name, int index) {
    return gm::Global(name, index).Str();
}

}  // namespace game_test
