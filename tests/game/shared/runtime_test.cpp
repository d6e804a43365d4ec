// The game-code runtime helpers against the real runtime: builtins and variables by name,
// scripts through the code table, `with` in the engine's visiting order, safe arguments.
#include "game/shared/runtime.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/profile_markers.h"
#include "engine/code/code_function.h"
#include "engine/code/vm_array.h"
#include "engine/object/instance_changes.h"
#include "engine/variable/variable_builtin_table.h"
#include "game/resource_index.h"
#include "game/shared/direct_queries.h"
#include "tests/game/game_harness.h"

namespace game_test {
namespace {

class Runtime : public GameHarness {
protected:
    // A room holding the stand-in dp and three probes at x 10, 20, 30, created in that order.
    void StartWithProbes() {
        StartEdited([](SPackGame& game) {
            game.objects[size_t(res::object::oReserved460)].name = "oProbe";
            SPackRoom room;
            room.index = int(game.rooms.size());
            room.name = "rRuntime";
            room.width = 320;
            room.height = 240;
            room.instances.push_back({0, 0, res::object::dp, 200000});
            for (int k = 0; k < 3; ++k)
                room.instances.push_back({10 * (k + 1), 0, res::object::oReserved460, 200001 + k});
            game.rooms.push_back(room);
            game.header.roomOrder.insert(game.header.roomOrder.begin(), room.index);
        });
        Frames(1);
    }
};

TEST_F(Runtime, VariablesAndBuiltinsByName) {
    StartWithProbes();
    CObjectInstance* probe = gm::Instance(200001);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(gm::Id(probe), 200001);
    EXPECT_EQ(gm::GetReal(probe, "x"), 10);
    gm::Set(probe, "x", 12.5);
    gm::Set(probe, "tally", "ab");
    gm::Set(probe, "row", 7, 32000 * 1 + 2);
    EXPECT_EQ(gm::GetReal(probe, "x"), 12.5);
    EXPECT_STREQ(gm::Get(probe, "tally").Text(), "ab");
    EXPECT_EQ(gm::GetReal(probe, "row", 32000 + 2), 7);

    gm::SetGlobal("depthCount", 3);
    EXPECT_EQ(gm::GlobalReal("depthCount"), 3);
    EXPECT_EQ(gm::GetOn(res::object::oReserved460, "x").Real(), gm::GetReal(probe, "x"))
        << "a read on an object takes its first instance";
    EXPECT_TRUE(gm::GetOn(res::object::oGame, "x").IsUndefined());

    EXPECT_EQ(gm::Call(probe, probe, "point_distance", {0, 0, 3, 4}).Real(), 5);
    EXPECT_EQ(gm::Call(probe, probe, "instance_number", {res::object::oReserved460}).Real(), 3);
    EXPECT_EQ(gm::Value(2.5).Str(), "2.50");
    EXPECT_EQ(gm::Value(100).Str(), "100");
}

// One call site for every name of N - 1 letters, as a helper that names its own argument has.
template <size_t N>
double ReadAtOneSite(CObjectInstance* probe, const char (&name)[N]) {
    return gm::GetReal(probe, name);
}
template <size_t N>
void WriteAtOneSite(CObjectInstance* probe, const char (&name)[N], double value) {
    gm::Set(probe, name, value);
}

TEST_F(Runtime, ACallSiteHandedAnotherNameReachesThatName) {
    StartWithProbes();
    CObjectInstance* probe = gm::Instance(200001);
    ASSERT_NE(probe, nullptr);
    // A game variable and a built-in one through the same sites, in both orders.
    WriteAtOneSite(probe, "q", 4);
    WriteAtOneSite(probe, "y", 6);
    EXPECT_EQ(ReadAtOneSite(probe, "q"), 4);
    EXPECT_EQ(ReadAtOneSite(probe, "x"), 10);
    EXPECT_EQ(ReadAtOneSite(probe, "y"), 6);
    EXPECT_EQ(ReadAtOneSite(probe, "q"), 4);
    EXPECT_EQ(gm::GetReal(probe, "y"), 6);
    EXPECT_EQ(gm::GetReal(probe, "q"), 4);

    // A name in a writable buffer is read for what the buffer holds at each use.
    gm::Set(probe, "siteLeft", 1);
    gm::Set(probe, "siteRite", 2);
    char name[] = "siteLeft";
    double seen[2];
    for (double& value : seen) {
        value = gm::GetReal(probe, name);
        std::memcpy(name, "siteRite", sizeof name);
    }
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[1], 2);
}

// A value read at one call site, for a site that reads x first and is then handed y.
template <size_t N>
gm::Value GetAtOneSite(CObjectInstance* probe, const char (&name)[N]) {
    return gm::Get(probe, name);
}

// x and y are read from the instance's fields once a site's binding knows its getter: the
// field of the name the site is handed, as it stands at the read.
TEST_F(Runtime, PositionsReadAtASiteAreTheNamedFieldAsItStands) {
    StartWithProbes();
    CObjectInstance* probe = gm::Instance(200001);
    ASSERT_NE(probe, nullptr);
    probe->SetPosition(12.25f, -3.5f);
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(GetAtOneSite(probe, "x").Real(), 12.25) << pass;
        EXPECT_EQ(gm::GetReal(probe, "y"), -3.5) << pass;
    }
    EXPECT_EQ(GetAtOneSite(probe, "y").Real(), -3.5) << "the site's own name was x";
    probe->SetPosition(7.75f, 40);
    EXPECT_EQ(GetAtOneSite(probe, "x").Real(), 7.75);
    EXPECT_EQ(gm::GetReal(probe, "y"), 40);
    EXPECT_EQ(gm::GetReal(probe, "x", 0), 7.75) << "an element of x reads x, as its getter does";
    EXPECT_EQ(gm::GetReal(nullptr, "x"), 0);
}

