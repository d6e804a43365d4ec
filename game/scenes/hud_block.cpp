// scrDrawHUDfor: one player's HUD block, full or compact: life, bombs, ropes and money, the
// held item, the collected-item row, the bow's arrows and the money just gained.
#include <algorithm>
#include <string>

#include "game/resource_index.h"
#include "game/scenes/figures.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"
#include "game/shared/text_outline.h"

namespace {

using gm::Value;
using namespace res::sprite;

// Draws one player's status block at a given place: life, bombs, ropes and money on the first
// line, the held item and a row of icons on the second. ScrDrawHUDfor finds the player's stash and
// instance, and picks the parts to show from its compact flag and the empathy global. HeldName and
// HeldSprite turn the held item into an icon, and CollectedRow fills a CIconRow. The arrows start
// where that row ends, so the row must be filled first.
constexpr double kWhite = 16777215, kYellow = 65535;
// A frame of sHeart, drawn in the icon row when the equipment is left out.
constexpr int kHeartInPlaceOfEquipment = 8;

// The name is matched against the item's type text, so it must be spelled just as the item has it.
// An item not listed shows only the empty holder.
struct SHeldIcon {
    const char* name;
    int sprite;
};

constexpr SHeldIcon kHeldIcons[] = {
    {"Rock", sRock},
    {"Jar", sJar},
    {"Skull", sSkull},
    {"Fish Bone", sFishBone},
    {"Arrow", sArrowRight},
    {"Machete", sMacheteRight},
    {"Mattock", sMattockRight},
    {"Mattock Head", sMattockHead},
    {"Pistol", sPistolRight},
    {"Web Cannon", sWebCannonR},
    {"Teleporter", sTeleporter},
    {"Shotgun", sShotgunRight},
    {"Bow", sBowDisp},
    {"Sceptre", sSceptreRight},
    {"Flare", sFlare},
    {"Key", sKeyRight},
};

// The equipment flags kept per stash, in the row's order after the kapala and spectacles;
// each name a literal of its own, so its global is found without a lookup by text each frame.
constexpr struct {
    gm::Name flag;
    int sprite;
} kEquipment[] = {
    {"hasGloves", sGlovesIcon},
    {"hasMitt", sMittIcon},
    {"hasSpringShoes", sSpringShoesIcon},
    {"hasSpikeShoes", sSpikeShoesIcon},
    {"hasCape", sCapeIcon},
    {"hasJetpack", sJetpackIcon},
    {"hasCompass", sCompassIcon},
    {"hasParachute", sParachuteIcon},
};

// Gives -1 for a value that is no string or has no icon; the caller draws from 0 up, since 0 can
// be a sprite's index.
int HeldSprite(const Value& name) {
    if (!name.IsString()) return -1;
    for (const SHeldIcon& icon : kHeldIcons)
        if (name.Is(icon.name)) return icon.sprite;
    return -1;
}

void Sprite(CObjectInstance* self, CObjectInstance* other, const Value& sprite, double frame,
            double x, double y) {
    gm::Call(self, other, "draw_sprite", {sprite, frame, x, y});
}

// draw_text writes any value as string() does, so the figure is passed as it stands; the black
// outline keeps a white figure readable over a web or a pale block lying under it.
void Text(CObjectInstance* self, CObjectInstance* other, double x, double y, const Value& v) {
    gm::OutlinedText(self, other, x, y, v);
}

// The icons of the second row, each at the next free place.
class CIconRow {
public:
    CIconRow(CObjectInstance* self, CObjectInstance* other, double x, double y)
        : self_(self), other_(other), x_(x), y_(y) {}
    // dy shifts this one icon and leaves the row where it is.
    void Add(const Value& sprite, double frame, double dy = 0) {
        Sprite(self_, other_, sprite, frame, NextX(), y_ + dy);
        ++count_;
    }
    // Places are 20 px apart: a row starting at 28 puts icons at 28, 48 and 68, and after those
    // three this gives 88.
    double NextX() const { return x_ + count_ * 20; }

private:
    CObjectInstance* self_;
    CObjectInstance* other_;
    double x_, y_;
    int count_ = 0;
};

void CollectedRow(CObjectInstance* self, CObjectInstance* other, CIconRow& row, double player,
                  int stash, bool all) {
    // The eye comes before the cut below, so a reduced row shows it too. Its blink is indexed by
    // player from 0, unlike the flags further down, which go by stash.
    if (gm::Global("hasUdjatEye").Truth())
        row.Add(gm::Script(self, other, res::script::select,
                           {gm::Global("udjatBlink", Real_ToInt32(player - 1)), sUdjatEyeIcon,
                            sUdjatEyeIcon2}),
                0);
    if (!all) {
        row.Add(sHeart, kHeartInPlaceOfEquipment, 1);
        return;
    }
    // These flags are single globals shared by the players; only the blood level and the
    // kEquipment flags are looked up by stash.
    if (gm::Global("hasAnkh").Truth()) row.Add(sAnkhIcon, 0);
    if (gm::Global("hasCrown").Truth()) row.Add(sCrownIcon, 0);
    if (gm::Global("hasKapala").Truth()) {
        // Two levels of blood make one frame: 5 gives frame 2, and 8 or more gives 4. The clamp
        // keeps the frame from 0 to 4.
        const int64_t blood = Real_ToInt64(gm::GlobalReal("bloodLevel", stash)) / 2;
        row.Add(sKapalaIcon, double(std::clamp<int64_t>(blood, 0, 4)));
    }
    if (gm::Global("hasSpectacles").Truth()) row.Add(sSpectaclesIcon, 0);
    for (const auto& item : kEquipment)
        if (gm::Global(item.flag, stash).Truth()) row.Add(item.sprite, 0);
}

// While the game runs a missing player holds nothing; while it is paused the names come from
// the record taken at pausing.
Value HeldName(CObjectInstance* self, CObjectInstance* other, double player, int32_t instance,
               bool paused) {
    // Carried items are indexed from 0, hence the minus one, while the record on oScreen is
    // indexed by the player number itself.
    if (gm::Script(self, other, res::script::isTransition).Truth())
        return Scenes_CarriedItem(Real_ToInt32(player - 1));
    if (!paused) return instance > 0 ? gm::GetOn(instance, "pickupItemType") : Value("");
    return gm::GetOn(res::object::oScreen, "playerPickupItemType", Real_ToInt32(player));
}

// Takes the player number, x, y and a compact flag. The local HUD passes 0, 0, 0 for its own block
// and 0, 40, 1 for the partner's.
VMValue* ScrDrawHUDfor(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                       VMValue** args) {
    const Value player = gm::Arg(argc, args, 0);
    const double x = gm::ArgReal(argc, args, 1), y = gm::ArgReal(argc, args, 2);
    const bool full = !gm::Arg(argc, args, 3).Truth();
    const double emp = gm::GlobalReal("empathy");
    const int stash = gm::Script(self, other, res::script::findStash, {player}).Int();
    const bool paused = gm::GetOn(res::object::oScreen, "paused").Truth();
    // Stays 0 while paused or when the player has no instance. The arrows need an instance, so a
    // paused block shows none.
    int32_t instance = 0;
    if (!paused) {
        const Value found = gm::Script(self, other, res::script::findPlayer, {player});
        if (gm::Call(self, other, "instance_exists", {found}).Truth()) instance = found.Int();
    }

    gm::Call(self, other, "draw_set_font", {gm::Global("myFont")});
    gm::Call(self, other, "draw_set_colour", {kWhite});
    // In a compact block empathy 0 shows the heart, the supplies and the whole icon row, 1 shows
    // none of these, 2 the heart and supplies, and other values the heart alone. A full block
    // ignores it here.
    const bool heart = full || !Real_CompiledEq(emp, 1);
    const bool supplies = full || Real_CompiledEq(emp, 0) || Real_CompiledEq(emp, 2);
    if (heart) {
        // The empathy value is also the heart's frame.
        Sprite(self, other, sHeart, emp, x + 8, y + 8);
        const Value life = gm::Script(self, other, res::script::scrPlayerLife, {player});
        // A life total below zero is shown as 0.
        Text(self, other, x + 24, y + 8, gm::Call(self, other, "max", {0, life}));
    }
    if (supplies) {
        Sprite(self, other,
               gm::Script(self, other, res::script::select,
                          {gm::Global("hasStickyBombs", stash), sBombIcon, sStickyBombIcon}),
               0, x + 64, y + 8);
        Text(self, other, x + 80, y + 8,
             gm::Script(self, other, res::script::scrPlayerBombs, {player}));
        Sprite(self, other, sRopeIcon, 0, x + 120, y + 8);
        Text(self, other, x + 136, y + 8,
             gm::Script(self, other, res::script::scrPlayerRopes, {player}));
    }
    if (full) {
        Sprite(self, other, sDollarSign, 0, x + 176, y + 8);
        Text(self, other, x + 192, y + 8, gm::Global("money"));
    }

    const Value held = HeldName(self, other, player.Real(), instance, paused);
    // The heart is missing only in a compact block with empathy 1, which has no supplies either.
    // The first line is then empty and the second moves up 20 px.
    const double iy = heart ? y + 24 : y + 4;
    Sprite(self, other, sHoldItemIcon, 0, x + 8, iy);
    const int heldSprite = HeldSprite(held);
    if (heldSprite >= 0) Sprite(self, other, heldSprite, 0, x + 16, iy + 8);

    CIconRow row(self, other, x + 28, iy);
    CollectedRow(self, other, row, player.Real(), stash, full || Real_CompiledEq(emp, 0));
    if (instance > 0 && held.Is("Bow")) {
        // The arrows overlap at 4 px apart. After two icons the row's next place is x + 68, so
        // three arrows stand at x + 68, 72 and 76.
        const double arrows = gm::GlobalReal("arrows");
        for (int i = 0; Real_CompiledLt(i, arrows); ++i)
            Sprite(self, other, sArrowIcon, 0, row.NextX() + i * 4, iy);
    }
    if (full && Real_CompiledGt(gm::GlobalReal("xmoney"), 0)) {
        // Font and colour are not set back, so this has to stay the last text of the block; text
        // added after it would come out small and yellow.
        gm::Call(self, other, "draw_set_font", {gm::Global("myFontSmall")});
        gm::Call(self, other, "draw_set_colour", {kYellow});
        Text(self, other, x + 176, y + 24, "+" + gm::Global("xmoney").Str());
    }
    return result;
}

}  // namespace

void Scenes_RegisterHudBlock(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrDrawHUDfor", ScrDrawHUDfor);
}
