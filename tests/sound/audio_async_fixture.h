// Audio tests that watch what the engine hands to scripts: an object with Other-event handlers
// for the audio results (72 group loads, 73 recordings, 74 play queues) records each delivered
// map's fields at the Async stage.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/async/async_requests.h"
#include "engine/code/code_error.h"
#include "engine/room/event_lists.h"
#include "engine/support/ds_map.h"
#include "engine/support/ds_tables.h"
#include "tests/object/object_fixture.h"
#include "tests/sound/audio_fixture.h"
#include "tests/support/file_area_fixture.h"

namespace audio_test {

struct SDelivered {
    int subtype;
    std::map<std::string, std::string> fields;  // numbers printed as %g
};

class AudioAsyncTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        Code_Error_Reset();
        Code_Error_SetDisplay(false);
        Async_Clear();
        DS_DestroyAll();
        object_ = MakeObject(0);
        for (int subtype : {72, 73, 74})
            GiveHandler(object_, kEventOther, subtype, 0);
        ObjectLists_Build();
        onRun() = [this](CObjectInstance*, CObjectInstance*) { Record(); };
        Make(0);
    }
    void TearDown() override {
        Async_Clear();
        DS_DestroyAll();
        ObjectLists_Free();
        Code_Error_Reset();
        ObjectTest::TearDown();
    }
    // Runs the Async stage; answers what it delivered, in delivery order.
    std::vector<SDelivered> Deliver() {
        delivered_.clear();
        HandleAsync();
        return delivered_;
    }

    // Errors reported without a dialog and never aborting, whatever the loaded game's options.
    static void QuietErrors() {
        Code_Error_Reset();
        Code_Error_SetDisplay(false);
    }
    // Whether the last error report held the text; the report is cleared.
    static bool TookError(const char* text) {
        const bool found = CodeErrorState.lastError.find(text) != std::string::npos;
        CodeErrorState.lastError.clear();
        return found;
    }

    CFileAreas areas_;

private:
    void Record() {
        SDelivered seen{Event_CurrentNumber, {}};
        if (const CDS_KeyMap* map = DS_GetMap(Async_CurrentMap())) {
            map->ForEach([&](const SMapEntry& e) {
                char number[64];
                std::snprintf(number, sizeof number, "%g", e.value.real);
                seen.fields[e.key.str ? e.key.str : ""] =
                    e.value.Kind() == KIND_STRING ? std::string(e.value.str ? e.value.str : "")
                                                  : std::string(number);
            });
        }
        delivered_.push_back(seen);
    }

    CObjectType* object_ = nullptr;
    std::vector<SDelivered> delivered_;
};

}  // namespace audio_test
