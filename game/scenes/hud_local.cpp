// scrDrawHUD: the local player's HUD: the compass arrow towards the exit at the view's edge,
// the player's own block and, while Info is held, the partner's compact block and the
// diagnostics text.
#include <string>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;
using namespace res::sprite;

constexpr double kWhite = 16777215;
constexpr int kButtonInfo = 12;
constexpr double kLagShown = 27;  // network delays up to this many ms are not worth a line

// The compass sprite: the normal one, or the small one while a message shows.
struct SArrow {
    int normal, small;
};

void Compass(CObjectInstance* self, CObjectInstance* other, int view) {
    const double vx = gm::GetReal(self, "view_xview", view);
    const double vy = gm::GetReal(self, "view_yview", view);
    const double ex = gm::GlobalReal("exitX"), ey = gm::GlobalReal("exitY");
    const bool left = Real_CompiledLt(ex, vx), right = Real_CompiledGt(ex, vx + 304);
    SArrow arrow{};
    double x = 0, y = 0;
    if (Real_CompiledGt(ey, vy + 240)) {
        y = 224;
        if (left)
            arrow = {sCompassLL, sCompassSmallLL};
        else if (right)
            arrow = {sCompassLR, sCompassSmallLR}, x = 304;
        else
            arrow = {sCompassDown, sCompassSmallDown}, x = ex - vx;
    } else if (Real_CompiledLt(ey, vy)) {
        if (left)
            arrow = {sCompassUL, sCompassSmallUL};
        else if (right)
            arrow = {sCompassUR, sCompassSmallUR}, x = 304;
        else
            arrow = {sCompassUp, sCompassSmallUp}, x = ex - vx;
    } else {
        y = ey - vy;
        if (left)
            arrow = {sCompassLeft, sCompassSmallLeft};
        else if (right)
            arrow = {sCompassRight, sCompassSmallRight}, x = 304;
        else
            return;
    }
    const bool small = Real_CompiledGt(gm::GlobalReal("messageTimer"), 0);
    gm::Call(self, other, "draw_sprite", {small ? arrow.small : arrow.normal, -1, x, y});
}

std::string InfoText(CObjectInstance* self, CObjectInstance* other) {
    std::string text = gm::Get(self, "fps").Str() + " fps#";
    const int64_t micros = Real_ToInt64(gm::Call(self, other, "get_timer").Real());
    text += Value(double(micros / 1000000)).Str() + "s#";
    for (int i = 0; Real_CompiledLt(i, gm::GetOn(res::object::dp, "players").Real()); ++i) {
        if (gm::GetOn(res::object::dp, "p_local", i).Truth()) continue;
        const Value lag = gm::GetOn(res::object::dp, "p_htt", i);
        if (Real_CompiledGt(lag.Real(), kLagShown)) text += lag.Str() + "ms#";
    }
    // The running level's time, as the pause screen shows it: ztime holds each player's sum of
    // the levels already finished.
    text += gm::Script(self, other, res::script::string_elapsed, {gm::Global("exitTime")}).Str();
    text += "#Level " + gm::Global("currLevel").Str();
    const Value tries = gm::Global("jackTries");
    if (gm::Global("jackLives").Int() >= 1 || tries.Int() >= 1) {
        text += "#" + tries.Str() + " death";
        if (!Real_CompiledEq(tries.Real(), 1)) text += "s";
    }
    return text;
}

void Info(CObjectInstance* self, CObjectInstance* other, double local) {
    if (Real_CompiledGt(gm::GetOn(res::object::dp, "players").Real(), 1))
        gm::Script(self, other, res::script::scrDrawHUDfor,
                   {double((Real_ToInt64(local) ^ 1) + 1), 0, 40, 1});
    gm::Script(self, other, res::script::draw_set_text, {2, 2, gm::Global("myFontSmall")});
    gm::Call(self, other, "draw_set_colour", {kWhite});
    gm::Call(self, other, "draw_text", {316, 236, InfoText(self, other)});
    gm::Script(self, other, res::script::draw_set_text);
}

VMValue* ScrDrawHUD(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                    VMValue**) {
    const Value local = gm::Global("dp_index");
    const Value player = gm::Script(self, other, res::script::findPlayer, {local.Real() + 1});
    if (gm::Global("drawHUD").Int() < 1 || player.Int() < 1 ||
        gm::GetOn(res::object::dp, "chatting").Truth())
        return result;
    if (Real_CompiledEq(gm::GetReal(self, "room"), res::room::rRorir)) {
        // This level's exit stands where its fixed layout puts it.
        gm::SetGlobal("exitX", 640);
        gm::SetGlobal("exitY", 544);
    }
    const Value stash = gm::Script(self, other, res::script::findStash, {local.Real() + 1});
    if (gm::Global("hasCompass", stash.Int()).Truth()) Compass(self, other, local.Int());
    gm::Script(self, other, res::script::scrDrawHUDfor,
               {gm::GetOn(player.Int(), "index"), 0, 0, 0});
    if (gm::Script(self, other, res::script::dp_button_check, {local, kButtonInfo}).Truth())
        Info(self, other, local.Real());
    return result;
}

}  // namespace

void Scenes_RegisterHudLocal(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrDrawHUD", ScrDrawHUD);
}
