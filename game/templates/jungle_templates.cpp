// The jungle's template sets and obstacle blocks, in the order their draws index them.
#include "game/templates/template_sets.h"

namespace rooms {

namespace {

// A room is 80 characters, eight rows of ten, joined by the compiler into one string without
// separators. Row r, column c is at r * 10 + c, so the 8 in row 4, column 3 is character 43. A row
// one character short would shift everything after it.
constexpr const char* kEntranceOpen =
    "6000060000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0008000000"
    "0000000000"
    "0000000000"
    "1111111111";
// The same room with its top closed: a solid row, then a row of 2s that each become ground half
// the time.
constexpr const char* kEntranceRoofed =
    "1111111111"
    "2222222222"
    "0000000000"
    "0000000000"
    "0008000000"
    "0000000000"
    "0000000000"
    "1111111111";
// Named because side rooms 5 and 6 both use it. The T stands in row 6 directly on the solid floor,
// and each 7 beside it becomes spikes one time in three.
constexpr const char* kTreeBetweenSpikes =
    "1111111111"
    "1100000011"
    "1000000001"
    "1000000001"
    "0000000000"
    "0000000000"
    "0077T07700"
    "1111111111";

// Keeps the first 70 characters, which are rows 0 to 6, and puts a new last row under them. The
// text must hold at least 70 characters, as exactly that many are read, and the new row must be
// ten characters to bring the room back to 80.
std::string Floor(const char* text, const char* bottom) {
    return std::string(text, 70) + bottom;
}

// The position in each list is the number that is drawn, counted from 1. An entry that is added,
// removed or moved therefore needs the matching DrawN range changed in the jungle's Choose. The
// market draws from the entrance and fromAbove lists too and uses the door, vine, ground and small
// tree blocks, so a change to those reaches both areas.
JungleSets Build() {
    JungleSets s;
    // The set stores bare pointers from c_str(), so these strings have to outlive Build. As plain
    // locals they would be destroyed on return and leave entries 3 and 4 dangling. In the new
    // bottom row columns 1 and 9 are open for certain, while the 2s in columns 0, 2 and 8 are open
    // half the time.
    static const std::string entranceOpenDrop = Floor(kEntranceOpen, "2021111120");
    static const std::string entranceRoofedDrop = Floor(kEntranceRoofed, "2021111120");
    // Entries 1 and 2 have the solid floor, and 3 and 4 are the same two rooms with the broken
    // one. The entrance draw relies on this pairing: 3 or 4 for a path value of 2, 1 or 2 for the
    // others.
    s.entrance = {{kEntranceOpen},
                  {kEntranceRoofed},
                  {entranceOpenDrop.c_str()},
                  {entranceRoofedDrop.c_str()}};
    // Exits 1 to 4 carry an 8, which is replaced by the door block. Exit 5 has the door code 9
    // written in directly, on an island too small for that block's five-wide base with its own
    // steps. Its water starts in row 3, level with the lake rooms.
    s.exit = {
        // 1 and 2 open above, for a path that drops in; 3 and 4 under the entrances' tops
        {"0000000000"
         "0000000000"
         "0000000000"
         "1100000011"
         "0008000000"
         "0000000000"
         "0070000000"
         "1111111111"},
        {"0000000000"
         "0011111100"
         "0000000000"
         "0000000000"
         "0008000000"
         "0000000000"
         "2000000002"
         "1111111111"},
        {"6000060000"
         "0000000000"
         "0000000000"
         "0000000000"
         "0008000000"
         "0000000000"
         "0000000220"
         "1111111111"},
        {"1111111111"
         "2222222222"
         "0000000000"
         "0000000000"
         "0008000000"
         "0000000000"
         "0220000000"
         "1111111111"},
        // 5: the lake exit, its door on an island
        {"0000000000"
         "0000090000"
         "0221111220"
         "wwvvvvvvww"
         "wwwwwwwwww"
         "wwwwwwwwww"
         "wwwwwwwwww"
         "wwwwwwwwww"},
    };
    // Entries 1 to 8 can come up in any level, while 9 and 10 are tied to the idol and altar
    // flags, so those two must keep their places. In 7 the chests are written as d, which brings
    // its own water, and the 3s make the banks irregular. In 9 the idol's row is directly above
    // the six trap blocks, whose timers are worked out from their distance to it. Entry 9 gives
    // way to the tomb on a cemetery level.
    s.side = {
        // 1-8: plain side rooms; 6 the same as 5, so its layout comes twice as often
        {"0000000000"
         "0000000000"
         "0111000110"
         "0000000000"
         "0050000000"
         "0000000000"
         "1100000000"
         "1111111111"},
        {"1111111111"
         "10V0000000"
         "1000000000"
         "1000000000"
         "1000000000"
         "1000000000"
         "1000000000"
         "1111001111"},
        {"1111111111"
         "000V000001"
         "0000000001"
         "0000000001"
         "0000000001"
         "0000000001"
         "0000000001"
         "1111100111"},
        {"1111111111"
         "1000000001"
         "1000000001"
         "0000000000"
         "0000000000"
         "1000000001"
         "1070T00701"
         "1111111111"},
        {kTreeBetweenSpikes},
        {kTreeBetweenSpikes},
        {"0000000000"
         "11wwwwww11"
         "11wwwwww11"
         "113wwww311"
         "113wwww311"
         "113wwww311"
         "111dd11111"
         "1111111111"},
        {"0000000000"
         "00rrrrrr00"
         "0rttttttr0"
         "0000000000"
         "00V0000000"
         "0000000000"
         "0000000000"
         "0000000000"},
        // 9: the idol room
        {"0100000010"
         "0000I00000"
         "01BBBBBB10"
         "1100000011"
         "11wwwwww11"
         "11wwwwww11"
         "113wwww311"
         "1111111111"},
        // 10: the altar room
        {"1110000111"
         "0000000000"
         "0000000000"
         "0000000000"
         "0000000000"
         "0000x00000"
         "0221111220"
         "1111111111"},
    };
    // The tomb's first row of ruins is full, like its last: the room is symmetric.
    s.tomb =
        "tttttttttt"
        "tttttttttt"
        "ttp0C00ptt"
        "ttt0tt0ttt"
        "4000000004"
        "ttt0tt0ttt"
        "ttp0000ptt"
        "1111111111";
    // Ten rooms for a draw of 1 to 10, each with a solid bottom row, so none of them opens a way
    // down. Where two block codes share a row they are in columns 0 and 5, which leaves five
    // columns for each. Entry 6 holds two texts in one entry, so its mirrored forms share a single
    // chance in ten. Entry 7 has eight certain spikes along the floor, with vine blocks hanging
    // above them.
    s.corridor = {
        {"6000060000"
         "0000000000"
         "0050000000"
         "0000000000"
         "0000000000"
         "0000000000"
         "0000000000"
         "1111111111"},
        {"6000060000"
         "0000000000"
         "5000050000"
         "0000000000"
         "0000000000"
         "0000000000"
         "0000000000"
         "1111111111"},
        {"6000060000"
         "0000000000"
         "0000500000"
         "0000000000"
         "0000000000"
         "0000000000"
         "0700000070"
         "1111111111"},
        {"6000060000"
         "0000000000"
         "0000000000"
         "0000000000"
         "0000000000"
         "0001111000"
         "0011111100"
         "1111111111"},
        {"2222222222"
         "0t000t000t"
         "0r000r000r"
         "0000000000"
         "0000000000"
         "0000000000"
         "00t00rr0t0"
         "1111111111"},
        // 6: a vine through a shelf, in either of two mirrored forms
        {"0000000000"
         "0P00000000"
         "0L00000000"
         "1L11111100"
         "0L00000000"
         "0L00000000"
         "0L00000000"
         "1111111111",
         "0000000000"
         "00000000P0"
         "00000000L0"
         "00111111L1"
         "00000000L0"
         "00000000L0"
         "00000000L0"
         "1111111111"},
        {"1111111111"
         "V0000V0000"
         "0000000000"
         "0000000000"
         "0000000000"
         "0000000000"
         "1ssssssss1"
         "1111111111"},
        {"0000000000"
         "0000000000"
         "0011001100"
         "0000000000"
         "5000050000"
         "0000000000"
         "0000000000"
         "1111111111"},
        {"0000000000"
         "0000000000"
         "0000000000"
         "0000000000"
         "0000000000"
         "003wwww300"
         "113wwww311"
         "1111111111"},
        {"0000000000"
         "0000060000"
         "0000000000"
         "0000000000"
         "0000000000"
         "0000000000"
         "113wwww311"
         "1111111111"},
    };
    // In all seven the two top rows are empty, so a drop from above is not blocked, and the bottom
    // row is solid. In entry 4 each step of the slope ends in a 2, so its edge is different from
    // room to room. The market draws 1 to 7 from this list as well, so its length is bound to two
    // draws.
    s.fromAbove = {
        // open above: 1-3 ground markers, 4 and 5 slopes, 6 and 7 pools
        {"0000000000"
         "0000000000"
         "1000000001"
         "1100000011"
         "0005000000"
         "0000000000"
         "0000000000"
         "1111111111"},
        {"0000000000"
         "0000000000"
         "0000000000"
         "5000050000"
         "0000000000"
         "0000000000"
         "0000000000"
         "1111111111"},
        {"0000000000"
         "0000000000"
         "0000000000"
         "0000000000"
         "0000050000"
         "0000000000"
         "1111111111"
         "1111111111"},
        {"0000000000"
         "0000000000"
         "0000000000"
         "0000000000"
         "2000000002"
         "1200000021"
         "1120000211"
         "1111111111"},
        {"0000000000"
         "0000000000"
         "0000000000"
         "0000000000"
         "1100000000"
         "1111000000"
         "1111112000"
         "1111111111"},
        {"0000000000"
         "0000000000"
         "0000000000"
         "0000000000"
         "003wwww300"
         "113wwww311"
         "113wwww311"
         "1111111111"},
        {"0000000000"
         "0000000000"
         "0000000000"
         "0060000000"
         "0000000000"
         "0000000000"
         "113wwww311"
         "1111111111"},
    };
    // Each bottom row leaves a way down. Entries 1 and 5 are open for certain in column 5, with
    // columns 4 and 6 open half the time; entry 2 is open from 1 to 8, entry 3 from 1 to 3, entry
    // 4 from 6 to 8, and entry 6 in columns 4 and 5. Entry 6 has to stay last, since the draw
    // leaves it out by ending at 5 when the path comes from above.
    s.drop = {
        // 1-5 open above; 6 the only one with a closed top
        {"0000000000"
         "0060000000"
         "0000000000"
         "0000000000"
         "0000000000"
         "1100000000"
         "0000000000"
         "1111202111"},
        {"0000000000"
         "0000000000"
         "0000000000"
         "1111000000"
         "0000000000"
         "0T00000000"
         "1100000000"
         "1000000001"},
        {"0000000000"
         "0000000000"
         "0500000000"
         "0000000000"
         "0000000000"
         "0000000000"
         "0000000000"
         "1000111111"},
        {"0000000000"
         "0000000000"
         "0000060000"
         "0000000000"
         "0000000000"
         "0000000000"
         "0000000000"
         "1111110001"},
        {"0000000000"
         "0000000000"
         "0000000000"
         "1110000000"
         "0000000000"
         "0000000111"
         "0000000000"
         "1111202111"},
        {"1111111111"
         "1111111111"
         "0000000000"
         "0000000000"
         "2220000222"
         "0000000000"
         "0000000000"
         "1111001111"},
    };
    // Each row of the second text is the first one's row reversed, so an edit to one has to be
    // repeated backwards in the other. The row with the shopkeeper has four i codes, one for each
    // item on sale, and the b row under it is the shop's own floor.
    s.shop = {
        // each facing: the second the first mirrored, open to the left
        {"1111111111"
         "1111111111"
         "1111221111"
         "111l000211"
         "...000W010"
         "...00000k0"
         "..Kiiii000"
         "bbbbbbbbbb"},
        {"1111111111"
         "1111111111"
         "1111221111"
         "112000l111"
         "010W000..."
         "0k00000..."
         "000iiiiK.."
         "bbbbbbbbbb"},
    };
    // The prize q is in a compartment one column wide, between the outer wall and two squares of
    // glass. The b over the glass closes the column and is also what the shopkeeper in the row
    // above stands on, so moving any of these means moving the others. The two u codes are the
    // dice.
    s.dice = {
        {"1111111111"
         "1111111111"
         "1111221111"
         "11Kl000211"
         "..bQ00W010"
         ".0+00000k0"
         ".q+uu00000"
         "bbbbbbbbbb"},
        {"1111111111"
         "1111111111"
         "1111221111"
         "112000lK11"
         "010W00Qb.."
         "0k00000+0."
         "00000uu+q."
         "bbbbbbbbbb"},
    };
    // The other rows are the same as in the plain shop. The D is read by the jungle's own Place,
    // not by the shared codes, and the market has no case for it.
    s.kissing = {
        // the shop with the damsel for sale in place of the items
        {"1111111111"
         "1111111111"
         "1111221111"
         "111l000211"
         "...000W010"
         "...00000k0"
         "..K00D0000"
         "bbbbbbbbbb"},
        {"1111111111"
         "1111111111"
         "1111221111"
         "112000l111"
         "010W000..."
         "0k00000..."
         "0000D00K.."
         "bbbbbbbbbb"},
    };
    // No text here contains a 0, so the whole cell is filled with water. Entries 2 to 8 end in a
    // row of commas, where ground appears half the time over the water. The v squares are certain
    // ground, and the commas around them roughen the outline of each mound. Entry 1 is water all
    // the way down.
    s.underwater = {
        // under the lake: open water over a lush bed
        {"wwwwwwwwww"
         "wwwwwwwwww"
         "wwwwwwwwww"
         "wwwwwwwwww"
         "wwwwwwwwww"
         "wwwwwwwwww"
         "wwwwwwwwww"
         "wwwwwwwwww"},
        {"wwwwwwwwww"
         "wwwwwwwwww"
         "wwwwwwwwww"
         "wwwwwwwwww"
         "wwwwwwwwww"
         "wwwwwwwwww"
         "wwwwwwwwww"
         ",,,,,,,,,,"},
        {"wwwwwwwwww"
         "wwwwwwwwww"
         "wwwwwwwwww"
         "wwwwwwwwww"
         "wwwwwwwwww"
         "www,,wwwww"
         "ww,vv,wwww"
         ",,,,,,,,,,"},
        {"wwwwwwwwww"
         "wwwwwwwwww"
         "wwwwww,www"
         "wwwww,v,ww"
         "wwwww,v,ww"
         "wwwww,v,ww"
         "ww,,w,v,ww"
         ",,,,,,,,,,"},
        {"wwwwwwwwww"
         "wwwwwwwwww"
         "wwwwwwwwww"
         "wwwwwwwwww"
         "ww,wwwww,w"
         "w,v,www,v,"
         ",vvv,w,vv,"
         ",,,,,,,,,,"},
        {"wwwwwwwwww"
         "wwwwwwwwww"
         "wwww,,wwww"
         "www,vv,www"
         "wwww,,wwww"
         "wwwwwwwwww"
         "w,wwwwww,w"
         ",,,,,,,,,,"},
        {"wwwwwwwwww"
         "wwwwwwwwww"
         "wwwwwwwwww"
         "w,wwwwwwww"
         ",v,wwwww,w"
         ",v,www,,v,"
         ",vv,w,vvv,"
         ",,,,,,,,,,"},
        {"wwwwwwwwww"
         "wwwwwwwwww"
         "wwwwwwwwww"
         "wwwwwwwwww"
         "wwww,,wwww"
         "www,vv,www"
         "ww,vvvv,ww"
         ",,,,,,,,,,"},
    };
    // Water begins in row 3 in all eight, and in the lake exit too, so the surface lines up
    // between neighbouring cells; moving it in one room would make a step in the lake. The mound
    // in 6 and 8 has certain ground in columns 4 and 5 of row 1, with 2s around it that may or may
    // not fill in. Entry 7 belongs with the rooms above 5 because its top row holds air blocks.
    s.lake = {
        // 1-5 keep rows 0 and 1 clear for a path that drops in; 6 and 8 carry a mound
        {"0000000000"
         "0000000000"
         "1200000021"
         "v,wwwwww,v"
         ",wwwwwwww,"
         "wwwwwwwwww"
         "wwwwwwwwww"
         "wwwwwwwwww"},
        {"0000000000"
         "0000000000"
         "1000000001"
         "wwww,,wwww"
         "www,vv,www"
         "wwww,,wwww"
         "wwwwwwwwww"
         "wwwwwwwwww"},
        {"0000000000"
         "0000000000"
         "2100000000"
         "v,wwwwwwww"
         ",wwwwwwwww"
         "wwwwww,www"
         "wwwww,v,ww"
         "wwwwwwwwww"},
        {"0000000000"
         "0000000000"
         "0000000012"
         "wwwwwwww,v"
         "wwwwwwwww,"
         "ww,wwwwwww"
         "w,v,wwwwww"
         "wwwwwwwwww"},
        {"0000000000"
         "0000000000"
         "0000110000"
         "www,vv,www"
         "wwww,,wwww"
         "wwwwwwwwww"
         "wwwwwwwwww"
         "wwwwwwwwww"},
        {"0000220000"
         "0002112000"
         "1100000011"
         "wwwwwwwwww"
         "wwwwwwwwww"
         "www,vv,www"
         "wwwwwwwwww"
         "wwwwwwwwww"},
        {"6000060000"
         "0000000000"
         "2000000002"
         "wwwwwwwwww"
         "www,vv,www"
         "wwww,,wwww"
         "wwwwwwwwww"
         "wwwwwwwwww"},
        {"0000220000"
         "0002112000"
         "2100000012"
         "v,wwwwww,v"
         "wwwwwwwwww"
         "wwww,,wwww"
         "www,vv,www"
         "wwwwwwwwww"},
    };
    // The only J is in row 4, column 3. That code makes water along with the fish, so the square
    // is not left dry.
    s.bigFish =
        "wwwwwwwwww"
        "wwwwwwwwww"
        "wwwwwwwwww"
        "wwwwwwwwww"
        "wwwJwwwwww"
        "wwwwwwwwww"
        "wwwwwwwwww"
        ",,,,,,,,,,";
    // A block is three rows of five characters here. The door code 9 is in the middle column, over
    // a step three wide and a base five wide. It is the only choice, so code 8 gives this block
    // each time.
    s.door = {{{"00900", "01110", "11111"}}};
    // JungleGroundBlock picks these by index from a draw of 100 to 102, so there must be three; a
    // fourth would need both the draw and the range check widened. The T moves from column 1 to 2
    // to 3, and the squares on either side of it are empty in each.
    s.smallTree = {
        {{"00000", "00000", "0T022"}},
        {{"00000", "00000", "20T02"}},
        {{"00000", "00000", "220T0"}},
    };
    // Either a single loose row in which each square is filled half the time, or a solid row with
    // a loose one on top.
    s.ground = {{{"00000", "00000", "22222"}}, {{"00000", "22222", "11111"}}};
    // The bottom row is empty in all four, which keeps a gap under the hanging ground. The market
    // uses its own air blocks, so a change here does not reach it.
    s.air = {
        {{"11112", "22220", "00000"}},
        {{"21111", "02222", "00000"}},
        {{"22222", "00000", "00000"}},
        {{"11111", "21112", "00000"}},
    };
    // These blocks are four rows tall, one more than the others. The first has vines of 4, 2 and 3
    // squares in columns 0, 2 and 4; the second is its mirror image, and the third has vines of 3
    // and 4 in columns 1 and 3.
    s.vines = {
        {{"L0L0L", "L0L0L", "L000L", "L0000"}},
        {{"L0L0L", "L0L0L", "L000L", "0000L"}},
        {{"0L0L0", "0L0L0", "0L0L0", "000L0"}},
    };
    // The pointers inside stay good after the return, because they refer to string literals or to
    // the two static strings.
    return s;
}

}  // namespace

// Built on the first call and shared by all callers after that. JungleGroundBlock returns pointers
// into this set, which works because it is a static that lasts as long as the program; returning a
// copy would break that.
const JungleSets& Jungle() {
    static const JungleSets sets = Build();
    return sets;
}

}  // namespace rooms
