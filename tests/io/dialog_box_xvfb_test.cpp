// The input and login boxes on a real X display under Xvfb: a game run by the runner asks
// with get_string, get_integer, get_string_async and get_login_async; the box shows in the
// window over the room, keys typed with xdotool go to it, and the answers come back to the
// game. The game runs in a child copy of this test program, which writes what it was answered
// to a file the parent reads.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <string>
#include <thread>

#include "engine/async/async_requests.h"
#include "engine/code/code_compiled.h"
#include "engine/code/code_function.h"
#include "engine/code/vm_value.h"
#include "engine/loader/game_loader.h"
#include "engine/object/event.h"
#include "engine/run/runner.h"
#include "engine/support/ds_map.h"
#include "engine/support/ds_tables.h"
#include "tests/test_paths.h"
#include "tests/tools/xvfb_fixture.h"
#include "tools/formpack/pack_game.h"

namespace {

using namespace xvfb_test;

constexpr const char* kChildVariable = "DELVANIX_XVFB_BOX_CHILD";
constexpr const char* kCaption = "Box Check";
constexpr int kWindowWidth = 480, kWindowHeight = 300;
constexpr uint32_t kRoomRgb = 0x3366cc;   // script colour 0xcc6633
constexpr uint32_t kTitleRgb = 0x2b579a;  // the box's title bar
constexpr int kAsyncStep = 40, kStepsWithTheBoxUp = 30;

// ---- the child's game

void Note(const std::string& line) {
    std::ofstream(std::string(std::getenv(kChildVariable)) + "/answers.txt", std::ios::app)
        << line << "\n";
}

struct SArg {
    const char* text;
    double number;
};

// Calls a builtin; a text result in *text, a number in the return.
double Call(CObjectInstance* self, const char* name, std::initializer_list<SArg> args,
            std::string* text = nullptr) {
    int id = -1;
    if (!Code_Function_Lookup(name, &id)) return -1;
    std::vector<VMValue> values(args.size());
    std::vector<VMValue*> pointers;
    size_t i = 0;
    for (const SArg& a : args) {
        if (a.text)
            VMValue_SetString(&values[i], a.text);
        else
            VMValue_SetReal(&values[i], a.number);
        pointers.push_back(&values[i++]);
    }
    VMValue result;
    VMValue_SetUndefined(&result);
    VM_CallBuiltin(self, self, &result, static_cast<int>(pointers.size()), id, pointers.data());
    double number = 0;
    if (result.Kind() == KIND_STRING) {
        if (text) *text = result.str ? result.str : "";
    } else {
        number = result.real;
    }
    VMValue_Free(&result);
    for (VMValue& v : values)
        VMValue_Free(&v);
    return number;
}

int g_steps = 0;

void AskerStep(CObjectInstance* self, CObjectInstance*) {
    ++g_steps;
    if (g_steps == 10) {
        std::string text;
        Call(self, "get_string", {{"Your name?", 0}, {"", 0}}, &text);
        Note("string [" + text + "]");
        Call(self, "get_string", {{"Again?", 0}, {"zz", 0}}, &text);
        Note("string [" + text + "]");
        const double number = Call(self, "get_integer", {{"How many?", 0}, {nullptr, 2.6}});
        Note("integer [" + std::to_string(std::lround(number)) + "]");
    }
    if (g_steps == kAsyncStep) {
        Call(self, "get_string_async", {{"Async name?", 0}, {"", 0}});
        Note("async open");
    }
    if (g_steps == kAsyncStep + kStepsWithTheBoxUp) Note("stepping while the box is up");
    // A key typed into the box is the box's alone, the direct keyboard's view included.
    static bool seen = false;
    constexpr double kVkF5 = 0x74;
    if (g_steps > kAsyncStep && !seen &&
        Call(self, "keyboard_check_direct", {{nullptr, kVkF5}}) > 0.5) {
        seen = true;
        Note("direct keyboard saw F5");
    }
}

std::string Field(const SMapEntry& e) {
    return e.value.Kind() == KIND_STRING ? std::string(e.value.str ? e.value.str : "")
                                         : std::to_string(std::lround(e.value.real));
}

void AskerDialog(CObjectInstance* self, CObjectInstance*) {
    std::string id, status, result, user, password;
    bool login = false;
    DS_GetMap(Async_CurrentMap())->ForEach([&](const SMapEntry& e) {
        const std::string key = e.key.str ? e.key.str : "";
        if (key == "id") id = Field(e);
        if (key == "status") status = Field(e);
        if (key == "result") result = Field(e);
        if (key == "username") login = true, user = Field(e);
        if (key == "password") password = Field(e);
    });
    if (!login) {
        Note("dialog [" + result + "] status " + status);
        Call(self, "get_login_async", {{"", 0}, {"", 0}});
        Note("login open");
        return;
    }
    Note("login [" + user + "] [" + password + "] status " + status);
    Call(self, "game_end", {});
}

const SCompiledCodeEntry kCode[] = {
    {"qvs_Object_oAsker_Step_0", AskerStep, nullptr},
    {"qvs_Object_oAsker_Other_63", AskerDialog, nullptr},
};
SCompiledVarRef* g_noVariables[] = {nullptr};
SCompiledFuncRef* g_noFunctions[] = {nullptr};

CompiledGameDescriptor* AskerDescriptor(CompiledGameDescriptor* d) {
    *d = CompiledGameDescriptor{};
    d->compiledEntryCount = 2;
    d->variableRefs = g_noVariables;
    d->functionRefs = g_noFunctions;
    d->codeTable = kCode;
    return d;
}

std::vector<uint8_t> AskerGame() {
    SPackGame g;
    g.header.fileName = "BoxCheck";
    g.header.gameName = "BoxCheck";
    g.header.displayName = kCaption;
    g.header.windowWidth = kWindowWidth;
    g.header.windowHeight = kWindowHeight;
    SPackObject object;
    object.index = 0;
    object.name = "oAsker";
    object.events = {{kEventStep, 0, 0}, {kEventOther, kAsyncEventDialog, 1}};
    g.objects.push_back(object);
    SPackRoom room;
    room.index = 0;
    room.name = "rOnly";
    room.width = kWindowWidth;
    room.height = kWindowHeight;
    room.speed = 60;
    room.colour = 0xcc6633;
    room.instances = {{16, 16, 0, 100001}};
    g.rooms.push_back(room);
    return FormPack_Write(g);
}

TEST(DialogBoxOnX, Child) {
    const char* dir = std::getenv(kChildVariable);
    if (!dir) GTEST_SKIP() << "runs only on the Xvfb display";
    const std::string game = std::string(dir) + "/box.win";
    const std::vector<uint8_t> image = AskerGame();
    std::ofstream(game, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    Loader_SetDescriptorSource(AskerDescriptor);
    std::_Exit(Runner_Run("-game \"" + game + "\""));
}

// ---- the parent, which plays the player

class DialogBoxXvfb : public XvfbWindow {
protected:
    // Bounded waits longer than the fixture's: a loaded machine starts a sanitizer build slowly.
    template <class Check>
    static bool WaitFor(Check&& check) {
        for (int i = 0; i < 4; ++i)
            if (Eventually(check)) return true;
        return false;
    }
    std::string Answers() const {
        std::ifstream in(dir_ / "answers.txt");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool Answered(const std::string& line) const {
        return WaitFor([&] { return Answers().find(line + "\n") != std::string::npos; });
    }
    // The box is up when its title bar shows over the room. The window is looked up again
    // each time: the renderer may replace the first window the caption names with another.
    bool BoxShown() {
        bool shown = false;
        WaitFor([&] {
            // An asker that has ended shows no box: stop looking (it stays unreaped).
            siginfo_t ended{};
            if (waitid(P_PID, id_t(runner_), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                ended.si_pid == runner_)
                return true;
            window_ = Output(OnDisplay("xdotool search --onlyvisible --name '^" +
                                       std::string(kCaption) + "$' 2>/dev/null | tail -n 1"));
            SShot shot;
            if (window_.empty() || !Shot(window_, shot) || shot.width != kWindowWidth ||
                shot.height != kWindowHeight)
                return false;
            int title = 0;
            for (uint32_t p : shot.pixels)
                title += p == kTitleRgb;
            shown = title > 1000 && shot.At(0, 0) == kRoomRgb &&
                    shot.At(kWindowWidth - 1, kWindowHeight - 1) == kRoomRgb;
            return shown;
        });
        return shown;
    }
    // The asking game in a child copy of this program.
    void StartAsker() {
        StartProgram(std::string("DELVANIX_HEADLESS=0 ") + kChildVariable + "='" + dir_.string() +
                     "' /proc/" + std::to_string(getpid()) +
                     "/exe --gtest_filter=DialogBoxOnX.Child");
    }
    // The focus first, in the same connection, so the server takes it before the keys.
    void Keys(const std::string& xdotoolArgs) const {
        ASSERT_EQ(std::system(OnDisplay("xdotool windowfocus " + window_ + " " + xdotoolArgs +
                                        " >/dev/null 2>&1")
                                  .c_str()),
                  0);
    }
    std::string window_;
};

TEST_F(DialogBoxXvfb, TypedKeysAnswerTheBoxesDrawnInTheWindow) {
    if (std::getenv(kChildVariable)) GTEST_SKIP() << "the child runs only the game";
    StartAsker();
    // get_string: typed text and Enter answer it.
    ASSERT_TRUE(BoxShown()) << Log();
    Keys("type --delay 30 hello");
    Keys("key Return");
    ASSERT_TRUE(Answered("string [hello]")) << Answers() << Log();
    // Escape answers the empty string, and get_integer's Escape its rounded default.
    ASSERT_TRUE(BoxShown()) << Log();
    Keys("type --delay 30 abc");
    Keys("key Escape");
    ASSERT_TRUE(Answered("string []")) << Answers() << Log();
    ASSERT_TRUE(BoxShown()) << Log();
    Keys("key Escape");
    ASSERT_TRUE(Answered("integer [3]")) << Answers() << Log();

    // get_string_async: the game steps on under the box, then the Dialog event answers.
    ASSERT_TRUE(Answered("async open")) << Answers() << Log();
    ASSERT_TRUE(BoxShown()) << Log();
    ASSERT_TRUE(Answered("stepping while the box is up")) << Answers() << Log();
    Keys("keydown F5 sleep 0.4 keyup F5");
    Keys("type --delay 30 hi");
    Keys("key Return");
    ASSERT_TRUE(Answered("dialog [hi] status 1")) << Answers() << Log();

    // The login box: a user name, Tab, a password; the map holds both.
    ASSERT_TRUE(Answered("login open")) << Answers() << Log();
    ASSERT_TRUE(BoxShown()) << Log();
    Keys("type --delay 30 bob");
    Keys("key Tab");
    Keys("type --delay 30 pw1");
    Keys("key Return");
    ASSERT_TRUE(Answered("login [bob] [pw1] status 4")) << Answers() << Log();
    EXPECT_EQ(Answers().find("direct keyboard saw F5"), std::string::npos) << Answers();

    // The game then ends by itself, cleanly.
    int status = -1;
    ASSERT_TRUE(WaitFor([&] { return waitpid(runner_, &status, WNOHANG) == runner_; })) << Log();
    runner_ = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Log();
}

// Editing keys in text fields: the engine's input box edits with Backspace, Delete, Home, End
// and the arrows; the game's own fields (the JOIN page's port) take Backspace from the key
// event, as the host's text events carry no control characters.
using TextFields = DialogBoxXvfb;

TEST_F(TextFields, BackspaceAndArrowsEdit) {
    if (std::getenv(kChildVariable)) GTEST_SKIP() << "the child runs only the game";
    StartAsker();
    ASSERT_TRUE(BoxShown()) << Log();
    Keys("type --delay 30 hxlp");
    Keys("key --delay 30 Home Right Delete");
    Keys("type --delay 30 e");
    Keys("key --delay 30 End BackSpace");
    Keys("type --delay 30 lo");
    Keys("key --delay 30 Left Left Left Left Left Left BackSpace Right Right Right Right Right");
    Keys("key Return");
    ASSERT_TRUE(Answered("string [hello]")) << Answers() << Log();
    kill(runner_, SIGTERM);
    waitpid(runner_, nullptr, 0);

    StartProgram("'" + std::string(DELVANIX_EMBEDDED) + "'");
    window_ = FindWindow(kGameCaption);
    ASSERT_FALSE(window_.empty()) << Log();
    SShot shot;
    ASSERT_TRUE(WaitFor([&] { return Shot(window_, shot) && shot.width >= kGameWidth; }));
    const int scale = shot.width / kGameWidth;
    // Game pixels to the window's; a click held across a frame of the interface's sampling.
    const auto click = [&](int x, int y) {
        Keys("mousemove --window " + window_ + " " + std::to_string(x * scale) + " " +
             std::to_string(y * scale) + " mousedown 1 sleep 0.4 mouseup 1 sleep 0.4");
    };
    // A listener on a free port: the game's connection arriving there shows the port typed.
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string port = std::to_string(ntohs(address.sin_port));
    const auto reached = [&] {
        const int accepted = accept(listener, nullptr, nullptr);
        if (accepted >= 0) close(accepted);
        return accepted >= 0;
    };
    // The menu's JOIN, then the port field ("#5394") cleared with Backspace, the port typed with
    // a stray digit taken back, and [Connect]. A loaded machine can drop a click: the whole
    // sequence is tried again from the menu.
    bool kept = false;
    for (int attempt = 0; attempt < 3 && !kept; ++attempt) {
        if (attempt > 0) click(20, 13);  // [Back] to the menu
        click(160, 108);
        Keys("sleep 0.5");
        click(80, 37);
        Keys("key --delay 40 BackSpace BackSpace BackSpace BackSpace");
        Keys("type --delay 40 " + port.substr(0, port.size() - 1) + "9");
        Keys("key --delay 40 BackSpace");
        Keys("type --delay 40 " + port.substr(port.size() - 1));
        click(50, 61);
        for (int wait = 0; wait < 100 && !kept; ++wait) {
            kept = reached();
            if (!kept) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    close(listener);
    EXPECT_TRUE(kept) << "nothing reached port " << port << "\n" << Log();
}

}  // namespace
