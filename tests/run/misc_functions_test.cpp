// The event and named-variable builtins of the misc group over doubles of the dispatcher
// and the variable module.
#include "engine/run/misc_functions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/event_context.h"
#include "engine/object/event_functions.h"
#include "engine/platform/console_log.h"
#include "engine/run/named_variable_functions.h"
#include "tests/code/builtin_call.h"
#include "tests/code/value_test_support.h"

namespace {

// ---- the dispatcher double: objects 0 (A) <- 1 (B) <- 2 (C), 3 without a parent.
struct SPerformed {
    // Tells which of the two dispatcher hooks was called, so an instance event cannot pass for an
    // object event with the same numbers.
    bool byObject;
    int object;  // -1 for an instance event
    int type;
    int number;
    CObjectInstance* self = nullptr;
    CObjectInstance* other = nullptr;
    // The defaulted comparison covers the two instance pointers as well, so a builtin that swapped
    // self and other would fail.
    bool operator==(const SPerformed&) const = default;
};
std::vector<SPerformed> g_performed;

void PerformInstance(CObjectInstance* self, CObjectInstance* other, int type, int number) {
    g_performed.push_back({false, -1, type, number, self, other});
}
void PerformObject(CObjectInstance* self, CObjectInstance* other, int object, int type,
                   int number) {
    g_performed.push_back({true, object, type, number, self, other});
}
bool ObjectIsDefined(int object) {
    return object >= 0 && object <= 3;
}
int ObjectParent(int object) {
    // Object 1 gives 0 and object 2 gives 1. Everything else, including 0 and 3, gives -1 for no
    // parent.
    return object == 1 || object == 2 ? object - 1 : -1;
}

// ---- the variable-module double: ids by name ("x" is a built-in variable), one global
// list and one instance list keyed by (id, index).
bool g_unsetIsError = false;
std::vector<std::string> g_names;
std::map<std::pair<int, int>, double> g_globals;
std::map<std::pair<int, int>, double> g_locals;
// The id lies well below the 100000 where ordinary names start, so the two kinds cannot collide.
constexpr int kBuiltinX = 7;

// An unknown name is added and gets 100000 plus its position, so the first is 100000 and the
// second 100001. Asking again returns the same id, which lets a test call this to learn the id a
// builtin used.
int Lookup(const char* name) {
    if (std::string(name) == "x") return kBuiltinX;
    for (size_t i = 0; i < g_names.size(); ++i)
        if (g_names[i] == name) return 100000 + static_cast<int>(i);
    g_names.push_back(name);
    return 100000 + static_cast<int>(g_names.size()) - 1;
}
// The old content of out is freed before it is overwritten. An unset variable reads as 0 with a
// true return, or, when unset counts as an error, as a conspicuous number with a false return.
bool Get(std::map<std::pair<int, int>, double>& list, int id, int index, VMValue* out) {
    VMValue_Free(out);
    const auto found = list.find({id, index});
    if (found != list.end()) {
        VMValue_SetReal(out, found->second);
        return true;
    }
    VMValue_SetReal(out, g_unsetIsError ? 12345678.9 : 0.0);
    return !g_unsetIsError;
}
bool GetGlobal(int32_t id, int32_t index, VMValue* out) {
    return Get(g_globals, id, index, out);
}
void SetGlobal(int32_t id, int32_t index, VMValue* in) {
    // The double keeps just the real part of a value, so the tests store numbers.
    g_globals[{id, index}] = in->real;
}
bool GetLocal(CObjectInstance*, int32_t id, int32_t index, VMValue* out) {
    return Get(g_locals, id, index, out);
}
// The instance is ignored and all locals share one list. The tests can tell local from global
// here, but not one instance from another.
bool SetLocal(CObjectInstance*, int32_t id, int32_t index, VMValue* in) {
    g_locals[{id, index}] = in->real;
    return true;
}

class MiscFunctionsTest : public ValueTest {
protected:
    void SetUp() override {
        // The registry is emptied before the misc group registers, so the calls below reach this
        // group's builtins and none left by an earlier test.
        Code_Function_FreeAll();
        Code_Function_SetResolvers({});
        Code_Error_Reset();
        Code_Error_SetDisplay(false);
        InitMiscFunctions();
        // The hooks put the doubles in place of the dispatcher and the variable module. The
        // recorders are file-wide and outlive a test, which is why they are cleared right after.
        Event_SetFunctionHooks({PerformInstance, PerformObject, ObjectIsDefined, ObjectParent});
        NamedVariable_SetHooks({Lookup, GetGlobal, SetGlobal, GetLocal, SetLocal});
        g_performed.clear();
        g_names.clear();
        g_globals.clear();
        g_locals.clear();
        g_unsetIsError = false;
        // The sink writes into this fixture object, so TearDown has to put the previous one back
        // before the object is gone.
        previousSink_ = DebugConsole().SetSink([this](std::string_view line) { log_ += line; });
        DebugConsole().SetEchoToStdout(false);
        ValueTest::SetUp();
    }
    void TearDown() override {
        ValueTest::TearDown();
        Event_SetFunctionHooks({});
        NamedVariable_SetHooks({});
        Code_Function_FreeAll();
        Code_Error_Reset();
        Code_Error_SetDisplay(true);
        // The running event is global state that the event_inherited test writes to.
        Event_CurrentObject = Event_CurrentType = Event_CurrentNumber = 0;
        DebugConsole().SetSink(previousSink_);
        DebugConsole().SetEchoToStdout(true);
    }
    // Frees the arguments after the call.
    VMValue Call(const char* name, std::vector<VMValue> args) {
        // The addresses are taken once the argument list is complete. Adding to args afterwards
        // could move its elements and leave these pointers dangling.
        std::vector<VMValue*> pointers;
        for (VMValue& a : args)
            pointers.push_back(&a);
        const VMValue result = CallBuiltin(name, pointers, self_, other_);
        for (VMValue& a : args)
            VMValue_Free(&a);
        return result;
    }
    // Two plain integers lend their addresses as instances. The pointers are compared and passed
    // on but must not be read through, and they are separate so that self and other differ.
    int selfRecord_ = 0, otherRecord_ = 0;
    CObjectInstance* self_ = reinterpret_cast<CObjectInstance*>(&selfRecord_);
    CObjectInstance* other_ = reinterpret_cast<CObjectInstance*>(&otherRecord_);
    std::string log_;

private:
    TConsole::Sink previousSink_;
};

TEST_F(MiscFunctionsTest, EventBuiltinsRoundTheirArgumentsAndPassSelfAndOther) {
    // A user event n is performed as type 7, number 10 + n, so 3 becomes 13. Halves round to the
    // even neighbour: 2.5 becomes 2 and gives 12, while 3.5 becomes 4.
    const struct {
        const char* name;
        std::vector<double> args;
        SPerformed performed;
    } cases[] = {
        {"event_user", {3}, {false, -1, 7, 13}},
        {"event_user", {2.5}, {false, -1, 7, 12}},  // ties to even
        {"event_perform", {3, 0}, {false, -1, 3, 0}},
        {"event_perform", {2.5, 3.5}, {false, -1, 2, 4}},
        {"event_perform_object", {5, 8, 64}, {true, 5, 8, 64}},
    };
    for (const auto& c : cases) {
        g_performed.clear();
        std::vector<VMValue> args;
        for (double a : c.args)
            args.push_back(Real(a));
        const VMValue result = Call(c.name, args);
        EXPECT_EQ(result.kind, KIND_UNDEFINED) << c.name;
        SPerformed expected = c.performed;
        expected.self = self_;
        expected.other = other_;
        // The count is asserted before the first entry is read, since indexing an empty vector is
        // undefined.
        ASSERT_EQ(g_performed.size(), 1u) << c.name;
        EXPECT_EQ(g_performed[0], expected) << c.name;
    }
    // Each call is one argument short.
    g_performed.clear();
    Call("event_perform", {Real(3)});
    Call("event_perform_object", {Real(1), Real(2)});
    EXPECT_TRUE(g_performed.empty()) << "short calls perform nothing";
}

TEST_F(MiscFunctionsTest, EventInheritedPerformsTheParentsVersionOfTheRunningEvent) {
    Event_CurrentType = 0;
    Event_CurrentNumber = 0;
    const struct {
        int current;
        bool performs;
        int parent;
    } cases[] = {
        {2, true, 1},    // C's Create: the dispatcher searches on from B
        {1, true, 0},    // B's: from A
        {0, false, 0},   // A has no parent
        {3, false, 0},   // no parent
        {42, false, 0},  // no such object
        {-1, false, 0},
    };
    for (const auto& c : cases) {
        g_performed.clear();
        Event_CurrentObject = c.current;
        Call("event_inherited", {});
        ASSERT_EQ(g_performed.size(), c.performs ? 1u : 0u) << c.current;
        if (c.performs) {
            // The object passed on is the parent, while self and other stay those of the caller.
            EXPECT_EQ(g_performed[0], (SPerformed{true, c.parent, 0, 0, self_, other_}));
        }
    }
    // The table above ran with type and number 0, which a builtin that ignored the running event
    // could also produce. Type 3 and number 2 show that both are taken from it.
    Event_CurrentObject = 2;
    Event_CurrentType = 3;
    Event_CurrentNumber = 2;
    g_performed.clear();
    Call("event_inherited", {});
    EXPECT_EQ(g_performed.at(0), (SPerformed{true, 1, 3, 2, self_, other_}));
}

TEST_F(MiscFunctionsTest, GlobalVariablesByNameAndElement) {
    Call("variable_global_set", {Str("lives"), Real(3)});
    EXPECT_EQ(Call("variable_global_get", {Str("lives")}).real, 3);
    Call("variable_global_array2_set", {Str("grid"), Real(2), Real(5), Real(9)});
    // The two indexes are folded into one: 2 * 32000 + 5 = 64005.
    EXPECT_EQ(g_globals.count({Lookup("grid"), 64005}), 1u) << "row * 32000 + column";
    EXPECT_EQ(Call("variable_global_array2_get", {Str("grid"), Real(2), Real(5)}).real, 9);
    Call("variable_global_array_set", {Str("row"), Real(-1), Real(4)});
    // The limit applies at the upper end alone: -1 is used as it stands.
    EXPECT_EQ(g_globals.count({Lookup("row"), -1}), 1u) << "negative indices pass on";
    EXPECT_EQ(Call("variable_global_array_get", {Str("row"), Real(-1)}).real, 4);
    EXPECT_EQ(g_locals.size(), 0u);
    // A built-in variable's name only keys the global list.
    Call("variable_global_set", {Str("x"), Real(1)});
    // A variable without an index is stored at element 0.
    EXPECT_EQ(g_globals.count({kBuiltinX, 0}), 1u);
}

TEST_F(MiscFunctionsTest, IndexesOf32000AndMoreAreReportedAndNothingIsTouched) {
    // Row and column are each checked. Without the limit, row 0 column 32000 would fold to 32000,
    // the same element as row 1 column 0.
    const struct {
        const char* name;
        std::vector<double> args;
    } cases[] = {
        {"variable_global_array_get", {32000}},
        {"variable_global_array_set", {32000, 1}},
        {"variable_global_array2_get", {0, 32000}},
        {"variable_local_array2_set", {32000, 0, 1}},
    };
    for (const auto& c : cases) {
        log_.clear();
        // Fresh arguments are built for each case because Call frees the ones it is given.
        std::vector<VMValue> args{Str("a")};
        for (double a : c.args)
            args.push_back(Real(a));
        const VMValue result = Call(c.name, args);
        EXPECT_EQ(result.kind, KIND_UNDEFINED) << c.name;
        EXPECT_NE(log_.find("Array index >= 32000"), std::string::npos) << c.name;
    }
    EXPECT_TRUE(g_globals.empty());
    EXPECT_TRUE(g_locals.empty());
    log_.clear();
    // 31999 is the last index allowed and must pass without a word in the log.
    Call("variable_global_array_set", {Str("a"), Real(31999), Real(1)});
    EXPECT_EQ(log_, "");
}

TEST_F(MiscFunctionsTest, ExistsFollowsTheUnsetVariableRule) {
    // Existence is judged by whether reading the variable succeeds. When unset variables read as
    // 0, a name that was never set therefore counts as existing.
    for (bool unsetIsError : {false, true}) {
        g_unsetIsError = unsetIsError;
        // Clearing the names makes the count below cover this round's lookup alone.
        g_names.clear();
        const VMValue result = Call("variable_global_exists", {Str("never_set")});
        EXPECT_EQ(result.kind, KIND_REAL);
        EXPECT_EQ(result.real, unsetIsError ? 0 : 1);
        EXPECT_EQ(g_names.size(), 1u) << "the lookup adds the name";
    }
    // With unset as an error the answer becomes useful: a variable that was set gives 1 and one
    // that was not gives 0.
    g_unsetIsError = true;
    Call("variable_local_set", {Str("here"), Real(1)});
    EXPECT_EQ(Call("variable_local_exists", {Str("here")}).real, 1);
    EXPECT_EQ(Call("variable_local_exists", {Str("elsewhere")}).real, 0);
}

TEST_F(MiscFunctionsTest, LocalVariablesGoToTheSelfInstance) {
    Call("variable_local_set", {Str("x"), Real(10)});
    EXPECT_EQ(g_locals.count({kBuiltinX, 0}), 1u) << "x reaches the built-in variable's id";
    EXPECT_EQ(Call("variable_local_get", {Str("x")}).real, 10);
    Call("variable_local_array_set", {Str("hp"), Real(2.5), Real(7)});
    EXPECT_EQ(g_locals.count({Lookup("hp"), 2}), 1u) << "the index rounds ties to even";
    EXPECT_TRUE(g_globals.empty());
}

TEST_F(MiscFunctionsTest, ANameThatIsNoTextIsTheArgumentKindError) {
    Code_Error_SetDisplay(false);
    // A wrong kind of name ends the program with code 3, so each call runs in a child process. A
    // number and an undefined value are both refused.
    EXPECT_EXIT(Call("variable_global_set", {Real(5), Real(1)}), ::testing::ExitedWithCode(3), "");
    EXPECT_EXIT(Call("variable_local_exists", {Undefined()}), ::testing::ExitedWithCode(3), "");
    Code_Error_SetDisplay(true);
    EXPECT_TRUE(g_globals.empty());
}

}  // namespace
