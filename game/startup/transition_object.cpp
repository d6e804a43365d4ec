// oTransition, the screen between levels: the tally of treasure then kills one icon at a time,
// the money counting up, the tunnel man and his donation keys, the damsel's kiss, the ball and
// chain of punished players, hurrying on a press, and the choice of the next level room.
#include <iterator>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

// Runs the screen between levels as a sequence kept in drawLoot: -2 and -1 are pauses stepped by
// alarm 1, 0 tallies treasure, 1 tallies kills and 2 means the tally is over. Create arms both
// alarms, and alarm 0 then lays one icon per firing, taking one from the matching global counter.
// Step reads the players' keys, changes the donation and counts the money up. When all is done,
// Leave raises user event 0, which is TransitionLeave, and that picks the next room.
constexpr int kDamselStyle = -1;   // the icon is the damsel style's standing sprite
constexpr int kDamselKilled = -2;  // the same, moved 8 px right and down

// One row of a tally: the name of the global counter and the sprite of its icon. A negative sprite
// is one of the two damsel markers, which ShowOne handles apart.
struct STally {
    const char* counter;
    int sprite;
};

// In the order the tally shows them.
constexpr STally kTreasure[] = {
    {"gold", res::sprite::sGoldChunk},           {"emeralds", res::sprite::sEmerald},
    {"sapphires", res::sprite::sSapphire},       {"rubies", res::sprite::sRuby},
    {"nuggets", res::sprite::sGoldNugget},       {"goldbar", res::sprite::sGoldBarDraw},
    {"goldbars", res::sprite::sGoldBarsDraw},    {"bigemeralds", res::sprite::sEmeraldBig},
    {"bigsapphires", res::sprite::sSapphireBig}, {"bigrubies", res::sprite::sRubyBig},
    {"diamonds", res::sprite::sDiamond},         {"xdamsels", kDamselStyle},
    {"scarabs", res::sprite::sScarabDisp},       {"idols", res::sprite::sGoldIdolIco},
    {"skulls", res::sprite::sCrystalSkullIco},
};
// A row is used up before the next one starts: 3 bats and 1 snake give three bat icons, then a
// snake.
constexpr STally kKills[] = {
    {"bats", res::sprite::sBatLeft},
    {"snakes", res::sprite::sSnakeLeft},
    {"spiders", res::sprite::sSpider},
    {"deadfish", res::sprite::sDeadFishLeftIco},
    {"piranhas", res::sprite::sPiranhaLeftIco},
    {"skeletons", res::sprite::sSkeletonLeft},
    {"zombies", res::sprite::sZombieLeft},
    {"vampires", res::sprite::sVampireLeft},
    {"frogs", res::sprite::sFrogLeft},
    {"firefrogs", res::sprite::sFireFrogLeft},
    {"monkeys", res::sprite::sMonkeyLeft},
    {"mantraps", res::sprite::sManTrapLeft},
    {"yetis", res::sprite::sYetiLeft},
    {"ufos", res::sprite::sUFO},
    {"aliens", res::sprite::sAlien},
    {"alienbosses", res::sprite::sAlienBossDisp},
    {"cavemen", res::sprite::sCavemanLeft},
    {"hawkmen", res::sprite::sHawkLeft},
    {"giantspiders", res::sprite::sGiantSpiderDisp},
    {"megamouths", res::sprite::sMegaMouth},
    {"yetikings", res::sprite::sYetiKingDisp},
    {"tomblords", res::sprite::sTombLordDisp},
    {"damselsKilled", kDamselKilled},
    {"shopkeepers", res::sprite::sShopLeftIco},
};

bool InRoom(CObjectInstance* self, int room) {
    return Real_CompiledEq(gm::GetReal(self, "room"), room);
}

bool Exists(CObjectInstance* self, CObjectInstance* other, int object) {
    return gm::Call(self, other, "instance_exists", {object}).Truth();
}

Value Create(CObjectInstance* self, CObjectInstance* other, double x, double y, int object) {
    return gm::Call(self, other, "instance_create", {x, y, object});
}

