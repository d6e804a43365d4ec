// The template rules: generic checks (length, codes, markers, doors, mirrors) and each area's
// table of set sizes, quoted and derived templates, floors, tops and required codes.
#include "tests/game/templates/template_rules.h"

#include <algorithm>
#include <set>

namespace template_rules {

namespace {

using template_catalogue::Mirror;
using template_catalogue::Row;

const std::string kZeros(80, '0');

std::string Quote(const std::string& s) {
    return "\"" + s + "\"";
}

std::string Where(size_t p) {
    return "row " + std::to_string(p / 10) + ", column " + std::to_string(p % 10 + 1);
}

int CountOf(const std::string& text, char c) {
    return int(std::count(text.begin(), text.end(), c));
}

Check All(std::vector<Check> checks) {
    return [checks](const Area& a, const std::string& t) {
        std::string faults;
        for (const Check& c : checks) {
            const std::string f = c(a, t);
            if (!f.empty()) faults += (faults.empty() ? "" : "; ") + f;
        }
        return faults;
    };
}

Check RowIs(int r, const std::string& row) {
    return [=](const Area&, const std::string& t) {
        return Row(t, r) == row
                   ? ""
                   : "row " + std::to_string(r) + " is " + Quote(Row(t, r)) + ", not " + Quote(row);
    };
}

Check RowWithout(int r, char c, const std::string& what) {
    return [=](const Area&, const std::string& t) {
        return Row(t, r).find(c) == std::string::npos
                   ? ""
                   : "row " + std::to_string(r) + " " + Quote(Row(t, r)) + " is not " + what;
    };
}

Check FloorClosed() {
    return RowWithout(7, '0', "a closed floor");
}

Check TopClosed() {
    return RowWithout(0, '0', "a closed top");
}

Check FloorGap() {
    return [](const Area&, const std::string& t) {
        return Row(t, 7).find('0') != std::string::npos
                   ? ""
                   : "its bottom row " + Quote(Row(t, 7)) + " has no gap";
    };
}

Check FloorIn(const std::vector<std::string>& floors) {
    return [=](const Area&, const std::string& t) {
        return std::find(floors.begin(), floors.end(), Row(t, 7)) != floors.end()
                   ? ""
                   : "its bottom row " + Quote(Row(t, 7)) + " is none of its set's floors";
    };
}

Check GapsWithin(int from, int to) {
    return [=](const Area&, const std::string& t) {
        const std::string floor = Row(t, 7);
        for (int c = 1; c <= 10; ++c)
            if (floor[size_t(c - 1)] == '0' && (c < from || c > to))
                return "its bottom row " + Quote(floor) + " has a gap outside columns " +
                       std::to_string(from) + " to " + std::to_string(to);
        return std::string();
    };
}

// Entered from above: nothing but air and climbing in columns 2 to 9 of the top row.
Check TopOpen() {
    return [](const Area&, const std::string& t) {
        const std::string top = Row(t, 0);
        for (size_t c = 1; c <= 8; ++c)
            if (std::string("0LPGH").find(top[c]) == std::string::npos)
                return "its top row " + Quote(top) + " is not open in columns 2 to 9";
        return std::string();
    };
}

Check RowEmpty(int r) {
    return RowIs(r, "0000000000");
}

Check At(int position, char c) {
    return [=](const Area&, const std::string& t) {
        const size_t p = size_t(position - 1);
        return t[p] == c ? ""
                         : "holds " + Quote(std::string(1, t[p])) + " at " + Where(p) + ", not " +
                               Quote(std::string(1, c));
    };
}

Check CountIn(char c, int low, int high) {
    return [=](const Area&, const std::string& t) {
        const int n = CountOf(t, c);
        if (n >= low && n <= high) return std::string();
        return "holds " + std::to_string(n) + " of " + Quote(std::string(1, c)) + ", not " +
               std::to_string(low) + (high > low ? " to " + std::to_string(high) : "");
    };
}

Check Count(char c, int n) {
    return CountIn(c, n, n);
}

Check Has(char c) {
    return CountIn(c, 1, 80);
}

Check None(const std::string& codes) {
    return [=](const Area&, const std::string& t) {
        for (char c : codes)
            if (t.find(c) != std::string::npos)
                return "holds " + Quote(std::string(1, c)) + ", which its set does not have";
        return std::string();
    };
}

// A piece of text inside one row.
Check HasText(const std::string& piece) {
    return [=](const Area&, const std::string& t) {
        for (int r = 0; r < 8; ++r)
            if (Row(t, r).find(piece) != std::string::npos) return std::string();
        return "has no row holding " + Quote(piece);
    };
}

int RowsHolding(const std::string& t, const std::string& piece) {
    int n = 0;
    for (int r = 0; r < 8; ++r)
        if (Row(t, r).find(piece) != std::string::npos) ++n;
    return n;
}

Check RowsHolding(const std::string& piece, int n) {
    return [=](const Area&, const std::string& t) {
        const int found = RowsHolding(t, piece);
        return found == n ? ""
                          : std::to_string(found) + " rows hold " + Quote(piece) + ", not " +
                                std::to_string(n);
    };
}

Check Only(const std::string& codes) {
    return [=](const Area&, const std::string& t) {
        for (size_t p = 0; p < t.size(); ++p)
            if (codes.find(t[p]) == std::string::npos)
                return "holds " + Quote(std::string(1, t[p])) + " at " + Where(p) + " where only " +
                       Quote(codes) + " belong";
        return std::string();
    };
}

Check OnlyInRows(int from, int to, const std::string& codes) {
    return [=](const Area& a, const std::string& t) {
        return Only(codes)(a, t.substr(size_t(from) * 10, size_t(to - from + 1) * 10));
    };
}

std::string Differs(const std::string& t, const std::string& expected, const std::string& what) {
    for (size_t p = 0; p < std::min(t.size(), expected.size()); ++p)
        if (t[p] != expected[p])
            return "differs from " + what + " at " + Where(p) + " (" +
                   Quote(t.substr(p - p % 10, 10)) + ", not " +
                   Quote(expected.substr(p - p % 10, 10)) + ")";
    return t.size() == expected.size() ? "" : "differs in length from " + what;
}

Check Is(const std::string& expected, const std::string& what) {
    return [=](const Area&, const std::string& t) { return Differs(t, expected, what); };
}

// Equal to another entry of the same area (or of another area), computed when checked.
using Source = std::function<std::string(const Area& area)>;
Check IsFrom(Source source, const std::string& what) {
    return [=](const Area& a, const std::string& t) { return Differs(t, source(a), what); };
}

Source Of(const std::string& set, int number) {
    return [=](const Area& a) { return a.Text(set, number); };
}

Source Other(const std::string& area, const std::string& set, int number) {
    return [=](const Area&) { return template_catalogue::AreaNamed(area).Text(set, number); };
}

Source Mirrored(Source source) {
    return [=](const Area& a) { return Mirror(a, source(a)); };
}

Source WithRow(Source source, int r, const std::string& row) {
    return [=](const Area& a) {
        std::string text = source(a);
        text.replace(size_t(r) * 10, 10, row);
        return text;
    };
}

Source WithCode(Source source, int position, char c) {
    return [=](const Area& a) {
        std::string text = source(a);
        text[size_t(position - 1)] = c;
        return text;
    };
}

std::string With(std::string text, std::initializer_list<std::pair<int, char>> codes) {
    for (const auto& [position, c] : codes)
        text[size_t(position - 1)] = c;
    return text;
}

// Exact but for what the template's own live markers overwrite around themselves.
Check Described(const std::string& expected, const std::string& what) {
    return [=](const Area& a, const std::string& t) {
        std::vector<bool> free(80, false);
        for (size_t p : template_catalogue::LiveMarkers(a, expected)) {
            const template_catalogue::Marker* m = a.MarkerOf(expected[p]);
            for (int r = 0; r < m->rows; ++r)
                for (int w = 0; w < m->width; ++w)
                    if (r || w) free[p + size_t(r * 10 + w)] = true;
        }
        std::string masked = t;
        for (size_t p = 0; p < 80 && p < masked.size(); ++p)
            if (free[p]) masked[p] = expected[p];
        return Differs(masked, expected, what);
    };
}

Check Symmetric() {
    return [](const Area& a, const std::string& t) {
        return Differs(t, Mirror(a, t), "its own mirror image");
    };
}

// A type-5 shop: its type-4 twin mirrored, except that the poster "W" and the dice sign "Q"
// of row 4 may stand anywhere in that row.
Check MirroredButPosters(Source source) {
    return [=](const Area& a, const std::string& t) {
        const std::string m = Mirror(a, source(a));
        for (size_t p = 0; p < 80; ++p) {
            const bool loose = p / 10 == 4 && std::string("WQ0").find(t[p]) != std::string::npos &&
                               std::string("WQ0").find(m[p]) != std::string::npos;
            if (!loose && t[p] != m[p]) return Differs(t, m, "the mirrored type-4 twin");
        }
        for (char c : {'W', 'Q'})
            if (CountOf(Row(t, 4), c) != CountOf(Row(m, 4), c))
                return "row 4 does not hold the twin's " + Quote(std::string(1, c));
        return std::string();
    };
}

// A kissing parlour made from its shop: the damsel in place of the items of row 6, and its
// lamp (of `lamps`) where the shop's "l" stands.
Check ShopWithDamsel(Source shop, char damsel, const std::string& lamps) {
    return [=](const Area& a, const std::string& t) {
        const std::string s = shop(a);
        for (size_t p = 0; p < 80; ++p) {
            const bool items = p / 10 == 6 && s[p] == 'i' && (t[p] == '0' || t[p] == damsel);
            const bool lamp = s[p] == 'l' && lamps.find(t[p]) != std::string::npos;
            const bool placed = p / 10 == 6 && t[p] == damsel;
            if (t[p] != s[p] && !items && !lamp && !placed) return Differs(t, s, "its shop");
        }
        return Count(damsel, 1)(a, t);
    };
}

// The shop's sign stands on its open side: the right for the first facing, the left else.
Check SignOnSide(bool right) {
    return [=](const Area&, const std::string& t) {
        const size_t p = t.find('k');
        if (p == std::string::npos) return std::string("holds no sign");
        const bool onRight = p % 10 >= 5;
        return onRight == right ? std::string() : std::string("its sign stands on the closed side");
    };
}

Check ShopCodes(char item, char floor) {
    return All({Count('K', 1), Count('l', 1), Count('k', 1), Count('W', 1), Count(item, 4),
                Has('.'), RowIs(7, std::string(10, floor))});
}

Check DiceCodes(char dice, char floor) {
    return All({Count('K', 1), Count('l', 1), Count('k', 1), Count('W', 1), Count('Q', 1),
                Count('+', 2), Count('q', 1), Count(dice, 2), RowIs(7, std::string(10, floor))});
}

Check KissingCodes(char damsel, char item, char floor, const std::string& lamps = "l") {
    return [=](const Area& a, const std::string& t) {
        int lamp = 0;
        for (char c : lamps)
            lamp += CountOf(t, c);
        const std::string lampFault = lamp == 1 ? "" : "holds " + std::to_string(lamp) + " lamps";
        return All({Count('K', 1), Count('k', 1), Count('W', 1), Count(damsel, 1), Count(item, 0),
                    RowIs(7, std::string(10, floor)),
                    [=](const Area&, const std::string&) { return lampFault; }})(a, t);
    };
}

// Live markers of a code in rows [from, to].
Check MarkersIn(int from, int to, int low, int high, char code = 0) {
    return [=](const Area& a, const std::string& t) {
        int n = 0;
        for (size_t p : template_catalogue::LiveMarkers(a, t))
            if (int(p / 10) >= from && int(p / 10) <= to && (!code || t[p] == code)) ++n;
        if (n >= low && n <= high) return std::string();
        return std::to_string(n) + " markers in rows " + std::to_string(from) + " to " +
               std::to_string(to) + ", not " + std::to_string(low) +
               (high > low ? " to " + std::to_string(high) : "");
    };
}

// Columns 4 to 7 open from top to bottom: a pit's shaft.
Check ShaftOpen() {
    return [](const Area&, const std::string& t) {
        for (int r = 0; r < 8; ++r)
            if (Row(t, r).substr(3, 4) != "0000")
                return "row " + std::to_string(r) + " " + Quote(Row(t, r)) +
                       " closes the shaft in columns 4 to 7";
        return std::string();
    };
}

// Three "m" in the statue's three columns, in a row below it.
Check MoaiBase(int column) {
    return [=](const Area&, const std::string& t) {
        const std::string mmm = "mmm";
        for (int r = 2; r < 8; ++r)
            if (Row(t, r).substr(size_t(column - 1), 3) == mmm && CountOf(t, 'm') == 3)
                return std::string();
        return "holds no three \"m\" under the statue in columns " + std::to_string(column) +
               " to " + std::to_string(column + 2);
    };
}

// An altar "x" over its base row.
Check AltarOn(const std::string& base) {
    return [=](const Area&, const std::string& t) {
        const size_t p = t.find('x');
        if (p == std::string::npos || p / 10 == 7) return std::string("holds no altar");
        return Row(t, int(p / 10) + 1) == base ? "" : "its altar does not stand on " + Quote(base);
    };
}

// A row of "t" directly over a row of spikes "s".
Check ThinIceOverSpikes() {
    return [](const Area&, const std::string& t) {
        for (int r = 0; r < 7; ++r)
            if (CountOf(Row(t, r), 't') >= 4 && CountOf(Row(t, r + 1), 's') >= 4)
                return std::string();
        return std::string("has no row of thin ice \"t\" over a row of spikes \"s\"");
    };
}

// Each "B" below an "I" of the same template.
Check TrapsBelowIdol() {
    return [](const Area&, const std::string& t) {
        const size_t idol = t.find('I');
        for (size_t p = 0; p < t.size(); ++p)
            if (t[p] == 'B' && (idol == std::string::npos || p / 10 <= idol / 10))
                return "its trap block at " + Where(p) + " stands below no idol";
        return std::string();
    };
}

Check GroundInRow(int r) {
    return [=](const Area&, const std::string& t) {
        return Row(t, r).find_first_of("12") != std::string::npos
                   ? ""
                   : "row " + std::to_string(r) + " holds no ground";
    };
}

int SlabRow(const std::string& t) {
    for (int r = 0; r < 8; ++r)
        if (Row(t, r).find("iiiiiiii") != std::string::npos) return r;
    return -1;
}

// A boss solid template's patch of "2": a block of w × 2 codes.
std::string Patch(const std::string& t, size_t* at) {
    const size_t first = t.find('2');
    if (first == std::string::npos) return "holds no patch of \"2\"";
    const int n = CountOf(t, '2');
    const size_t width = size_t(n / 2);
    std::string expected(80, '1');
    for (size_t r = 0; r < 2; ++r)
        for (size_t w = 0; w < width; ++w)
            if (first + r * 10 + w < 80) expected[first + r * 10 + w] = '2';
    *at = first;
    if ((n != 6 && n != 8) || first % 10 + width > 10 || t != expected)
        return "its \"2\" are not one patch three or four wide and two rows high";
    return "";
}

const std::string kCaveShop =
    "111111111111111111111111221111111l000211...000W010...00000k0..Kiiii000bbbbbbbbbb";
const std::string kDiceHouse =
    "11111111111111111111111122111111Kl000211..bQ00W010.0+00000k0.q+uu00000bbbbbbbbbb";

std::string DoorRoom(const std::string& floor) {
    return With(kZeros.substr(0, 70) + floor, {{44, '8'}});
}

AreaRules Cave() {
    AreaRules r;
    r.sizes = {{"entrance", 8},        {"exit", 5},      {"side", 11},     {"side-to-side", 12},
               {"from above", 8},      {"drop", 12},     {"shop", 2},      {"dice house", 2},
               {"kissing parlour", 2}, {"pit shaft", 1}, {"pit bottom", 1}};
    r.rules = {
        {"entrance", 1, 4, RowIs(7, "1111111111")},
        {"entrance", 4, 4,
         Is("0000000000008000000000000000000000000L000111111P000111111L001111100L001111111111",
            "the quoted entrance 4")},
        {"exit", 1, 3, TopOpen()},
        {"side", 1, 9, None("IABx")},
        {"side", 10, 10,
         Is("22000000220000B0000000000000000000000000000000000000000000000000I000001111A01111",
            "the quoted idol room")},
        {"side", 11, 11, All({Count('x', 1), None("IAB")})},
        {"side-to-side", 1, 12, FloorClosed()},
        {"from above", 1, 8, All({TopOpen(), FloorClosed()})},
        {"drop", 1, 12, FloorGap()},
        {"drop", 1, 8, TopOpen()},
        {"drop", 9, 12, TopClosed()},
        {"drop", 4, 12, GapsWithin(4, 7)},
        {"shop", 1, 1, Is(kCaveShop, "the quoted shop")},
        {"shop", 1, 2, ShopCodes('i', 'b')},
        {"dice house", 1, 2, DiceCodes('d', 'b')},
        {"kissing parlour", 1, 2, KissingCodes('D', 'i', 'b')},
        {"pit shaft", 1, 1, All({Has('s'), ShaftOpen()})},
        {"pit bottom", 1, 1,
         Is("111000011111s0000s1111100001111100S0001111S0110S11111STTS1111111M111111111111111",
            "the quoted pit bottom")},
    };
    for (int n = 5; n <= 8; ++n)
        r.rules.push_back({"entrance", n, n,
                           All({FloorGap(), [n](const Area& a, const std::string& t) {
                                    return Differs(
                                        t.substr(0, 70), a.Text("entrance", n - 4).substr(0, 70),
                                        "entrance " + std::to_string(n - 4) + " above its floor");
                                }})});
    for (const char* set : {"shop", "dice house", "kissing parlour"}) {
        r.rules.push_back({set, 1, 1, SignOnSide(true)});
        r.rules.push_back({set, 2, 2, SignOnSide(false)});
    }
    r.setRules = {
        {"side-to-side",
         [](const Area& a, const std::vector<const Entry*>& set) {
             for (const Entry* e : set)
                 if (At(1, '6')(a, e->text).empty() && At(24, '6')(a, e->text).empty())
                     return std::string();
             return std::string("no room holds air markers at row 0, column 1 and row 2, column 4");
         }},
        {"drop",
         [](const Area& a, const std::vector<const Entry*>& set) {
             for (const Entry* e : set)
                 if (At(16, '6')(a, e->text).empty() && At(40, '5')(a, e->text).empty())
                     return std::string();
             return std::string(
                 "no room holds an air marker at row 1, column 6 over a ground marker at "
                 "row 3, column 10");
         }},
    };
    return r;
}

AreaRules Jungle() {
    AreaRules r;
    r.sizes = {
        {"entrance", 4},   {"exit", 5}, {"side", 10},   {"tomb", 1},       {"corridor", 10},
        {"from above", 7}, {"drop", 6}, {"shop", 2},    {"dice house", 2}, {"kissing parlour", 2},
        {"underwater", 8}, {"lake", 8}, {"big fish", 1}};
    const std::string open = "6000060000" + std::string(10, '0');
    const std::string roofed =
        "1111111111"
        "2222222222";
    const std::string body = kZeros.substr(0, 50);
    auto entrance = [&](const std::string& top, const std::string& floor) {
        return With(top + body + floor, {{44, '8'}});
    };
    const std::vector<std::string> dropFloors = {"1111202111", "1000000001", "1000111111",
                                                 "1111110001"};
    r.rules = {
        {"entrance", 1, 1, Described(entrance(open, "1111111111"), "entrance 1 as described")},
        {"entrance", 2, 2, Described(entrance(roofed, "1111111111"), "entrance 2 as described")},
        {"entrance", 3, 3, Described(entrance(open, "2021111120"), "entrance 3 as described")},
        {"entrance", 4, 4, Described(entrance(roofed, "2021111120"), "entrance 4 as described")},
        {"exit", 1, 4, All({At(44, '8'), FloorClosed()})},
        {"exit", 1, 2, TopOpen()},
        {"exit", 2, 2, RowIs(1, "0011111100")},
        {"exit", 3, 3,
         [](const Area& a, const std::string& t) {
             return Differs(Row(t, 0), Row(a.Text("entrance", 1), 0), "the top of entrance 1");
         }},
        {"exit", 4, 4,
         [](const Area& a, const std::string& t) {
             return Differs(t.substr(0, 20), a.Text("entrance", 2).substr(0, 20),
                            "the top of entrance 2");
         }},
        {"exit", 5, 5,
         Is("000000000000000900000221111220wwvvvvvvwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
            "the quoted lake exit")},
        {"side", 1, 1, All({At(43, '5'), Has('1'), FloorClosed()})},
        {"side", 2, 2, At(13, 'V')},
        {"side", 3, 3, At(14, 'V')},
        {"side", 2, 3,
         [](const Area&, const std::string& t) {
             const std::string floor = Row(t, 7);
             return CountOf(floor, '0') == 2 && floor.find("00") != std::string::npos
                        ? ""
                        : "its bottom row " + Quote(floor) + " has no two-tile gap";
         }},
        {"side", 4, 5, All({Has('T'), Has('7'), FloorClosed()})},
        {"side", 6, 6, IsFrom(Of("side", 5), "side 5")},
        {"side", 7, 7,
         All({[](const Area&, const std::string& t) {
                  return Row(t, 1).find("wwwwww") != std::string::npos &&
                                 Row(t, 2).find("wwwwww") != std::string::npos
                             ? ""
                             : std::string("rows 1 and 2 hold no pool \"wwwwww\"");
              },
              [](const Area&, const std::string& t) {
                  for (int row = 3; row <= 5; ++row)
                      if (Row(t, row).find("3wwww3") == std::string::npos)
                          return "row " + std::to_string(row) + " holds no \"3wwww3\"";
                  return std::string();
              },
              FloorClosed()})},
        {"side", 8, 8, All({At(43, 'V'), Has('r'), Has('t'), RowEmpty(7)})},
        {"side", 9, 9,
         Is("01000000100000I0000001BBBBBB10110000001111wwwwww1111wwwwww11113wwww3111111111111",
            "the quoted idol room")},
        {"side", 10, 10, All({At(55, 'x'), RowIs(6, "0221111220"), FloorClosed()})},
        {"side", 1, 8, None("IBx")},
        {"tomb", 1, 1,
         Is("tttttttttt"
            "tttttttttt"
            "ttp0C00ptt"
            "ttt0tt0ttt"
            "4000000004"
            "ttt0tt0ttt"
            "ttp0000ptt"
            "1111111111",
            "the quoted tomb, mended to 80 codes")},
        {"corridor", 1, 10, FloorClosed()},
        {"corridor", 1, 4, All({At(1, '6'), At(6, '6')})},
        {"corridor", 1, 3, CountIn('5', 1, 2)},
        {"corridor", 4, 4,
         All({Count('5', 0),
              [](const Area&, const std::string& t) {
                  return t.substr(30, 40).find('1') != std::string::npos
                             ? ""
                             : std::string("holds no low mound of \"1\"");
              }})},
        {"corridor", 5, 5, All({RowIs(0, "2222222222"), Has('r'), Has('t')})},
        {"corridor", 6, 6,
         [](const Area&, const std::string& t) {
             for (size_t p = 0; p < t.size(); ++p)
                 if (t[p] == 'L' && p % 10 != 1) return "its vine leaves column 2 at " + Where(p);
             return CountOf(t, 'L') ? "" : std::string("holds no vine");
         }},
        {"corridor", 7, 7, All({At(11, 'V'), At(16, 'V'), Count('s', 8), TopClosed()})},
        {"corridor", 8, 8, All({At(41, '5'), At(46, '5')})},
        {"corridor", 9, 10, HasText("3wwww3")},
        {"corridor", 9, 9, Count('6', 0)},
        {"corridor", 10, 10, Count('6', 1)},
        {"from above", 1, 7, All({TopOpen(), FloorClosed()})},
        {"from above", 1, 3, CountIn('5', 1, 2)},
        {"from above", 3, 3, RowWithout(6, '0', "a doubled floor")},
        {"from above", 4, 5, All({Has('2'), Count('5', 0)})},
        {"from above", 6, 7, HasText("3wwww3")},
        {"drop", 1, 6, FloorGap()},
        {"drop", 1, 5, All({TopOpen(), FloorIn(dropFloors)})},
        {"drop", 2, 2, Has('T')},
        {"drop", 6, 6,
         All({TopClosed(), RowWithout(1, '0', "solid"), Has('2'), RowIs(7, "1111001111")})},
        {"shop", 1, 1, Is(kCaveShop, "the quoted shop")},
        {"dice house", 1, 1, Is(kDiceHouse, "the quoted dice house")},
        {"kissing parlour", 1, 1,
         IsFrom(WithRow(Of("shop", 1), 6, "..K00D0000"), "the shop with its damsel")},
        {"shop", 2, 2, IsFrom(Mirrored(Of("shop", 1)), "the mirrored shop")},
        {"dice house", 2, 2, IsFrom(Mirrored(Of("dice house", 1)), "the mirrored dice house")},
        {"kissing parlour", 2, 2,
         IsFrom(Mirrored(Of("kissing parlour", 1)), "the mirrored kissing parlour")},
        {"shop", 1, 2, ShopCodes('i', 'b')},
        {"dice house", 1, 2, DiceCodes('u', 'b')},
        {"kissing parlour", 1, 2, KissingCodes('D', 'i', 'b')},
        {"underwater", 1, 1, Is(std::string(80, 'w'), "all water")},
        {"underwater", 2, 8, All({RowIs(7, ",,,,,,,,,,"), Only("wv,")})},
        {"underwater", 3, 8, Has('v')},
        {"lake", 1, 8,
         All({OnlyInRows(3, 7, "wv,"),
              [](const Area&, const std::string& t) {
                  for (char c : std::string("wv,"))
                      if (t.substr(0, 30).find(c) != std::string::npos)
                          return std::string("holds water above row 3");
                  return std::string();
              },
              Has('v')})},
        // 7's air blocks overwrite its row 2.
        {"lake", 1, 6, GroundInRow(2)},
        {"lake", 8, 8, GroundInRow(2)},
        {"lake", 1, 5, All({RowEmpty(0), RowEmpty(1)})},
        {"lake", 6, 6, All({RowIs(0, "0000220000"), RowIs(1, "0002112000")})},
        {"lake", 8, 8, All({RowIs(0, "0000220000"), RowIs(1, "0002112000")})},
        {"lake", 7, 7, MarkersIn(0, 0, 2, 2, '6')},
        {"big fish", 1, 1,
         Is("wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwJwwwwwwwwwwwwwwwwwwwwwwwwww,,,,,,,,,,",
            "the quoted big fish room")},
    };
    for (const char* set : {"shop", "dice house", "kissing parlour"}) {
        r.rules.push_back({set, 1, 1, SignOnSide(true)});
        r.rules.push_back({set, 2, 2, SignOnSide(false)});
    }
    return r;
}

AreaRules Market() {
    AreaRules r;
    r.sizes = {{"exit", 4},      {"corridor", 8}, {"drop", 6},
               {"ankh shop", 1}, {"stall", 1},    {"dice house", 1}};
    const std::vector<std::string> dropFloors = {"1111202111", "11100001H1", "1000111111",
                                                 "1111110001"};
    r.rules = {
        {"exit", 1, 2, All({At(44, '8'), FloorClosed(), TopOpen()})},
        {"exit", 2, 2, All({At(11, '6'), At(16, '6')})},
        {"exit", 3, 3, IsFrom(Other("jungle", "entrance", 1), "the jungle's entrance 1")},
        {"exit", 4, 4, IsFrom(Other("jungle", "entrance", 2), "the jungle's entrance 2")},
        {"drop", 1, 1,
         Is("00G000000000H111100000G222200000G000000000G000000000G000002200000002111111202111",
            "the quoted drop room 1")},
        {"drop", 1, 6, FloorGap()},
        {"drop", 1, 5,
         All({TopOpen(), FloorIn(dropFloors), Has('G'), Has('H'), HasText("1111"), HasText("2222"),
              [](const Area&, const std::string& t) {
                  // each ladder top crowns a ladder that passes a ledge
                  for (size_t p = 0; p < t.size(); ++p)
                      if (t[p] == 'H' && (p < 10 || t[p - 10] != 'G') &&
                          (p + 10 >= 80 || t[p + 10] != 'G'))
                          return "its ladder top at " + Where(p) + " ends no ladder";
                  return std::string();
              }})},
        {"drop", 2, 2, Has('T')},
        {"drop", 3, 3, At(11, '6')},
        {"drop", 6, 6,
         All({TopClosed(), RowWithout(1, '0', "solid"), Has('2'), RowIs(7, "1111001111")})},
        {"ankh shop", 1, 1,
         Is("0000000011.....b0AlK......bbbb..........1111111111111111111111111111111111111111",
            "the quoted Ankh shop")},
        {"stall", 1, 1,
         Is("........................22......2l00l2..0.000000.00k000000k0000iiiiK00bbbbbbbbbb",
            "the quoted stall")},
        {"dice house", 1, 1,
         Is("111111111111111111111111221111112000lK1101W0Q00b..0k00000+0.00000zz+q.bbbbbbbbbb",
            "the quoted dice house")},
    };
    const int corridors[] = {1, 2, 3, 4, 7, 8, 9, 10};
    for (int n = 1; n <= 8; ++n)
        r.rules.push_back({"corridor", n, n,
                           IsFrom(Other("jungle", "corridor", corridors[n - 1]),
                                  "the jungle's corridor " + std::to_string(corridors[n - 1]))});
    return r;
}

AreaRules Ice() {
    AreaRules r;
    r.sizes = {{"entrance", 2},
               {"exit", 1},
               {"side", 10},
               {"path", 9},
               {"ground-marker room", 1},
               {"shop", 2},
               {"dice house", 2},
               {"kissing parlour", 2},
               {"moai", 2},
               {"ship", 3}};
    r.rules = {
        {"entrance", 1, 1, Is(DoorRoom("1111111111"), "entrance 1 as described")},
        {"entrance", 2, 2, Is(DoorRoom("0011111110"), "entrance 2 as described")},
        {"exit", 1, 1, Is(DoorRoom("1111111111"), "entrance 1")},
        {"side", 1, 1, Is(kZeros, "all air")},
        {"side", 1, 8, FloorGap()},
        {"side", 2, 3, All({Has('1'), Has('2')})},
        {"side", 4, 5, Has('f')},
        {"side", 6, 7, All({Has('i'), Has('j')})},
        {"side", 8, 8, All({HasText("011iiii110"), HasText("ii"), HasText("jj")})},
        {"side", 1, 8, None("Ix")},
        {"side", 9, 9,
         Is("00000000000000I000000000cc000000000000000000000000000000000000007700000000110000",
            "the quoted idol room")},
        {"side", 10, 10,
         Is("000000000000000000000000000000000000000000000000000000x0000002211112201111111111",
            "the quoted altar room")},
        {"path", 1, 8, FloorGap()},
        {"path", 1, 1, All({At(35, '6'), Count('6', 1)})},
        {"path", 2, 2, All({At(31, '6'), Count('6', 1)})},
        {"path", 1, 2,
         [](const Area&, const std::string& t) {
             return Row(t, 6).find('1') != std::string::npos &&
                            Row(t, 7).find('1') != std::string::npos
                        ? ""
                        : std::string("has no small ledge in rows 6 and 7");
         }},
        {"path", 3, 4, Has('1')},
        {"path", 5, 5, All({Has('i'), Has('j'), Count('f', 1)})},
        {"path", 6, 6, Is(With(kZeros, {{51, 'F'}, {54, 'F'}, {57, 'F'}}), "path 6 as described")},
        {"path", 7, 8, HasText("iiiiiiii")},
        {"path", 8, 8,
         [](const Area& a, const std::string& t) {
             return SlabRow(t) == SlabRow(a.Text("path", 7)) - 2
                        ? ""
                        : std::string("its ice slab is not two rows above that of path 7");
         }},
        {"path", 9, 9, All({TopClosed(), HasText("jjjj"), HasText("iiii"), FloorClosed()})},
        {"ground-marker room", 1, 1,
         IsFrom(WithCode(Of("path", 1), 35, '5'), "path 1 with its ground marker")},
        {"shop", 1, 1,
         Is("111111111111111111111111221111111l000211...000W010...00000k0..K$$$$000::::::::::",
            "the quoted shop")},
        {"shop", 1, 2, ShopCodes('$', ':')},
        {"dice house", 1, 2, DiceCodes('u', ':')},
        {"kissing parlour", 1, 2, KissingCodes('!', '$', ':')},
        {"moai", 1, 1, All({At(16, 'M'), MoaiBase(6), RowEmpty(7)})},
        {"moai", 2, 2,
         Is("000000000000M000000000000000000000000000020001112002mmm1112000111111000000000000",
            "the quoted Moai 2")},
        {"ship", 1, 1,
         Is("0000000000000DAAAAAA0iiiE0E0E00iG00000000C00000000000000000000BBBBBBBB0000000000",
            "the quoted ship's left end")},
        {"ship", 2, 2,
         Is("0000000000AAAAAAAAAAE0E0E0E0E0000000000000000000000000000000BBBBBBBBBB0000000000",
            "the quoted ship's middle")},
        {"ship", 3, 3,
         Is("0000022221AAAAAAAAA1E0E0Et2211000000X01100000000T1000022ii11BBBbbbbbbb0000222221",
            "the quoted ship's right end")},
    };
    for (const char* set : {"shop", "dice house", "kissing parlour"}) {
        r.rules.push_back({set, 1, 1, SignOnSide(true)});
        r.rules.push_back({set, 2, 2, SignOnSide(false)});
    }
    return r;
}

AreaRules Yeti() {
    AreaRules r;
    r.sizes = {{"entrance", 4},        {"exit", 6},      {"side", 2},      {"main", 10},
               {"from above", 9},      {"drop", 12},     {"shop", 2},      {"dice house", 2},
               {"kissing parlour", 2}, {"pit shaft", 1}, {"pit bottom", 1}};
    r.rules = {
        {"entrance", 1, 4, At(44, '8')},
        {"entrance", 1, 1, All({At(1, '6'), At(6, '6'), FloorClosed()})},
        {"entrance", 3, 3, All({At(1, '6'), At(6, '6'), RowIs(7, "2021111120")})},
        {"entrance", 2, 2, All({TopClosed(), RowIs(1, "2222222222"), FloorClosed()})},
        {"entrance", 4, 4, All({TopClosed(), RowIs(1, "2222222222"), RowIs(7, "2021111120")})},
        {"exit", 1, 2, All({At(44, '8'), FloorClosed()})},
        {"exit", 1, 4, TopOpen()},
        {"exit", 2, 2, MarkersIn(1, 1, 2, 2, '6')},
        {"exit", 3, 3,
         Is("00000000000010021110001001111000110111129012000000111111111021111111201111111111",
            "the quoted exit 3")},
        {"exit", 5, 5, IsFrom(Of("entrance", 1), "entrance 1")},
        {"exit", 6, 6, IsFrom(Of("entrance", 2), "entrance 2")},
        {"side", 1, 1, Count('5', 1)},
        {"side", 2, 2,
         Is("000000000011tttttt11120000002112002200211200000021120022002111ssssss111111111111",
            "the quoted side 2")},
        {"main", 1, 7, RowIs(7, "1111111111")},
        {"main", 9, 9, RowIs(7, "1111111111")},
        {"main", 8, 8,
         All({FloorClosed(),
              [](const Area&, const std::string& t) {
                  return Row(t, 7).find('t') != std::string::npos
                             ? ""
                             : std::string("its floor holds no thin ice");
              }})},
        {"main", 1, 4, All({MarkersIn(0, 0, 2, 2, '6'), MarkersIn(1, 5, 1, 2)})},
        {"main", 5, 7, All({TopClosed(), HasText("2222")})},
        {"main", 7, 7,
         [](const Area&, const std::string& t) {
             return Row(t, 4).find('1') != std::string::npos
                        ? ""
                        : std::string("its rock does not reach row 4");
         }},
        {"main", 9, 9, ThinIceOverSpikes()},
        {"main", 1, 9, None("Y")},
        {"main", 10, 10,
         Is("iiiiiiiiiijiiiiiiiij0jjjjjjjj0000000000000000000000000Y0000000yy00yy001111111111",
            "the quoted den")},
        {"from above", 1, 9, TopOpen()},
        {"from above", 1, 8, RowIs(7, "1111111111")},
        {"from above", 9, 9,
         All({FloorClosed(),
              [](const Area&, const std::string& t) {
                  return CountOf(Row(t, 7), 't') == 2 && CountOf(Row(t, 7), '1') == 8
                             ? ""
                             : std::string("its floor is not \"1\" with two \"t\"");
              }})},
        {"from above", 1, 3, Has('5')},
        {"from above", 5, 5, Has('5')},
        {"from above", 4, 4, Has('6')},
        {"from above", 8, 8,
         [](const Area&, const std::string& t) {
             return CountOf(Row(t, 6), 's') >= 4 ? ""
                                                 : std::string("has no row of spikes on its floor");
         }},
        {"drop", 1, 12, FloorGap()},
        {"drop", 1, 8, TopOpen()},
        {"drop", 9, 12, TopClosed()},
        {"drop", 4, 12, GapsWithin(4, 7)},
        {"drop", 1, 1, All({RowEmpty(7), Count('6', 4)})},
        {"drop", 3, 3, At(40, '5')},
        {"shop", 1, 2, ShopCodes('$', 'b')},
        {"dice house", 1, 2, DiceCodes('d', 'b')},
        {"kissing parlour", 1, 2, KissingCodes('D', '$', 'b')},
        {"pit shaft", 1, 1,
         Is("111000011111s0000s11111200211111s0000s11111200211111s0000s11111200211111s0000s11",
            "the quoted pit shaft")},
        {"pit bottom", 1, 1,
         Is("111000011111s0000s1111100001111100S0001111S0110S11111STTS11111111111111111111111",
            "the quoted pit bottom")},
    };
    for (const char* set : {"shop", "dice house", "kissing parlour"}) {
        r.rules.push_back({set, 1, 1, SignOnSide(true)});
        r.rules.push_back({set, 2, 2, SignOnSide(false)});
    }
    return r;
}

AreaRules Temple() {
    AreaRules r;
    r.sizes = {{"entrance", 2},        {"exit", 1},     {"side", 16},   {"corridor", 12},
               {"from above", 4},      {"drop", 8},     {"shop", 2},    {"dice house", 2},
               {"kissing parlour", 2}, {"gem wall", 1}, {"pit top", 1}, {"pit shaft", 1},
               {"pit bottom", 1}};
    r.rules = {
        {"entrance", 1, 1, Is(DoorRoom("1111111111"), "the entrance as described")},
        {"entrance", 2, 2, Is(DoorRoom("2000000002"), "the dropping entrance as described")},
        {"exit", 1, 1, Is(DoorRoom("0000000000"), "the exit as described")},
        {"side", 1, 6, FloorClosed()},
        {"side", 8, 10, FloorClosed()},
        {"side", 12, 16, FloorClosed()},
        {"side", 1, 1, Count('5', 1)},
        {"side", 2, 2, IsFrom(Mirrored(Of("side", 1)), "side 1 mirrored")},
        {"side", 3, 3, All({Has('1'), Has('2')})},
        {"side", 4, 4, IsFrom(Mirrored(Of("side", 3)), "side 3 mirrored")},
        {"side", 5, 5, TopClosed()},
        {"side", 6, 6, IsFrom(Mirrored(Of("side", 5)), "side 5 mirrored")},
        {"side", 7, 8, Symmetric()},
        {"side", 7, 7,
         [](const Area&, const std::string& t) {
             return Row(t, 7).substr(4, 2) == "00"
                        ? ""
                        : std::string("its bottom row is not open in the middle");
         }},
        {"side", 8, 8,
         [](const Area&, const std::string& t) {
             bool left = false, right = false;
             for (int row = 0; row < 7; ++row) {
                 left = left || Row(t, row)[0] == '0';
                 right = right || Row(t, row)[9] == '0';
             }
             return left && right ? "" : std::string("has no openings in both side walls");
         }},
        {"side", 9, 9, RowsHolding("11wwwwww11", 2)},
        {"side", 10, 10, All({Count('T', 2), HasText("dddddddd")})},
        {"side", 11, 11,
         [](const Area&, const std::string& t) {
             // two open columns between walls of rock, three rows deep or more
             for (size_t c = 1; c + 2 < 10; ++c) {
                 int deep = 0;
                 for (int row = 0; row < 8 && deep < 3; ++row) {
                     const std::string line = Row(t, row);
                     const bool shaft =
                         line.substr(c, 2) == "00" && line[c - 1] != '0' && line[c + 2] != '0';
                     deep = shaft ? deep + 1 : 0;
                 }
                 if (deep >= 3) return std::string();
             }
             return std::string("has no shaft two tiles wide through the rock");
         }},
        {"side", 12, 12,
         Is("11CCCCCC11110000001111000000111D000000D1100000000100000000000000I000001111111111",
            "the quoted idol room")},
        {"side", 13, 14, All({Count('c', 1), Has('t')})},
        {"side", 15, 15, Count('c', 6)},
        {"side", 16, 16, All({Count('x', 1), AltarOn("0221111220")})},
        {"side", 1, 11, None("IxC")},
        {"side", 13, 15, None("IxC")},
        {"corridor", 1, 12, FloorClosed()},
        {"corridor", 1, 5, Count('r', 1)},
        {"corridor", 7, 8, Count('r', 1)},
        {"corridor", 11, 11, Count('r', 1)},
        {"corridor", 5, 5, All({CountIn('L', 2, 80), Count('P', 2)})},
        {"corridor", 6, 6,
         [](const Area&, const std::string& t) {
             return t.substr(0, 50).find('0') == std::string::npos
                        ? ""
                        : std::string("is not solid above row 5");
         }},
        {"corridor", 8, 8, All({HasText("LL"), HasText("PP")})},
        {"corridor", 9, 9, Count('4', 2)},
        {"corridor", 10, 10,
         [](const Area&, const std::string& t) {
             for (int row = 0; row < 7; ++row)
                 if (Row(t, row) == "013wwww310" && Row(t, row + 1) == "1113333111")
                     return std::string();
             return std::string("holds no pool \"013wwww310\" over \"1113333111\"");
         }},
        {"corridor", 1, 10, Count('?', 0)},
        {"corridor", 11, 12, Count('?', 1)},
        {"from above", 1, 1,
         IsFrom(WithCode(WithCode(Of("corridor", 1), 11, '1'), 20, '1'),
                "corridor 1 with \"1\" at both ends of row 1")},
        {"from above", 1, 1,
         [](const Area& a, const std::string&) {
             const std::string c = a.Text("corridor", 1);
             return c[10] == '2' && c[19] == '2'
                        ? ""
                        : std::string("corridor 1 has no \"2\" at both ends of row 1");
         }},
        {"from above", 2, 2, IsFrom(Of("corridor", 2), "corridor 2")},
        {"from above", 3, 3, IsFrom(Of("corridor", 3), "corridor 3")},
        {"from above", 4, 4, IsFrom(Of("corridor", 10), "corridor 10")},
        {"from above", 1, 4, All({TopOpen(), FloorClosed()})},
        {"drop", 1, 8, All({FloorGap(), TopOpen()})},
        {"drop", 1, 2, Has('4')},
        {"drop", 3, 3, Count('6', 4)},
        {"drop", 6, 8, Count('6', 1)},
        {"shop", 1, 1, Is(kCaveShop, "the quoted shop")},
        {"dice house", 1, 1, Is(kDiceHouse, "the quoted dice house")},
        {"shop", 2, 2, MirroredButPosters(Of("shop", 1))},
        {"dice house", 2, 2, MirroredButPosters(Of("dice house", 1))},
        {"kissing parlour", 1, 1, ShopWithDamsel(Of("shop", 1), 'A', "lp")},
        {"kissing parlour", 2, 2, ShopWithDamsel(Of("shop", 2), 'A', "lp")},
        {"shop", 1, 2, ShopCodes('i', 'b')},
        {"dice house", 1, 2, DiceCodes('u', 'b')},
        {"kissing parlour", 1, 2, KissingCodes('A', 'i', 'b', "lp")},
        {"gem wall", 1, 1,
         Is(With(kZeros.substr(0, 70) + "1111111111", {{13, 'X'}}), "the gem wall as described")},
        {"pit top", 1, 1,
         Is("0000000000000000000000000000000000000000000100100000110011000111;01110111BBBB111",
            "the quoted pit top")},
        {"pit shaft", 1, 1,
         Is("11200002111120000211112000021111200002111120000211112000021111200002111120000211",
            "the quoted pit shaft")},
        {"pit bottom", 1, 1, All({RowsHolding("3wwww3", 3), HasText("RRRRRR"), FloorClosed()})},
    };
    for (const char* set : {"shop", "dice house", "kissing parlour"}) {
        r.rules.push_back({set, 1, 1, SignOnSide(true)});
        r.rules.push_back({set, 2, 2, SignOnSide(false)});
    }
    return r;
}

AreaRules Boss() {
    AreaRules r;
    r.sizes = {{"solid", 6}, {"open", 6}};
    r.rules = {
        {"solid", 1, 1, Is(std::string(80, '1'), "solid 1, all rock")},
        {"solid", 2, 2,
         Is("11111111111222111111122211111111111111111111111111111111111111111111111111111111",
            "the quoted solid 2")},
        {"solid", 2, 6,
         [](const Area&, const std::string& t) {
             size_t at = 0;
             return Patch(t, &at);
         }},
        {"open", 1, 1,
         Is("60000000000000000000000000000000000000000000000000600000000000000000000000000000",
            "the quoted open 1")},
        {"open", 1, 6, All({Only("06"), CountIn('6', 1, 2)})},
    };
    r.setRules = {
        {"solid",
         [](const Area&, const std::vector<const Entry*>& set) {
             std::set<size_t> places;
             for (const Entry* e : set) {
                 size_t at = 0;
                 if (Patch(e->text, &at).empty() && !places.insert(at).second)
                     return e->Name() + " has its patch where another has it";
             }
             return std::string();
         }},
        {"open",
         [](const Area&, const std::vector<const Entry*>& set) {
             int centred = 0;
             for (const Entry* e : set)
                 if (e->text.size() == 80 && e->text[32] == '6') ++centred;
             return centred <= 1 ? "" : std::string("more than one template has its marker at 33");
         }},
    };
    return r;
}

// The boss level's markers: "6" at positions 1, 6, 51 or 56, or 33 alone.
std::string BossMarkers(const std::string& t) {
    const std::set<size_t> corners = {0, 5, 50, 55};
    for (size_t p = 0; p < t.size(); ++p) {
        if (t[p] != '6') continue;
        if (p == 32 && CountOf(t, '6') == 1) continue;
        if (!corners.count(p))
            return "its air marker at " + Where(p) + " stands on no allowed place";
    }
    return "";
}

std::string MarkerFaults(const Area& area, const Entry& e) {
    std::string faults;
    auto add = [&](const std::string& f) { faults += (faults.empty() ? "" : "; ") + f; };
    for (size_t p : template_catalogue::LiveMarkers(area, e.text)) {
        const template_catalogue::Marker* m = area.MarkerOf(e.text[p]);
        const int row = int(p / 10), column = int(p % 10) + 1;
        const std::string marker = "marker " + Quote(std::string(1, e.text[p])) + " at " + Where(p);
        if (row + m->rows > 8) add(marker + " lies below row " + std::to_string(8 - m->rows));
        // Drop 3 of the yeti lair is written across the end of its rows on purpose.
        const bool wraps = area.name == "yeti" && e.set == "yeti drop" && e.number == 3 && p == 39;
        if (column + m->width - 1 > 10 && !wraps)
            add(marker + " runs past column 10 (no further right than column " +
                std::to_string(11 - m->width) + ")");
    }
    if (area.name == "boss") {
        const std::string f = BossMarkers(e.text);
        if (!f.empty()) add(f);
    }
    return faults;
}

std::string DoorFaults(const Entry& e) {
    const int eights = CountOf(e.text, '8'), nines = CountOf(e.text, '9');
    if (!IsDoorTemplate(e))
        return eights + nines ? "holds a door, though it is no entrance or exit" : "";
    const bool ownDoor = (e.set == "jungle exit" && e.number == 5) ||
                         (e.set == "yeti exit" && (e.number == 3 || e.number == 4));
    bool ok;
    if (e.set == "cave exit")
        ok = eights + nines == 1;
    else if (ownDoor)
        ok = nines == 1 && eights == 0;
    else
        ok = eights == 1 && nines == 0;
    if (ok) return "";
    return "holds " + std::to_string(eights) + " door markers \"8\" and " + std::to_string(nines) +
           " doors \"9\", not one door";
}

}  // namespace

bool IsDoorTemplate(const Entry& e) {
    return e.set.ends_with(" entrance") || e.set.ends_with(" exit");
}

const AreaRules& RulesFor(const std::string& area) {
    static const std::map<std::string, AreaRules> rules = {
        {"cave", Cave()}, {"jungle", Jungle()}, {"market", Market()}, {"ice", Ice()},
        {"yeti", Yeti()}, {"temple", Temple()}, {"boss", Boss()}};
    return rules.at(area);
}

std::vector<std::string> Validate(const Area& area) {
    const AreaRules& rules = RulesFor(area.name);
    std::vector<std::string> faults;
    std::map<std::string, std::vector<const Entry*>> sets;
    for (const Entry& e : area.entries) {
        sets[e.set].push_back(&e);
        auto fault = [&](const std::string& f) {
            if (!f.empty()) faults.push_back(e.Name() + ": " + f);
        };
        if (e.text.size() != 80) {
            fault("has " + std::to_string(e.text.size()) + " characters, not 80");
            continue;
        }
        for (size_t p = 0; p < 80; ++p)
            if (area.codes.find(e.text[p]) == std::string::npos && !area.MarkerOf(e.text[p]))
                fault("unknown code " + Quote(std::string(1, e.text[p])) + " at " + Where(p));
        fault(MarkerFaults(area, e));
        fault(DoorFaults(e));
        if (area.name == "jungle") fault(TrapsBelowIdol()(area, e.text));
        if (e.mirrored) {
            fault(Differs(
                e.text, Mirror(area, area.Find(e.set.substr(area.name.size() + 1), e.number).text),
                "the mirror image of its first variant"));
            continue;
        }
        for (const Rule& rule : rules.rules)
            if (area.name + " " + rule.set == e.set && e.number >= rule.from && e.number <= rule.to)
                fault(rule.check(area, e.text));
    }
    for (const auto& [set, size] : rules.sizes) {
        const auto found = sets.find(area.name + " " + set);
        int n = 0;
        if (found != sets.end())
            for (const Entry* e : found->second)
                n += e->mirrored ? 0 : 1;
        if (n != size)
            faults.push_back(area.name + " " + set + ": holds " + std::to_string(n) +
                             " templates, not " + std::to_string(size));
    }
    for (const auto& [set, entries] : sets)
        if (!rules.sizes.count(set.substr(area.name.size() + 1)))
            faults.push_back(set + ": a set the rules do not know");
    for (const SetRule& rule : rules.setRules) {
        const std::string f = rule.check(area, sets[area.name + " " + rule.set]);
        if (!f.empty()) faults.push_back(area.name + " " + rule.set + ": " + f);
    }
    return faults;
}

}  // namespace template_rules
