// The lifetime statistics report "stats.txt": written from the counters when the game ends and
// read back by line position at start-up, so writer and reader agree line for line.
#include <iterator>
#include <string>

#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

// Carries a fixed set of global counters between runs through a plain text table. WriteStats
// pushes rows through a Writer, which opens the file when constructed and closes it when
// destroyed. ReadStats first zeroes the counters, then walks the same rows with a Reader that
// skips lines and cuts a fixed-width prefix off each row. The two sides share no parser, only
// kCounters, the count constants and the prefix widths of 20 and 14 characters. A row added, moved
// or widened in one therefore needs the matching change in the other.
constexpr const char* kFile = "stats.txt";

// The counters in file order, with their 20-character labels; a blank line follows the
// marked ones.
constexpr struct {
    const char* global;
    // Must stay exactly 20 characters, because ReadStats cuts that many before parsing: "CRATES
    // OPENED:" is 14 characters and carries 6 spaces.
    const char* label;
    // Used on both sides: the writer adds an empty line here, and the reader then skips 2 lines
    // instead of 1.
    bool blankAfter;
} kCounters[] = {
    {"totalCrates", "CRATES OPENED:      ", false},
    {"totalChests", "CHESTS OPENED:      ", true},
    {"idolsGrabbed", "IDOLS GRABBED:      ", false},
    {"idolsConverted", "IDOLS CONVERTED:    ", true},
    {"damselsGrabbed", "DAMSELS GRABBED:    ", false},
    {"kissesBought", "KISSES BOUGHT:      ", false},
    {"damselsBought", "DAMSELS BOUGHT:     ", false},
    {"damselsSavedTotal", "DAMSELS SAVED:      ", false},
    {"damselsKilledTotal", "DAMSELS KILLED:     ", true},
    {"itemsBought", "ITEMS BOUGHT:       ", false},
    {"itemsStolen", "ITEMS STOLEN:       ", true},
    {"diceGamesPlayed", "DICE GAMES PLAYED:  ", false},
    {"diceGamesWon", "DICE GAMES WON:     ", false},
    {"diceGamesLost", "DICE GAMES LOST:    ", true},
};

// The position is the index into the enemyDeaths array, so reordering names would relabel saved
// counts.
constexpr const char* kEnemies[] = {
    "BAT",  "SNAKE",      "SPIDER",  "G. SPIDER",  "CAVEMAN",   "SKELETON",  "ZOMBIE",    "VAMPIRE",
    "FROG", "FIRE FROG",  "MANTRAP", "PIRANHA",    "MEGAMOUTH", "YETI",      "YETI KING", "ALIEN",
    "UFO",  "ALIEN BOSS", "HAWKMAN", "SHOPKEEPER", "TOMB LORD", "MAGMA MAN", "RORIR",     "GHOST"};
constexpr const char* kCauses[] = {"ROCK",       "EXPLOSION",  "CRUSHED",    "LONG FALL",
                                   "SPIKES",     "BOULDER",    "ARROW TRAP", "SPEAR TRAP",
                                   "SMASH TRAP", "CEILING T.", "PIT",        "LAVA"};
// The kills array has the Rorir where the deaths array has the magma man, and ends there.
const char* KilledName(int i) {
    // kEnemies[21] is "MAGMA MAN", so only index 21, the last of the 22 kills, needs its own name.
    return i == 21 ? "RORIR" : kEnemies[i];
}

// Row counts shared by writer, reader and ZeroCounters. Changing one also shifts where every later
// table is expected, so an older report would be read at the wrong lines.
constexpr int kLevels = 16, kEnemyDeaths = 24, kCauseCount = 12, kKills = 22;
constexpr int kMonkeyAfter = 8;  // the monkey row follows the frog's

constexpr const char* kBox = "+---------------------------+";
constexpr const char* kTitle = "|  DELVANIX EXTENDED STATS  |";
constexpr const char* kSeparator = "------------+------------";
constexpr const char* kTotalCell = " TOTAL      | ";
// As wide as a named cell, 14 characters, so the reader finds the number without looking at the
// name.
constexpr const char* kZeroCell = " ???        | ";
constexpr const char* kMonkeyCell = " MONKEY     | ";

