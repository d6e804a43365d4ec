// Outside-world, particle and registration checks of the actions: web addresses reach the
// opener only as http or https, particle numbers outside the tables are refused, messages
// break lines at '#', and the group registers every action in its order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/action/action_builtins.h"
#include "engine/base/error_state.h"
#include "engine/base/program_paths.h"
#include "engine/base/run_state.h"
#include "engine/host/dialogs.h"
#include "engine/host/url_opener.h"
#include "engine/particle/particle.h"
#include "engine/platform/console_log.h"
#include "tests/action/action_fixture.h"

namespace {

// Stands in for the host's opener: it keeps each address handed to it and answers with `succeeds`.
// A test can thus tell an address the action refused (nothing recorded) from one the opener itself
// failed on.
class FakeOpener : public host::IUrlOpener {
public:
    std::vector<std::string> opened;
    bool succeeds = true;
    bool Open(const std::string& address) override {
        opened.push_back(address);
        return succeeds;
    }
};

class ActionSystem : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        // SetUrlOpener hands back the opener it replaces. It is kept because `opener` is a member
        // of this fixture and dies with it, so the host must not still point there after the test.
        previousOpener_ = host::SetUrlOpener(&opener);
    }
    void TearDown() override {
        // The earlier opener goes back before the base class tears down and while `opener` is
        // still alive.
        host::SetUrlOpener(previousOpener_);
        ActionTest::TearDown();
    }
    // Text arguments need a VMValue vector; the braced form of Act used elsewhere carries numbers.
    void OpenPage(const char* address) {
        std::vector<VMValue> args;
        args.push_back(Text(address));
        Act("action_webpage", std::move(args));
    }
    FakeOpener opener;

private:
    host::IUrlOpener* previousOpener_ = nullptr;
};

