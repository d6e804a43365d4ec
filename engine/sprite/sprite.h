// CSprite: one sprite resource. Frames are texture-page entries of the game data, or working
// bitmaps of its own with a texture and a local page entry each; per-frame collision masks;
// the box, origin and bounding radius; the drawing forms and the pixel collision tests.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/graphics/bitmap/bitmap32.h"
#include "engine/texture/texture_table.h"

class BitmapLoader;
class CFormReader;
class ISpriteSkeleton;
struct SDecodedImage;
struct SPlainFramesBox;
struct STexturePageQuad;
class TBitmap;
struct SDecodedImage;
struct SVectorData;
struct SVectorFill;
struct SVectorInstance;
struct SVectorItem;
namespace gfx {
struct Matrix;
}

enum ESpriteKind : int { kSpriteBitmap = 0, kSpriteVector = 1, kSpriteSkeleton = 2 };
inline constexpr int32_t kSkeletonFrameCount = 2147483647;

using SSpriteRect = SBitmapRect;  // inclusive pixel bounds

// Where a sprite stands for a collision test: frame, instance box, rounded position, scales
// and angle in degrees.
struct SSpritePlacement {
    int frame = 0;
    SSpriteRect box;
    int x = 0, y = 0;
    float xscale = 1, yscale = 1, angle = 0;
};

class CSprite {
public:
    CSprite();
    ~CSprite();
    CSprite(const CSprite&) = delete;
    CSprite& operator=(const CSprite&) = delete;

    void Clear();
    // Fills the sprite from the SPRT record at `record`; false when the record or its masks
    // run outside the data.
    bool LoadFromChunk(const CFormReader& form, uint32_t record);
    void ComputeBoundingBox();
    void ComputeBoundingRadius();
    void SetBoundingBoxMode(uint32_t mode);
    void SetBoundingBox(const SSpriteRect& box);
    void SetPrecise(bool precise);
    // One texture per frame bitmap; false when a frame was refused (too large).
    bool InitTexture();
    void FreeTextures();
    void InitLocalTPE();
    // The script texture value of a frame: a page handle for a game-data entry, else the
    // frame's texture id; -1 for a vector or skeletal sprite or one without frames.
    int64_t GetTexture(int frame) const;
    SSpriteRect GetFrameBounds(int frame) const;
    std::unique_ptr<TBitmap> GetFrameBitmap(int frame) const;
    void Assign(const CSprite& source);
    bool MakeBitmapsFromTexturePages();
    // Forgets a shared game-data entry array (the copy has bitmaps of its own now).
    void DropSharedEntries();

    // Masks and collision tests.
    void FreeMasks();
    void CreateMask();
    void SetCollisionMask(bool separate, int boxMode, const SSpriteRect& box, int kind,
                          uint32_t tolerance);
    bool PreciseCollision(const SSpritePlacement& a, const CSprite& other,
                          const SSpritePlacement& b) const;
    bool PointCollision(const SSpritePlacement& at, int px, int py) const;
    bool RectangleCollision(const SSpritePlacement& at, const SSpriteRect& rect) const;
    bool EllipseCollision(const SSpritePlacement& at, const SSpriteRect& rect) const;
    bool LineCollision(const SSpritePlacement& at, int x1, int y1, int x2, int y2) const;