// A table cell: the name in columns 2-12, "|" in 13, a space in 14.
std::string Cell(const std::string& name) {
    std::string cell = " " + name;
    // Pads or cuts to 12 characters, which keeps the number at column 15. " BAT" gains 8 spaces; a
    // name over 11 characters would lose its end.
    cell.resize(12, ' ');
    return cell + "| ";
}

class Writer {
public:
    Writer(CObjectInstance* self, CObjectInstance* other) : self_(self), other_(other) {
        gm::Call(self_, other_, "file_delete", {kFile});
        file_ = gm::Call(self_, other_, "file_text_open_write", {kFile});
        gm::Set(self_, "file", file_);
    }
    // A report that cannot be written is skipped whole: each write to the failed handle would
    // raise an error of its own.
    ~Writer() {
        // Closing happens when the Writer leaves scope, so WriteStats needs no close call of its
        // own. A copied Writer would close the same handle again.
        if (Open()) gm::Call(self_, other_, "file_text_close", {file_});
    }

    void Text(const std::string& text) {
        if (Open()) gm::Call(self_, other_, "file_text_write_string", {file_, text});
    }
    void Number(const Value& value) { Text(value.Str()); }
    void End() {
        if (Open()) gm::Call(self_, other_, "file_text_writeln", {file_});
    }
    void Line(const std::string& text) {
        Text(text);
        End();
    }
    void Row(const std::string& cell, const Value& value) {
        Text(cell);
        Number(value);
        End();
    }
    // A row that names its count, or says "???" for none.
    void NamedRow(const char* name, const Value& value) {
        // Only the name is hidden at zero. The row still carries its 0, so the line count and the
        // number's column stay the same.
        Row(Real_CompiledEq(value.Real(), 0) ? kZeroCell : Cell(name), value);
    }
    void Loop(int i) { gm::Set(self_, "i", i); }
    // A deaths table: heading, separator, one named row per element, a blank line.
    void NamedTable(const char* heading, const char* array, const char* const* names, int count) {
        Line(heading);
        Line(kSeparator);
        for (int i = 0; i < count; ++i) {
            Loop(i);
            NamedRow(names[i], gm::Global(array, i));
        }
        End();
    }

private:
    bool Open() const { return Real_CompiledGt(file_.Real(), 0.5); }

    CObjectInstance* self_;
    CObjectInstance* other_;
    Value file_;
};

VMValue* WriteStats(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                    VMValue**) {
    Writer out(self, other);
    out.Line(kBox);
    out.Line(kTitle);
    out.Line(kBox);
    out.End();
    for (const auto& counter : kCounters) {
        out.Row(counter.label, gm::Global(counter.global));
        if (counter.blankAfter) out.End();
    }

    out.Line("LEVEL        DEATHS");
    out.Line(kSeparator);
    double totalDeaths = 0;
    for (int i = 0; i < kLevels; ++i) {
        out.Loop(i);
        const Value deaths = gm::Global("levelDeaths", i);
        totalDeaths = gm::Plus(Value(totalDeaths), deaths).Real();
        // The padding shrinks by one space from level 10 on, so " 9" and " 10" both fill 12
        // characters before the "| ".
        out.Row(" " + std::to_string(i + 1) + (i + 1 < 10 ? "          | " : "         | "),
                deaths);
    }
    gm::Set(self, "totalDeaths", totalDeaths);
    out.Line(kSeparator);
    // The total comes from the level rows alone; the enemy and misc tables below are not added to
    // it. ReadStats skips this row and restores no total.
    out.Row(kTotalCell, totalDeaths);
    out.End();

    out.NamedTable("ENEMY        DEATHS", "enemyDeaths", kEnemies, kEnemyDeaths);
    out.NamedTable("MISC         DEATHS", "miscDeaths", kCauses, kCauseCount);

    out.Line("ENEMY        KILLS");
    out.Line(kSeparator);
    double totalKills = 0;
    for (int i = 0; i < kKills; ++i) {
        out.Loop(i);
        const Value kills = gm::Global("enemyKills", i);
        totalKills = gm::Plus(Value(totalKills), kills).Real();
        out.NamedRow(KilledName(i), kills);
        if (i == kMonkeyAfter) {
            const Value monkeys = gm::Global("totalMonkeyKills");
            // Monkeys live in a global of their own, outside enemyKills, so they are added here or
            // the total would miss them.
            totalKills = gm::Plus(Value(totalKills), monkeys).Real();
            out.Row(Real_CompiledEq(monkeys.Real(), 0) ? kZeroCell : kMonkeyCell, monkeys);
        }
    }
    gm::Set(self, "totalKills", totalKills);
    out.Line(kSeparator);
    out.Row(kTotalCell, totalKills);
    return result;
}

