// The level browser in rLoadLevel: oLoadLevel lists the saved levels ten to a page, takes a
// typed name and loads it (or, during a custom run, builds the next level at once); the rows
// oMenuSel pick a name and oPageUp and oPageDown turn the pages.
#include <cmath>
#include <string>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

// Colours hold red in the lowest byte, then green, then blue: 255 is pure red, and 65535 is red
// and green together, which gives yellow.
constexpr double kWhite = 16777215, kYellow = 65535, kRed = 255, kBlack = 0;
constexpr const char* kEscapeHint = "PRESS ESCAPE TO RETURN TO TITLE.";
constexpr int kRowsPerPage = 10;
constexpr int kEscape = 27, kEnter = 13, kBackspace = 8, kDelete = 46;

// Fills `levelList` from index 0 without gaps, since a skipped file does not advance `count`.
// Readers must stay below `numLevels`; entry 0 exists even when no level is found, but is then
// empty.
void FindLevels(CObjectInstance* self, CObjectInstance* other) {
    int count = 0;
    Value found = gm::Call(self, other, "file_find_first", {"levels\\*.lvl", 0});
    gm::Set(self, "levelList", "", 0);
    for (; found.IsString() && !found.Is(""); found = gm::Call(self, other, "file_find_next")) {
        gm::Set(self, "tempFile", found);
        const std::string name = found.Text();
        // Hidden levels and a bare ".lvl" are not offered.
        if (name[0] == '!' || name.size() <= 4) continue;
        // Drops the four characters of the extension: "cave.lvl" is listed as "cave".
        gm::Set(self, "levelList", name.substr(0, name.size() - 4), count++);
    }
    gm::Call(self, other, "file_find_close");
    gm::Set(self, "numLevels", count);
    gm::Set(self, "page", 1);
    // The division is done in double so that a part page counts: 23 levels give 3 pages, where
    // integer division would give 2. No levels give 0 pages, while `page` is still 1.
    gm::Set(self, "numPages", std::ceil(count / double(kRowsPerPage)));
    // The list opens on page 1, so there is nothing to page up to; with ten levels or fewer there
    // is no second page either. TurnPage relies on these buttons being inactive at the ends.
    gm::Call(self, other, "instance_deactivate_object", {res::object::oPageUp});
    if (count <= kRowsPerPage)
        gm::Call(self, other, "instance_deactivate_object", {res::object::oPageDown});
}

// Runs in one of two ways. Normally it sets the defaults, lists the files and waits for input.
// With `customLevel` set it leaves the browsing state, blacks out the screen and calls the load
// script at once.
void BrowserCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::SetGlobal("cleanSolids", 0);
    gm::SetGlobal("message", "");
    gm::SetGlobal("message2", "");
    gm::Call(self, other, "window_set_cursor", {0});
    gm::SetGlobal("keepScore", 0);
    gm::SetGlobal("currLevel", 1);
    gm::Set(self, "levelLoaded", 0);
    gm::Set(self, "msg", kEscapeHint);
    gm::Set(self, "msgTimer", 0);
    gm::Set(self, "GET_FILE_NAME", 0);
    gm::Set(self, "status", 0);
    gm::Set(self, "blackOut", 0);
    const bool custom = gm::Global("customLevel").Truth();
    if (custom) {
        // Differs from GET_FILE_NAME, which is 0, so Browsing is false: typed keys are ignored and
        // the list is not drawn.
        gm::Set(self, "status", 1);
        gm::Set(self, "blackOut", 1);
    } else {
        // The starting supplies are text, like the fields read from a level file. They are not
        // reset during a custom run.
        for (const char* start : {"lifeStart", "bombStart", "ropeStart"})
            gm::Set(self, start, "4");
        gm::Call(self, other, "instance_create", {256, 64, res::object::oLoadButton});
        gm::SetGlobal("prevCustomLevel", "");
    }
    // Load stores the chosen name in this global, so the prompt comes back with the name used
    // last.
    gm::Set(self, "levelName", gm::Global("firstCustomLevel"));
    gm::Set(self, "author", "ANONYMOUS");
    gm::Set(self, "music", "CAVE");
    gm::Set(self, "nextLevel", "");
    // Clears 40 columns by 32 rows to "0". The index packs column and row into one number: column
    // 3, row 2 is 96002.
    for (int j = 0; j < 32; ++j)
        for (int i = 0; i < 40; ++i)
            gm::Set(self, "levelArray", "0", i * 32000 + j);
    if (!custom) FindLevels(self, other);
    // Comes last so that the defaults above cannot overwrite what the script loads.
    if (Real_ToInt64(gm::GlobalReal("customLevel")) >= 1)
        gm::Script(self, other, res::script::scrLoadLevel, {-1});
}

