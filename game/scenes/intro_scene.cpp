// oIntro, the intro room's controller: three narration lines drawn at random, the black cover
// faded away to bring the explorer in, Attack or Start skipping ahead, and the fade to the title.
#include <algorithm>
#include <cmath>
#include <string>

#include "game/resource_index.h"
#include "game/scenes/scenery.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

// Plays the intro as a small state machine kept in instance variables: drawStatus counts the
// narration lines showing, while fadeIn and fadeOut are 0 or 1 flags that steer fadeLevel, the
// alpha of the black cover. Create draws the lines and arms alarm 11, and the alarms then chain
// down to alarm 8, which hides the text and raises fadeIn. Step moves the cover, creates the
// explorer once it has cleared, and later fades back to black and leaves for the title. Draw
// paints whatever those variables hold and changes none of them.
constexpr const char* kFirstLines[] = {
    "AS THE MOON BURNED BRIGHT ABOVE,",      "WITH THE DESERT STRETCHING BEHIND ME,",
    "AFTER I DOUBLE-CHECKED MY MAP,",        "MY LIPS CRACKED AND COVERED IN SAND,",
    "WITH FATE GUIDING MY EVERY MOVE,",      "PUTTING THE FADED PHOTO IN MY POCKET,",
    "AS I RECALLED MY FATHER'S LAST WORDS,", "MY MEMORY SLIPPING AWAY FROM ME,"};
constexpr const char* kSecondLines[] = {"I STRODE VALIANTLY TOWARD MY DESTINY,",
                                        "I SQUEEZED THE WHIP AT MY SIDE,",
                                        "I DRAINED THE REST OF MY CANTEEN,",
                                        "I SPOTTED THE CAVE'S ENTRANCE,",
                                        "I FURROWED MY BROW,",
                                        "I PAID MY BEDOUIN GUIDE,",
                                        "I DISMOUNTED MY CAMEL,",
                                        "I SQUINTED INTO THE DARKNESS,"};
constexpr const char* kThirdLines[] = {
    "AND THOUGHT OF HER ONE LAST TIME.",  "AND HELD MY HAT AGAINST THE WIND.",
    "AND A COLD CHILL TOOK HOLD OF ME.",  "AND WONDERED HOW LONG I'D BE BELOW.",
    "AND VOWED TO RETURN VICTORIOUS.",    "AND SWORE I HEARD VOICES UP AHEAD.",
    "AND FELT THE GODS SMILING UPON ME.", "AND THAT'S WHEN IT ALL STARTED."};

// Steps between two alarms of the chain. With the first alarm set to 20, the lines appear after
// 20, 100 and 180 steps and alarm 8 fires at 260.
constexpr double kLineGap = 80;

// Taking the array by reference fixes its length at 8, so a list with more or fewer lines does not
// compile and the range below cannot drift from it.
const char* DrawLine(CObjectInstance* self, CObjectInstance* other, const char* const (&list)[8]) {
    const double n = gm::Script(self, other, res::script::rand, {1, 8}).Real();
    // The script answers 1 to 8 while the array starts at 0, so 8 picks element 7. The clamp keeps
    // the index inside the list whatever number comes back.
    return list[std::clamp(Real_ToInt32(n), 1, 8) - 1];
}

bool Above(CObjectInstance* self, const char* name, double limit) {
    return Real_CompiledGt(gm::GetReal(self, name), limit);
}

void IntroCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "fadeIn", 0);
    gm::Set(self, "fadeOut", 0);
    gm::Set(self, "fadeLevel", 1);
    gm::Set(self, "drawStatus", 0);
    // Sets alarm slot 11 to 20 steps. This starts the chain, and without it the narration would
    // appear only as black until a skip press.
    gm::Set(self, "alarm", 20, 11);
    // Three separate draws, in the lines' order.
    gm::Set(self, "str1", DrawLine(self, other, kFirstLines));
    gm::Set(self, "str2", DrawLine(self, other, kSecondLines));
    gm::Set(self, "str3", DrawLine(self, other, kThirdLines));
}

// Alarms 11, 10 and 9 show one more line and arm the next; a skipped narration (drawStatus -1)
// stays hidden while they run out.
template <int Shown, int Next>
void IntroLineAlarm(CObjectInstance* self, CObjectInstance*) {
    // Returning without arming the next alarm ends the chain here when a skip is already fading
    // the cover.
    if (Above(self, "fadeIn", 0.5)) return;
    if (Real_CompiledGe(gm::GetReal(self, "drawStatus"), 0)) gm::Set(self, "drawStatus", Shown);
    gm::Set(self, "alarm", kLineGap, Next);
}

