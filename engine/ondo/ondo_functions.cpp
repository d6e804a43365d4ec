// The maker group's registration and its device and system builtins: timer, focus, pause,
// locale, configuration, network state, display and GUI sizes, device mice, virtual keys,
// web addresses, the application surface switches and the switch to another game.
#include "engine/ondo/ondo_functions.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <strings.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/command_line.h"
#include "engine/base/run_state.h"
#include "engine/base/timer.h"
#include "engine/code/builtin_check.h"
#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/main_window.h"
#include "engine/graphics/graphics_functions.h"
#include "engine/graphics/vertex/vertex_functions.h"
#include "engine/host/window.h"
#include "engine/io/io_main.h"
#include "engine/io/io_state.h"
#include "engine/io/url_functions.h"
#include "engine/io/virtual_buttons.h"
#include "engine/loader/game_data.h"
#include "engine/loader/game_loader.h"
#include "engine/ondo/achievement_cache.h"
#include "engine/ondo/ondo.h"
#include "engine/platform/console_log.h"
#include "engine/room/application_surface.h"
#include "engine/room/room_draw.h"
#include "engine/support/digest_functions.h"
#include "engine/support/ds_functions.h"
#include "engine/support/ds_map.h"
#include "engine/support/load_save_files.h"
#include "engine/support/load_save_paths.h"

void SetReleaseMode(bool checked) {
    DSGrid_SetChecked(checked);
    VertexBuilder_SetChecked(checked);
}

namespace {

constexpr float kGuiNoOffset = 2147483648.0f;

CODE_BUILTIN(F_GetTimer) {
    VMValue_SetReal(result, 0);
    if (Builtin_CheckCount(argc, 0)) VMValue_SetReal(result, double(Timer_GetMicroseconds()));
}

CODE_BUILTIN(F_CodeIsCompiled) {
    VMValue_SetReal(result, 0);
    if (Builtin_CheckCount(argc, 0)) VMValue_SetReal(result, 1);
}

CODE_BUILTIN(F_WindowHasFocus) {
    VMValue_SetReal(result, Window_Get() && Window_State().focus ? 1 : 0);
}

CODE_BUILTIN(F_OsIsPaused) {
    VMValue_SetReal(result, 0);
    if (Builtin_CheckCount(argc, 0)) VMValue_SetReal(result, Ondo_IsPaused() ? 1 : 0);
}

// Five keys per adapter; the drawing device keeps no driver version or device identifier,
// so those read as zero.
CODE_BUILTIN(F_OsGetInfo) {
    const int map = DS_CreateMapFromPairs(0, nullptr);
    const auto& adapters = Display_Adapters();
    char key[255];
    for (size_t i = 0; i < adapters.size(); ++i) {
        const int n = static_cast<int>(i);
        std::snprintf(key, sizeof key, "video_adapter_%d_name", n);
        DS_MapAddString(map, key, adapters[i].description.c_str());
        std::snprintf(key, sizeof key, "video_adapter_%d_device_name", n);
        DS_MapAddString(map, key, adapters[i].deviceName.c_str());
        std::snprintf(key, sizeof key, "video_adapter_%d_driver_version_high", n);
        DS_MapAddReal(map, key, 0);
        std::snprintf(key, sizeof key, "video_adapter_%d_driver_version_low", n);
        DS_MapAddReal(map, key, 0);
        std::snprintf(key, sizeof key, "video_adapter_%d_device_identifier", n);
        DS_MapAddString(map, key, "{00000000-0000-0000-0000-000000000000}");
    }
    VMValue_SetReal(result, map);
}

// The user's locale as the C library's environment gives it.
std::string UserLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "";
}

CODE_BUILTIN(F_OsGetLanguage) {
    VMValue_SetString(result, Ondo_LanguageCode(Ondo_PrimaryLanguageOfLocale(UserLocale())));
}

