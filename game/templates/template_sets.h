// The template sets and obstacle tables of the seven areas, in the order their draws index.
// Entries marked as placeholders in the data files stand until the full sets are authored.
#pragma once

#include "game/templates/room_cell.h"

namespace rooms {

struct CaveSets {
    TemplateSet entrance, exit, side, sideToSide, fromAbove, drop, shop, dice, kissing;
    const char* pitShaft;
    const char* pitBottom;
    BlockTable door, ground, air;
};
const CaveSets& Cave();

struct JungleSets {
    TemplateSet entrance, exit, side, corridor, fromAbove, drop, shop, dice, kissing, underwater,
        lake;
    const char* tomb;
    const char* bigFish;
    BlockTable door, ground, smallTree, air, vines;
};
const JungleSets& Jungle();

struct MarketSets {
    TemplateSet exit, corridor, drop;
    const char* ankhShop;
    const char* stall;
    const char* dice;
    BlockTable air;  // the jungle's, with a lower fourth block
};
const MarketSets& Market();

struct IceSets {
    TemplateSet entrance, side, path, shop, dice, kissing, moai;
    const char* exit;
    const char* groundMarker;
    const char* shipLeft;
    const char* shipMiddle;
    const char* shipRight;
    BlockTable door, ground, air, narrow;
};
const IceSets& Ice();

struct YetiSets {
    TemplateSet entrance, exit, side, main, fromAbove, drop, shop, dice, kissing;
    const char* pitShaft;
    const char* pitBottom;
    BlockTable door, air;  // ground blocks are the cave's
};
const YetiSets& Yeti();

struct TempleSets {
    TemplateSet side, corridor, fromAbove, drop, shop, dice, kissing;
    const char* entrance;
    const char* entranceDrop;
    const char* exit;
    const char* gemWall;
    const char* pitTop;
    const char* pitShaft;
    const char* pitBottom;
    BlockTable door, ground, air, narrow;
};
const TempleSets& Temple();

struct BossSets {
    TemplateSet solid, open;
    BlockTable air;  // door and ground blocks are the temple's
};
const BossSets& Boss();

}  // namespace rooms
