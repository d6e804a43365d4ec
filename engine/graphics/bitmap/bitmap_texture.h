// Textures made from working bitmaps, refused when they exceed the device's texture limit.
#pragma once

class CBitmap32;

// A new texture id holding the bitmap's pixels; -1 for a null or invalid bitmap, and -1 with
// a console line for one wider or taller than the largest device texture.
int Texture_CreateFromBitmap(const CBitmap32* bitmap);
