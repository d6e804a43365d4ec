// Untextured 2D shapes written into the vertex batcher, the circle precision and the
// script-built primitive lists.
#pragma once

#include <cstdint>

// Declares immediate shape calls, which need no begin or end, and a script list, which does.
// Shapes come in pairs: the plain form draws in the current drawing colour and the colour form
// takes its own colours, both with the current drawing alpha. The circle precision is shared state
// that affects every later ellipse, circle and rounded rectangle.
void Draw_Point(float x, float y);
void Draw_PointColour(float x, float y, uint32_t colour);
void Draw_Line(float x1, float y1, float x2, float y2);
void Draw_LineColour(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2);
void Draw_LineWidth(float x1, float y1, float x2, float y2, float w);
// Draws nothing when both ends are the same point.
void Draw_LineWidthColour(float x1, float y1, float x2, float y2, float w, uint32_t c1,
                          uint32_t c2);
void Draw_Triangle(float x1, float y1, float x2, float y2, float x3, float y3, bool outline);
void Draw_TriangleColour(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t c1,
                         uint32_t c2, uint32_t c3, bool outline);
void Draw_Rectangle(float x1, float y1, float x2, float y2, bool outline);
void Draw_RectangleColour(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2,
                          uint32_t c3, uint32_t c4, bool outline);
// Device colours as given.
void Draw_EllipseShape(float x1, float y1, float x2, float y2, uint32_t centre, uint32_t edge,
                       bool outline);
void Draw_Ellipse(float x1, float y1, float x2, float y2, bool outline);
void Draw_EllipseColour(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2,
                        bool outline);
void Draw_Circle(float x, float y, float r, bool outline);
void Draw_CircleColour(float x, float y, float r, uint32_t c1, uint32_t c2, bool outline);
// rx and ry are the full width and height of a corner's ellipse, each capped at the rectangle's
// own size.
void Draw_RoundRect(float x1, float y1, float x2, float y2, float rx, float ry, bool outline);
void Draw_RoundRectColour(float x1, float y1, float x2, float y2, float rx, float ry, uint32_t c1,
                          uint32_t c2, bool outline);
void Draw_Arrow(float x1, float y1, float x2, float y2, float size);
void Draw_Button(float x1, float y1, float x2, float y2, bool up);
// amount is a percentage, clamped to 0 to 100. The border around the backing appears only when
// showBack is set as well.
void Draw_Healthbar(float x1, float y1, float x2, float y2, float amount, uint32_t back,
                    uint32_t minColour, uint32_t midColour, uint32_t maxColour, int direction,
                    bool showBack, bool showBorder);

// Clamped to 4 to 64 and rounded down to a multiple of four, so the getter may return less than
// was asked for.
void Draw_SetCirclePrecision(int n);
void Draw_SetCirclePrecisionDefault();
int Draw_GetCirclePrecision();

// Vertices added beyond this many are ignored.
inline constexpr int kPrimitiveListLimit = 1001;
// texture: a texture id, -1 for none, or a page-entry handle. False (with the list emptied
// and its kind set) for any other value; the caller raises the error.
bool Draw_PrimitiveBegin(int kind, int64_t texture);
void Draw_Vertex(float x, float y);
void Draw_VertexColour(float x, float y, uint32_t colour, float alpha);
void Draw_VertexTexture(float x, float y, float u, float v);
// u and v run from 0 to 1 across the page entry when the list was begun with a page-entry handle;
// otherwise they are stored as given.
void Draw_VertexTextureColour(float x, float y, float u, float v, uint32_t colour, float alpha);
void Draw_PrimitiveEnd();
int Draw_PrimitiveVertexCount();
