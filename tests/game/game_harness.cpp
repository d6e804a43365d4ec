// The game test harness: start-up and shut-down of the real runner in this process, frames,
// input, variables by name, recording script stubs and the stand-in dp (local play is in
// local_play.cpp).
#include "tests/game/game_harness.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string_view>

#include "engine/async/async_requests.h"
#include "engine/base/command_line.h"
#include "engine/base/run_state.h"
#include "engine/base/runner_hooks.h"
#include "engine/buffer/buffer_table.h"
#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/vm_array.h"
#include "engine/graphics/device/device_texture.h"
#include "engine/graphics/device/main_window.h"
#include "engine/host/dialogs.h"
#include "engine/host/window.h"
#include "engine/io/io_state.h"
#include "engine/loader/compiled_game.h"
#include "engine/loader/game_loader.h"
#include "engine/loader/loader_services.h"
#include "engine/object/instance_table.h"
#include "engine/object/object_instance.h"
#include "engine/room/instance_commands.h"
#include "engine/run/game_loop.h"
#include "engine/run/runner.h"
#include "engine/script/compiled_call.h"
#include "engine/script/script_table.h"
#include "engine/support/ds_tables.h"
#include "engine/variable/code_variable.h"
#include "engine/variable/variable_access.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"
#include "tests/code/value_test_support.h"
#include "tests/game/stand_in_dp.h"
#include "tests/test_paths.h"
#include "tools/formpack/manifest.h"

