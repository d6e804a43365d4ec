// Drawing actions for Draw events: sprites, backgrounds, text and the primitives, all at
// positions that relative mode takes from self; the drawing colour and the font.
#include <cmath>

#include "engine/action/action_builtins.h"
#include "engine/action/action_hooks.h"
#include "engine/code/code_error.h"
#include "engine/graphics/device/draw_state.h"
#include "engine/graphics/primitives.h"
#include "engine/object/instance_resources.h"
#include "engine/room/room_data.h"
#include "engine/room/room_switch.h"

namespace {

// Passed as the blend colour with alpha 1, so an image keeps its own colours.
constexpr uint32_t kWhite = 0xFFFFFF;

// The result of CornerArgs, which the rectangle, gradient, ellipse, line and arrow actions share;
// their own settings start at argument 4.
struct SCorners {
    float x1, y1, x2, y2;
};

// Both corners of the first four arguments, each relative to self when asked.
SCorners CornerArgs(const CObjectInstance* self, VMValue* args) {
    SCorners c{ActionFloat(args, 0), ActionFloat(args, 1), ActionFloat(args, 2),
               ActionFloat(args, 3)};
    // Each corner is moved on its own, so the second is an offset from self and not from the first
    // corner. With self at (100, 100) in relative mode, arguments -10, -10, 10, 10 give (90, 90)
    // and (110, 110).
    Action_RelativePoint(self, &c.x1, &c.y1);
    Action_RelativePoint(self, &c.x2, &c.y2);
    return c;
}

// Rounds through a signed number, so a negative argument wraps: -1 becomes 0xFFFFFFFF.
uint32_t ColourArg(VMValue* args, int index) {
    return static_cast<uint32_t>(ActionRounded(args, index));
}

}  // namespace

// A subimage below 0 means self's current image.
CODE_BUILTIN(F_ActionDrawSprite) {
    const int32_t sprite = ActionRounded(args, 0);
    SSpriteFacts facts;
    // The facts are fetched only to learn whether the sprite exists; the drawing below does not
    // read them.
    if (!Instance_SpriteFacts(sprite, &facts)) {
        Code_Error_Report("Trying to draw a non-existing sprite.", false);
        return;
    }
    float x = ActionFloat(args, 1), y = ActionFloat(args, 2);
    Action_RelativePoint(self, &x, &y);
    double subimage = ActionReal(args, 3);
    // Without self there is no image to fall back on, and the negative number goes on to the draw
    // call.
    if (subimage < 0 && self) subimage = self->imageIndex;
    IInstanceSprites* sprites = Instance_Sprites();
    // Rounding down picks the whole image of a running animation: an imageIndex of 2.9 draws image
    // 2. Without a sprite service the action ends silently.
    if (sprites)
        sprites->Draw(sprite, Real_ToInt32(std::floor(subimage)), x, y, 1.0f, 1.0f, 0.0f, kWhite,
                      1.0f);
}

// Tiled in both directions or not at all, over the whole room.
CODE_BUILTIN(F_ActionDrawBackground) {
    const SActionResourceHooks& hooks = Action_Hooks().resources;
    const int32_t background = ActionRounded(args, 0);
    // With no backgroundExists hook every background counts as missing, so the action reports the
    // error and never reaches the draw hook.
    if (!hooks.backgroundExists || !hooks.backgroundExists(background)) {
        Code_Error_Report("Trying to draw a non-existing background.", false);
        return;
    }
    float x = ActionFloat(args, 1), y = ActionFloat(args, 2);
    Action_RelativePoint(self, &x, &y);
    const bool tiled = ActionFlag(args, 3);
    const CRoomData* room = Room_Current();
    // With no current room the region shrinks to 0 by 0.
    const float width = room ? static_cast<float>(room->width) : 0.0f;
    const float height = room ? static_cast<float>(room->height) : 0.0f;
    // The region starts at (0, 0) whatever x and y are; those only place the background. The one
    // flag is given for both directions.
    if (hooks.backgroundDrawTiled)
        hooks.backgroundDrawTiled(background, x, y, 1.0f, 1.0f, tiled, tiled, 0.0f, 0.0f, width,
                                  height, kWhite, 1.0f);
}