    // Drawing (angles in degrees, colours 0xBBGGRR). The two plain forms say whether the frame
    // was drawn (not culled, not failed).
    bool DrawSimple(int frame, float x, float y);
    // Whether DrawSimple(frame, x, y) would leave its quad out as off the surface being drawn on,
    // with nothing else done; false when unsure.
    bool SimpleDrawOffTarget(int frame, float x, float y);
    // What SimpleDrawOffTarget's boxes of all frames span (see SPlainFramesBox), when it would
    // test each frame's box alone: false for any other sprite.
    bool SimpleDrawFramesBox(SPlainFramesBox* out) const;
    // What DrawSimple reads of each frame's page onto a surface, in frame order: a walk that
    // changes neither the sprite nor its pages draws its plain frames from these. False for
    // a sprite that does not draw from pages, or one with a page the draw would fail on.
    bool SimpleDrawPageQuads(std::vector<STexturePageQuad>* out) const;
    bool Draw(int frame, float x, float y, float xscale, float yscale, float angle, uint32_t colour,
              float alpha);
    // Frame k of `frames` at (xs[k], y) for each k, as a Draw of each in turn: a line of a
    // sprite font. A bitmap's frames share the checks and the view extent of the row.
    void DrawRow(const int* frames, const float* xs, int count, float y, float xscale, float yscale,
                 float angle, uint32_t colour, float alpha);
    void DrawStretched(int frame, float x, float y, float width, float height, uint32_t colour,
                       float alpha);
    void DrawPart(int frame, float left, float top, float width, float height, float x, float y,
                  float xscale, float yscale, uint32_t colour, float alpha);
    void DrawPos(int frame, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                 float y4, uint32_t colour, float alpha);
    // A part of a frame with one colour per corner: top-left, top-right, bottom-right,
    // bottom-left.
    void DrawGeneral(int frame, float left, float top, float width, float height, float x, float y,
                     float xscale, float yscale, float angle, uint32_t colour1, uint32_t colour2,
                     uint32_t colour3, uint32_t colour4, float alpha);
    // The frame repeated over the area in the tiled directions.
    void DrawTiled(int frame, float x, float y, float xscale, float yscale, bool tileHorizontally,
                   bool tileVertically, int areaLeft, int areaTop, int areaWidth, int areaHeight,
                   uint32_t colour, float alpha);

    // Image operations.
    bool LoadFromFile(const char* path, int frames, bool precise, bool transparent, bool smooth,
                      bool preload, int xorigin, int yorigin, bool keepAlpha);
    bool LoadFromData(const uint8_t* data, size_t size, int frames, bool precise, bool transparent,
                      bool smooth, int xorigin, int yorigin, bool keepAlpha, bool anyFormat);
    // Encoded data of one format: false when it does not decode, else as LoadFromImage.
    bool LoadFromPNG(const uint8_t* data, size_t size, int frames, bool precise, bool transparent,
                     bool smooth, int xorigin, int yorigin, bool keepAlpha);
    bool LoadFromJPEG(const uint8_t* data, size_t size, int frames, bool precise, bool transparent,
                      bool smooth, int xorigin, int yorigin, bool keepAlpha);
    bool LoadFromGIF(const uint8_t* data, size_t size, int frames, bool precise, bool transparent,
                     bool smooth, int xorigin, int yorigin, bool keepAlpha);
    bool LoadFromImage(const uint32_t* pixels, int width, int height, int frames, bool precise,
                       bool transparent, bool smooth, int xorigin, int yorigin, bool keepAlpha);
    void CreateFromBitmap(TBitmap& bitmap, bool precise, bool transparent, bool smooth,
                          bool preload, int xorigin, int yorigin, bool keepAlpha);
    // False (nothing changed) for a sprite whose frames are game-data page entries.
    bool AddFrameFromBitmap(TBitmap& bitmap, bool transparent, bool smooth, bool keepAlpha);
    void Merge(const CSprite& source);
    void SetAlphaFromSprite(const CSprite& source);

    // Vector frames (kind 1) from their data form: a record's or a file's. A file sprite's
    // precision follows whether the data has masks; false when the data does not read.
    bool LoadVector(const uint8_t* data, size_t size, int xorigin, int yorigin, bool fromFile);
    // A vector sprite file read from the save area, else from the program folder.
    bool LoadVectorFile(const char* name, int xorigin, int yorigin);
    // Frees the vector frames with their textures.
    void FreeVector();
    // The collision masks of a precise sprite from the run-length blocks of its vector data.
    void LoadVectorMasks();
    // The steps of drawing a vector frame (angle in degrees, colour 0xBBGGRR).
    void DrawVectorFrame(int frame, float originX, float originY, float x, float y, float xscale,
                         float yscale, float angle, uint32_t colour, float alpha);
    // Tiles the frame over the area, always both ways; nothing for a scale of 0.
    void DrawTiledVector(int frame, float x, float y, float xscale, float yscale,
                         bool tileHorizontally, bool tileVertically, int areaLeft, int areaTop,
                         int areaWidth, int areaHeight, uint32_t colour, float alpha);
    // One placed shape under the frame's world matrix and packed colour (0xAARRGGBB).
    static void DrawVectorInstance(const SVectorData& data, const SVectorInstance& instance,
                                   const gfx::Matrix& world, uint32_t colour, bool antialias);
    // The gradient's texture: 256 x 1 for a linear one, 64 x 64 for a radial one, none else.
    static void MakeGradientTexture(SVectorFill& fill);
    // The gradient's colour at a ratio (0xAARRGGBB).
    static uint32_t GradientColour(const SVectorFill& fill, int ratio);
    // A bitmap item's texture from its decoded image, with the image's size.
    static void MakeBitmapItemTexture(SVectorItem& item, const SDecodedImage& image);
    const SVectorData* Vector() const { return vector_.get(); }
    // The skeleton of a skeletal sprite whose data read; null otherwise.
    ISpriteSkeleton* Skeleton() const { return skeleton_.get(); }