// The tunnel man comes to the shortcut's room unless he still has visits to skip.
void TunnelMan(CObjectInstance* self, CObjectInstance* other) {
    // Each room asks for its own state of the two counters: both above 0 in the first, tunnel1 at
    // 0 in the second, tunnel2 at 0 in the third. In any other state counter stays null and nobody
    // comes.
    const double t1 = gm::GlobalReal("tunnel1"), t2 = gm::GlobalReal("tunnel2");
    const char* counter = nullptr;
    const char* maximum = nullptr;
    if (InRoom(self, res::room::rTransition1x) && Real_CompiledGt(t1, 0) &&
        Real_CompiledGt(t2, 0)) {
        counter = "tunnel1", maximum = "tunnel1Max";
    } else if (InRoom(self, res::room::rTransition2x) && Real_CompiledEq(t1, 0) &&
               Real_CompiledGt(t2, 0)) {
        counter = "tunnel2", maximum = "tunnel2Max";
    } else if (InRoom(self, res::room::rTransition3x) && Real_CompiledGt(t1, 0) &&
               Real_CompiledEq(t2, 0)) {
        // tunnel1 serves here a second time, but against tunnel3Max, so the counter and its limit
        // do not share a number.
        counter = "tunnel1", maximum = "tunnel3Max";
    }
    if (!counter) return;
    // What the counter holds above its maximum is the number of visits to skip. With a maximum of
    // 1000, a counter of 1002 falls to 1001, then to 1000, and the third visit brings him.
    if (Real_CompiledGt(gm::GlobalReal(counter), gm::GlobalReal(maximum)))
        gm::SetGlobal(counter, gm::GlobalReal(counter) - 1);
    else
        Create(self, other, 104, 184, res::object::oTunnelMan);
}

void TransitionCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::SetGlobal("message", "");
    gm::SetGlobal("message2", "");
    // The start of the treasure icons. TransitionAlarm0 goes back to the same 100 and 83 when it
    // wraps, so change them together.
    gm::Set(self, "drawPosX", 100);
    gm::Set(self, "drawPosY", 83);
    gm::Set(self, "drawLoot", -2);
    for (const char* zero : {"moneyCount", "hurryup", "isLoot", "isKills"})
        gm::Set(self, zero, 0);
    // This comes before the damsel and tunnel man checks below, so they see the globals as the
    // script leaves them.
    if (Real_CompiledLt(gm::GlobalReal("currLevel"), 2)) {
        gm::Script(self, other, res::script::scrClearGlobals);
        gm::SetGlobal("needDark", 0);
    }
    if (Real_CompiledGe(gm::GlobalReal("kaliPunish"), 2)) {
        // The body runs with each dummy as its self, while the captured self is still the
        // transition and is passed on as other. Hidden dummies get no ball.
        gm::With(res::object::oPDummy, self, other, [&](CObjectInstance* dummy, CObjectInstance*) {
            if (!gm::Get(dummy, "visible").Truth()) return;
            const double x = gm::GetReal(dummy, "x"), y = gm::GetReal(dummy, "y");
            const Value ball = Create(dummy, self, x, y + 2, res::object::oBall2);
            gm::SetOn(ball.Int(), "owner", gm::Get(dummy, "index"));
            // The four links start on the same spot; linkVal tells them apart, and each holds the
            // id of the ball made above.
            for (int link = 1; link <= 4; ++link) {
                const Value chain = Create(dummy, self, x, y, res::object::oChain2);
                gm::SetOn(chain.Int(), "ball", ball);
                gm::SetOn(chain.Int(), "linkVal", link);
            }
            gm::Set(dummy, "runSpeed", 1);
        });
    }
    // The value comes before the alarm's index: alarm 0 fires after 10 steps and alarm 1 after 30.
    gm::Set(self, "alarm", 10, 0);
    gm::Set(self, "alarm", 30, 1);
    // This has to be read now, as the treasure tally later counts xdamsels down.
    if (Real_CompiledGt(gm::GlobalReal("xdamsels"), 0))
        Create(self, other, 184, 184, res::object::oDamselKiss);
    TunnelMan(self, other);
    gm::Script(self, other, res::script::stopAllMusic);
}

// Steps until the next firing: 1 once the players hurry, else the slow pace given.
double Rearm(CObjectInstance* self, double slow) {
    return gm::Get(self, "hurryup").Truth() ? 1 : slow;
}

