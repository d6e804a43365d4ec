// What the players' scripted figures share: the set-up as the player a figure stands for, and
// the drawing of a walking figure with its jetpack and the item carried out of the level.
#pragma once

#include "game/shared/runtime.h"

class CObjectInstance;

// How one kind of figure is set up.
struct SFigureKind {
    // 16 px apart with the first player to exit on the placed spot; else the second figure
    // stands 8 px ahead of the first (player 1 left first) or behind it.
    bool sideBySide;
    // A figure walking a transition or the escape: a dead player is revived when `jackLives`
    // is set, the cape keeps its own depth and no view index is kept.
    bool walker;
    const char* sprite;  // the style sprite shown first
};

// Player number (making the second figure in a two-player game), style, index, stash, cape,
// visibility by the player's life, first sprite.
void Scenes_FigureSetUp(CObjectInstance* self, CObjectInstance* other, const SFigureKind& kind);
// Mirrored when facing right; through the door only the figure and the jetpack on its back;
// else the jetpack behind it, the figure and the carried item.
void Scenes_FigureDraw(CObjectInstance* self, CObjectInstance* other);
// The item player `playerNum` (0-based) carried out of the level, "" for none. The carried
// items' table is made by the items once they carry over between rooms; until then nothing is
// carried (reading an element of it before would be a fatal error).
gm::Value Scenes_CarriedItem(int playerNum);
