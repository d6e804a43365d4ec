// oGame's Draw: the game-over texts over the view once every player is dead, the finish and
// record lines of the challenge rooms, the count-up and the restart or custom-level keys.
#include <cmath>
#include <string>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"
#include "game/shared/text_outline.h"

namespace {

using gm::Value;

// Draws over the current view in steps set by drawStatus: above 0 the headline, above 1 a second
// line, above 2 the key prompt, with the money in levels. Texts picks the wording by room and
// hands the challenge rooms to ChallengeLines, which reads the result from that room's controller
// object. Strings and their measurements pass through oGame's own variables str, strLen and n, so
// each CentreOf call overwrites the last. Font and colour are shared drawing state and have to be
// set before each outlined text.
constexpr double kYellow = 65535, kWhite = 16777215;
constexpr int kKeyAttack = 6, kKeyItem = 7;

// `font` names a global holding the font, not the font itself; scrInit fills myFont and
// myFontSmall, so it must have run before the first draw. Font and colour stay set on return.
void Text(CObjectInstance* self, CObjectInstance* other, const char* font, double colour, double x,
          double y, const Value& text) {
    gm::Call(self, other, "draw_set_font", {gm::Global(font)});
    gm::Call(self, other, "draw_set_colour", {colour});
    gm::OutlinedText(self, other, x, y, text);
}

// `str` centred on the 320-pixel picture by the 8-pixel font: keeps strLen and n.
double CentreOf(CObjectInstance* self, const std::string& str) {
    gm::Set(self, "str", str);
    gm::Set(self, "strLen", double(str.size()) * 8);
    // "YOU SET A NEW RECORD!" has 21 characters, so strLen is 168 and n is (320 - 168) / 2 = 76.
    // Beyond 40 characters n turns negative and the text starts left of the picture.
    gm::Set(self, "n", std::ceil((320 - gm::GetReal(self, "strLen")) / 2));
    return gm::GetReal(self, "n");
}

std::string Key(CObjectInstance* self, CObjectInstance* other, int button) {
    return gm::Script(self, other, res::script::findKey, {button}).Str();
}

// The finish and record lines of a challenge room whose controller is `controller`.
void ChallengeLines(CObjectInstance* self, CObjectInstance* other, int controller, double x,
                    double y) {
    const double status = gm::GetReal(self, "drawStatus");
    if (Real_CompiledGt(status, 0))
        Text(self, other, "myFont", kYellow, x + 88, y + 48, "FINISHED!");
    if (!Real_CompiledGt(status, 1)) return;
    const std::string str = gm::GetOn(controller, "highscore").Truth() ? "YOU SET A NEW RECORD!"
                                                                       : "BETTER LUCK NEXT TIME...";
    const double n = CentreOf(self, str);
    Text(self, other, "myFontSmall", kWhite, n, y + 80, gm::Get(self, "str"));
}

bool InRoom(CObjectInstance* self, int room) {
    return Real_CompiledEq(gm::GetReal(self, "room"), room);
}

void Texts(CObjectInstance* self, CObjectInstance* other) {
    if (!gm::Call(self, other, "instance_exists", {res::object::oPlayer}).Truth()) return;
    // rMoon is exempt from the wait for every player's death, because its finish lines depend on a
    // timer instead.
    if (Real_CompiledNe(gm::Script(self, other, res::script::scrPlayersAlive).Real(), 0) &&
        !InRoom(self, res::room::rMoon))
        return;
    const int view = gm::Get(self, "view_current").Int();
    const double x = gm::GetReal(self, "view_xview", view);
    const double y = gm::GetReal(self, "view_yview", view);
    const double status = gm::GetReal(self, "drawStatus");
    bool showScore = true;
    if (gm::Script(self, other, res::script::isLevel).Truth()) {
        if (Real_CompiledGt(status, 0))
            Text(self, other, "myFont", kYellow, x + 88, y + 48, "GAME OVER");
        if (Real_CompiledGt(status, 1))
            Text(self, other, "myFontSmall", kYellow, x + 88, y + 80, "FINAL SCORE:");
    } else if (InRoom(self, res::room::rSun)) {
        ChallengeLines(self, other, res::object::oSunRoom, x, y);
    } else if (InRoom(self, res::room::rMoon)) {
        // The timer holds back only these two lines; the key prompt further down depends on
        // drawStatus alone.
        if (Real_CompiledLt(gm::GetOn(res::object::oMoonRoom, "timer").Real(), 0))
            ChallengeLines(self, other, res::object::oMoonRoom, x, y);
    } else if (InRoom(self, res::room::rStars)) {
        ChallengeLines(self, other, res::object::oStarsRoom, x, y);
    } else {
        showScore = false;
    }
    if (!showScore || !Real_CompiledGt(status, 2)) return;
    // From here showScore means "this is a level": until now it was also true in the three
    // challenge rooms, which get the key prompt but no money.
    showScore = gm::Script(self, other, res::script::isLevel).Truth();
    if (showScore)
        Text(self, other, "myFont", kWhite, x + 88, y + 88,
             "$" + gm::Get(self, "moneyCount").Str());
    gm::Call(self, other, "draw_set_font", {gm::Global("myFontSmall")});
    gm::Call(self, other, "draw_set_colour", {kYellow});
    // A challenge room takes this branch even while customLevel is set.
    if (!showScore || !gm::Global("customLevel").Truth()) {
        gm::Script(self, other, res::script::draw_set_text, {1});
        // GameMaker text breaks the line at each #, so ## leaves an empty line between the
        // prompts.
        std::string str = "PRESS " + Key(self, other, kKeyAttack) + " TO RESTART" + "##PRESS " +
                          Key(self, other, kKeyItem) + " FOR HIGH SCORES";
        const double local = gm::GlobalReal("dp_index");
        // goRestart and goScores are compared with this machine's player index: with dp_index 0, a
        // 0 in either one adds the waiting line.
        if (Real_CompiledEq(gm::GetReal(self, "goRestart"), local) ||
            Real_CompiledEq(gm::GetReal(self, "goScores"), local))
            str += "##WAITING FOR OTHER PLAYER";
        gm::Set(self, "str", str);
        gm::OutlinedText(self, other, x + 160, y + 120, gm::Get(self, "str"));
        gm::Script(self, other, res::script::draw_set_text);
    } else {
        const bool fromEditor = !gm::Global("testLevel").Str().empty();
        const std::string str = "PRESS " + Key(self, other, kKeyAttack) +
                                (fromEditor ? " TO EDIT LEVEL." : " TO LOAD ANOTHER LEVEL.");
        // Measured only once the key's name is in the string, since its length moves the start:
        // with a one-letter key the edit prompt has 22 characters and n is 72.
        const double n = CentreOf(self, str);
        gm::OutlinedText(self, other, x + n, y + 120, gm::Get(self, "str"));
    }
}

// Texts returns early in several cases, so the colour calls stand here, where they run on every
// draw.
void GameDraw(CObjectInstance* self, CObjectInstance* other) {
    Texts(self, other);
    // The drawing colour is left yellow for whatever draws next.
    gm::Call(self, other, "action_color", {kWhite});
    gm::Call(self, other, "action_color", {kYellow});
}

}  // namespace

void Startup_RegisterGameOverDraw(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oGame_Draw_0", GameDraw);
}
