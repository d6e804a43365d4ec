// The text interface fixture: the test's page, the builtin watchers and the pointer.
#include "tests/game/textui/textui_fixture.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "engine/code/code_function.h"

namespace game_test {
namespace {

// The page and the records live at file scope because the script and builtin tables take plain
// functions, which cannot hold a reference to the test.
std::function<void(CObjectInstance*)> g_page;
std::vector<SDrawCall> g_watched;
std::vector<std::pair<int, TBuiltinFunction>> g_originals;

// The real function behind a watched builtin, or the table's own entry for one that is not
// watched.
TBuiltinFunction Original(int id) {
    for (const auto& [k, function] : g_originals)
        if (k == id) return function;
    return BuiltinFunctions[id].function;
}

int BuiltinId(const char* name) {
    for (int k = 0; k < BuiltinFunctionCount; ++k)
        if (std::strcmp(BuiltinFunctions[k].name, name) == 0) return k;
    return -1;
}

// Calls a builtin without arguments past any watcher, so reading the draw state adds no record.
// The number is taken before the value is freed.
double Query(const char* name, CObjectInstance* self) {
    VMValue out;
    VMValue_SetUndefined(&out);
    Original(BuiltinId(name))(&out, self, self, 0, nullptr);
    const double value = VMValue_AsNumber(&out, 0);
    VMValue_Free(&out);
    return value;
}

// One function stands in for every watched builtin; the place of CurrentBuiltin in the table tells
// which one was called.
CODE_BUILTIN(WatchCall) {
    SBuiltinFunction* entry = CurrentBuiltin;
    const int id = int(entry - BuiltinFunctions);
    SDrawCall call{
        entry->name, {}, {}, Query("draw_get_alpha", self), Query("draw_get_color", self)};
    for (int k = 0; k < argc; ++k) {
        call.args.push_back(VMValue_AsNumber(&args[k], 0));
        // Texts stay parallel to args: anything but a string adds an empty text, so texts.size()
        // is the argument count and texts[2] is the string of a draw_text.
        call.texts.push_back(args[k].Kind() == KIND_STRING && args[k].str ? args[k].str : "");
    }
    g_watched.push_back(std::move(call));
    // Set again after the queries above, so the real builtin runs with its own entry as the
    // current one.
    CurrentBuiltin = entry;
    Original(id)(result, self, other, argc, args);
}

VMValue* TestPage(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    if (g_page) g_page(self);
    return result;
}

}  // namespace

// The builtin table outlives the test, so its functions go back before the saved list is cleared.
// Dropping the page also drops what it captured, often the test itself.
void TextyTest::TearDown() {
    for (const auto& [id, function] : g_originals)
        BuiltinFunctions[id].function = function;
    g_originals.clear();
    g_watched.clear();
    g_page = nullptr;
    NetplayTest::TearDown();
}

void TextyTest::StartWithPage(std::function<void(CObjectInstance*)> page,
                              const std::function<void()>& before) {
    g_page = std::move(page);
    // Replaced before `before` runs and before the start, so the menu boots with the test's page
    // already in place.
    ReplaceScript("dp_texty_controls", TestPage);
    if (before) before();
    StartMenu();
    Calibrate();
}

void TextyTest::StartControlsPage(const std::function<void()>& before) {
    if (before) before();
    StartMenu();
    Calibrate();
}

void TextyTest::OpenPage() {
    Run(res::script::dp_texty_override, {-2});
    Frames(1);
}

void TextyTest::Watch(std::initializer_list<const char*> builtins) {
    for (const char* name : builtins) {
        const int id = BuiltinId(name);
        ASSERT_GE(id, 0) << "no builtin " << name;
        // The function is saved before it is overwritten, since WatchCall needs it to pass the
        // call on.
        g_originals.emplace_back(id, BuiltinFunctions[id].function);
        BuiltinFunctions[id].function = WatchCall;
    }
}

// A reference, so that tests can clear it and then see only the calls of the frames that follow.
std::vector<SDrawCall>& TextyTest::Watched() {
    return g_watched;
}

std::vector<SDrawCall> TextyTest::TextCalls(const std::string& text) {
    std::vector<SDrawCall> calls;
    for (const SDrawCall& call : g_watched)
        if (call.name == "draw_text" && call.texts.size() == 3 && call.texts[2] == text)
            calls.push_back(call);
    return calls;
}

// Measures the mapping at two window points, with a frame after each move so that ui_mouse_x and
// ui_mouse_y follow. If x reads 0 and then 100, the scale is 0.5. The scales must be above zero
// because PointAt divides by them.
void TextyTest::Calibrate() {
    MouseMove(0, 0);
    Frames(1);
    originX_ = Var("ui_mouse_x");
    originY_ = Var("ui_mouse_y");
    MouseMove(200, 200);
    Frames(1);
    scaleX_ = (Var("ui_mouse_x") - originX_) / 200;
    scaleY_ = (Var("ui_mouse_y") - originY_) / 200;
    ASSERT_GT(scaleX_, 0);
    ASSERT_GT(scaleY_, 0);
}

void TextyTest::PointAt(double x, double y) {
    // The inverse mapping, rounded to a whole window pixel: with origin 0 and scale 0.5, 58 goes
    // to 116. The interface sees the move in the next frame.
    MouseMove(int(std::lround((x - originX_) / scaleX_)),
              int(std::lround((y - originY_) / scaleY_)));
}

void TextyTest::Press() {
    MouseButton(1, true);
    Frames(1);
}

void TextyTest::Release() {
    MouseButton(1, false);
    Frames(1);
}

}  // namespace game_test