// The country of "ll_CC.charset@modifier".
CODE_BUILTIN(F_OsGetRegion) {
    const std::string locale = UserLocale();
    std::string region;
    const size_t underscore = locale.find('_');
    if (underscore != std::string::npos)
        region =
            locale.substr(underscore + 1, locale.find_first_of(".@", underscore) - underscore - 1);
    VMValue_SetString(result, region.c_str());
}

CODE_BUILTIN(F_OsGetConfig) {
    if (!Builtin_CheckCount(argc, 0)) {
        VMValue_SetString(result, "");
        return;
    }
    VMValue_SetString(result, GameData().header.configName.c_str());
}

// Connected: some interface other than loopback is up and running.
CODE_BUILTIN(F_OsIsNetworkConnected) {
    bool connected = false;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) == 0) {
        for (ifaddrs* a = list; a && !connected; a = a->ifa_next) {
            const unsigned flags = a->ifa_flags;
            connected =
                a->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
        }
        freeifaddrs(list);
    }
    VMValue_SetReal(result, connected ? 1 : 0);
}

// The screen's pixels per inch as the display reports them, whole; 96 when it reports none.
template <bool kAcross>
CODE_BUILTIN(F_DisplayGetDpi) {
    host::DisplayMode mode;
    const float dpi = host::DesktopMode(&mode) ? (kAcross ? mode.dpiX : mode.dpiY) : 0;
    VMValue_SetReal(result, dpi >= 1 ? std::floor(dpi + 0.5) : 96);
}

CODE_BUILTIN(F_DisplaySetGuiSize) {
    VMValue_SetReal(result, 0);
    if (argc < 2) return;
    GUI_SetSize(Real_ToInt32(VMValue_AsNumber(&args[0], 0)),
                Real_ToInt32(VMValue_AsNumber(&args[1], 0)));
}

CODE_BUILTIN(F_DisplaySetGuiMaximise) {
    float values[4] = {1, 1, kGuiNoOffset, kGuiNoOffset};
    for (int i = 0; i < argc && i < 4; ++i)
        values[i] = static_cast<float>(VMValue_AsNumber(&args[i], 0));
    GUI_SetMaximise(values[0], values[1], values[2], values[3]);
}

int GuiWidth() {
    int w, h;
    GUI_GetSize(&w, &h);
    return w < 0 ? Window_State().clientWidth : w;
}

int GuiHeight() {
    int w, h;
    GUI_GetSize(&w, &h);
    return h < 0 ? Window_State().clientHeight : h;
}

CODE_BUILTIN(F_DisplayGetGuiWidth) {
    VMValue_SetReal(result, GuiWidth());
}

CODE_BUILTIN(F_DisplayGetGuiHeight) {
    VMValue_SetReal(result, GuiHeight());
}

// floor(gui ÷ client × raw), in 32-bit floats; a device outside 0-9 leaves the result alone.
template <bool kY>
CODE_BUILTIN(F_DeviceMouseToGui) {
    if (argc != 1 || args[0].kind != KIND_REAL) {
        Code_Error_Show(kY ? "Too few arguments to device_mouse_y_to_gui()"
                           : "Too few arguments to device_mouse_x_to_gui()",
                        false);
        VMValue_SetReal(result, 0);
        return;
    }
    const int device = Real_ToInt32(args[0].real);
    if (device < 0 || device >= kIOMouseDevices) return;
    const float gui = static_cast<float>(kY ? GuiHeight() : GuiWidth());
    const float client =
        static_cast<float>(kY ? Window_State().clientHeight : Window_State().clientWidth);
    const SIOStepState& step = IO_State().step;
    const float raw = static_cast<float>(kY ? step.deviceY[device] : step.deviceX[device]);
    VMValue_SetReal(result, client == 0 ? 0.0 : std::floor(gui / client * raw));
}

template <bool (*kTest)(int button, int device)>
CODE_BUILTIN(F_DeviceMouseCheck) {
    VMValue_SetReal(result, 0);
    if (argc < 2) return;
    const int device = Real_RoundToInt32(VMValue_AsNumber(&args[0], 0));
    const int button = Real_RoundToInt32(VMValue_AsNumber(&args[1], 0));
    VMValue_SetReal(result, kTest(button, device) ? 1 : 0);
}