// The built-in variables whose getters read one field of the instance are read from that field
// once a site knows its getter: each read at a site of its own gives what the getter gives, on
// the site's first pass and its later ones, and follows the field as it changes.
TEST_F(Runtime, BuiltInFieldsReadAtASiteGiveWhatTheirGettersGive) {
    StartWithProbes();
    CObjectInstance* probe = gm::Instance(200001);
    ASSERT_NE(probe, nullptr);
    struct SCase {
        const char* name;
        double (*readReal)(CObjectInstance*);
        gm::Value (*read)(CObjectInstance*);
        void (*change)(CObjectInstance*);  // null for a variable no script can write
    };
#define READ_AT_SITES(name)                                        \
    name, [](CObjectInstance* i) { return gm::GetReal(i, name); }, \
        [](CObjectInstance* i) { return gm::Get(i, name); }
    const SCase cases[] = {
        {READ_AT_SITES("sprite_index"), [](CObjectInstance* i) { i->spriteIndex = 7; }},
        {READ_AT_SITES("image_index"), [](CObjectInstance* i) { i->imageIndex = 2.75f; }},
        {READ_AT_SITES("image_xscale"), [](CObjectInstance* i) { i->imageXScale = -1; }},
        {READ_AT_SITES("image_yscale"), [](CObjectInstance* i) { i->imageYScale = 0.5f; }},
        {READ_AT_SITES("image_angle"), [](CObjectInstance* i) { i->imageAngle = 33.3f; }},
        {READ_AT_SITES("image_alpha"), [](CObjectInstance* i) { i->imageAlpha = 0.1f; }},
        {READ_AT_SITES("image_speed"), [](CObjectInstance* i) { i->imageSpeed = 0.3f; }},
        // A colour with the top bit set reads as the unsigned number.
        {READ_AT_SITES("image_blend"), [](CObjectInstance* i) { i->imageBlend = -16777216; }},
        {READ_AT_SITES("depth"), [](CObjectInstance* i) { i->depth = -12.5f; }},
        {READ_AT_SITES("visible"), [](CObjectInstance* i) { i->visible = !i->visible; }},
        {READ_AT_SITES("solid"), [](CObjectInstance* i) { i->solid = !i->solid; }},
        {READ_AT_SITES("mask_index"), [](CObjectInstance* i) { i->maskIndex = 3; }},
        {READ_AT_SITES("hspeed"), [](CObjectInstance* i) { i->hspeed = 1.5f; }},
        {READ_AT_SITES("id"), nullptr},
        {READ_AT_SITES("object_index"), nullptr},
        // Getters that compute what they give keep their calls.
        {READ_AT_SITES("sprite_width"), nullptr},
        {READ_AT_SITES("bbox_right"), nullptr},
    };
#undef READ_AT_SITES
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SBuiltinVariable* entry = Variable_BuiltInEntry(Variable_FindBuiltIn(c.name));
        ASSERT_NE(entry, nullptr);
        auto expected = [&] {
            VMValue out;
            VMValue_SetUndefined(&out);
            entry->getter(probe, gm::kNoIndex, &out);
            return VMValue_AsNumber(&out, -999);
        };
        for (int round = 0; round < 2; ++round) {
            for (int pass = 0; pass < 2; ++pass) {
                EXPECT_EQ(c.readReal(probe), expected()) << round << pass;
                const gm::Value read = c.read(probe);
                EXPECT_TRUE(read.IsReal());
                EXPECT_EQ(read.Real(), expected()) << round << pass;
            }
            if (!c.change) break;
            c.change(probe);
        }
    }
}

// What a site kept of a built-in variable's field is forgotten when game data is loaded again:
// the same sites, read before and after a second start, give the new game's instances.
TEST_F(Runtime, BuiltInFieldsKeptAtASiteAreForgottenWhenTheGameStartsAgain) {
    const auto readX = [](CObjectInstance* i) { return gm::GetReal(i, "x"); };
    const auto readDepth = [](CObjectInstance* i) { return gm::Get(i, "depth").Real(); };
    StartWithProbes();
    CObjectInstance* probe = gm::Instance(200002);
    ASSERT_NE(probe, nullptr);
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(readX(probe), 20) << pass;
        EXPECT_EQ(readDepth(probe), probe->depth) << pass;
    }
    Stop();
    StartWithProbes();
    probe = gm::Instance(200002);
    ASSERT_NE(probe, nullptr);
    probe->SetPosition(55.5f, 0);
    probe->depth = -7;
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(readX(probe), 55.5) << pass;
        EXPECT_EQ(readDepth(probe), -7) << pass;
    }
}