class Reader {
public:
    Reader(CObjectInstance* self, CObjectInstance* other, const Value& file)
        : self_(self), other_(other), file_(file) {}

    void Skip(int lines) {
        for (int k = 0; k < lines; ++k)
            gm::Call(self_, other_, "file_text_readln", {file_});
    }
    // Reads up to the line end without passing it, so the position moves to the next line only
    // through Skip.
    Value Line() {
        const Value line = gm::Call(self_, other_, "file_text_read_string", {file_});
        gm::Set(self_, "str", line);
        return line;
    }
    // The number after the first `width` characters of the current line.
    Value Number(int width) {
        // String positions start at 1, so deleting from 1 removes the whole prefix: width 20 turns
        // "CRATES OPENED:      12" into "12".
        const Value rest = gm::Call(self_, other_, "string_delete", {Line(), 1, width});
        return gm::Call(self_, other_, "real", {rest});
    }
    // Expects the position on the line before the first row, since it skips before each read, and
    // ends on the last row read, not after it. Callers' Skip counts depend on this.
    void Rows(const char* array, int count, int monkeyAfter = -1) {
        for (int i = 0; i < count; ++i) {
            gm::Set(self_, "i", i);
            Skip(1);
            gm::SetGlobal(array, Number(14), i);
            if (i == monkeyAfter) {
                Skip(1);
                gm::SetGlobal("totalMonkeyKills", Number(14));
            }
        }
    }

private:
    bool Open() const { return Real_CompiledGt(file_.Real(), 0.5); }

    CObjectInstance* self_;
    CObjectInstance* other_;
    Value file_;
};

// The counters exist at 0 whether or not a report is found.
void ZeroCounters(CObjectInstance* self) {
    for (const auto& counter : kCounters)
        gm::SetGlobal(counter.global, 0);
    // Sized by the same constants as the tables, so each element ReadStats fills has been set to 0
    // first.
    const std::pair<const char*, int> arrays[] = {{"levelDeaths", kLevels},
                                                  {"enemyDeaths", kEnemyDeaths},
                                                  {"miscDeaths", kCauseCount},
                                                  {"enemyKills", kKills}};
    for (const auto& [array, count] : arrays)
        for (int i = 0; i < count; ++i) {
            gm::Set(self, "i", i);
            gm::SetGlobal(array, 0, i);
        }
    gm::SetGlobal("totalMonkeyKills", 0);
}

VMValue* ReadStats(CObjectInstance* self, CObjectInstance* other, VMValue* result, int, VMValue**) {
    ZeroCounters(self);
    const Value file = gm::Call(self, other, "file_text_open_read", {kFile});
    gm::Set(self, "file", file);
    // With no readable report the counters keep the zeros just set.
    if (!file.Truth()) return result;

    Reader in(self, other, file);
    // Passes the box, title, box and blank line to land on the first counter.
    in.Skip(4);
    for (const auto& counter : kCounters) {
        gm::SetGlobal(counter.global, in.Number(20));
        // The last counter stays the current line, because the Skip(3) after the loop counts from
        // it.
        if (&counter != &kCounters[std::size(kCounters) - 1]) in.Skip(counter.blankAfter ? 2 : 1);
    }
    // From the last counter past the blank line and the heading to the separator.
    in.Skip(3);
    // Stores the separator in str and leaves the position there, which is where Rows must start.
    in.Line();
    in.Rows("levelDeaths", kLevels);
    // From level 16's row: separator, total, blank line, heading, and the separator Rows starts
    // from. The deaths tables have no total, so 3 is enough after them.
    in.Skip(5);
    in.Rows("enemyDeaths", kEnemyDeaths);
    in.Skip(3);
    in.Rows("miscDeaths", kCauseCount);
    in.Skip(3);
    in.Rows("enemyKills", kKills, kMonkeyAfter);
    in.Skip(1);
    gm::Call(self, other, "file_text_close", {file});
    return result;
}

}  // namespace

void Scenes_RegisterStatsReport(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrWriteStats", WriteStats);
    table.AddScript("qvs_Script_scrReadStats", ReadStats);
}
