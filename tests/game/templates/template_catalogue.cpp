// The catalogue of every area's templates, read from the generators' own sets.
#include "tests/game/templates/template_catalogue.h"

#include <algorithm>
#include <stdexcept>

#include "game/templates/template_sets.h"

namespace template_catalogue {

namespace {

using rooms::BlockTable;
using rooms::TemplateSet;

// Gathers the generators' templates into one list per area, along with the markers that stand for
// smaller blocks. The area functions fill an Area through AddSet, AddOne and the marker helpers;
// Areas builds them once, and AreaNamed, MarkerOf and Find look things up in the result.
// LiveMarkers, Mirror and SpliceBlock work on template text, a flat string with ten characters to
// a row. Mirror depends on LiveMarkers, and both need the right Area, because a character may be a
// marker in one area and an ordinary code in another.
void AddSet(Area& area, const std::string& set, const TemplateSet& templates, bool shared = false) {
    int number = 0;
    for (const rooms::Template& t : templates) {
        // Numbers start at 1, and a mirrored version shares its original's number, so number and
        // flag together identify an entry within a set.
        ++number;
        area.entries.push_back({area.name + " " + set, number, false, shared, t.text});
        // A template without a mirrored version has a null here and adds one entry instead of two.
        if (t.mirrored)
            area.entries.push_back({area.name + " " + set, number, true, shared, t.mirrored});
    }
}

// For templates kept as single fields. They are entered as neither mirrored nor shared, and the
// number lets several of them form one set, as the three ship parts do.
void AddOne(Area& area, const std::string& set, const char* text, int number = 1) {
    area.entries.push_back({area.name + " " + set, number, false, false, text});
}

std::vector<std::vector<std::string>> Rows(const BlockTable& table) {
    std::vector<std::vector<std::string>> blocks;
    for (const rooms::Block& block : table) {
        std::vector<std::string> rows;
        for (const char* row : block.rows)
            if (row) rows.emplace_back(row);
        blocks.push_back(rows);
    }
    return blocks;
}

// Makes a marker for blocks five characters wide, three rows high unless told otherwise; the vines
// pass 4.
Marker Five(char code, const BlockTable& table, int rows = 3) {
    return {code, 5, rows, Rows(table)};
}

// Copies the first table and appends the others in argument order. The order matters, since a
// block's place corresponds to the draw that picks it: the boss area's empty blocks must follow
// its air blocks.
template <typename... Tables>
BlockTable Join(const BlockTable& first, const Tables&... rest) {
    BlockTable joined = first;
    (joined.insert(joined.end(), rest.begin(), rest.end()), ...);
    return joined;
}

Area CaveArea() {
    const rooms::CaveSets& s = rooms::Cave();
    Area a{"cave", "012LP794AxaIBQq+W.blKkidDsSTM", {}, {}};
    // Each marker pairs a character with the table of blocks that can replace it.
    a.markers = {Five('8', s.door), Five('5', s.ground), Five('6', s.air)};
    AddSet(a, "entrance", s.entrance);
    AddSet(a, "exit", s.exit);
    AddSet(a, "side", s.side);
    AddSet(a, "side-to-side", s.sideToSide);
    AddSet(a, "from above", s.fromAbove);
    AddSet(a, "drop", s.drop);
    AddSet(a, "shop", s.shop);
    AddSet(a, "dice house", s.dice);
    AddSet(a, "kissing parlour", s.kissing);
    AddOne(a, "pit shaft", s.pitShaft);
    AddOne(a, "pit bottom", s.pitBottom);
    return a;
}

Area JungleArea() {
    const rooms::JungleSets& s = rooms::Jungle();
    Area a{"jungle", "0123479BCDIJKLPQTWbcdiklpqrstuvwx+.,", {}, {}};
    // The small tree blocks come ahead of the ground ones in the joined table for '5'. The vines'
    // blocks are four rows high.
    a.markers = {Five('8', s.door), Five('5', Join(s.smallTree, s.ground)), Five('6', s.air),
                 Five('V', s.vines, 4)};
    AddSet(a, "entrance", s.entrance);
    AddSet(a, "exit", s.exit);
    AddSet(a, "side", s.side);
    AddOne(a, "tomb", s.tomb);
    AddSet(a, "corridor", s.corridor);
    AddSet(a, "from above", s.fromAbove);
    AddSet(a, "drop", s.drop);
    AddSet(a, "shop", s.shop);
    AddSet(a, "dice house", s.dice);
    AddSet(a, "kissing parlour", s.kissing);
    AddSet(a, "underwater", s.underwater);
    AddSet(a, "lake", s.lake);
    AddOne(a, "big fish", s.bigFish);
    return a;
}

Area MarketArea() {
    const rooms::JungleSets& jungle = rooms::Jungle();
    const rooms::MarketSets& s = rooms::Market();
    Area a{"market", "0123479ABGHIKLPQTWbcdiklpqstwz+.", {}, {}};
    // The market takes its doors, trees, ground and vines from the jungle's tables and only the
    // air blocks from its own.
    a.markers = {Five('8', jungle.door), Five('5', Join(jungle.smallTree, jungle.ground)),
                 Five('6', s.air), Five('V', jungle.vines, 4)};
    AddSet(a, "exit", s.exit);
    // Has to run while the exits are the only entries. After the later sets were added, it would
    // overwrite their shared flags by number too, clearing the first two corridors, for example.
    for (Entry& e : a.entries)
        e.shared = e.number >= 3;  // the jungle's entrances
    AddSet(a, "corridor", s.corridor, true);
    AddSet(a, "drop", s.drop);
    AddOne(a, "ankh shop", s.ankhShop);
    AddOne(a, "stall", s.stall);
    AddOne(a, "dice house", s.dice);
    return a;
}

Area IceArea() {
    const rooms::IceSets& s = rooms::Ice();
    Area a{"ice", "012479ABCDEGIKLMPQTWXYabcfijklmqtuwx+.:$!", {}, {}};
    // The 'F' blocks are three characters wide, so code that handles markers must use each
    // marker's own width and not assume five.
    a.markers = {
        Five('8', s.door), Five('5', s.ground), Five('6', s.air), {'F', 3, 3, Rows(s.narrow)}};
    AddSet(a, "entrance", s.entrance);
    AddOne(a, "exit", s.exit);
    AddSet(a, "side", s.side);
    AddSet(a, "path", s.path);
    AddOne(a, "ground-marker room", s.groundMarker);
    AddSet(a, "shop", s.shop);
    AddSet(a, "dice house", s.dice);
    AddSet(a, "kissing parlour", s.kissing);
    AddSet(a, "moai", s.moai);
    // The ship's three parts are separate fields, numbered here from left to right as one set.
    AddOne(a, "ship", s.shipLeft, 1);
    AddOne(a, "ship", s.shipMiddle, 2);
    AddOne(a, "ship", s.shipRight, 3);
    return a;
}

Area YetiArea() {
    const rooms::YetiSets& s = rooms::Yeti();
    Area a{"yeti", "012479ABDIKLPQSTWYabdijklqsty+.$", {}, {}};
    // Ground blocks come from the cave's table, so a change there shows up in this area as well.
    a.markers = {Five('8', s.door), Five('5', rooms::Cave().ground), Five('6', s.air)};
    AddSet(a, "entrance", s.entrance);
    AddSet(a, "exit", s.exit);
    AddSet(a, "side", s.side);
    AddSet(a, "main", s.main);
    AddSet(a, "from above", s.fromAbove);
    AddSet(a, "drop", s.drop);
    AddSet(a, "shop", s.shop);
    AddSet(a, "dice house", s.dice);
    AddSet(a, "kissing parlour", s.kissing);
    AddOne(a, "pit shaft", s.pitShaft);
    AddOne(a, "pit bottom", s.pitBottom);
    return a;
}

Area TempleArea() {
    const rooms::TempleSets& s = rooms::Temple();
    Area a{"temple", "0123479ABCDIKLPQRTWXabcdeiklpqtuwx+.;?", {}, {}};
    a.markers = {
        Five('8', s.door), Five('5', s.ground), Five('6', s.air), {'r', 4, 3, Rows(s.narrow)}};
    // The two entrances are separate fields; explicit numbers make them entries 1 and 2 of one
    // set.
    AddOne(a, "entrance", s.entrance, 1);
    AddOne(a, "entrance", s.entranceDrop, 2);
    AddOne(a, "exit", s.exit);
    AddSet(a, "side", s.side);
    AddSet(a, "corridor", s.corridor);
    AddSet(a, "from above", s.fromAbove);
    AddSet(a, "drop", s.drop);
    AddSet(a, "shop", s.shop);
    AddSet(a, "dice house", s.dice);
    AddSet(a, "kissing parlour", s.kissing);
    AddOne(a, "gem wall", s.gemWall);
    AddOne(a, "pit top", s.pitTop);
    AddOne(a, "pit shaft", s.pitShaft);
    AddOne(a, "pit bottom", s.pitBottom);
    return a;
}

Area BossArea() {
    const rooms::BossSets& s = rooms::Boss();
    Area a{"boss", "012479CDILPTatw", {}, {}};
    // Air draws 7 and 8 only erase the marker.
    const BlockTable empty(2, rooms::Block{{"00000", "00000", "00000", nullptr}});
    a.markers = {Five('6', Join(s.air, empty))};
    AddSet(a, "solid", s.solid);
    AddSet(a, "open", s.open);
    return a;
}

}  // namespace

// Gives, for example, "cave side 3 (mirrored)"; the area's name is already part of the set.
std::string Entry::Name() const {
    return set + " " + std::to_string(number) + (mirrored ? " (mirrored)" : "");
}

// Returns null for an ordinary code, which callers use as the test for whether a character is a
// marker here.
const Marker* Area::MarkerOf(char code) const {
    for (const Marker& m : markers)
        if (m.code == code) return &m;
    return nullptr;
}

const Entry& Area::Find(const std::string& set, int number, bool mirrored) const {
    // Entries store the set with the area's name in front, so callers pass just "side" and the
    // prefix is added here. A miss throws instead of returning an empty entry.
    for (const Entry& e : entries)
        if (e.set == name + " " + set && e.number == number && e.mirrored == mirrored) return e;
    throw std::out_of_range("no template " + name + " " + set + " " + std::to_string(number));
}

const std::vector<Area>& Areas() {
    // Built on the first call and kept until the program ends, so references to areas and entries
    // obtained from it stay valid.
    static const std::vector<Area> areas = {CaveArea(), JungleArea(), MarketArea(), IceArea(),
                                            YetiArea(), TempleArea(), BossArea()};
    return areas;
}

const Area& AreaNamed(const std::string& name) {
    for (const Area& a : Areas())
        if (a.name == name) return a;
    throw std::out_of_range("no area " + name);
}

// Rows count from 0. A row past the end gives an empty string, and a short last row gives what
// there is.
std::string Row(const std::string& text, int row) {
    const size_t at = size_t(row) * 10;
    return at < text.size() ? text.substr(at, 10) : std::string();
}

// Finds the markers that really get replaced. One lying inside an earlier live marker's block is
// overwritten by that block first, so it doesn't count and covers nothing itself.
std::vector<size_t> LiveMarkers(const Area& area, const std::string& text) {
    std::vector<size_t> live;
    // The extra room takes blocks that hang over the end: one of four rows by five reaches 3 * 10
    // + 4 = 34 characters past its marker.
    std::vector<bool> covered(text.size() + 50, false);
    for (size_t p = 0; p < text.size(); ++p) {
        const Marker* marker = area.MarkerOf(text[p]);
        if (!marker || covered[p]) continue;
        live.push_back(p);
        // A five by three block at index 12 covers 12 to 16, 22 to 26 and 32 to 36, so a marker at
        // 24 would be skipped.
        for (int r = 0; r < marker->rows; ++r)
            for (int w = 0; w < marker->width; ++w)
                covered[p + size_t(r * 10 + w)] = true;
    }
    return live;
}

// Reverses each row, then moves the live markers. A marker names the left end of its block, and
// reversal would leave it at the right end.
std::string Mirror(const Area& area, const std::string& text) {
    std::string mirrored = text;
    for (size_t row = 0; row * 10 < text.size(); ++row)
        std::reverse(mirrored.begin() + long(row * 10),
                     mirrored.begin() + long(std::min(text.size(), row * 10 + 10)));
    // Live markers are looked up in the original text, because the reversed one has them in the
    // wrong columns.
    for (size_t p : LiveMarkers(area, text)) {
        const size_t row = p / 10, column = p % 10;
        const size_t width = size_t(area.MarkerOf(text[p])->width);
        if (column + width > 10) continue;  // a block across the row's end has no mirror
        // A marker in column 2 with width 5 covers columns 2 to 6, which mirror to 3 to 7.
        // Reversal put it in column 7, so that is cleared and the marker goes to 10 - 2 - 5 = 3.
        mirrored[row * 10 + 9 - column] = '0';
        mirrored[row * 10 + 10 - column - width] = text[p];
    }
    return mirrored;
}

// Overwrites the text row by row, each ten characters after the last so the block stays in its
// column. Inside the text the length doesn't change, as each row removes as many characters as it
// adds.
void SpliceBlock(std::string& text, size_t position, const std::vector<std::string>& block) {
    size_t at = position;
    for (const std::string& row : block) {
        // Both calls throw when the position is past the end, hence the checks. A block reaching
        // over the end makes the text longer: a row of five at index 78 of 80 removes two
        // characters and adds five, giving 83.
        if (at < text.size()) text.erase(at, row.size());
        if (at <= text.size())
            text.insert(at, row);
        else
            text.append(row);
        at += 10;
    }
}

}  // namespace template_catalogue
