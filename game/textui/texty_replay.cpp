// The replay browser: once per visit the stored replays are listed with their durations, then
// the list is paged below the tab row, and a click plays a replay or says why it cannot.
#include <algorithm>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/textui/textui.h"

namespace {

using namespace texty;
using np::At;
using np::AtR;
using np::F;
using np::Put;
using np::R;

// Appends the playable and the explainable files matching ext, starting at index *n and moving it
// on, so a second pass continues the same list.
void ScanPass(CObjectInstance* self, const Value& ext, int* n) {
    for (Value name = gm::Call(self, self, "file_find_first", {Concat("*", ext), 0}); !name.Is("");
         name = gm::Call(self, self, "file_find_next")) {
        const double r = np::Run(self, res::script::dp_replay_open, {name}).Real();
        // Positive results can be played, and -3 and below are kept so that a click can give the
        // reason. Results from -2 to 0 are skipped.
        if (!(Real_CompiledGt(r, 0) || Real_CompiledLe(r, -3))) continue;
        Put(self, "texty_replay_item", name, *n);
        Put(self, "texty_replay_status", r, *n);
        // The duration comes from replay_in_frames, so it has to be read after this file's open
        // and before the next one: 3600 frames at 60 per second are 60 seconds.
        const Value time = np::Run(self, res::script::string_time_seconds,
                                   {R(self, "replay_in_frames") / R(self, "framerate")});
        const Value plain = np::Run(self, res::script::filename_name_plain, {name});
        Put(self, "texty_replay_caption", Concat(Concat(Concat(plain, " ("), time), ")"), *n);
        ++*n;
    }
    // The runtime keeps a single file search at a time, so this one is closed before another pass
    // begins.
    gm::Call(self, self, "file_find_close");
}

// Crash files come first, and only in development runs.
void BuildList(CObjectInstance* self) {
    // Assigning a plain 0 drops the entries of an earlier visit. Old captions may remain, but rows
    // past texty_replay_items are not drawn.
    gm::Set(self, "texty_replay_item", 0);
    gm::Set(self, "texty_replay_status", 0);
    gm::Set(self, "texty_replay_page", 0);
    int n = 0;
    const Value crash = gm::Get(self, "replay_ext_crash");
    if (Real_ToInt64(R(self, "replay_use_crash")) > 0 &&
        Real_ToInt64(R(self, "debug_expected")) > 0 && !IsEmpty(crash))
        ScanPass(self, crash, &n);
    ScanPass(self, gm::Get(self, "replay_ext"), &n);
    gm::Set(self, "texty_replay_items", n);
}

bool Button(CObjectInstance* self, CObjectInstance* other, double x, double y, const Value& text,
            double active) {
    return gm::Script(self, other, res::script::dp_texty_button, {x, y, text, active}).Real() > 0.5;
}

// The "<", "Page n/m" and ">" row; answers the first item of the page shown.
double PagingRow(CObjectInstance* self, CObjectInstance* other, double perPage, double space) {
    const double items = R(self, "texty_replay_items");
    // A partly filled last page counts as a page: 25 items at 10 per page give 3.
    const double pages = gm::Call(self, self, "ceil", {items / perPage}).Real();
    const bool back = R(self, "texty_replay_page") > 0;
    // The click is tested together with back, so the page cannot drop below 0 even if the dimmed
    // button reports a click.
    if (Button(self, other, R(self, "ui_right") + R(self, "ui_hpad"), R(self, "ui_top"), "<",
               back) &&
        back)
        gm::Set(self, "texty_replay_page", R(self, "texty_replay_page") - 1);
    // Read again after "<", so a step back already shows in the label and in the limit for ">". A
    // step forward changes the rows in this frame but the label only in the next.
    const Value label =
        Concat(Concat(Concat("Page ", Value(R(self, "texty_replay_page") + 1).Str()), "/"),
               Value(pages).Str());
    gm::Script(self, other, res::script::dp_texty_label,
               {R(self, "ui_right") + space, R(self, "ui_top"), label, 0.7});
    const bool on = R(self, "texty_replay_page") < pages - 1;
    if (Button(self, other, R(self, "ui_right") + space, R(self, "ui_top"), ">", on) && on)
        gm::Set(self, "texty_replay_page", R(self, "texty_replay_page") + 1);
    return R(self, "texty_replay_page") * perPage;
}

void Pick(CObjectInstance* self, CObjectInstance* other, int i) {
    switch (Real_ToInt32(AtR(self, "texty_replay_status", i))) {
        case -4:
            gm::Set(self, "ui_error", "Version mismatch.");
            return;
        case -3:
            gm::Set(self, "ui_error", "Game mismatch.");
            return;
        default:
            // The file is opened again because the page was reset after the scan, and the game
            // starts only if this open succeeds too.
            if (np::Run(self, res::script::dp_replay_open, {At(self, "texty_replay_item", i)})
                    .Real() > 0.5)
                gm::Script(self, other, res::script::dp_hoststart);
    }
}

VMValue* TextyReplay(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                     VMValue**) {
    // The row positions are taken from the tab row's ui_ values before the widgets below are
    // drawn, since drawing moves those values.
    const double itemX = R(self, "ui_x") + R(self, "ui_hpad");
    double itemY = R(self, "ui_bottom") + R(self, "ui_vpad");
    const double pitch = R(self, "ui_height") + R(self, "ui_vpad");
    const double space = Width(self, " ");
    if (!F(self, "texty_tabloaded")) {
        BuildList(self);
        // The scan has been opening replays one after another in this session, so the reset must
        // come after it.
        np::Run(self, res::script::dp_reset);
    }
    // Only whole rows count: 410 units of height at a pitch of 20 give 20 rows.
    const double perPage =
        gm::Call(self, self, "floor", {(R(self, "game_height") - itemY) / pitch}).Real();
    const double items = R(self, "texty_replay_items");
    // With no row that fits there is no page to count either.
    double first = 0;
    if (perPage > 0 && Real_CompiledGt(items, perPage))
        first = PagingRow(self, other, perPage, space);
    // Pick runs further down, so a reason it sets here appears from the next frame on and stays
    // until clicked.
    const Value error = gm::Get(self, "ui_error");
    if (!IsEmpty(error) &&
        gm::Script(self, other, res::script::dp_texty_button,
                   {R(self, "ui_right") + R(self, "ui_hpad"), R(self, "ui_y"), error})
                .Real() > 0.5)
        gm::Set(self, "ui_error", "");
    // The last page stops at the end of the list: from item 20 with 10 per page and 25 items, end
    // is 25. When no row fits, end is not above 0 and the loop draws nothing.
    const double end = std::min(first + perPage, items);
    for (double i = first; Real_CompiledLt(i, end); i += 1) {
        const int k = Real_ToInt32(i);
        // An entry that cannot be played is dimmed, yet its click still goes to Pick, which sets
        // the message.
        const double active = AtR(self, "texty_replay_status", k) > 0 ? 1 : 0.3;
        if (Button(self, other, itemX, itemY, At(self, "texty_replay_caption", k), active))
            Pick(self, other, k);
        itemY += pitch;
    }
    return result;
}

}  // namespace

void Textui_RegisterReplay(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_texty_replay", TextyReplay);
}
