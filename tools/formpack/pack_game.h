// A whole game as the packer sees it: every resource with its fixed index, ready to be written
// as a FORM image. The manifest reader fills one from data/; tests fill one in code. Two games
// compare equal member by member, so a caller can tell an unchanged game from a changed one
// without writing either.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/formpack/form_writer.h"

struct SPackImage {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, row-major
    bool operator==(const SPackImage&) const = default;
};

struct SPackHeader {
    uint8_t debugFlags = 1;
    uint8_t formatVersion = 14;
    std::string fileName, configName = "Default", gameName, displayName;
    int32_t lastInstanceId = 100000, lastTileId = 10000000, gameId = 0;
    std::array<int32_t, 4> version = {1, 0, 0, 0};
    int32_t windowWidth = 320, windowHeight = 240;
    uint32_t infoFlags = 0;
    int64_t targetFlags = 0, functionClasses = 0;
    int32_t steamAppId = 0, debuggerPort = 6502;
    std::vector<int32_t> roomOrder;  // empty: every room in index order
    bool operator==(const SPackHeader&) const = default;
};

struct SPackOptions {
    uint32_t flags = 0;
    int32_t storedA = -1;
    uint32_t windowColour = 0;
    int32_t colourDepth = 0, displaySize = 0, refreshRate = 0;
    int32_t storedSwitch = 255;
    std::vector<std::pair<std::string, std::string>> constants;
    bool operator==(const SPackOptions&) const = default;
};

// A skeletal sprite's skeleton and atlas texts and the one page image its atlas names, written
// in the record's extended form in place of frames.
struct SPackSkeleton {
    std::string skeletonText, atlasText;
    SPackImage page;
    bool operator==(const SPackSkeleton&) const = default;
};

struct SPackSprite {
    int index = 0;
    std::string name;
    int width = 0, height = 0, originX = 0, originY = 0;
    int bboxLeft = 0, bboxTop = 0, bboxRight = 0, bboxBottom = 0;
    int bboxMode = 0;
    bool precise = false, transparent = true, smooth = false, preload = false;
    bool separateMasks = true;       // false: one mask, the union of every frame's, serves them all
    bool maskFromBox = false;        // true: masks are the bounding box, whatever the art shows
    std::vector<SPackImage> frames;  // each width x height; masks are made from their alpha
    std::optional<SPackSkeleton> skeleton;  // set: a skeletal sprite, without frames
    bool operator==(const SPackSprite&) const = default;
};

struct SPackBackground {
    int index = 0;
    std::string name;
    bool transparent = false, smooth = false, preload = false;
    SPackImage image;
    bool operator==(const SPackBackground&) const = default;
};

struct SPackGlyph {
    uint16_t character = 0;
    int16_t x = 0, y = 0, width = 0, height = 0;  // rectangle in the font image
    int16_t advance = 0, offset = 0;
    bool operator==(const SPackGlyph&) const = default;
};

// A texture-page font: its glyph rectangles on one image, ascending by character.
struct SPackFont {
    int index = 0;
    std::string name, face;
    int32_t size = 12;
    bool bold = false, italic = false;
    uint16_t first = 32;
    uint8_t charset = 1, antialias = 0;  // anti-aliasing level + 1, 0 = not given
    uint32_t last = 127;
    float xScale = 1, yScale = 1;
    std::vector<SPackGlyph> glyphs;
    SPackImage image;
    bool operator==(const SPackFont&) const = default;
};

struct SPackEvent {
    int type = 0, number = 0;
    int32_t codeIndex = -1;
    bool operator==(const SPackEvent&) const = default;
};

struct SPackObject {
    int index = 0;
    std::string name;
    int32_t sprite = -1;
    bool visible = true, solid = false, persistent = false;
    int32_t depth = 0;
    int32_t parent = -100;  // names no object: no parent
    int32_t mask = -1;
    std::vector<SPackEvent> events;
    bool operator==(const SPackObject&) const = default;
};

struct SPackLayer {
    bool visible = false, foreground = false;
    int32_t background = -1, x = 0, y = 0;
    bool htiled = true, vtiled = true;
    int32_t hspeed = 0, vspeed = 0;
    bool stretch = false;
    bool operator==(const SPackLayer&) const = default;
};

struct SPackView {
    bool visible = false;
    int32_t viewX = 0, viewY = 0, viewW = 640, viewH = 480;
    int32_t portX = 0, portY = 0, portW = 640, portH = 480;
    int32_t hborder = 32, vborder = 32, hspeed = -1, vspeed = -1, follow = -1;
    bool operator==(const SPackView&) const = default;
};