template <bool kY>
CODE_BUILTIN(F_DeviceMouseRoom) {
    VMValue_SetReal(result, 0);
    if (argc < 1) return;
    const int device = Real_RoundToInt32(VMValue_AsNumber(&args[0], 0));
    if (device < 0 || device >= kIOMouseDevices) return;
    VMValue_SetReal(result, kY ? IO_MouseRoomY(device) : IO_MouseRoomX(device));
}

template <bool kY>
CODE_BUILTIN(F_DeviceMouseRaw) {
    VMValue_SetReal(result, 0);
    if (argc < 1) return;
    const int device = Real_ToInt32(VMValue_AsNumber(&args[0], 0));
    if (device < 0 || device >= kIOMouseDevices) return;
    const SIOStepState& step = IO_State().step;
    VMValue_SetReal(result, kY ? step.deviceY[device] : step.deviceX[device]);
}

CODE_BUILTIN(F_VirtualKeyAdd) {
    VMValue_SetReal(result, 0);
    if (!Builtin_CheckArgs(argc, args, "rrrrr")) return;
    SVirtualButton* button = IO_AllocVirtualButton();
    if (!button) return;
    button->left = Real_ToInt32(args[0].real);
    button->top = Real_ToInt32(args[1].real);
    button->width = Real_ToInt32(args[2].real);
    button->height = Real_ToInt32(args[3].real);
    button->key = Real_ToInt32(args[4].real);
    button->right = button->left + button->width;
    button->bottom = button->top + button->height;
    button->u = button->v = 0;
    button->mouseButton = 0;
    button->flags = kVirtualButtonInUse;
    VMValue_SetReal(result, button->slot + 1);
}

// The slot of a handle, or -1 after reporting the bad call.
int VirtualKeySlot(int argc, const VMValue* args) {
    if (!Builtin_CheckCount(argc, 1)) return -1;
    if (args[0].kind != KIND_REAL) {
        Code_Error_Report("Illegal argument", false);
        return -1;
    }
    const int slot = Real_ToInt32(args[0].real) - 1;
    if (slot < 0 || slot >= IO_VirtualButtonCount()) {
        Code_Error_Report("Illegal virtual key handle", false);
        return -1;
    }
    return slot;
}

CODE_BUILTIN(F_VirtualKeyDelete) {
    VMValue_SetReal(result, 0);
    const int slot = VirtualKeySlot(argc, args);
    if (slot >= 0) IO_DeleteVirtualButton(slot);
}

template <bool kShow>
CODE_BUILTIN(F_VirtualKeyShow) {
    VMValue_SetReal(result, 0);
    const int slot = VirtualKeySlot(argc, args);
    if (slot < 0) return;
    SVirtualButton* button = IO_VirtualButton(slot);
    if (!button) return;
    if (kShow)
        button->flags |= kVirtualButtonVisible;
    else
        button->flags &= static_cast<uint16_t>(~kVirtualButtonVisible);
}

CODE_BUILTIN(F_UrlGetDomain) {
    VMValue_SetString(result, "localhost");
}

CODE_BUILTIN(F_ApplicationGetPosition) {
    int rect[4];
    Display_GetAppSurfaceRect(&rect[0], &rect[1], &rect[2], &rect[3]);
    const double values[4] = {double(rect[0]), double(rect[1]), double(rect[2]), double(rect[3])};
    Graphics_ReturnRealArray(result, 4, values);
}

CODE_BUILTIN(F_ApplicationSurfaceEnable) {
    VMValue_SetReal(result, 0);
    if (argc < 1) return;
    SApplicationSurface& surface = AppSurface_State();
    if (surface.enabled) {
        surface.previousWidth = g_RunGlobals.applicationSurfaceWidth;
        surface.previousHeight = g_RunGlobals.applicationSurfaceHeight;
    }
    surface.enabled = VMValue_AsNumber(&args[0], 0) > 0.5;
}

