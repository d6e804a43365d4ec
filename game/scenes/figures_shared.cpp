// The scripted figures' shared set-up as their players and their drawing.
#include "game/resource_index.h"
#include "game/scenes/figures.h"
#include "game/shared/runtime.h"

using gm::Value;

// Creating the second figure runs this set-up again inside the first one's. By then two instances
// exist, so the inner call takes the last branch, becomes player 1 and creates no more.
void Scenes_FigureSetUp(CObjectInstance* self, CObjectInstance* other, const SFigureKind& kind) {
    const int object = Real_ToInt32(gm::GetReal(self, "object_index"));
    if (gm::Global("dp_single").Truth()) {
        gm::Set(self, "playerNum", 0);
    } else if (Real_CompiledEq(gm::Call(self, other, "instance_number", {object}).Real(), 1)) {
        gm::Set(self, "playerNum", 0);
        const bool secondLeftFirst = Real_CompiledEq(gm::GlobalReal("firstToExit"), 1);
        // With the first figure placed at 100, side by side puts the second at 84, or at 100 with
        // the first moved to 84 if player 1 left first. Otherwise the second stands at 108 when
        // player 1 left first and at 92 when not.
        const double offset =
            kind.sideBySide ? (secondLeftFirst ? 0 : -16) : (secondLeftFirst ? 8 : -8);
        const double x = gm::GetReal(self, "x");
        gm::Call(self, other, "instance_create", {x + offset, gm::Get(self, "y"), object});
        // The first player to exit keeps the placed spot; the other stands to its left.
        if (kind.sideBySide && secondLeftFirst) gm::Set(self, "x", x - 16);
    } else {
        gm::Set(self, "playerNum", 1);
    }
    const int number = gm::Get(self, "playerNum").Int();
    // The colour overlay is drawn in the colour of the player the figure stands for.
    gm::Set(self, "dp_index", number);
    // Styles are counted from 0, while the player list, findStash and the life scripts below take
    // the index counted from 1.
    gm::Script(self, other, res::script::scrLoadStyle, {gm::Global("dp_style", number)});
    const Value index = number + 1;
    gm::Set(self, "index", index);
    gm::SetOn(res::object::oGlobals, "player", gm::Id(self), index.Int());
    // Found once and kept, because the cape here and the jetpack in Scenes_FigureDraw are both
    // looked up by stash, not by player.
    gm::Set(self, "stash", gm::Script(self, other, res::script::findStash, {index}));
    if (gm::Global("hasCape", gm::Get(self, "stash").Int()).Truth()) {
        const Value cape = gm::Call(self, other, "instance_create", {-16, -16, res::object::oCape});
        gm::SetOn(cape.Int(), "owner", gm::Id(self));
        if (!kind.walker) gm::SetOn(cape.Int(), "depth", gm::GetReal(self, "depth") + 4);
    }
    // A figure whose player has no life left is hidden, unless it is a walker and jackLives allows
    // a revival.
    if (Real_CompiledLe(gm::Script(self, other, res::script::scrPlayerLife, {index}).Real(), 0)) {
        if (kind.walker && gm::Global("jackLives").Truth())
            gm::Script(self, other, res::script::scrPlayerJack, {index});
        else
            gm::Set(self, "visible", 0);
    }
    // kind.sprite is the name of a variable on the figure, not a sprite, so it is read only after
    // scrLoadStyle has run.
    gm::Set(self, "sprite_index", gm::Get(self, kind.sprite));
}

void Scenes_FigureDraw(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "image_xscale",
            Real_CompiledEq(gm::GetReal(self, "facing"), gm::GetReal(self, "RIGHT")) ? -1 : 1);
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const bool jetpack = gm::Global("hasJetpack", gm::Get(self, "stash").Int()).Truth();
    // Passing -1 as the frame makes draw_sprite use the figure's own current image_index.
    constexpr int kCurrentFrame = -1;
    // In the door the figure shows its back, so the jetpack is drawn over it; in the normal case
    // below it is drawn first and lies behind. The carried item is left out here.
    if (Real_CompiledEq(gm::GetReal(self, "sprite_index"), gm::GetReal(self, "sprExit"))) {
        gm::Script(self, other, res::script::draw_self_overlay);
        if (jetpack)
            gm::Call(self, other, "draw_sprite", {res::sprite::sJetpackBack, kCurrentFrame, x, y});
        return;
    }
    if (jetpack)
        gm::Call(self, other, "draw_sprite",
                 {res::sprite::sJetpackRight, kCurrentFrame, x - 4, y - 1});
    gm::Script(self, other, res::script::draw_self_overlay);
    gm::Script(self, other, res::script::scrDrawItem,
               {Scenes_CarriedItem(gm::Get(self, "playerNum").Int()), x + 4, y + 2});
}

gm::Value Scenes_CarriedItem(int playerNum) {
    // The empty string goes on to scrDrawItem as the item, so the caller needs no test of its own.
    if (!gm::Global("carriedItemType").IsArray()) return gm::Value("");
    return gm::Global("carriedItemType", playerNum);
}