// Peek hands the slot a game variable lies in, holding what Get would copy out; a built-in
// variable, a name without an instance and an instance's missing variable are left to Get.
TEST_F(Runtime, PeekReadsAGameVariableWhereItLies) {
    StartWithProbes();
    CObjectInstance* probe = gm::Instance(200001);
    ASSERT_NE(probe, nullptr);
    gm::Set(probe, "peekReal", 2.5);
    gm::Set(probe, "peekText", "ab");
    gm::Set(probe, "peekRow", 3, 1);
    const char* names[] = {"peekReal", "peekText", "peekRow", "peekNever"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const VMValue* slot = gm::Peek(probe, name);
        ASSERT_NE(slot, nullptr);
        const gm::Value copy = gm::Get(probe, name);
        EXPECT_EQ(slot->Kind(), copy.Kind());
        if (copy.IsArray())
            EXPECT_EQ(slot->arr, copy.Raw()->arr) << "the same array, not a copy of it";
        else if (copy.IsString())
            EXPECT_STREQ(slot->str, copy.Text());
        else
            EXPECT_EQ(VMValue_AsNumber(slot, -1), copy.Real());
    }
    EXPECT_EQ(gm::Peek(probe, "x"), nullptr);
    EXPECT_EQ(gm::Peek(nullptr, "peekReal"), nullptr);
}

// PeekGlobalElement hands an element of a global's array where Global reads it without a
// report; an element past the array, a global with no array and the whole array are left to
// Global, which reports them.
TEST_F(Runtime, PeekGlobalElementReadsOnlyWhatGlobalReadsQuietly) {
    StartWithProbes();
    gm::SetGlobal("peekFlags", 0, 0);
    gm::SetGlobal("peekFlags", 1, 2);
    gm::SetGlobal("peekScalar", 5);
    for (int column : {0, 1, 2}) {
        SCOPED_TRACE(column);
        const VMValue* element = gm::PeekGlobalElement("peekFlags", column);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(VMValue_AsNumber(element, -1), gm::Global("peekFlags", column).Real());
    }
    EXPECT_EQ(gm::PeekGlobalElement("peekFlags", 3), nullptr) << "past the row";
    EXPECT_EQ(gm::PeekGlobalElement("peekFlags", 32000), nullptr) << "a row never written";
    EXPECT_EQ(gm::PeekGlobalElement("peekFlags", gm::kNoIndex), nullptr);
    EXPECT_EQ(gm::PeekGlobalElement("peekScalar", 0), nullptr) << "not an array";
    EXPECT_EQ(gm::PeekGlobalElement("peekNeverWritten", 0), nullptr);
}

// A write from a call site marks its slot's region on every instance it reaches, not only on
// the one it was resolved on: the block a freed instance hands on must come back the real 0,
// and its next holder's writes through the same sites must be marked for its release in turn
// (a slot remembers its mark, which the release must take with it).
// (A unit test of the helpers: the probes are made and freed by builtin calls.)
TEST_F(Runtime, ACallSiteWriteIsClearedFromTheBlockItsFreedInstanceHandsOn) {
    StartWithProbes();
    CObjectInstance* first = gm::Instance(200001);
    CObjectInstance* second = gm::Instance(200002);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const auto write = [](CObjectInstance* probe) {
        // Reals and another plain kind, in a gathered name's slot and in spare ones past every
        // gathered slot; a real written twice, as a step writes its variables again.
        gm::Set(probe, "cost", 7.0);
        gm::Set(probe, "siteMark", 5.0);
        gm::Set(probe, "siteMark", 6.0);
        gm::Set(probe, "siteSpare", gm::Value());  // undefined: its kind word is not 0
    };
    // The sites resolve on the first probe and reach the others straight.
    write(first);
    CObjectInstance* held = second;
    for (int round = 0; round < 3; ++round) {
        write(held);
        ASSERT_EQ(gm::GetReal(held, "siteMark"), 6);
        VMValue* block = held->slots;
        gm::Call(held, held, "instance_destroy", {});
        Frames(1);
        const int32_t made =
            gm::Call(first, first, "instance_create", {40, 0, res::object::oReserved460}).Int();
        held = gm::Instance(made);
        ASSERT_NE(held, nullptr);
        ASSERT_EQ(held->slots, block) << "the new probe takes the freed one's block";
        for (int32_t k = 0; k < held->slotCount; ++k) {
            uint64_t words[2];
            std::memcpy(words, &held->slots[k], sizeof words);
            ASSERT_EQ(words[0] | words[1], 0u) << "round " << round << ", slot " << k;
        }
    }
}

