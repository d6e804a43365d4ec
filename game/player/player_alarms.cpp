// oPlayer1's alarms: the chain of level feelings (0, 1, 4), the alternating climb and step
// sounds (2, 3), the jetpack spark (10) and the bomb-arrow blink (11).
#include <cstddef>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;
using std::size_t;

bool Flag(const char* global) {
    return gm::Global(global).Truth();
}

// A flag tested by its whole part: true from 1 on.
bool WholeFlag(const char* global) {
    return Real_ToInt64(gm::GlobalReal(global)) >= 1;
}

// One row of a feeling table: when it applies, its message shows and, where `armWhen` names
// a flag that is set (or is "" for always), the next feeling is armed.
struct SFeeling {
    bool (*applies)();
    const char* first;
    const char* second;
    const char* armWhen;  // nullptr: the chain ends here
};

constexpr SFeeling kFirstFeelings[] = {
    {[] { return Flag("darkLevel") && Flag("hasCrown"); }, "THE HEDJET SHINES BRIGHTLY.", "", ""},
    {[] { return Flag("darkLevel"); }, "I CAN'T SEE A THING!", "I'D BETTER USE THESE FLARES!", ""},
    {[] { return Flag("blackMarket"); }, "WELCOME TO THE BLACK MARKET!", "", ""},
    {[] { return Flag("snakePit"); }, "I HEAR SNAKES... I HATE SNAKES!", "", nullptr},
    {[] { return Flag("cemetary"); }, "THE DEAD ARE RESTLESS!", "", "lake"},
    {[] { return Flag("lake"); }, "I CAN HEAR RUSHING WATER...", "", nullptr},
    {[] { return Flag("yetiLair"); }, "IT SMELLS LIKE WET FUR IN HERE!", "", nullptr},
    {[] { return Flag("alienCraft"); }, "THERE'S A PSYCHIC PRESENCE HERE!", "", nullptr},
    {[] { return Flag("cityOfGold"); }, "IT'S THE LEGENDARY CITY OF GOLD!", "", "sacrificePit"},
    {[] { return Flag("sacrificePit"); }, "I CAN HEAR PRAYERS TO KALI!", "", nullptr}};

// The second feeling announces the cemetery only in the dark.
constexpr SFeeling kSecondFeelings[] = {
    kFirstFeelings[3],
    {[] { return WholeFlag("cemetary") && WholeFlag("darkLevel"); }, "THE DEAD ARE RESTLESS!", "",
     "lake"},
    kFirstFeelings[5],
    kFirstFeelings[6],
    kFirstFeelings[7],
    kFirstFeelings[8],
    kFirstFeelings[9]};

constexpr SFeeling kThirdFeelings[] = {
    {[] { return Flag("lake"); }, "YOU HEAR RUSHING WATER...", "", nullptr}, kFirstFeelings[9]};

template <size_t N>
void Announce(CObjectInstance* self, const SFeeling (&rows)[N], int nextAlarm) {
    for (const SFeeling& row : rows) {
        if (!row.applies()) continue;
        gm::SetGlobal("message", row.first);
        gm::SetGlobal("message2", row.second);
        gm::SetGlobal("messageTimer", 200);
        if (row.armWhen && (!*row.armWhen || Flag(row.armWhen)))
            gm::Set(self, "alarm", 210, nextAlarm);
        return;
    }
}

bool InTutorial(CObjectInstance* self, CObjectInstance* other) {
    return gm::Script(self, other, res::script::isRoom, {"rTutorial"}).Truth();
}

void FirstFeeling(CObjectInstance* self, CObjectInstance* other) {
    if (!InTutorial(self, other)) Announce(self, kFirstFeelings, 1);
}

void SecondFeeling(CObjectInstance* self, CObjectInstance* other) {
    if (!InTutorial(self, other)) Announce(self, kSecondFeelings, 4);
}

void ThirdFeeling(CObjectInstance* self, CObjectInstance*) {
    Announce(self, kThirdFeelings, -1);
}

// Plays one sound of a pair at the player, the toggle choosing, and flips the toggle.
void AlternateSound(CObjectInstance* self, CObjectInstance* other, const char* toggle,
                    const char* whenSet, const char* whenClear) {
    const bool set = gm::Get(self, toggle).Truth();
    gm::Script(self, other, res::script::playSoundAt,
               {gm::Global(set ? whenSet : whenClear), gm::Get(self, "x"), gm::Get(self, "y")});
    gm::Set(self, toggle, set ? 0 : 1);
}

void ClimbSound(CObjectInstance* self, CObjectInstance* other) {
    AlternateSound(self, other, "climbSndToggle", "sndClimb1", "sndClimb2");
}

void StepSound(CObjectInstance* self, CObjectInstance* other) {
    AlternateSound(self, other, "walkSndToggle", "sndStep1", "sndStep2");
}

// Seven draws, made one after another in this order: the spark's x offset (two), its y
// offset (two), its fall speed, its sideways speed (two).
void JetpackSpark(CObjectInstance* self, CObjectInstance* other) {
    auto draw = [&](int low, int high) {
        return gm::Script(self, other, res::script::rand, {low, high}).Real();
    };
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const double xPlus = draw(0, 3);
    const double xMinus = draw(0, 3);
    const double yPlus = draw(0, 3);
    const double yMinus = draw(0, 3);
    const Value spark =
        gm::Call(self, other, "instance_create",
                 {x + xPlus - xMinus, y + yPlus - yMinus, res::object::oFlareSpark});
    gm::Set(self, "obj", spark);
    CObjectInstance* made = gm::Instance(spark.Int());
    gm::Set(made, "yVel", draw(1, 3));
    const double sideways = draw(0, 3);
    gm::Set(made, "xVel", sideways - draw(0, 3));
    gm::Script(self, other, res::script::playSoundAt,
               {gm::Global("sndJetpack"), gm::Get(self, "x"), gm::Get(self, "y")});
}

void ArrowBlink(CObjectInstance* self, CObjectInstance*) {
    if (!Real_CompiledGt(gm::GetReal(self, "holdArrow"), 0)) return;
    gm::Set(self, "holdArrowToggle", gm::Get(self, "holdArrowToggle").Truth() ? 0 : 1);
    gm::Set(self, "alarm", 1, 11);
}

}  // namespace

void Player_RegisterAlarms(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oPlayer1_Alarm_0", FirstFeeling);
    table.AddEvent("qvs_Object_oPlayer1_Alarm_1", SecondFeeling);
    table.AddEvent("qvs_Object_oPlayer1_Alarm_2", ClimbSound);
    table.AddEvent("qvs_Object_oPlayer1_Alarm_3", StepSound);
    table.AddEvent("qvs_Object_oPlayer1_Alarm_4", ThirdFeeling);
    table.AddEvent("qvs_Object_oPlayer1_Alarm_10", JetpackSpark);
    table.AddEvent("qvs_Object_oPlayer1_Alarm_11", ArrowBlink);
}
