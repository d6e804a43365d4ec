// The external library builtins over a shared object built by the test build.
#include "engine/extension/extension_functions.h"

#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/console_log.h"

#include "engine/base/command_line.h"
#include "engine/extension/dll_call.h"
#include "tests/path/builtin_test_support.h"
#include "tests/test_paths.h"

namespace {

// Drives the external_define, external_call and external_free builtins against a real shared
// library, from script values down to native calls and back. A definition yields a numeric id, and
// later calls pass that id first, so each test defines before it calls. Definitions, command line
// options and callback hooks are global state, which the fixture clears around every test. The
// cases cover argument passing, freeing, the folder restriction, refused definitions and the
// callbacks made on registration.
const char* const kLibrary = DELVANIX_TEST_EXTLIB;

// Tests rely on a clean definition table: several expect the first id to be exactly 0, or the
// definition count to be 0 after refused definitions.
class ExternalFunctionsTest : public BuiltinTest {
protected:
    ExternalFunctionsTest() : BuiltinTest(External_RegisterFunctions) {}
    void SetUp() override {
        DLL_FreeAll();
        CommandLine_Options() = SCommandLineOptions{};
        BuiltinTest::SetUp();
    }
    void TearDown() override {
        DLL_FreeAll();
        // Hooks outlive the test that installs them unless replaced, so an empty set is put back
        // here.
        DLL_SetCallbackHooks({});
        CommandLine_Options() = SCommandLineOptions{};
        BuiltinTest::TearDown();
    }