TEST_F(Runtime, WithVisitsTheLastFoundFirstAndStopsOnFalse) {
    StartWithProbes();
    CObjectInstance* dp = First(res::object::dp);
    std::vector<double> seen;
    gm::With(res::object::oReserved460, dp, nullptr,
             [&](CObjectInstance* self, CObjectInstance* other) {
                 EXPECT_EQ(other, dp);
                 seen.push_back(gm::GetReal(self, "x"));
             });
    EXPECT_EQ(seen, (std::vector<double>{30, 20, 10}));

    int visits = 0;
    gm::With(res::object::oReserved460, dp, nullptr,
             [&](CObjectInstance*, CObjectInstance*) { return ++visits < 2; });
    EXPECT_EQ(visits, 2);

    CObjectInstance* probe = gm::Instance(200002);
    gm::With(kTargetOther, dp, probe, [&](CObjectInstance* self, CObjectInstance* other) {
        EXPECT_EQ(self, probe);
        EXPECT_EQ(other, dp);
    });
    int none = 0;
    gm::With(res::object::oGame, dp, nullptr, [&](CObjectInstance*, CObjectInstance*) { ++none; });
    EXPECT_EQ(none, 0);
}

// A `with` inside another's body, and one that breaks out early, leave the outer one its own
// instances in its own order; a later `with` starts from what it gathers itself.
TEST_F(Runtime, NestedWithsEachVisitTheirOwnInstances) {
    StartWithProbes();
    CObjectInstance* dp = First(res::object::dp);
    std::vector<std::pair<double, double>> pairs;
    gm::With(res::object::oReserved460, dp, nullptr, [&](CObjectInstance* outer, CObjectInstance*) {
        gm::With(res::object::oReserved460, outer, nullptr,
                 [&](CObjectInstance* inner, CObjectInstance* other) {
                     EXPECT_EQ(other, outer);
                     pairs.emplace_back(gm::GetReal(outer, "x"), gm::GetReal(inner, "x"));
                     return gm::GetReal(inner, "x") > 20;  // breaks after the second
                 });
        gm::With(200002, outer, nullptr, [&](CObjectInstance* only, CObjectInstance*) {
            pairs.emplace_back(gm::GetReal(outer, "x"), gm::GetReal(only, "x"));
        });
    });
    const std::vector<std::pair<double, double>> want = {
        {30, 30}, {30, 20}, {30, 20}, {20, 30}, {20, 20}, {20, 20}, {10, 30}, {10, 20}, {10, 20}};
    EXPECT_EQ(pairs, want);
    std::vector<double> after;
    gm::With(200003, dp, nullptr, [&](CObjectInstance* self, CObjectInstance*) {
        after.push_back(gm::GetReal(self, "x"));
    });
    EXPECT_EQ(after, (std::vector<double>{30}));
}

TEST_F(Runtime, ScriptsGoThroughTheCodeTableAndArgumentsPastTheCountAreUndefined) {
    // README: a script nothing else calls, so the stub sees this call alone.
    StubScript("README");
    StartWithProbes();
    gm::Script(First(res::object::dp), nullptr, res::script::README, {1, 2});
    ASSERT_EQ(StubCalls().size(), 1u);
    EXPECT_EQ(StubCalls()[0].arguments, (std::vector<double>{1, 2}));

    gm::Value one(1);
    VMValue* args[] = {one.Raw()};
    EXPECT_EQ(gm::Arg(1, args, 0).Real(), 1);
    EXPECT_TRUE(gm::Arg(1, args, 1).IsUndefined());
    EXPECT_EQ(gm::ArgReal(1, args, 3), 0);
}

// An element of a variable's array as the engine's read gives it, with the row's length.
std::string ElementText(CObjectInstance* instance, const char* name, int k) {
    const gm::Value element = gm::Get(instance, name, k);
    return element.IsString() ? std::string("'") + element.Text() + "'" : element.Str();
}