void TransitionAlarm1(CObjectInstance* self, CObjectInstance*) {
    // The first firing makes -1 and arms the alarm again, the second makes 0 and lets it rest.
    // Unhurried, the treasure stage therefore opens after 30 + 30 steps.
    gm::Increase(self, "drawLoot", 1);
    if (Real_CompiledLt(gm::GetReal(self, "drawLoot"), 0))
        gm::Set(self, "alarm", Rearm(self, 30), 1);
}

void DamselIcon(CObjectInstance* icon, CObjectInstance* self) {
    // The script runs with the icon as self, and sprStand is read back from the icon, so it must
    // run before the sprite is set.
    gm::Script(icon, self, res::script::scrLoadStyle, {gm::Global("damselStyle")});
    gm::Set(icon, "sprite_index", gm::Get(icon, "sprStand"));
}

// Gives the icon the first counter's sprite that is above 0 and takes one from the counter.
bool ShowOne(CObjectInstance* self, CObjectInstance* icon, const STally* table, int count) {
    // False means that no counter in the table is above 0, which the caller takes as the end of
    // the stage.
    for (int k = 0; k < count; ++k) {
        const STally& t = table[k];
        if (!Real_CompiledGt(gm::GlobalReal(t.counter), 0)) continue;
        if (t.sprite >= 0) {
            gm::Set(icon, "sprite_index", t.sprite);
        } else {
            DamselIcon(icon, self);
            if (t.sprite == kDamselKilled) {
                gm::Increase(icon, "x", 8);
                gm::Increase(icon, "y", 8);
            }
        }
        // The counter itself is used up, so after the tally it no longer tells how many there
        // were.
        gm::SetGlobal(t.counter, gm::GlobalReal(t.counter) - 1);
        return true;
    }
    return false;
}

void TransitionAlarm0(CObjectInstance* self, CObjectInstance* other) {
    // Taken before the stage can change below. The pauses count as not treasure and use the kill
    // limits.
    const bool treasure = Real_CompiledEq(gm::GetReal(self, "drawLoot"), 0);
    // Treasure runs from x 100 to 272 in steps of 4, 44 icons a row, on y 83, 85 and 87, then
    // starts over at 83. Kills run from 96 to 232 in steps of 8, 18 a row, on y 91, 93 and 95.
    const double wrapX = treasure ? 272 : 232, startX = treasure ? 100 : 96;
    const double lastY = treasure ? 87 : 95, firstY = treasure ? 83 : 91;
    if (Real_CompiledGt(gm::GetReal(self, "drawPosX"), wrapX)) {
        gm::Set(self, "drawPosX", startX);
        gm::Increase(self, "drawPosY", 2);
        if (Real_CompiledGt(gm::GetReal(self, "drawPosY"), lastY))
            gm::Set(self, "drawPosY", firstY);
    }
    const Value made = Create(self, other, gm::GetReal(self, "drawPosX"),
                              gm::GetReal(self, "drawPosY"), res::object::oSprite);
    CObjectInstance* icon = gm::Instance(made.Int());
    gm::Set(icon, "depth", 0);
    gm::Set(self, "sprite", made);
    // In the two pauses the icon gets no sprite here and drawPosX stays where it is.
    if (Real_CompiledGe(gm::GetReal(self, "drawLoot"), 0)) {
        if (Real_CompiledEq(gm::GetReal(self, "drawLoot"), 0)) {
            if (ShowOne(self, icon, kTreasure, int(std::size(kTreasure)))) {
                gm::Set(self, "isLoot", 1);
            } else {
                // No treasure is left, so the icon just made moves to the start of the kill rows
                // and serves as the first kill icon.
                gm::Set(self, "drawPosX", 96);
                gm::Set(self, "drawPosY", 91);
                gm::Set(icon, "x", 96);
                gm::Set(icon, "y", 91);
                gm::Set(self, "drawLoot", 1);
            }
        }
        // Not an else: the stage may have become 1 just above, and this same firing then goes on
        // with the kills.
        if (Real_CompiledEq(gm::GetReal(self, "drawLoot"), 1)) {
            if (ShowOne(self, icon, kKills, int(std::size(kKills)))) {
                gm::Set(self, "isKills", 1);
            } else {
                gm::Set(self, "drawLoot", 2);
                // Neither table had anything for this icon. It is passed as self so that the icon
                // is destroyed and not the transition.
                gm::Call(icon, self, "instance_destroy");
            }
        }
        // The stage is read again, because the step must fit the tally the icon ended up in.
        gm::Increase(self, "drawPosX", Real_CompiledEq(gm::GetReal(self, "drawLoot"), 0) ? 4 : 8);
    }
    // At 2 the alarm is not armed again, and this ends the tally.
    if (Real_CompiledNe(gm::GetReal(self, "drawLoot"), 2))
        gm::Set(self, "alarm", Rearm(self, 3), 0);
}

