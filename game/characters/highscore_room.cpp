// oHighscores, the high-score room's controller: the room's globals, the challenge doors with
// the trophies the records earn, the players' return place and new-record markers, the view
// shake after a reset, and the page of records chosen by where the local player stands.
#include <cmath>
#include <string>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"
#include "game/shared/text_outline.h"

namespace {

using gm::Value;
using namespace res::object;
using namespace res::sprite;

constexpr double kYellow = 65535, kWhite = 16777215;
// Each record is stored with its base added, so 9050000 stands for 50000 in money. The highscore
// table sorts from high to low, and bases a million apart keep each kind at its fixed position, 1
// to 7. That holds as long as the records below money stay under a million and none is negative.
constexpr double kMoneyBase = 9000000, kTimeBase = 8000000, kKillsBase = 7000000,
                 kSavesBase = 6000000, kPlaysBase = 5000000, kWinsBase = 4000000,
                 kDeathsBase = 3000000;

// Position and base must belong together: 1 with kMoneyBase, 2 with kTimeBase, and so on down to 7
// with kDeathsBase.
double Record(CObjectInstance* self, CObjectInstance* other, int position, double base) {
    return gm::Call(self, other, "highscore_value", {position}).Real() - base;
}

// The trophy the value earns, or -1: bronze from `bronze`, silver and gold above.
struct STrophyRule {
    // Lowest values for each trophy, in rising order; TrophyFor relies on that order.
    double bronze, silver, gold;
};

// Tests gold before silver, and each limit belongs to the better trophy: with 50000, 100000 and
// 200000, a value of 99999 is bronze, 100000 silver and 200000 gold.
int TrophyFor(double value, const STrophyRule& rule) {
    if (Real_CompiledLt(value, rule.bronze)) return -1;
    if (!Real_CompiledLt(value, rule.gold)) return sGoldTrophy;
    if (!Real_CompiledLt(value, rule.silver)) return sSilverTrophy;
    return sBronzeTrophy;
}

// A shorter time is the better one; a time of 0 is none.
int TimeTrophy(double seconds) {
    // 600 seconds is still gold, 601 to 720 silver, 721 to 959 bronze, and 960 earns nothing. The
    // test against 0 comes first, as an unset time would otherwise win gold.
    if (!Real_CompiledGt(seconds, 0) || !Real_CompiledLt(seconds, 960)) return -1;
    if (Real_CompiledLe(seconds, 600)) return sGoldTrophy;
    if (Real_CompiledLe(seconds, 720)) return sSilverTrophy;
    return sBronzeTrophy;
}

void Trophy(CObjectInstance* self, CObjectInstance* other, int sprite, double x, double y) {
    if (sprite < 0) return;
    const Value trophy = gm::Call(self, other, "instance_create", {x, y, oTrophy});
    gm::SetOn(trophy.Int(), "sprite_index", sprite);
    // Holds the latest trophy only; each further one replaces it.
    gm::Set(self, "trophy", trophy);
}

void Door(CObjectInstance* self, CObjectInstance* other, int door, double x, double y) {
    gm::Call(self, other, "instance_create", {x, y, door});
}

void HighscoresCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::SetOn(oScreen, "canPause", 1);
    for (const char* zero :
         {"darkLevel", "snakePit", "messageTimer", "mini1", "mini2", "mini3", "arrows"})
        gm::SetGlobal(zero, 0);
    gm::SetGlobal("currLevel", 1);
    // Starts at 0 and includes `players`, so slot 0 is cleared along with one slot per player.
    const double players = gm::GetOn(dp, "players").Real();
    for (int i = 0; Real_CompiledLe(i, players); ++i)
        gm::SetGlobal("hasSkyhops", 0, i);
    gm::Set(self, "shakeToggle", 0);

    // Copies taken once, on entering the room. The reset button sets them to 0 itself; RecordsPage
    // reads the table afresh instead.
    gm::Set(self, "tMoney", Record(self, other, 1, kMoneyBase));
    gm::Set(self, "tTime", Record(self, other, 2, kTimeBase));
    gm::Set(self, "tKills", Record(self, other, 3, kKillsBase));
    gm::Set(self, "tSaves", Record(self, other, 4, kSavesBase));

    // Each challenge door has its trophy 16 pixels above it. The saves trophy at 64, 128 has no
    // door created with it.
    Door(self, other, oXSun, 32, 48);
    Trophy(self, other, TrophyFor(gm::GetReal(self, "tMoney"), {50000, 100000, 200000}), 32, 32);
    Door(self, other, oXMoon, 64, 80);
    Trophy(self, other, TimeTrophy(gm::GetReal(self, "tTime")), 64, 64);
    Door(self, other, oXStars, 32, 112);
    Trophy(self, other, TrophyFor(gm::GetReal(self, "tKills"), {80, 100, 120}), 32, 96);
    Trophy(self, other, TrophyFor(gm::GetReal(self, "tSaves"), {4, 6, 8}), 64, 128);

