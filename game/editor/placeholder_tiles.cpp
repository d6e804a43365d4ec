// The Create events of the editor placeholders that need one: the large ones name their type
// (the editor clears them only from their origin cell), the animated ones hold still.
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

// Runs the parent object's Create first, so the values the handlers write afterwards are the ones
// that stay.
void Inherit(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
}

// Takes a pointer to a named constant as the template argument, so each large type gets a plain
// event function with nothing captured.
template <const char* kType>
void Large(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    gm::Set(self, "type", kType);
}

void Still(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    gm::Set(self, "image_speed", 0);
}

// Needs both the type name and the stopped animation, so neither Large nor Still alone would do.
void TombLord(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    gm::Set(self, "type", "Tomb Lord");
    gm::Set(self, "image_speed", 0);
}

// Named arrays, because a string literal cannot be a template argument. Each spelling must match
// kLargeTypes in tile_scripts.cpp, or the tile would be cleared from cells other than its origin.
constexpr char kGiantSpider[] = "Giant Spider";
constexpr char kYetiKing[] = "Yeti King";
constexpr char kMegaMouth[] = "Mega Mouth";
constexpr char kAlienBoss[] = "Alien Boss";

}  // namespace

void Editor_RegisterPlaceholders(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oGiantSpiderTile_Create_0", Large<kGiantSpider>);
    table.AddEvent("qvs_Object_oYetiKingTile_Create_0", Large<kYetiKing>);
    table.AddEvent("qvs_Object_oMegaMouthTile_Create_0", Large<kMegaMouth>);
    table.AddEvent("qvs_Object_oAlienBossTile_Create_0", Large<kAlienBoss>);
    table.AddEvent("qvs_Object_oTombLordTile_Create_0", TombLord);
    for (const char* name : {"qvs_Object_oManTrapTile_Create_0", "qvs_Object_oFrogTile_Create_0",
                             "qvs_Object_oFireFrogTile_Create_0", "qvs_Object_oZombieTile_Create_0",
                             "qvs_Object_oVampireTile_Create_0", "qvs_Object_oAlienTile_Create_0",
                             "qvs_Object_oUFOTile_Create_0"})
        table.AddEvent(name, Still);
}
