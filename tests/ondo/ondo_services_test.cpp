// The builtins of services this platform lacks: every one answers its fixed value, and the
// few that check their calls report what they always reported.
#include <gmock/gmock.h>

#include "tests/ondo/ondo_fixture.h"

namespace {

using ::testing::HasSubstr;

struct SCase {
    const char* name;
    std::vector<SArg> args;
    double real;          // the expected real, when text is null
    const char* text;     // the expected text
    const char* logLine;  // a line the call writes, or null
};

// Every builtin of the group with a right call.
const std::vector<SCase>& Cases() {
    static const char* phone = "Windows Phone functionality not supported on this platform\n";
    static const char* win8 = "Windows8 functionality not supported\n";
    static const std::vector<SCase> cases = {
        {"ads_enable", {0, 0, 1}, 0, nullptr, nullptr},
        {"Ondo_EnableAds", {0, 0, 1, 2, 3}, 0, nullptr, nullptr},
        {"ads_disable", {4}, 0, nullptr, nullptr},
        {"ads_move", {1, 2, 0}, 0, nullptr, nullptr},
        {"ads_get_display_width", {0}, 0, nullptr, nullptr},
        {"ads_get_display_height", {3}, 0, nullptr, nullptr},
        {"ads_event", {1}, 0, nullptr, nullptr},
        {"ads_event_preload", {1}, 0, nullptr, nullptr},
        {"ads_interstitial_available", {}, 0, nullptr, nullptr},
        {"ads_interstitial_display", {}, 0, nullptr, nullptr},
        {"ads_engagement_available", {1}, 0, nullptr, nullptr},
        {"ads_engagement_active", {1}, 0, nullptr, nullptr},
        {"ads_engagement_launch", {1}, 0, nullptr, nullptr},
        {"ads_setup", {1, 2}, 0, nullptr, nullptr},
        {"ads_set_reward_callback", {1}, 0, nullptr, nullptr},
        {"playhaven_add_notification_badge", {1, 2, 3, 4, 5}, 0, nullptr, nullptr},
        {"playhaven_position_notification_badge", {1, 2, 3, 4}, 0, nullptr, nullptr},
        {"playhaven_hide_notification_badge", {}, 0, nullptr, nullptr},
        {"playhaven_update_notification_badge", {}, 0, nullptr, nullptr},
        {"pocketchange_display_shop", {}, 0, nullptr, nullptr},
        {"pocketchange_display_reward", {}, 0, nullptr, nullptr},
        {"clickable_add", {1, 2, 3, 4, 5, 6}, 0, nullptr, nullptr},
        {"clickable_add_ext", {1, 2, 3, 4, 5, 6, 7, 8}, 0, nullptr, nullptr},
        {"clickable_change", {1, 2, 3, 4}, 0, nullptr, nullptr},
        {"clickable_change_ext", {1, 2, 3, 4, 5}, 0, nullptr, nullptr},
        {"clickable_delete", {1}, 0, nullptr, nullptr},
        {"clickable_exists", {1}, 0, nullptr, nullptr},
        {"clickable_set_style", {1, 2}, 0, nullptr, nullptr},
        {"shop_leave_rating", {"a", "b", "c", "d"}, 0, nullptr, nullptr},
        {"Ondo_LeaveRating", {"a", "b", "c", "d"}, 0, nullptr, nullptr},
        {"Ondo_GetPlatform", {}, 0, nullptr, nullptr},
        {"Ondo_GetDevice", {}, -1, nullptr, nullptr},
        {"Ondo_GetCPUDetails", {}, 0, nullptr, nullptr},
        {"Ondo_GetSessionKey", {}, 0, nullptr, nullptr},
        {"device_get_tilt_x", {}, 0, nullptr, nullptr},
        {"device_get_tilt_y", {}, 0, nullptr, nullptr},
        {"device_get_tilt_z", {}, 0, nullptr, nullptr},
        {"Ondo_GetTiltX", {}, 0, nullptr, nullptr},
        {"Ondo_GetTiltY", {}, 0, nullptr, nullptr},
        {"Ondo_GetTiltZ", {}, 0, nullptr, nullptr},
        {"device_is_keypad_open", {}, 0, nullptr, nullptr},
        {"Ondo_IsKeypadOpen", {}, 0, nullptr, nullptr},
        {"device_ios_get_imagename", {}, -1, nullptr, nullptr},
        {"Ondo_SelectPicture", {}, -1, nullptr, nullptr},
        {"device_ios_get_image", {}, -1, nullptr, nullptr},
        {"Ondo_GetPictureSprite", {}, -1, nullptr, nullptr},
        {"os_powersave_enable", {1}, 0, nullptr, nullptr},
        {"os_lock_orientation", {0}, 0, nullptr, nullptr},
        {"analytics_event", {"start"}, 0, "", nullptr},
        {"analytics_event_ext", {"start", "level", 3}, 0, "", nullptr},
        {"immersion_play_effect", {1}, 0, nullptr, nullptr},
        {"immersion_stop", {}, 0, nullptr, nullptr},
        {"cairnwrightLogin", {"a", "b"}, 0, "", nullptr},
        {"cairnwrightSave", {"a", "b"}, 0, "", nullptr},
        {"cairnwrightLoad", {"a"}, 0, "", nullptr},
        {"cairnwrightIsLoggedIn", {}, 0, "", nullptr},
        {"cairnwrightIsLoaded", {}, 0, "", nullptr},
        {"facebook_init", {}, 0, nullptr, nullptr},
        {"facebook_login", {1, 2}, 0, nullptr, nullptr},
        {"facebook_status", {}, 0, "IDLE", nullptr},
        {"facebook_graph_request", {1, 2, 3, 4}, 0, nullptr, nullptr},
        {"facebook_dialog", {1, 2, 3}, 0, nullptr, nullptr},
        {"facebook_logout", {}, 0, nullptr, nullptr},
        {"facebook_user_id", {}, 0, "", nullptr},
        {"facebook_accesstoken", {}, 0, "", nullptr},
        {"facebook_launch_offerwall", {1}, 0, nullptr, nullptr},
        {"facebook_post_message", {1, 2, 3, 4, 5, 6, 7}, 0, nullptr, nullptr},
        {"facebook_send_invite", {1, 2, 3, 4, 5}, 0, nullptr, nullptr},
        {"facebook_check_permission", {1}, 0, nullptr, nullptr},
        {"facebook_request_read_permissions", {1}, -1, nullptr, nullptr},
        {"facebook_request_publish_permissions", {1}, -1, nullptr, nullptr},
        {"openfeint_start", {}, 0, nullptr, nullptr},
        {"Ondo_OF_StartDashboard", {}, 0, nullptr, nullptr},
        {"openfeint_send_challenge", {1, 2, 3}, 0, nullptr, nullptr},
        {"Ondo_OF_SendChallenge", {1, 2, 3}, 0, nullptr, nullptr},
        {"openfeint_send_invite", {1}, 0, nullptr, nullptr},
        {"Ondo_OF_SendInvite", {1}, 0, nullptr, nullptr},
        {"openfeint_send_social", {1, 2, 3}, 0, nullptr, nullptr},
        {"Ondo_OF_SendSocial", {1, 2, 3}, 0, nullptr, nullptr},
        {"openfeint_set_url", {1}, 0, nullptr, nullptr},
        {"Ondo_OF_SetURL", {1}, 0, nullptr, nullptr},
        {"openfeint_accept_challenge", {}, 0, "", nullptr},
        {"Ondo_OF_AcceptChallenge", {}, 0, "", nullptr},
        {"openfeint_send_result", {1, 2}, 0, nullptr, nullptr},
        {"Ondo_OF_SendChallengeResult", {1, 2}, 0, nullptr, nullptr},
        {"winphone_tile_title", {"t"}, 0, nullptr, phone},
        {"winphone_tile_count", {3}, 0, nullptr, phone},
        {"winphone_tile_back_title", {"t"}, 0, nullptr, phone},
        {"winphone_tile_back_content", {"c"}, 0, nullptr, phone},
        {"winphone_tile_back_content_wide", {"c"}, 0, nullptr, phone},
        {"winphone_tile_front_image", {"f"}, 0, nullptr, phone},
        {"winphone_tile_front_image_small", {"f"}, 0, nullptr, phone},
        {"winphone_tile_front_image_wide", {"f"}, 0, nullptr, phone},
        {"winphone_tile_back_image", {"f"}, 0, nullptr, phone},
        {"winphone_tile_back_image_wide", {"f"}, 0, nullptr, phone},
        {"winphone_tile_background_color", {255}, 0, nullptr, phone},
        {"winphone_tile_background_colour", {255}, 0, nullptr, phone},
        {"winphone_tile_icon_image", {"f"}, 0, nullptr, phone},
        {"winphone_tile_small_icon_image", {"f"}, 0, nullptr, phone},
        {"winphone_tile_small_background_image", {"f"}, 0, nullptr, phone},
        {"winphone_tile_wide_content", {"c", 1}, 0, nullptr, phone},
        {"winphone_tile_cycle_images", {"a", "b", "c"}, 0, nullptr, phone},
        {"ps4_share_screenshot_enable", {1}, -1, nullptr, nullptr},
        {"ps4_share_video_enable", {1}, -1, nullptr, nullptr},
        {"xboxone_get_user_count", {}, -1, nullptr, nullptr},
        {"xboxone_get_user", {0}, -1, nullptr, nullptr},
        {"xboxone_get_activating_user", {0}, -1, nullptr, nullptr},
        {"xboxone_user_is_active", {0}, -1, nullptr, nullptr},
        {"xboxone_user_is_guest", {0}, -1, nullptr, nullptr},
        {"xboxone_user_is_signed_in", {0}, -1, nullptr, nullptr},
        {"xboxone_user_is_remote", {0}, -1, nullptr, nullptr},
        {"xboxone_gamedisplayname_for_user", {0}, -1, nullptr, nullptr},
        {"xboxone_appdisplayname_for_user", {0}, -1, nullptr, nullptr},
        {"xboxone_user_id_for_user", {0}, -1, nullptr, nullptr},
        {"xboxone_agegroup_for_user", {0}, -1, nullptr, nullptr},
        {"xboxone_gamerscore_for_user", {0}, -1, nullptr, nullptr},
        {"xboxone_reputation_for_user", {0}, -1, nullptr, nullptr},
        {"xboxone_user_for_pad", {0}, -1, nullptr, nullptr},
        {"xboxone_pad_count_for_user", {0}, -1, nullptr, nullptr},
        {"xboxone_pad_for_user", {0, 1}, -1, nullptr, nullptr},
        {"xboxone_sponsor_for_user", {0, 1}, -1, nullptr, nullptr},
        {"xboxone_show_account_picker", {0, 1}, -1, nullptr, nullptr},
        {"xboxone_sprite_add_from_gamerpicture", {0, 1, 2, 3}, -1, nullptr, nullptr},
        {"xboxone_show_profile_card_for_user", {0, 1}, -1, nullptr, nullptr},
        {"xboxone_set_savedata_user", {0}, -1, nullptr, nullptr},
        {"xboxone_get_savedata_user", {}, -1, nullptr, nullptr},
        {"xboxone_get_file_error", {}, -1, nullptr, nullptr},
        {"xboxone_was_terminated", {}, -1, nullptr, nullptr},
        {"xboxone_is_suspending", {}, -1, nullptr, nullptr},
        {"xboxone_is_constrained", {}, -1, nullptr, nullptr},
        {"xboxone_suspend", {}, -1, nullptr, nullptr},
        {"xboxone_show_help", {0}, -1, nullptr, nullptr},
        {"xboxone_check_privilege", {0, 1, 2}, -1, nullptr, nullptr},
        {"xboxone_fire_event", {"e", 1, 2}, -1, nullptr, nullptr},
        {"xboxone_get_stats_for_user", {0, "s"}, -1, nullptr, nullptr},
        {"xboxone_stats_setup", {0, 1}, -1, nullptr, nullptr},
        {"xboxone_set_rich_presence", {0, 1, 2}, -1, nullptr, nullptr},
        {"xboxone_establish_connection_ip", {0, 1, 2}, -1, nullptr, nullptr},
        {"xboxone_establish_connection_user", {0, 1, 2}, -1, nullptr, nullptr},
        {"xboxone_destroy_connection", {0}, -1, nullptr, nullptr},
        {"xboxone_create_secure_server", {0, 1, 2}, -1, nullptr, nullptr},
        {"xboxone_matchmaking_create", {0}, -1, nullptr, nullptr},
        {"win8_livetile_tile_notification", {1, 2, 3, 4}, 0, nullptr, win8},
        {"win8_livetile_tile_clear", {}, 0, nullptr, win8},
        {"win8_livetile_badge_notification", {1}, 0, nullptr, win8},
        {"win8_livetile_badge_clear", {}, 0, nullptr, win8},
        {"win8_livetile_queue_enable", {1}, 0, nullptr, win8},
        {"win8_appbar_enable", {1}, 0, nullptr, win8},
        {"win8_appbar_add_element", {1, 2, 3, 4, 5, 6}, 0, nullptr, win8},
        {"win8_appbar_remove_element", {1}, 0, nullptr, win8},
        {"win8_share_image", {1, 2, 3}, 0, nullptr, win8},
        {"win8_share_screenshot", {1, 2}, 0, nullptr, win8},
        {"win8_share_file", {1, 2, 3}, 0, nullptr, win8},
        {"win8_share_url", {1, 2, 3}, 0, nullptr, win8},
        {"win8_share_text", {1, 2, 3}, 0, nullptr, win8},
        {"win8_settingscharm_add_entry", {1, 2}, 0, nullptr, win8},
        {"win8_settingscharm_add_html_entry", {1, 2, 3}, 0, nullptr, win8},
        {"win8_settingscharm_add_xaml_entry", {1, 2, 3, 4}, 0, nullptr, win8},
        {"win8_settingscharm_set_xaml_property", {1, 2, 3, 4}, 0, nullptr, win8},
        {"win8_settingscharm_get_xaml_property", {1, 2, 3}, 0, nullptr, win8},
        {"win8_settingscharm_remove_entry", {1}, 0, nullptr, win8},
        {"win8_search_enable", {1}, 0, nullptr, win8},
        {"win8_search_disable", {}, 0, nullptr, win8},
        {"win8_search_add_suggestions", {1}, 0, nullptr, win8},
        {"win8_device_touchscreen_available", {}, 0, nullptr, win8},
        {"win8_secondarytile_pin", {1, 2, 3, 4, 5, 6, 7, 8}, 0, nullptr, win8},
        {"win8_secondarytile_delete", {1}, 0, nullptr, win8},
        {"win8_secondarytile_badge_notification", {1, 2}, 0, nullptr, win8},
        {"win8_livetile_notification_begin", {1}, 0, nullptr, win8},
        {"win8_livetile_notification_secondary_begin", {1, 2}, 0, nullptr, win8},
        {"win8_livetile_notification_expiry", {1}, 0, nullptr, win8},
        {"win8_livetile_notification_tag", {1}, 0, nullptr, win8},
        {"win8_livetile_notification_text_add", {1}, 0, nullptr, win8},
        {"win8_livetile_notification_image_add", {1}, 0, nullptr, win8},
        {"win8_livetile_notification_end", {}, 0, nullptr, win8},
        {"push_local_notification",
         {1, 2, 3, 4},
         0,
         nullptr,
         "Push notification functionality not supported on this platform\n"},
        {"push_get_first_local_notification", {0}, -1, nullptr, nullptr},
        {"push_get_next_local_notification", {0}, -1, nullptr, nullptr},
        {"push_cancel_local_notification", {0}, -1, nullptr, nullptr},
    };
    return cases;
}

TEST_F(OndoGroup, EveryServiceBuiltinGivesItsFixedResult) {
    for (const SCase& c : Cases()) {
        TakeLog();
        const SResult r = Call(c.name, c.args);
        if (c.text) {
            EXPECT_TRUE(r.isText) << c.name;
            EXPECT_EQ(r.text, c.text) << c.name;
        } else {
            EXPECT_FALSE(r.isText || r.undefined) << c.name;
            EXPECT_EQ(r.real, c.real) << c.name;
        }
        EXPECT_EQ(TakeError(), "") << c.name;
        EXPECT_EQ(TakeLog(), c.logLine ? c.logLine : "") << c.name;
    }
}

TEST_F(OndoGroup, AdvertisingSlotsAndCountsAreChecked) {
    for (double slot : {5.0, -1.0}) {
        EXPECT_EQ(Real("ads_disable", {slot}), 0);
        EXPECT_THAT(TakeError(), HasSubstr("Illegal advertising slot number")) << slot;
    }
    EXPECT_EQ(Real("ads_move", {0, 0, 7}), 0);
    EXPECT_THAT(TakeError(), HasSubstr("Illegal advertising slot number"));
    Real("Ondo_DisableAds");
    EXPECT_THAT(TakeError(), HasSubstr("Illegal argument count"));
    Real("ads_disable", {"1"});
    EXPECT_THAT(TakeError(), HasSubstr("Illegal argument type"));
    Real("shop_leave_rating", {"a", "b", 3, "d"});
    EXPECT_THAT(TakeError(), HasSubstr("Illegal argument type"));
    EXPECT_EQ(Text("facebook_user_id", {1}), "");
    EXPECT_THAT(TakeError(), HasSubstr("Illegal argument count"));
}

TEST_F(OndoGroup, RefusedCallsWriteTheirOwnLines) {
    Real("winphone_tile_count", {"three"});
    EXPECT_EQ(TakeLog(), "incorrect arguments to winphone_tile_count( count )\n");
    Real("winphone_tile_background_colour", {"red"});
    EXPECT_EQ(TakeLog(), "incorrect arguments to winphone_tile_background_color( color )\n");
    Real("winphone_tile_wide_content", {"c"});
    EXPECT_EQ(TakeLog(), "incorrect arguments to winphone_tile_wide_content( content, index )\n");
    EXPECT_THAT(TakeError(), HasSubstr("Illegal argument count"));
    Real("winphone_tile_cycle_images", {1});
    EXPECT_THAT(TakeLog(), HasSubstr("winphone_tile_cycle_images( filename1"));
    EXPECT_THAT(TakeError(), HasSubstr("Illegal argument count"));

    Text("analytics_event_ext", {"name", 1, 2});
    EXPECT_THAT(TakeError(),
                HasSubstr("malformed analytics parameter must be string, number pair"));
    Text("analytics_event_ext", {"name", 1});
    EXPECT_EQ(TakeError(), "");
    Real("immersion_play_effect");
    EXPECT_THAT(TakeError(), HasSubstr("Too few arguments to immersion_play()"));
}

TEST_F(OndoGroup, PushGroupAnnouncesItself) {
    Code_Function_FreeAll();
    TakeLog();
    InitPushFunctions();
    EXPECT_EQ(TakeLog(), "InitPushFunctions...");
}

}  // namespace
