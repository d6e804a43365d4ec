// The byte layout of the game data file: chunk tags, record sizes and field offsets, shared by
// the writer (tools/formpack) and the chunk readers so the two can never disagree.
#pragma once

#include <cstddef>
#include <cstdint>

namespace form_layout {

// Four ASCII bytes read as a little-endian word, the way tags sit in the file.
constexpr uint32_t Tag(const char (&t)[5]) {
    return uint32_t(uint8_t(t[0])) | uint32_t(uint8_t(t[1])) << 8 | uint32_t(uint8_t(t[2])) << 16 |
           uint32_t(uint8_t(t[3])) << 24;
}

inline constexpr uint32_t kForm = Tag("FORM");
inline constexpr uint32_t kGen8 = Tag("GEN8");
inline constexpr uint32_t kGen7 = Tag("GEN7");
inline constexpr uint32_t kGenl = Tag("GENL");
inline constexpr uint32_t kOptn = Tag("OPTN");
inline constexpr uint32_t kExtn = Tag("EXTN");
inline constexpr uint32_t kSond = Tag("SOND");
inline constexpr uint32_t kAgrp = Tag("AGRP");
inline constexpr uint32_t kSprt = Tag("SPRT");
inline constexpr uint32_t kBgnd = Tag("BGND");
inline constexpr uint32_t kPath = Tag("PATH");
inline constexpr uint32_t kScpt = Tag("SCPT");
inline constexpr uint32_t kShdr = Tag("SHDR");
inline constexpr uint32_t kFont = Tag("FONT");
inline constexpr uint32_t kTmln = Tag("TMLN");
inline constexpr uint32_t kObjt = Tag("OBJT");
inline constexpr uint32_t kRoom = Tag("ROOM");
inline constexpr uint32_t kDafl = Tag("DAFL");
inline constexpr uint32_t kTpag = Tag("TPAG");
inline constexpr uint32_t kCode = Tag("CODE");
inline constexpr uint32_t kVari = Tag("VARI");
inline constexpr uint32_t kFunc = Tag("FUNC");
inline constexpr uint32_t kStrg = Tag("STRG");
inline constexpr uint32_t kTxtr = Tag("TXTR");
inline constexpr uint32_t kAudo = Tag("AUDO");
inline constexpr uint32_t kHelp = Tag("HELP");
inline constexpr uint32_t kStat = Tag("STAT");

// The order in which the game's own file carries its chunks (the writer keeps it).
inline constexpr uint32_t kChunkOrder[] = {kGen8, kOptn, kExtn, kSond, kAgrp, kSprt, kBgnd, kPath,
                                           kScpt, kShdr, kFont, kTmln, kObjt, kRoom, kDafl, kTpag,
                                           kCode, kVari, kFunc, kStrg, kTxtr, kAudo};

// Container: "FORM", body length, then chunks {tag, size, data}.
inline constexpr uint32_t kContainerHead = 8;
inline constexpr uint32_t kChunkHead = 8;

// Header chunk (GEN8), offsets from the chunk data.
namespace header {
inline constexpr uint32_t kDebugFlags = 0;     // byte
inline constexpr uint32_t kFormatVersion = 1;  // byte
inline constexpr uint32_t kFileName = 4;
inline constexpr uint32_t kConfigName = 8;
inline constexpr uint32_t kLastInstanceId = 12;
inline constexpr uint32_t kLastTileId = 16;
inline constexpr uint32_t kGameId = 20;
inline constexpr uint32_t kIdentifier = 24;  // 16 bytes
inline constexpr uint32_t kIdentifierSize = 16;
inline constexpr uint32_t kGameName = 40;
inline constexpr uint32_t kVersionWords = 44;  // major, minor, release, build
inline constexpr uint32_t kWindowWidth = 60;
inline constexpr uint32_t kWindowHeight = 64;
inline constexpr uint32_t kInfoFlags = 68;
inline constexpr uint32_t kDisplayName = 100;
inline constexpr uint32_t kTargetFlags = 104;      // 8 bytes, low word first
inline constexpr uint32_t kFunctionClasses = 112;  // 8 bytes, low word first
inline constexpr uint32_t kSteamAppId = 120;
inline constexpr uint32_t kDebuggerPort = 124;

// Where the room order (count, then indices) starts for a format version.
constexpr uint32_t RoomOrderOffset(int version) {
    if (version < 8) return 36;
    switch (version) {
        case 10:
            return 104;
        case 11:
            return 112;
        case 12:
            return 120;
        case 13:
            return 124;
        case 14:
            return 128;
        default:
            return 100;  // 8, 9 and every version above 14
    }
}
}  // namespace header

// Options chunk (OPTN), new layout (first word negative).
namespace options {
inline constexpr uint32_t kMarker = 0;
inline constexpr uint32_t kLayoutVersion = 4;
inline constexpr uint32_t kFlags = 8;  // 8 bytes
inline constexpr uint32_t kStoredA = 16;
inline constexpr uint32_t kWindowColour = 20;
inline constexpr uint32_t kColourDepth = 24;
inline constexpr uint32_t kDisplaySize = 28;
inline constexpr uint32_t kRefreshRate = 32;
inline constexpr uint32_t kStoredB = 36;
inline constexpr uint32_t kStoredC = 40;
inline constexpr uint32_t kStringRef = 52;
inline constexpr uint32_t kStoredSwitch = 56;
inline constexpr uint32_t kConstantCount = 60;
inline constexpr uint32_t kConstants = 64;
inline constexpr uint32_t kConstantSize = 8;  // {name, value} string references

// Old layout: one word per item.
inline constexpr uint32_t kOldNewAudio = 8;
inline constexpr uint32_t kOldShowCursor = 16;
inline constexpr uint32_t kOldWindowColour = 32;
inline constexpr uint32_t kOldSetDisplayMode = 36;
inline constexpr uint32_t kOldColourDepth = 40;
inline constexpr uint32_t kOldDisplaySize = 44;
inline constexpr uint32_t kOldRefreshRate = 48;
inline constexpr uint32_t kOldAltEnter = 60;
inline constexpr uint32_t kOldFreezeInactive = 88;
inline constexpr uint32_t kOldAbortOnError = 128;
inline constexpr uint32_t kOldUninitialisedError = 132;
inline constexpr uint32_t kOldConstantCount = 140;
inline constexpr uint32_t kOldConstants = 144;

// Option flag bits.
inline constexpr uint32_t kFlagNewAudio = 0x4;
inline constexpr uint32_t kFlagShowCursor = 0x10;
inline constexpr uint32_t kFlagSetDisplayMode = 0x80;
inline constexpr uint32_t kFlagAltEnter = 0x200;
inline constexpr uint32_t kFlagFreezeInactive = 0x8000;
inline constexpr uint32_t kFlagAbortOnError = 0x200000;
inline constexpr uint32_t kFlagUninitialisedError = 0x400000;
}  // namespace options

// Object record (OBJT).
namespace object {
inline constexpr uint32_t kName = 0;
inline constexpr uint32_t kSprite = 4;
inline constexpr uint32_t kVisible = 8;
inline constexpr uint32_t kSolid = 12;
inline constexpr uint32_t kDepth = 16;
inline constexpr uint32_t kPersistent = 20;
inline constexpr uint32_t kParent = 24;
inline constexpr uint32_t kMask = 28;
inline constexpr uint32_t kPhysics = 32;  // format version 6 and later
inline constexpr uint32_t kSensor = 36;
inline constexpr uint32_t kShape = 40;
inline constexpr uint32_t kDensity = 44;
inline constexpr uint32_t kRestitution = 48;
inline constexpr uint32_t kGroup = 52;
inline constexpr uint32_t kLinearDamping = 56;
inline constexpr uint32_t kAngularDamping = 60;
inline constexpr uint32_t kPointCount = 64;
inline constexpr uint32_t kFriction = 68;  // format version 9 and later
inline constexpr uint32_t kAwake = 72;
inline constexpr uint32_t kKinematic = 76;
inline constexpr uint32_t kEndBeforeV6 = 32;
inline constexpr uint32_t kEndBeforeV9 = 68;
inline constexpr uint32_t kEndV9 = 80;
inline constexpr uint32_t kPointSize = 8;
inline constexpr int kEventTypeCount = 12;  // this game's records all have 12 event types
inline constexpr uint32_t kSpriteMarkerBit = 0x80000000u;
inline constexpr uint32_t kSpriteMarkerGuard = 0x70000000u;
}  // namespace object

// Action record: 14 words, the code index in word 8.
namespace action {
inline constexpr uint32_t kWords = 14;
inline constexpr uint32_t kSize = kWords * 4;
inline constexpr uint32_t kCodeIndex = 8 * 4;
}  // namespace action

// Room record (ROOM).
namespace room {
inline constexpr uint32_t kName = 0;
inline constexpr uint32_t kCaption = 4;
inline constexpr uint32_t kWidth = 8;
inline constexpr uint32_t kHeight = 12;
inline constexpr uint32_t kSpeed = 16;
inline constexpr uint32_t kPersistent = 20;
inline constexpr uint32_t kColour = 24;
inline constexpr uint32_t kShowColour = 28;
inline constexpr uint32_t kCreationCode = 32;
inline constexpr uint32_t kFlags = 36;
inline constexpr uint32_t kBackgroundList = 40;
inline constexpr uint32_t kViewList = 44;
inline constexpr uint32_t kInstanceList = 48;
inline constexpr uint32_t kTileList = 52;
inline constexpr uint32_t kPhysicsWorld = 56;  // format version 6 and later
inline constexpr uint32_t kUnreadWords = 60;   // four words
inline constexpr uint32_t kGravityX = 76;
inline constexpr uint32_t kGravityY = 80;
inline constexpr uint32_t kPixelsToMetres = 84;
inline constexpr uint32_t kEndBeforeV6 = 56;
inline constexpr uint32_t kEnd = 88;
inline constexpr int kLayers = 8;
inline constexpr int kViews = 8;
inline constexpr uint32_t kBackgroundWords = 10;
inline constexpr uint32_t kViewWords = 14;
inline constexpr uint32_t kInstanceWords = 9;
inline constexpr uint32_t kTileWords = 12;
inline constexpr uint32_t kInstanceCreationCode = 16;  // word 4 of an instance record
}  // namespace room

// Path record (PATH): header then points {x, y, speed}.
namespace path {
inline constexpr uint32_t kHead = 20;
inline constexpr uint32_t kPointSize = 12;
}  // namespace path

// Script record (SCPT): {name, code index}.
namespace script {
inline constexpr uint32_t kSize = 8;
}

// Extension records (EXTN).
namespace extension {
inline constexpr uint32_t kPackageHead = 16;   // three strings, file count
inline constexpr uint32_t kFileHead = 20;      // name, final, init, kind, function count
inline constexpr uint32_t kFunctionHead = 24;  // name, id, kind, return kind, external, args
inline constexpr int kMaxArgumentKinds = 16;
}  // namespace extension

// Sound record (SOND), 9 words.
namespace sound {
inline constexpr uint32_t kSize = 36;
}

// Timeline record (TMLN): name, moment count, {step, action list} pairs.
namespace timeline {
inline constexpr uint32_t kHead = 8;
inline constexpr uint32_t kMomentSize = 8;
}  // namespace timeline

// Sprite record (SPRT), frame-count form.
namespace sprite {
inline constexpr uint32_t kName = 0;
inline constexpr uint32_t kWidth = 4;
inline constexpr uint32_t kHeight = 8;
inline constexpr uint32_t kBBoxLeft = 12;
inline constexpr uint32_t kBBoxRight = 16;
inline constexpr uint32_t kBBoxBottom = 20;
inline constexpr uint32_t kBBoxTop = 24;
inline constexpr uint32_t kTransparent = 28;
inline constexpr uint32_t kSmooth = 32;
inline constexpr uint32_t kPreload = 36;
inline constexpr uint32_t kBBoxMode = 40;
inline constexpr uint32_t kPrecise = 44;
inline constexpr uint32_t kOriginX = 48;
inline constexpr uint32_t kOriginY = 52;
inline constexpr uint32_t kFrameCount = 56;
inline constexpr uint32_t kFrames = 60;
constexpr uint32_t MaskRowBytes(int width) {
    return uint32_t(width + 7) / 8;
}
// The extended form (frame count -1): a kind word, and for a skeletal sprite the lengths and
// texture size of its skeleton text, atlas text and page image, which follow in that order.
inline constexpr uint32_t kKind = 64;
inline constexpr uint32_t kSkeletonTextLength = 72;
inline constexpr uint32_t kAtlasTextLength = 76;
inline constexpr uint32_t kTextureLength = 80;
inline constexpr uint32_t kTextureWidth = 84;
inline constexpr uint32_t kTextureHeight = 88;
inline constexpr uint32_t kSkeletonData = 92;
// The two texts are stored scrambled with a running key from this seed; the packer and the
// reader share it.
inline constexpr uint8_t kSkeletonScrambleSeed = 0xA7;
// Each byte loses (reading) or gains (writing) the key, which then becomes key * (key + 1).
inline void SkeletonScramble(uint8_t* bytes, size_t length, bool unscramble) {
    uint8_t key = kSkeletonScrambleSeed;
    for (size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<uint8_t>(unscramble ? bytes[i] - key : bytes[i] + key);
        key = static_cast<uint8_t>(key * (key + 1));
    }
}
}  // namespace sprite

// Background record (BGND), 20 bytes.
namespace background {
inline constexpr uint32_t kSize = 20;
}

// Font record (FONT) and its 16-byte glyphs; the chunk ends with a 512-byte character table.
namespace font {
inline constexpr uint32_t kHead = 44;
inline constexpr uint32_t kGlyphSize = 16;
inline constexpr uint32_t kCharTableSize = 512;
}  // namespace font

// Texture-page entry (TPAG): eleven 16-bit words.
namespace tpag {
inline constexpr uint32_t kSize = 22;
}

// Texture page record (TXTR): {flags, image offset}; images start on 128-byte boundaries.
namespace txtr {
inline constexpr uint32_t kRecordSize = 8;
inline constexpr uint32_t kImageAlign = 128;
}  // namespace txtr

// Shader record (SHDR): name, type, eight sources, attribute count.
namespace shader {
inline constexpr uint32_t kSources = 8;
}

// Bytecode reference records (VARI, FUNC): {name, occurrence count, first occurrence}.
namespace reference {
inline constexpr uint32_t kSize = 12;
inline constexpr uint32_t kLowBits = 0x1fffffffu;
}  // namespace reference

}  // namespace form_layout