// The elements a run of SetElements leaves, against the writes one by one on a twin probe,
// from every kind of value the variable may hold first. (A unit test of the helpers: the
// starting values are written by hand.)
TEST_F(Runtime, SetElementsLeavesWhatWritesOneByOneLeave) {
    StartWithProbes();
    CObjectInstance* bulk = gm::Instance(200001);
    CObjectInstance* single = gm::Instance(200002);
    ASSERT_NE(bulk, nullptr);
    ASSERT_NE(single, nullptr);
    const double values[] = {100004, 100002, 7.5};
    const auto start = [](CObjectInstance* probe, int kind) {
        switch (kind) {
            case 1:
                gm::Set(probe, "bulkRow", "text");
                break;
            case 2:  // longer than the run: the rest stays
                for (int k = 0; k < 5; ++k)
                    gm::Set(probe, "bulkRow", "old", k);
                break;
            case 3:  // shared with another variable, which keeps its own
                gm::Set(probe, "bulkSource", 9, 0);
                gm::Set(probe, "bulkSource", 8, 1);
                gm::Set(probe, "bulkRow", gm::Get(probe, "bulkSource"));
                break;
            case 4:  // reals already, as a run written again finds them
                for (int k = 0; k < 3; ++k)
                    gm::Set(probe, "bulkRow", k + 0.5, k);
                break;
            case 5:  // reals with a text among them
                for (int k = 0; k < 3; ++k)
                    gm::Set(probe, "bulkRow", k + 0.5, k);
                gm::Set(probe, "bulkRow", "old", 2);
                break;
            default:  // never written
                break;
        }
    };
    for (int kind = 0; kind < 6; ++kind) {
        SCOPED_TRACE(kind);
        for (CObjectInstance* probe : {bulk, single}) {
            gm::Set(probe, "bulkRow", 0);
            gm::Set(probe, "bulkSource", 0);
            start(probe, kind);
        }
        gm::SetElements(bulk, "bulkRow", values, 3);
        for (int k = 0; k < 3; ++k)
            gm::Set(single, "bulkRow", values[k], k);
        for (const char* name : {"bulkRow", "bulkSource"}) {
            const gm::Value a = gm::Get(bulk, name), b = gm::Get(single, name);
            ASSERT_EQ(a.Kind(), b.Kind()) << name;
            if (!a.IsArray()) continue;
            EXPECT_NE(a.Raw()->arr, b.Raw()->arr);
            ASSERT_EQ(a.Raw()->arr->rowCount, b.Raw()->arr->rowCount) << name;
            ASSERT_EQ(a.Raw()->arr->rows[0].length, b.Raw()->arr->rows[0].length) << name;
            for (int k = 0; k < a.Raw()->arr->rows[0].length; ++k)
                EXPECT_EQ(ElementText(bulk, name, k), ElementText(single, name, k))
                    << name << " " << k;
        }
    }
    // A built-in array variable takes the elements through its setter.
    gm::SetElements(bulk, "alarm", values, 2);
    EXPECT_EQ(gm::GetReal(bulk, "alarm", 0), 100004);
    EXPECT_EQ(gm::GetReal(bulk, "alarm", 1), 100002);
}

// What a slot may hold before a write, for the tests of writes over each: never written (or
// left as the case before left it), a real, undefined, a text shorter and one longer than any
// written over it (whose block may be reused), and an array shared with another variable,
// which keeps its own. (The starts are written by hand.)
enum class EStart { kLeft, kReal, kUndefined, kShortText, kLongText, kSharedArray, kCount };

void StartSlot(CObjectInstance* probe, const char* slot, const char* source, EStart start) {
    gm::Set(probe, source, 0);
    switch (start) {
        case EStart::kReal:
            gm::Set(probe, slot, 2.5);
            break;
        case EStart::kUndefined:
            gm::Set(probe, slot, gm::Value());
            break;
        case EStart::kShortText:
            gm::Set(probe, slot, "ab");
            break;
        case EStart::kLongText:
            gm::Set(probe, slot, "a text longer than any written over it");
            break;
        case EStart::kSharedArray:
            gm::Set(probe, source, 9, 0);
            gm::Set(probe, source, 8, 1);
            gm::Set(probe, slot, gm::Get(probe, source));
            break;
        default:
            break;
    }
}

// SetText leaves what Set with the text's value leaves, over each start a slot may hold (the
// first, never written, through a site not yet resolved).
TEST_F(Runtime, SetTextLeavesWhatSetWithTheTextsValueLeaves) {
    StartWithProbes();
    CObjectInstance* direct = gm::Instance(200001);
    CObjectInstance* byValue = gm::Instance(200002);
    ASSERT_NE(direct, nullptr);
    ASSERT_NE(byValue, nullptr);
    for (int kind = 0; kind < int(EStart::kCount); ++kind) {
        for (const char* text : {"", "None", "Water and more"}) {
            SCOPED_TRACE(std::to_string(kind) + " \"" + text + "\"");
            StartSlot(direct, "textSlot", "textSource", EStart(kind));
            StartSlot(byValue, "textSlot", "textSource", EStart(kind));
            gm::SetText(direct, "textSlot", text);
            gm::Set(byValue, "textSlot", gm::Value(text));
            EXPECT_STREQ(gm::Get(direct, "textSlot").Text(), text);
            for (const char* name : {"textSlot", "textSource"}) {
                const gm::Value a = gm::Get(direct, name), b = gm::Get(byValue, name);
                ASSERT_EQ(a.Kind(), b.Kind()) << name;
                if (a.IsString()) EXPECT_STREQ(a.Text(), b.Text()) << name;
            }
            if (EStart(kind) == EStart::kSharedArray)
                EXPECT_EQ(gm::GetReal(direct, "textSource", 0), 9);
        }
    }
}

