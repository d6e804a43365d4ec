// Shaders on a device without a shader language: the packed game's empty shader chunk, a
// chunk whose shaders fail to compile, lookups giving -1, and the builtins' checks.
#include <cstring>
#include <string>
#include <vector>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/vm_array.h"
#include "engine/graphics/device/device_texture.h"
#include "engine/platform/console_log.h"
#include "engine/shader/shader.h"
#include "engine/shader/shader_functions.h"
#include "engine/texture/texture_table.h"
#include "tests/graphics/builtin_call.h"
#include "tests/graphics/graphics_fixture.h"
#include "tests/loader/loader_fixture.h"

namespace {

// Sets up a small device and the shader builtins for each test, and builds shader chunks in
// memory. Shaders, textures, builtins and the error state are shared by the whole process, so they
// are cleared on the way in or out.
class ShaderTest : public GraphicsTest {
protected:
    void SetUp() override {
        StartDevice(32, 32);
        Texture_Init();
        Shader_FreeAll();
        Code_Function_FreeAll();
        Code_Error_Reset();
        Code_Error_SetDisplay(false);
        InitShaderFunctions();
    }
    void TearDown() override {
        Shader_FreeAll();
        Texture_Shutdown();
        Code_Function_FreeAll();
        Code_Error_Reset();
        GraphicsTest::TearDown();
    }
    // Looks for part of the last error's text. Call clears that error first, so the answer
    // concerns the latest call alone.
    static bool Reported(const std::string& text) {
        return CodeErrorState.lastError.find(text) != std::string::npos;
    }
    // A result that is not a real gives -999, which cannot be confused with the 0 and -1 that the
    // builtins return. The arguments stay with the caller, who frees any strings.
    static double Call(const char* name, std::vector<VMValue*> args) {
        Code_Error_Reset();
        VMValue r = CallBuiltin(name, args);
        double x = r.Kind() == KIND_REAL ? r.real : -999;
        VMValue_Free(&r);
        return x;
    }
    static VMValue Real(double x) {
        VMValue v;
        VMValue_SetReal(&v, x);
        return v;
    }

