/*
 * Checks how input reaches the program: SDL key codes become virtual-key numbers through a plain
 * lookup, and events from SDL or from PostEvent pass through PumpEvents to the installed handler.
 * The fixture's handler collects them in a list, so a test queues events, pumps, and then reads
 * the list. The handler and the queues outlive a single test, so leftovers have to be drained or
 * filtered before anything is counted.
 */
#include "engine/host/window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(HostWindow, KeysMapToVirtualKeyCodes) {
    struct Case {
        SDL_Keycode sdl;
        int vk;
    };
    // Shift and Control give the codes without a side, 0x10 and 0x11, and an unknown key gives 0.
    const Case cases[] = {
        {SDLK_a, 'A'},      {SDLK_z, 'Z'},     {SDLK_0, '0'},          {SDLK_9, '9'},
        {SDLK_LEFT, 0x25},  {SDLK_DOWN, 0x28}, {SDLK_RETURN, 0x0D},    {SDLK_ESCAPE, 0x1B},
        {SDLK_SPACE, 0x20}, {SDLK_F1, 0x70},   {SDLK_F12, 0x7B},       {SDLK_LSHIFT, 0x10},
        {SDLK_RCTRL, 0x11}, {SDLK_KP_5, 0x65}, {SDLK_BACKQUOTE, 0xC0}, {SDLK_UNKNOWN, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::VirtualKeyFromSdlKey(c.sdl), c.vk) << c.sdl;
}

class HostWindowPump : public ::testing::Test {
protected:
    void SetUp() override {
        host::SetEventHandler([this](const host::Event& e) { seen.push_back(e); });
    }
    // The handler captures the fixture, so it must be gone before the fixture is.
    void TearDown() override { host::SetEventHandler(nullptr); }
    std::vector<host::Event> seen;
};

TEST_F(HostWindowPump, OffscreenWindowReportsItsSizeAndTranslatesEvents) {
    std::string error;
    auto window = host::Window::Create({320, 200, "test", true, true}, &error);
    ASSERT_TRUE(window) << error;
    EXPECT_EQ(window->Width(), 320);
    EXPECT_EQ(window->Height(), 200);
    window->SetTitle("renamed");
    EXPECT_EQ(window->Title(), "renamed");
    host::PumpEvents();  // drop what SDL sent about the new window
    seen.clear();

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = window->Id();
    key.key.keysym.sym = SDLK_RSHIFT;
    SDL_PushEvent(&key);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_RIGHT;
    click.button.x = 7;
    click.button.y = 9;
    SDL_PushEvent(&click);

    // SDL_PushEvent only queues; the handler sees the events during this call. True means that no
    // quit was met.
    EXPECT_TRUE(host::PumpEvents());
    // The window's own state news (shown, focus) may come late, after an earlier window's.
    std::erase_if(seen, [](const host::Event& e) {
        return e.kind == host::EventKind::kShown || e.kind == host::EventKind::kHidden ||
               e.kind == host::EventKind::kFocusGained || e.kind == host::EventKind::kFocusLost;
    });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, host::EventKind::kKeyDown);
    EXPECT_EQ(seen[0].key, 0x10);
    // key is the code for either Shift, while sideKey tells the right one apart.
    EXPECT_EQ(seen[0].sideKey, 0xA1);
    EXPECT_EQ(seen[0].windowId, window->Id());
    EXPECT_EQ(seen[1].kind, host::EventKind::kMouseDown);
    EXPECT_EQ(seen[1].button, host::kMouseRight);
    EXPECT_EQ(seen[1].x, 7);
    EXPECT_EQ(seen[1].y, 9);
}

TEST_F(HostWindowPump, PostedEventsComeFirstAndAQuitStopsThePump) {
    host::Event resize;
    resize.kind = host::EventKind::kResize;
    resize.width = 800;
    resize.height = 600;
    host::PostEvent(resize);
    host::PostQuit();
    // Queued behind the quit on purpose, to show that the pump stops at the quit and keeps the
    // rest.
    host::PostEvent(resize);

    EXPECT_FALSE(host::PumpEvents());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, host::EventKind::kResize);
    EXPECT_EQ(seen[0].width, 800);
    EXPECT_EQ(seen[1].kind, host::EventKind::kQuit);

    // The event after the quit waits for the next pump.
    seen.clear();
    EXPECT_TRUE(host::PumpEvents());
    ASSERT_EQ(seen.size(), 1u);
    // A quit ends only the pump that meets it, so this one returned true and delivered the resize.
    EXPECT_EQ(seen[0].kind, host::EventKind::kResize);
}

}  // namespace