// A real written from a call site leaves what the write through a name with no site leaves
// (the whole write, out of line), over each start a slot may hold, written whole and as an
// element. The site resolves at its first write, and every later one takes the inline pass
// where it applies (a text or an array left there would show as a leak under the sanitizers).
TEST_F(Runtime, ARealWrittenFromACallSiteLeavesWhatTheWholeWriteLeaves) {
    StartWithProbes();
    CObjectInstance* sited = gm::Instance(200001);
    CObjectInstance* whole = gm::Instance(200002);
    ASSERT_NE(sited, nullptr);
    ASSERT_NE(whole, nullptr);
    char unsited[] = "realSlot";
    for (int index : {gm::kNoIndex, 1}) {
        for (int kind = 0; kind < int(EStart::kCount); ++kind) {
            SCOPED_TRACE(std::to_string(kind) + (index == gm::kNoIndex ? " whole" : " element"));
            StartSlot(sited, "realSlot", "realSource", EStart(kind));
            StartSlot(whole, "realSlot", "realSource", EStart(kind));
            gm::Set(whole, unsited, 7.5, index);
            gm::Set(sited, "realSlot", 7.5, index);
            for (const char* name : {"realSlot", "realSource"}) {
                const gm::Value a = gm::Get(sited, name), b = gm::Get(whole, name);
                ASSERT_EQ(a.Kind(), b.Kind()) << name;
                if (!a.IsArray()) {
                    EXPECT_EQ(a.Real(), b.Real()) << name;
                    continue;
                }
                ASSERT_EQ(a.Raw()->arr->rows[0].length, b.Raw()->arr->rows[0].length) << name;
                for (int k = 0; k < a.Raw()->arr->rows[0].length; ++k)
                    EXPECT_EQ(ElementText(sited, name, k), ElementText(whole, name, k))
                        << name << " " << k;
            }
            if (index == gm::kNoIndex) EXPECT_EQ(gm::GetReal(sited, "realSlot"), 7.5);
            if (EStart(kind) == EStart::kSharedArray)
                EXPECT_EQ(gm::GetReal(sited, "realSource", 1), 8);
        }
    }
    // No instance: nothing is written and nothing fails.
    gm::Set(nullptr, "realSlot", 1.0);
    EXPECT_EQ(gm::GetReal(nullptr, "realSlot"), 0);
}

// An element read at a call site (read in place once the site is resolved) gives what the
// whole read gives and records what it records: elements of each kind, elements past a row
// or in a row never written, a negative index, and an array shared from another variable.
TEST_F(Runtime, AnElementReadAtACallSiteGivesWhatTheWholeReadGives) {
    StartWithProbes();
    CObjectInstance* sited = gm::Instance(200001);
    CObjectInstance* whole = gm::Instance(200002);
    ASSERT_NE(sited, nullptr);
    ASSERT_NE(whole, nullptr);
    char unsitedRow[] = "elementRow", unsitedShared[] = "elementShared";
    for (CObjectInstance* probe : {sited, whole}) {
        gm::Set(probe, "elementRow", 1.5, 0);
        gm::Set(probe, "elementRow", "ab", 2);
        gm::Set(probe, "elementRow", 4, 32000 + 1);
        gm::Set(probe, "elementShared", gm::Get(probe, "elementRow"));
    }
    const auto sitedReal = [&](int which, int index) {
        return which == 0 ? gm::GetReal(sited, "elementRow", index)
                          : gm::GetReal(sited, "elementShared", index);
    };
    const auto sitedValue = [&](int which, int index) {
        return which == 0 ? gm::Get(sited, "elementRow", index)
                          : gm::Get(sited, "elementShared", index);
    };
    char* unsited[] = {unsitedRow, unsitedShared};
    for (int which = 0; which < 2; ++which) {
        for (int index : {0, 1, 2, 3, 32000, 32001, 32002, 64000, -1}) {
            SCOPED_TRACE(std::string(unsited[which]) + " " + std::to_string(index));
            for (int pass = 0; pass < 2; ++pass) {  // the first resolves the sites
                ArrayIndexError = {};
                const double real = sitedReal(which, index);
                const bool reported = ArrayIndexError.set;
                ArrayIndexError = {};
                EXPECT_EQ(real, gm::GetReal(whole, unsited[which], index));
                EXPECT_EQ(reported, ArrayIndexError.set);
                ArrayIndexError = {};
                const gm::Value value = sitedValue(which, index);
                const gm::Value expected = gm::Get(whole, unsited[which], index);
                EXPECT_EQ(value.Kind(), expected.Kind());
                EXPECT_EQ(value.Str(), expected.Str());
            }
        }
    }
    ArrayIndexError = {};
}

// A real written by a name with no call site goes to a built-in variable's setter or a game
// variable's slot as the same real written as a value does, whole or as an element.
TEST_F(Runtime, ARealWrittenByNameLeavesWhatItsValueWrittenLeaves) {
    StartWithProbes();
    CObjectInstance* byReal = gm::Instance(200001);
    CObjectInstance* byValue = gm::Instance(200002);
    ASSERT_TRUE(byReal && byValue);
    struct SCase {
        const char* name;
        int32_t index;
        double value;
    } const cases[] = {{"x", gm::kNoIndex, 12.25},
                       {"depth", gm::kNoIndex, -7},
                       {"image_speed", gm::kNoIndex, 0.5},
                       {"visible", gm::kNoIndex, 0},
                       {"alarm", 2, 9},
                       {"image_xscale", gm::kNoIndex, -1},
                       {"realByName", gm::kNoIndex, 3.5},
                       {"realByName", 32000 + 4, 6}};
    for (const SCase& c : cases) {
        char name[32];
        std::snprintf(name, sizeof name, "%s", c.name);
        gm::Set(byReal, name, c.value, c.index);
        gm::Set(byValue, name, gm::Value(c.value), c.index);
        const gm::Value real = gm::Get(byReal, name, c.index);
        const gm::Value value = gm::Get(byValue, name, c.index);
        EXPECT_EQ(real.Kind(), value.Kind()) << c.name;
        EXPECT_EQ(real.Real(), value.Real()) << c.name;
        EXPECT_EQ(real.Real(), c.value) << c.name;
    }
}

