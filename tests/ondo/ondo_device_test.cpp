// The maker group's order and its device and system builtins answered from this machine.
#include <gmock/gmock.h>

#include <cstdlib>

#include "engine/base/run_state.h"
#include "engine/graphics/device/main_window.h"
#include "engine/host/url_opener.h"
#include "engine/host/window.h"
#include "engine/io/io_state.h"
#include "engine/io/virtual_buttons.h"
#include "engine/ondo/ondo.h"
#include "engine/room/application_surface.h"
#include "engine/room/room_draw.h"
#include "tests/ondo/ondo_fixture.h"

namespace {

using ::testing::HasSubstr;

int Id(const char* name) {
    int id = -1;
    return Code_Function_Lookup(name, &id) ? id : -1;
}

TEST_F(OndoGroup, GroupOrderIsDeviceDigestAchievementServices) {
    EXPECT_EQ(Id("Ondo_GetTimer"), Id("get_timer") + 1);
    EXPECT_LT(Id("extension_stubfunc_string"), Id("base64_encode"));
    EXPECT_EQ(Id("sha1_file"), Id("base64_encode") + 7);
    EXPECT_EQ(Id("achievement_login"), Id("sha1_file") + 1);
    EXPECT_EQ(Id("ads_enable"), Id("cloud_synchronise") + 1);
    EXPECT_LT(Id("xboxone_matchmaking_create"), Id("win8_livetile_tile_clear"));
    EXPECT_LT(Id("push_cancel_local_notification"), Id("get_timer"));
}

TEST_F(OndoGroup, PauseEventLastsOneStep) {
    EXPECT_EQ(Real("os_is_paused"), 0);
    Ondo_RaisePauseEvent();
    Ondo_Step();
    EXPECT_EQ(Real("os_is_paused"), 1);
    EXPECT_EQ(TakeLog(), "Pause event has been registered for this frame\n");
    Ondo_Step();
    EXPECT_EQ(Real("os_is_paused"), 0);
    EXPECT_EQ(TakeLog(), "Pause event has been unregistered\n");
    Real("os_is_paused", {1});
    EXPECT_THAT(TakeError(), HasSubstr("Illegal argument count"));
}

TEST(OndoLanguage, LocalesMapThroughTheTable) {
    EXPECT_STREQ(Ondo_LanguageCode(Ondo_PrimaryLanguageOfLocale("de_DE.UTF-8")), "de");
    EXPECT_STREQ(Ondo_LanguageCode(Ondo_PrimaryLanguageOfLocale("nb_NO")), "no");
    EXPECT_STREQ(Ondo_LanguageCode(Ondo_PrimaryLanguageOfLocale("C")), "--");
    EXPECT_STREQ(Ondo_LanguageCode(46), "dsb");  // the first row of an id wins
    EXPECT_STREQ(Ondo_LanguageCode(999), "--");
}

TEST_F(OndoGroup, GuiSizeFallsBackToTheWindow) {
    GUI_Reset();
    Real("display_set_gui_size", {1.9, 2.9});
    int w, h;
    GUI_GetSize(&w, &h);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(Real("display_get_gui_width"), 1);
    Call("display_set_gui_maximise", {2, 2});
    EXPECT_EQ(Real("display_get_gui_width"), Window_State().clientWidth);
    GUI_Reset();
}

TEST_F(OndoGroup, DeviceMiceAndVirtualKeys) {
    IO_State().step.deviceX[9] = 42;
    EXPECT_EQ(Real("device_mouse_raw_x", {9}), 42);
    EXPECT_EQ(Real("device_mouse_raw_x", {10}), 0);
    IO_State().step.deviceX[9] = 0;

    IO_InitVirtualButtons();
    EXPECT_EQ(Real("virtual_key_add", {1, 2, 30, 40, 65}), 1);
    const SVirtualButton* button = IO_VirtualButton(0);
    EXPECT_EQ(button->right, 31);
    EXPECT_EQ(button->bottom, 42);
    EXPECT_EQ(button->flags, kVirtualButtonInUse);
    Real("virtual_key_show", {1});
    EXPECT_EQ(button->flags, kVirtualButtonInUse | kVirtualButtonVisible);
    Real("virtual_key_show", {0});
    EXPECT_THAT(TakeError(), HasSubstr("Illegal virtual key handle"));
    Real("virtual_key_add", {1, 2, 30, 40});
    EXPECT_THAT(TakeError(), HasSubstr("Illegal argument count"));
    IO_FreeVirtualButtons();
}

// The pixels per inch the display reports, whole; 96 when it reports none.
TEST_F(OndoGroup, DpiIsTheDisplays) {
    host::DisplayMode desktop{1280, 720, 60, 32, 120.4f, 143.6f};
    host::SetStandInDesktop(&desktop);
    EXPECT_EQ(Real("display_get_dpi_x"), 120);
    EXPECT_EQ(Real("display_get_dpi_y"), 144);
    desktop.dpiX = desktop.dpiY = 0;
    host::SetStandInDesktop(&desktop);
    EXPECT_EQ(Real("display_get_dpi_x"), 96);
    EXPECT_EQ(Real("display_get_dpi_y"), 96);
    host::SetStandInDesktop(nullptr);
}

// Switching the application surface keeps the size it had while it was on.
TEST_F(OndoGroup, ApplicationSurfaceEnableKeepsThePreviousSize) {
    const SRunGlobals run = g_RunGlobals;
    const SApplicationSurface kept = AppSurface_State();
    SApplicationSurface& surface = AppSurface_State();
    surface.enabled = true;
    g_RunGlobals.applicationSurfaceWidth = 300, g_RunGlobals.applicationSurfaceHeight = 200;
    Real("application_surface_enable", {0});
    EXPECT_FALSE(surface.enabled);
    EXPECT_EQ(surface.previousWidth, 300);
    EXPECT_EQ(surface.previousHeight, 200);
    g_RunGlobals.applicationSurfaceWidth = 1, g_RunGlobals.applicationSurfaceHeight = 1;
    Real("application_surface_enable", {1});  // off: nothing to keep
    EXPECT_TRUE(surface.enabled);
    EXPECT_EQ(surface.previousWidth, 300);
    surface = kept;
    g_RunGlobals = run;
}

TEST_F(OndoGroup, TheDomainIsTheLocalHost) {
    EXPECT_EQ(Text("url_get_domain", {""}), "localhost");
}

TEST_F(OndoGroup, SimpleAnswers) {
    EXPECT_EQ(Real("code_is_compiled"), 1);
    EXPECT_EQ(Text("extension_stubfunc_string"), "");
    EXPECT_EQ(Real("extension_stubfunc_real"), 0);
    EXPECT_GE(Real("get_timer"), 0);
    const char* previous = std::getenv("LC_ALL");
    const std::string kept = previous ? previous : "";
    setenv("LC_ALL", "fr_CA.UTF-8", 1);
    EXPECT_EQ(Text("os_get_language"), "fr");
    EXPECT_EQ(Text("os_get_region"), "CA");
    if (previous)
        setenv("LC_ALL", kept.c_str(), 1);
    else
        unsetenv("LC_ALL");
    EXPECT_EQ(Ondo_GetPlatformType(), 0);
}

// The game file is looked for in the save area first, then in the program folder, and is
// taken from the save area when neither holds it; the second file goes on as its save path.
TEST_F(OndoGroup, PlayerRunResolvesTheSaveAreaFirst) {
    CFileAreas::Write(areas_.Save("both.win"), "x");
    CFileAreas::Write(areas_.Program("both.win"), "x");
    CFileAreas::Write(areas_.Save("saved.win"), "x");
    CFileAreas::Write(areas_.Program("shipped.win"), "x");
    const struct {
        const char* game;
        std::string path;
    } cases[] = {
        {"both.win", areas_.Save("both.win")},
        {"saved.win", areas_.Save("saved.win")},
        {"shipped.win", areas_.Program("shipped.win")},
        {"nowhere.win", areas_.Save("nowhere.win")},
    };
    for (const auto& c : cases) {
        Call("zqw_player_run", {c.game, "slot", "", ""});
        ASSERT_TRUE(g_Runner.pendingSwitch.has_value()) << c.game;
        EXPECT_EQ(g_Runner.pendingSwitch->gamePath, c.path);
        EXPECT_EQ(g_Runner.pendingSwitch->launchArgument, areas_.Save("slot"));
        g_Runner.pendingSwitch.reset();
    }
    Call("zqw_player_run", {"shipped.win", "", "", ""});
    ASSERT_TRUE(g_Runner.pendingSwitch.has_value());
    EXPECT_EQ(g_Runner.pendingSwitch->launchArgument, "");
    g_Runner.pendingSwitch.reset();
}

}  // namespace
