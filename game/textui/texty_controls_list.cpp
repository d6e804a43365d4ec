// The controls page's scheme list: the commit of a typed name, one row per scheme (player
// buttons, name field, [Edit], [Clone], [Remove]) and the one action the frame's clicks ask for.
#include <string>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/textui/texty_controls.h"

namespace {

using namespace texty;
using np::R;

enum class EAction { None, Edit, Clone, Remove, Assign };

struct SListClick {
    EAction action = EAction::None;
    int row = 0;
    int player = 0;
};

// Each widget of a row starts one blank after the one before.
double NextX(const SControls& page) {
    return R(page.self, "ui_right") + page.spaceWidth;
}

void PlayerButtons(const SControls& page, int k, double y, SListClick& click) {
    CObjectInstance* self = page.self;
    if (Real_CompiledEq(R(self, "mode"), 0)) return;
    for (int j = 0; Real_CompiledLt(j, R(self, "players")); ++j) {
        if (!gm::Get(self, "p_active", j).Truth() || !gm::Get(self, "p_local", j).Truth()) continue;
        const bool uses = Eq(gm::Get(self, "p_scheme", j), Value(k));
        const std::string label = "[P" + std::to_string(j + 1) + "]";
        if (Button(page, NextX(page), y, label, uses ? 1 : 0.25)) click = {EAction::Assign, k, j};
    }
}

// The later schemes move down one place; players follow their scheme, and those whose scheme
// went get the lowest one no active local player uses (their own old choice not counting).
void Remove(const SControls& page, int target) {
    CObjectInstance* self = page.self;
    gm::Decrease(self, "schemes", 1);
    for (int i = target; Real_CompiledLt(i, R(self, "schemes")); ++i)
        gm::Script(self, page.other, res::script::dp_scheme_copy, {i, i + 1});
    for (int j = 0; Real_CompiledLt(j, R(self, "players")); ++j) {
        const Value scheme = gm::Get(self, "p_scheme", j);
        if (!scheme.IsNumber()) continue;
        if (Real_CompiledEq(scheme.Real(), target)) {
            gm::Set(self, "p_scheme", -1, j);
            gm::Set(self, "p_scheme",
                    gm::Script(self, page.other, res::script::dp_scheme_next, {0}), j);
        } else if (Real_CompiledGt(scheme.Real(), target)) {
            gm::Set(self, "p_scheme", scheme.Real() - 1, j);
        }
    }
}

void Apply(const SControls& page, const SListClick& click) {
    CObjectInstance* self = page.self;
    switch (click.action) {
        case EAction::Edit:
            gm::Set(self, "texty_scheme", click.row);
            gm::Set(self, "texty_scheme_group", -1);
            gm::Set(self, "texty_scheme_item", -1);
            break;
        case EAction::Clone: {
            const double count = R(self, "schemes");
            gm::Set(self, "schemes", count + 1);
            gm::Script(self, page.other, res::script::dp_scheme_copy, {count, click.row});
            break;
        }
        case EAction::Remove:
            Remove(page, click.row);
            break;
        case EAction::Assign:
            gm::Set(self, "p_scheme", click.row, click.player);
            break;
        case EAction::None:
            break;
    }
}

}  // namespace

namespace texty {

void Controls_SchemeList(SControls& page) {
    CObjectInstance* self = page.self;
    // The commit comes before any row, so this frame's rows and its row action see the name.
    if (page.unfocus) {
        gm::Set(self, "scheme_name", gm::Get(self, "keyboard_string"),
                Real_ToInt32(R(self, "texty_focus")));
        gm::Set(self, "texty_focus", -1);
    }
    double y = page.rowY;
    Label(page, page.leftX, y, "Available control schemes:", 0.7);
    y += page.rowStep;
    SListClick click;  // the last click drawn wins
    for (int k = 0; Real_CompiledLt(k, R(self, "schemes")); ++k, y += page.rowStep) {
        gm::Set(self, "ui_right", page.leftX - page.spaceWidth);
        PlayerButtons(page, k, y, click);
        Input(page, NextX(page), y, "[$]", gm::Get(self, "scheme_name", k), k);
        if (Button(page, NextX(page), y, "[Edit]")) click = {EAction::Edit, k, 0};
        if (Button(page, NextX(page), y, "[Clone]")) click = {EAction::Clone, k, 0};
        if (Real_CompiledGt(R(self, "schemes") - 1, 0) && Button(page, NextX(page), y, "[Remove]"))
            click = {EAction::Remove, k, 0};
    }
    Apply(page, click);
}

}  // namespace texty