// CallEach calls a builtin once per value in order, as one call each does: three frozen
// probes woken by id in an order of the test's own, a live one and an id of no instance
// passed over.
TEST_F(Runtime, CallEachCallsOncePerValueInOrder) {
    StartWithProbes();
    CObjectInstance* dp = First(res::object::dp);
    gm::Call(dp, dp, "instance_deactivate_object", {res::object::oReserved460});
    Frames(1);
    ASSERT_EQ(gm::Call(dp, dp, "instance_number", {res::object::oReserved460}).Real(), 0);
    gm::Value ids[] = {200003, 200001, 999999, 200001, 200002};
    VMValue raw[5];
    for (int k = 0; k < 5; ++k)
        raw[k] = *ids[k].Raw();
    const size_t before = Run_ActivationChanges().Items().size();
    gm::CallEach(dp, dp, "instance_activate_object", raw, 5);
    const auto& changes = Run_ActivationChanges().Items();
    ASSERT_EQ(changes.size(), before + 3);
    EXPECT_EQ(gm::Id(changes[before]), 200003);
    EXPECT_EQ(gm::Id(changes[before + 1]), 200001);
    EXPECT_EQ(gm::Id(changes[before + 2]), 200002);
    Frames(1);
    EXPECT_EQ(gm::Call(dp, dp, "instance_number", {res::object::oReserved460}).Real(), 3);
}

// A collision query against an object none of whose family is listed finds nothing, and is
// known to without asking; an instance of the object or of a descendant makes it ask, till the
// destroyed one has left the lists.
TEST_F(Runtime, FindsNoneOnlyWhileNoInstanceOfTheFamilyIsListed) {
    StartWithProbes();
    CObjectInstance* dp = First(res::object::dp);
    const auto found = [&](int object) {
        return gm::Call(dp, dp, "collision_point", {108, 108, object, 0, 0}).Truth();
    };
    EXPECT_TRUE(gm::FindsNone("collision_point", res::object::oEnemy));
    EXPECT_FALSE(found(res::object::oEnemy));
    const gm::Value frog = gm::Call(dp, dp, "instance_create", {100, 100, res::object::oFrog});
    for (int object : {res::object::oFrog, res::object::oEnemy}) {
        EXPECT_FALSE(gm::FindsNone("collision_point", object)) << object;
        EXPECT_TRUE(found(object)) << object;
    }
    EXPECT_FALSE(gm::FindsNone("no_builtin_of_this_name", res::object::oLava));
    EXPECT_FALSE(gm::FindsNone("collision_point", -3)) << "all is no object";
    gm::Call(gm::Instance(frog.Int()), dp, "instance_destroy");
    EXPECT_FALSE(found(res::object::oEnemy));
    Frames(1);
    EXPECT_TRUE(gm::FindsNone("collision_point", res::object::oEnemy));
}

