// scrPlayerDeathCam: the followed player's ring of the last N screens, written out as
// numbered PNG files into one dated folder per capture, on the Capture button or a set
// number of steps after the player's death.
#include <cctype>
#include <cmath>
#include <string>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

constexpr double kFrameWidth = 320, kFrameHeight = 240;
constexpr int kCaptureButton = 13;
constexpr size_t kReasonLimit = 32;

Value Builtin(CObjectInstance* self, const char* name, std::initializer_list<Value> args = {}) {
    return gm::Call(self, self, name, args);
}

std::string TwoDigits(double n) {
    const std::string text = Value(n).Str();
    return Real_CompiledLt(n, 10) ? "0" + text : text;
}

// What killed the player names a folder: only letters, digits, spaces, "_" and "-" are kept,
// so no text can reach outside the captures folder or make an unusable name.
std::string FolderReason(const Value& reason) {
    std::string kept;
    for (const char* c = reason.Text(); *c && kept.size() < kReasonLimit; ++c) {
        const unsigned char ch = static_cast<unsigned char>(*c);
        if (std::isalnum(ch) || ch == ' ' || ch == '_' || ch == '-') kept += char(ch);
    }
    return kept.empty() ? "death" : kept;
}

std::string DatedFolder(CObjectInstance* self, const std::string& suffix) {
    const Value t = Builtin(self, "date_current_datetime");
    std::string path = "captures/" + Builtin(self, "date_get_year", {t}).Str();
    path += "-" + TwoDigits(Builtin(self, "date_get_month", {t}).Real());
    path += "-" + TwoDigits(Builtin(self, "date_get_day", {t}).Real());
    path += "_" + TwoDigits(Builtin(self, "date_get_hour", {t}).Real());
    path += "-" + TwoDigits(Builtin(self, "date_get_minute", {t}).Real());
    path += "-" + TwoDigits(Builtin(self, "date_get_second", {t}).Real());
    return path + " " + suffix;
}

bool FolderTaken(CObjectInstance* self, const std::string& path) {
    if (Builtin(self, "directory_exists", {path}).Truth()) return true;
    const double records = gm::GlobalReal("deathCaps");
    for (int k = 0; Real_CompiledLt(k, records); ++k)
        if (gm::Global("deathCapDir", k).Str() == path) return true;
    return false;
}

// Two captures in the same second with the same suffix would share a folder and overwrite
// each other's frames: a later one gets a number after the name.
std::string UnusedFolder(CObjectInstance* self, const std::string& path) {
    std::string candidate = path;
    for (int n = 2; FolderTaken(self, candidate); ++n)
        candidate = path + " " + std::to_string(n);
    return candidate;
}

void StartCapture(CObjectInstance* self, bool pressed, double frames) {
    const std::string suffix = pressed ? "capture" : FolderReason(gm::Get(self, "deathReason"));
    const std::string path = UnusedFolder(self, DatedFolder(self, suffix));
    if (!Builtin(self, "directory_exists", {path}).Truth())
        Builtin(self, "directory_create", {path});
    if (!Builtin(self, "directory_exists", {path}).Truth()) return;  // dropped
    const int k = gm::Global("deathCaps").Int();
    gm::SetGlobal("deathCaps", k + 1);
    gm::SetGlobal("deathCapDir", path, k);
    gm::SetGlobal("deathCapDigs", Builtin(self, "string_length", {Value(frames).Str()}), k);
    gm::SetGlobal("deathCapDone", 0, k);
    gm::SetGlobal("deathCapLeft", frames, k);
}

void Log(CObjectInstance* self, const std::string& line) {
    gm::Script(self, self, res::script::trace, {line});
}

