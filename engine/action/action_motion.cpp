// Motion actions: speeds and directions, the nine-way move pattern, jumps, snapping,
// wrapping by the sprite's size, contact motion and bouncing.
#include <cmath>
#include <cstring>

#include "engine/action/action_builtins.h"
#include "engine/code/code_error.h"
#include "engine/code/random.h"
#include "engine/object/instance_resources.h"
#include "engine/room/collision.h"
#include "engine/room/room_data.h"
#include "engine/room/room_switch.h"

namespace {

constexpr double kDegreesToRadians = M_PI / 180.0;

// The direction of each pattern cell, lower row first; the centre cell means stop.
constexpr int kStopCell = 4;
constexpr float kPatternDirections[9] = {225, 270, 315, 180, 0, 0, 135, 90, 45};

bool PlaceOpen(CObjectInstance* self, double x, double y, bool all) {
    return all ? Place_Empty(self, x, y) : Place_Free(self, x, y);
}

// A random free place on the snap grid within the room, at most `tries` attempts; self
// stays put when none is found.
void MoveRandom(CObjectInstance* self, int32_t hsnap, int32_t vsnap, int tries) {
    const CRoomData* room = Room_Current();
    if (!room) return;
    int64_t left = 0, right = room->width, top = 0, bottom = room->height;
    SSpriteFacts facts;
    const int32_t mask = self->maskIndex >= 0 ? self->maskIndex : self->spriteIndex;
    if (Instance_SpriteFacts(mask, &facts)) {
        self->RefreshBoundingBox();
        left = Real_RoundToInt64(self->x - self->bboxLeft);
        right = Real_RoundToInt64(room->width + self->x - self->bboxRight);
        top = Real_RoundToInt64(self->y - self->bboxTop);
        bottom = Real_RoundToInt64(room->height + self->y - self->bboxBottom);
    }
    // An empty range has nothing to draw from: its start is the only place.
    auto pick = [](int64_t from, int64_t to, int32_t snap) {
        const int64_t span = to > from ? to - from : from - to;
        const int64_t offset =
            span > 0 && span <= INT32_MAX ? Random_IntBelow(static_cast<int32_t>(span)) : 0;
        float at = static_cast<float>(from + offset);
        if (snap > 0) at = static_cast<float>(snap * std::floor(at / snap));
        return at;
    };
    for (int i = 0; i < tries; ++i) {
        const float gx = pick(left, right, hsnap);
        const float gy = pick(top, bottom, vsnap);
        if (Place_Free(self, gx, gy)) {
            self->SetPosition(gx, gy);
            return;
        }
    }
}

// Both the plain and the advanced bounce against solid instances, or against all.
void Bounce(CObjectInstance* self, bool advanced, bool all) {
    bool owed = false;
    if (!PlaceOpen(self, self->x, self->y, all)) {
        self->SetPosition(self->xprevious, self->yprevious);
        owed = true;
    }
    if (advanced) {
        const double start = Real_RoundHalfEven(self->direction / 10.0) * 10.0;
        auto open = [&](double angle) {
            const double r = angle * kDegreesToRadians;
            return PlaceOpen(self, self->x + std::cos(r) * self->speed,
                             self->y - std::sin(r) * self->speed, all);
        };
        double down = start;
        for (int i = 1; i <= 35; ++i) {
            down = start - 10.0 * i;
            if (open(down)) break;
            owed = true;
        }
        double up = start;
        bool freeAtOnce = false;
        for (int i = 1; i <= 35; ++i) {
            up = start + 10.0 * i;
            if (!open(up)) continue;
            freeAtOnce = i == 1;
            break;
        }
        if (freeAtOnce && !owed) return;
        self->SetDirection(down + up + 180.0 - start);
        return;
    }
    const bool h = PlaceOpen(self, self->x + self->hspeed, self->y, all);
    const bool v = PlaceOpen(self, self->x, self->y + self->vspeed, all);
    const bool d = PlaceOpen(self, self->x + self->hspeed, self->y + self->vspeed, all);
    if (!h) {
        self->SetHspeed(-self->hspeed);
        if (!v) self->SetVspeed(-self->vspeed);
    } else if (!v) {
        self->SetVspeed(-self->vspeed);
    } else if (!d) {
        self->SetHspeed(-self->hspeed);
        self->SetVspeed(-self->vspeed);
    }
}

}  // namespace

ACTION_BUILTIN(F_ActionSetMotion) {
    if (!self) return;
    const float direction = ActionFloat(args, 0), speed = ActionFloat(args, 1);
    if (Action_IsRelative()) {
        self->AddMotion(direction, speed);
        return;
    }
    self->SetDirection(direction);
    self->SetSpeed(speed);
}

