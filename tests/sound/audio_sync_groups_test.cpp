// Sync groups: members kept in phase by the group's frame position (fake decoders, block by
// block), quiet members rejoining at the group's position, the mixing ramp and clamp, and a
// real group of Ogg members playing on its own thread.
#include "engine/sound/audio_sync_groups.h"
#include "engine/sound/audio_state.h"
#include "engine/sound/audio_sync_mix.h"
#include "engine/sound/audio_types.h"
#include "tests/sound/audio_fixture.h"

using namespace audio_test;

namespace {

// A mono stream of constant samples that notes, in group frames, where it starts from 0.
class CFakeStream : public ISyncStream {
public:
    CFakeStream(int64_t total, int16_t value, const int64_t* groupFrame)
        : total_(total), value_(value), groupFrame_(groupFrame) {}
    int Channels() const override { return 1; }
    int Rate() const override { return 44100; }
    int64_t TotalFrames() const override { return total_; }
    int64_t CurrentFrame() override { return position_; }
    bool SeekFrame(int64_t frame) override {
        position_ = frame;
        if (frame == 0) restarts.push_back(*groupFrame_);
        return true;
    }
    bool SeekMs(int64_t ms) override { return SeekFrame(ms * 44100 / 1000); }
    size_t Decode(uint8_t* out, size_t capacity, bool loop, std::string*) override {
        decodesFrom.push_back(position_);
        auto* samples = reinterpret_cast<int16_t*>(out);
        size_t held = 0;
        while (held < capacity / 2) {
            if (position_ == total_) {
                if (!loop) break;
                position_ = 0;
                restarts.push_back(*groupFrame_ + int64_t(held));
            }
            samples[held++] = value_;
            ++position_;
        }
        return held * 2;
    }

    std::vector<int64_t> restarts;     // group frames at which the stream began again
    std::vector<int64_t> decodesFrom;  // the stream frame of each block's decode

private:
    int64_t total_;
    int64_t position_ = 0;
    int16_t value_;
    const int64_t* groupFrame_;
};

struct SFakeGroup {
    int64_t groupFrame = 0;
    std::vector<SAudioSound> sounds;
    std::vector<CFakeStream*> streams;
    std::vector<SSyncMember> members;
    std::vector<int16_t> mix = std::vector<int16_t>(kSyncBlockSamples, 0);

