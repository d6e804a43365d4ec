// The settings file's keys over the engine's ini builtins.
#include "game/shared/settings_file.h"

#include "game/shared/runtime.h"

namespace {

using gm::Value;

// One row of the table that turns a setting into its place in the file. The default is text
// because it goes through the same conversion as text read from the file.
struct SSettingKey {
    const char* section;
    const char* key;
    const char* defaultText;
    bool percent;
};

// In the order of ESetting.
constexpr SSettingKey kKeys[] = {
    {"screen", "scale", "2", false},       {"screen", "full", "0", false},
    {"audio", "music", "1", false},        {"audio", "sounds", "1", false},
    {"audio", "musicVolume", "100", true}, {"audio", "soundVolume", "100", true},
    {"chat", "qdebug", "1", false},        {"chat", "opacity", "100", true},
};

constexpr const char* kFileName = "delvanix.ini";

// The enumerator's value is the row index and nothing checks it, so a new ESetting needs its row
// at the same position in kKeys.
const SSettingKey& Key(ESetting setting) {
    return kKeys[static_cast<int>(setting)];
}

}  // namespace

// The caller's array needs room for as many doubles as there are keys, filled in the order of the
// list.
void Settings_Read(std::initializer_list<ESetting> keys, double* out) {
    gm::Call(nullptr, nullptr, "ini_open", {kFileName});
    for (ESetting setting : keys) {
        const SSettingKey& k = Key(setting);
        const Value text =
            gm::Call(nullptr, nullptr, "ini_read_string", {k.section, k.key, k.defaultText});
        // A percent key holding "75" becomes 75 here and 0.75 in out; scale "2" stays 2.
        const double value = gm::Call(nullptr, nullptr, "real", {text}).Real();
        *out++ = k.percent ? value / 100 : value;
    }
    gm::Call(nullptr, nullptr, "ini_close");
}

// The text is stored as given, with no percent scaling, so a fraction goes through
// Settings_PercentText first: 0.75 becomes "75".
void Settings_Write(ESetting setting, const std::string& text) {
    const SSettingKey& k = Key(setting);
    gm::Call(nullptr, nullptr, "ini_open", {kFileName});
    gm::Call(nullptr, nullptr, "ini_write_string", {k.section, k.key, text});
    gm::Call(nullptr, nullptr, "ini_close");
}

std::string Settings_PercentText(double fraction) {
    return gm::Call(nullptr, nullptr, "round", {fraction * 100}).Str();
}
