// scrCreateTile and scrCreateTileObj: one cell's tile code turned into its editor picture
// (the cell cleared first) or into the objects it holds in play.
#include <cmath>

#include "game/editor/tile_codes.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using gm::Value;

// These must equal the type strings that the placeholders' Create events set, letter for letter.
constexpr const char* kLargeTypes[] = {"Giant Spider", "Mega Mouth", "Yeti King", "Alien Boss",
                                       "Tomb Lord"};
constexpr double kEditorDepth = 100;

Value Make(CObjectInstance* self, CObjectInstance* other, double x, double y, int object) {
    return gm::Call(self, other, "instance_create", {x, y, object});
}

// Gives the drawn sprite at one point, or noone when there is none there.
Value Probe(CObjectInstance* self, CObjectInstance* other, double x, double y) {
    return gm::Call(self, other, "instance_position", {x, y, res::object::oDrawnSprite});
}

// The tile found at the cell's lower probe, else its upper one, is removed.
void ClearCell(CObjectInstance* self, CObjectInstance* other, double x, double y) {
    // The far corner is at +15, not +16, so the rectangle spans one 16-pixel cell and does not
    // reach into the next.
    const Value met = gm::Call(self, other, "collision_rectangle",
                               {x, y, x + 15, y + 15, res::object::oDrawnSprite, 0, 0});
    if (!met.Truth()) return;
    Value found = Probe(self, other, x + 8, y + 12);
    // The second probe runs only when the lower one finds nothing, so one call removes at most one
    // tile.
    if (Real_CompiledEq(found.Real(), gm::kNoone)) found = Probe(self, other, x + 8, y + 4);
    gm::Set(self, "obj", found);
    if (found.Truth()) TileCode_DestroyTile(self, other, found.Int(), x, y);
}

VMValue* CreateTile(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                    VMValue** args) {
    const Value code = gm::Arg(argc, args, 0);
    const double x = gm::ArgReal(argc, args, 1), y = gm::ArgReal(argc, args, 2);
    gm::Set(self, "obj", 0);
    // Clearing comes before the lookup, so a code without an entry still erases the cell.
    ClearCell(self, other, x, y);
    const STileCode* entry = TileCode_Find(code);
    if (!entry) return result;
    const Value made = Make(self, other, x, y, entry->editorObject);
    gm::Set(self, "obj", made);
    if (entry->editorSprite >= 0) gm::SetOn(made.Int(), "sprite_index", entry->editorSprite);
    double depth = kEditorDepth;
    // Doors and signs sit over every other tile, the further left on top.
    if (entry->code == '@' || entry->code == 'X' || entry->code == 'I') {
        const double width = gm::Get(self, "room_width").Real();
        // Lower depth draws in front. In a room 640 wide, a door at x = 32 gets 100 - (40 - 2) =
        // 62 and one at x = 48 gets 63, so the left one lies on top.
        depth -= std::floor(width / 16) - std::floor(x / 16);
    }
    gm::SetOn(made.Int(), "depth", depth);
    return result;
}

void MakeFree(const Value& item) {
    gm::SetOn(item.Int(), "cost", 0);
    gm::SetOn(item.Int(), "forSale", 0);
}

Value PlaySpecial(CObjectInstance* self, CObjectInstance* other, const STileCode& entry, double x,
                  double y) {
    switch (entry.code) {
        case 'i': {
            const Value ice = Make(self, other, x, y, res::object::oIce);
            // Runs for every frozen caveman in the room, not just one near this cell, and after
            // the ice is made, so one that came with the ice goes too.
            gm::With(
                res::object::oFrozenCaveman, self, other,
                [](CObjectInstance* s, CObjectInstance* o) { gm::Call(s, o, "instance_destroy"); });
            return ice;
        }
        case 'r':
        case 'j': {
            // Both ends are included: a rock lands 6 to 10 pixels into the cell.
            const double dx = gm::Call(self, other, "irandom_range", {6, 10}).Real();
            return Make(self, other, x + dx, y + entry.offset, entry.playObject);
        }
        case 'k':
            Make(self, other, x, y, res::object::oBones);
            // The skull is the returned value, so obj ends up naming it and not the bones.
            return Make(self, other, x + 12, y + 12, res::object::oSkull);
        case '!': {
            const Value keeper = Make(self, other, x, y, res::object::oShopkeeper);
            gm::SetOn(keeper.Int(), "status", 4);
            return keeper;
        }
        case 'p':
            Make(self, other, x, y, res::object::oWaterSwim);
            return Make(self, other, x + 4, y + 4, res::object::oPiranha);
        // Eight water cells come first, from (x, y) to (x + 48, y + 16), then the jaws at the
        // origin. Any special code without its own case lands here.
        default:  // '{': the mega mouth in a pool of 4 x 2 cells
            for (double row : {y, y + 16})
                for (double column : {x, x + 16, x + 32, x + 48})
                    Make(self, other, column, row, res::object::oWaterSwim);
            return Make(self, other, x, y, res::object::oJaws);
    }
}

// Unlike CreateTile, this does not clear the cell, and an unknown code leaves obj as it was.
VMValue* CreateTileObj(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                       VMValue** args) {
    const STileCode* entry = TileCode_Find(gm::Arg(argc, args, 0));
    if (!entry) return result;
    const double x = gm::ArgReal(argc, args, 1), y = gm::ArgReal(argc, args, 2);
    Value made;
    switch (entry->play) {
        case ETilePlay::kCorner:
            made = Make(self, other, x, y, entry->playObject);
            break;
        case ETilePlay::kCentred:
        case ETilePlay::kItem:
            made = Make(self, other, x + 8, y + entry->offset, entry->playObject);
            // Only kItem pick-ups have their price removed; centred treasure and containers keep
            // what their Create events set.
            if (entry->play == ETilePlay::kItem) MakeFree(made);
            break;
        case ETilePlay::kSpecial:
            made = PlaySpecial(self, other, *entry, x, y);
            break;
    }
    gm::Set(self, "obj", made);
    return result;
}

}  // namespace

bool TileCode_IsLargeType(const gm::Value& type) {
    for (const char* name : kLargeTypes)
        if (type.Is(name)) return true;
    return false;
}

void TileCode_DestroyTile(CObjectInstance* self, CObjectInstance* other, int32_t id, double x,
                          double y) {
    gm::With(id, self, other, [x, y](CObjectInstance* s, CObjectInstance* o) {
        // Inside With, x and y are the captured cell while s is the tile. A giant spider placed at
        // (32, 32) survives a call for the cell at (48, 32) and goes with one for (32, 32). Other
        // types are destroyed wherever the call came from.
        if (TileCode_IsLargeType(gm::Get(s, "type")) &&
            !(Real_CompiledEq(gm::GetReal(s, "x"), x) && Real_CompiledEq(gm::GetReal(s, "y"), y)))
            return;
        gm::Call(s, o, "instance_destroy");
    });
}

void Editor_RegisterTileScripts(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrCreateTile", CreateTile);
    table.AddScript("qvs_Script_scrCreateTileObj", CreateTileObj);
}
