// What the remote debugger is sent of a running compiled game: game code keeps its variables in
// the compiled slots, outside every named list, so neither an instance's record nor the
// globals carry one of them; a variable the engine holds in a named list still goes.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/debug/debug_link.h"
#include "engine/variable/code_variable.h"
#include "engine/variable/variable_access.h"
#include "game/shared/runtime.h"
#include "game/shared/runtime_bindings.h"
#include "tests/debug/debugger_client.h"
#include "tests/game/game_harness.h"

namespace game_test {
namespace {

class GameDebugger : public GameHarness {
protected:
    void TearDown() override {
        client_.reset();
        Debug_CloseServer();
        GameHarness::TearDown();
    }
    void Connect() {
        const int port = Debug_OpenServer(0, kSecret);
        ASSERT_GT(port, 0);
        client_ = std::make_unique<CDebuggerClient>(port);
        ASSERT_TRUE(client_->Login(kSecret));
    }
    // A variable list as the records carry it: the ids sent.
    static std::vector<uint32_t> Variables(CReplyReader& r) {
        std::vector<uint32_t> ids;
        const uint32_t count = r.U32();
        for (uint32_t k = 0; k < count && !r.Short(); ++k) {
            ids.push_back(r.U32());
            r.Value();
        }
        return ids;
    }
    // The names among `ids` that game code keeps in a compiled slot of that kind (a name the
    // build gathered only as an instance's keeps a global of that name in the named list).
    enum class EKind { kInstance, kGlobal };
    static std::vector<std::string> SlotNames(const std::vector<uint32_t>& ids, EKind kind) {
        std::vector<std::string> names;
        for (uint32_t id : ids) {
            // The table's names live as long as the process, as a binding's name must.
            const char* name = Code_Variable_GetName(int(id));
            gm::SBinding& binding = gm::Binding(gm::Name(name));
            if ((kind == EKind::kInstance ? binding.instanceSlot : binding.globalSlot) >= 0)
                names.push_back(name);
        }
        return names;
    }
    std::unique_ptr<CDebuggerClient> client_;
};

TEST_F(GameDebugger, NoVariableOfACompiledSlotIsSent) {
    StartRealData();
    Frames(20);  // the start-up rooms: the controllers are made and write their variables
    // Game code's own writes land in the slots.
    ASSERT_GE(gm::Binding("favor").globalSlot, 0);
    ASSERT_GE(gm::Binding("hp").instanceSlot, 0);
    gm::SetGlobal("favor", 3);
    // One global the engine holds by name, which the debugger must see.
    const int probe = Code_Variable_FindOrAdd("debuggerProbe");
    VMValue value;
    VMValue_SetReal(&value, 42);
    Variable_SetGlobalVar(probe, ARRAY_NO_INDEX, &value);
    ASSERT_NO_FATAL_FAILURE(Connect());

    // The running state: the globals (8) and the room's instances (1).
    const std::vector<uint8_t> state = client_->AskBytes(10, CPayload().I32(1 | 8).bytes);
    CReplyReader r(state);
    ASSERT_EQ(r.U32(), 0u);  // running
    const std::vector<uint32_t> globals = Variables(r);
    EXPECT_NE(std::find(globals.begin(), globals.end(), uint32_t(probe)), globals.end());
    EXPECT_EQ(SlotNames(globals, EKind::kGlobal), std::vector<std::string>{});
    r.Skip(6 * 4);  // the container counts
    std::vector<int32_t> ids;
    const uint32_t instances = r.U32();
    for (uint32_t k = 0; k < instances && !r.Short(); ++k) {
        ids.push_back(int32_t(r.U32()));
        r.U32();
    }
    ASSERT_FALSE(r.Short());
    ASSERT_FALSE(ids.empty());
    CObjectInstance* first = gm::Instance(ids[0]);
    ASSERT_NE(first, nullptr);
    gm::Set(first, "hp", 7);
    ASSERT_EQ(gm::GetReal(first, "hp"), 7);

    // Every instance's record: its fixed fields, then no variable of a slot.
    CPayload ask;
    ask.U32(uint32_t(ids.size()));
    for (int32_t id : ids)
        ask.I32(id);
    const std::vector<uint8_t> records = client_->AskBytes(7, ask.bytes);
    CReplyReader q(records);
    ASSERT_EQ(q.U32(), uint32_t(ids.size()));
    for (int32_t id : ids) {
        ASSERT_EQ(q.U32(), uint32_t(id));
        ASSERT_EQ(q.U32(), 1u) << id;
        q.Skip(79 * 4);
        EXPECT_EQ(SlotNames(Variables(q), EKind::kInstance), std::vector<std::string>{})
            << "instance " << id;
    }
    EXPECT_FALSE(q.Short());
    EXPECT_EQ(q.Left(), 0u);
}

}  // namespace
}  // namespace game_test