TEST_F(ActionSystem, WebpageOpensOnlyHttpAndHttpsAddresses) {
    // The scheme matches in either case, but it must stand at the very start and something must
    // follow it. A space or a line break anywhere refuses the whole address instead of being cut
    // off or escaped.
    const struct {
        const char* address;
        bool opened;
    } cases[] = {
        {"https://example.com/a?b=c&d", true},
        {"HTTP://Example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"https://", false},
        {"-https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n", false},
        {"", false},
        {"notepad.exe", false},
    };
    for (const auto& c : cases) {
        // The opener lives for the whole test, so each case starts from an empty record.
        opener.opened.clear();
        OpenPage(c.address);
        if (c.opened)
            EXPECT_EQ(opener.opened, std::vector<std::string>{c.address});
        else
            EXPECT_TRUE(opener.opened.empty()) << c.address;
        EXPECT_EQ(Reported("Failed to open the webpage."), !c.opened) << c.address;
    }
    // The address used next is one the loop's rules accept, so the report can come only from the
    // opener's false answer.
    opener.succeeds = false;  // the browser could not be started
    OpenPage("https://example.com");
    EXPECT_TRUE(Reported("Failed to open the webpage."));
}

TEST_F(ActionSystem, ParticleNumbersOutsideTheTablesAreRefused) {
    // The engine and the actions' own number tables hold separate state, so both are reset here
    // and again at the end.
    Particle_Init();
    Action_ResetParticleState();
    // The tables hold 16 entries, so 16 and -1 are the nearest numbers outside. Each number is
    // checked, not just the first: the burst with emitter 0 fails on type 99, and the secondary
    // with type 0 fails on 16.
    const struct {
        const char* action;
        std::initializer_list<double> args;
    } refused[] = {
        {"action_parttype_life", {16, 1, 2}},
        {"action_parttype_life", {-1, 1, 2}},
        {"action_partemit_burst", {16, 0, 5}},
        {"action_partemit_burst", {0, 99, 5}},
        {"action_partemit_create", {1e9, 0, 0, 1, 0, 1}},
        {"action_partemit_destroy", {-5}},
        {"action_parttype_secondary", {0, 16, 1, 0, 1}},
    };
    for (const auto& c : refused) {
        Act(c.action, c.args);
        EXPECT_TRUE(Reported("outside 0 to 15")) << c.action;
    }
    // An accepted action creates system 0 as a side effect, so its absence shows that the range
    // check comes before that step.
    EXPECT_FALSE(ParticleSystem_Exists(0)) << "nothing reached the particle engine";
    // Before any system-create the tables name id 0; the first action makes the system.
    const int type0 = ParticleType_Create();
    // Number 15 is the last valid one and was never set up, so it still names id 0. The life
    // therefore lands on the type made directly through the engine, whose lifeMax becomes 2.
    Act("action_parttype_life", {15, 1, 2});
    EXPECT_TRUE(ParticleSystem_Exists(0));
    EXPECT_EQ(ParticleType_Data(type0)->lifeMax, 2);
    // The system already exists by now; the action leaves it at id 0 and gives it the depth -5.
    Act("action_partsyst_create", {-5});
    EXPECT_FLOAT_EQ(ParticleSystem_Data(0)->depth, -5);
    // Emitter 3 is within range but not yet created, which is a different error from a number
    // outside the table.
    Act("action_partemit_burst", {3, 0, 5});
    EXPECT_TRUE(Reported("The particle emitter must first be created."));
    // Equal minimum and maximum leave no room for chance, so the lifetime checked below is exactly
    // 3.
    Act("action_parttype_life", {2, 3, 3});
    Act("action_partemit_create", {3, 0, 10, 20, 30, 40});
    Act("action_partemit_burst", {3, 2, 5});
    // An assertion, because the lines below read particles[0], which needs at least one particle.
    ASSERT_EQ(ParticleSystem_ParticleCount(0), 5);
    EXPECT_EQ(ParticleSystem_Data(0)->particles[0].lifetime, 3);
    EXPECT_GE(ParticleSystem_Data(0)->particles[0].x, 10);
    Act("action_partsyst_destroy", {});
    EXPECT_FALSE(ParticleSystem_Exists(0));
    Particle_Free();
    Action_ResetParticleState();
}

TEST_F(ActionSystem, MessageBreaksLinesAtHashAndShowsNumbersInExponentForm) {
    host::SetHeadless(true);
    std::string logged;
    // The sink holds a reference to the local `logged`, so the previous one must be put back
    // before this test returns.
    auto previous = DebugConsole().SetSink([&](std::string_view line) { logged.append(line); });
    std::vector<VMValue> args;
    args.push_back(Text("two#lines"));
    EXPECT_EQ(Act("action_message", std::move(args)).real, 1.0);
    // The '#' reaches the message as a carriage return, not as a line feed.
    EXPECT_NE(logged.find("two\rlines"), std::string::npos) << logged;
    logged.clear();
    Act("action_message", {3});
    EXPECT_NE(logged.find("3.000000e+00"), std::string::npos) << logged;
    // An empty text is still a message: the box opens, empty; a string without text is none.
    logged.clear();
    args.clear();
    args.push_back(Text(""));
    Act("action_message", std::move(args));
    EXPECT_FALSE(logged.empty());
    logged.clear();
    args.clear();
    VMValue noText;
    // This makes a value of string kind with a null text pointer, unlike the empty text above.
    VMValue_TakeString(&noText, nullptr);
    args.push_back(noText);
    Act("action_message", std::move(args));
    EXPECT_TRUE(logged.empty()) << logged;
    DebugConsole().SetSink(std::move(previous));
}

// The hook's lambda captures nothing, so it reaches the list through a static function. The list
// outlives the test, hence the clear before use.
struct SReplaced {
    static std::vector<std::string>& paths() {
        static std::vector<std::string> list;
        return list;
    }
};

TEST_F(ActionSystem, ReplaceNeedsTheResourceAndAFileInsideTheGameFolder) {
    // The process id keeps test runs going on at the same time out of each other's game folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("action-replace-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "art");
    std::ofstream(folder / "art" / "new.png") << "image";
    // This file really exists, so refusing "../outside.png" is due to where it lies, not to its
    // absence.
    std::ofstream(folder.parent_path() / "outside.png") << "image";
    const std::string savedGamePath = g_Runner.gamePath;
    g_Runner.gamePath = (folder / "game.win").string();
    // The game directory is remembered once worked out, so it must be forgotten after each change
    // of gamePath, also when the old path is restored.
    Paths_ForgetGameDirectory();
    SReplaced::paths().clear();
    Action_Hooks().resources.backgroundExists = [](int32_t background) { return background == 2; };
    Action_Hooks().resources.backgroundReplace = [](int32_t, const std::string& path) {
        SReplaced::paths().push_back(path);
    };
    // The first case names a good file, so only the missing background 3 can stop it. A folder
    // does not count as a file, and a backslash works as a separator.
    const struct {
        double background;
        const char* file;
        const char* error;  // null: replaced
    } cases[] = {
        {3, "art/new.png", "Trying to replace non-existing resource."},
        {2, "art/missing.png", "File does not exist."},
        {2, "../outside.png", "File does not exist."},
        {2, "art", "File does not exist."},
        {2, "art\\new.png", nullptr},
    };
    for (const auto& c : cases) {
        std::vector<VMValue> args;
        args.push_back(Real(c.background));
        args.push_back(Text(c.file));
        Act("action_replace_background", std::move(args));
        EXPECT_TRUE(!c.error || Reported(c.error)) << c.file;
    }
    // Exactly one path means that the four refused cases never reached the replace hook.
    ASSERT_EQ(SReplaced::paths().size(), 1u);
    EXPECT_EQ(std::filesystem::path(SReplaced::paths()[0]), folder / "art" / "new.png");
    g_Runner.gamePath = savedGamePath;
    Paths_ForgetGameDirectory();
    std::filesystem::remove_all(folder);
    std::filesystem::remove(folder.parent_path() / "outside.png");
}

struct SDrawnText {
    static std::vector<std::string>& lines() {
        static std::vector<std::string> list;
        return list;
    }
};

TEST_F(ActionSystem, ScoreTextJoinsCaptionAndNumberAtTheRelativePlace) {
    // Coordinates are cut to whole numbers so that place and text compare as one string, such as
    // "101,202 Lives: 3".
    Action_Hooks().text.draw = [](float x, float y, const char* text) {
        SDrawnText::lines().push_back(std::to_string(static_cast<int>(x)) + "," +
                                      std::to_string(static_cast<int>(y)) + " " + text);
    };
    SDrawnText::lines().clear();
    MakeObject(0);
    CObjectInstance* self = Make(0, 100, 200);
    g_RunGlobals.score = 42;
    g_RunGlobals.lives = 3;
    std::vector<VMValue> args;
    args.push_back(Real(1));
    args.push_back(Real(2));
    args.push_back(Text(""));
    Act("action_draw_score", std::move(args), self);
    args.clear();
    // The flag is set by hand, outside any event, so it must be cleared by hand too. With it, the
    // offsets (1, 2) add to the instance's (100, 200); without it, they are room coordinates.
    Argument_Relative = true;
    args.push_back(Real(1));
    args.push_back(Real(2));
    args.push_back(Text("Lives: "));
    Act("action_draw_life", std::move(args), self);
    Argument_Relative = false;
    args.clear();
    args.push_back(Real(1));
    args.push_back(Real(2));
    args.push_back(Real(7));  // a number is no caption
    Act("action_draw_score", std::move(args), self);
    EXPECT_EQ(SDrawnText::lines(),
              (std::vector<std::string>{"1,2 42", "101,202 Lives: 3", "1,2 42"}));
    // Score and lives are global, so they are reset for the tests that follow.
    RunGlobals_Init();
}

// Each show value counts when it rounds to exactly 1; a caption that is no text is none.
TEST_F(ActionSystem, TheCaptionSettingsTakeShowValuesOfOneAndTextCaptions) {
    std::vector<VMValue> args;
    // The arguments are pairs of show value and caption, for score, lives and health in turn. 1.2
    // and 0.7 both round to 1 and show; 2 does not, although it is not zero.
    args.push_back(Real(1.2));
    args.push_back(Text("Score: "));
    args.push_back(Real(2));
    args.push_back(Real(5));
    args.push_back(Real(0.7));
    args.push_back(Text(""));
    Act("action_set_caption", std::move(args), nullptr);
    EXPECT_TRUE(g_RunGlobals.captionShown);
    EXPECT_TRUE(g_RunGlobals.showScore);
    EXPECT_EQ(g_RunGlobals.captionScore, "Score: ");
    EXPECT_FALSE(g_RunGlobals.showLives);
    EXPECT_EQ(g_RunGlobals.captionLives, "");
    EXPECT_TRUE(g_RunGlobals.showHealth);
    EXPECT_EQ(g_RunGlobals.captionHealth, "");
    // The number 5 given as the lives caption is dropped without an error.
    EXPECT_FALSE(CodeErrorState.errorFlag);
    RunGlobals_Init();
}

TEST_F(ActionSystem, EveryActionIsRegisteredInOrderAndAliasesShareTheirImplementation) {
    // An assertion, since the checks below index up to 135, the last of the 136 entries.
    ASSERT_EQ(BuiltinFunctionCount, 136);
    EXPECT_STREQ(BuiltinFunctions[0].name, "action_path_old");
    EXPECT_STREQ(BuiltinFunctions[9].name, "action_set_relative");
    EXPECT_STREQ(BuiltinFunctions[135].name, "action_effect");
    const std::pair<const char*, const char*> aliases[] = {
        {"action_sprite_color", "action_sprite_colour"},
        {"action_parttype_color", "action_parttype_colour"},
        {"action_color", "action_colour"},
    };
    for (const auto& [color, colour] : aliases) {
        int a = -1, b = -1;
        // Both lookups must succeed before the indexes are used: they start at -1, which is no
        // place in the table.
        ASSERT_TRUE(Code_Function_Lookup(color, &a) && Code_Function_Lookup(colour, &b));
        // The two spellings are neighbours in the table, and both entries hold the same function
        // pointer.
        EXPECT_EQ(b, a + 1);
        EXPECT_EQ(BuiltinFunctions[a].function, BuiltinFunctions[b].function) << color;
    }
}

}  // namespace
