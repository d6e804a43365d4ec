// The destroy and replace commands: instances of the named kinds around each origin (the
// issuing player, the other one, or every instance of named objects), inside an optional area
// and with an optional chance, removed or turned into another object, then a tally per kind.
#include <vector>

#include "game/chat/chat_objects.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using chat::Value;
using namespace chat;

// Removes or morphs instances in two layers. Front reads the typed words, resolves origins, kinds
// and replacement into rows 0, 1 and 2 of splitTable, then calls the inner script once per origin
// instance and kind. The inner scripts turn the remaining words into an SSelection and let
// SelectAndTreat apply it, returning a count that Front sums in comCounts. Those words are read
// from the global splitParts during each inner call, so nothing that runs in between may leave
// another text's words there.
struct SSelection {
    bool area = false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double chance = 1;  // a fraction
};

// The number words from `first` on, around the origin; vertical offsets count upward.
SSelection ReadSelection(int first, int count, double x, double y) {
    SSelection s;
    // The number of words left decides their meaning: one is a chance, two a point, three a point
    // and a chance, four a rectangle, five a rectangle and a chance. With none, every instance of
    // the kind is taken; words past the fifth are ignored.
    const int e = count - first;
    auto number = [first](int k) { return ToReal(Word(first + k)); };
    double chance = 100;
    if (e == 1) chance = number(0);
    if (e == 2 || e == 3) {
        s.area = true;
        // A point is a rectangle of no size. From an origin at (100, 200), "16 32 50" gives the
        // point (116, 168) and a chance of 0.5.
        s.x1 = s.x2 = x + number(0);
        s.y1 = s.y2 = y - number(1);
        if (e == 3) chance = number(2);
    }
    if (e >= 4) {
        s.area = true;
        s.x1 = x + number(0);
        s.y1 = y - number(1);
        s.x2 = x + number(2);
        s.y2 = y - number(3);
        if (e >= 5) chance = number(4);
    }
    s.chance = chance / 100;
    return s;
}

// Visits the instances of `kind` the selection takes; solid blocks' side effects stay off
// meanwhile, and the flag is put back as it was.
template <typename Treat>
void SelectAndTreat(CObjectInstance* self, CObjectInstance* other, const SSelection& s,
                    const Value& kind, Treat&& treat) {
    const Value saved = gm::Global("cleanSolids");
    gm::SetGlobal("cleanSolids", 1);
    // A chance of 0 or less visits nothing, but the flag is still restored below.
    if (Real_CompiledGt(s.chance, 0)) {
        gm::With(kind.Int(), self, other, [&](CObjectInstance* instance, CObjectInstance*) {
            const int id = gm::Id(instance);
            // The instance tests itself: the search is limited to its own id, and the last
            // argument, 0, keeps the caller from being excluded. The 0 before it compares bounding
            // boxes rather than pixels.
            if (s.area && !Real_CompiledEq(gm::Call(instance, self, "collision_rectangle",
                                                    {s.x1, s.y1, s.x2, s.y2, id, 0, 0})
                                               .Real(),
                                           id))
                return;
            // A random number is drawn only for instances inside the area and only when the chance
            // is below 1. Reordering these tests would change how many numbers the generator hands
            // out, and with it later random results.
            if (Real_CompiledLt(s.chance, 1) &&
                !Real_CompiledLt(gm::Call(instance, self, "random", {1}).Real(), s.chance))
                return;
            treat(instance, id);
        });
    }
    gm::SetGlobal("cleanSolids", saved);
}

VMValue* ComDestroy(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                    VMValue** args) {
    const SSelection s = ReadSelection(gm::Arg(argc, args, 0).Int(), gm::Arg(argc, args, 1).Int(),
                                       gm::ArgReal(argc, args, 3), gm::ArgReal(argc, args, 4));
    int destroyed = 0;
    SelectAndTreat(self, other, s, gm::Arg(argc, args, 2), [&](CObjectInstance* instance, int) {
        ++destroyed;
        gm::Call(instance, self, "instance_destroy");
    });
    return gm::Return(result, destroyed);
}

// The object a replacement names, or -1 when it names none or a controller no command may make.
double Replacement(CObjectInstance* self, CObjectInstance* other, const Value& word) {
    const Value found = gm::Script(self, other, res::script::object_find, {word});
    // A result that is not a number means that no object was found.
    if (!found.IsNumber() || IsSingleController(found.Real())) return -1;
    return found.Real();
}