bool EitherPlayer(CObjectInstance* self, CObjectInstance* other, int script) {
    // Asks the script for 0 and then for 1; when the first says yes the second is not run.
    return gm::Script(self, other, script, {0}).Truth() ||
           gm::Script(self, other, script, {1}).Truth();
}

CObjectInstance* NearestTunnelMan(CObjectInstance* self, CObjectInstance* other) {
    // Overwrites person, which the Draw event also sets, there by distance from 176,176.
    gm::Set(self, "person",
            gm::Call(self, other, "instance_nearest", {100, 100, res::object::oTunnelMan}));
    return gm::Instance(gm::Get(self, "person").Int());
}

void Leave(CObjectInstance* self, CObjectInstance* other) {
    // Clears the latched buttons first, so the press that leaves this screen is not still set on
    // the pad afterwards. Without a pad instance this is skipped.
    CObjectInstance* pad = gm::Instance(gm::Global("gamepad").Int());
    for (const char* latch : {"attackPressed", "startPressed"})
        if (pad && gm::Get(pad, latch).Truth()) gm::Set(pad, latch, 0);
    // Cuts long waits down to one step; alarms at 1 or below, such as stopped ones, stay as they
    // are.
    for (int alarm : {0, 1})
        if (Real_CompiledGt(gm::GetReal(self, "alarm", alarm), 1)) gm::Set(self, "alarm", 1, alarm);
    gm::Call(self, other, "event_user", {0});
}

// A press hurries the tally, a second one completes it at once.
void Hurry(CObjectInstance* self, CObjectInstance* other) {
    // The first press only sets the flag, which Rearm and the money count then read.
    if (!gm::Get(self, "hurryup").Truth()) {
        gm::Set(self, "hurryup", 1);
        return;
    }
    constexpr int kAlarmEvent = 2;
    // The alarm events are run by hand, each after its pending alarm is switched off. This loop
    // must come first: below 0 the alarm 0 event never moves drawLoot, so the second loop would
    // not end.
    while (Real_CompiledLt(gm::GetReal(self, "drawLoot"), 0)) {
        gm::Set(self, "alarm", -1, 1);
        gm::Call(self, other, "event_perform", {kAlarmEvent, 1});
    }
    // Every pass uses up one counted item or closes a stage. With 3 gold and no kills left, three
    // passes show the gold and the fourth goes through stage 1 to 2.
    while (Real_CompiledNe(gm::GetReal(self, "drawLoot"), 2)) {
        gm::Set(self, "alarm", -1, 0);
        gm::Call(self, other, "event_perform", {kAlarmEvent, 0});
    }
}

void Donation(CObjectInstance* self, CObjectInstance* other) {
    CObjectInstance* person = NearestTunnelMan(self, other);
    if (!person) return;
    // Up is tested first, so with both pressed in one step the offer rises.
    if (EitherPlayer(self, other, res::script::checkUpPressed)) {
        gm::Increase(person, "donate", 100);
        const bool firstShortcut =
            InRoom(self, res::room::rTransition1x) || InRoom(self, res::room::rTransition3x);
        const double needed = gm::GlobalReal(firstShortcut ? "tunnel1" : "tunnel2");
        const double money = gm::GlobalReal("money");
        // The offer stops at the smaller of price and purse. With 250 in money and a price of
        // 1000, three presses give 100, 200 and 250; going down gives 150, 50 and 0. Only donate
        // changes here, not money.
        const double cap = Real_CompiledGt(money, needed) ? needed : money;
        if (Real_CompiledGt(gm::GetReal(person, "donate"), cap)) gm::Set(person, "donate", cap);
    } else if (EitherPlayer(self, other, res::script::checkDownPressed)) {
        gm::Decrease(person, "donate", 100);
        if (Real_CompiledLt(gm::GetReal(person, "donate"), 0)) gm::Set(person, "donate", 0);
    }
}

