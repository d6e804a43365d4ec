// What the sync debug view reads of a sync group. Internal to the audio module.
#pragma once

#include <AL/al.h>

#include <cstdint>
#include <string>
#include <vector>

struct SSyncMemberInfo {
    std::string fileName;  // "NULL" without a sound
    bool hasSound = false;
    float gain = 0.0f;
    int channels = 1;
    int rate = 44100;
    int64_t streamFrames = 0;  // the member stream's total frames
    int64_t totalFrames = 0;   // as the group keeps them
};

struct SSyncGroupInfo {
    int index = -1;
    int membersAdded = 0;
    int fails = 0;
    int64_t frameCounter = 0;
    ALuint source = 0;
    int firstChannels = 1;
    std::vector<SSyncMemberInfo> members;
};

// False for an index outside the table or an empty slot.
bool SyncGroup_Info(int32_t group, SSyncGroupInfo* out);
// True while a sync group holds a sound of that audio group as a member.
bool SyncGroup_UsesAudioGroup(int32_t audioGroup);
// Every group destroyed (engine shut-down).
void SyncGroup_DestroyAll();
