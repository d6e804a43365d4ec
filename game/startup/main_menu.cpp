// The framework's main-menu page as the game draws it (dp_main_menu), and the control pages'
// circle hook (dp_texty_layout_circle_hook).
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

// Our own credit line texts and addresses.
constexpr const char* kCreditText = "Delvanix XJ by ";
constexpr const char* kAuthorHandle = "the Delvanix team";
constexpr const char* kAuthorPage = "https://example.org/delvanix/team";
constexpr const char* kUpdatesText = "For updates, see ";
constexpr const char* kSiteLabel = "the Delvanix XJ page";
constexpr const char* kSitePage = "https://example.org/delvanix/xj";
constexpr double kWhite = 16777215;
constexpr double kLogoScale = 0.75, kLogoX = 160 - 192 * kLogoScale / 2, kLogoY = 8;

// One credit line: a dim label, a gold link button that opens its page when clicked, and a
// closing point.
void CreditLine(CObjectInstance* self, CObjectInstance* other, double x, double y,
                const char* label, const char* link, const char* page, const Value& gold) {
    gm::Script(self, other, res::script::dp_texty_label, {x, y, label, 0.5});
    gm::Call(self, other, "draw_set_colour", {gold});
    if (gm::Script(self, other, res::script::dp_texty_button,
                   {gm::Get(self, "ui_right"), y, link, 1})
            .Truth())
        gm::Call(self, other, "url_open", {page});
    gm::Call(self, other, "draw_set_colour", {kWhite});
    gm::Script(self, other, res::script::dp_texty_label, {gm::Get(self, "ui_right"), y, ".", 0.5});
}

VMValue* DpMainMenu(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                    VMValue**) {
    // Our logo, at three quarters of its size, centred above the menu's column, which starts
    // at y 80.
    gm::Call(self, other, "draw_sprite_ext",
             {res::sprite::sTitleBG, 0, kLogoX, kLogoY, kLogoScale, kLogoScale, 0, kWhite, 1});
    const double x = 4;
    double y = gm::GetReal(self, "game_height") - 22;
    const Value gold = gm::Call(self, other, "make_colour_rgb", {255, 220, 100});
    CreditLine(self, other, x, y, kCreditText, kAuthorHandle, kAuthorPage, gold);
    y += 10;
    CreditLine(self, other, x, y, kUpdatesText, kSiteLabel, kSitePage, gold);
    gm::Call(self, other, "draw_set_font", {gm::Global("myFont")});
    // The black pass lies under the tinted one and darkens its partly transparent letters.
    const Value tint =
        gm::Call(self, other, "merge_colour",
                 {gm::Call(self, other, "make_colour_rgb", {173, 155, 104}), kWhite, 0.1});
    Value chosen;
    for (int i = 0; i < 2; ++i) {
        gm::Call(self, other, "draw_set_colour", {i == 0 ? Value(0) : tint});
        chosen = gm::Script(self, other, res::script::dp_texty_defmenu, {160, 80, 1, 0, 1});
    }
    return gm::Return(result, chosen);
}

VMValue* DpTextyLayoutCircleHook(CObjectInstance* self, CObjectInstance* other, VMValue* result,
                                 int argc, VMValue** args) {
    gm::Script(self, other, res::script::trace, {gm::Arg(argc, args, 2)});
    return result;
}

}  // namespace

void Startup_RegisterMainMenu(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_main_menu", DpMainMenu);
    table.AddScript("qvs_Script_dp_texty_layout_circle_hook", DpTextyLayoutCircleHook);
}
