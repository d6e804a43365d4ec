// Conversions between script colours (0xBBGGRR), device colours (0xAARRGGBB), unit alphas
// and hue-saturation-value bytes.
#pragma once

#include <cstdint>

struct SHSVTriple {
    uint8_t hue, saturation, value;
};

int Colour_UnitToByte(float alpha);
uint32_t Colour_ToARGB(uint32_t scriptColour, int alphaByte);
uint32_t Colour_SetAlpha(uint32_t colour, int alphaByte);
uint32_t Colour_Merge(uint32_t a, uint32_t b, float t);
inline uint32_t Colour_Lerp(uint32_t a, uint32_t b, float t) {
    return Colour_Merge(a, b, t);
}
SHSVTriple Colour_MakeHSVTriple(int hue, int saturation, int value);
// The triple of hue c, saturation b and value a (the low 8 bits of each): the arguments come
// last byte first.
void Colour_HSVTripleFromArgs(SHSVTriple* triple, int a, int b, int c);
uint32_t Colour_PackTriple(SHSVTriple triple);
SHSVTriple Colour_RGBToHSV(int red, int green, int blue);
uint32_t Colour_HSVToRGB(SHSVTriple triple);  // script colour
SHSVTriple Colour_GetHSV(uint32_t scriptColour);
uint32_t Colour_FromHSV(SHSVTriple triple);
float Graphics_Floor(float x);
