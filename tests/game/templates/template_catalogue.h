// Every template string of the seven room generators, named by set and number, with the codes
// each generator knows and the obstacle blocks its markers splice in.
#pragma once

#include <string>
#include <vector>

namespace template_catalogue {

struct Entry {
    std::string set;        // "cave drop"
    int number = 1;         // as the set numbers it, from 1
    bool mirrored = false;  // the second variant of a pair
    bool shared = false;    // a copy of another area's string, kept in this area's sets
    std::string text;
    std::string Name() const;  // "cave drop 4", "cave side-to-side 8 (mirrored)"
};

// An obstacle marker: the size of its blocks and the blocks it draws from.
struct Marker {
    char code;
    int width, rows;
    std::vector<std::vector<std::string>> blocks;
};

struct Area {
    std::string name;   // "cave"
    std::string codes;  // the codes its code table knows, "0" included
    std::vector<Marker> markers;
    std::vector<Entry> entries;

    const Marker* MarkerOf(char code) const;
    // The entry of this set and number; throws when there is none.
    const Entry& Find(const std::string& set, int number, bool mirrored = false) const;
    const std::string& Text(const std::string& set, int number = 1) const {
        return Find(set, number).text;
    }
};

const std::vector<Area>& Areas();
const Area& AreaNamed(const std::string& name);

std::string Row(const std::string& text, int row);

// The pass order of the markers that survive the splice: a marker inside the block of an
// earlier one is overwritten before the pass reaches it. Positions from 0.
std::vector<size_t> LiveMarkers(const Area& area, const std::string& text);

// Left and right swapped: each row reversed, and each live marker moved so that its block
// covers the mirrored columns.
std::string Mirror(const Area& area, const std::string& text);

// One splice of a block over the template at the 0-based position, as the pass writes it: row
// after row, ten characters apart, whatever the column.
void SpliceBlock(std::string& text, size_t position, const std::vector<std::string>& block);

}  // namespace template_catalogue