    // external_define(library, name, call type 0, result type, n, types...).
    double Define(const char* library, const char* name, int resultType, std::vector<int> types) {
        // The count goes in front of the types, so Define(kLibrary, "sample_add", 0, {0, 0}) sends
        // seven values: library, name, 0, 0, 2, 0, 0. Type 0 stands for a real and 1 for a string.
        std::vector<VMValue> args = {Str(library), Str(name), Real(0), Real(resultType),
                                     Real(static_cast<double>(types.size()))};
        for (int t : types)
            args.push_back(Real(t));
        VMValue result = Call("external_define", std::move(args));
        EXPECT_EQ(result.kind, KIND_REAL);
        return result.real;
    }
    // Takes the id as the first value, then the arguments. The number is copied out before the
    // result is freed. Since a refused call also gives real 0, tests of a working call expect a
    // nonzero answer.
    double CallReal(std::vector<VMValue> args) {
        VMValue result = Call("external_call", std::move(args));
        EXPECT_EQ(result.kind, KIND_REAL);
        const double value = result.real;
        VMValue_Free(&result);
        return value;
    }
};

TEST_F(ExternalFunctionsTest, UndefinedIdsAndMismatchedCallsReturnRealZero) {
    // Nothing is defined yet, so ids 0, 3 and -1 are all unknown. Each gives real 0, whatever
    // arguments follow.
    EXPECT_EQ(CallReal({Real(0)}), 0.0);
    EXPECT_EQ(CallReal({Real(3), Str("text"), Real(2)}), 0.0);
    EXPECT_EQ(CallReal({Real(-1)}), 0.0);
    // The numbered call form counts only the arguments after the id, here two.
    VMValue result = Call("external_call2", {Real(0), Real(1), Real(2)});
    EXPECT_EQ(result.kind, KIND_REAL);
    EXPECT_EQ(result.real, 0.0);

    // A definition, then a call with one argument too many and one with seventeen.
    const double id = Define(kLibrary, "sample_add", 0, {0, 0});
    EXPECT_EQ(CallReal({Real(id), Real(2), Real(3)}), 5.0);
    EXPECT_EQ(CallReal({Real(id), Real(2), Real(3), Real(4)}), 0.0);
    // Seventeen arguments are one above the limit of 16, and also don't match the two that were
    // defined.
    std::vector<VMValue> many = {Real(id)};
    for (int i = 0; i < 17; ++i)
        many.push_back(Real(i));
    EXPECT_EQ(CallReal(std::move(many)), 0.0);
}

TEST_F(ExternalFunctionsTest, DefinesAndCallsRealTextAndMixedFunctions) {
    const double add = Define(kLibrary, "sample_add", 0, {0, 0});
    // The same function may be defined twice. Each definition gets its own id, and both stay
    // callable.
    const double again = Define(kLibrary, "sample_add", 2, {2, 2});  // type 2 counts as real
    EXPECT_EQ(add, 0.0);
    EXPECT_EQ(again, 1.0);  // ids are consecutive, the library loaded once
    EXPECT_EQ(CallReal({Real(again), Real(1.25), Real(-4)}), -2.75);

    const double greet = Define(kLibrary, "sample_greet", 1, {1});
    EXPECT_EQ(CallText("external_call", {Real(greet), Str("delver")}), "Hello, delver");
    // A value of the other kind is passed as the empty text, never as an address.
    EXPECT_EQ(CallText("external_call1", {Real(greet), Real(12)}), "Hello, ");

    const double mixed = Define(kLibrary, "sample_mixed", 0, {1, 0, 1});
    // Both results fit the first text's length times the real, plus the last text's length: 3 * 2
    // + 2 = 8. In the next call the text "2" isn't converted to a number, and 3 * 0 + 2 = 2.
    EXPECT_EQ(CallReal({Real(mixed), Str("abc"), Real(2), Str("xy")}), 8.0);
    EXPECT_EQ(CallReal({Real(mixed), Str("abc"), Str("2"), Str("xy")}), 2.0);

    // The numbered forms: external_define1(library, name, argument type, result type).
    VMValue numbered =
        Call("external_define1", {Str(kLibrary), Str("sample_greet"), Real(1), Real(1)});
    EXPECT_EQ(CallText("external_call1", {Real(numbered.real), Str("you")}), "Hello, you");

    const double none = Define(kLibrary, "sample_no_text", 1, {});
    VMValue noText = Call("external_call0", {Real(none)});
    // A null text from the library keeps the string kind with a null pointer, so code that reads
    // such a result must check the pointer.
    EXPECT_EQ(noText.kind, KIND_STRING);
    EXPECT_EQ(noText.str, nullptr);
}

TEST_F(ExternalFunctionsTest, SixteenRealsReachTheirPlaces) {
    const double sum = Define(kLibrary, "sample_sum16", 0, std::vector<int>(16, 0));
    // Stops here on a failed definition, because a call with id -1 would only give 0 and hide the
    // cause.
    ASSERT_GE(sum, 0.0);
    std::vector<VMValue> args = {Real(sum)};
    double expected = 0;
    for (int i = 0; i < 16; ++i) {
        args.push_back(Real(i + 1));
        // Every value equals its one-based place, so the total is 1 + 4 + 9 and so on up to 256,
        // which is 1496.
        expected += (i + 1) * (i + 1);
    }
    EXPECT_EQ(CallReal(std::move(args)), expected);
    // external_define8 takes library, name and result type; eight reals.
    EXPECT_GE(Call("external_define8", {Str(kLibrary), Str("sample_add"), Real(0)}).real, 0.0);
}

// Two definitions share one library. Freeing it by path must disable both, though their ids remain
// taken.
TEST_F(ExternalFunctionsTest, FreeDisablesEveryDefinitionOfTheLibrary) {
    const double a = Define(kLibrary, "sample_add", 0, {0, 0});
    const double b = Define(kLibrary, "sample_greet", 1, {1});
    VMValue freed = Call("external_free", {Str(kLibrary)});
    EXPECT_EQ(freed.kind, KIND_UNDEFINED);
    EXPECT_EQ(CallReal({Real(a), Real(1), Real(2)}), 0.0);
    VMValue text = Call("external_call", {Real(b), Str("x")});
    // The definition has a string result, but a disabled one answers with real 0 and not with an
    // empty string.
    EXPECT_EQ(text.kind, KIND_REAL);
    EXPECT_EQ(text.real, 0.0);
    // Defining again loads it again.
    const double c = Define(kLibrary, "sample_add", 0, {0, 0});
    // Ids 0 and 1 aren't reused after the free, so an old id can't silently reach a newer
    // function.
    EXPECT_EQ(c, 2.0);
    EXPECT_EQ(CallReal({Real(c), Real(1), Real(2)}), 3.0);
}

// A library defined by its bare name is found in the program folder, and only its full path
// frees it: the bare name names no loaded library.
TEST_F(ExternalFunctionsTest, BareNameIsFoundInTheProgramFolderAndFreedByItsFullPath) {
    const double id = Define(DELVANIX_TEST_EXTLIB_NAME, "sample_add", 0, {0, 0});
    ASSERT_EQ(id, 0.0);
    EXPECT_EQ(CallReal({Real(id), Real(1), Real(1)}), 2.0);
    Call("external_free", {Str(DELVANIX_TEST_EXTLIB_NAME)});
    EXPECT_EQ(CallReal({Real(id), Real(1), Real(1)}), 2.0);
    Call("external_free", {Str(kLibrary)});
    EXPECT_EQ(CallReal({Real(id), Real(1), Real(1)}), 0.0);
}

TEST_F(ExternalFunctionsTest, LibrariesOutsideTheProgramFolderAreRefusedWithALine) {
    namespace fs = std::filesystem;
    // The process id in the folder name keeps test runs at the same time from sharing the folder.
    const fs::path outside =
        fs::temp_directory_path() / ("delvanix-extlib-" + std::to_string(getpid()));
    fs::create_directories(outside);
    const fs::path copy = outside / DELVANIX_TEST_EXTLIB_NAME;
    fs::copy_file(kLibrary, copy, fs::copy_options::overwrite_existing);
    // The link lies in the program folder but leads to the copy outside, so looking only at the
    // link's own location would wrongly accept it.
    const fs::path link = fs::path(kLibrary).parent_path() / "delvanix-extlib-link.so";
    // Clears a link left by an interrupted run, since create_symlink throws when the name already
    // exists.
    fs::remove(link);
    fs::create_symlink(copy, link);

    std::string logged;
    // The sink holds a reference to the local string, so the previous sink has to be restored
    // before this test returns.
    TConsole::Sink previous =
        DebugConsole().SetSink([&logged](std::string_view line) { logged.append(line); });
    const std::string relativeOut = std::string("../") + DELVANIX_TEST_EXTLIB_NAME;
    for (const std::string& name :
         {copy.string(), std::string("libm.so.6"), std::string("/lib/x86_64-linux-gnu/libm.so.6"),
          link.filename().string(), relativeOut}) {
        // Log and error state start fresh for each name, so a message from one pass can't satisfy
        // the checks of the next.
        logged.clear();
        Code_Error_Reset();
        Code_Error_SetDisplay(false);
        VMValue result = Call("external_define", {Str(name.c_str()), Str("sample_add"), Real(0),
                                                  Real(0), Real(2), Real(0), Real(0)});
        EXPECT_EQ(result.real, -1.0) << name;
        EXPECT_TRUE(LastErrorHas("Error defining an external function.")) << name;
        EXPECT_NE(logged.find("\"" + name + "\" is not a library in the program folder"),
                  std::string::npos)
            << name << ": " << logged;
    }
    DebugConsole().SetSink(std::move(previous));
    // None of the five refusals may leave a definition behind. The definitions that follow show
    // that the same library loads from inside the folder.
    EXPECT_EQ(DLL_DefinitionCount(), 0);

    // Inside the folder it loads, by bare name and by absolute path.
    EXPECT_EQ(CallReal({Real(Define(DELVANIX_TEST_EXTLIB_NAME, "sample_add", 0, {0, 0})), Real(2),
                        Real(2)}),
              4.0);
    EXPECT_EQ(CallReal({Real(Define(kLibrary, "sample_add", 0, {0, 0})), Real(3), Real(3)}), 6.0);
    fs::remove(link);
    fs::remove_all(outside);
}

TEST_F(ExternalFunctionsTest, NoExternalCallsOptionReturnsAtOnce) {
    const double id = Define(kLibrary, "sample_add", 0, {0, 0});
    // Set only after the definition, so the 0 below comes from the option: without it the call
    // would give 1 + 1 = 2. The fixture resets the option afterwards.
    CommandLine_Options().noExternalCalls = true;
    EXPECT_EQ(CallReal({Real(id), Real(1), Real(1)}), 0.0);
}

TEST_F(ExternalFunctionsTest, DefinitionErrorsAreReportedAndDefineNothing) {
    // Two kinds of failure differ in their result: bad argument lists leave it undefined, while a
    // library or function that can't be found gives real -1.
    struct Case {
        std::vector<VMValue> args;
        const char* message;
        bool resultIsMinusOne;
    };
    std::vector<Case> cases;
    // The count says two types, but only one follows. The next case leaves out the count
    // altogether.
    cases.push_back({{Str(kLibrary), Str("sample_add"), Real(0), Real(0), Real(2), Real(0)},
                     "Wrong number of arguments to external_define()",
                     false});
    cases.push_back({{Str(kLibrary), Str("sample_add"), Real(0), Real(0)},
                     "Wrong number of arguments to external_define()",
                     false});
    // Count and types agree at 17, so the limit of 16 is the only rule broken.
    std::vector<VMValue> seventeen = {Str(kLibrary), Str("sample_add"), Real(0), Real(0), Real(17)};
    for (int i = 0; i < 17; ++i)
        seventeen.push_back(Real(0));
    cases.push_back({seventeen, "DLL functions can have at most 16 arguments", false});
    // Five types with a string in third place. Sixteen reals are allowed, so it's the string that
    // makes more than four arguments an error.
    cases.push_back({{Str(kLibrary), Str("sample_add"), Real(0), Real(0), Real(5), Real(0), Real(0),
                      Real(1), Real(0), Real(0)},
                     "DLL functions with more than 4 arguments cannot have string arguments",
                     false});
    cases.push_back({{Str("no_such_library.so"), Str("f"), Real(0), Real(0), Real(0)},
                     "Error defining an external function.",
                     true});
    // Here the library is good and only the function name is unknown, yet message and result match
    // those of a missing library.
    cases.push_back({{Str(kLibrary), Str("no_such_function"), Real(0), Real(0), Real(0)},
                     "Error defining an external function.",
                     true});
    for (Case& c : cases) {
        Code_Error_Reset();
        Code_Error_SetDisplay(false);
        VMValue result = Call("external_define", std::move(c.args));
        EXPECT_TRUE(LastErrorHas(c.message)) << c.message;
        if (c.resultIsMinusOne) {
            EXPECT_EQ(result.kind, KIND_REAL);
            EXPECT_EQ(result.real, -1.0);
        } else {
            EXPECT_EQ(result.kind, KIND_UNDEFINED) << c.message;
        }
    }
    EXPECT_EQ(DLL_DefinitionCount(), 0);
    // The services refuse the same limits on their own.
    const int flags[kDllArgumentFlagCount] = {0, 0, 0, 0, 1};
    // The fifth flag marks a string among five arguments. The next line exceeds the limit of 16
    // instead, and both return -1 without a script error in between.
    EXPECT_EQ(DLL_Define(kLibrary, "sample_add", 0, 5, flags, false), -1);
    EXPECT_EQ(DLL_Define(kLibrary, "sample_add", 0, 17, flags, false), -1);
}

// Collects one line per hook call in order. It's a global, so the hooks reach it without captures,
// and the test resets it first because its contents would otherwise persist.
struct SCallbackLog {
    std::vector<std::string> lines;
    int nextMap = 7;
} g_log;

TEST_F(ExternalFunctionsTest, RegisterCallbacksIsCalledOnEachDefinition) {
    g_log = SCallbackLog{};
    SDllCallbackHooks hooks;
    // Hands out 7 and then 8, so the lines of the two registrations can be told apart by their map
    // number.
    hooks.createMap = [] { return g_log.nextMap++; };
    hooks.mapAddReal = [](int map, const char* key, double value) {
        g_log.lines.push_back(std::to_string(map) + " " + key + "=" + std::to_string(value));
    };
    hooks.mapAddString = [](int map, const char* key, const char* value) {
        g_log.lines.push_back(std::to_string(map) + " " + key + "=" + value);
    };
    hooks.postAsyncEvent = [](int map, int subtype) {
        g_log.lines.push_back("post " + std::to_string(map) + " " + std::to_string(subtype));
    };
    DLL_SetCallbackHooks(hooks);

    Define(kLibrary, "sample_RegisterCallbacks", 0, {0, 0, 0, 0});
    Define(kLibrary, "sample_RegisterCallbacks", 0, {0, 0, 0, 0});
    // Defining this other function adds no lines and no registration: the count stays 2.
    const double count = Define(kLibrary, "sample_registrations", 0, {});
    EXPECT_EQ(CallReal({Real(count)}), 2.0);
    // std::to_string prints doubles with six decimals, hence 3.000000. The post comes last, once
    // the map has been filled.
    const std::vector<std::string> once = {"7 name=sample", "7 level=3.000000", "7 extra=1.500000",
                                           "7 kind=test", "post 7 70"};
    // Two registrations of five lines each make ten. The ASSERT also protects the iterator range
    // below, and only the first five are compared, as the second set carries another map number.
    ASSERT_EQ(g_log.lines.size(), 2 * once.size());
    EXPECT_EQ(std::vector<std::string>(g_log.lines.begin(), g_log.lines.begin() + 5), once);
}

}  // namespace
