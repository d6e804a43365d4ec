// Screen capture on the software device: screen_save and screen_save_part write the frame as
// PNG files (compared with a golden frame), draw_getpixel reads single pixels through the
// current view.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/run_state.h"
#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/graphics/bitmap/image_decode.h"
#include "engine/graphics/device/main_window.h"
#include "engine/graphics/view_mapping.h"
#include "engine/run/graphics_group.h"
#include "engine/run/module_wiring.h"
#include "tests/graphics/builtin_call.h"
#include "tests/graphics/graphics_fixture.h"
#include "tests/test_paths.h"

namespace {

namespace fs = std::filesystem;

// The quadrants drawn in SetUp and the expected sizes below are worked out for this frame.
constexpr int kWidth = 64, kHeight = 48;

// Every test starts from the same drawn frame and writes into a folder of its own process. The
// save prefix, the window state and the view mapping are globals, so the fixture restores or
// clears them afterwards.
class ScreenCapture : public GraphicsTest {
protected:
    void SetUp() override {
        StartDevice(kWidth, kHeight);
        Code_Function_FreeAll();
        Code_Error_Reset();
        Code_Error_SetDisplay(false);
        InitGraphicsFunctions(Runner_RoomRegistrars().tileFunctions);
        Runner_InstallDrawingHooks();  // the save area, surface resets and run state
        // Copied before the client size is changed, so that TearDown can put the whole state back.
        window_ = Window_State();
        Window_State().clientWidth = kWidth;
        Window_State().clientHeight = kHeight;
        // The process id keeps test processes that run at the same time out of each other's files.
        folder_ = fs::temp_directory_path() / ("screen_save_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        savePrefix_ = g_Runner.savePrefix;
        g_Runner.savePrefix = folder_.string() + "/";
        // Four quadrants: red, green, blue and white, with a black pixel at (40, 30).
        FilledRect(0, 0, 31, 23, Argb(0xFF0000));
        FilledRect(32, 0, 63, 23, Argb(0x00FF00));
        // These colours have red in the high byte, the reverse of script colours: blue is 0x0000FF
        // here and 0xFF0000 when draw_getpixel returns it.
        FilledRect(0, 24, 31, 47, Argb(0x0000FF));
        FilledRect(32, 24, 63, 47, Argb(0xFFFFFF));
        Point(40, 30, Argb(0x000000));
        GR_D3D_FlushBatch();
    }
    void TearDown() override {
        g_Runner.savePrefix = savePrefix_;
        fs::remove_all(folder_);
        Window_State() = window_;
        View_ClearMappings();
        g_RunGlobals.viewCurrent = 0;
        Code_Function_FreeAll();
        Code_Error_Reset();
        GraphicsTest::TearDown();
    }

    // Calls a save builtin with the name first and the rectangle's numbers after it. The values
    // are sized before their addresses are taken, because a vector that grew would leave the
    // pointers dangling.
    void Save(const char* builtin, const char* name, std::vector<double> rect = {}) {
        std::vector<VMValue> values(1 + rect.size());
        VMValue_SetString(&values[0], name);
        for (size_t i = 0; i < rect.size(); ++i)
            VMValue_SetReal(&values[1 + i], rect[i]);
        std::vector<VMValue*> pointers;
        for (VMValue& v : values)
            pointers.push_back(&v);
        VMValue done = CallBuiltin(builtin, pointers);
        // The result and the arguments are owned here, so each is freed once the call is over.
        VMValue_Free(&done);
        for (VMValue& v : values)
            VMValue_Free(&v);
    }
    // False for a file that is missing, empty or not a readable PNG, which lets the tests use it
    // to ask whether anything was written.
    bool Load(const char* name, SDecodedImage& image) const {
        std::ifstream in(folder_ / name, std::ios::binary);
        // The extra parentheses round the first argument keep this from being parsed as a function
        // declaration.
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        return !bytes.empty() && Image_LoadPNG(bytes.data(), bytes.size(), image);
    }

    SWindowState window_;
    fs::path folder_;
    // Optional because the prefix may be unset, and TearDown must restore that too.
    std::optional<std::string> savePrefix_;
};

TEST_F(ScreenCapture, ScreenSaveWritesTheGoldenFrame) {
    Save("screen_save", "frame.png");
    SDecodedImage image;
    ASSERT_TRUE(Load("frame.png", image));
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    const std::string golden = std::string(DELVANIX_TEST_FIXTURES) + "/graphics/screen_save.png";
    const char* update = std::getenv("DELVANIX_UPDATE_GOLDENS");
    // When the variable is set and does not begin with 0, the frame just saved becomes the golden
    // file and nothing is compared.
    if (update && *update && *update != '0') {
        ASSERT_TRUE(gfx::EncodePngFile(golden, image.pixels.data(), kWidth, kHeight));
        return;
    }
    std::vector<uint32_t> want;
    int w = 0, h = 0;
    ASSERT_TRUE(gfx::DecodePngFile(golden, want, w, h)) << golden;
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);
    EXPECT_EQ(image.pixels, want);
}

TEST_F(ScreenCapture, SavePartClipsANegativeCornerAndEmptyNamesAreRefused) {
    // Columns -10 to 39 are asked for and 0 to 39 exist; rows 20 to 119 are asked for and 20 to 47
    // exist. The image is therefore 40 by 28.
    Save("screen_save_part", "part.png", {-10, 20, 50, 100});
    SDecodedImage image;
    ASSERT_TRUE(Load("part.png", image));
    EXPECT_EQ(image.width, 40) << "x = -10 takes 10 columns off";
    EXPECT_EQ(image.height, kHeight - 20) << "cut at the bottom of the frame";
    EXPECT_EQ(image.pixels[0], 0xFFFF0000u) << "red from column 0, row 20";
    // Row 4 of the image is row 24 of the frame, the first of the blue quadrant; a row is 40
    // pixels here, not the frame's 64.
    EXPECT_EQ(image.pixels[size_t(4) * 40], 0xFF0000FFu) << "blue from row 24";

    // A rectangle with no width leaves no file at all rather than an empty one.
    Save("screen_save_part", "none.png", {0, 0, 0, 10});
    EXPECT_FALSE(fs::exists(folder_ / "none.png"));
    Save("screen_save", "");
    EXPECT_NE(CodeErrorState.lastError.find("Trying to save screen to empty image file name."),
              std::string::npos);
}

// Corners and sides at the int ends are clipped without wrapping (the sanitizers would stop
// the run on an overflow): a clipped image or no file, never a crash.
TEST_F(ScreenCapture, SavePartAtTheIntEndsClipsOrWritesNothing) {
    // Doubles hold both int ends exactly. From lo with a side of hi the far edge is -1, just short
    // of column 0, so nothing is left to save; from -1 with the same side the whole frame is.
    const double lo = -2147483648.0, hi = 2147483647.0;
    struct SCase {
        double x, y, w, h;
        int width, height;  // 0: no file
    } cases[] = {
        {lo, 0, -1, 10, 0, 0},
        {0, lo, 10, -1, 0, 0},
        {lo, lo, hi, hi, 0, 0},
        {hi, hi, hi, hi, 0, 0},
        {0, 0, hi, hi, kWidth, kHeight},
        {lo, 0, lo, lo, 0, 0},
        {-1, -1, hi, hi, kWidth, kHeight},
    };
    for (const SCase& c : cases) {
        // The file of an earlier case would otherwise load here and pass for one written by this
        // case.
        fs::remove(folder_ / "ends.png");
        Save("screen_save_part", "ends.png", {c.x, c.y, c.w, c.h});
        SDecodedImage image;
        const bool written = Load("ends.png", image);
        EXPECT_EQ(written, c.width > 0) << c.x << " " << c.y << " " << c.w << " " << c.h;
        if (written) {
            EXPECT_EQ(image.width, c.width);
            EXPECT_EQ(image.height, c.height);
        }
    }
}

TEST_F(ScreenCapture, GetPixelReadsFourKnownPixelsInScriptColours) {
    struct SCase {
        double x, y, colour;
    } cases[] = {
        {5, 5, 0x0000FF},    // red in the low byte
        {50, 5, 0x00FF00},   // green
        {5, 40, 0xFF0000},   // blue in the high byte
        {40, 30, 0x000000},  // the black point inside white
        {63, 47, 0xFFFFFF},  // the last pixel
        {64, 10, 0},         // beyond the right edge
        {-3, -3, 0x0000FF},  // a negative coordinate reads column and row 0
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CallBuiltinReal("draw_getpixel", {c.x, c.y}), c.colour) << c.x << "," << c.y;
    // The extended form keeps the alpha byte on top of the colour, so opaque green has 0xFF there.
    EXPECT_EQ(CallBuiltinReal("draw_getpixel_ext", {50, 5}), double(0xFF00FF00u));

    // Through view_current's mapping: room (210, 110) of a view at (200, 100) is pixel (10, 10).
    View_SetMapping(0, 0, 0, kWidth, kHeight, 200, 100, kWidth, kHeight, 0, -1);
    // Room y 140 is row 40 of the view, so this reads pixel (10, 40) in the blue quadrant. Taken
    // without the mapping, x = 210 would lie beyond the right edge and read 0.
    EXPECT_EQ(CallBuiltinReal("draw_getpixel", {210, 140}), 0xFF0000);
}

}  // namespace
