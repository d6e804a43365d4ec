// Plain records read from the chunks of the game data: what the object, room, path, script,
// extension, sound and timeline tables are built from. Readers fill them through the one
// bounds-checked CFormReader; a reference outside the image makes the reader return false.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/form/form_layout.h"
#include "engine/form/form_reader.h"

struct SEventRecord {
    int32_t number = 0;  // the subtype: alarm number, collision object, key code ...
    int32_t actionCount = 0;
    int32_t codeIndex = -1;  // code index of the first action; -1 when it has none
};

struct SObjectRecord {
    std::string name;
    int32_t sprite = -1;
    bool visible = true;
    bool solid = false;
    int32_t depth = 0;
    bool persistent = false;
    int32_t parent = -1;
    int32_t mask = -1;
    bool physics = false;
    bool sensor = false;
    int32_t shape = 0;
    float density = 0, restitution = 0;
    int32_t group = 0;
    float linearDamping = 0, angularDamping = 0;
    float friction = 0.2f;
    bool awake = true;
    bool kinematic = false;
    std::vector<std::array<float, 2>> points;
    // Events per event type, in file order.
    std::array<std::vector<SEventRecord>, form_layout::object::kEventTypeCount> events;
};

struct SRoomBackgroundLayer {
    bool visible = false;
    bool foreground = false;
    int32_t index = -1;
    float x = 0, y = 0;
    bool htiled = true, vtiled = true;
    float hspeed = 0, vspeed = 0;
    bool stretch = false;
    float xscale = 1, yscale = 1;
    uint32_t blend = 0xffffff;
    float alpha = 1;
};

struct SRoomView {
    bool visible = false;
    float viewX = 0, viewY = 0, viewW = 640, viewH = 480;
    int32_t portX = 0, portY = 0, portW = 640, portH = 480;
    int32_t hborder = 32, vborder = 32;
    int32_t hspeed = -1, vspeed = -1;
    int32_t follow = -1;
    float angle = 0;
};

struct SRoomInstance {
    int32_t x = 0, y = 0, object = 0, id = 0;
    int32_t creationCode = -1;  // the code index as stored in the file
    float xscale = 1, yscale = 1;
    uint32_t colour = 0xffffffffu;
    float rotation = 0;
    uint32_t recordOffset = 0;  // where the record sits in the image
    int32_t codeObject = -1;    // the code-object position the walk wrote over the code index
};

struct SRoomTile {
    int32_t x = 0, y = 0, background = 0, left = 0, top = 0, width = 0, height = 0;
    int32_t depth = 0, id = 0;
    float xscale = 1, yscale = 1;
    uint32_t colour = 0xffffffffu;
};

struct SRoomRecord {
    std::string name;
    std::string caption;
    bool hasCaption = false;
    int32_t width = 640, height = 480, speed = 30;
    bool persistent = false;
    uint32_t colour = 0xc0c0c0;
    bool showColour = true;
    int32_t creationCode = -1;
    int32_t codeObject = -1;       // the code-object position the walk made for the creation code
    std::string creationCodeText;  // the source text, or room_set_code's; it is never run
    bool viewsEnabled = false;
    bool clearWindowWithViews = false;
    bool clearWindowBeforePreDraw = true;  // flag bit 2 clear
    std::array<SRoomBackgroundLayer, form_layout::room::kLayers> layers;
    std::array<SRoomView, form_layout::room::kViews> views;
    std::vector<SRoomInstance> instances;
    std::vector<SRoomTile> tiles;
    bool physicsWorld = false;
    int32_t gravityX = 0, gravityY = 0;  // truncated toward zero, as the room keeps them
    float pixelsToMetres = 0.1f;

    // A null text leaves the definition without one.
    void SetCaption(const char* text) {
        hasCaption = text != nullptr;
        caption = text ? text : "";
    }
    void SetCreationCodeText(const char* text) { creationCodeText = text ? text : ""; }
};

