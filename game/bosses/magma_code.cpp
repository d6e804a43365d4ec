// Registration of the magma folk: the blob, its flame marks and the magma man.
#include "game/shared/game_code.h"

void Bosses_RegisterMagma(CGameCodeTable& table);
void Bosses_RegisterMagmaTrail(CGameCodeTable& table);
void Bosses_RegisterMagmaMan(CGameCodeTable& table);

void Bosses_RegisterMagmaCode(CGameCodeTable& table) {
    Bosses_RegisterMagma(table);
    Bosses_RegisterMagmaTrail(table);
    Bosses_RegisterMagmaMan(table);
}