    // Frames are page entries of the game data (not local ones).
    bool HasDataEntries() const { return hasEntries_ && !localEntries_; }
    bool HasEntries() const { return hasEntries_; }
    int BitmapCount() const { return static_cast<int>(bitmaps_.size()); }
    const CBitmap32* Bitmap(int i) const { return bitmaps_[static_cast<size_t>(i)].get(); }
    int MaskCount() const { return static_cast<int>(masks_.size()); }
    // Set once masks were made, even none for a sprite without frames.
    bool MasksPresent() const { return masksPresent_; }
    const std::vector<uint8_t>& Mask(int i) const { return masks_[static_cast<size_t>(i)]; }
    int LocalEntryCount() const { return static_cast<int>(localEntryStore_.size()); }
    TexturePageEntry* Entry(int frame) const;
    int TextureId(int frame) const;

    // Reduces a frame modulo the frame count, a negative remainder taking the count added.
    int WrapFrame(int frame) const;

    int bboxMode = 0;
    SSpriteRect bbox;
    int32_t frameCount = 0;
    int32_t width = 1, height = 1;
    int32_t xorigin = 0, yorigin = 0;
    int32_t boundingRadius = 0;
    bool precise = true, transparent = true, smooth = false, preload = true;
    const char* name = nullptr;  // the table's copy
    int32_t index = 0;
    int kind = kSpriteBitmap;

private:
    using TImageDecoder = bool (*)(const uint8_t* data, size_t size, SDecodedImage& out);
    bool LoadFromDecoded(TImageDecoder decode, const uint8_t* data, size_t size, int frames,
                         bool precise, bool transparent, bool smooth, int xorigin, int yorigin,
                         bool keepAlpha);
    // The loader's first image cut into `frames` frames side by side, with the sprite cleared
    // first; false, with a console line, when there is no image or it is narrower than that.
    bool LoadStrip(const BitmapLoader& loader, bool transparent, bool smooth, int frames,
                   bool keepAlpha);
    int WrapMask(int frame) const;
    // One frame's mask of a shape kind (0 precise by the tolerance, 1 the box, 2 the ellipse
    // and 3 the diamond inscribed in it), OR-ed with `orWith` when given.
    void BuildFrameMask(const std::vector<uint8_t>* orWith, std::vector<uint8_t>& mask,
                        const CBitmap32* bitmap, int shape, uint32_t tolerance) const;
    bool MaskSolid(int mask, int u, int v) const;
    void FinishFrames();
    bool DrawFailed(bool ok);
    // The view extent a frame drawn at these scales is culled by.
    double CullExtent(float xscale, float yscale) const;
    // A bitmap's frame past the cull, the angle in radians.
    bool DrawBitmapFrame(int frame, float x, float y, float xscale, float yscale, float radians,
                         uint32_t colour, float alpha);

    std::vector<std::vector<uint8_t>> masks_;
    bool masksPresent_ = false;
    std::vector<std::unique_ptr<CBitmap32>> bitmaps_;
    std::vector<int> textures_;
    std::vector<TexturePageEntry*> entries_;
    bool hasEntries_ = false;
    bool localEntries_ = false;
    std::vector<TexturePageEntry> localEntryStore_;
    std::unique_ptr<SVectorData> vector_;
    std::unique_ptr<ISpriteSkeleton> skeleton_;
    bool LoadSkeletonRecord(const CFormReader& form, uint32_t record);
    bool LoadSkeletonFile(const char* path);
};

// While set, no drawing form culls sprites against the view (3D projections, the cursor).
void Sprite_SetViewCullingSwitch(bool on);
bool Sprite_ViewCullingSwitch();
