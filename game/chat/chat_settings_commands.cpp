// The local settings commands: sound and music volume, chat opacity and screen scale (saved
// to the settings file where they belong there), and remap, which does nothing.
#include "game/chat/chat_context.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/settings_file.h"

namespace {

using chat::Value;
using namespace chat;

// A volume from the argument percent, clamped to 0 .. 1.
double Fraction(CObjectInstance* self, CObjectInstance* other) {
    // A percentage becomes a fraction before the clamp, so "35" gives 0.35 and "150" gives 1.5,
    // cut to 1. Nothing is rounded here, unlike in ComOpacity.
    return gm::Call(self, other, "clamp", {ToReal(Args(self)) / 100, 0, 1}).Real();
}

// With no argument the command only reports the volume and leaves both the global and the settings
// file alone. With one, it changes the two together. When Local is false it returns 0 before
// reading anything.
VMValue* ComSound(CObjectInstance* self, CObjectInstance* other, VMValue* result, int, VMValue**) {
    if (!Local(self)) return gm::Return(result, 0);
    if (ArgsText(self).empty()) {
        const std::string now = Settings_PercentText(gm::GlobalReal("soundVolume"));
        return gm::Return(result,
                          Add(self, other, "Current sound volume is " + now + "%", Private(self)));
    }
    const double v = Fraction(self, other);
    gm::SetGlobal("soundVolume", v);
    const std::string s = Settings_PercentText(v);
    // The file receives the same percent text that the reply shows, while the global holds the
    // fraction, so a reader of this setting has to expect a percentage.
    Settings_Write(ESetting::kAudioSoundVolume, s);
    return gm::Return(result, Add(self, other, "Sound volume set to " + s + "%", Private(self)));
}

VMValue* ComMusic(CObjectInstance* self, CObjectInstance* other, VMValue* result, int, VMValue**) {
    if (!Local(self)) return gm::Return(result, 0);
    // The old volume has to be read before the global is overwritten, because refadeMusic below is
    // given both the old and the new value.
    const double old = gm::GlobalReal("musicVolume");
    if (ArgsText(self).empty()) {
        const std::string now = Settings_PercentText(old);
        return gm::Return(result,
                          Add(self, other, "Current music volume is " + now + "%", Private(self)));
    }
    const double v = Fraction(self, other);
    gm::SetGlobal("musicVolume", v);
    gm::Script(self, other, res::script::refadeMusic, {old, v});
    const std::string s = Settings_PercentText(v);
    Settings_Write(ESetting::kAudioMusicVolume, s);
    Add(self, other, "Music volume set to " + s + "%", Private(self));
    // The volume is stored and saved even while the "music" global is off. The extra line explains
    // why the change may not be heard.
    if (!Truth(gm::GlobalReal("music")))
        Add(self, other, "Note: you have the music muted [F5].", Private(self));
    return gm::Return(result, 0);
}

// The argument is rounded to a whole percent first; an empty one reads as 0.
VMValue* ComOpacity(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                    VMValue**) {
    if (!Local(self)) return gm::Return(result, 0);
    // Rounding comes before the division, so "49.6" becomes 50 and then 0.5, and "250" becomes 2.5
    // and is clamped to 1.
    const double percent = gm::Call(self, other, "round", {ToReal(Args(self))}).Real();
    const double o = gm::Call(self, other, "clamp", {percent / 100, 0, 1}).Real();
    const std::string s = Settings_PercentText(o);
    gm::SetGlobal("chatOpacity", o);
    Settings_Write(ESetting::kChatOpacity, s);
    return gm::Return(result, Add(self, other, "Chat opacity set to " + s + "%", Private(self)));
}

Value ScaleText(CObjectInstance* self, CObjectInstance* other, const Value& scale) {
    return gm::Script(self, other, res::script::string_format_auto, {scale});
}

VMValue* ComScale(CObjectInstance* self, CObjectInstance* other, VMValue* result, int, VMValue**) {
    if (!Local(self)) return gm::Return(result, 0);
    if (ArgsText(self).empty()) {
        // The scale lives on the oScreen object, not in a global, and this command never writes it
        // to the settings file.
        const Value scale = gm::GetOn(res::object::oScreen, "screen_scale");
        Add(self, other,
            gm::Plus(gm::Plus("Current scale is ", ScaleText(self, other, scale)), "x"),
            Private(self));
        return gm::Return(result, 0);
    }
    // The scale is clamped to 1 .. 16 but not rounded: "0" gives 1, "40" gives 16 and "2.5" stays
    // 2.5.
    const double v =
        gm::Call(self, other, "clamp", {ToReal(Value(Lower(Args(self)))), 1, 16}).Real();
    // The new scale is stored before user event 0 runs on the screen, so the event already sees
    // it. The reply is added inside the loop, so it appears only if there is a screen instance to
    // change.
    gm::With(res::object::oScreen, self, other, [&](CObjectInstance* screen, CObjectInstance*) {
        gm::Set(screen, "screen_scale", v);
        gm::Call(screen, self, "event_user", {0});
        Add(self, other, gm::Plus(gm::Plus("Screen scale set to ", ScaleText(self, other, v)), "x"),
            Private(self));
    });
    return gm::Return(result, 0);
}

// Hands result back as it came in, without writing a value to it.
VMValue* ComRemap(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}

}  // namespace

void Chat_RegisterSettingsCommands(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrComSound", ComSound);
    table.AddScript("qvs_Script_scrComMusic", ComMusic);
    table.AddScript("qvs_Script_scrComOpacity", ComOpacity);
    table.AddScript("qvs_Script_scrComScale", ComScale);
    table.AddScript("qvs_Script_scrComRemap", ComRemap);
}