ACTION_BUILTIN(F_ActionSetHspeed) {
    if (self) self->SetHspeed(Action_RelativeValue(self->hspeed, ActionFloat(args, 0)));
}

ACTION_BUILTIN(F_ActionSetVspeed) {
    if (self) self->SetVspeed(Action_RelativeValue(self->vspeed, ActionFloat(args, 0)));
}

ACTION_BUILTIN(F_ActionSetGravity) {
    if (!self) return;
    self->gravityDirection = Action_RelativeValue(self->gravityDirection, ActionFloat(args, 0));
    self->gravity = Action_RelativeValue(self->gravity, ActionFloat(args, 1));
}

ACTION_BUILTIN(F_ActionSetFriction) {
    if (self) self->friction = Action_RelativeValue(self->friction, ActionFloat(args, 0));
}

ACTION_BUILTIN(F_ActionMove) {
    if (!self) return;
    const char* pattern = Code_GetArgString(args, 0);
    if (!pattern || std::strlen(pattern) != 9) {
        Code_Error_Report("Wrong argument to action_move().", false);
        return;
    }
    if (!std::strchr(pattern, '1')) return;
    self->SetSpeed(Action_RelativeValue(self->speed, ActionFloat(args, 1)));
    uint32_t cell = 0;
    do {
        cell = Random_IntBelow(9);
    } while (pattern[cell] != '1');
    if (cell == kStopCell) {
        self->SetDirection(0);
        self->SetSpeed(0);
        return;
    }
    self->SetDirection(kPatternDirections[cell]);
}

ACTION_BUILTIN(F_ActionMovePoint) {
    if (!self) return;
    float x = ActionFloat(args, 0), y = ActionFloat(args, 1);
    Action_RelativePoint(self, &x, &y);
    self->SetHspeed(x - self->x);
    self->SetVspeed(y - self->y);
    self->SetSpeed(ActionFloat(args, 2));
}

ACTION_BUILTIN(F_ActionMoveTo) {
    if (!self) return;
    float x = ActionFloat(args, 0), y = ActionFloat(args, 1);
    Action_RelativePoint(self, &x, &y);
    self->SetPosition(x, y);
}

ACTION_BUILTIN(F_ActionMoveStart) {
    if (self) self->SetPosition(self->xstart, self->ystart);
}

ACTION_BUILTIN(F_ActionMoveRandom) {
    if (self) MoveRandom(self, ActionRounded(args, 0), ActionRounded(args, 1), 99);
}

ACTION_BUILTIN(F_ActionSnap) {
    if (!self) return;
    const double h = ActionReal(args, 0), v = ActionReal(args, 1);
    double x = self->x, y = self->y;
    if (h > 0) x = Real_RoundHalfEven(x / h) * h;
    if (v > 0) y = Real_RoundHalfEven(y / v) * v;
    self->SetPosition(static_cast<float>(x), static_cast<float>(y));
}

// Wraps across the room by the sprite's scaled size, only in the direction of travel.
ACTION_BUILTIN(F_ActionWrap) {
    const CRoomData* room = Room_Current();
    if (!self || !room) return;
    const int32_t direction = ActionRounded(args, 0);
    const bool horizontal = direction == 0 || direction == 2;
    const bool vertical = direction == 1 || direction == 2;
    float w = 0, h = 0;
    SSpriteFacts facts;
    if (Instance_SpriteFacts(self->spriteIndex, &facts)) {
        w = static_cast<float>(facts.width) * self->imageXScale;
        h = static_cast<float>(facts.height) * self->imageYScale;
    }
    float x = self->x, y = self->y;
    if (horizontal) {
        if (self->hspeed < 0 && x < 0)
            x += static_cast<float>(room->width) + w;
        else if (self->hspeed > 0 && x >= static_cast<float>(room->width))
            x -= static_cast<float>(room->width) + w;
    }
    if (vertical) {
        if (self->vspeed < 0 && y < 0)
            y += static_cast<float>(room->height) + h;
        else if (self->vspeed > 0 && y >= static_cast<float>(room->height))
            y -= static_cast<float>(room->height) + h;
    }
    self->SetPosition(x, y);
}

ACTION_BUILTIN(F_ActionReverseXdir) {
    if (self) self->SetHspeed(-self->hspeed);
}

ACTION_BUILTIN(F_ActionReverseYdir) {
    if (self) self->SetVspeed(-self->vspeed);
}

ACTION_BUILTIN(F_ActionMoveContact) {
    if (self) Move_Contact(self, ActionReal(args, 0), ActionReal(args, 1), !ActionFlag(args, 2));
}

ACTION_BUILTIN(F_ActionBounce) {
    if (self) Bounce(self, ActionFlag(args, 0), ActionReal(args, 1) == 1.0);
}