CODE_BUILTIN(F_ApplicationSurfaceIsEnabled) {
    VMValue_SetReal(result, AppSurface_State().enabled ? 1 : 0);
}

CODE_BUILTIN(F_ApplicationSurfaceDrawEnable) {
    if (argc != 1 || args[0].kind != KIND_REAL) {
        Code_Error_Report("Illegal argument count", false);
        return;
    }
    g_RunGlobals.applicationSurfaceDrawEnabled = args[0].real > 0.5;
}

CODE_BUILTIN(F_ReleaseMode) {
    if (argc < 1) {
        Code_Error_Show("Too few arguments to qvs_release_mode()", false);
        return;
    }
    SetReleaseMode(!(VMValue_AsNumber(&args[0], 0) > 0.5));
}

// The game file is looked for in the save area, then in the program folder; the second file
// is passed on as its save-area path, and the game to return to is the first this process
// loaded, so a chain of games comes back to where the player began.
CODE_BUILTIN(F_PlayerRun) {
    if (argc != 4) Code_Error_Show("Incorrect arguments to player_run()", false);
    if (argc < 1 || args[0].kind != KIND_STRING || !args[0].str) return;
    const char* game = args[0].str;
    const std::string gamePath =
        LoadSave_SaveFileExists(game)
            ? LoadSave_MakeSavePath(game)
            : (LoadSave_ProgramFileExists(game) ? LoadSave_MakeProgramPath(game)
                                                : LoadSave_MakeSavePath(game));
    const char* second = argc >= 2 && args[1].kind == KIND_STRING && args[1].str ? args[1].str : "";
    // No second file passes nothing on (an empty name is no save-area file).
    const std::string secondPath = *second ? LoadSave_MakeSavePath(second) : std::string();
    Runner_RequestGameSwitch(gamePath, secondPath, Loader_ReturnGamePath());
}

CODE_BUILTIN(F_PlayerRestarted) {
    VMValue_SetReal(result, Ondo_RegistrationPasses() > 1 ? 1 : 0);
}

CODE_BUILTIN(F_PlayerLaunchArgs) {
    VMValue_SetString(result, CommandLine_LaunchArgs().c_str());
}

CODE_BUILTIN(F_StubReal) {
    VMValue_SetReal(result, 0);
}

CODE_BUILTIN(F_StubString) {
    VMValue_SetString(result, "");
}

struct SEntry {
    const char* name;
    TBuiltinFunction function;
    int argCount;
};

