// The level features' test room, stand-in player and helpers.
#include "tests/game/terrain/features_room.h"

#include "game/resource_index.h"

namespace game_test {

using namespace res::object;

namespace {

// The solids' base fields, for a game whose oSolid has no Create of its own yet.
void SolidBaseCreate(CObjectInstance* self, CObjectInstance*) {
    // These are written to the instance itself, as a Create event of the object would do.
    gm::Set(self, "invincible", 0);
    gm::Set(self, "shopWall", 0);
    gm::Set(self, "type", "None");
    gm::Set(self, "treasure", "");
    gm::Set(self, "cleanDeath", 0);
}

// Event type 0 is Create.
bool HasCreate(const SPackObject& object) {
    for (const SPackEvent& event : object.events)
        if (event.type == 0) return true;
    return false;
}

}  // namespace

void EmptyEditorRooms(SPackGame& game) {
    // A creation code of -1 means none, so entering either room runs nothing and makes nothing.
    for (SPackRoom& room : game.rooms)
        if (room.index == res::room::rLevelEditor || room.index == res::room::rLoadLevel) {
            room.instances.clear();
            room.creationCode = -1;
        }
}

void FeaturesRoom::StartRoom() {
    // The event is registered first, because the edit below stores its number in the game data.
    const int solidCreate = AddEvent("test_oSolid_BaseCreate", SolidBaseCreate);
    editGame = [this, solidCreate](SPackGame& game) {
        EmptyEditorRooms(game);
        SPackObject& solid = game.objects[size_t(oSolid)];
        // Added only when oSolid has no Create, so one of its own is never joined by this one.
        if (!HasCreate(solid)) solid.events.push_back({0, 0, solidCreate});
        // Their bases too, so nothing they inherit moves or removes them.
        for (int made :
             {oRubble, oRubbleSmall, oLeaf, oDrip, oLavaDrip, oFlame, oMagma, oBone, oSkull,
              oSpider, oSkeleton, oCaveman, oRubblePiece, oDetritus, oEnemy, oItem})
            game.objects[size_t(made)].events.clear();
        SPackObject& player = game.objects[size_t(oReserved467)];
        player.name = "oTestPlayer";
        player.parent = oPlayer;
        player.sprite = res::sprite::sStandLeft;
        player.visible = true;
        // Runs last, so a test can override any of the changes above.
        if (editFeatures) editFeatures(game);
    };
    PlayerRoom::StartRoom();
    // Set after the room has started, so these zeros replace what the start may have left in them.
    for (const char* name :
         {"freezeRegion", "cleanSolids", "checkWater", "favor", "kaliPunish", "shake", "skeletons",
          "kills", "sndThump", "sndHit", "myFontSmall", "xview", "yview"})
        gm::SetGlobal(name, 0);
    for (int k = 0; k < 23; ++k)
        gm::SetGlobal("enemyKills", 0, k);
}

CObjectInstance* FeaturesRoom::Player(float x, float y) {
    return Create(oReserved467, x, y);
}

void FeaturesRoom::Destroy(CObjectInstance* instance) {
    // The call is made with the instance as self, since instance_destroy acts on the instance that
    // calls it.
    gm::With(gm::Id(instance), self_, self_,
             [](CObjectInstance* s, CObjectInstance* o) { gm::Call(s, o, "instance_destroy"); });
}

bool FeaturesRoom::Exists(int32_t id) {
    return CallReal("instance_exists", {double(id)}) > 0.5;
}

std::vector<CObjectInstance*> FeaturesRoom::All(int object) {
    // The instances are gathered into a list before the caller sees them, so it may destroy them
    // while going through it without shifting the indices of instance_find.
    std::vector<CObjectInstance*> found;
    const int count = InstanceCount(object);
    for (int k = 0; k < count; ++k) {
        const double id = CallReal("instance_find", {double(object), double(k)});
        if (CObjectInstance* instance = gm::Instance(int32_t(id))) found.push_back(instance);
    }
    return found;
}

void FeaturesRoom::ViewAt(double x, double y) {
    // Turned on before the view is moved; only entry 0 of the view arrays changes.
    gm::SetGlobal("freezeRegion", 1);
    gm::Set(self_, "view_xview", x, 0);
    gm::Set(self_, "view_yview", y, 0);
}

int FeaturesRoom::Sprite(CObjectInstance* instance) {
    return int(GetReal(instance, "sprite_index"));
}

}  // namespace game_test
