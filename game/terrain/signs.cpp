// Message signs, whose two lines go to the HUD while a player stands at them (the tutorial
// cave's texts chosen by position), and the solid shop sign that crumbles into tan rubble.
#include <string>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"
#include "game/terrain/feature_debris.h"

namespace {

using gm::Value;

// A tutorial sign's texts; "%N" stands for the name of the key bound to button N.
struct STutorialSign {
    double x, y;
    const char* message;
    const char* message2;
};

const STutorialSign kTutorialSigns[] = {
    {32, 64, "WELCOME TO THE TUTORIAL CAVE!", "THIS MIGHT BE YOUR FIRST TIME PLAYING."},
    {80, 96, "PRESS %5 TO JUMP.", ""},
    {176, 96, "YOU CAN HANG ON LEDGES, TOO!", ""},
    {240, 64, "PRESS %6 TO USE YOUR WHIP.", ""},
    {384, 96, "COLLECT THE TREASURE!", ""},
    {512, 32, "HOLD UP AND PRESS %6 TO OPEN CHESTS.", ""},
    {544, 112, "HOLD DOWN TO DUCK AND CRAWL.", ""},
    {576, 128, "CRAWL OVER THE EDGE TO DO A FLIP HANG.", "FALLING TOO FAR CAN REALLY HURT!"},
    {640, 96, "HOLD UP TO CLIMB THE LADDER.", ""},
    {608, 256, "DUCK AND PRESS %6 TO PICK UP ITEMS.", ""},
    {576, 256, "PRESS %6 TO THROW OR USE ITEMS.", "HOLD UP TO THROW HIGH AND DOWN TO DROP."},
    {496, 256, "PRESS %7 TO SELECT YOUR ROPE AND", "%6 TO USE IT."},
    {432, 176, "CROUCH AND PRESS %6", "TO THROW A ROPE DOWN A LEDGE."},
    {384, 208, "TO RUN, HOLD DOWN %6 OR %8.", ""},
    {256, 208, "OPEN THIS CRATE FOR A BAG OF BOMBS.", ""},
    {224, 208, "PRESS %7 TO SELECT BOMBS AND ", "PRESS %6 TO USE IT."},
    {96, 256, "THERE'S LOTS MORE AHEAD!", "USE YOUR WITS AND BEWARE OF TRAPS!"},
};

// The text with each "%N" replaced by the key's name, joined as the game joins strings.
Value Expand(CObjectInstance* self, CObjectInstance* other, const char* text) {
    Value joined = "";
    std::string run;
    for (const char* c = text; *c; ++c) {
        if (c[0] == '%' && c[1] >= '0' && c[1] <= '9') {
            joined = gm::Plus(joined, Value(run));
            run.clear();
            joined = gm::Plus(joined, gm::Script(self, other, res::script::findKey, {c[1] - '0'}));
            ++c;
        } else {
            run += *c;
        }
    }
    return gm::Plus(joined, Value(run));
}

bool InRoom(CObjectInstance* self, CObjectInstance* other, const char* name) {
    return gm::Script(self, other, res::script::isRoom, {name}).Truth();
}

void MsgSignCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "type", "Message Sign");
    // Empty first, so a sign away from every listed place never hands the HUD an unset value.
    gm::Set(self, "message", "");
    gm::Set(self, "message2", "");
    if (InRoom(self, other, "rLevelEditor") || InRoom(self, other, "rLoadLevel")) return;
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    for (const STutorialSign& sign : kTutorialSigns) {
        if (!Real_CompiledEq(x, sign.x) || !Real_CompiledEq(y, sign.y)) continue;
        gm::Set(self, "message", Expand(self, other, sign.message));
        gm::Set(self, "message2", Expand(self, other, sign.message2));
        return;
    }
}

// Every step of contact, so the message stays up while a player stands there.
void MsgSignTouched(CObjectInstance* self, CObjectInstance*) {
    gm::SetGlobal("message", gm::Get(self, "message"));
    gm::SetGlobal("message2", gm::Get(self, "message2"));
    gm::SetGlobal("messageTimer", 200);
}

void MsgSignDraw(CObjectInstance* self, CObjectInstance* other) {
    const Value x = gm::Get(self, "x"), y = gm::Get(self, "y");
    gm::Call(self, other, "draw_sprite", {gm::Get(self, "sprite_index"), -1, x, y});
    if (!InRoom(self, other, "rLevelEditor")) return;
    gm::Call(self, other, "draw_set_font", {gm::Global("myFontSmall")});
    gm::Call(self, other, "draw_set_colour", {16777215});
    gm::Call(self, other, "draw_text", {x, y, gm::Get(self, "message")});
}

// The shop sign replaces the solid clean-up, so breaking it angers no shopkeeper.
void SignDestroy(CObjectInstance* self, CObjectInstance* other) {
    if (!Terrain_CleanRemoval(self)) Terrain_TanRubble(self, other);
}

}  // namespace

void Terrain_RegisterSigns(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oMsgSign_Create_0", MsgSignCreate);
    table.AddEvent("qvs_Object_oMsgSign_Collision_2", MsgSignTouched);
    table.AddEvent("qvs_Object_oMsgSign_Draw_0", MsgSignDraw);
    table.AddEvent("qvs_Object_oSign_Destroy_0", SignDestroy);
}
