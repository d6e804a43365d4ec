// Every container read back from its own written text, and damaged texts refused without
// touching the container they are read into (a map takes any text as it reads).
#include <random>

#include "engine/code/vm_array.h"
#include "tests/support/ds_test_support.h"

namespace {

class DSRoundTrip : public DSTest {
protected:
    // Fills a container of the kind with reals, texts, an empty text and an array.
    double Filled(const std::string& kind) {
        VMValue arr = Undefined();
        VMValue t = Str("cell");
        Code_WriteIndexed(&arr, &t, 32002);
        VMValue_Free(&t);
        std::vector<VMValue> values;
        values.push_back(Real(-2.75));
        values.push_back(Str("t\x01xt"));
        values.push_back(Str(""));
        values.push_back(arr);
        const double id = Num(("ds_" + kind + "_create").c_str(),
                              kind == "grid" ? Reals({2, 2}) : std::vector<VMValue>{});
        for (size_t i = 0; i < values.size(); ++i) {
            const double n = static_cast<double>(i);
            std::vector<VMValue> args{Real(id)};
            std::string builtin;
            if (kind == "list") builtin = "ds_list_add";
            if (kind == "stack") builtin = "ds_stack_push";
            if (kind == "queue") builtin = "ds_queue_enqueue";
            if (kind == "priority") builtin = "ds_priority_add";
            if (kind == "map") builtin = "ds_map_add";
            if (kind == "grid") builtin = "ds_grid_set";
            if (kind == "map") args.push_back(Real(n));
            if (kind == "grid") {
                args.push_back(Real(static_cast<double>(i % 2)));
                args.push_back(Real(static_cast<double>(i / 2)));
            }
            args.push_back(values[i]);
            if (kind == "priority") args.push_back(Real(4 - n));
            VMValue r = Do(builtin.c_str(), std::move(args));
            VMValue_Free(&r);
        }
        return id;
    }
    std::string Write(const std::string& kind, double id) {
        VMValue r = Do(("ds_" + kind + "_write").c_str(), {Real(id)});
        std::string text = r.str ? r.str : "";
        VMValue_Free(&r);
        return text;
    }
    void Read(const std::string& kind, double id, const std::string& text) {
        VMValue r = Do(("ds_" + kind + "_read").c_str(), {Real(id), Str(text.c_str())});
        VMValue_Free(&r);
    }
};

const char* const kKinds[] = {"list", "stack", "queue", "priority", "grid", "map"};

TEST_F(DSRoundTrip, ReadOfWriteReproducesEveryKind) {
    for (const char* kind : kKinds) {
        const double source = Filled(kind);
        const std::string text = Write(kind, source);
        const double copy =
            Num(("ds_" + std::string(kind) + "_create").c_str(),
                std::string(kind) == "grid" ? Reals({1, 1}) : std::vector<VMValue>{});
        Read(kind, copy, text);
        // The map form keeps only reals and texts; the others keep arrays too.
        EXPECT_EQ(Write(kind, copy), text) << kind;
    }
    const double empty = Num("ds_list_create", {});
    EXPECT_EQ(Write("list", empty), "2D01000000000000");
}

TEST_F(DSRoundTrip, ArraysComeBackAsNewCopies) {
    const double source = Filled("list");
    const double copy = Num("ds_list_create", {});
    Read("list", copy, Write("list", source));
    VMValue a = Do("ds_list_find_value", {Real(source), Real(3)});
    VMValue b = Do("ds_list_find_value", {Real(copy), Real(3)});
    ASSERT_EQ(b.kind, KIND_ARRAY);
    EXPECT_NE(a.arr, b.arr);
    EXPECT_EQ(TextOf(a), TextOf(b));
    VMValue_Free(&a);
    VMValue_Free(&b);
}

// A few thousand mutations of each written text: every one is either refused, leaving the
// container as it was, or read whole; nothing crashes or leaks.
TEST_F(DSRoundTrip, DamagedTextsAreRefusedWithoutTouchingTheContainer) {
    std::mt19937 random(12345);
    const char digits[] = "0123456789ABCDEFx:,-";
    for (const char* kind : kKinds) {
        const std::string text = Write(kind, Filled(kind));
        const double target = Filled(kind);
        const std::string before = Write(kind, target);
        int refused = 0;
        for (int round = 0; round < 700; ++round) {
            std::string damaged = text;
            const int edits = 1 + static_cast<int>(random() % 3);
            for (int e = 0; e < edits && !damaged.empty(); ++e) {
                const size_t at = random() % damaged.size();
                switch (random() % 3) {
                    case 0:
                        damaged[at] = digits[random() % (sizeof digits - 1)];
                        break;
                    case 1:
                        damaged.erase(at, 1 + random() % 8);
                        break;
                    default:
                        damaged.resize(at);
                        break;
                }
            }
            Read(kind, target, damaged);
            const std::string after = Write(kind, target);
            if (after == before) {
                ++refused;
                continue;
            }
            // Accepted: the container holds a whole, writable form; put the original back.
            Read(kind, target, before);
            ASSERT_EQ(Write(kind, target), before) << kind;
        }
        // A map's text form has no length words to check: any text reads as some map, so
        // a damaged one is taken as it reads and only has to leave a writable map.
        if (std::string(kind) != "map") EXPECT_GT(refused, 350) << kind;
    }
}

}  // namespace
