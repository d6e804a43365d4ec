/*
 * Checks the builtin registry and the dispatcher that calls its entries. Names are registered into
 * a growing table, looked up or bound to an index, and that index is passed to VM_CallBuiltin,
 * which hands the builtin copies of the arguments. Small probe builtins record what they receive
 * in a global, so the tests can compare it with the caller's values. The table, the resolvers and
 * the error state are process-wide, so the fixture clears them before and after each test.
 */
#include "engine/code/code_function.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/code/code_error.h"
#include "engine/code/code_functions.h"
#include "engine/code/vm_array.h"
#include "engine/platform/console_log.h"
#include "tests/code/value_test_support.h"

namespace {

// What the probe builtin saw of its arguments.
struct Seen {
    // Kept for comparing addresses with the caller's string. The characters belong to the copy
    // made for the call, so they are not read through this pointer afterwards.
    const char* text = nullptr;
    // The count as seen during the call, while the argument copy still holds its own reference.
    int refCount = 0;
    int argc = 0;
};
// Builtins are plain functions with no room for user data, so the probe reports through a global.
Seen g_seen;

void F_Probe(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    g_seen.argc = argc;
    if (argc > 0 && args[0].Kind() == KIND_STRING) {
        g_seen.text = args[0].str;
        args[0].str[0] = 'X';  // a builtin may scribble on its own copy
    }
    if (argc > 1 && args[1].Kind() == KIND_ARRAY) g_seen.refCount = args[1].arr->refCount;
    VMValue_SetString(result, "done");
}

// Gives the registry a second function address, which lets tests tell which of two entries was
// kept or replaced.
void F_Other(VMValue* result, CObjectInstance*, CObjectInstance*, int, VMValue*) {
    VMValue_SetReal(result, 2);
}

// Reads argument 0 as a number without checking its kind first, so a wrong kind raises the error
// from inside the helper.
void F_NeedsNumber(VMValue* result, CObjectInstance*, CObjectInstance*, int, VMValue* args) {
    VMValue_SetReal(result, Code_GetArgReal(args, 0));
}

class RegistryTest : public ValueTest {
protected:
    void SetUp() override {
        Code_Function_FreeAll();
        Code_Function_SetResolvers({});
        Code_Error_Reset();
        ValueTest::SetUp();
    }
    void TearDown() override {
        Code_Function_FreeAll();
        Code_Function_SetResolvers({});
        Code_Error_Reset();
        ValueTest::TearDown();
    }
    // Looks the name up and dispatches with at most eight arguments, the size of the pointer
    // array. The result starts as undefined because the dispatcher releases whatever it held
    // before. The caller owns the returned value and must free it when it is a string.
    VMValue Call(const char* name, std::initializer_list<VMValue*> args) {
        int id;
        EXPECT_TRUE(Code_Function_Lookup(name, &id)) << name;
        VMValue* pointers[8];
        int argc = 0;
        for (VMValue* a : args)
            pointers[argc++] = a;
        VMValue result = Undefined();
        VM_CallBuiltin(nullptr, nullptr, &result, argc, id, pointers);
        return result;
    }
};

TEST_F(RegistryTest, TheTableGrowsBy500AndKeepsIndices) {
    for (int i = 0; i < 500; ++i) {
        const std::string name = "f" + std::to_string(i);
        // Register returns the new number of entries, not the index: "f0" returns 1 and sits at
        // index 0.
        EXPECT_EQ(Code_Function_Register(name.c_str(), F_Other, i % 3), i + 1);
    }
    // Exactly 500 entries fill the first block. The next registration doubles the capacity to
    // 1000, and the entries already stored must keep their places.
    EXPECT_EQ(BuiltinFunctionCapacity, 500);
    EXPECT_EQ(Code_Function_Register("f500", F_Probe, -1), 501);
    EXPECT_EQ(BuiltinFunctionCapacity, 1000);
    EXPECT_STREQ(BuiltinFunctions[499].name, "f499");
    EXPECT_EQ(BuiltinFunctions[499].argCount, 499 % 3);
    EXPECT_EQ(BuiltinFunctions[500].callCount, -1);
    int id;
    ASSERT_TRUE(Code_Function_Lookup("f250", &id));
    EXPECT_EQ(id, 250);
}

TEST_F(RegistryTest, LookupOrderAndFirstRegistrationWins) {
    Code_Function_Register("background_add", F_Other, 3);
    // A duplicate is not rejected. It takes index 1 and is never found by name, which puts
    // script_execute at index 2.
    Code_Function_Register("background_add", F_Probe, 4);
    Code_Function_Register("script_execute", F_Other, -1);
    // Starts at 7 so that the -1 below proves a failed lookup writes the id.
    int id = 7;
    EXPECT_FALSE(Code_Function_Lookup("", &id));
    EXPECT_EQ(id, -1);
    EXPECT_FALSE(Code_Function_Lookup(nullptr, &id));
    EXPECT_FALSE(Code_Function_Lookup("missing", &id));
    ASSERT_TRUE(Code_Function_Lookup("background_add", &id));
    EXPECT_EQ(id, 0);
    // Replace works on the entry that lookup finds, so the duplicate at index 1 keeps its
    // function.
    Code_Function_Replace("background_add", F_NeedsNumber);
    EXPECT_EQ(BuiltinFunctions[0].function, F_NeedsNumber);
    EXPECT_EQ(BuiltinFunctions[1].function, F_Probe);
    ASSERT_TRUE(Code_Function_Lookup("script_execute", &id));
    EXPECT_EQ(id, 2);

    SFunctionResolvers resolvers;
    // The finders return an index or -1. Lookup adds a base to tell the ranges apart: script 4
    // becomes 100004 and extension 9 becomes 500009.
    resolvers.findScript = [](const char* name) {
        return std::strcmp(name, "background_add") ? -1 : 4;
    };
    resolvers.findExtension = [](const char* name) { return std::strcmp(name, "ext_fn") ? -1 : 9; };
    resolvers.extensionArgCount = [](int extension) { return extension == 9 ? 2 : -100; };
    resolvers.compiledAheadOfTime = [] { return false; };
    Code_Function_SetResolvers(resolvers);
    ASSERT_TRUE(Code_Function_Lookup("background_add", &id));
    EXPECT_EQ(id, 100004);  // a script hides the builtin
    ASSERT_TRUE(Code_Function_Lookup("ext_fn", &id));
    EXPECT_EQ(id, 500009);
    ASSERT_TRUE(Code_Function_Lookup("script_execute", &id));
    // The same name gave table index 2 before the resolvers were set. With compiledAheadOfTime
    // answering false it gets this special id instead.
    EXPECT_EQ(id, 499999);

    // Scripts report -1. Extension ids ask the resolver, which knows only extension 9. Negative
    // ids and index 3, one past the three registered entries, give -100.
    EXPECT_EQ(Code_Function_GetArgCount(100000), -1);
    EXPECT_EQ(Code_Function_GetArgCount(500009), 2);
    EXPECT_EQ(Code_Function_GetArgCount(500001), -100);
    EXPECT_EQ(Code_Function_GetArgCount(-5), -100);
    EXPECT_EQ(Code_Function_GetArgCount(1), 4);
    EXPECT_EQ(Code_Function_GetArgCount(3), -100);
}

TEST_F(RegistryTest, ArgumentsReachTheBuiltinAsCopies) {
    Code_Function_Register("probe", F_Probe, -1);
    VMValue text = Str("hello");
    VMValue array = Undefined();
    VMValue one = Real(1);
    Code_WriteIndexed(&array, &one, 0);
    g_seen = {};
    VMValue result = Str("stale result");  // released by the dispatcher
    int id;
    ASSERT_TRUE(Code_Function_Lookup("probe", &id));
    VMValue* args[] = {&text, &array};
    VM_CallBuiltin(nullptr, nullptr, &result, 2, id, args);
    // The string is duplicated, so the probe's 'X' lands in the copy. The array is shared instead:
    // its count is 2 during the call and 1 again afterwards, and the caller's variable is still
    // the owner.
    EXPECT_NE(g_seen.text, text.str);
    EXPECT_STREQ(text.str, "hello");
    EXPECT_EQ(g_seen.refCount, 2);
    EXPECT_EQ(array.arr->refCount, 1);
    EXPECT_EQ(array.arr->owner, &array);
    EXPECT_STREQ(result.str, "done");
    EXPECT_EQ(CurrentBuiltin, &BuiltinFunctions[id]);

    // More arguments than the dispatcher keeps on its stack.
    VMValue many[20];
    VMValue* pointers[20];
    for (int i = 0; i < 20; ++i) {
        many[i] = Str("m");
        pointers[i] = &many[i];
    }
    VM_CallBuiltin(nullptr, nullptr, &result, 20, id, pointers);
    EXPECT_EQ(g_seen.argc, 20);
    for (VMValue& v : many) {
        EXPECT_STREQ(v.str, "m");
        VMValue_Free(&v);
    }
    VMValue_Free(&result);
    VMValue_Free(&text);
    VMValue_Free(&array);
}

TEST_F(RegistryTest, MissingFunctionsBindToStubsThatLookupNeverFinds) {
    Code_Function_Register("known", F_Other, 0);
    EXPECT_EQ(Code_Function_BindReference("known"), 0);
    const int stub = Code_Function_BindReference("missing_fn");
    // "known" holds index 0, so a stub takes a later index and can be called like any builtin.
    EXPECT_GE(stub, 1);
    EXPECT_TRUE(Code_Function_IsStub(stub));
    EXPECT_FALSE(Code_Function_IsStub(0));
    EXPECT_EQ(Code_Function_BindReference("missing_fn"), stub) << "one stub per name";
    int id;
    EXPECT_FALSE(Code_Function_Lookup("missing_fn", &id));
    EXPECT_EQ(id, -1);

    std::string logged;
    // A console of its own keeps the list of unbound names apart from the debug console. The count
    // is 1 although the name was bound twice.
    TConsole console;
    console.SetEchoToStdout(false);
    console.SetSink([&](std::string_view line) { logged.append(line); });
    EXPECT_EQ(Code_Function_LogUnbound(console), 1);
    EXPECT_NE(logged.find("missing_fn"), std::string::npos);

    // Suppression turns the fatal error into a flag, so the process survives the call and the
    // untouched result can be checked.
    CodeErrorState.suppressed = true;
    VMValue result = Undefined();
    VM_CallBuiltin(nullptr, nullptr, &result, 0, stub, nullptr);
    EXPECT_TRUE(CodeErrorState.errorFlag);
    EXPECT_EQ(result.kind, KIND_UNDEFINED);

    // Cleared so that the flag seen next can only come from the call with index -1.
    CodeErrorState.errorFlag = false;
    VM_CallBuiltin(nullptr, nullptr, &result, 0, -1, nullptr);  // never bound
    EXPECT_TRUE(CodeErrorState.errorFlag);
}

TEST_F(RegistryTest, CallingAStubEndsTheGameNamingTheFunction) {
    Code_Error_SetDisplay(false);
    const int stub = Code_Function_BindReference("steam_missing_call");
    VMValue result = Undefined();
    // The outer parentheses keep the comma expression together as one macro argument.
    EXPECT_EXIT((LogErrorsToStderr(), VM_CallBuiltin(nullptr, nullptr, &result, 0, stub, nullptr)),
                ::testing::ExitedWithCode(3), "steam_missing_call");
    Code_Error_SetDisplay(true);
}

TEST_F(RegistryTest, ArgumentHelpersConvertOrFallBack) {
    VMValue args[5];
    // -2.9 separates truncation from rounding: the plain integer helper gives -2, the rounding one
    // -3. The 64-bit value 2^32 + 5 keeps only its low 32 bits and gives 5.
    VMValue_SetReal(&args[0], -2.9);
    VMValue_SetInt64(&args[1], (1LL << 32) + 5);
    VMValue_SetInt32(&args[2], -7);
    args[3] = Str("s");
    VMValue_SetUndefined(&args[4]);
    EXPECT_EQ(Code_GetArgInt(args, 0), -2);
    EXPECT_EQ(Code_GetArgInt(args, 1), 5);
    EXPECT_EQ(Code_GetArgReal(args, 2), -7.0);
    EXPECT_EQ(Code_GetArgPointer(args, 2), -7);
    EXPECT_EQ(Code_GetArgRoundedInt(args, 0), -3);
    EXPECT_STREQ(Code_GetArgString(args, 3), "s");

    // On a wrong kind each helper raises an error and returns its fallback: 0 for numbers, -1 for
    // a pointer, null for a string. Suppression lets the calls return.
    CodeErrorState.suppressed = true;
    EXPECT_EQ(Code_GetArgInt(args, 3), 0);
    EXPECT_EQ(Code_GetArgReal(args, 4), 0.0);
    EXPECT_EQ(Code_GetArgPointer(args, 3), -1);
    EXPECT_EQ(Code_GetArgString(args, 0), nullptr);
    EXPECT_TRUE(CodeErrorState.errorFlag);
    VMValue_Free(&args[3]);
}

TEST_F(RegistryTest, WrongArgumentKindNamesTheBuiltinCalled) {
    Code_Error_SetDisplay(false);
    Code_Function_Register("needs_number", F_NeedsNumber, 1);
    VMValue text = Str("x");
    // The message counts arguments from 1, so the builtin's index 0 is reported as argument 1.
    EXPECT_EXIT((LogErrorsToStderr(), Call("needs_number", {&text})), ::testing::ExitedWithCode(3),
                "needs_number argument 1 incorrect type expecting a Number");
    VMValue_Free(&text);
    Code_Error_SetDisplay(true);
}

TEST_F(RegistryTest, ArrayAndKindBuiltins) {
    Code_RegisterKindFunctions();
    Code_RegisterArrayFunctions();
    VMValue a = Undefined();
    for (int i = 0; i < 3; ++i) {
        VMValue v = Real(i * 10);
        // A multiple of the row stride addresses column 0 of that row, so the array has three rows
        // of one element holding 0, 10 and 20.
        Code_WriteIndexed(&a, &v, i * ARRAY_ROW_STRIDE);
    }
    VMValue shared;
    // Copying an array value shares its storage, so a write through either value is seen by both.
    VMValue_Copy(&shared, &a);

    VMValue zero = Real(0), nine = Real(9), seven = Real(7), r;
    r = Call("array_set", {&shared, &zero, &nine});  // into the shared array, no copy
    EXPECT_EQ(a.arr->rows[0].elements[0].real, 9);
    EXPECT_EQ(a.arr, shared.arr);
    r = Call("array_length_2d", {&a, &seven});
    EXPECT_EQ(r.real, 0);
    VMValue two = Real(2);
    r = Call("array_height_2d", {&a});
    EXPECT_EQ(r.real, 3);
    r = Call("array_length_1d", {&zero});
    EXPECT_EQ(r.real, 0);
    r = Call("array_get", {&a, &zero});
    EXPECT_EQ(r.real, 9);
    // The post form returns the old value, 9, while storing 7. The pre form further down returns
    // the value just written.
    r = Call("array_set_post", {&a, &zero, &seven});
    EXPECT_EQ(r.real, 9);
    r = Call("array_get_2D", {&a, &two, &zero});
    EXPECT_EQ(r.real, 20);
    VMValue text = Str("t");
    // Writing column 2 of a row that had one element extends it, so the row's length becomes 3.
    r = Call("array_set_2D_pre", {&a, &two, &two, &text});
    EXPECT_STREQ(r.str, "t");
    VMValue_Free(&r);
    r = Call("array_length_2d", {&a, &two});
    EXPECT_EQ(r.real, 3);
    r = Call("array_set", {&zero, &zero, &nine});  // not an array: nothing, result as prepared
    EXPECT_EQ(r.kind, KIND_UNDEFINED);

    CodeErrorState.suppressed = true;
    r = Call("array_set_post", {&zero, &zero, &nine});  // reads first: raises on a non-array
    EXPECT_TRUE(CodeErrorState.errorFlag);
    CodeErrorState.suppressed = false;

    VMValue marked = Real(1);
    // The kind now carries a flag bit beside the real kind, and is_real compares it unmasked, so
    // the answer is 0.
    marked.kind |= KIND_MARK_LIST;
    r = Call("is_real", {&marked});
    EXPECT_EQ(r.real, 0);
    r = Call("is_real", {&zero});
    EXPECT_EQ(r.real, 1);
    r = Call("is_array", {&a});
    EXPECT_EQ(r.real, 1);
    r = Call("is_matrix", {&a});
    EXPECT_EQ(r.real, 0);

    VMValue_Free(&text);
    VMValue_Free(&shared);
    VMValue_Free(&a);
}

}  // namespace
