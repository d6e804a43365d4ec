// Making the running copy of a room from its definition.
#include "engine/room/room_data.h"

#include "engine/code/code_table.h"
#include "engine/loader/chunk_records.h"
#include "engine/object/instance_table.h"
#include "engine/object/object_instance.h"

CRoomData::~CRoomData() {
    Room_ClearInstances(&lists);
}

void CRoomData::CopyFrom(const SRoomRecord& definition, bool createInstances) {
    Room_ClearInstances(&lists);
    createdIds.clear();
    caption = definition.caption;
    width = definition.width;
    height = definition.height;
    speed = definition.speed;
    persistent = definition.persistent;
    colour = definition.colour;
    showColour = definition.showColour;
    creationCode = Code_GetByIndex(definition.codeObject);
    if (!createInstances) return;
    createdIds.reserve(definition.instances.size());
    for (const SRoomInstance& made : definition.instances) {
        if (made.object < 0) continue;
        auto* instance = new CObjectInstance(static_cast<float>(made.x), static_cast<float>(made.y),
                                             made.id, made.object, true);
        // The walk put the code object of the placed instance's creation code in the code table.
        instance->creationCode = Code_GetByIndex(made.codeObject);
        instance->SetImageXScale(made.xscale);
        instance->SetImageYScale(made.yscale);
        instance->imageBlend = static_cast<int32_t>(made.colour & 0xffffffu);
        instance->imageAlpha = static_cast<float>(made.colour >> 24) / 255.0f;
        instance->SetImageAngle(made.rotation);
        lists.active.InsertSorted(instance);
        InstanceTable_Add(instance);
        createdIds.push_back(made.id);
    }
}
