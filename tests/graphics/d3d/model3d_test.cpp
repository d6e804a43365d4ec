// Models: a model saved and read back draws the same image; the file's layout; malformed and
// short files keep the commands they hold, never reading past their end; recordings
// per texture and recolouring; a recording drawn at an offset under a turned world.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/graphics/d3d/graphics_recorder.h"
#include "engine/graphics/d3d/model3d.h"
#include "engine/graphics/device/matrix.h"
#include "engine/graphics/device/view_2d.h"
#include "engine/platform/console_log.h"
#include "tests/graphics/d3d/d3d_fixture.h"
#include "tests/support/file_area_fixture.h"

namespace fs = std::filesystem;

namespace {

class Model3DTest : public D3DTest {
protected:
    void SetUp() override {
        D3DTest::SetUp();
        folder_ = fs::temp_directory_path() / ("model3d_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        previous_ = RunnerConsole().SetSink([this](std::string_view line) { log_ += line; });
        RunnerConsole().SetEchoToStdout(false);
    }
    void TearDown() override {
        RunnerConsole().SetSink(previous_);
        RunnerConsole().SetEchoToStdout(true);
        fs::remove_all(folder_);
        D3DTest::TearDown();
    }
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // A model of every command family, built through the builtins.
    static int BuildModel() {
        const double m = Call("d3d_model_create", {});
        Call("d3d_model_floor", {m, -40, -40, -20, 40, 40, -20, 2, 2});
        Call("d3d_model_block", {m, -15, -15, -20, 15, 15, 5, 1, 1});
        Call("d3d_model_cylinder", {m, -8, -8, 5, 8, 8, 25, 1, 1, 1, 24});
        Call("d3d_model_ellipsoid", {m, 20, -30, -20, 36, -14, -4, 1, 1, 10});
        Call("d3d_model_primitive_begin", {m, 4});
        Call("d3d_model_vertex_colour", {m, -30, 20, 0, 0x0000FF, 1});
        Call("d3d_model_vertex_normal_colour", {m, -10, 30, 10, 0, 0, 1, 0x00FF00, 0.5});
        Call("d3d_model_vertex", {m, -35, 35, 20});
        Call("d3d_model_primitive_end", {m});
        return static_cast<int>(m);
    }
    static std::vector<uint32_t> DrawModel(int m) {
        Begin3D(50, -90, 60);
        Draw_SetColour(0x80C0E0);
        Call("d3d_model_draw", {double(m), 0, 0, 0, -1});
        std::vector<uint32_t> frame = Frame();
        Call("d3d_end", {});
        return frame;
    }

    fs::path folder_;
    std::string log_;
    TConsole::Sink previous_;
};

TEST_F(Model3DTest, SavedAndReadBackDrawsTheSameImage) {
    const int first = BuildModel();
    const std::vector<uint32_t> before = DrawModel(first);
    EXPECT_GT(Drawn(before), 1000);
    ASSERT_TRUE(Model3D_Get(first)->Save(Path("scene.d3d")));

    const int second = Model3D_Create();
    ASSERT_TRUE(Model3D_Get(second)->Load(Path("scene.d3d")));
    const auto& a = Model3D_Get(first)->Commands();
    const auto& b = Model3D_Get(second)->Commands();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].kind, b[i].kind) << i;
        for (int k = 0; k < 10; ++k)
            EXPECT_FLOAT_EQ(a[i].value[k], b[i].value[k]) << i << " value " << k + 1;
    }
    EXPECT_EQ(b[2].value[8], 1.0f) << "cylinder closed";
    EXPECT_EQ(b[2].value[9], 24.0f) << "cylinder steps";
    EXPECT_TRUE(DrawModel(second) == before);
}

// The closed flag is read as the real it is: just under 0.5 is off, 0.5 itself on.
TEST_F(Model3DTest, TheClosedFlagIsComparedWithAHalfAsAReal) {
    const double m = Call("d3d_model_create", {});
    Call("d3d_model_cylinder", {m, 0, 0, 0, 1, 1, 1, 1, 1, 0.49999999999, 8});
    Call("d3d_model_cone", {m, 0, 0, 0, 1, 1, 1, 1, 1, 0.5, 8});
    const auto& commands = Model3D_Get(int(m))->Commands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].value[8], 0.0f);
    EXPECT_EQ(commands[1].value[8], 1.0f);
}