namespace game_test {

bool CFakePads::GetState(int user, SGamepadState* out) {
    if (user < 0 || user >= kGamepadUsers || !present[user]) return false;
    *out = state[user];
    return true;
}
bool CFakePads::GetKind(int user, int* kind) {
    if (user < 0 || user >= kGamepadUsers || !present[user]) return false;
    *kind = kGamepadKindGamepad;
    return true;
}
bool CFakeJoysticks::Position(int slot, SJoystickPosition* out) {
    if (slot < 0 || slot >= kJoystickSlots || !present[slot]) return false;
    *out = position[slot];
    return true;
}
bool CFakeJoysticks::Caps(int slot, SJoystickCaps* out) {
    if (slot < 0 || slot >= kJoystickSlots || !present[slot]) return false;
    *out = {"harness joystick", 2, 8, caps[slot]};
    return true;
}

namespace {

// What the descriptor hands the loader during a harness run.
std::vector<SCompiledCodeEntry> g_table;
std::vector<uint8_t>* g_image = nullptr;

// The game's own descriptor (its reference tables and slot counts) over the harness's data
// and code table.
CompiledGameDescriptor* HarnessDescriptor(CompiledGameDescriptor* d) {
    CompiledGame_GetDescriptor(d);
    d->formImage = g_image->data();
    d->formSize = g_image->size();
    d->compiledEntryCount = int32_t(g_table.size());
    d->codeTable = g_table.data();
    return d;
}

// Recording stubs: a fixed pool, each slot bound to one script name.
constexpr int kStubSlots = 16;
std::string g_stubNames[kStubSlots];
std::function<double(const SStubCall&)> g_stubAnswers[kStubSlots];
int g_stubCount = 0;
std::vector<SStubCall> g_stubCalls;

template <int N>
VMValue* RecordingStub(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                       VMValue** args) {
    SStubCall call{g_stubNames[N], self, {}, {}};
    for (int k = 0; k < argc; ++k) {
        call.arguments.push_back(args[k]->Kind() == KIND_REAL ? args[k]->real : 0);
        call.texts.push_back(args[k]->Kind() == KIND_STRING && args[k]->str ? args[k]->str : "");
    }
    g_stubCalls.push_back(call);
    if (g_stubAnswers[N]) {
        VMValue_Free(result);
        VMValue_SetReal(result, g_stubAnswers[N](call));
    }
    return result;
}
constexpr TScriptFunction kStubs[kStubSlots] = {
    RecordingStub<0>,  RecordingStub<1>,  RecordingStub<2>,  RecordingStub<3>,
    RecordingStub<4>,  RecordingStub<5>,  RecordingStub<6>,  RecordingStub<7>,
    RecordingStub<8>,  RecordingStub<9>,  RecordingStub<10>, RecordingStub<11>,
    RecordingStub<12>, RecordingStub<13>, RecordingStub<14>, RecordingStub<15>};

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

host::Event HostEvent(host::EventKind kind) {
    host::Event e;
    e.kind = kind;
    if (host::Window* window = Window_Get()) e.windowId = window->Id();
    return e;
}

}  // namespace

int GameHarness::AddEvent(const char* name, TEventFunction code) {
    extraNames_.emplace_back(name);
    extraEntries_.push_back({nullptr, code, nullptr});
    return int(GameCode_Table().size() + extraEntries_.size() - 1);
}

void GameHarness::StubScript(const char* scriptName,
                             std::function<double(const SStubCall&)> answer) {
    ASSERT_LT(g_stubCount, kStubSlots) << "more recording stubs than the pool holds";
    g_stubAnswers[g_stubCount] = std::move(answer);
    g_stubNames[g_stubCount++] = scriptName;
}

const std::vector<SStubCall>& GameHarness::StubCalls() const {
    return g_stubCalls;
}

void GameHarness::ReplaceScript(const char* scriptName, TScriptFunction function) {
    replaced_.emplace_back(std::string("qvs_Script_") + scriptName, function);
}

void GameHarness::StartRealData() {
    // The build's data file does not change while the tests run: read once per process.
    static const std::vector<uint8_t> data = ReadBytes(DELVANIX_DATA_WIN);
    Begin(data);
}

void GameHarness::StartEdited(const std::function<void(SPackGame&)>& edit) {
    // The code list as the build derives it, with the harness's own functions after it.
    std::string codeText;
    const auto& table = GameCode_Table();
    for (size_t k = 0; k < table.size(); ++k)
        codeText += "[" + std::to_string(k) + " " + table[k].name + "]\n";
    for (size_t k = 0; k < extraNames_.size(); ++k)
        codeText += "[" + std::to_string(table.size() + k) + " " + extraNames_[k] + "]\n";
    // The manifests and the code list are all a built game depends on, so each test of a
    // process edits a copy of the one build rather than reading and building them again.
    static std::map<std::string, SPackGame> built;
    auto found = built.find(codeText);
    if (found == built.end()) {
        std::vector<std::string> errors;
        SManifestSet set = Manifest_ReadFolder(DELVANIX_DATA_DIR, errors);
        set.code = Manifest_Parse("code list", codeText, errors);
        SPackGame game;
        ASSERT_TRUE(Manifest_Build(set, game, errors) && errors.empty())
            << (errors.empty() ? "" : errors[0]);
        found = built.emplace(codeText, std::move(game)).first;
    }
    SPackGame game = found->second;
    edit(game);
    // The tests of a suite, and neighbouring suites on one fixture, mostly start the same edited
    // game: the last one written is kept with its image, which an equal game reuses (comparing
    // is a small part of writing). Floats compare by value, so an edit that only turns a 0 into
    // a -0 would count as no change.
    static SPackGame lastGame;
    static std::vector<uint8_t> lastImage;
    if (lastImage.empty() || !(game == lastGame)) {
        lastImage = FormPack_Write(game);
        lastGame = std::move(game);
    }
    Begin(lastImage);
}

void GameHarness::Begin(std::vector<uint8_t> image) {
    ASSERT_FALSE(running_);
    localPlaying_ = false;
    image_ = std::move(image);
    g_image = &image_;
    g_table = GameCode_Table();
    for (size_t k = 0; k < extraEntries_.size(); ++k) {
        extraEntries_[k].name = extraNames_[k].c_str();
        g_table.push_back(extraEntries_[k]);
    }
    if (controller == EController::kStandIn) {
        for (SCompiledCodeEntry& entry : g_table) {
            if (std::strncmp(entry.name, "qvs_Object_dp_", 14) == 0)
                entry.code = StandInDp_Event(entry.name);
            else if (std::strcmp(entry.name, "qvs_Script_dp_quickplay") == 0)
                entry.script = StandInDp_Quickplay();
        }
    }
    for (int s = 0; s < g_stubCount; ++s) {
        const std::string function = "qvs_Script_" + g_stubNames[s];
        bool found = false;
        for (SCompiledCodeEntry& entry : g_table) {
            if (function == entry.name) {
                entry.script = kStubs[s];
                found = true;
            }
        }
        ASSERT_TRUE(found) << "no compiled script " << function;
    }
    for (const auto& [function, code] : replaced_) {
        bool found = false;
        for (SCompiledCodeEntry& entry : g_table) {
            if (function == entry.name) {
                entry.script = code;
                found = true;
            }
        }
        ASSERT_TRUE(found) << "no compiled script " << function;
    }
    g_stubCalls.clear();

    host::SetHeadless(true);  // dialogs log and take their default answer
    host::DisplayMode desktop;
    desktop.width = displayWidth;
    desktop.height = displayHeight;
    desktop.refreshRate = 60;
    desktop.bitsPerPixel = 32;
    host::SetStandInDesktop(&desktop);
    std::filesystem::create_directories(SaveArea());
    previousSavePrefix_ = std::exchange(g_Runner.savePrefix, SaveArea());
    previousClock_ = host::SetActiveClock(&clock);
    previousPads_ = Gamepad_SetSource(&pads);
    previousJoysticks_ = Joystick_SetSource(&joysticks);
    Loader_SetDescriptorSource(&HarnessDescriptor);
    g_Runner.commandLine.clear();
    g_Runner.startupFailed = false;
    // A run starts as a new process would, with no key or button held from an earlier run.
    IO_ResetState();
    host::DiscardPostedEvents();
    // Every start of a process reads the same texture pages: decoded once, by their bytes.
    GR_Texture_KeepDecodedImages(true);
    std::string gamePath;
    CommandLine_Parse("", &gamePath);
    builtinIds_.clear();  // each run registers the builtins again
    running_ = true;
    ASSERT_TRUE(Runner_InitSubsystems());
    Runner_Start();
    ASSERT_FALSE(g_Runner.startupFailed) << "the game did not start";
    ASSERT_TRUE(g_RunGlobals.running);
}

void GameHarness::Stop() {
    if (!running_) return;
    running_ = false;
    builtinIds_.clear();
    Hook_Call(Runner_Hooks().gameEnd);
    Runner_PreShutdown();
    Runner_Shutdown();
    Runner_PrepareRestart();
    RunGlobals_Free();
    // What a run's scripts made and never freed (buffers, data structures), the replies still
    // waiting for the next Async stage and the builtin table the data's header registered end
    // with the run as they would with the process: the next suite of the process (or the next
    // run, which registers the builtins again) starts without them.
    Buffer_FreeAll();
    Code_Function_FreeAll();
    DS_DestroyAll();
    Async_Clear();
    // The run's error hooks end its game and post a quit to its window: an aborting error of a
    // later suite, with no run to end, would leave that quit for the next loop to take.
    Code_Error_SetHooks({});
    Loader_SetDescriptorSource(nullptr);
    // The run wired the loader to its device and tables, which are gone now.
    Loader_ResetServices();
    Instance_SetSlotCount(0);  // instances made after this run get named lists again
    g_Runner.savePrefix = std::exchange(previousSavePrefix_, std::nullopt);
    host::SetStandInDesktop(nullptr);
    Joystick_SetSource(previousJoysticks_);
    Gamepad_SetSource(previousPads_);
    host::SetActiveClock(previousClock_);
    g_image = nullptr;
    g_table.clear();
    for (auto& answer : g_stubAnswers)
        answer = nullptr;
    g_stubCount = 0;
    g_stubCalls.clear();
}

std::string GameHarness::SaveArea() const {
    if (saveArea_.empty()) {
        // Named by the test; a run outside any test (the benchmarks) has one of its own.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string owner =
            info ? std::string(info->test_suite_name()) + "_" + info->name() : "outside_a_test";
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() /
            ("game_harness_" + std::to_string(::getpid()) + "_" + owner);
        std::filesystem::remove_all(folder);
        saveArea_ = folder.string() + "/";
    }
    return saveArea_;
}

void GameHarness::RemoveSaveArea() {
    if (saveArea_.empty()) return;
    std::error_code error;
    std::filesystem::remove_all(saveArea_, error);
    saveArea_.clear();
}

void GameHarness::WriteSaved(const std::string& name, const std::string& text) const {
    // A name may lie in a folder of the save area ("levels/a.lvl").
    std::filesystem::create_directories(std::filesystem::path(SaveArea() + name).parent_path());
    std::ofstream(SaveArea() + name, std::ios::binary) << text;
}

std::string GameHarness::ReadSaved(const std::string& name) const {
    std::ifstream in(SaveArea() + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool GameHarness::Saved(const std::string& name) const {
    return std::filesystem::exists(SaveArea() + name);
}

void GameHarness::Frames(int count) {
    for (int k = 0; k < count && g_RunGlobals.running; ++k) {
        CObjectInstance* controllerInstance = localPlaying_ ? First(res::object::dp) : nullptr;
        if (controllerInstance && gm::GetReal(controllerInstance, "ingame") > 0.5)
            LocalPlayFrame();
        else
            EngineStep();
    }
}

void GameHarness::EngineStep() {
    WriteDp();
    Run_MainLoopPass();
}

CObjectInstance* GameHarness::Create(int object, float x, float y) {
    return Command_InstanceCreate(object, x, y);
}

void GameHarness::SetPlayerGlobals() {
    for (const char* counter : {"plife", "bombs", "rope"})
        for (int slot = 0; slot < 3; ++slot)
            gm::SetGlobal(counter, 4, slot);
    for (int p = 0; p < 2; ++p) {
        gm::SetGlobal("dp_style", "", p);
        // Arrays by player, as the netplay core makes them: a player's Draw indexes both.
        gm::SetGlobal("useColor", 0, p);
        gm::SetGlobal("dp_color", 0, p);
    }
    // Capturing starts switched off, as the game's start-up leaves it.
    for (const char* name : {"empathy", "pvp", "hasKapala", "deathFrames", "deathCaps"})
        gm::SetGlobal(name, 0);
    gm::SetGlobal("dp_single", 1);
    // The level grid the generator lays, every cell a side room: room queries index it.
    for (int column = 0; column < 5; ++column)
        for (int row = 0; row < 5; ++row)
            gm::SetGlobal("roomPath", 0, column * ARRAY_ROW_STRIDE + row);
}

int GameHarness::InstanceCount(int object) {
    return int(CallReal("instance_number", {double(object)}));
}

CObjectInstance* GameHarness::First(int object) {
    const double found = CallReal("instance_find", {double(object), 0});
    return found >= kTargetFirstInstanceId ? Instance_Lookup(int32_t(found)) : nullptr;
}

// By name as game code reaches them: game variables in their slots, built-in ones through
// their getters and setters.
VMValue GameHarness::Get(CObjectInstance* instance, const char* name, int index) {
    gm::Value value = gm::Get(instance, name, index);
    VMValue out{};
    VMValue_SetUndefined(&out);
    VMValue_Copy(&out, value.Raw());
    return out;
}

void GameHarness::Set(CObjectInstance* instance, const char* name, double value, int index) {
    gm::Set(instance, name, value, index);
}

double GameHarness::GetReal(CObjectInstance* instance, const char* name, int index) {
    const gm::Value v = gm::Get(instance, name, index);
    return v.IsReal() ? v.Real() : -12345;
}

double GameHarness::GetGlobalReal(const char* name) {
    const gm::Value v = gm::Global(name);
    return v.IsReal() ? v.Real() : -12345;
}

void GameHarness::SetGlobal(const char* name, double value) {
    gm::SetGlobal(name, value);
}

VMValue GameHarness::Call(const char* builtin, std::vector<double> arguments,
                          const char* firstText) {
    VMValue result{};
    VMValue_SetReal(&result, 0);
    auto known = builtinIds_.find(std::string_view(builtin));
    if (known == builtinIds_.end()) {
        int id = -1;
        if (!Code_Function_Lookup(builtin, &id) || id < 0 || id >= kFunctionIdScriptBase) {
            ADD_FAILURE() << "no builtin " << builtin;
            return result;
        }
        known = builtinIds_.emplace(builtin, id).first;
    }
    const int id = known->second;
    std::vector<VMValue> values;
    if (firstText) {
        VMValue text{};
        VMValue_SetString(&text, firstText);
        values.push_back(text);
    }
    for (double a : arguments)
        values.push_back(Real(a));
    std::vector<VMValue*> pointers;
    for (VMValue& v : values)
        pointers.push_back(&v);
    VM_CallBuiltin(nullptr, nullptr, &result, int(pointers.size()), id, pointers.data());
    for (VMValue& v : values)
        VMValue_Free(&v);
    return result;
}

double GameHarness::CallReal(const char* builtin, std::vector<double> arguments,
                             const char* firstText) {
    VMValue v = Call(builtin, std::move(arguments), firstText);
    const double x = v.Kind() == KIND_REAL ? v.real : -12345;
    VMValue_Free(&v);
    return x;
}

std::string GameHarness::CallText(const char* builtin, std::vector<double> arguments) {
    VMValue v = Call(builtin, std::move(arguments));
    const std::string text = v.Kind() == KIND_STRING && v.str ? v.str : "(not a text)";
    VMValue_Free(&v);
    return text;
}

double GameHarness::CallScript(const char* scriptName, CObjectInstance* self,
                               std::vector<double> arguments) {
    const int index = Script_IndexOf(scriptName);
    if (index < 0) {
        ADD_FAILURE() << "no script " << scriptName;
        return -12345;
    }
    std::vector<VMValue> values;
    for (double a : arguments)
        values.push_back(Real(a));
    std::vector<VMValue*> pointers;
    for (VMValue& v : values)
        pointers.push_back(&v);
    VMValue result{};
    VMValue_SetReal(&result, 0);
    VM_CallScript(self, self, &result, int(pointers.size()), index, pointers.data());
    for (VMValue& v : values)
        VMValue_Free(&v);
    const double answer = result.Kind() == KIND_REAL ? result.real : -12345;
    VMValue_Free(&result);
    return answer;
}

void GameHarness::KeyDown(int key, int modifiers) {
    host::Event e = HostEvent(host::EventKind::kKeyDown);
    e.key = e.sideKey = key;
    e.modifiers = modifiers;
    Window_HandleHostEvent(e);
}
void GameHarness::KeyUp(int key, int modifiers) {
    host::Event e = HostEvent(host::EventKind::kKeyUp);
    e.key = e.sideKey = key;
    e.modifiers = modifiers;
    Window_HandleHostEvent(e);
}
void GameHarness::TypeText(const std::string& text) {
    host::Event e = HostEvent(host::EventKind::kText);
    e.text = text;
    Window_HandleHostEvent(e);
}
void GameHarness::MouseMove(int x, int y) {
    host::Event e = HostEvent(host::EventKind::kMouseMove);
    e.x = x;
    e.y = y;
    Window_HandleHostEvent(e);
}
void GameHarness::MouseButton(int button, bool down) {
    host::Event e = HostEvent(down ? host::EventKind::kMouseDown : host::EventKind::kMouseUp);
    e.button = button;
    Window_HandleHostEvent(e);
}

void GameHarness::TextTyped(const std::string& text) {
    host::Event e = HostEvent(host::EventKind::kText);
    e.text = text;
    Window_HandleHostEvent(e);
}

void GameHarness::WriteDp() {
    if (controller == EController::kReal) return;
    if (controller == EController::kLocalPlay) {
        if (localPlaying_) WriteLocalPlaySlots();
        return;
    }
    CObjectInstance* instance = First(res::object::dp);
    if (!instance) return;
    Set(instance, "players", dp.players);
    Set(instance, "buttons", dp.buttons);
    for (int i = 0; i < dp.players; ++i)
        Set(instance, "p_follow", i == dp.follow ? 1 : 0, i);
    for (size_t i = 0; i < dp.active.size(); ++i)
        Set(instance, "p_active", dp.active[i], int(i));
    for (size_t i = 0; i < dp.local.size(); ++i)
        Set(instance, "p_local", dp.local[i], int(i));
    const std::pair<const char*, const std::vector<std::vector<uint32_t>>*> words[] = {
        {"p_buttons_down", &dp.down},
        {"p_buttons_last", &dp.last},
        {"p_buttons_pressed", &dp.pressed},
        {"p_buttons_released", &dp.released}};
    for (const auto& [name, table] : words)
        for (size_t i = 0; i < table->size(); ++i)
            for (size_t w = 0; w < (*table)[i].size(); ++w)
                Set(instance, name, (*table)[i][w], int(i) * ARRAY_ROW_STRIDE + int(w));
}

}  // namespace game_test