// With `msgTimer` at 2, two steps count it down to 0 and the third puts the hint back.
void BrowserStep(CObjectInstance* self, CObjectInstance*) {
    if (Real_CompiledGt(gm::GetReal(self, "msgTimer"), 0)) {
        gm::Set(self, "msgTimer", gm::GetReal(self, "msgTimer") - 1);
    } else {
        gm::Set(self, "msg", kEscapeHint);
    }
}

bool Browsing(CObjectInstance* self) {
    return Real_CompiledEq(gm::GetReal(self, "status"), gm::GetReal(self, "GET_FILE_NAME"));
}

void RowsOff(CObjectInstance* self, CObjectInstance* other) {
    gm::With(res::object::oMenuSel, self, other, [](CObjectInstance* s, CObjectInstance*) {
        gm::Set(s, "sprite_index", res::sprite::sMenuSelOff);
    });
}

// The global is set before the script runs. Enter and Editor_LoadFromBrowser both load through
// here.
void Load(CObjectInstance* self, CObjectInstance* other) {
    gm::SetGlobal("firstCustomLevel", gm::Get(self, "levelName"));
    gm::Script(self, other, res::script::scrLoadLevel);
}

void BrowserAnyKey(CObjectInstance* self, CObjectInstance* other) {
    if (!Browsing(self)) return;
    const int key = gm::Get(self, "keyboard_key").Int();
    if (key == kEscape) {
        gm::SetGlobal("firstLevelSkip", 0);
        gm::SetGlobal("titleStart", 2);
        gm::Call(self, other, "room_goto", {res::room::rTitle});
        return;
    }
    if (key == kEnter) {
        Load(self, other);
        return;
    }
    // The name was copied from a global that need not hold a string; anything else counts as
    // empty, so typing starts afresh.
    const Value typed = gm::Get(self, "levelName");
    std::string name = typed.IsString() ? typed.Text() : "";
    if (key == kBackspace || key == kDelete) {
        if (!name.empty()) name.pop_back();
    } else {
        name += gm::Script(self, other, res::script::scrGetChar, {key}).Str();
    }
    gm::Set(self, "levelName", name);
    // An edited name need not match the highlighted row any more, so the highlight goes.
    RowsOff(self, other);
}

// The colour stays set after the call, which is why BrowserDraw returns to white before it draws
// the names.
void Text(CObjectInstance* self, CObjectInstance* other, double colour, double x, double y,
          const std::string& text) {
    gm::Call(self, other, "draw_set_colour", {colour});
    gm::Call(self, other, "draw_text", {x, y, text});
}

// Changes the letters a to z and leaves every other byte as it is.
std::string Upper(const Value& name) {
    std::string text = name.Str();
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return text;
}

void BrowserDraw(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "draw_set_font", {gm::Global("myFontSmall")});
    gm::Call(self, other, "draw_set_colour", {kWhite});
    const double vx = gm::Get(self, "view_xview", 0).Real();
    const double vy = gm::Get(self, "view_yview", 0).Real();
    if (Browsing(self)) {
        Text(self, other, kWhite, vx + 32, vy + 64,
             "LOAD LEVEL: " + gm::Get(self, "levelName").Str());
        Text(self, other, kYellow, vx + 40, vy + 96, "LEVELS");
        Text(self, other, kYellow, vx + 224, vy + 96,
             gm::Get(self, "page").Str() + "/" + gm::Get(self, "numPages").Str());
        if (Real_CompiledGt(gm::GetReal(self, "msgTimer"), 0)) {
            Text(self, other, kRed, vx + 32, vy + 224, "NO SUCH LEVEL EXISTS!");
        } else {
            Text(self, other, kYellow, vx + 32, vy + 224, kEscapeHint);
        }
        gm::Call(self, other, "draw_set_colour", {kWhite});
        // Pages count from 1 and list entries from 0: page 3 starts at entry 20.
        const int first = (gm::Get(self, "page").Int() - 1) * kRowsPerPage;
        const int count = gm::Get(self, "numLevels").Int();
        gm::Set(self, "n", 112);
        gm::Set(self, "i", first);
        // The second condition ends a short last page: with 23 levels, page 3 draws entries 20 to
        // 22 and stops.
        for (int m = 0; m < kRowsPerPage && first + m < count; ++m) {
            gm::Set(self, "m", m);
            gm::Call(self, other, "draw_text",
                     {vx + 40, vy + 112 + 8 * m, Upper(gm::Get(self, "levelList", first + m))});
            // Holds the offset of the row after the last one drawn: 112 with no rows, 136 after
            // three.
            gm::Set(self, "n", 112 + 8 * (m + 1));
        }
    }
    // Stands outside the browsing test because the blackout belongs to the custom run, and comes
    // last so that it covers whatever was drawn before.
    if (gm::Get(self, "blackOut").Truth()) {
        gm::Call(self, other, "draw_set_colour", {kBlack});
        gm::Call(self, other, "draw_rectangle", {0, 0, 320, 240, 0});
    }
}