    SFakeGroup(std::vector<int64_t> totals, int16_t value, std::vector<float> gains = {})
        : sounds(totals.size()) {
        members.resize(totals.size());
        for (size_t k = 0; k < totals.size(); ++k) {
            members[k].sound = &sounds[k];
            if (k < gains.size()) sounds[k].gain = gains[k];
        }
        size_t next = 0;
        const SyncStreamOpener opener = [&, totals, value](const SAudioSound&, std::string*) {
            auto stream = std::make_unique<CFakeStream>(totals[next++], value, &groupFrame);
            streams.push_back(stream.get());
            return std::unique_ptr<ISyncStream>(std::move(stream));
        };
        SyncMix_OpenStreams(members, members.size(), true, 0, mix.data(), opener, {});
    }
    // The next block, as the group thread mixes it after queueing one more buffer.
    void Block() {
        groupFrame += int64_t(kSyncBlockSamples);
        std::fill(mix.begin(), mix.end(), int16_t(0));
        SyncMix_UpdateStreams(members, members.size(), groupFrame, true, mix.data(), {});
    }
};

TEST(AudioSyncMix, TheShortMemberOfALoopingGroupRestartsAtEachMultipleOfItsLength) {
    SFakeGroup g({10 * 44100, 5 * 44100}, 100);
    // Blocks up to 17 s of the group's time.
    while (g.groupFrame + 2 * int64_t(kSyncBlockSamples) <= 17 * 44100)
        g.Block();
    EXPECT_EQ(g.streams[1]->restarts, (std::vector<int64_t>{5 * 44100, 10 * 44100, 15 * 44100}));
    EXPECT_EQ(g.streams[0]->restarts, (std::vector<int64_t>{10 * 44100}));
}

TEST(AudioSyncMix, AQuietMemberIsNotDecodedAndRejoinsAtTheGroupPosition) {
    SFakeGroup g({10 * 44100, 10 * 44100}, 100, {1.0f, 0.0f});
    for (int k = 0; k < 4; ++k)
        g.Block();
    EXPECT_TRUE(g.streams[1]->decodesFrom.empty());  // not even the opening block
    g.sounds[1].gain = 1.0f;
    g.Block();
    EXPECT_EQ(g.streams[1]->decodesFrom.back(), g.groupFrame);
    EXPECT_EQ(g.streams[0]->decodesFrom.back(), g.groupFrame);
    // The gain rose from 0: the block ramps up from silence.
    EXPECT_EQ(g.mix[0], 100);  // only the first member at the block's first sample
    EXPECT_GT(g.mix[kSyncBlockSamples - 1], 195);
}

TEST(AudioSyncMix, MixingRampsTheGainAndClampsSymmetrically) {
    std::vector<int16_t> mix(kSyncBlockSamples, 0);
    const std::vector<int16_t> loud(kSyncBlockSamples, 30000), low(kSyncBlockSamples, -30000);
    SyncMix_MixBlock(mix.data(), loud.data(), kSyncBlockBytes, 1.0f, 1.0f);
    SyncMix_MixBlock(mix.data(), loud.data(), kSyncBlockBytes, 1.0f, 1.0f);
    EXPECT_EQ(mix[0], 32767);
    std::fill(mix.begin(), mix.end(), int16_t(0));
    SyncMix_MixBlock(mix.data(), low.data(), kSyncBlockBytes, 1.0f, 1.0f);
    SyncMix_MixBlock(mix.data(), low.data(), kSyncBlockBytes, 1.0f, 1.0f);
    EXPECT_EQ(mix[5], -32767);
    std::fill(mix.begin(), mix.end(), int16_t(0));
    SyncMix_MixBlock(mix.data(), loud.data(), kSyncBlockBytes, 0.0f, 1.0f);
    EXPECT_EQ(mix[0], 0);
    EXPECT_EQ(mix[kSyncBlockSamples / 2], 15000);
}

TEST(AudioSyncGroups, AGroupOfOggMembersPlaysOnItsOwnThread) {
    CFileAreas areas;
    CAudioGame game(TwoSoundGame());
    const int32_t group = Audio_CreateSyncGroup(true);
    ASSERT_EQ(group, 0);
    EXPECT_EQ(Audio_PlayInSyncGroup(group, 0), -1);
    EXPECT_NE(areas.Log().find("Error: cannot play uncompressed sounds in a sync group\n"),
              std::string::npos);
    EXPECT_EQ(Audio_PlayInSyncGroup(group, 9), -1);
    EXPECT_NE(areas.Log().find("Error: no sound exists for soundid 9\n"), std::string::npos);
    for (int k = 0; k < 32; ++k)
        ASSERT_EQ(Audio_PlayInSyncGroup(group, 1), 0);
    Audio_PlayInSyncGroup(group, 1);
    EXPECT_NE(areas.Log().find("Too many sounds added to sync group, not adding this one.\n"),
              std::string::npos);

    // Its members' audio group may not be unloaded from under the group's thread.
    EXPECT_TRUE(SyncGroup_UsesAudioGroup(0));
    EXPECT_FALSE(Audio_GroupIsIdle(0));
    EXPECT_FALSE(Audio_SyncGroupIsPlaying(group));
    Audio_StartSyncGroup(group);
    EXPECT_TRUE(Audio_SyncGroupIsPlaying(group));
    EXPECT_TRUE(TickUntil([&] { return Audio_SyncGroupGetTrackPos(group) > 0.05; }));
    Audio_StopSyncGroup(group);
    EXPECT_FALSE(Audio_SyncGroupIsPlaying(group));
    EXPECT_EQ(Audio_SyncGroupGetTrackPos(7), -1.0);
    Audio_DestroySyncGroup(group);
    EXPECT_EQ(Audio_SyncGroupGetTrackPos(group), -1.0);
    EXPECT_FALSE(SyncGroup_UsesAudioGroup(0));
    EXPECT_EQ(Audio_CreateSyncGroup(false), 0);  // the freed slot is reused
}

TEST(AudioSyncGroups, NoGroupIsMadeWithAudioOff) {
    CFileAreas areas;
    CAudioGame game(TwoSoundGame(), true);
    EXPECT_EQ(Audio_CreateSyncGroup(true), -1);
    EXPECT_EQ(Audio_PlayInSyncGroup(0, 1), -1);
    EXPECT_FALSE(Audio_SyncGroupIsPlaying(0));
}

}  // namespace
