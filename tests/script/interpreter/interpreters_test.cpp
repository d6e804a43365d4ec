// Both interpreters on one table of programs: loops, switch, with, arrays, strings, scripts
// calling scripts; each program must give the same results on the bytecode (with and without
// its translation and fast steps) and the tree.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/code/constants.h"
#include "engine/script/interpreter/vm_fast.h"
#include "engine/script/script_table.h"
#include "tests/script/script_test_support.h"

namespace {

struct SExpect {
    const char* name;
    std::variant<double, const char*> value;
};
struct SProgram {
    const char* title;
    const char* text;
    std::vector<SExpect> expect;
    // Whole arrays as values (copied, passed, returned): the tree reads a variable without
    // index as its element 0 (TreeAccessWithoutIndexIsElementZero).
    bool bytecodeOnly = false;
};

const SProgram kPrograms[] = {
    {"local counter", "{ var i; i = 0; repeat (3) i += 2; x = i }", {{"x", 6.0}}},
    {"while with continue",
     "i = 0; s = 0; while (i < 5) { i += 1; if (i == 3) continue; s += i }",
     {{"s", 12.0}}},
    {"for with break",
     "s = 0; for (i = 0; i < 10; i += 1) { if (i == 4) break; s += i }",
     {{"s", 6.0}}},
    {"do until", "n = 0; do n += 3 until n > 10", {{"n", 12.0}}},
    {"repeat rounding",
     "a = 0; repeat (2.4) a += 1; b = 0; repeat (3) b += 1; c = 0; repeat (-1) c += 1",
     {{"a", 2.0}, {"b", 3.0}, {"c", 0.0}}},
    {"switch with continue",
     "s = 0; for (i = 0; i < 6; i += 1) { switch (i mod 3) { case 0: continue; case 1: s += 10; "
     "break; "
     "default: s += 1 } }",
     {{"s", 22.0}}},
    {"switch fall-through",
     "k = 1; r = 0; switch (k) { case 1: r += 1; case 2: r += 2; break; case 3: r += 4 }",
     {{"r", 3.0}}},
    {"default first",
     "k = 2; switch (k) { default: r = \"d\"; break; case 2: r = \"two\" }",
     {{"r", "d"}}},
    {"string case",
     "k = \"b\"; switch (k) { case \"a\": r = 1; break; case \"b\": r = 2; break }",
     {{"r", 2.0}}},
    {"continue in switch in repeat",
     "n = 0; repeat (1000) { switch (n) { default: n += 1; continue } }",
     {{"n", 1000.0}}},
    {"strings",
     "s = \"ab\" + 'cd'; t = \"\"; repeat (3) t += \"x\"; u = s + t",
     {{"u", "abcdxxx"}}},
    {"string builtin", "u = test_tag(\"q\") + test_tag('r')", {{"u", "<q><r>"}}},
    {"arrays", "a[0] = 1; a[1] = 2; a[2, 3] = 5; b = a[0] + a[1] + a[2, 3]", {{"b", 8.0}}},
    {"array in loop",
     "for (i = 0; i < 10; i += 1) sq[i] = i * i; t = 0; for (i = 0; i < 10; i += 1) t += sq[i]",
     {{"t", 285.0}}},
    {"exit", "x = 1; exit; x = 2", {{"x", 1.0}}},
    {"globals", "global.g = 5; globalvar h; h = 2; r = global.g + h", {{"r", 7.0}}},
    {"operators",
     "a = 1; b = 2; r = (a < b) and not (b == 4); q = 7 div b + 7 mod 3; w = 5 & 3 | 8; z = a << "
     "4; "
     "n = -a * 3; m = ~a; e = a = 1; f = a <> b",
     {{"r", 1.0},
      {"q", 4.0},
      {"w", 9.0},
      {"z", 16.0},
      {"n", -3.0},
      {"m", -2.0},
      {"e", 1.0},
      {"f", 1.0}}},
    {"compound", "v = 6; v -= 1; v *= 4; v /= 2; v |= 1; v &= 7; v ^= 2", {{"v", 1.0}}},
    {"builtin calls", "r = test_sum(1, 2, 3) + test_pair(test_sum(), 4)", {{"r", 10.0}}},
    {"nested loops",
     "t = 0; for (i = 0; i < 3; i += 1) for (j = 0; j < 3; j += 1) { if (j == 2) break; t += 1 }",
     {{"t", 6.0}}},
    {"if else",
     "if 0 then y = 1 else y = 2; if (1) { z = 3 } else { z = 4 }",
     {{"y", 2.0}, {"z", 3.0}}},
    {"scripts calling scripts", "r = sumsq(3, 4); k = countdown(5)", {{"r", 25.0}, {"k", 15.0}}},
    {"script sees self", "hp = 9; r = gethp()", {{"r", 9.0}}},
    {"updates of locals in place",
     "{ var i, s, t; s = \"\"; t = 0; for (i = 0; i < 40; i += 1) { s += \"ab\"; t += i; t -= 0.5; "
     "t *= 2; t /= 2 } u = s; v = t; w = i }",
     {{"u", "abababababababababababababababababababababababababababababababababababababababab"},
      {"v", 760.0},
      {"w", 40.0}}},
    // Code not compiled ahead of time calls script_execute as a form of its own.
    {"script_execute names the script by its first argument",
     "r = script_execute(0, 4); t = script_execute(5, \"ab\")",
     {{"r", 16.0}, {"t", "abab"}}},
    {"locals and arguments of each call",
     "r = fact(6); t = twice(\"ab\"); n = twice(2.5); c = pick(3, \"x\")",
     {{"r", 720.0}, {"t", "abab"}, {"n", 5.0}, {"c", "x"}}},
    {"indexed locals, instance and global arrays",
     "{ var a, i, j, t; for (i = 0; i < 3; i += 1) for (j = 0; j < 2; j += 1) { a[i, j] = i * 10 "
     "+ j; b[i, j] = a[i, j] + 0.5; global.c[j] = i; } t = 0; for (i = 0; i < 3; i += 1) t += "
     "a[i, 1] + b[i, 0]; x = t; g = global.c[1]; h = b[1]; a[5] = \"s\"; u = a[0, 5] + a[5]; v = "
     "a[0, 1] }",
     {{"x", 64.5}, {"g", 2.0}, {"h", 1.5}, {"u", "ss"}, {"v", 1.0}}},
    {"a callee's writes to argument globals end with it",
     "r = wrap(2); a = argument3",
     {{"r", 2.0}, {"a", 0.0}}},
    // A callee with a local of the same name, a return from inside a with, and a caller's
    // string arguments seen again after a nested call.
    {"calls inside with and with inside calls",
     "{ var k; k = 5; hp = 3; with (self) r = fact(3) + inwith(); q = k; s = hp; "
     "t = outer(\"a\", \"b\") }",
     {{"r", 20.0}, {"q", 5.0}, {"s", 4.0}, {"t", "abbb"}}},
    // Loops whose body is one update: by the counter, a constant, another local, the counter
    // itself, and an instance variable.
    {"loops of one update",
     "{ var i, s, t, u, k; s = 0; t = 1; u = 0; k = 2.5; for (i = 0; i < 10; i += 1) s += i; "
     "for (i = 0; i < 5; i += 1) t *= 3; for (i = 0; i < 4; i += 1) u -= k; "
     "for (i = 0; i < 10; i += 1) i += 1; d = i; hp = 0; for (i = 0; i < 7; i += 1) hp += i; "
     "a = s; b = t; c = u; e = hp }",
     {{"a", 45.0}, {"b", 243.0}, {"c", -10.0}, {"d", 10.0}, {"e", 21.0}}},
    {"updates by an element of an array",
     "{ var a, s, t; a[0] = 1; a[1] = 2; a[2] = \"x\"; s = 0; t = \"\"; for (i = 0; i < 2; i += 1) "
     "s += a[i]; t += a[2]; s *= a[s - 2]; b = s; c = t }",
     {{"b", 6.0}, {"c", "x"}}},
    {"one-argument calls of a string, an array and a computed value",
     "{ var w, l; w = \"ab\"; l[1] = 7; t = twice(w); f = second(l); n = twice(w + \"c\"); "
     "m = sq(sq(2) + 1); v = w }",
     {{"t", "abab"}, {"f", 7.0}, {"n", "abcabc"}, {"m", 25.0}, {"v", "ab"}},
     true},
    // The write into a shared array copies it first; the next column of a row goes in place.
    {"writes into an array two variables share",
     "{ var a, b, i; for (i = 0; i < 5; i += 1) a[1, i] = i; b = a; b[1, 1] = 9; b[1, 5] = 8; "
     "a[1, 5] = 7; a[1, 0] = \"s\"; x = a[1, 1]; y = b[1, 1]; z = b[1, 5]; w = a[1, 5]; "
     "v = b[1, 0]; u = a[1, 0] }",
     {{"x", 1.0}, {"y", 9.0}, {"z", 8.0}, {"w", 7.0}, {"v", 0.0}, {"u", "s"}},
     true},
    // Loops whose body is one indexed store or update by the counter: by a row's column, by a
    // single index, a counter the body also updates, and a row grown on the way with a pump
    // due within the loop.
    {"loops of one indexed store or update",
     "{ var a, r, q, big, i, j, k, s, t, u; for (i = 0; i < 3; i += 1) for (j = 0; j < 4; j += "
     "1) a[i, j] = i * j; s = 0; for (i = 0; i < 3; i += 1) for (j = 0; j < 4; j += 1) s += a[i, "
     "j]; for (j = 0; j < 5; j += 1) r[j] = j + 1; t = 0; for (j = 0; j < 5; j += 1) t += r[j]; "
     "for (j = 0; j < 8; j += 1) q[j] = 1; for (j = 0; j < 8; j += 1) j += q[j]; for (k = 0; k < "
     "5000; k += 1) big[k] = k * 1; u = 0; for (k = 0; k < 5000; k += 1) u += big[k]; x = s; y = "
     "t; z = j; w = u }",
     {{"x", 18.0}, {"y", 15.0}, {"z", 8.0}, {"w", 12497500.0}}},
    {"an argument returned or computed with a constant",
     "{ var l; l[0] = 4; a = same(\"s\"); c = same(l); d = c[0]; e = less(2.5); "
     "g = less(less(5)); h = countdown(3); k = same(less(1) < 1) }",
     {{"a", "s"}, {"d", 4.0}, {"e", 1.5}, {"g", 3.0}, {"h", 6.0}, {"k", 1.0}}},
};

class BothInterpreters : public ScriptEngineTest,
                         public ::testing::WithParamInterface<EInterpreter> {
protected:
    void SetUp() override {
        ScriptEngineTest::SetUp();
        UseInterpreter(GetParam());
        AddScripts({{"sq", "return argument0 * argument0"},
                    {"sumsq", "return sq(argument0) + sq(argument1)"},
                    {"countdown",
                     "if (argument0 <= 0) return 0; return argument0 + countdown(argument0 - 1)"},
                    {"gethp", "return hp"},
                    // The caller's local is read again after the nested call returns.
                    {"fact", "var k; k = argument0; if (k <= 1) return 1; return k * fact(k - 1)"},
                    {"twice", "return argument0 + argument0"},
                    {"same", "return argument0"},
                    {"less", "return argument0 - 1"},
                    {"second", "return argument0[1]"},
                    {"pick", "if (argument0 > 2) return argument1; return argument0 - 1"},
                    {"setarg", "argument3 = \"z\"; return argument0"},
                    {"wrap", "var q; q = setarg(argument0); return q + argument3"},
                    {"inwith", "with (self) { hp += 1; return hp + 10 }"},
                    {"outer", "var u; u = twice(argument1); return argument0 + u + argument1"},
                    {"addto", "total += argument0"},
                    {"mix", "a = a + b; p = c + d + e"}});
    }
    // The runtime compiler finds one extension function: the name, with id 3 and one argument.
    static void ResolveOneExtension(const char* name) {
        static std::string only;
        only = name;
        SFunctionResolvers resolvers;
        resolvers.findScript = Script_IndexOf;
        resolvers.compiledAheadOfTime = [] { return false; };
        resolvers.findExtension = [](const char* found) { return only == found ? 3 : -1; };
        resolvers.extensionArgCount = [](int id) { return id == 3 ? 1 : kFunctionArgCountUnknown; };
        Code_Function_SetResolvers(resolvers);
    }
};

TEST_P(BothInterpreters, TableOfPrograms) {
    for (const SProgram& program : kPrograms) {
        if (program.bytecodeOnly && GetParam() == EInterpreter::kTree) continue;
        room.reset();
        room = std::make_unique<FakeInstanceDirectory>();
        self = room->Add(100001, 0);
        Variable_InitGlobals();
        ASSERT_TRUE(Run(program.text)) << program.title << ": " << CodeErrorState.errorText;
        for (const SExpect& expect : program.expect) {
            if (std::holds_alternative<double>(expect.value))
                EXPECT_EQ(ReadReal(expect.name), std::get<double>(expect.value))
                    << program.title << " / " << expect.name;
            else
                EXPECT_EQ(ReadText(expect.name), std::get<const char*>(expect.value))
                    << program.title << " / " << expect.name;
        }
    }
}

TEST_P(BothInterpreters, WithVisitsEveryInstanceAndRestoresSelf) {
    FakeInstance* a = room->Add(100002, 1);
    FakeInstance* b = room->Add(100003, 1);
    FakeInstance* c = room->Add(100004, 2);
    VMValue three = Real(3), four = Real(4);
    Variable_SetInstanceVar(FakeInstanceDirectory::Handle(a), Code_Variable_Lookup("hp"),
                            ARRAY_NO_INDEX, &three);
    Variable_SetInstanceVar(FakeInstanceDirectory::Handle(b), Code_Variable_Lookup("hp"),
                            ARRAY_NO_INDEX, &four);
    ASSERT_TRUE(
        Run("total = 0; with (1) other.total += hp; with (all) seen = 1; with (100004) tag = 5; "
            "with (noone) never = 1; with (self) mine = 2; after = total"))
        << CodeErrorState.errorText;
    EXPECT_EQ(ReadReal("total"), 7.0);
    EXPECT_EQ(ReadReal("after"), 7.0);
    for (FakeInstance* instance : {self, a, b, c})
        EXPECT_EQ(ReadReal("seen", instance), 1.0);
    EXPECT_EQ(ReadReal("tag", c), 5.0);
    EXPECT_EQ(ReadReal("mine"), 2.0);
    EXPECT_EQ(ReadReal("tag", a), 0.0);
    // break leaves the with; continue goes on to the next instance.
    ASSERT_TRUE(
        Run("n = 0; with (all) { other.n += 1; break } m = 0; with (all) { if (id_mark == 0) "
            "continue; }"))
        << CodeErrorState.errorText;
    EXPECT_EQ(ReadReal("n"), 1.0);
}

// Object 3 with five instances and a descendant's (object 4), and an instance of object 7;
// the pending lists name instances the object's list holds already (visited once), one of
// another object, and (when `unlisted`) one of object 3 that only they hold.
class InstanceWork : public BothInterpreters {
protected:
    void SetUp() override {
        BothInterpreters::SetUp();
        holder = room->Add(100002, 7);
        for (int i = 0; i < 5; ++i)
            room->Add(100010 + i, 3);
        FakeInstance* child = room->Add(100020, 4, 0, false);
        room->objectLists.push_back({4, child});
        room->objectLists.push_back({3, child});
        room->objectChanges = {room->room[2], holder};
        room->activationChanges = {child};
        VMValue id = Real(100002);
        Variable_SetInstanceVar(Self(), Code_Variable_Lookup("t"), ARRAY_NO_INDEX, &id);
    }
    // Each instance's `tag`: its id less 100,000 (the fakes have no built-in variables).
    static void Tag(FakeInstance* instance) {
        VMValue tag = Real(instance->id - 100000);
        Variable_SetInstanceVar(FakeInstanceDirectory::Handle(instance),
                                Code_Variable_Lookup("tag"), ARRAY_NO_INDEX, &tag);
    }
    // test_drop(id, deactivate): marks the instance destroyed, or deactivated.
    static void Drop(VMValue* result, CObjectInstance*, CObjectInstance*, int, VMValue* args) {
        FakeInstance* instance = FakeInstanceDirectory::Of(
            Variable_InstanceDirectory()->FindById(static_cast<int32_t>(args[0].real)));
        (args[1].real != 0 ? instance->deactivated : instance->destroyed) = true;
        VMValue_SetReal(result, 0);
    }
    FakeInstance* holder = nullptr;
};

TEST_P(InstanceWork, WithOverInstancesAndObjectsAndInstanceVariablesOfCalledScripts) {
    Tag(room->room[5]);
    ASSERT_TRUE(
        Run("{ var i, k, s; t.total = 0; for (i = 0; i < 100; i += 1) with (t) addto(i); "
            "r6 = t.total; with (3) n = 0; for (k = 0; k < 50; k += 1) with (3) n += 1; s = 0; "
            "with (3) s += n; r7 = s; a = 0; b = 1; c = 2; d = 3; e = 4; "
            "for (i = 0; i < 100; i += 1) mix(); r8 = a; with (t) other.back = total + other.a; "
            "seen = 0; with (3) { other.seen += 1; mine = other.seen } with (all) count += 1; "
            "with (100013) other.one = tag }"))
        << CodeErrorState.errorText;
    EXPECT_EQ(ReadReal("r6"), 4950.0);
    EXPECT_EQ(ReadReal("total", holder), 4950.0);
    EXPECT_EQ(ReadReal("r7"), 300.0);  // six instances, fifty times
    EXPECT_EQ(ReadReal("r8"), 100.0);
    EXPECT_EQ(ReadReal("p"), 9.0);
    EXPECT_EQ(ReadReal("back"), 5050.0);
    EXPECT_EQ(ReadReal("seen"), 6.0);
    EXPECT_EQ(ReadReal("count", holder), 1.0);
    EXPECT_EQ(ReadReal("one"), 13.0);
    double mine = 0;
    for (FakeInstance* instance : room->room)
        if (instance->objectIndex == 3 || instance->objectIndex == 4)
            mine += ReadReal("mine", instance);
    EXPECT_EQ(mine, 21.0);  // 1 + 2 + ... + 6: each saw the count once
}

// Only b, bt and bf count towards the 4,096th branch that pumps the window's messages: the
// jumps of a with over many instances do not.
TEST_P(InstanceWork, OnlyBranchInstructionsCountTowardsThePump) {
    if (GetParam() == EInterpreter::kTree) GTEST_SKIP() << "the tree has no branch counter";
    static int pumps;
    SVMHooks hooks;
    hooks.pumpMessages = [] { ++pumps; };
    VM_SetHooks(hooks);
    pumps = 0;
    VM_BranchCounter = 4095;
    ASSERT_TRUE(Run("with (all) q = 1; with (noone) q = 2")) << CodeErrorState.errorText;
    EXPECT_EQ(pumps, 0);
    ASSERT_TRUE(Run("if (q == 1) q = 3")) << CodeErrorState.errorText;  // bf not taken
    EXPECT_EQ(pumps, 1);
    VM_SetHooks(SVMHooks{});
}

// The bytecode's order: the object's list (descendants included), then the pending lists'
// instances of the object not found yet; the last found is visited first.
TEST_P(InstanceWork, WithVisitsThePendingListsLastFoundFirst) {
    if (GetParam() == EInterpreter::kTree) GTEST_SKIP() << "the tree walks the object's list only";
    FakeInstance* pending = room->Add(100030, 3, 0, false);
    room->objectChanges.push_back(pending);
    room->room[3]->deactivated = true;  // 100011
    for (FakeInstance* instance : room->room)
        Tag(instance);
    ASSERT_TRUE(
        Run("o = 0; with (3) other.o = other.o * 100 + tag; q = 0; "
            "repeat (2) with (3) { if (tag == 12) break; other.q += 1 }"))
        << CodeErrorState.errorText;
    EXPECT_EQ(ReadReal("o"), 302014131210.0);
    EXPECT_EQ(ReadReal("q"), 8.0);  // 30, 20, 14, 13 before the break, twice
}

// A body that destroys or deactivates a later instance: the tree walks the list as it goes
// and passes over it when reached; the bytecode gathered its instances first and visits it.
TEST_P(InstanceWork, WithPassesOverInstancesAnEarlierBodyDropped) {
    Code_Function_Register("test_drop", Drop, 2);
    Tag(self);
    for (FakeInstance* instance : room->room)
        Tag(instance);
    ASSERT_TRUE(
        Run("o = 0; with (all) { seen = 1; other.o = other.o * 100 + tag; if (tag == 10) "
            "{ test_drop(100012, 0); test_drop(100013, 1) } } p = 0; with (3) { other.p = "
            "other.p * 100 + tag; if (tag == 10) test_drop(100020, 0); if (tag == 11) "
            "test_drop(100011, 0) }"))
        << CodeErrorState.errorText;
    FakeInstance* destroyed = room->room[4];  // 100012
    if (GetParam() != EInterpreter::kTree) {
        EXPECT_EQ(ReadReal("seen", destroyed), 1.0);
        return;
    }
    EXPECT_EQ(ReadReal("o"), 10210111420.0);  // 1, 2, 10, 11, 14, 20
    EXPECT_EQ(ReadReal("p"), 101114.0);       // 11 dropped itself; 12, 13 and 20 passed over
    EXPECT_NE(ReadReal("seen", destroyed), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Interpreters, InstanceWork,
                         ::testing::Values(EInterpreter::kBytecode, EInterpreter::kStoredWords,
                                           EInterpreter::kTree),
                         [](const auto& info) { return std::string(InterpreterName(info.param)); });

TEST_P(BothInterpreters, CallStatementResultAndExpressionCode) {
    CCode expression("test_sum(2, 3) * 2", true);
    ASSERT_TRUE(expression.Compile("expr"));
    VMValue result;
    VMValue_SetUndefined(&result);
    ASSERT_TRUE(Code_Run(Self(), Self(), &expression, &result));
    EXPECT_EQ(result.Kind(), KIND_REAL);
    EXPECT_EQ(result.real, 10.0);
    VMValue_Free(&result);
}

TEST_P(BothInterpreters, ExtensionFunctionsAreCalledByTheirId) {
    ResolveOneExtension("ext_twice");
    SVMHooks hooks;
    hooks.callExtension = [](int index, int argc, VMValue* args, VMValue* result) {
        if (index != 3 || argc != 1) return false;
        VMValue_SetReal(result, 2 * VMValue_AsNumber(&args[0], 0.0));
        return true;
    };
    // The tree calls through the path that is given self and other (and so can run an
    // extension function written as script code); here it tells itself apart by adding 100.
    static CObjectInstance* seenSelf;
    seenSelf = nullptr;
    hooks.callExtensionFor = [](int index, CObjectInstance* self, CObjectInstance*, int argc,
                                VMValue* args, VMValue* result) {
        if (index != 3 || argc != 1) return false;
        seenSelf = self;
        VMValue_SetReal(result, 100 + 2 * VMValue_AsNumber(&args[0], 0.0));
        return true;
    };
    VM_SetHooks(hooks);
    const bool ran = Run("r = ext_twice(21) + 1");
    VM_SetHooks(SVMHooks{});
    ASSERT_TRUE(ran) << CodeErrorState.errorText;
    const bool tree = GetParam() == EInterpreter::kTree;
    EXPECT_EQ(ReadReal("r"), tree ? 143.0 : 43.0);
    EXPECT_EQ(seenSelf, tree ? Self() : nullptr);
}

TEST_P(BothInterpreters, AFailedExtensionFunctionFailsOnlyTheTreeRun) {
    ResolveOneExtension("ext_fails");
    // As an extension function written as script code fails: its error recorded, false.
    SVMHooks hooks;
    hooks.callExtension = [](int, int, VMValue*, VMValue*) {
        Code_Error_SetCompileError("", 1, 0, "In extension function ext_fails");
        return false;
    };
    hooks.callExtensionFor = [](int index, CObjectInstance*, CObjectInstance*, int argc,
                                VMValue* args, VMValue* result) {
        return VM_CallExtension(index, argc, args, result);
    };
    VM_SetHooks(hooks);
    const bool ran = Run("r = 1; q = ext_fails(5); r = 2");
    VM_SetHooks(SVMHooks{});
    // The bytecode pushes the result whatever the call gave; the tree's run fails there.
    const bool tree = GetParam() == EInterpreter::kTree;
    EXPECT_EQ(ran, !tree);
    EXPECT_EQ(ReadReal("r"), tree ? 1.0 : 2.0);
    if (tree)
        EXPECT_NE(CodeErrorState.errorText.find("In extension function ext_fails"),
                  std::string::npos)
            << CodeErrorState.errorText;
}

TEST_P(BothInterpreters, ScriptExecuteRunsTheScriptItsFirstArgumentNames) {
    // As the runner wires it: a script's name without parentheses is its index.
    Code_Constant_SetAssetFinder(EConstantAssetKind::kScript, Script_IndexOf);
    ASSERT_TRUE(
        Run("x = script_execute(sq, 3); y = script_execute(pick, 3, 7); "
            "z = script_execute(countdown, 2)"))
        << CodeErrorState.errorText;
    EXPECT_EQ(ReadReal("x"), 9.0);
    EXPECT_EQ(ReadReal("y"), 7.0);
    EXPECT_EQ(ReadReal("z"), 3.0);
    // Naming no script is a failed call; the bytecode's failure is fatal, so only the tree's
    // recorded error is looked at here.
    if (GetParam() != EInterpreter::kTree) return;
    for (const char* text : {"q = script_execute()", "q = script_execute(-1, 2)"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Run(text));
        EXPECT_NE(CodeErrorState.errorText.find("call to non-existent script"), std::string::npos)
            << CodeErrorState.errorText;
    }
}

INSTANTIATE_TEST_SUITE_P(Interpreters, BothInterpreters,
                         ::testing::Values(EInterpreter::kBytecode, EInterpreter::kStoredWords,
                                           EInterpreter::kPlainBytecode, EInterpreter::kTree),
                         [](const auto& info) { return std::string(InterpreterName(info.param)); });

}  // namespace