VMValue* ComReplace(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                    VMValue** args) {
    const SSelection s = ReadSelection(gm::Arg(argc, args, 0).Int(), gm::Arg(argc, args, 1).Int(),
                                       gm::ArgReal(argc, args, 4), gm::ArgReal(argc, args, 5));
    const Value word = gm::Arg(argc, args, 3);
    // A "|" list picks anew for every instance; a single name is resolved once.
    const bool pickEach = word.IsString() && Real_CompiledGt(Pos("|", word), 0);
    // For a list, -1 is only a placeholder; the loop below picks for itself.
    const double once = pickEach ? -1 : Replacement(self, other, word);
    int replaced = 0;
    SelectAndTreat(self, other, s, gm::Arg(argc, args, 2), [&](CObjectInstance*, int id) {
        const double object = pickEach ? Replacement(self, other, word) : once;
        // An unusable pick leaves this instance as it is and goes on to the next.
        if (object < 0) return;
        const Value made = gm::Script(self, other, res::script::instance_morph, {id, object});
        // Getting the old id back means that nothing was exchanged, so it is not counted.
        if (!Real_CompiledEq(made.Real(), id)) ++replaced;
    });
    return gm::Return(result, replaced);
}

// The front of both families: words, origins, kinds and the tally lines.
Value Front(CObjectInstance* self, CObjectInstance* other, bool replace) {
    const double error = ErrorColour(self);
    const int w = SplitWords(self, other, Args(self));
    if (w == 0) return Add(self, other, "Not enough arguments.", error);
    int i = 0, origins = 1;
    const std::string form = Form(self);
    // In the "m" form the first word names the origin objects, so the kinds move to the second
    // word; otherwise the origin is a player and the kinds come first.
    if (form == "m") {
        origins = FindObjects(self, other, Word(0), 0, error);
        i = 1;
        if (origins == 0) return Value(0);
    } else {
        const double index = Index(self);
        // Player numbers start at 1 and indexes at 0. For "o", index 0 gives player 2 and index 1
        // gives player 1.
        const double player = FindPlayer(self, other, form == "o" ? 2 - index : 1 + index);
        if (!Truth(player)) return Value(0);
        // Stored where FindObjects puts the origins of the "m" form, so both forms share the loop
        // below.
        SetRow(0, 0, player);
    }
    if (i >= w) return Add(self, other, "Not enough arguments.", error);
    const int kinds = FindObjects(self, other, Word(i), 1, error);
    if (kinds == 0) return Value(0);
    // The kinds are copied out of the table, so the loops below do not depend on row 1 staying
    // unchanged while instances are removed.
    std::vector<Value> kind;
    for (int j = 0; j < kinds; ++j) {
        gm::SetGlobal("comCounts", 0, j);
        kind.push_back(Row(1, j));
    }
    Value replacement;
    if (replace) {
        if (i + 1 >= w) return Add(self, other, "Not enough arguments.", error);
        replacement = Word(i + 1);
        int found = FindObjects(self, other, replacement, 2, error);
        // Checked before anything is changed, so a replacement with no usable object stops the
        // whole command. The inner script still gets the typed word, not this filtered row, which
        // is why Replacement tests for controllers again.
        found = DropSingleControllers(self, other, 2, found, error);
        if (found == 0) return Value(0);
    }
    std::vector<Value> originList;
    for (int k = 0; k < origins; ++k)
        originList.push_back(Row(0, k));
    for (const Value& origin : originList) {
        gm::With(origin.Int(), self, other, [&](CObjectInstance* o, CObjectInstance*) {
            // The position is read before the first kind is treated, because the origin may itself
            // be among the instances removed.
            const double x = gm::GetReal(o, "x"), y = gm::GetReal(o, "y");
            for (int j = 0; j < kinds; ++j) {
                // The first selection word follows the kind, or the replacement when there is one.
                // "rock 50" passes 1 of 2 words and "rock gem 50" passes 2 of 3, leaving one word,
                // the chance, in both cases.
                const Value n = replace ? gm::Script(self, other, res::script::scrComReplace,
                                                     {i + 2, w, kind[size_t(j)], replacement, x, y})
                                        : gm::Script(self, other, res::script::scrComDestroy,
                                                     {i + 1, w, kind[size_t(j)], x, y});
                // Added up over all origins, so each kind gets one total.
                gm::SetGlobal("comCounts", gm::Plus(gm::Global("comCounts", j), n), j);
            }
        });
    }
    Value last;
    for (int j = 0; j < kinds; ++j) {
        const Value tag = gm::Script(self, other, res::script::object_get_tag, {kind[size_t(j)]});
        // A kind with a count of 0 is reported too.
        last = Add(self, other,
                   Format(self, other, replace ? "Replaced % of %" : "Destroyed % of %",
                          {gm::Global("comCounts", j), tag}),
                   Success(self));
    }
    return last;
}

VMValue* ComDestroyExt(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                       VMValue**) {
    return gm::Return(result, Front(self, other, false));
}
VMValue* ComReplaceExt(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                       VMValue**) {
    return gm::Return(result, Front(self, other, true));
}

}  // namespace

void Chat_RegisterDestroy(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrComDestroyExt", ComDestroyExt);
    table.AddScript("qvs_Script_scrComDestroy", ComDestroy);
    table.AddScript("qvs_Script_scrComReplaceExt", ComReplaceExt);
    table.AddScript("qvs_Script_scrComReplace", ComReplace);
}