CODE_BUILTIN(F_ActionDrawText) {
    float x = ActionFloat(args, 1), y = ActionFloat(args, 2);
    Action_RelativePoint(self, &x, &y);
    const char* text = Code_GetArgString(args, 0);
    const auto& draw = Action_Hooks().text.draw;
    // The hook never gets a null text: an argument without one is drawn as an empty string.
    if (draw) draw(x, y, text ? text : "");
}

CODE_BUILTIN(F_ActionDrawTextTransformed) {
    float x = ActionFloat(args, 1), y = ActionFloat(args, 2);
    Action_RelativePoint(self, &x, &y);
    const char* text = Code_GetArgString(args, 0);
    const auto& draw = Action_Hooks().text.drawTransformed;
    // Arguments 3 to 5 are the two scales and the angle. Relative mode moves the position only and
    // leaves these as given.
    if (draw)
        draw(x, y, text ? text : "", ActionFloat(args, 3), ActionFloat(args, 4),
             ActionFloat(args, 5));
}

CODE_BUILTIN(F_ActionDrawRectangle) {
    const SCorners c = CornerArgs(self, args);
    Draw_Rectangle(c.x1, c.y1, c.x2, c.y2, ActionFlag(args, 4));
}

// Colour 1 on the left, colour 2 on the right.
CODE_BUILTIN(F_ActionDrawGradientHor) {
    const SCorners c = CornerArgs(self, args);
    const uint32_t a = ColourArg(args, 4), b = ColourArg(args, 5);
    // The colours go round the corners from the top left: top right, bottom right, bottom left.
    // The order a, b, b, a therefore gives each side one colour.
    Draw_RectangleColour(c.x1, c.y1, c.x2, c.y2, a, b, b, a, false);
}

// Colour 1 at the top, colour 2 at the bottom.
CODE_BUILTIN(F_ActionDrawGradientVert) {
    const SCorners c = CornerArgs(self, args);
    const uint32_t a = ColourArg(args, 4), b = ColourArg(args, 5);
    // The same corner order as in the horizontal gradient; a, a, b, b gives both top corners
    // colour 1.
    Draw_RectangleColour(c.x1, c.y1, c.x2, c.y2, a, a, b, b, false);
}

CODE_BUILTIN(F_ActionDrawEllipse) {
    const SCorners c = CornerArgs(self, args);
    Draw_Ellipse(c.x1, c.y1, c.x2, c.y2, ActionFlag(args, 4));
}

CODE_BUILTIN(F_ActionDrawEllipseGradient) {
    const SCorners c = CornerArgs(self, args);
    Draw_EllipseColour(c.x1, c.y1, c.x2, c.y2, ColourArg(args, 4), ColourArg(args, 5), false);
}

CODE_BUILTIN(F_ActionDrawLine) {
    const SCorners c = CornerArgs(self, args);
    Draw_Line(c.x1, c.y1, c.x2, c.y2);
}

CODE_BUILTIN(F_ActionDrawArrow) {
    const SCorners c = CornerArgs(self, args);
    Draw_Arrow(c.x1, c.y1, c.x2, c.y2, ActionFloat(args, 4));
}

CODE_BUILTIN(F_ActionColor) {
    Draw_SetColour(ColourArg(args, 0));
}

CODE_BUILTIN(F_ActionFont) {
    const SActionTextHooks& hooks = Action_Hooks().text;
    // The hooks are tested separately, so the alignment still changes when no font hook is set.
    if (hooks.setFont) hooks.setFont(ActionRounded(args, 0));
    if (hooks.setHAlign) hooks.setHAlign(ActionRounded(args, 1));
}

// Accepts the call, reads no argument and leaves the result untouched.
CODE_BUILTIN(F_ActionNothing) {}