// A colour or steps past every integer, or no number at all, is truncated safely, and the
// model still draws.
TEST_F(Model3DTest, IntegerFieldsPastTheIntegersLoadAndDraw) {
    Write("wide.d3d",
          "100\r\n5\r\n0 4\r\n3 -30 20 0 1e30 1\r\n3 -10 30 10 nan 1\r\n"
          "3 -35 35 20 -1e30 1\r\n1\r\n");
    const int m = Model3D_Create();
    ASSERT_TRUE(Model3D_Get(m)->Load(Path("wide.d3d")));
    ASSERT_EQ(Model3D_Get(m)->Commands().size(), 5u);
    EXPECT_EQ(Model3D_Get(m)->Commands()[2].value[3], 0.0f) << "no number: 0";
    DrawModel(m);
    EXPECT_EQ(Model3D_Get(m)->RecordingCount(), 1);
}

// A colour is a 32-bit integer: one past 2^24 keeps every bit, where a float would round it
// to an even number.
TEST_F(Model3DTest, AColourKeepsEveryBitOfItsInteger) {
    const double m = Call("d3d_model_create", {});
    Call("d3d_model_vertex_colour", {m, 0, 0, 0, 0x010000FF, 1});  // red, a bit above it
    EXPECT_EQ(Model3D_Get(int(m))->Commands()[0].value[3], 0x010000FF);
    ASSERT_TRUE(Model3D_Get(int(m))->Save(Path("colour.d3d")));
    EXPECT_NE(Read(Path("colour.d3d")).find(" 16777471.0000 "), std::string::npos);
}

TEST_F(Model3DTest, OneVertexFileIsThreeLinesOfElevenFields) {
    const double m = Call("d3d_model_create", {});
    Call("d3d_model_vertex", {m, 1, 2, 3});
    ASSERT_TRUE(Model3D_Get(int(m))->Save(Path("one.d3d")));
    EXPECT_EQ(Read(Path("one.d3d")),
              "100\r\n1\r\n2     1.0000     2.0000     3.0000     0.0000     0.0000     0.0000"
              "     0.0000     0.0000     0.0000     0.0000\r\n");
}

