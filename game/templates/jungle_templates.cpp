// The jungle's template sets and obstacle blocks. Rooms marked "placeholder" stand in for the
// authored sets: walkable rooms that keep each set's shape (doors, open tops, floor gaps).
#include "game/templates/template_sets.h"

namespace rooms {

namespace {

constexpr const char* kEntranceOpen =
    "6000060000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0008000000"
    "0000000000"
    "0000000000"
    "1111111111";
constexpr const char* kEntranceRoofed =
    "1111111111"
    "2222222222"
    "0000000000"
    "0000000000"
    "0008000000"
    "0000000000"
    "0000000000"
    "1111111111";
constexpr const char* kPool =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "113wwww311"
    "113wwww311"
    "113wwww311"
    "1111111111";
constexpr const char* kPoolRoofed =
    "0000000000"
    "0060000000"
    "0000000000"
    "0000000000"
    "113wwww311"
    "113wwww311"
    "113wwww311"
    "1111111111";
constexpr const char* kTreeBetweenSpikes =
    "1111111111"
    "1000000001"
    "0000000000"
    "0000000000"
    "1000000001"
    "1000000001"
    "1070T00701"
    "1111111111";
constexpr const char* kShallowWater =
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "www,,wwwww"
    "ww,vv,wwww"
    ",,,,,,,,,,";
constexpr const char* kWaterPillar =
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwww,www"
    "wwwww,v,ww"
    "wwwww,v,ww"
    "ww,,w,v,ww"
    "w,vv,,v,ww"
    ",,,,,,,,,,";
constexpr const char* kLakeShores =
    "0000000000"
    "0000000000"
    "1200000021"
    "v,wwwwww,v"
    ",wwwwwwww,"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww";
constexpr const char* kLakeIsland =
    "0000000000"
    "0000000000"
    "1000000001"
    "wwww,,wwww"
    "www,vv,www"
    "wwww,,wwww"
    "wwwwwwwwww"
    "wwwwwwwwww";
constexpr const char* kLakeMound =
    "0000220000"
    "0002112000"
    "1100000011"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "www,,,,www"
    "wwwwwwwwww"
    "wwwwwwwwww";

std::string Floor(const char* text, const char* bottom) {
    return std::string(text, 70) + bottom;
}

JungleSets Build() {
    JungleSets s;
    static const std::string entranceOpenDrop = Floor(kEntranceOpen, "2021111120");
    static const std::string entranceRoofedDrop = Floor(kEntranceRoofed, "2021111120");
    s.entrance = {{kEntranceOpen},
                  {kEntranceRoofed},
                  {entranceOpenDrop.c_str()},
                  {entranceRoofedDrop.c_str()}};
    s.exit = {
        {"0000000000"
         "0000000000"
         "0000000000"
         "0000000000"
         "0008000000"
         "0000000000"
         "0000000000"
         "1111111111"},
        {"0000000000"
         "0011111100"
         "0000000000"
         "0000000000"
         "0008000000"
         "0000000000"
         "0000000000"
         "1111111111"},
        {kEntranceOpen},
        {kEntranceRoofed},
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
    s.side = {
        {"0000000000"
         "0000000000"
         "1110000111"
         "0000000000"
         "0050000000"
         "0000000000"
         "0000000000"
         "1111111111"},
        {"1111111111"
         "11V0000000"
         "1000000000"
         "1000000000"
         "1000000000"
         "1000000000"
         "1000000000"
         "1111001111"},
        {"1111111111"
         "000V000011"
         "0000000001"
         "0000000001"
         "0000000001"
         "0000000001"
         "0000000001"
         "1111001111"},
        {"1111111111"
         "1000000001"
         "1000000001"
         "1000000001"
         "0000000000"
         "0000000000"
         "0077T00770"
         "1111111111"},
        {kTreeBetweenSpikes},
        {kTreeBetweenSpikes},
        {"0000000000"
         "11wwwwww11"
         "11wwwwww11"
         "113wwww311"
         "113wwww311"
         "113wwww311"
         "1111111111"
         "1111111111"},
        {"0000000000"
         "0rtrtrtr00"
         "00tttttt00"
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
        {"0000000000"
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
    s.corridor = {
        // placeholders in the set's shapes
        {"6000060000"
         "0000000000"
         "0000000000"
         "0000000000"
         "0050000000"
         "0000000000"
         "0000000000"
         "1111111111"},
        {"6000060000"
         "0000000000"
         "0000000000"
         "0000000000"
         "0500050000"
         "0000000000"
         "0000000000"
         "1111111111"},
        {"6000060000"
         "0000000000"
         "0000000000"
         "0000500000"
         "0000000000"
         "0000000000"
         "0000000000"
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
         "0000000000"
         "0000000000"
         "0000000000"
         "0000000000"
         "0r00tt00r0"
         "0t00rr00t0"
         "1111111111"},
        {"0000000000"
         "0P00000000"
         "0L00000000"
         "1L11111111"
         "0L00000000"
         "0L00000000"
         "0000000000"
         "1111111111",
         "0000000000"
         "00000000P0"
         "00000000L0"
         "11111111L1"
         "00000000L0"
         "00000000L0"
         "0000000000"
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
         "0000000000"
         "0000000000"
         "5000050000"
         "0000000000"
         "0000000000"
         "1111111111"},
        {kPool},
        {kPoolRoofed},
    };
    s.fromAbove = {
        // placeholders in the set's shapes
        {"0000000000"
         "0000000000"
         "0000000000"
         "0000000000"
         "0005000000"
         "0000000000"
         "0000000000"
         "1111111111"},
        {"0000000000"
         "0000000000"
         "0000000000"
         "0000000000"
         "0500050000"
         "0000000000"
         "0000000000"
         "1111111111"},
        {"0000000000"
         "0000000000"
         "0000000000"
         "0050000000"
         "0000000000"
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
         "2200000000"
         "1122000000"
         "1111220000"
         "1111112200"
         "1111111111"},
        {kPool},
        {kPoolRoofed},
    };
    s.drop = {
        // placeholders in the set's shapes; only 6 is closed above
        {"0000000000"
         "0060000000"
         "0000000000"
         "0000000000"
         "0000000000"
         "0000000000"
         "0000000000"
         "1111202111"},
        {"0000000000"
         "0000000000"
         "0000000000"
         "0000000000"
         "0000000000"
         "0T00000000"
         "1100000000"
         "1000000001"},
        {"0000000000"
         "0000000000"
         "0000000000"
         "0500000000"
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
         "2200000022"
         "0000000000"
         "0002222000"
         "0000000000"
         "1111001111"},
    };
    s.shop = {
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
         "01W0000..."
         "0k00000..."
         "000iiiiK.."
         "bbbbbbbbbb"},
    };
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
         "01W0Q00b.."
         "0k00000+0."
         "00000uu+q."
         "bbbbbbbbbb"},
    };
    s.kissing = {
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
         "01W0000..."
         "0k00000..."
         "0000D00K.."
         "bbbbbbbbbb"},
    };
    s.underwater = {
        {"wwwwwwwwww"
         "wwwwwwwwww"
         "wwwwwwwwww"
         "wwwwwwwwww"
         "wwwwwwwwww"
         "wwwwwwwwww"
         "wwwwwwwwww"
         "wwwwwwwwww"},
        // 2-8 placeholders
        {"wwwwwwwwww"
         "wwwwwwwwww"
         "wwwwwwwwww"
         "wwwwwwwwww"
         "wwwwwwwwww"
         "wwwwwwwwww"
         "wwwwwwwwww"
         ",,,,,,,,,,"},
        {kShallowWater},
        {kWaterPillar},
        {kShallowWater},
        {kWaterPillar},
        {kShallowWater},
        {kWaterPillar},
    };
    s.lake = {
        // placeholders; 1-5 keep rows 0 and 1 empty, 6 and 8 carry the mound, 7 two markers
        {kLakeShores},
        {kLakeIsland},
        {kLakeShores},
        {kLakeIsland},
        {kLakeShores},
        {kLakeMound},
        {"6000060000"
         "0000000000"
         "0000000000"
         "wwwwwwwwww"
         "wwwwwwwwww"
         "www,,,,www"
         "wwwwwwwwww"
         "wwwwwwwwww"},
        {kLakeMound},
    };
    s.bigFish =
        "wwwwwwwwww"
        "wwwwwwwwww"
        "wwwwwwwwww"
        "wwwwwwwwww"
        "wwwJwwwwww"
        "wwwwwwwwww"
        "wwwwwwwwww"
        ",,,,,,,,,,";
    s.door = {{{"00900", "01110", "11111"}}};
    s.smallTree = {
        {{"00000", "00000", "0T022"}},
        {{"00000", "00000", "20T02"}},
        {{"00000", "00000", "220T0"}},
    };
    s.ground = {{{"00000", "00000", "22222"}}, {{"00000", "22222", "11111"}}};
    s.air = {
        {{"11112", "22220", "00000"}},
        {{"21111", "02222", "00000"}},
        {{"22222", "00000", "00000"}},
        {{"11111", "21112", "00000"}},
    };
    s.vines = {
        {{"L0L0L", "L0L0L", "L000L", "L0000"}},
        {{"L0L0L", "L0L0L", "L000L", "0000L"}},
        {{"0L0L0", "0L0L0", "0L0L0", "000L0"}},
    };
    return s;
}

}  // namespace

const JungleSets& Jungle() {
    static const JungleSets sets = Build();
    return sets;
}

}  // namespace rooms