// The steps' direct queries answer as their builtins through the table do: points and small
// rectangles on, beside and far off two frogs that overlap, one of them the asker, over targets
// and flags, and the nearest of each target to each point.
TEST_F(Runtime, DirectQueriesAnswerAsTheirBuiltinsDo) {
    StartWithProbes();
    CObjectInstance* dp = First(res::object::dp);
    CObjectInstance* left =
        gm::Instance(gm::Call(dp, dp, "instance_create", {100, 100, res::object::oFrog}).Int());
    CObjectInstance* right =
        gm::Instance(gm::Call(dp, dp, "instance_create", {106, 100, res::object::oFrog}).Int());
    ASSERT_TRUE(left && right);
    Frames(1);
    struct SCase {
        double x, y;
        int object;
        bool precise, notSelf;
        CObjectInstance* self;
    };
    const double far = 1e12, nan = std::nan("");
    const int leftId = gm::Id(left), rightId = gm::Id(right);
    using namespace res::object;
    const SCase cases[] = {
        {108, 108, oFrog, false, false, dp},        {108, 108, oEnemy, false, false, dp},
        {108, 108, -3, false, false, dp},           {108, 108, leftId, false, false, dp},
        {120, 108, leftId, false, false, dp},       {120, 108, rightId, true, false, dp},
        {102, 108, oFrog, false, true, left},       {120, 108, oFrog, false, true, right},
        {102, 108, -1, false, false, left},         {102, 108, -1, false, true, left},
        {108.5, 99.5, oFrog, true, false, dp},      {99.99, 108, oFrog, false, false, dp},
        {200, 200, oFrog, false, false, dp},        {108, 108, oLava, false, false, dp},
        {far, 108, oFrog, false, false, dp},        {nan, 108, oFrog, false, false, dp},
        {108, 108, res::object::dp, true, true, dp}};
    int found = 0;
    for (const SCase& c : cases) {
        const bool plain =
            gm::Call(c.self, dp, "collision_point", {c.x, c.y, c.object, c.precise, c.notSelf})
                .Truth();
        found += plain;
        EXPECT_EQ(gm::MeetsPoint(c.self, dp, c.x, c.y, c.object, c.precise, c.notSelf), plain)
            << c.x << ", " << c.y << " of " << c.object;
        if (!c.precise && !c.notSelf)
            EXPECT_EQ(gm::PointIn(c.self, dp, c.x, c.y, c.object), plain)
                << c.x << ", " << c.y << " of " << c.object;
        const double x1 = c.x - 3, y1 = c.y - 2, x2 = c.x + 1.5, y2 = c.y + 4;
        EXPECT_EQ(
            gm::PreciseRectangle(c.self, dp, x1, y1, x2, y2, c.object).Real(),
            gm::Call(c.self, dp, "collision_rectangle", {x1, y1, x2, y2, c.object, 1, 1}).Real())
            << c.x << ", " << c.y << " of " << c.object;
        EXPECT_EQ(gm::Nearest(c.self, dp, c.x, c.y, c.object).Real(),
                  gm::Call(c.self, dp, "instance_nearest", {c.x, c.y, c.object}).Real())
            << c.x << ", " << c.y << " of " << c.object;
    }
    EXPECT_GT(found, 3) << "the cases find something";
    EXPECT_LT(found, int(std::size(cases)) - 3) << "and miss";
}

// Markers opened while a test frame is measured, as (kind, index), and -1 for each close.
std::vector<std::pair<int, int>> g_markers;

// A builtin called directly is measured and named current as a call through the table is; a
// name no builtin has leaves both alone (its caller takes the table's call).
TEST_F(Runtime, ADirectBuiltinIsMarkedAsATableCallOfItIs) {
    StartWithProbes();
    CObjectInstance* dp = First(res::object::dp);
    const bool active = g_ProfilerActive;
    const auto begin = g_ProfileMarkerBegin;
    const auto end = g_ProfileMarkerEnd;
    g_ProfileMarkerBegin = [](int kind, int index) { g_markers.emplace_back(kind, index); };
    g_ProfileMarkerEnd = [] { g_markers.emplace_back(-1, -1); };
    g_ProfilerActive = true;
    g_markers.clear();
    gm::Call(dp, dp, "collision_line", {0, 0, 10, 10, res::object::oReserved460, 1, 1});
    const std::vector<std::pair<int, int>> byTable = g_markers;
    CurrentBuiltin = nullptr;
    g_markers.clear();
    {
        const gm::DirectBuiltin direct("collision_line");
        EXPECT_TRUE(direct.Bound());
        EXPECT_STREQ(CurrentBuiltin ? CurrentBuiltin->name : "", "collision_line");
    }
    const std::vector<std::pair<int, int>> byDirect = g_markers;
    g_markers.clear();
    {
        const gm::DirectBuiltin none("no_builtin_of_this_name");
        EXPECT_FALSE(none.Bound());
    }
    g_ProfilerActive = active;
    g_ProfileMarkerBegin = begin;
    g_ProfileMarkerEnd = end;
    // The table's call opens the builtin's marker first and closes it last (the query's own
    // sections lie between); the direct scope opens and closes the same one.
    ASSERT_GE(byTable.size(), 2u);
    EXPECT_EQ(byTable.front().first, kProfileBuiltin);
    EXPECT_EQ(byDirect, (std::vector<std::pair<int, int>>{byTable.front(), byTable.back()}));
    EXPECT_TRUE(g_markers.empty());
}

// A direct call's site keeps the builtin it found: each later pass names the same builtin
// current, a name no builtin has stays unbound on every pass, and after the game data is
// loaded again the site finds its builtin anew.
TEST_F(Runtime, ADirectBuiltinsSiteKeepsItsBuiltinUntilTheDataIsLoadedAgain) {
    const auto line = [] {
        const gm::DirectBuiltin direct("collision_line");
        return direct.Bound() && CurrentBuiltin ? std::string(CurrentBuiltin->name) : "";
    };
    const auto none = [] { return gm::DirectBuiltin("no_builtin_of_this_name").Bound(); };
    for (int run = 0; run < 2; ++run) {
        if (run > 0) Stop();
        StartWithProbes();
        for (int pass = 0; pass < 3; ++pass) {
            CurrentBuiltin = nullptr;
            EXPECT_EQ(line(), "collision_line") << "run " << run << ", pass " << pass;
            EXPECT_FALSE(none()) << "run " << run << ", pass " << pass;
        }
    }
}

}  // namespace
}  // namespace game_test
