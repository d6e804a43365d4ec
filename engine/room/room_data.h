// CRoomData: the running copy of a room, made from its definition, with its instance lists
// and the ids of the instances its definition created.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/instance_list.h"

class CCode;
struct SRoomRecord;

class CRoomData {
public:
    CRoomData() = default;
    ~CRoomData();
    CRoomData(const CRoomData&) = delete;
    CRoomData& operator=(const CRoomData&) = delete;

    // Fills the room from its definition; with createInstances the definition's instances
    // are made (joined to their objects, in the list and the id table, no events yet) and
    // their ids kept in definition order.
    void CopyFrom(const SRoomRecord& definition, bool createInstances);
    void RemoveDestroyed() { Room_RemoveDestroyed(&lists); }

    std::string caption;
    int32_t width = 640, height = 480, speed = 30;
    bool persistent = false;
    uint32_t colour = 0xc0c0c0;
    bool showColour = true;
    CCode* creationCode = nullptr;  // shared with the code table
    SRoomInstanceLists lists;
    std::vector<int32_t> createdIds;
};