    // 1, 2 or 3 puts the player at the sun, moon or stars door, 8 pixels in from its corner on
    // both axes: 32, 48 becomes 40, 56. Other values leave the position alone.
    const double start = gm::GlobalReal("scoresStart");
    constexpr double kStarts[3][2] = {{40, 56}, {72, 88}, {40, 120}};
    for (int k = 0; k < 3; ++k)
        if (Real_CompiledEq(start, k + 1)) {
            gm::SetOn(oPlayer, "x", kStarts[k][0]);
            gm::SetOn(oPlayer, "y", kStarts[k][1]);
        }

    // The heights match the rows of RecordsPage: money 48, kills 64, saves 80, time 96. Moving a
    // row there means moving its marker here.
    constexpr struct {
        const char* flag;
        double y;
    } kMarkers[] = {{"newMoney", 48}, {"newKills", 64}, {"newSaves", 80}, {"newTime", 96}};
    for (const auto& marker : kMarkers)
        if (gm::Global(marker.flag).Truth())
            gm::Call(self, other, "instance_create", {272, marker.y, oNew});
}

void HighscoresStep(CObjectInstance* self, CObjectInstance* other) {
    // The view alternates between 0 and a random offset, because dy stays 0 on the steps where
    // shakeToggle is clear. The reset button's 60 gives 60 such steps, after which the code below
    // holds both views at 0.
    if (Real_CompiledGt(gm::GlobalReal("shake"), 0)) {
        double dy = 0;
        if (gm::Get(self, "shakeToggle").Truth())
            dy = gm::GetReal(self, "view_yview", 0) +
                 gm::Script(self, other, res::script::rand, {1, 8}).Real();
        gm::Set(self, "view_yview", dy, 0);
        gm::Set(self, "shakeToggle", gm::Get(self, "shakeToggle").Truth() ? 0 : 1);
        gm::SetGlobal("shake", gm::GlobalReal("shake") - 1);
        return;
    }
    for (int view : {0, 1}) {
        gm::Set(self, "view_xview", 0, view);
        gm::Set(self, "view_yview", 0, view);
    }
}

void Text(CObjectInstance* self, CObjectInstance* other, double colour, double x, double y,
          const std::string& text) {
    gm::Call(self, other, "draw_set_colour", {colour});
    gm::OutlinedText(self, other, x, y, text);
}

std::string Str(double value) {
    return Value(value).Str();
}

void Markers(CObjectInstance* self, CObjectInstance* other, bool visible) {
    // Hides or shows the markers rather than destroying them, so they can return with the records
    // page.
    gm::With(oNew, self, other,
             [&](CObjectInstance* mark, CObjectInstance*) { gm::Set(mark, "visible", visible); });
}

void LivesPage(CObjectInstance* self, CObjectInstance* other) {
    Markers(self, other, false);
    Text(self, other, kYellow, 168, 32, "LIVES LOST");
    // Index 0 of lifeLost holds the total and 1 upwards the single players, whose rows start at 64
    // and go down 16 pixels each.
    Text(self, other, kWhite, 128, 48, "TOTAL:  " + gm::Global("lifeLost", 0).Str());
    const double players = gm::GetOn(dp, "players").Real();
    for (int i = 1; Real_CompiledLe(i, players); ++i)
        Text(self, other, kWhite, 128, 48 + 16 * i,
             "PLR " + Str(i) + ":  " + gm::Global("lifeLost", i).Str());
    const Value block = gm::Call(self, other, "instance_nearest", {160, 240, oPushBlock});
    const bool pushed = gm::GetOn(oButtonHighscore, "pushed").Truth();
    // The warning shows only while the block nearest to 160, 240 stands right of x 160 and the
    // button is not yet down.
    if (pushed || !Real_CompiledGt(gm::GetOn(block.Int(), "x").Real(), 160)) return;
    const std::string warning = "THIS WILL CLEAR EVERYTHING!";
    // Centred on a width of 320 with 8 pixels per letter: 27 letters are 216 wide, so the text
    // starts at 52.
    gm::Set(self, "strLen", 8.0 * double(warning.size()));
    gm::Set(self, "n", std::ceil((320 - gm::GetReal(self, "strLen")) / 2));
    Text(self, other, kYellow, gm::GetReal(self, "n"), 216, warning);
}