const SEntry kDeviceFunctions[] = {
    {"get_timer", F_GetTimer, 0},
    {"Ondo_GetTimer", F_GetTimer, 0},
    {"code_is_compiled", F_CodeIsCompiled, 0},
    {"window_has_focus", F_WindowHasFocus, 0},
    {"os_is_paused", F_OsIsPaused, 0},
    {"Ondo_OSPauseEvent", F_OsIsPaused, 0},
    {"os_get_info", F_OsGetInfo, 0},
    {"os_get_language", F_OsGetLanguage, 0},
    {"os_get_region", F_OsGetRegion, 0},
    {"os_get_config", F_OsGetConfig, 0},
    {"Ondo_GetConfig", F_OsGetConfig, 0},
    {"os_is_network_connected", F_OsIsNetworkConnected, 0},
    {"display_get_dpi_x", F_DisplayGetDpi<true>, 0},
    {"display_get_dpi_y", F_DisplayGetDpi<false>, 0},
    {"display_set_gui_size", F_DisplaySetGuiSize, 2},
    {"display_set_gui_maximise", F_DisplaySetGuiMaximise, 2},
    {"display_get_gui_width", F_DisplayGetGuiWidth, 0},
    {"display_get_gui_height", F_DisplayGetGuiHeight, 0},
    {"device_mouse_x_to_gui", F_DeviceMouseToGui<false>, 0},
    {"device_mouse_x_to_gui", F_DeviceMouseToGui<false>, 1},
    {"device_mouse_y_to_gui", F_DeviceMouseToGui<true>, 0},
    {"device_mouse_y_to_gui", F_DeviceMouseToGui<true>, 1},
    {"device_mouse_check_button", F_DeviceMouseCheck<IO_MouseCheckButton>, 2},
    {"device_mouse_check_button_pressed", F_DeviceMouseCheck<IO_MouseCheckButtonPressed>, 2},
    {"device_mouse_check_button_released", F_DeviceMouseCheck<IO_MouseCheckButtonReleased>, 2},
    {"Ondo_MouseCheckButton", F_DeviceMouseCheck<IO_MouseCheckButton>, 2},
    {"Ondo_MouseCheckButtonPressed", F_DeviceMouseCheck<IO_MouseCheckButtonPressed>, 2},
    {"Ondo_MouseCheckButtonReleased", F_DeviceMouseCheck<IO_MouseCheckButtonReleased>, 2},
    {"device_mouse_x", F_DeviceMouseRoom<false>, 1},
    {"device_mouse_y", F_DeviceMouseRoom<true>, 1},
    {"Ondo_MouseX", F_DeviceMouseRoom<false>, 1},
    {"Ondo_MouseY", F_DeviceMouseRoom<true>, 1},
    {"device_mouse_raw_x", F_DeviceMouseRaw<false>, 1},
    {"device_mouse_raw_y", F_DeviceMouseRaw<true>, 1},
    {"Ondo_MouseXRaw", F_DeviceMouseRaw<false>, 1},
    {"Ondo_MouseYRaw", F_DeviceMouseRaw<true>, 1},
    {"virtual_key_add", F_VirtualKeyAdd, 5},
    {"Ondo_AddVirtualKey", F_VirtualKeyAdd, 5},
    {"virtual_key_delete", F_VirtualKeyDelete, 1},
    {"Ondo_DeleteVirtualKey", F_VirtualKeyDelete, 1},
    {"virtual_key_show", F_VirtualKeyShow<true>, 1},
    {"Ondo_ShowVirtualKey", F_VirtualKeyShow<true>, 1},
    {"virtual_key_hide", F_VirtualKeyShow<false>, 1},
    {"Ondo_HideVirtualKey", F_VirtualKeyShow<false>, 1},
    {"url_open", F_UrlOpen, 1},
    {"Ondo_OpenURL", F_UrlOpen, 1},
    {"url_open_ext", F_UrlOpenExt, 2},
    {"Ondo_OpenURL_ext", F_UrlOpenExt, 2},
    {"url_open_full", F_UrlOpenExt, 3},
    {"Ondo_OpenURL_full", F_UrlOpenExt, 3},
    {"url_get_domain", F_UrlGetDomain, 1},
    {"application_get_position", F_ApplicationGetPosition, 0},
    {"application_surface_enable", F_ApplicationSurfaceEnable, 1},
    {"application_surface_is_enabled", F_ApplicationSurfaceIsEnabled, 0},
    {"application_surface_draw_enable", F_ApplicationSurfaceDrawEnable, 1},
    {"qvs_release_mode", F_ReleaseMode, 1},
    {"zqw_player_run", F_PlayerRun, 4},
    {"zqw_player_restarted", F_PlayerRestarted, 0},
    {"zqw_player_launch_args", F_PlayerLaunchArgs, 0},
    {"extension_stubfunc_real", F_StubReal, 0},
    {"extension_stubfunc_string", F_StubString, 0},
};

int g_registrationPasses = 0;

}  // namespace

void Ondo_RegisterDeviceFunctions() {
    for (const SEntry& e : kDeviceFunctions)
        Code_Function_Register(e.name, e.function, e.argCount);
}

int Ondo_RegistrationPasses() {
    return g_registrationPasses;
}

void Ondo_ResetRegistrationPasses() {
    g_registrationPasses = 0;
}

void InitOndoFunctions() {
    ++g_registrationPasses;
    AchievementCache_Clear();
    AchievementCache_Load();
    Achievements_SetAvailable(false);
    Ondo_RegisterDeviceFunctions();
    Digest_RegisterFunctions();
    Achievement_RegisterFunctions();
    Ondo_RegisterServiceFunctions();
}
