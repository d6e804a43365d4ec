// game_save_buffer and game_load_buffer through a real script buffer of the table.
#include "engine/buffer/buffer.h"
#include "engine/buffer/buffer_table.h"
#include "engine/save/save_functions.h"
#include "engine/save/save_services.h"
#include "tests/save/save_fixture.h"

namespace {

// Saves a running game into a script buffer and loads it back: once whole, once cut short and once
// with its first four bytes overwritten. The save is written during the call itself, while the
// outcome of a load is checked after the next frame. Buffers of the table are freed before and
// after each test, so none carries over.
class BufferGameSaveTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        Buffer_FreeAll();
        Save_InstallBufferTable();
    }
    void TearDown() override {
        Buffer_FreeAll();
        SaveTest::TearDown();
    }
    static void Call(void (*builtin)(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*),
                     int32_t id) {
        VMValue argument, result;
        VMValue_SetReal(&argument, id);
        VMValue_SetUndefined(&result);
        builtin(&result, nullptr, nullptr, 1, &argument);
        // A load that is refused returns -1 as well, so the tests judge success by the globals and
        // the log.
        EXPECT_EQ(result.real, -1.0);
    }
};

TEST_F(BufferGameSaveTest, AGameRoundTripsThroughAnAlignedGrowBuffer) {
    Start();
    Run_Frame();
    SetGlobal("depth", 4);
    g_RunGlobals.lives = 3;
    const int32_t id = Buffer_Create(1, eBufferKind_Grow, 4);
    Call(F_GameSaveBuffer, id);
    CBuffer* buffer = Buffer_Get(id);
    EXPECT_GT(buffer->Position(), 100);
    SetGlobal("depth", 0);
    g_RunGlobals.lives = 0;
    // Saving left the position behind the written data, and loading reads from the position.
    buffer->Seek(kBufferSeekStart, 0);
    Call(F_GameLoadBuffer, id);
    Run_Frame();
    EXPECT_EQ(g_RunGlobals.lives, 3);
    EXPECT_EQ(Global("depth"), 4);
}

TEST_F(BufferGameSaveTest, ASaveCutShortByAFixedBufferIsRefusedOnLoad) {
    Start();
    Run_Frame();
    g_RunGlobals.lives = 5;
    // The save in the first test runs past byte 100, so 64 bytes that cannot grow lose its tail.
    const int32_t id = Buffer_Create(64, eBufferKind_Fixed, 1);
    Call(F_GameSaveBuffer, id);
    g_RunGlobals.lives = 1;
    Buffer_Get(id)->Seek(kBufferSeekStart, 0);
    Call(F_GameLoadBuffer, id);
    // Discards earlier log text, so the message found below comes from the frame after the load
    // call.
    TakeLog();
    Run_Frame();
    EXPECT_NE(TakeLog().find("the saved game is damaged"), std::string::npos);
    EXPECT_EQ(g_RunGlobals.lives, 1);
}

TEST_F(BufferGameSaveTest, ABufferWithoutTheSaveMarkerIsNoSaveAndLoadsNothingQuietly) {
    Start();
    Run_Frame();
    g_RunGlobals.lives = 5;
    const int32_t id = Buffer_Create(1, eBufferKind_Grow, 1);
    Call(F_GameSaveBuffer, id);
    CBuffer* buffer = Buffer_Get(id);
    buffer->Seek(kBufferSeekStart, 0);
    buffer->Write(eBuffer_S32, 850.0);  // the marker changed, the rest a sound save
    g_RunGlobals.lives = 1;
    buffer->Seek(kBufferSeekStart, 0);
    Call(F_GameLoadBuffer, id);
    TakeLog();
    Run_Frame();
    EXPECT_EQ(TakeLog().find("WARNING"), std::string::npos);
    EXPECT_EQ(g_RunGlobals.lives, 1);
}

}  // namespace