void TransitionStep(CObjectInstance* self, CObjectInstance* other) {
    if (EitherPlayer(self, other, res::script::checkAttackPressed) ||
        EitherPlayer(self, other, res::script::checkStartPressed)) {
        // A flag for this press only. It must be reset because the Draw event stores a text
        // position in the same variable.
        gm::Set(self, "n", 0);
        if (Exists(self, other, res::object::oTunnelMan) &&
            Real_CompiledLt(gm::GetReal(NearestTunnelMan(self, other), "talk"), 3))
            gm::Set(self, "n", 1);  // he is still asking
        // Leaving needs the tally finished, the money fully counted and no open question from the
        // tunnel man. Until then a press only hurries things along.
        if (Real_CompiledEq(gm::GetReal(self, "drawLoot"), 2) &&
            Real_CompiledEq(gm::GetReal(self, "moneyCount"), gm::GlobalReal("xmoney")) &&
            Real_CompiledEq(gm::GetReal(self, "n"), 0))
            Leave(self, other);
        else
            Hurry(self, other);
    }
    if (Exists(self, other, res::object::oTunnelMan)) Donation(self, other);
    const double target = gm::GlobalReal("xmoney");
    // Money starts to count only after the last icon.
    if (Real_CompiledEq(gm::GetReal(self, "drawLoot"), 2) &&
        Real_CompiledLt(gm::GetReal(self, "moneyCount"), target)) {
        if (gm::Get(self, "hurryup").Truth()) {
            gm::Set(self, "moneyCount", target);
        } else {
            const double diff = target - gm::GetReal(self, "moneyCount");
            gm::Set(self, "moneyDiff", diff);
            // The last step adds just what is missing: 250 counts as 100, 200, 250. Landing
            // exactly on xmoney matters, as the test for leaving asks for equality.
            gm::Increase(self, "moneyCount", Real_CompiledLe(diff, 100) ? diff : 100);
        }
    }
}

// The next level room: currLevel already numbers the coming level.
void TransitionLeave(CObjectInstance* self, CObjectInstance* other) {
    gm::SetGlobal("gameStart", 1);
    gm::SetGlobal("lake", 0);
    // Stays for every level no branch below changes, such as 13 to 15, and for 5 to 8 when no lake
    // comes up or genBlackMarket is set.
    int room = res::room::rLevel;
    const double level = gm::GlobalReal("currLevel");
    // A custom level goes ahead of any level number.
    if (gm::Global("customLevel").Truth()) {
        room = res::room::rLoadLevel;
    } else if (Real_CompiledGe(level, 5) && Real_CompiledLe(level, 8) &&
               !gm::Global("genBlackMarket").Truth()) {
        if (Real_CompiledEq(
                gm::Script(self, other, res::script::rand, {1, gm::Global("probLake")}).Real(),
                1)) {
            // The flag and the room go together; lake was cleared above, so it is 1 only when this
            // branch is taken.
            gm::SetGlobal("lake", 1);
            room = res::room::rLevel3;
        }
    } else if (Real_CompiledGe(level, 9) && Real_CompiledLe(level, 12)) {
        room = res::room::rLevel2;
    } else if (Real_CompiledEq(level, 16)) {
        room = res::room::rRorir;
    }
    gm::Call(self, other, "room_goto", {room});
}

}  // namespace

void Startup_RegisterTransitionObject(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oTransition_Create_0", TransitionCreate);
    table.AddEvent("qvs_Object_oTransition_Alarm_0", TransitionAlarm0);
    table.AddEvent("qvs_Object_oTransition_Alarm_1", TransitionAlarm1);
    table.AddEvent("qvs_Object_oTransition_Step_0", TransitionStep);
    table.AddEvent("qvs_Object_oTransition_Other_10", TransitionLeave);
}
