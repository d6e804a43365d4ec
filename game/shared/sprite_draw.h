// draw_sprite_ext as the draw events that run for every instance in view call it: the
// builtin's own drawing with the reals it would read, without a value made for each of its
// nine arguments nor the call table's copies of them.
#pragma once

class CObjectInstance;

namespace gm {

struct SSpriteDraw {
    double sprite, subimage, x, y, xscale, yscale, angle, colour, alpha;
};

void DrawSpriteExt(CObjectInstance* self, CObjectInstance* other, const SSpriteDraw& draw);

}  // namespace gm
