// scrClearGlobals: every global of one run (a descent from the first level) back to its start
// value, in the order the run's scripts expect them set.
#include <initializer_list>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

// Puts the globals of a run back to fixed start values when the script runs. Plain globals are
// written straight through SetAll or one at a time, per-player arrays go through
// ForEachPlayerSlot, and life, bombs and ropes go through their own scripts. Later steps overwrite
// earlier ones: the default life, bombs and ropes are set first, then the jack values replace them
// where they apply. isTunnelMan, jackLives, jackBombs and jackRopes are read here but not reset,
// so they must hold their values before the script is called.
void SetAll(std::initializer_list<const char*> globals, const Value& value) {
    for (const char* global : globals)
        gm::SetGlobal(global, value);
}

// The per-player arrays get players + 1 entries, players read afresh at each test.
template <typename Body>
void ForEachPlayerSlot(Body&& body) {
    // The test includes the player count itself: with players at 2 the body gets 0, 1 and 2. Slots
    // above the count are not touched and keep what they held.
    for (int i = 0; Real_CompiledLe(i, gm::GetOn(res::object::dp, "players").Real()); ++i)
        body(i);
}

void SetEveryPlayer(CObjectInstance* self, CObjectInstance* other, double life, double bombs,
                    double ropes) {
    // The first argument is -1 here, where the pause code passes a player number; the second is
    // the value to set.
    gm::Script(self, other, res::script::scrPlayerLife, {-1, life});
    gm::Script(self, other, res::script::scrPlayerBombs, {-1, bombs});
    gm::Script(self, other, res::script::scrPlayerRopes, {-1, ropes});
}

// The script takes no arguments and hands back the result slot as it came.
VMValue* ScrClearGlobals(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                         VMValue**) {
    gm::SetGlobal("titleStart", 2);
    SetAll(
        {"ghostExists", "gameStart", "entityGen", "drawHUD", "collect", "collectCounter", "shake",
         "shakeToggle", "yviewPrev", "xview", "yview", "checkWater", "waterCounter", "jackTries"},
        0);
    gm::SetGlobal("firstToExit", -1);

    ForEachPlayerSlot([](int i) {
        gm::SetGlobal("pickupItem", "", i);
        gm::SetGlobal("bloodLevel", 0, i);
    });

    gm::SetGlobal("crapsPoint", 0);
    gm::SetGlobal("noDarkLevel", 1);
    gm::SetGlobal("probDarkLevel", 12);
    gm::SetGlobal("probSnakePit", 8);
    gm::SetGlobal("probCemetary", 10);
    gm::SetGlobal("probLake", 10);
    gm::SetGlobal("probYetiLair", 6);
    gm::SetGlobal("probAlien", 10);
    gm::SetGlobal("probSacPit", 8);
    SetAll({"thiefLevel", "murderer", "favor", "kaliGift", "kaliPunish", "madeUdjatEye",
            "genUdjatEye", "madeMarketEntrance", "genMarketEntrance"},
           0);
    // The chances the black market and the city of gold are drawn against start at 160.
    gm::SetGlobal("marketChance", 160);
    SetAll(
        {"marketEntrance", "madeBlackMarket", "genBlackMarket", "madeMoai", "strObs2", "strObs1"},
        0);
    gm::SetGlobal("goldChance", 160);
    SetAll({"goldEntrance", "cityOfGold", "hasUdjatEye", "hasKapala", "hasCrown", "hasSpectacles",
            "hasAnkh"},
           0);

    // These items are held per slot, unlike hasAnkh, hasKapala and the others above, which are one
    // value for the whole run.
    ForEachPlayerSlot([](int i) {
        for (const char* equipment :
             {"hasStickyBombs", "hasCompass", "hasParachute", "hasSpringShoes", "hasSpikeShoes",
              "hasSkyhops", "hasCape", "hasJetpack", "hasGloves", "hasMitt"})
            gm::SetGlobal(equipment, 0, i);
    });

    SetAll({"tile", "l"}, 0);

    if (gm::Global("isTunnelMan").Truth())
        SetEveryPlayer(self, other, 2, 0, 0);
    else
        SetEveryPlayer(self, other, 4, 4, 4);
    // This must follow the defaults, since it replaces them. With jackLives at 0 the whole block
    // is skipped, so jackBombs and jackRopes then have no effect either.
    const Value jackLives = gm::Global("jackLives");
    if (jackLives.Truth()) {
        gm::Script(self, other, res::script::scrPlayerLife, {-1, jackLives});
        const Value bombs = gm::Global("jackBombs"), ropes = gm::Global("jackRopes");
        // Zero is a real amount, and only a negative one keeps the default. With jackLives 3,
        // jackBombs 0, jackRopes -1 and no tunnel man, the run starts with 3 life, 0 bombs and 4
        // ropes.
        if (Real_CompiledGe(bombs.Real(), 0))
            gm::Script(self, other, res::script::scrPlayerBombs, {-1, bombs});
        if (Real_CompiledGe(ropes.Real(), 0))
            gm::Script(self, other, res::script::scrPlayerRopes, {-1, ropes});
    }

    gm::SetGlobal("flares", 3);
    SetAll({"arrows", "money", "xtime", "exitTime"}, 0);
    // Slots 0 and 1 are both written whatever the number of players.
    gm::SetGlobal("ztime", 0, 0);
    gm::SetGlobal("ztime", 0, 1);

    SetAll({"kills", "damsels", "gold", "goldbar", "goldbars", "nuggets", "rubies", "bigrubies",
            "sapphires", "bigsapphires", "emeralds", "bigemeralds", "diamonds", "scarabs", "idols",
            "skulls", "xdamsels", "xmoney"},
           0);
    SetAll({"bats",         "snakes",    "spiders",    "skeletons", "frogs",       "firefrogs",
            "piranhas",     "mantraps",  "yetis",      "aliens",    "ufos",        "cavemen",
            "hawkmen",      "monkeys",   "zombies",    "vampires",  "deadfish",    "alienbosses",
            "giantspiders", "yetikings", "megamouths", "tomblords", "shopkeepers", "damselsKilled"},
           0);

    gm::SetGlobal("lake", 0);
    gm::SetGlobal("currLevel", 1);
    gm::SetGlobal("levelType", 0);
    return result;
}

}  // namespace

void Startup_RegisterRunReset(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrClearGlobals", ScrClearGlobals);
}
