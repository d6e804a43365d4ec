// The script engine fixture's leak check counts only what its own test made: a table of
// builtins an earlier test left behind (a game started in the same process registers every
// builtin, and the table lives until the process ends) is not this test's leak.
#include <gtest/gtest.h>

#include "tests/script/script_test_support.h"

namespace {

void F_Nothing(VMValue* result, CObjectInstance*, CObjectInstance*, int, VMValue*) {
    VMValue_SetReal(result, 0);
}

// The fixture run as a test of its own would run it.
class ScriptEngineProbe : public ScriptEngineTest {
public:
    void TestBody() override {}
    using ScriptEngineTest::SetUp;
    using ScriptEngineTest::TearDown;
};

TEST(ScriptEngineFixture, ABuiltinTableLeftByAnEarlierTestIsNotCountedAsALeak) {
    Code_Function_Register("left_behind", F_Nothing, 0);
    ScriptEngineProbe probe;
    probe.SetUp();
    probe.TearDown();  // its leak check fails this test
}

}  // namespace