struct SPathRecord {
    std::string name;
    int32_t kind = 0;  // 1 smooth, anything else straight
    bool closed = false;
    int32_t precision = 4;
    std::vector<std::array<float, 3>> points;  // x, y, speed
};

struct SScriptChunkRecord {
    std::string name;
    int32_t codeIndex = -1;
};

struct SExtensionFunctionRecord {
    std::string name;
    int32_t id = 0, kind = 0, returnKind = 0;
    std::string externalName;
    int32_t argumentCount = 0;           // as given
    std::vector<int32_t> argumentKinds;  // at most 16 kept
};

struct SExtensionFileRecord {
    std::string fileName, finalFunction, initFunction;
    int32_t kind = 0;
    std::vector<SExtensionFunctionRecord> functions;
};

struct SExtensionPackageRecord {
    std::string firstName, name, thirdName;
    std::vector<SExtensionFileRecord> files;  // empty offsets leave default slots
};

struct SSoundRecord {
    std::string name;
    int32_t kind = 0;
    std::string fileType, fileName;
    int32_t effects = 0;
    float volume = 1, pan = 0;
    int32_t groupOrPreload = 0;
    int32_t audioIndex = -1;
};

struct SAudioEntry {
    uint32_t offset = 0;  // of the length word, from the FORM start
    uint32_t length = 0;  // bytes of sound file data after it
};

struct SBackgroundRecord {
    std::string name;
    bool transparent = false, smooth = false, preload = false;
    uint32_t entryOffset = 0;       // texture-page entry, 0 = none
    int32_t width = 0, height = 0;  // the entry's original size
};

struct STimelineMomentRecord {
    int32_t step = 0;
    int32_t codeIndex = -1;     // the first action's code index
    uint32_t actionListAt = 0;  // where the moment's action list sits in the image, 0 none
};

struct STimelineRecord {
    std::string name;
    std::vector<STimelineMomentRecord> moments;
};

// A resource list read into records: index = position, an empty slot has `present` false.
template <typename T>
struct SRecordSlot {
    bool present = false;
    T record;
};
template <typename T>
using RecordList = std::vector<SRecordSlot<T>>;

// Chunk readers: `chunk` is the offset of the chunk data from the FORM start. Each returns
// false when a count, offset or string lies outside the image.
bool Records_ReadObjects(const CFormReader& form, uint32_t chunk, int formatVersion,
                         RecordList<SObjectRecord>& out, uint32_t& markerWord);
bool Records_ReadBackgrounds(const CFormReader& form, uint32_t chunk,
                             RecordList<SBackgroundRecord>& out);
bool Records_ReadRooms(const CFormReader& form, uint32_t chunk, int formatVersion,
                       const RecordList<SBackgroundRecord>& backgrounds,
                       RecordList<SRoomRecord>& out);
bool Records_ReadPaths(const CFormReader& form, uint32_t chunk, RecordList<SPathRecord>& out);
bool Records_ReadScripts(const CFormReader& form, uint32_t chunk,
                         RecordList<SScriptChunkRecord>& out);
bool Records_ReadExtensions(const CFormReader& form, uint32_t chunk,
                            RecordList<SExtensionPackageRecord>& out);
bool Records_ReadSounds(const CFormReader& form, uint32_t chunk, RecordList<SSoundRecord>& out);
bool Records_ReadAudioGroups(const CFormReader& form, uint32_t chunk,
                             std::vector<std::string>& out);
bool Records_ReadAudioData(const CFormReader& form, uint32_t chunk, std::vector<SAudioEntry>& out);
bool Records_ReadTimelines(const CFormReader& form, uint32_t chunk,
                           RecordList<STimelineRecord>& out);
// The code index of an action list's first action: {count, offsets of 14-word actions}.
bool Records_ReadActionList(const CFormReader& form, uint32_t listOffset, int32_t& actionCount,
                            int32_t& codeIndex);
