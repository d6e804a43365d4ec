/*
 * Draws through the direct entry point when the DirectBuiltin guard reports it bound, and
 * otherwise through the call by name, with the same nine values in the same order.
 */
#include "game/shared/sprite_draw.h"

#include "engine/sprite/sprite_functions.h"
#include "game/shared/runtime.h"

namespace gm {

void DrawSpriteExt(CObjectInstance* self, CObjectInstance* other, const SSpriteDraw& d) {
    {
        const DirectBuiltin builtin("draw_sprite_ext");
        if (builtin.Bound())
            return F_DrawSpriteExt_Direct(self, d.sprite, d.subimage, d.x, d.y, d.xscale, d.yscale,
                                          d.angle, d.colour, d.alpha);
    }
    // The guard's scope has closed by now, so builtin is already destroyed when this call runs.
    Call(self, other, "draw_sprite_ext",
         {d.sprite, d.subimage, d.x, d.y, d.xscale, d.yscale, d.angle, d.colour, d.alpha});
}

}  // namespace gm
