// A room cell under generation: lookup, draws, template choice, the splice and placement passes.
#include "game/templates/room_cell.h"

#include <cmath>
#include <cstring>

#include "engine/code/vm_array.h"
#include "engine/room/instance_commands.h"
#include "engine/room/instance_queries.h"
#include "game/resource_index.h"
#include "game/shared/random_draw.h"

namespace rooms {

namespace {

// Carries one room cell from lookup to finished contents. The constructor finds the cell's grid
// position and path type, a Choose call fills the 80-code text, Splice writes blocks over marker
// codes, and Place walks the result and hands each code to the area's placer. The order matters,
// because Splice and Place read whatever text holds at that moment. Working values live both in
// Cell's members and in variables on the instance, such as strTemp, n and xpos, so a change to one
// has to reach the other.
constexpr int kTemplateLength = 80;

double RoomX(CObjectInstance* self, double x) {
    return gm::Script(self, self, res::script::scrGetRoomX, {x}).Real();
}

double RoomY(CObjectInstance* self, double y) {
    return gm::Script(self, self, res::script::scrGetRoomY, {y}).Real();
}

// The global array is flattened to one index, column times ARRAY_ROW_STRIDE plus row, so swapping
// the arguments would read a different cell.
double PathAt(double column, double row) {
    return gm::GlobalReal("roomPath", Real_ToInt32(column) * ARRAY_ROW_STRIDE + Real_ToInt32(row));
}

// string_delete and string_insert at a 1-based position: a run past the end deletes what is
// there and appends, as the builtins do, so a block never reads outside the text.
void Overwrite(std::string& text, size_t position, const char* row) {
    const size_t at = position - 1;
    const size_t width = std::strlen(row);
    // Erasing as many characters as are inserted keeps the text's length when the row fits, so
    // later rows of the template do not shift.
    if (at < text.size()) text.erase(at, width);
    if (at <= text.size())
        text.insert(at, row);
    else
        text.append(row);
}

}  // namespace

Cell::Cell(CObjectInstance* s, Lookup lookup) : self(s) {
    x = gm::GetReal(self, "x");
    y = gm::GetReal(self, "y");
    text.assign(kTemplateLength, '0');
    WriteText();
    column = RoomX(self, x);
    row = RoomY(self, y);
    path = PathAt(column, row);
    gm::Set(self, "roomPath", path);
    if (lookup == Lookup::kPathOnly) return;
    above = -1;
    // Row 0 has nothing above it and keeps -1; for the others y - 128 is one cell height up.
    if (Real_CompiledNe(row, 0)) above = PathAt(column, RoomY(self, y - 128));
    gm::Set(self, "roomPathAbove", above);
    if (lookup == Lookup::kWithAboveAndShop) SetShopType("General");
}

bool Cell::IsEntrance() const {
    return Real_CompiledEq(column, gm::GlobalReal("startRoomX")) &&
           Real_CompiledEq(row, gm::GlobalReal("startRoomY"));
}

bool Cell::IsExit() const {
    return Real_CompiledEq(column, gm::GlobalReal("endRoomX")) &&
           Real_CompiledEq(row, gm::GlobalReal("endRoomY"));
}

double Cell::Rand(double low, double high) {
    return Shared_Rand(self, self, low, high);
}

double Cell::DrawN(double low, double high) {
    const double n = Rand(low, high);
    KeepN(n);
    return n;
}

void Cell::KeepN(double n) {
    gm::Set(self, "n", n);
}

void Cell::Choose(const TemplateSet& set, double n) {
    // The small bias rescues a number that rounding left just under a whole one: 2.99999999999
    // gives 3, while 2.5 still gives 2.
    const double index = std::floor(n + 1e-10);
    // A number outside the set (only a scripted draw gives one) leaves the cell empty.
    if (!(index >= 1 && index <= double(set.size()))) return;
    const Template& entry = set[size_t(index) - 1];
    // The second draw happens only for a pair, so which entry is chosen affects how many random
    // numbers are used.
    if (entry.mirrored && !Real_CompiledEq(Rand(1, 2), 1))
        ChooseText(entry.mirrored);
    else
        ChooseText(entry.text);
}

void Cell::ChooseText(const char* chosen) {
    text = chosen;
    WriteText();
}

void Cell::WriteText() {
    gm::Set(self, "strTemp", text);
}

void Cell::SetShopType(const char* type) {
    gm::Set(self, "shopType", type);
}

std::string Cell::ShopType() const {
    return gm::Get(self, "shopType").Text();
}

bool Cell::GameFlag(gm::Name name) const {
    return Value_TruthCompiled(GameField(name));
}

double Cell::GameField(gm::Name name) const {
    return gm::GetOn(res::object::oGame, name).Real();
}

void Cell::SetGameFlag(gm::Name name) {
    gm::SetOn(res::object::oGame, name, 1);
}

int32_t Cell::Make(double at_x, double at_y, int object) {
    // instance_create as the builtin makes it, without the builtin call.
    return F_InstanceCreate_Direct(static_cast<float>(at_x), static_cast<float>(at_y), object);
}

int32_t Cell::Keep(int32_t id) {
    gm::Set(self, "obj", id);
    return id;
}

bool Cell::FreeAt(double at_x, double at_y) {
    // The room's query as collision_point asks it, without a builtin call: most placed tiles
    // ask it.
    return !Value_TruthCompiled(
        Collision_FindPoint(self, at_x, at_y, res::object::oSolid, false, false));
}

void Cell::Tile(int background, double left, double top, double width, double height, double at_x,
                double at_y, double depth) {
    gm::Call(self, self, "tile_add", {background, left, top, width, height, at_x, at_y, depth});
}

bool Cell::Exists(int object) {
    return gm::Call(self, self, "instance_exists", {object}).Truth();
}

void Cell::Splice(BlockChooser choose) {
    for (size_t i = 1; i <= kTemplateLength; ++i) {
        // Codes are read from the live text, so a marker that an earlier block wrote further on is
        // expanded in its turn.
        const char code = i <= text.size() ? text[i - 1] : '\0';
        const Block* block = choose(*this, code);
        if (!block) continue;
        size_t k = i;
        for (const char* rowText : block->rows) {
            // A null entry ends a block with fewer than four rows. With a marker at 23, five-wide
            // rows land at 23, 33 and 43, each directly below the last.
            if (!rowText) break;
            Overwrite(text, k, rowText);
            k += 10;
        }
    }
    WriteText();
}

void Cell::Place(CodePlacer place) {
    for (int j = 0; j <= 7; ++j)
        for (int i = 1; i <= 10; ++i) {
            // Row 2, column 3 gives position 23, read as text[22], and places at x + 32, y + 32.
            const size_t position = size_t(j * 10 + i);
            if (position > text.size()) continue;
            xpos = x + (i - 1) * 16;
            ypos = y + j * 16;
            // Placers such as ShopItem run a script on the instance without passing a position, so
            // the instance's copies are refreshed before each place call.
            gm::Set(self, "xpos", xpos);
            gm::Set(self, "ypos", ypos);
            place(*this, text[position - 1]);
        }
}

void RunPasses(CObjectInstance* self, const Area& area, const char* text) {
    Cell cell(self, area.lookup);
    cell.ChooseText(text);
    cell.Splice(area.blocks);
    cell.Place(area.codes);
}

void SetOn(int32_t id, gm::Name name, const gm::Value& value) {
    // An id with no instance behind it is skipped, so callers pass on the result of a creation
    // without testing it.
    if (CObjectInstance* instance = gm::Instance(id)) gm::Set(instance, name, value);
}

const Block* PickBlock(Cell& cell, const BlockTable& table) {
    const double n = std::floor(cell.DrawN(1, double(table.size())) + 1e-10);
    // An empty table or a number out of range gives the empty block rather than null, so the
    // marker is still overwritten. The draw also replaces the template number held in `n`.
    if (!(n >= 1 && n <= double(table.size()))) return EmptyBlock();
    return &table[size_t(n) - 1];
}

const Block* EmptyBlock() {
    static const Block empty{{"00000", "00000", "00000", nullptr}};
    return &empty;
}

}  // namespace rooms
