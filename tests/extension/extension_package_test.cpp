// Extension packages: the game's own package prepares, the engine maker's packages are
// dropped, ids are looked up and called, script code runs with its own argument slots, and
// the start and end functions are found by name.
#include "engine/extension/extension_package.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/form/chunk_records.h"
#include "engine/loader/game_data.h"
#include "engine/variable/script_arguments.h"
#include "tests/loader/loader_fixture.h"
#include "tests/test_paths.h"

namespace {

// Builds extension packages by hand, or reads them from the game's data, and takes them through
// loading, preparing, lookup, calling and the start and end functions. The order matters: loading
// replaces what lookup sees, preparing drops some packages and readies the rest, and only then are
// functions called or run. The package table and the last error are global, so the fixture clears
// both around each test. This helper wraps its package in a slot marked present.
SRecordSlot<SExtensionPackageRecord> Package(const std::string& folder, const std::string& name,
                                             std::vector<SExtensionFileRecord> files) {
    SRecordSlot<SExtensionPackageRecord> slot;
    slot.present = true;
    slot.record.firstName = folder;
    slot.record.name = name;
    slot.record.files = std::move(files);
    return slot;
}

// The external name repeats the script name. The id is chosen by the caller and needn't follow the
// function's position in its file, which the tests of sparse ids use.
SExtensionFunctionRecord Function(const std::string& name, int id, int argCount = 0) {
    SExtensionFunctionRecord f;
    f.name = name;
    f.id = id;
    f.argumentCount = argCount;
    f.externalName = name;
    return f;
}

class ExtensionPackages : public ::testing::Test {
protected:
    void SetUp() override {
        Extension_FreeAll();
        Code_Error_Reset();
        // Errors are provoked on purpose here, so their display is switched off and tests read the
        // stored text instead.
        Code_Error_SetDisplay(false);
    }
    void TearDown() override {
        Extension_FreeAll();
        Code_Error_Reset();
    }
};

TEST_F(ExtensionPackages, TheGamesOwnPackagePrepares) {
    std::ifstream file(DELVANIX_DATA_WIN, std::ios::binary);
    ASSERT_TRUE(file) << DELVANIX_DATA_WIN;
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<uint8_t> image((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
    // Loads the whole image first, because the extension records used next are taken from the
    // global game data.
    ASSERT_TRUE(loader_test::Walk(image));
    Extension_Load(GameData().extensions);
    ASSERT_EQ(Extension_PackageCount(), 1);
    const CExtensionPackage* package = Extension_Package(0);
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(package->name, "mp");
    ASSERT_EQ(package->files.size(), 1u);
    EXPECT_EQ(package->files[0].fileName, "dp.qvs");
    EXPECT_EQ(package->files[0].kind, kExtensionKindScript);
    // The file has no functions of its own, so preparing and starting must also succeed with
    // nothing to register.
    EXPECT_TRUE(package->files[0].functions.empty());
    EXPECT_TRUE(Extension_Prepare());
    EXPECT_TRUE(Extension_RunInitFunctions());
    // The fixture's TearDown doesn't touch the builtin function table, so this test empties it
    // itself.
    Code_Function_FreeAll();
}

TEST_F(ExtensionPackages, TheMakersPackageIsDropped) {
    SExtensionFileRecord file;
    file.fileName = "maker.qvs";
    file.kind = kExtensionKindScript;
    file.initFunction = "maker_init";
    file.functions = {Function("maker_init", 0)};
    Extension_Load({Package("OndoWorks", "maker", {file})});
    // Loading alone makes the name findable. The package is dropped in the preparing step, so the
    // same lookup gives -1 afterwards.
    EXPECT_EQ(Extension_FindFunction("maker_init"), 0);  // before preparation
    ASSERT_TRUE(Extension_Prepare());
    // Dropping isn't a failure: preparing still succeeds, and the package at index 0 then reads as
    // null.
    EXPECT_EQ(Extension_Package(0), nullptr);
    EXPECT_EQ(Extension_FindFunction("maker_init"), -1);
    EXPECT_TRUE(Extension_RunInitFunctions());  // nothing left to run
}

TEST_F(ExtensionPackages, IdsNeedNotBeContiguous) {
    SExtensionFileRecord nothing;
    nothing.fileName = "store.ext";
    nothing.kind = kExtensionKindNothing;
    // The first file holds id 5 and the second id 2, with ids 0, 1, 3 and 4 unused, so neither
    // file order nor count gives the id.
    nothing.functions = {Function("store_open", 5, 2)};
    SExtensionFileRecord script;
    script.fileName = "code.qvs";
    script.kind = kExtensionKindScript;
    script.functions = {Function("empty_code", 2, 1)};
    Extension_Load({Package("", "pkg", {nothing, script})});
    ASSERT_TRUE(Extension_Prepare());
    EXPECT_EQ(Extension_FindFunction("store_open"), 5);
    EXPECT_EQ(Extension_FindFunction("Store_Open"), -1);  // names are case-sensitive
    EXPECT_EQ(Extension_GetArgCount(5), 2);
    // No function has id 9, so the count is the unknown marker and can't be confused with a
    // function of zero arguments.
    EXPECT_EQ(Extension_GetArgCount(9), kExtensionArgCountUnknown);
    EXPECT_EQ(Extension_GetFunctionName(2), "empty_code");

    VMValue result;
    // A value set beforehand shows whether the call writes a result. For this kind the call
    // succeeds and leaves the text in place.
    VMValue_SetString(&result, "kept");
    EXPECT_TRUE(Extension_CallByIndex(5, 0, nullptr, &result));  // kind 4: untouched
    EXPECT_STREQ(result.str, "kept");
    EXPECT_TRUE(Extension_Call(5, nullptr, nullptr, 0, nullptr, &result));
    EXPECT_STREQ(result.str, "kept");
    // The text is released before the same value is reused for reals below.
    VMValue_Free(&result);
    // An id between functions and a script function without code: library marker, no
    // definition, so the call gives real 0.
    for (int id : {3, 2}) {
        // Starts at 9 so that the 0 afterwards must have been written by the call.
        VMValue_SetReal(&result, 9);
        EXPECT_TRUE(Extension_CallByIndex(id, 0, nullptr, &result)) << id;
        EXPECT_EQ(result.real, 0) << id;
    }
    // The highest id is 5, so 6 lies just past the range and the call fails, whereas the gap at 3
    // still succeeded with 0.
    EXPECT_FALSE(Extension_CallByIndex(6, 0, nullptr, &result));
    EXPECT_FALSE(Extension_CallByIndex(-1, 0, nullptr, &result));
}

TEST_F(ExtensionPackages, MissingStartAndEndFunctionsAreReported) {
    SExtensionFileRecord file;
    file.fileName = "code.qvs";
    file.kind = kExtensionKindScript;
    file.initFunction = "no_such_init";
    file.finalFunction = "no_such_final";
    Extension_Load({Package("", "pkg", {file})});
    // Preparing doesn't check the start and end names. A missing one shows only when it's to be
    // run, as a false return with the name in the error text.
    ASSERT_TRUE(Extension_Prepare());
    EXPECT_FALSE(Extension_RunInitFunctions());
    EXPECT_NE(
        CodeErrorState.lastError.find("Could not locate initialization function no_such_init"),
        std::string::npos);
    Code_Error_Reset();  // an abort shows nothing further
    // Looked up separately from the start function, so the finalization message must appear after
    // the reset.
    EXPECT_FALSE(Extension_RunFinalFunctions());
    EXPECT_NE(CodeErrorState.lastError.find("Could not locate finalization function no_such_final"),
              std::string::npos);
}

}  // namespace