struct SPackInstance {
    int32_t x = 0, y = 0, object = 0, id = 0, creationCode = -1;
    float xscale = 1, yscale = 1;
    uint32_t colour = 0xffffffffu;
    float rotation = 0;
    bool operator==(const SPackInstance&) const = default;
};

struct SPackTile {
    int32_t x = 0, y = 0, background = 0, left = 0, top = 0, width = 0, height = 0;
    int32_t depth = 1000000, id = 0;
    float xscale = 1, yscale = 1;
    uint32_t colour = 0xffffffffu;
    bool operator==(const SPackTile&) const = default;
};

struct SPackRoom {
    int index = 0;
    std::string name, caption;
    int32_t width = 640, height = 480, speed = 30;
    bool persistent = false;
    uint32_t colour = 0xc0c0c0;
    bool showColour = true;
    int32_t creationCode = -1;
    uint32_t flags = 0;
    std::array<SPackLayer, 8> layers;
    std::array<SPackView, 8> views;
    std::vector<SPackInstance> instances;
    std::vector<SPackTile> tiles;
    bool physicsWorld = false;
    float gravityX = 0, gravityY = 10, pixelsToMetres = 0.1f;
    bool operator==(const SPackRoom&) const = default;
};

struct SPackSound {
    int index = 0;
    std::string name;
    int32_t kind = 101;
    std::string fileType = ".wav", fileName;
    int32_t effects = 0;
    float volume = 1, pan = 0;
    int32_t group = 0, audioIndex = -1;
    bool operator==(const SPackSound&) const = default;
};

struct SPackScript {
    int index = 0;
    std::string name;
    int32_t codeIndex = -1;
    bool operator==(const SPackScript&) const = default;
};

struct SPackMoment {
    int32_t step = 0, codeIndex = -1;
    bool operator==(const SPackMoment&) const = default;
};

struct SPackTimeline {
    int index = 0;
    std::string name;
    std::vector<SPackMoment> moments;  // steps strictly ascending
    bool operator==(const SPackTimeline&) const = default;
};

struct SPackPath {
    int index = 0;
    std::string name;
    int32_t kind = 0, precision = 4;
    bool closed = false;
    std::vector<std::array<float, 3>> points;
    bool operator==(const SPackPath&) const = default;
};

struct SPackExtensionFunction {
    std::string name;
    int32_t id = 0, kind = 0, returnKind = 0;
    std::string externalName;
    std::vector<int32_t> argumentKinds;
    bool operator==(const SPackExtensionFunction&) const = default;
};

struct SPackExtensionFile {
    std::string fileName, finalFunction, initFunction;
    int32_t kind = 2;
    std::vector<SPackExtensionFunction> functions;
    bool operator==(const SPackExtensionFile&) const = default;
};

struct SPackExtension {
    int index = 0;
    std::string firstName, name, thirdName;
    std::vector<SPackExtensionFile> files;
    bool operator==(const SPackExtension&) const = default;
};

struct SPackRawChunk {
    uint32_t tag = 0;
    std::vector<uint8_t> data;
    bool operator==(const SPackRawChunk&) const = default;
};

struct SPackGame {
    SPackHeader header;
    SPackOptions options;
    std::vector<SPackExtension> extensions;
    std::vector<SPackSound> sounds;
    std::vector<std::string> audioGroups;
    std::vector<std::vector<uint8_t>> audio;  // AUDO entries by index
    std::vector<SPackSprite> sprites;
    std::vector<SPackBackground> backgrounds;
    std::vector<SPackFont> fonts;
    std::vector<SPackPath> paths;
    std::vector<SPackScript> scripts;
    std::vector<SPackTimeline> timelines;
    std::vector<SPackObject> objects;
    std::vector<SPackRoom> rooms;
    std::vector<SPackRawChunk> extraChunks;  // written after every standard chunk
    int maxPageSize = 2048;
    bool operator==(const SPackGame&) const = default;
};

// Writes the FORM image in the game's chunk order. Throws std::runtime_error for a resource
// list with two records at one index or a negative index.
std::vector<uint8_t> FormPack_Write(const SPackGame& game);

// A sprite's masks as the data file holds them: one per frame (or one for all), each row of
// whole bytes, most significant bit first.
std::vector<std::vector<uint8_t>> FormPack_Masks(const SPackSprite& sprite);

// Per-chunk writers, for tests that assemble unusual images.
void FormPack_WriteHeaderChunk(CFormWriter& w, const SPackHeader& header, size_t roomCount);
void FormPack_WriteOptionsChunk(CFormWriter& w, const SPackOptions& options);