TEST_F(Model3DTest, ShortAndMalformedFilesKeepWhatTheyHoldAndNeverReadPastTheEnd) {
    const int m = BuildModel();
    ASSERT_TRUE(Model3D_Get(m)->Save(Path("whole.d3d")));
    const std::string whole = Read(Path("whole.d3d"));
    const size_t afterCount = whole.find('\n', whole.find('\n') + 1) + 1;
    const size_t lastLine = whole.rfind('\n', whole.size() - 2) + 1;
    struct SCase {
        const char* what;
        std::string bytes;
        bool loads;
        size_t commands;
        int firstKind;         // the first command's kind, when there is one
        float firstValues[2];  // its values 1 and 2 (the rest are checked to be 0 when cut)
    };
    const SCase cases[] = {
        {"empty", "", false, 0, 0, {}},
        {"cut inside the version", whole.substr(0, 2), false, 0, 0, {}},
        {"another version", "101\r\n0\r\n", false, 0, 0, {}},
        {"version only", whole.substr(0, 5), true, 0, 0, {}},  // no count: no commands
        {"header only", whole.substr(0, afterCount), true, 0, 0, {}},
        // The floor's line cut after its second value: the values it lacks are 0.
        {"cut inside the first command", whole.substr(0, afterCount + 20), true, 1, 15, {-40, -40}},
        {"last command missing", whole.substr(0, lastLine), true, 8, 15, {-40, -40}},
        {"cut inside the last command", whole.substr(0, lastLine + 30), true, 9, 15, {-40, -40}},
        {"no line breaks at the end", whole.substr(0, whole.size() - 2), true, 9, 15, {-40, -40}},
        {"LF line breaks", "100\n1\n2 1 2 0 0 0 0 0 0 0 0\n", true, 1, 2, {1, 2}},
        {"a kind no command has", "100\r\n1\r\n16 5 6\r\n", true, 1, 16, {5, 6}},
        {"text for a command", "100\r\n1\r\nblock\r\n", true, 1, 0, {0, 0}},
        {"a count far beyond the file", "100\r\n2000000000\r\n", true, 0, 0, {}},
        {"a negative count", "100\r\n-5\r\n", true, 0, 0, {}},
        {"NUL bytes",
         std::string("100") + '\0' + '\0' + "1\r\n1 0 0 0 0 0 0 0 0 0 0",
         true,
         1,
         1,
         {0, 0}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        log_.clear();
        Write("case.d3d", c.bytes);
        CModel3D* model = Model3D_Get(m);
        EXPECT_EQ(model->Load(Path("case.d3d")), c.loads);
        const auto& commands = model->Commands();
        ASSERT_EQ(commands.size(), c.commands);
        if (!commands.empty()) {
            EXPECT_EQ(commands[0].kind, c.firstKind);
            EXPECT_EQ(commands[0].value[0], c.firstValues[0]);
            EXPECT_EQ(commands[0].value[1], c.firstValues[1]);
            if (c.commands == 1) {
                for (int k = 2; k < 10; ++k)
                    EXPECT_EQ(commands[0].value[k], 0.0f) << "value " << k + 1;
            }
        }
        EXPECT_EQ(log_, "") << "a file that is no model, or a short one, loads quietly";
    }
}

TEST_F(Model3DTest, LoadOfAMissingFileSaysSoAndGivesZero) {
    const double m = Call("d3d_model_create", {});
    EXPECT_EQ(Call("d3d_model_load", {m, 0}), -1) << "a name that is not a string";
    VMValue index, name;
    VMValue_SetReal(&index, m);
    VMValue_SetString(&name, "no_such_model.d3d");
    VMValue r = CallBuiltin("d3d_model_load", {&index, &name});
    EXPECT_EQ(r.real, 0);
    EXPECT_NE(log_.find("d3d_model_load - unable to find file no_such_model.d3d\n"),
              std::string::npos);
    VMValue_Free(&name);
}

// d3d_model_save makes the name's folders in the save area before it saves, also when there is
// no model to save, and answers -1 either way without a word on the console.
TEST_F(Model3DTest, SaveMakesTheFoldersOfTheNameEvenWithNoModel) {
    CFileAreas areas;
    const double m = Call("d3d_model_create", {});
    Call("d3d_model_vertex", {m, 1, 2, 3});
    struct SCase {
        double index;
        const char* folder;
        bool written;
    };
    for (const SCase c : {SCase{m, "kept", true}, SCase{m + 1, "none", false}}) {
        SCOPED_TRACE(c.folder);
        VMValue index, name;
        VMValue_SetReal(&index, c.index);
        VMValue_SetString(&name, (std::string(c.folder) + "/inner/model.d3d").c_str());
        EXPECT_EQ(CallBuiltin("d3d_model_save", {&index, &name}).real, -1);
        EXPECT_TRUE(fs::is_directory(areas.Save(std::string(c.folder) + "/inner")));
        EXPECT_EQ(fs::exists(areas.Save(std::string(c.folder) + "/inner/model.d3d")), c.written);
        VMValue_Free(&name);
    }
    EXPECT_EQ(areas.Log(), "");
}

TEST_F(Model3DTest, RecordingsPerTextureAndRecolouring) {
    const int texture = CheckerTexture();
    const double m = Call("d3d_model_create", {});
    Call("d3d_model_primitive_begin", {m, 4});
    Call("d3d_model_vertex", {m, 0, 0, 0});
    Call("d3d_model_vertex_colour", {m, 10, 0, 0, 0x0000FF, 1});
    Call("d3d_model_vertex", {m, 0, 10, 0});
    Call("d3d_model_primitive_end", {m});
    CModel3D* model = Model3D_Get(int(m));
    Draw_SetColour(0x0000FF);  // red
    Call("d3d_model_draw", {m, 0, 0, 0, -1});
    Call("d3d_model_draw", {m, 0, 0, 0, double(texture)});
    EXPECT_EQ(model->RecordingCount(), 2);
    Draw_SetColour(0xFF0000);  // blue
    Call("d3d_model_draw", {m, 0, 0, 0, -1});
    EXPECT_EQ(model->RecordingCount(), 2);
    // The recordings are private to the model; their effect shows in what the lists hold.
    GraphicsRecorder probe(0xFFFF0000u & ~1u, -1, nullptr);
    S3DVertex v[3] = {};
    v[0].colour = v[2].colour = 0xFFFF0000u & ~1u;
    v[1].colour = 0xFFFF0001u;  // a colour of its own
    probe.AddPrimitive(4, 3, v);
    probe.Recolour(0xFF0000FFu);
    EXPECT_EQ(probe.Triangles()[0].colour, 0xFF0000FEu);
    EXPECT_EQ(probe.Triangles()[1].colour, 0xFFFF0001u);
    EXPECT_EQ(probe.Triangles()[2].colour, 0xFF0000FEu);
    Call("d3d_model_clear", {m});
    EXPECT_EQ(model->RecordingCount(), 0);
    Call("d3d_model_destroy", {m});
    EXPECT_EQ(Call("d3d_model_create", {}), m) << "the slot is reused";
    Texture_Free(texture);
}

// A recording drawn at an offset is moved before the world transform applies; one whose colours
// are fixed (key 1) keeps them through a recolouring.
TEST_F(Model3DTest, ARecordingIsMovedBeforeTheWorldTurnsItAndAFixedOneKeepsItsColours) {
    constexpr uint32_t kGreen = 0xFF00FF00u;
    const float corners[6][2] = {{0, 0}, {4, 0}, {0, 4}, {4, 0}, {4, 4}, {0, 4}};
    S3DVertex square[6] = {};
    for (int i = 0; i < 6; ++i) {
        square[i].x = corners[i][0], square[i].y = corners[i][1];
        square[i].colour = kGreen;
    }
    GraphicsRecorder r(1, -1, nullptr);
    r.AddPrimitive(4, 6, square);
    r.Recolour(0xFF0000FFu);
    EXPECT_EQ(r.ColourKey(), 1u);
    EXPECT_EQ(r.Triangles()[0].colour, kGreen);

    // A half turn, then (40, 30): the square moved to (10..14, 0..4) lands on (26..30, 26..30);
    // turned first and moved after, it would land on (46..50, 26..30).
    SMatrix turn, across, world, identity = SMatrix::Identity();
    Matrix_BuildRotationZ(turn, 180);
    Matrix_Identity(across);
    across.m[12] = 40, across.m[13] = 30;
    Matrix_Multiply(world, turn, across);
    GR_D3D_Clear(0xFF000000u, 1.0f, 7);
    GR_D3D_SetMatrix(kMatrixWorld, world);
    r.Draw(10, 0, 0);
    const std::vector<uint32_t> frame = Frame();
    GR_D3D_SetMatrix(kMatrixWorld, identity);
    r.ReleaseDeviceBuffers();
    EXPECT_EQ(frame[28 * kW + 28], kGreen);
    EXPECT_EQ(frame[28 * kW + 48], 0xFF000000u);
}

TEST_F(Model3DTest, RecorderTurnsStripsFansAndLineStripsIntoLists) {
    S3DVertex v[5] = {};
    for (int i = 0; i < 5; ++i)
        v[i].x = static_cast<float>(i);
    GraphicsRecorder r(0, -1, nullptr);
    r.AddPrimitive(5, 5, v);  // a b c, d c b, c d e
    r.AddPrimitive(6, 4, v);  // a b c, a c d
    r.AddPrimitive(3, 3, v);  // a b, b c
    r.AddPrimitive(5, 2, v);  // too short: nothing
    const float strip[] = {0, 1, 2, 3, 2, 1, 2, 3, 4, 0, 1, 2, 0, 2, 3};
    ASSERT_EQ(r.Triangles().size(), std::size(strip));
    for (size_t i = 0; i < std::size(strip); ++i)
        EXPECT_EQ(r.Triangles()[i].x, strip[i]) << i;
    const float lines[] = {0, 1, 1, 2};
    ASSERT_EQ(r.Lines().size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(r.Lines()[i].x, lines[i]);
}

}  // namespace
