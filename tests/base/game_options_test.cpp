// The game options: defaults, the flags of a record, the command-line overrides and what the
// options pass on to the error reports and the other modules.
#include "engine/base/game_options.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/base/command_line.h"
#include "engine/code/code_error.h"

namespace {

// Drives Option_Init and Option_Apply and reads the outcome from the shared globals g_GameOptions
// and CodeErrorState. The fixture installs recording hooks, so a test sees both the value handed
// on to another module and how often it was handed on. The command-line options are a second
// shared state: they go in through Parse and have to stand before the Option_Init or Option_Apply
// call they are meant to affect. SetUp doesn't run Option_Init, so a test that counts on default
// values calls it itself.
uint32_t g_windowColour = 0;
int g_windowColourCalls = 0;
int g_uninitialisedCalls = 0;
bool g_uninitialised = false;

class GameOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_windowColour = 0;
        g_windowColourCalls = 0;
        g_uninitialisedCalls = 0;
        g_uninitialised = false;
        // The hooks count their calls besides keeping the last value, because a call that passes
        // false or 0 would otherwise look the same as no call.
        Option_SetHooks({
            [](uint32_t colour) {
                g_windowColour = colour;
                ++g_windowColourCalls;
            },
            [](bool on) {
                g_uninitialised = on;
                ++g_uninitialisedCalls;
            },
        });
        Parse("");
    }
    // The hooks go first, so the Option_Init below can't reach the recording globals. The command
    // line is emptied before Option_Init because a standing -noerrors would keep the error display
    // off.
    void TearDown() override {
        Option_SetHooks({});
        Parse("");
        Option_Init();
        Code_Error_Reset();
        Code_Error_SetDisplay(true);
    }
    // The option flags a parse leaves standing are cleared first.
    static void Parse(const std::string& commandLine) {
        CommandLine_Options() = SCommandLineOptions{};
        std::string gamePath;
        CommandLine_Parse(commandLine, &gamePath);
    }
};

TEST_F(GameOptionsTest, InitSetsTheDefaults) {
    // Starts from wrong values: all flags set, a leftover constant, the display off and the abort
    // on. Otherwise the checks below could pass on state that was already right.
    g_GameOptions.flags = 0xffffffff;
    g_GameOptions.constants.push_back({"left", "over"});
    Code_Error_SetDisplay(false);
    CodeErrorState.abortOnError = true;
    Option_Init();
    const SGameOptionState& o = g_GameOptions;
    // The whole word is compared besides the accessors, so a changed default bit that no accessor
    // below covers is noticed too.
    EXPECT_EQ(o.flags, 0x57e10u);
    EXPECT_FALSE(o.FullScreen());
    EXPECT_FALSE(o.NewAudio());
    EXPECT_TRUE(o.ShowCursor());
    EXPECT_FALSE(o.ChangeDisplayMode());
    EXPECT_TRUE(o.AltEnterFullScreen());
    EXPECT_FALSE(o.FreezeWhenInactive());
    EXPECT_FALSE(o.AbortOnAllErrors());
    EXPECT_FALSE(o.UninitialisedIsError());
    EXPECT_EQ(o.value16, 100);
    EXPECT_EQ(o.windowColour, 0xffffffu);
    EXPECT_EQ(o.value56, 255);
    EXPECT_TRUE(o.constants.empty());
    EXPECT_TRUE(CodeErrorState.display);
    EXPECT_FALSE(CodeErrorState.abortOnError);
    // Init passes the setting on even when it is off: one call, with false.
    EXPECT_EQ(g_uninitialisedCalls, 1);
    EXPECT_FALSE(g_uninitialised);
    EXPECT_EQ(g_windowColourCalls, 0) << "the window colour setter runs only for a record";
}

// A run started with -noerrors keeps its error dialogs off through the options reset that
// every read of the game data performs.
TEST_F(GameOptionsTest, InitKeepsNoErrorsFromTheCommandLine) {
    Parse("-noerrors");
    // Turned off by hand, since the test is whether Init leaves it alone. In InitSetsTheDefaults
    // the same call, without the switch, ends with the display on.
    Code_Error_SetDisplay(false);
    Option_Init();
    EXPECT_FALSE(CodeErrorState.display);
    Option_Apply(SOptionRecord{}, 14);
    EXPECT_FALSE(CodeErrorState.display);

    Parse("");
    Option_Init();
    EXPECT_TRUE(CodeErrorState.display);
}