void ChallengesPage(CObjectInstance* self, CObjectInstance* other, double py) {
    Text(self, other, kYellow, 144, 32, "SECRET CHALLENGES");
    // Three scores share one number, two decimal digits each for moon and stars: 123456 gives sun
    // 12, moon 34 and stars 56. A moon or stars score above 99 would spill into its neighbour.
    const double packed = gm::Call(self, other, "highscore_value", {10}).Real();
    const double sun = std::floor(packed / 10000);
    const double moon = std::floor((packed - sun * 10000) / 100);
    gm::Set(self, "tMini1", sun);
    gm::Set(self, "tMini2", moon);
    gm::Set(self, "tMini3", std::floor(packed - sun * 10000 - moon * 100));
    Text(self, other, kWhite, 128, 48, "SUN:   " + gm::Get(self, "tMini1").Str());
    Text(self, other, kWhite, 128, 64, "MOON:  " + gm::Get(self, "tMini2").Str());
    Text(self, other, kWhite, 128, 80, "STARS: " + gm::Get(self, "tMini3").Str());

    struct SRoom {
        // The heading applies to a player above this height. The list is searched from the top and
        // the first match wins, so the limits must rise: at 80 the player is past 64 but above 96,
        // which gives the moon room.
        double below;
        const char* heading;
        double headingX;
        const char* lines[4];
    };
    static const SRoom kRooms[] = {
        {64,
         "SUN ROOM",
         168,
         {"KEEP YOURSELF AND", "THE DAMSEL ALIVE", "FOR AS LONG AS", "POSSIBLE!"}},
        {96, "MOON ROOM", 168, {"SHOOT THE MOVING", "TARGETS WITH YOUR", "BOW AND ARROWS!", ""}},
        {128,
         "STARS ROOM",
         168,
         {"KILL AS MANY ANGRY", "SHOPKEEPS AS YOU CAN", "BEFORE THEY GET YOU!", ""}},
    };
    for (const SRoom& room : kRooms) {
        if (!Real_CompiledLt(py, room.below)) continue;
        Text(self, other, kYellow, room.headingX, 96, room.heading);
        // Empty strings fill up the shorter texts and are skipped.
        for (int k = 0; k < 4; ++k)
            if (*room.lines[k]) Text(self, other, kWhite, 128, 112 + 16 * k, room.lines[k]);
        return;
    }
    Text(self, other, kYellow, 160, 96, "CHANGING ROOM");
    // The same 8 saves that earn the gold trophy.
    const bool open = !Real_CompiledLt(gm::GetReal(self, "tSaves"), 8);
    Text(self, other, kWhite, 128, 112, open ? "LADY IN RED..." : "LOCKED.");
    Markers(self, other, false);
}

void RecordsPage(CObjectInstance* self, CObjectInstance* other) {
    Markers(self, other, true);
    Text(self, other, kYellow, 160, 32, "TOP DEFILERS");
    Text(self, other, kWhite, 128, 48, "MONEY:  " + Str(Record(self, other, 1, kMoneyBase)));
    Text(self, other, kWhite, 128, 64, "KILLS:  " + Str(Record(self, other, 3, kKillsBase)));
    Text(self, other, kWhite, 128, 80, "SAVES:  " + Str(Record(self, other, 4, kSavesBase)));
    const double wins = Record(self, other, 6, kWinsBase);
    // Without a win there is no time to show, so the whole row is left out.
    if (Real_CompiledGt(wins, 0)) {
        double seconds = Record(self, other, 2, kTimeBase), minutes = 0;
        // Splits the seconds by repeated subtraction: 125 goes to 65 and then 5, with minutes at
        // 2, and the text below pads it to 2:05.
        while (Real_CompiledGt(seconds, 59)) {
            seconds -= 60;
            minutes += 1;
        }
        gm::Set(self, "seconds", seconds);
        gm::Set(self, "minutes", minutes);
        Text(self, other, kWhite, 128, 96, "TIME: ");
        Text(self, other, kWhite, 192, 96,
             Str(minutes) + (Real_CompiledLt(seconds, 10) ? ":0" : ":") + Str(seconds));
    }
    Text(self, other, kYellow, 168, 112, "STATISTICS");
    Text(self, other, kWhite, 128, 128, "PLAYS:  " + Str(Record(self, other, 5, kPlaysBase)));
    Text(self, other, kWhite, 128, 144, "DEATHS: " + Str(Record(self, other, 7, kDeathsBase)));
    Text(self, other, kWhite, 128, 160, "WINS:   " + Str(wins));
}

void HighscoresDraw(CObjectInstance* self, CObjectInstance* other) {
    // dp_index counts from 0 while findPlayer is given numbers from 1, hence the added 1.
    const Value player =
        gm::Script(self, other, res::script::findPlayer, {gm::GlobalReal("dp_index") + 1});
    const double py = gm::GetOn(player.Int(), "y").Real();
    gm::Call(self, other, "draw_set_font", {gm::Global("myFontSmall")});
    // The page follows the player's height: 192 and below on the screen is the lives page, above
    // 156 the challenges, and the strip between them the records.
    if (!Real_CompiledLt(py, 192))
        LivesPage(self, other);
    else if (Real_CompiledLt(py, 156))
        ChallengesPage(self, other, py);
    else
        RecordsPage(self, other);
}

}  // namespace

void Characters_RegisterHighscoreRoom(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oHighscores_Create_0", HighscoresCreate);
    table.AddEvent("qvs_Object_oHighscores_Step_0", HighscoresStep);
    table.AddEvent("qvs_Object_oHighscores_Draw_0", HighscoresDraw);
}