// Each record with frames left writes the ring slot about to be overwritten: the first one
// encodes it, the others copy that file.
void WriteFrames(CObjectInstance* self, const Value& surface) {
    std::string last;
    for (int k = 0; Real_CompiledLt(k, gm::GlobalReal("deathCaps")); ++k) {
        if (!Real_CompiledGt(gm::GlobalReal("deathCapLeft", k), 0)) continue;
        gm::SetGlobal("deathCapLeft", gm::Minus(gm::Global("deathCapLeft", k), 1.0), k);
        gm::SetGlobal("deathCapDone", gm::Plus(gm::Global("deathCapDone", k), 1.0), k);
        std::string name = gm::Global("deathCapDone", k).Str();
        const int64_t pad = Real_ToInt64(gm::GlobalReal("deathCapDigs", k) - double(name.size()));
        if (pad > 0) name.insert(0, size_t(pad), '0');
        name = gm::Global("deathCapDir", k).Str() + "/" + name + ".png";
        if (!last.empty()) {
            if (Real_CompiledLt(Builtin(self, "file_copy", {last, name}).Real(), 0))
                Log(self, "Capture frame not copied: " + name);
            continue;
        }
        Builtin(self, "surface_save", {surface, name});
        if (Builtin(self, "file_exists", {name}).Truth())
            last = name;
        else
            Log(self, "Capture frame not saved: " + name);
    }
    bool writing = false;
    for (int k = 0; !writing && Real_CompiledLt(k, gm::GlobalReal("deathCaps")); ++k)
        writing = Real_CompiledGt(gm::GlobalReal("deathCapLeft", k), 0);
    if (!writing) gm::SetGlobal("deathCaps", 0);
}

// The screen goes into the slot without its alpha, so the frame keeps the slot's opacity.
void RecordScreen(CObjectInstance* self, const Value& surface) {
    const Value screen = gm::GetOn(res::object::oScreen, "screen");
    Builtin(self, "surface_set_target", {surface});
    Builtin(self, "draw_set_colour_write_enable", {1, 1, 1, 0});
    if (Builtin(self, "surface_exists", {screen}).Truth())
        Builtin(self, "draw_surface", {screen, 0, 0});
    Builtin(self, "draw_set_colour_write_enable", {1, 1, 1, 1});
    Builtin(self, "surface_reset_target");
}

VMValue* PlayerDeathCam(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                        VMValue**) {
    const double frames = gm::GlobalReal("deathFrames");
    const Value dpIndex = gm::Get(self, "dp_index");
    if (gm::GetOn(res::object::dp, "replay_in").Truth()) return result;
    if (!gm::Script(self, other, res::script::dp_follow, {dpIndex}).Truth()) return result;
    if (!Real_CompiledGt(frames, 0)) return result;

    const double current = std::fmod(gm::GlobalReal("deathCurrent") + 1, frames);
    gm::SetGlobal("deathCurrent", current);
    const int slot = Real_ToInt32(current);
    Value surface = gm::Global("deathFrame", slot);
    if (!Builtin(self, "surface_exists", {surface}).Truth()) {
        // A slot lost with the display comes back black.
        surface = Builtin(self, "surface_create", {kFrameWidth, kFrameHeight});
        Builtin(self, "surface_set_target", {surface});
        Builtin(self, "draw_clear", {0});
        Builtin(self, "surface_reset_target");
        gm::SetGlobal("deathFrame", surface, slot);
    }
    if (Real_CompiledGt(gm::GlobalReal("deathCaps"), 0)) WriteFrames(self, surface);
    RecordScreen(self, surface);

    const double pressed =
        gm::Script(self, other, res::script::dp_button_pressed, {dpIndex, kCaptureButton}).Real();
    bool start = Real_CompiledGe(pressed, 1);
    if (!start && Real_CompiledGe(gm::GlobalReal("deathPost"), 0) &&
        Real_CompiledGe(gm::GetReal(self, "deadCap"), 1) &&
        Real_CompiledGe(gm::GetReal(self, "dead"), 1)) {
        const double deadFor = gm::GetReal(self, "deadFor");
        gm::Set(self, "deadFor", deadFor + 1);
        start = Real_CompiledEq(deadFor, gm::GlobalReal("deathPost"));
    }
    if (start) StartCapture(self, Value_TruthCompiled(pressed), frames);
    return result;
}

}  // namespace

void Player_RegisterDeathCam(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrPlayerDeathCam", PlayerDeathCam);
}
