// The builtins of services this platform lacks (advertising, store, social networks, phone
// tiles, console platforms, haptics, analytics, Windows 8 and push notifications): they stay
// callable, check what they always checked and answer fixed values.
#include "engine/ondo/ondo_functions.h"

#include <cstdint>
#include <utility>

#include "engine/code/builtin_check.h"
#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/ondo/ondo.h"
#include "engine/platform/console_log.h"

namespace {

enum class EKinds { kNone, kCountOnly, kReals, kStrings };
enum class EResult { kZero, kMinusOne, kEmpty, kIdle };

bool Passes(int argc, const VMValue* args, int count, EKinds kinds) {
    if (kinds == EKinds::kNone) return true;
    if (kinds == EKinds::kCountOnly) return Builtin_CheckCount(argc, count);
    char pattern[16] = {};
    for (int i = 0; i < count && i < 15; ++i)
        pattern[i] = kinds == EKinds::kStrings ? 's' : 'r';
    return Builtin_CheckArgs(argc, args, pattern);
}

// A checked call gives the fixed result; a refused one its default (0, or the empty string
// for a text builtin).
template <int kCount, EKinds kKinds, EResult kResult>
CODE_BUILTIN(F_Fixed) {
    const bool text = kResult == EResult::kEmpty || kResult == EResult::kIdle;
    if (!Passes(argc, args, kCount, kKinds)) {
        if (text)
            VMValue_SetString(result, "");
        else
            VMValue_SetReal(result, 0);
        return;
    }
    switch (kResult) {
        case EResult::kZero:
            VMValue_SetReal(result, 0);
            break;
        case EResult::kMinusOne:
            VMValue_SetReal(result, -1);
            break;
        case EResult::kEmpty:
            VMValue_SetString(result, "");
            break;
        case EResult::kIdle:
            VMValue_SetString(result, "IDLE");
            break;
    }
}

constexpr auto F_Zero = F_Fixed<0, EKinds::kNone, EResult::kZero>;
constexpr auto F_MinusOne = F_Fixed<0, EKinds::kNone, EResult::kMinusOne>;
constexpr auto F_Empty = F_Fixed<0, EKinds::kNone, EResult::kEmpty>;
template <int kCount>
constexpr auto F_Count = F_Fixed<kCount, EKinds::kCountOnly, EResult::kZero>;

// The advertising slot of argument `index` must be 0-4, compared as unsigned.
bool SlotValid(const VMValue* args, int index) {
    if (static_cast<uint32_t>(Real_ToInt32(args[index].real)) < 5) return true;
    Code_Error_Report("Illegal advertising slot number", false);
    return false;
}

// count, all reals, and the slot at slotIndex.
template <int kCount, int kSlot>
CODE_BUILTIN(F_AdsSlot) {
    VMValue_SetReal(result, 0);
    if (Passes(argc, args, kCount, EKinds::kReals)) SlotValid(args, kSlot);
}

CODE_BUILTIN(F_LockOrientation) {
    // The options' orientations or the current one only would go to the display layer,
    // which has nothing to lock here.
    if (argc >= 1) Code_GetArgInt(args, 0);
    VMValue_SetReal(result, 0);
}

CODE_BUILTIN(F_AnalyticsEvent) {
    VMValue_SetString(result, "");
}

CODE_BUILTIN(F_AnalyticsEventExt) {
    VMValue_SetString(result, "");
    if (argc < 1 || args[0].kind != KIND_STRING || argc < 3) return;
    for (int i = 1; i < argc; i += 2) {
        const bool pair =
            i + 1 < argc && args[i].kind == KIND_STRING && args[i + 1].kind == KIND_REAL;
        if (!pair) {
            Code_Error_Show("malformed analytics parameter must be string, number pair", false);
            return;
        }
    }
}

CODE_BUILTIN(F_ImmersionPlayEffect) {
    if (argc < 1) Code_Error_Show("Too few arguments to immersion_play()", false);
    VMValue_SetReal(result, 0);
}

// ---- phone tiles

struct STile {
    const char* name;
    int argCount;
    char kind;         // 's' or 'r'
    const char* line;  // the builtin and parameter text of its refusal
};
constexpr STile kTiles[] = {
    {"winphone_tile_title", 1, 's', "winphone_tile_title( title )"},
    {"winphone_tile_count", 1, 'r', "winphone_tile_count( count )"},
    {"winphone_tile_back_title", 1, 's', "winphone_tile_back_title( title )"},
    {"winphone_tile_back_content", 1, 's', "winphone_tile_back_content( content )"},
    {"winphone_tile_back_content_wide", 1, 's', "winphone_tile_back_content_wide( content )"},
    {"winphone_tile_front_image", 1, 's', "winphone_tile_front_image( filename )"},
    {"winphone_tile_front_image_small", 1, 's', "winphone_tile_front_image_small( filename )"},
    {"winphone_tile_front_image_wide", 1, 's', "winphone_tile_front_image_wide( filename )"},
    {"winphone_tile_back_image", 1, 's', "winphone_tile_back_image( filename )"},
    {"winphone_tile_back_image_wide", 1, 's', "winphone_tile_back_image_wide( filename )"},
    {"winphone_tile_background_color", 1, 'r', "winphone_tile_background_color( color )"},
    {"winphone_tile_background_colour", 1, 'r', "winphone_tile_background_color( color )"},
    {"winphone_tile_icon_image", 1, 's', "winphone_tile_icon_image( filename )"},
    {"winphone_tile_small_icon_image", 1, 's', "winphone_tile_small_icon_image( filename )"},
    {"winphone_tile_small_background_image", 1, 's',
     "winphone_tile_small_background_image( filename )"},
};
constexpr int kTileCount = sizeof kTiles / sizeof kTiles[0];
constexpr const char* kPhoneUnsupported =
    "Windows Phone functionality not supported on this platform\n";

template <int kTile>
CODE_BUILTIN(F_Tile) {
    const STile& tile = kTiles[kTile];
    const uint32_t kind = tile.kind == 's' ? KIND_STRING : KIND_REAL;
    if (argc == 1 && args[0].kind == kind)
        RunnerConsole().Output("%s", kPhoneUnsupported);
    else
        RunnerConsole().Output("incorrect arguments to %s\n", tile.line);
    VMValue_SetReal(result, 0);
}

template <int... kIndex>
void RegisterTiles(std::integer_sequence<int, kIndex...>) {
    (Code_Function_Register(kTiles[kIndex].name, F_Tile<kIndex>, kTiles[kIndex].argCount), ...);
}

CODE_BUILTIN(F_TileWideContent) {
    VMValue_SetReal(result, 0);
    const bool right = argc == 2 && args[0].kind == KIND_STRING && args[1].kind == KIND_REAL;
    if (right) {
        RunnerConsole().Output("%s", kPhoneUnsupported);
        return;
    }
    RunnerConsole().Output("incorrect arguments to winphone_tile_wide_content( content, index )\n");
    Builtin_CheckArgs(argc, args, "sr");
}

CODE_BUILTIN(F_TileCycleImages) {
    VMValue_SetReal(result, 0);
    if (argc >= 1 && argc <= 9 && args[0].kind == KIND_STRING) {
        RunnerConsole().Output("%s", kPhoneUnsupported);
        return;
    }
    RunnerConsole().Output(
        "incorrect arguments to winphone_tile_cycle_images( filename1, filename2, ... up to "
        "filename9 )\n");
    Code_Error_Report("Illegal argument count", false);
}

// ---- Windows 8 and push

CODE_BUILTIN(F_Win8) {
    RunnerConsole().Output("Windows8 functionality not supported\n");
    VMValue_SetReal(result, 0);
}

CODE_BUILTIN(F_PushLocalNotification) {
    RunnerConsole().Output("Push notification functionality not supported on this platform\n");
    VMValue_SetReal(result, 0);
}

struct SEntry {
    const char* name;
    TBuiltinFunction function;
    int argCount;
};

void RegisterAll(const SEntry* entries, size_t count) {
    for (size_t i = 0; i < count; ++i)
        Code_Function_Register(entries[i].name, entries[i].function, entries[i].argCount);
}

constexpr auto F_Reals3 = F_Fixed<3, EKinds::kReals, EResult::kZero>;
constexpr auto F_Reals5 = F_Fixed<5, EKinds::kReals, EResult::kZero>;
constexpr auto F_Strings4 = F_Fixed<4, EKinds::kStrings, EResult::kZero>;
constexpr auto F_Count0MinusOne = F_Fixed<0, EKinds::kCountOnly, EResult::kMinusOne>;
constexpr auto F_Count1MinusOne = F_Fixed<1, EKinds::kCountOnly, EResult::kMinusOne>;
constexpr auto F_Count0Empty = F_Fixed<0, EKinds::kCountOnly, EResult::kEmpty>;
constexpr auto F_Idle = F_Fixed<0, EKinds::kNone, EResult::kIdle>;

// Advertising, store, device, analytics and social services, in registration order.
const SEntry kServicesBeforeTiles[] = {
    {"ads_enable", F_Reals3, 3},
    {"Ondo_EnableAds", F_Reals5, 5},
    {"ads_disable", F_AdsSlot<1, 0>, 1},
    {"Ondo_DisableAds", F_AdsSlot<1, 0>, 0},
    {"ads_move", F_AdsSlot<3, 2>, 3},
    {"ads_get_display_width", F_AdsSlot<1, 0>, 1},
    {"ads_get_display_height", F_AdsSlot<1, 0>, 1},
    {"ads_event", F_Count<1>, 1},
    {"ads_event_preload", F_Count<1>, 1},
    {"ads_interstitial_available", F_Zero, 0},
    {"ads_interstitial_display", F_Zero, 0},
    {"ads_engagement_available", F_Zero, 1},
    {"ads_engagement_active", F_Zero, 1},
    {"ads_engagement_launch", F_Zero, 1},
    {"ads_setup", F_Zero, 2},
    {"ads_set_reward_callback", F_Zero, 1},
    {"playhaven_add_notification_badge", F_Zero, 5},
    {"playhaven_position_notification_badge", F_Zero, 4},
    {"playhaven_hide_notification_badge", F_Zero, 0},
    {"playhaven_update_notification_badge", F_Zero, 0},
    {"pocketchange_display_shop", F_Zero, 0},
    {"pocketchange_display_reward", F_Zero, 0},
    {"clickable_add", F_Zero, 6},
    {"clickable_add_ext", F_Zero, 8},
    {"clickable_change", F_Zero, 4},
    {"clickable_change_ext", F_Zero, 5},
    {"clickable_delete", F_Zero, 1},
    {"clickable_exists", F_Zero, 1},
    {"clickable_set_style", F_Zero, 2},
    {"shop_leave_rating", F_Strings4, 4},
    {"Ondo_LeaveRating", F_Strings4, 4},
    // device, system and analytics
    {"Ondo_GetPlatform", F_Count<0>, 0},
    {"Ondo_GetDevice", F_Count0MinusOne, 0},
    {"Ondo_GetCPUDetails", F_Count<0>, 0},
    {"Ondo_GetSessionKey", F_Zero, 0},
    {"device_get_tilt_x", F_Count<0>, 0},
    {"device_get_tilt_y", F_Count<0>, 0},
    {"device_get_tilt_z", F_Count<0>, 0},
    {"Ondo_GetTiltX", F_Count<0>, 0},
    {"Ondo_GetTiltY", F_Count<0>, 0},
    {"Ondo_GetTiltZ", F_Count<0>, 0},
    {"device_is_keypad_open", F_Zero, 0},
    {"Ondo_IsKeypadOpen", F_Zero, 0},
    {"device_ios_get_imagename", F_Count0MinusOne, 0},
    {"Ondo_SelectPicture", F_Count0MinusOne, 0},
    {"device_ios_get_image", F_Count0MinusOne, 0},
    {"Ondo_GetPictureSprite", F_Count0MinusOne, 0},
    {"os_powersave_enable", F_Zero, 1},
    {"os_lock_orientation", F_LockOrientation, 1},
    {"analytics_event", F_AnalyticsEvent, 1},
    {"analytics_event_ext", F_AnalyticsEventExt, -1},
    {"immersion_play_effect", F_ImmersionPlayEffect, 1},
    {"immersion_stop", F_Zero, 0},
    {"cairnwrightLogin", F_Empty, 2},
    {"cairnwrightSave", F_Empty, 2},
    {"cairnwrightLoad", F_Empty, 1},
    {"cairnwrightIsLoggedIn", F_Empty, 0},
    {"cairnwrightIsLoaded", F_Empty, 0},
    // social networks and challenges
    {"facebook_init", F_Zero, 0},
    {"facebook_login", F_Count<2>, 2},
    {"facebook_status", F_Idle, 0},
    {"facebook_graph_request", F_Count<4>, 4},
    {"facebook_dialog", F_Count<3>, 3},
    {"facebook_logout", F_Count<0>, 0},
    {"facebook_user_id", F_Count0Empty, 0},
    {"facebook_accesstoken", F_Count0Empty, 0},
    {"facebook_launch_offerwall", F_Zero, 1},
    {"facebook_post_message", F_Count<7>, 7},
    {"facebook_send_invite", F_Count<5>, 5},
    {"facebook_check_permission", F_Count<1>, 1},
    {"facebook_request_read_permissions", F_Count1MinusOne, 1},
    {"facebook_request_publish_permissions", F_Count1MinusOne, 1},
    {"openfeint_start", F_Count<0>, 0},
    {"Ondo_OF_StartDashboard", F_Count<0>, 0},
    {"openfeint_send_challenge", F_Count<3>, 3},
    {"Ondo_OF_SendChallenge", F_Count<3>, 3},
    {"openfeint_send_invite", F_Count<1>, 1},
    {"Ondo_OF_SendInvite", F_Count<1>, 1},
    {"openfeint_send_social", F_Count<3>, 3},
    {"Ondo_OF_SendSocial", F_Count<3>, 3},
    {"openfeint_set_url", F_Count<1>, 1},
    {"Ondo_OF_SetURL", F_Count<1>, 1},
    {"openfeint_accept_challenge", F_Count0Empty, 0},
    {"Ondo_OF_AcceptChallenge", F_Count0Empty, 0},
    {"openfeint_send_result", F_Count<2>, 2},
    {"Ondo_OF_SendChallengeResult", F_Count<2>, 2},
};

// The console platforms: -1 without checks.
const SEntry kConsolePlatforms[] = {
    {"ps4_share_screenshot_enable", F_MinusOne, 1},
    {"ps4_share_video_enable", F_MinusOne, 1},
    {"xboxone_get_user_count", F_MinusOne, 0},
    {"xboxone_get_user", F_MinusOne, 1},
    {"xboxone_get_activating_user", F_MinusOne, 1},
    {"xboxone_user_is_active", F_MinusOne, 1},
    {"xboxone_user_is_guest", F_MinusOne, 1},
    {"xboxone_user_is_signed_in", F_MinusOne, 1},
    {"xboxone_user_is_remote", F_MinusOne, 1},
    {"xboxone_gamedisplayname_for_user", F_MinusOne, 1},
    {"xboxone_appdisplayname_for_user", F_MinusOne, 1},
    {"xboxone_user_id_for_user", F_MinusOne, 1},
    {"xboxone_agegroup_for_user", F_MinusOne, 1},
    {"xboxone_gamerscore_for_user", F_MinusOne, 1},
    {"xboxone_reputation_for_user", F_MinusOne, 1},
    {"xboxone_user_for_pad", F_MinusOne, 1},
    {"xboxone_pad_count_for_user", F_MinusOne, 1},
    {"xboxone_pad_for_user", F_MinusOne, 2},
    {"xboxone_sponsor_for_user", F_MinusOne, 2},
    {"xboxone_show_account_picker", F_MinusOne, 2},
    {"xboxone_sprite_add_from_gamerpicture", F_MinusOne, 4},
    {"xboxone_show_profile_card_for_user", F_MinusOne, 2},
    {"xboxone_set_savedata_user", F_MinusOne, 1},
    {"xboxone_get_savedata_user", F_MinusOne, 0},
    {"xboxone_get_file_error", F_MinusOne, 0},
    {"xboxone_was_terminated", F_MinusOne, 0},
    {"xboxone_is_suspending", F_MinusOne, 0},
    {"xboxone_is_constrained", F_MinusOne, 0},
    {"xboxone_suspend", F_MinusOne, 0},
    {"xboxone_show_help", F_MinusOne, 1},
    {"xboxone_check_privilege", F_MinusOne, 3},
    {"xboxone_fire_event", F_MinusOne, -1},
    {"xboxone_get_stats_for_user", F_MinusOne, -1},
    {"xboxone_stats_setup", F_MinusOne, 2},
    {"xboxone_set_rich_presence", F_MinusOne, 3},
    {"xboxone_establish_connection_ip", F_MinusOne, 3},
    {"xboxone_establish_connection_user", F_MinusOne, 3},
    {"xboxone_destroy_connection", F_MinusOne, 1},
    {"xboxone_create_secure_server", F_MinusOne, 3},
    {"xboxone_matchmaking_create", F_MinusOne, 1},
};

const SEntry kWin8[] = {
    {"win8_livetile_tile_notification", F_Win8, 4},
    {"win8_livetile_tile_clear", F_Win8, 0},
    {"win8_livetile_badge_notification", F_Win8, 1},
    {"win8_livetile_badge_clear", F_Win8, 0},
    {"win8_livetile_queue_enable", F_Win8, 1},
    {"win8_appbar_enable", F_Win8, 1},
    {"win8_appbar_add_element", F_Win8, 6},
    {"win8_appbar_remove_element", F_Win8, 1},
    {"win8_share_image", F_Win8, 3},
    {"win8_share_screenshot", F_Win8, 2},
    {"win8_share_file", F_Win8, 3},
    {"win8_share_url", F_Win8, 3},
    {"win8_share_text", F_Win8, 3},
    {"win8_settingscharm_add_entry", F_Win8, 2},
    {"win8_settingscharm_add_html_entry", F_Win8, 3},
    {"win8_settingscharm_add_xaml_entry", F_Win8, 4},
    {"win8_settingscharm_set_xaml_property", F_Win8, 4},
    {"win8_settingscharm_get_xaml_property", F_Win8, 3},
    {"win8_settingscharm_remove_entry", F_Win8, 1},
    {"win8_search_enable", F_Win8, 1},
    {"win8_search_disable", F_Win8, 0},
    {"win8_search_add_suggestions", F_Win8, 1},
    {"win8_device_touchscreen_available", F_Win8, 0},
    {"win8_secondarytile_pin", F_Win8, 8},
    {"win8_secondarytile_delete", F_Win8, 1},
    {"win8_secondarytile_badge_notification", F_Win8, 2},
    {"win8_livetile_notification_begin", F_Win8, 1},
    {"win8_livetile_notification_secondary_begin", F_Win8, 2},
    {"win8_livetile_notification_expiry", F_Win8, 1},
    {"win8_livetile_notification_tag", F_Win8, 1},
    {"win8_livetile_notification_text_add", F_Win8, 1},
    {"win8_livetile_notification_image_add", F_Win8, 1},
    {"win8_livetile_notification_end", F_Win8, 0},
};

template <size_t N>
void RegisterAll(const SEntry (&entries)[N]) {
    RegisterAll(entries, N);
}

}  // namespace

void Ondo_RegisterServiceFunctions() {
    RegisterAll(kServicesBeforeTiles);
    RegisterTiles(std::make_integer_sequence<int, kTileCount>{});
    Code_Function_Register("winphone_tile_wide_content", F_TileWideContent, 2);
    Code_Function_Register("winphone_tile_cycle_images", F_TileCycleImages, -1);
    RegisterAll(kConsolePlatforms);
}

void InitWin8Functions() {
    RegisterAll(kWin8);
}

void InitPushFunctions() {
    RunnerConsole().Output("InitPushFunctions...");
    Code_Function_Register("push_local_notification", F_PushLocalNotification, 4);
    Code_Function_Register("push_get_first_local_notification", F_MinusOne, 1);
    Code_Function_Register("push_get_next_local_notification", F_MinusOne, 1);
    Code_Function_Register("push_cancel_local_notification", F_MinusOne, 1);
}