// Turns the row's own position back into a row number, the reverse of the spacing in BrowserDraw:
// y 112 is row 0 and y 136 is row 3. The start of 112 and the step of 8 must agree in both places.
// The name is put into the prompt but not loaded yet.
void RowPicked(CObjectInstance* self, CObjectInstance* other) {
    const double n = (gm::GetReal(self, "y") - 112) / 8;
    gm::Set(self, "n", n);
    const double page = gm::GetOn(res::object::oLoadLevel, "page").Real();
    const double count = gm::GetOn(res::object::oLoadLevel, "numLevels").Real();
    // Ignores rows below the last name: with 23 levels, page 3 has 23 - 20 = 3 names, so rows 0 to
    // 2 are accepted.
    if (!Real_CompiledLe(n + 1, count - (page - 1) * kRowsPerPage)) return;
    const int32_t k = Real_ToInt32((page - 1) * kRowsPerPage + n);
    const Value name = gm::GetOn(res::object::oLoadLevel, "levelList", k);
    gm::SetOn(res::object::oLoadLevel, "levelName", Upper(name));
    // Must come before the next line, or this row would be switched off with the others.
    RowsOff(self, other);
    gm::Set(self, "sprite_index", res::sprite::sMenuSelOn);
}

// `kBy` is -1 or 1. The page is not clamped; the range holds because the button at either end is
// deactivated and a deactivated instance gets no events. Turning from page 2 to page 1 wakes
// oPageDown and puts oPageUp to sleep.
template <int kBy>
void TurnPage(CObjectInstance* self, CObjectInstance* other) {
    const double page = gm::GetOn(res::object::oLoadLevel, "page").Real() + kBy;
    gm::SetOn(res::object::oLoadLevel, "page", page);
    RowsOff(self, other);
    if (kBy < 0) {
        gm::Call(self, other, "instance_activate_object", {res::object::oPageDown});
        if (Real_CompiledLe(page, 1))
            gm::Call(self, other, "instance_deactivate_object", {res::object::oPageUp});
    } else {
        gm::Call(self, other, "instance_activate_object", {res::object::oPageUp});
        if (Real_CompiledGe(page, gm::GetOn(res::object::oLoadLevel, "numPages").Real()))
            gm::Call(self, other, "instance_deactivate_object", {res::object::oPageDown});
    }
}

void Nothing(CObjectInstance*, CObjectInstance*) {}

}  // namespace

// `levelName` belongs to oLoadLevel, so the load runs as that object, whichever instance calls.
void Editor_LoadFromBrowser(CObjectInstance* self, CObjectInstance* other) {
    gm::With(res::object::oLoadLevel, self, other,
             [](CObjectInstance* s, CObjectInstance* o) { Load(s, o); });
}

// A click and the matching key share one TurnPage handler, so both follow the same page limits.
void Editor_RegisterLevelBrowser(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oLoadLevel_Create_0", BrowserCreate);
    table.AddEvent("qvs_Object_oLoadLevel_Step_0", BrowserStep);
    table.AddEvent("qvs_Object_oLoadLevel_Draw_0", BrowserDraw);
    table.AddEvent("qvs_Object_oLoadLevel_KeyPress_1", BrowserAnyKey);
    table.AddEvent("qvs_Object_oMenuSel_Mouse_7", RowPicked);
    table.AddEvent("qvs_Object_oPageUp_Mouse_7", TurnPage<-1>);
    table.AddEvent("qvs_Object_oPageUp_KeyPress_38", TurnPage<-1>);
    table.AddEvent("qvs_Object_oPageUp_Mouse_4", Nothing);
    table.AddEvent("qvs_Object_oPageUp_Mouse_11", Nothing);
    table.AddEvent("qvs_Object_oPageDown_Mouse_7", TurnPage<1>);
    table.AddEvent("qvs_Object_oPageDown_KeyPress_40", TurnPage<1>);
    table.AddEvent("qvs_Object_oPageDown_Mouse_4", Nothing);
    table.AddEvent("qvs_Object_oPageDown_Mouse_11", Nothing);
}
