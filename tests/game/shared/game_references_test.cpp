// The compiled game's descriptor: the reference tables gathered from the game's sources and
// bound at load, and slot counts that hold every slot game code uses.
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/base/exit_codes.h"
#include "engine/code/code_function.h"
#include "engine/loader/code_binding.h"
#include "engine/loader/compiled_game.h"
#include "engine/loader/loader_services.h"
#include "engine/object/object_instance.h"
#include "engine/platform/console_log.h"
#include "engine/variable/code_variable.h"
#include "engine/variable/variable_access.h"
#include "game/resource_index.h"
#include "game/shared/compiled_refs.h"
#include "game/shared/runtime.h"
#include "tests/game/game_harness.h"

namespace game_test {
namespace {

class GameReferences : public GameHarness {};

TEST_F(GameReferences, EveryReferenceIsBoundToWhatItsNameLooksUp) {
    StartRealData();
    CompiledGameDescriptor d{};
    ASSERT_EQ(CompiledGame_GetDescriptor(&d), &d) << "the record filled is the one answered";
    int variables = 0, functions = 0;
    for (SCompiledVarRef** ref = d.variableRefs; *ref; ++ref, ++variables)
        EXPECT_EQ((*ref)->id, Code_Variable_Lookup((*ref)->name)) << (*ref)->name;
    for (SCompiledFuncRef** ref = d.functionRefs; *ref; ++ref, ++functions) {
        int id = -1;
        if (!Code_Function_Lookup((*ref)->name, &id)) id = -1;
        EXPECT_EQ((*ref)->id, id) << (*ref)->name;
    }
    EXPECT_EQ(variables, g_gatheredVariableCount);
    EXPECT_EQ(functions, g_gatheredFunctionCount);
    EXPECT_GT(variables, 100);
    EXPECT_GT(functions, 50);
    // Names the game's code reaches in either table, built-in or its own.
    for (const char* name : {"pickupItem", "dp_index", "x", "marketChance"}) {
        bool found = false;
        for (SCompiledVarRef** ref = d.variableRefs; *ref; ++ref)
            found = found || std::string((*ref)->name) == name;
        EXPECT_TRUE(found) << name;
    }
    EXPECT_LT(Code_Variable_Lookup("x"), kVariableBuiltinLimit);

    // Every gathered slot lies inside the counts handed to the loader.
    for (int32_t k = 0; k < g_gatheredVariableCount; ++k) {
        EXPECT_LT(g_gatheredSlots[k].instanceSlot, d.instanceSlotCount);
        EXPECT_LT(g_gatheredSlots[k].globalSlot, d.globalSlotCount);
    }
    CObjectInstance* brick = Create(res::object::oBrick, 0, 0);
    ASSERT_NE(brick, nullptr);
    EXPECT_EQ(brick->slotCount, d.instanceSlotCount);
    EXPECT_EQ(Variable_GlobalSlotCount(), d.globalSlotCount);
}

TEST_F(GameReferences, AFunctionNotFoundKeepsMinusOneAndItsCallNamesIt) {
    StartRealData();
    SCompiledVarRef variable{"pickupItem", 7};
    SCompiledFuncRef known{"script_execute", 7}, missing{"no_such_builtin_here", 7};
    SCompiledVarRef* variables[] = {&variable, nullptr};
    SCompiledFuncRef* functions[] = {&known, &missing, nullptr};
    CompiledGameDescriptor d{};
    d.variableRefs = variables;
    d.functionRefs = functions;
    Code_BindReferences(d);
    EXPECT_EQ(variable.id, Code_Variable_Lookup("pickupItem"));
    EXPECT_EQ(known.id, Code_Function_FindBuiltin("script_execute"));
    EXPECT_EQ(missing.id, -1);

    CObjectInstance* brick = Create(res::object::oBrick, 0, 0);
    EXPECT_EXIT((DebugConsole().SetSink([](std::string_view line) {
                    std::fwrite(line.data(), 1, line.size(), stderr);
                }),
                 gm::Call(brick, brick, "no_such_builtin_here", {1})),
                ::testing::ExitedWithCode(exit_code::kFatalScriptError),
                "unable to call function no_such_builtin_here");
}

}  // namespace
}  // namespace game_test