    // Strings at absolute offsets, then the chunk body: a shader with both sources and one
    // without any.
    struct SImage {
        std::vector<uint8_t> bytes;
        uint32_t bodyAt = 0, bodySize = 0;
    };
    // Stores the length, the text, a zero and padding, but returns the offset of the text, past
    // the length word. "shWave" as the first string has its length at 0 and its text at 4, and the
    // next string starts at 12.
    static uint32_t AddString(std::vector<uint8_t>& b, const std::string& s) {
        const uint32_t length = static_cast<uint32_t>(s.size());
        AddWord(b, length);
        const uint32_t at = static_cast<uint32_t>(b.size());
        b.insert(b.end(), s.begin(), s.end());
        b.push_back(0);
        while (b.size() % 4)
            b.push_back(0);
        return at;
    }
    // Writes the low byte first, whatever the byte order of the machine running the test.
    static void AddWord(std::vector<uint8_t>& b, uint32_t w) {
        for (int k = 0; k < 4; ++k)
            b.push_back(static_cast<uint8_t>(w >> (8 * k)));
    }
    static SImage TwoShaders() {
        SImage image;
        std::vector<uint8_t>& b = image.bytes;
        const uint32_t wave = AddString(b, "shWave"), flat = AddString(b, "shFlat"),
                       source = AddString(b, "void main() {}");
        image.bodyAt = static_cast<uint32_t>(b.size());
        // Offsets count from the start of the image, not of the body. The body opens with 12
        // bytes, the count and two offsets, and a record is 11 words: the name, a 1, eight sources
        // and the attribute count. With the body at 44, the records lie at 56 and 100 and the
        // image ends at 144. A change to the record written below must change the 11 too.
        const uint32_t first = image.bodyAt + 12, second = first + 4 * 11;
        for (uint32_t w : {2u, first, second})
            AddWord(b, w);
        for (uint32_t name : {wave, flat}) {
            AddWord(b, name);
            AddWord(b, 1);
            // shWave points all eight source words at the same text; shFlat has 0 in each, which
            // stands for no source.
            for (int s = 0; s < 8; ++s)
                AddWord(b, name == wave ? source : 0);
            AddWord(b, 0);  // no attributes
        }
        image.bodySize = static_cast<uint32_t>(b.size()) - image.bodyAt;
        return image;
    }
};

TEST_F(ShaderTest, ThePackedGamesEmptyChunkLeavesNoShaderToSet) {
    loader_test::InstallThrowingExit();
    std::vector<uint8_t> image = FormPack_Write(loader_test::FixtureGame());
    {
        loader_test::CLogCapture log;
        ASSERT_TRUE(loader_test::Walk(image));
    }
    Loader_ResetServices();
    // The game was walked with its own services and builtins, so the table is emptied and just the
    // shader builtins are put back before the calls below.
    Code_Function_FreeAll();
    InitShaderFunctions();
    EXPECT_EQ(Shader_Count(), 0);
    // With no shaders loaded even handle 0 is illegal, while -1 is accepted without an error as a
    // request for no shader.
    VMValue zero = Real(0), minusOne = Real(-1);
    Call("shader_set", {&zero});
    EXPECT_TRUE(Reported("Illegal shader handle"));
    EXPECT_FALSE(Reported("FATAL")) << "a bad handle is not fatal: the player may go on";
    Call("shader_set", {&minusOne});
    EXPECT_EQ(CodeErrorState.lastError, "");
    // Handles round to the nearest: -0.6 is no shader, -0.4 is shader 0.
    VMValue nearMinusOne = Real(-0.6), nearZero = Real(-0.4);
    Call("shader_set", {&nearMinusOne});
    EXPECT_EQ(CodeErrorState.lastError, "");
    Call("shader_set", {&nearZero});
    EXPECT_TRUE(Reported("Illegal shader handle"));
    EXPECT_EQ(Call("shader_is_compiled", {&zero}), 0);
    EXPECT_TRUE(Reported("Illegal shader handle"));
    EXPECT_EQ(Call("shaders_are_supported", {}), 0);
    // A misused builtin keeps the result it starts with.
    EXPECT_EQ(Call("shaders_are_supported", {&zero}), -1);
    EXPECT_TRUE(Reported("shaders_are_supported: Illegal argument count"));
}

TEST_F(ShaderTest, ShadersFailToCompileAndHaveNoUniforms) {
    SImage image = TwoShaders();
    // Capturing starts before the load, because the message about shFlat is logged while the chunk
    // is read.
    loader_test::CLogCapture log;
    ASSERT_TRUE(
        Shader_LoadChunk(image.bytes.data(), image.bytes.size(), image.bodyAt, image.bodySize));
    // A shader that fails to compile does not fail the load: both keep their slot and their own
    // error text. One had sources that the device could not compile, the other had none.
    ASSERT_EQ(Shader_Count(), 2);
    EXPECT_EQ(Shader_Get(0)->name, "shWave");
    EXPECT_EQ(Shader_Get(0)->errorText, "D3DXCompile failed - result\n");
    EXPECT_EQ(Shader_Get(1)->errorText, "Invalid shader");
    EXPECT_TRUE(log.Has(
        "Invalid shader (is it marked as incompatible type for this target?) \"shFlat\":\n"));

    VMValue zero = Real(0), name;
    VMValue_SetString(&name, "u_time");
    EXPECT_EQ(Call("shader_is_compiled", {&zero}), 0);
    // Lookups on a shader that did not compile answer -1 and raise no error, unlike shader_set
    // further down.
    EXPECT_EQ(Call("shader_get_uniform", {&zero, &name}), -1);
    EXPECT_EQ(Call("shader_get_sampler_index", {&zero, &name}), -1);
    EXPECT_EQ(CodeErrorState.lastError, "");
    Call("shader_set", {&zero});  // binding reports the compiler's text, and ends the game
    EXPECT_TRUE(Reported("D3DXCompile failed - result\n"));
    EXPECT_TRUE(Reported("FATAL ERROR"));
    Call("shader_get_uniform", {&name, &name});
    EXPECT_TRUE(Reported("Illegal argument type"));
    EXPECT_FALSE(Reported("FATAL"));
    VMValue_Free(&name);
}

TEST_F(ShaderTest, ARecordOutsideTheDataIsRefused) {
    SImage image = TwoShaders();
    // The second record runs from 100 to 144 and now stops at 136, losing its last source word and
    // the attribute count. The body size passed below shrinks by the same 8 bytes, so body and
    // image still agree and only the record reaches too far.
    image.bytes.erase(image.bytes.end() - 8, image.bytes.end());  // the last record is cut
    loader_test::CLogCapture log;
    EXPECT_FALSE(
        Shader_LoadChunk(image.bytes.data(), image.bytes.size(), image.bodyAt, image.bodySize - 8));
    EXPECT_TRUE(log.Has("Shader chunk: record at"));
}

TEST_F(ShaderTest, UploadAndStageChecks) {
    VMValue u = Real(0), f = Real(1), text, array;
    VMValue_SetString(&text, "x");
    VMValue_SetUndefined(&array);
    // Five values after the uniform handle are one more than a four-component vector holds.
    Call("shader_set_uniform_f", {&u, &f, &f, &f, &f, &f});
    EXPECT_TRUE(Reported("shader_set_uniform_f: Illegal argument count"));
    Call("shader_set_uniform_f", {&u, &text});
    EXPECT_TRUE(Reported("Illegal argument type"));
    // Fills elements 0 to 14, fifteen in all and one short of the sixteen in a 4 by 4 matrix.
    for (int i = 14; i >= 0; --i)
        VMValue_SetReal(Code_ArrayElementForWrite(&array, i), i);
    Call("shader_set_uniform_matrix_array", {&u, &array});
    EXPECT_TRUE(Reported("Illegal array count"));
    // Writing element 19 makes the array longer than a matrix needs, and that is accepted: the
    // check asks for enough elements, not for an exact number.
    VMValue_SetReal(Code_ArrayElementForWrite(&array, 19), 1);
    Call("shader_set_uniform_matrix_array", {&u, &array});
    EXPECT_EQ(CodeErrorState.lastError, "");

    const int wide = Texture_CreateEmpty(256, 16, false);
    VMValue id = Real(wide), stage = Real(9);
    // A stage past the last one is ignored without an error, so the change counter below is what
    // tells a bound stage from an ignored one.
    Call("texture_set_stage", {&stage, &id});
    EXPECT_EQ(CodeErrorState.lastError, "");
    // Stages round to the nearest: 8.6 is stage 9, which binds nothing; 8.4 is stage 8.
    GR_Texture_ResetChangeCount();
    VMValue nearNine = Real(8.6), nearEight = Real(8.4);
    Call("texture_set_stage", {&nearNine, &id});
    EXPECT_EQ(GR_Texture_ChangesThisFrame(), 0);
    Call("texture_set_stage", {&nearEight, &id});
    EXPECT_EQ(GR_Texture_ChangesThisFrame(), 1);
    // The texture is 256 wide, and 1 / 256 is exactly 0.00390625, so comparing for equality is
    // sound. An id of -1 gives 1 instead of an error.
    EXPECT_EQ(Call("texture_get_texel_width", {&id}), 0.00390625);
    VMValue none = Real(-1);
    EXPECT_EQ(Call("texture_get_texel_height", {&none}), 1);
    VMValue_Free(&text);
    VMValue_Free(&array);
}

}  // namespace
