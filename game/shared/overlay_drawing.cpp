// Text state in one call, and characters drawn with their player-colour overlay: the sprite
// named like the drawn one plus "Col", tinted in the player's colour.
#include <string>

#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

VMValue* DrawSetText(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                     VMValue** args) {
    auto whole = [&](int k) { return double(Real_ToInt32(gm::ArgReal(argc, args, k))); };
    if (argc == 0) {
        gm::Call(self, other, "draw_set_halign", {0});
        gm::Call(self, other, "draw_set_valign", {0});
        return result;
    }
    gm::Call(self, other, "draw_set_halign", {whole(0)});
    if (argc >= 2) gm::Call(self, other, "draw_set_valign", {whole(1)});
    if (argc >= 3) gm::Call(self, other, "draw_set_font", {whole(2)});
    return result;
}

gm::Value Overlay(CObjectInstance* self, CObjectInstance* other, const gm::Value& sprite) {
    const std::string name = gm::Call(self, other, "sprite_get_name", {sprite}).Str();
    return gm::Call(self, other, "asset_get_index", {name + "Col"});
}

VMValue* SpriteGetOverlay(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                          VMValue** args) {
    return gm::Return(result, Overlay(self, other, gm::Arg(argc, args, 0)));
}

// The base as the default draw would; in a game that colours players, the overlay on top in
// the player's colour, slightly more transparent.
VMValue* DrawSelfOverlay(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                         VMValue**) {
    const gm::Value sprite = gm::Get(self, "sprite_index");
    const gm::Value x = gm::Get(self, "x"), y = gm::Get(self, "y");
    const gm::Value xscale = gm::Get(self, "image_xscale"), yscale = gm::Get(self, "image_yscale");
    const gm::Value angle = gm::Get(self, "image_angle");
    const double alpha = gm::GetReal(self, "image_alpha");
    gm::Call(self, other, "draw_sprite_ext",
             {sprite, -1, x, y, xscale, yscale, angle, gm::Get(self, "image_blend"), alpha});
    const int32_t player = gm::Get(self, "dp_index").Int();
    // A player drawn without colour needs no overlay, and its search by name is skipped: the
    // search only reads, as does this read of the flag where it reports nothing.
    if (const VMValue* coloured = gm::PeekGlobalElement("useColor", player);
        coloured && !Value_TruthCompiled(VMValue_AsNumber(coloured, 0.0)))
        return result;
    const gm::Value overlay = Overlay(self, other, sprite);
    if (!Real_CompiledGe(overlay.Real(), 0) || !gm::Global("useColor", player).Truth())
        return result;
    gm::Call(
        self, other, "draw_sprite_ext",
        {overlay, -1, x, y, xscale, yscale, angle, gm::Global("dp_color", player), alpha * 0.9});
    return result;
}

}  // namespace

void Shared_RegisterOverlayDrawing(CGameCodeTable& table) {
    table.AddScript("qvs_Script_draw_set_text", DrawSetText);
    table.AddScript("qvs_Script_sprite_get_overlay", SpriteGetOverlay);
    table.AddScript("qvs_Script_draw_self_overlay", DrawSelfOverlay);
}