TEST_F(GameOptionsTest, TheGamesFlagsSetTheirOptions) {
    SOptionRecord record;
    record.flags = 0xcc7a14;
    record.value16 = -1;
    record.windowColour = 0;
    record.value56 = 255;
    for (int i = 0; i < 12; ++i)
        record.constants.push_back({"C" + std::to_string(i), "0"});
    Option_Apply(record, 14);

    const SGameOptionState& o = g_GameOptions;
    // The bools are read as the table is built, so it has to come after Option_Apply.
    const struct {
        const char* option;
        bool on;
    } cases[] = {
        {"full screen", o.FullScreen()},
        {"newer audio engine", o.NewAudio()},
        {"show cursor", o.ShowCursor()},
        {"change display mode", o.ChangeDisplayMode()},
        {"Alt+Enter", o.AltEnterFullScreen()},
        {"freeze while inactive", o.FreezeWhenInactive()},
        {"abort on all errors", o.AbortOnAllErrors()},
        {"uninitialised variables are errors", o.UninitialisedIsError()},
    };
    // One entry for each row of cases, in the same order; the loop indexes both with i.
    const bool expected[] = {false, true, true, false, true, false, false, true};
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].on, expected[i]) << cases[i].option;

    // Taking 0x80000 out of 0xcc7a14 leaves 0xc47a14; 0x800000 stays because the format is 14.
    EXPECT_EQ(o.flags, 0xcc7a14u & ~option_flag::kNotRead) << "0x80000 is not read";
    EXPECT_EQ(o.windowColour, 0xff000000u) << "black with the top byte set";
    EXPECT_EQ(g_windowColour, 0xff000000u);
    EXPECT_EQ(g_windowColourCalls, 1);
    EXPECT_TRUE(g_uninitialised);
    // 0xcc7a14 doesn't contain 0x200000, the bit that turns the abort on.
    EXPECT_FALSE(CodeErrorState.abortOnError);
    EXPECT_EQ(o.value16, -1);
    // Not copied as it stands: 255 in the record ends as 1, while value16 above keeps its -1.
    EXPECT_EQ(o.value56, 1);
    EXPECT_EQ(o.constants.size(), 12u);
}

TEST_F(GameOptionsTest, FlagsThatDependOnFormAndFormat) {
    const struct {
        const char* what;
        bool oldForm;
        int format;
        uint32_t flags;
        uint32_t kept;
    } cases[] = {
        {"0x800000 from format 5", false, 5, 0x800000, 0x800000},
        {"0x800000 not below format 5", false, 4, 0x800000, 0},
        {"0x80000 never", false, 14, 0x80000, 0},
        {"new form keeps 0x1000000 and 0x2000000", false, 14, 0x3000000, 0x3000000},
        {"old form clears them", true, 14, 0x3000008, 0x8},
        {"abort on all errors", false, 14, 0x200000, 0x200000},
    };
    for (const auto& c : cases) {
        SOptionRecord record;
        record.oldForm = c.oldForm;
        record.flags = c.flags;
        Option_Apply(record, c.format);
        // Compares the whole word, so bits of the row before must not survive: the old-form row
        // ends at 0x8 although the one before it left 0x3000000.
        EXPECT_EQ(g_GameOptions.flags, c.kept) << c.what;
    }
    // Read once, after the loop, so it speaks for the row applied last; the 0x200000 row has to
    // stay at the end.
    EXPECT_TRUE(CodeErrorState.abortOnError) << "the last record aborts on all errors";
}

TEST_F(GameOptionsTest, InAWindowForcesFullScreenOff) {
    // One record is applied twice with only the command line changed. The cursor flag is there to
    // show that -inawindow takes away a single flag and not the rest.
    SOptionRecord record;
    record.flags = option_flag::kFullScreen | option_flag::kShowCursor;
    Option_Apply(record, 14);
    EXPECT_TRUE(g_GameOptions.FullScreen());
    Parse("-inawindow");
    Option_Apply(record, 14);
    EXPECT_FALSE(g_GameOptions.FullScreen());
    EXPECT_TRUE(g_GameOptions.ShowCursor());
}

TEST_F(GameOptionsTest, VersionConstantsReadTheirLeadingInteger) {
    // Leading blanks and a sign are accepted, reading ends at the first other character, no digits
    // give 0, and numbers too large for 32 bits stop at the nearer limit instead of wrapping. "
    // -7x" skips two blanks, takes -7 and stops at x.
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"2", 2},
        {"2abc", 2},
        {"  -7x", -7},
        {"abc", 0},
        {"", 0},
        {"99999999999999999999", INT32_MAX},
        {"-99999999999999999999", INT32_MIN},
    };
    for (const auto& c : cases) {
        SOptionRecord record;
        record.constants = {{"VersionMajor", c.text}, {"VersionMinor", "3"}};
        Option_Apply(record, 14);
        EXPECT_EQ(g_GameOptions.versionMajor, c.value) << c.text;
        EXPECT_EQ(g_GameOptions.versionMinor, 3);
    }
    // The names compare with case; an absent value text leaves the version alone.
    Option_Init();
    // The Option_Init above clears the INT32_MIN and 3 left by the last row, so a 0 below means
    // this record set neither version.
    SOptionRecord record;
    record.constants = {{"versionmajor", "5"}, {"VersionMinor", std::nullopt}};
    Option_Apply(record, 14);
    EXPECT_EQ(g_GameOptions.versionMajor, 0);
    EXPECT_EQ(g_GameOptions.versionMinor, 0);
    // Both constants stay in the list, even the one without a value, though neither set a version.
    ASSERT_EQ(g_GameOptions.constants.size(), 2u);
    EXPECT_FALSE(g_GameOptions.constants[1].value.has_value());
}

}  // namespace
