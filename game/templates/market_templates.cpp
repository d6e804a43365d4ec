// The black market's template sets and air blocks; its entrance, from-above rooms and most
// corridors are the jungle's.
#include "game/templates/template_sets.h"

namespace rooms {

namespace {

MarketSets Build() {
    const JungleSets& jungle = Jungle();
    MarketSets s;
    s.exit = {
        // 1 and 2 open above; 3 and 4 the jungle's first two entrances
        {"0000000000"
         "0000000000"
         "0000000000"
         "0000000000"
         "0008000000"
         "0000000000"
         "2200000022"
         "1111111111"},
        {"0000000000"
         "6000060000"
         "0000000000"
         "0000000000"
         "0008000000"
         "0000000000"
         "0000000220"
         "1111111111"},
        jungle.entrance[0],
        jungle.entrance[1],
    };
    for (int k : {0, 1, 2, 3, 6, 7, 8, 9})
        s.corridor.push_back(jungle.corridor[size_t(k)]);
    s.drop = {
        // 1-5: ladders that pass a ledge through a ladder top; 6 closed above. 2's bar caps its
        // tree yet leaves a way down beside it, 3's ledge stands clear of its floor gap: a spear
        // trap on a ledge's end or the gap's edge then has a way around it
        {"00G0000000"
         "00H1111000"
         "00G2222000"
         "00G0000000"
         "00G0000000"
         "00G0000022"
         "0000000211"
         "1111202111"},
        {"0000000G00"
         "0001111H00"
         "0002222G00"
         "1100000G00"
         "0000000G00"
         "0T00000G00"
         "1100000G00"
         "1111110001"},
        {"0000000000"
         "6000000000"
         "0000000000"
         "00000G0000"
         "00000H1111"
         "00000G2222"
         "00000G0000"
         "1000111111"},
        {"0000000000"
         "0G00000000"
         "0H11110000"
         "0G22220000"
         "0G00000000"
         "0G00000000"
         "0G00000000"
         "1111110001"},
        {"00000000G0"
         "00001111H0"
         "00002222G0"
         "00000000G0"
         "00000000G0"
         "22000000G0"
         "11000000G0"
         "11100001H1"},
        {"1111111111"
         "1111111111"
         "0000000000"
         "0022002200"
         "0000000000"
         "2200000022"
         "0000000000"
         "1111001111"},
    };
    s.stall =
        ".........."
        ".........."
        "....22...."
        "..2l00l2.."
        "0.000000.0"
        "0k000000k0"
        "000iiiiK00"
        "bbbbbbbbbb";
    s.ankhShop =
        "0000000011"
        ".....b0AlK"
        "......bbbb"
        ".........."
        "1111111111"
        "1111111111"
        "1111111111"
        "1111111111";
    s.dice =
        "1111111111"
        "1111111111"
        "1111221111"
        "112000lK11"
        "01W0Q00b.."
        "0k00000+0."
        "00000zz+q."
        "bbbbbbbbbb";
    s.air = jungle.air;
    s.air[3] = {{"11111", "21112", "02120"}};
    return s;
}

}  // namespace

const MarketSets& Market() {
    static const MarketSets sets = Build();
    return sets;
}

}  // namespace rooms