void IntroAlarm8(CObjectInstance* self, CObjectInstance*) {
    if (Above(self, "fadeIn", 0.5)) return;
    // The text is hidden before the cover starts to lift, so no line is left standing over the
    // room.
    gm::Set(self, "drawStatus", -1);
    gm::Set(self, "fadeIn", 1);
}

bool ExplorerExists(CObjectInstance* self, CObjectInstance* other) {
    return gm::Call(self, other, "instance_exists", {res::object::oPDummy3}).Truth();
}

void IntroStep(CObjectInstance* self, CObjectInstance* other) {
    if (Scenes_AnySkipPress(self, other)) {
        // The explorer's existence tells the two meanings of a skip apart: before he is there it
        // cuts the narration short, afterwards it leaves for the title.
        if (ExplorerExists(self, other)) {
            gm::Set(self, "fadeIn", 0);
            gm::Set(self, "fadeOut", 1);
        } else {
            gm::Set(self, "fadeIn", 1);
        }
    }
    // fadeIn is tested before fadeOut, so the two never move fadeLevel in the same step.
    if (Above(self, "fadeIn", 0.5)) {
        gm::Set(self, "drawStatus", -1);
        if (Above(self, "fadeLevel", 0)) {
            gm::Decrease(self, "fadeLevel", 0.1);
        } else {
            gm::Set(self, "fadeIn", 0);
            // A skip can finish the fade while the alarms are still running. Alarm 8 then raises
            // fadeIn a second time, and this test prevents a second explorer.
            if (!ExplorerExists(self, other))
                gm::Call(self, other, "instance_create", {-32, 184, res::object::oPDummy3});
        }
    } else if (Above(self, "fadeOut", 0.5)) {
        if (Real_CompiledLt(gm::GetReal(self, "fadeLevel"), 1)) {
            gm::Increase(self, "fadeLevel", 0.1);
        } else {
            gm::SetGlobal("gameStart", 0);
            gm::Call(self, other, "room_goto", {res::room::rTitle});
        }
    }
}

// Centred on the 320-pixel screen in the small font of 8 pixels a character.
void DrawCentred(CObjectInstance* self, CObjectInstance* other, const Value& text, double y) {
    // A line of 19 characters is 152 pixels wide, so it starts at (320 - 152) / 2 = 84.
    const double length = gm::Call(self, other, "string_length", {text}).Real();
    gm::Call(self, other, "draw_text", {std::ceil((320 - 8 * length) / 2), y, text});
}

void IntroDraw(CObjectInstance* self, CObjectInstance* other) {
    const double vx = gm::GetReal(self, "view_xview", 0);
    const double vy = gm::GetReal(self, "view_yview", 0);
    gm::Call(self, other, "draw_set_colour", {0});
    gm::Call(self, other, "draw_set_alpha", {gm::Get(self, "fadeLevel")});
    gm::Call(self, other, "draw_rectangle", {vx, vy, vx + 320, vy + 240, false});
    // The cover's alpha must not carry over to the text, which would otherwise fade with it.
    gm::Call(self, other, "draw_set_alpha", {1});
    const double shown = gm::GetReal(self, "drawStatus");
    const struct {
        const char* line;
        double y;
    } lines[] = {{"str1", 100}, {"str2", 116}, {"str3", 132}};
    for (int k = 0; k < 3; ++k) {
        // Line k needs drawStatus above k: a value of 2 draws str1 and str2, while 0 and -1 draw
        // nothing and leave the font alone.
        if (!Real_CompiledGt(shown, k)) break;
        if (k == 0) {
            gm::Call(self, other, "draw_set_font", {gm::Global("myFontSmall")});
            gm::Call(self, other, "draw_set_colour", {0xFFFFFF});
        }
        DrawCentred(self, other, gm::Get(self, lines[k].line), lines[k].y);
    }
}

}  // namespace

void Scenes_RegisterIntro(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oIntro_Create_0", IntroCreate);
    table.AddEvent("qvs_Object_oIntro_Step_0", IntroStep);
    table.AddEvent("qvs_Object_oIntro_Draw_0", IntroDraw);
    // The second number must name the alarm slot whose event shows the following line. The last of
    // the three arms slot 8, which ends the narration.
    table.AddEvent("qvs_Object_oIntro_Alarm_11", IntroLineAlarm<1, 10>);
    table.AddEvent("qvs_Object_oIntro_Alarm_10", IntroLineAlarm<2, 9>);
    table.AddEvent("qvs_Object_oIntro_Alarm_9", IntroLineAlarm<3, 8>);
    table.AddEvent("qvs_Object_oIntro_Alarm_8", IntroAlarm8);
}
