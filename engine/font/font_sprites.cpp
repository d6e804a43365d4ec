// The installed sprite access of sprite fonts.
#include "engine/font/font_sprites.h"

namespace {
// Holds the installed sprite access as a borrowed pointer: nothing here deletes it, so it must
// outlive its use.
IFontSprites* g_sprites = nullptr;
}

IFontSprites* Font_SetSprites(IFontSprites* sprites) {
    IFontSprites* previous = g_sprites;
    g_sprites = sprites;
    return previous;
}

IFontSprites* Font_Sprites() {
    return g_sprites;
}

bool Font_SpriteFacts(int sprite, SFontSpriteFacts* out) {
    // Without an implementation the test stops before the call and *out stays untouched.
    return g_sprites && g_sprites->Facts(sprite, out);
}
