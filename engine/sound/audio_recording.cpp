// Audio recording: the capture-device list, recorders opened at 16 kHz 16-bit mono, and the
// hand-over of captured samples to scripts as an engine buffer inside an asynchronous event.
#include "engine/sound/audio_recording.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <memory>

#include "engine/async/async_requests.h"
#include "engine/buffer/buffer.h"
#include "engine/buffer/buffer_table.h"
#include "engine/platform/console_log.h"
#include "engine/sound/audio_engine.h"
#include "engine/support/ds_map.h"

namespace {

constexpr int kCaptureRate = 16000;
// Two seconds of sound at the capture rate: 32000 / 16000. It is also the most that one update can
// take from a device.
constexpr int kRingSamples = 32000;
constexpr int kFormatS16 = 4;

// OpenAL returns the names as one block, each ended by a zero byte, with an empty name at the end.
// Stepping by size + 1 skips a name and its zero. A null list gives no names.
std::vector<std::string> AlList() {
    std::vector<std::string> names;
    const ALCchar* list = alcGetString(nullptr, ALC_CAPTURE_DEVICE_SPECIFIER);
    while (list && *list) {
        names.emplace_back(list);
        list += names.back().size() + 1;
    }
    return names;
}

// Reading the error also clears it, so each check reports only what happened since the one before.
void CheckAlc(ALCdevice* device, const char* label) {
    const ALCenum error = alcGetError(device);
    if (error != ALC_NO_ERROR) RunnerConsole().Output("OpenAL error: %d (%s)\n", int(error), label);
}

// The error is asked of the null device, because a failed open leaves no device to ask. Callers
// must test for null.
void* AlOpen(const char* name, int rate, int ringSamples) {
    ALCdevice* device = alcCaptureOpenDevice(name, ALCuint(rate), AL_FORMAT_MONO16, ringSamples);
    CheckAlc(nullptr, "alcCaptureOpenDevice");
    return device;
}

void AlStart(void* device) {
    alcCaptureStart(static_cast<ALCdevice*>(device));
    CheckAlc(static_cast<ALCdevice*>(device), "alcCaptureStart");
}

void AlStop(void* device) {
    alcCaptureStop(static_cast<ALCdevice*>(device));
}

void AlClose(void* device) {
    alcCaptureCloseDevice(static_cast<ALCdevice*>(device));
}

// Stays 0 if the query writes nothing, so a failed query looks like an empty ring.
int AlAvailable(void* device) {
    ALCint samples = 0;
    alcGetIntegerv(static_cast<ALCdevice*>(device), ALC_CAPTURE_SAMPLES, 1, &samples);
    return samples;
}

// Counts are in samples, not bytes, so out needs room for 2 bytes each. Do not ask for more than
// AlAvailable reports: OpenAL treats that as an error.
void AlCapture(void* device, void* out, int samples) {
    alcCaptureSamples(static_cast<ALCdevice*>(device), out, samples);
}

// Returned by reference, so Audio_SetCaptureBackend can replace the table in place.
SCaptureBackend& Backend() {
    static SCaptureBackend backend{AlList,  AlOpen,      AlStart,  AlStop,
                                   AlClose, AlAvailable, AlCapture};
    return backend;
}

// One open device. It is tied to its device by name and not by index, since indices can shift when
// the list is read again.
struct SAudioRecorder {
    int rate = kCaptureRate;
    int format = kFormatS16;
    std::string deviceName;
    bool recording = false;
    void* device = nullptr;
};

// Two separate numberings: names is indexed by device, recorders by the slot that
// Audio_StartRecording returns. A freed slot stays in the vector as null, so the other slots keep
// their numbers.
struct SRecording {
    std::vector<std::string> names;
    std::vector<std::unique_ptr<SAudioRecorder>> recorders;
};

SRecording& Rec() {
    static SRecording recording;
    return recording;
}

// Stops before closing, and leaves the slot null. The recorder has no destructor that closes the
// device, so resetting it without this function would leak the handle.
void FreeRecorder(std::unique_ptr<SAudioRecorder>& recorder) {
    if (!recorder) return;
    if (recorder->device) {
        if (recorder->recording) Backend().stop(recorder->device);
        Backend().close(recorder->device);
    }
    recorder.reset();
}

// The index must already be checked to be below the number of names.
SAudioRecorder* FindRecorderForDevice(int index) {
    SRecording& r = Rec();
    for (auto& recorder : r.recorders) {
        if (recorder && recorder->deviceName == r.names[size_t(index)]) return recorder.get();
    }
    return nullptr;
}

}  // namespace

// Returns a copy of the old table so that the caller can put it back. Change it while no recorder
// is open, because device handles are passed to whichever backend is in use at that moment.
SCaptureBackend Audio_SetCaptureBackend(const SCaptureBackend& backend) {
    const SCaptureBackend previous = Backend();
    // Only list is tested, so a custom table has to fill in all the other calls as well.
    if (backend.list) {
        Backend() = backend;
    } else {
        Backend() = {AlList, AlOpen, AlStart, AlStop, AlClose, AlAvailable, AlCapture};
    }
    return previous;
}

// Replaces the whole list, so device indices are good only until the next call. Open recorders are
// not touched.
int Audio_EnumerateRecorders() {
    SRecording& r = Rec();
    r.names = Backend().list();
    return int(r.names.size());
}

int Audio_GetRecorderCount() {
    return Audio_EnumerateRecorders();
}

int Audio_GetRecorderInfo(int index) {
    SRecording& r = Rec();
    const int count = int(r.names.size());
    if (index < 0 || index > count) {
        RunnerConsole().Output("audio_get_recorder_info: device %d not available\n", index);
        return -1;
    }
    // An index equal to the count gets its own message but fails in the same way. Before any
    // enumeration the list is empty, so index 0 ends here.
    if (index == count) {
        RunnerConsole().Output("audio_get_recorder_info: device %d no longer attached\n", index);
        return -1;
    }
    const SMapPair pairs[] = {{"name", 0, r.names[size_t(index)].c_str()},
                              {"index", double(index), nullptr},
                              {"data_format", double(kFormatS16), nullptr},
                              {"sample_rate", double(kCaptureRate), nullptr},
                              {"channels", 0, nullptr}};
    return DS_CreateMapFromPairs(5, pairs);
}

// Takes a device index and returns a recorder slot, which is what Audio_StopRecording expects; the
// two can differ. Every failure returns -1.
int Audio_StartRecording(int index) {
    SRecording& r = Rec();
    const int count = int(r.names.size());
    if (index < 0 || index > count) {
        RunnerConsole().Output("audio_start_recording: device %d out of range\n", index);
        return -1;
    }
    if (index == count) {
        RunnerConsole().Output("audio_start_recording: device %d not available\n", index);
        return -1;
    }
    SAudioRecorder* recorder = FindRecorderForDevice(index);
    if (recorder && recorder->recording) {
        RunnerConsole().Output("audio_start_recording: device %d already recording\n", index);
        return -1;
    }
    if (!recorder) {
        // The lowest free slot is reused: with slots 0 to 2 and slot 1 freed, the next recorder
        // gets 1. The vector grows only when none is free.
        size_t slot = r.recorders.size();
        for (size_t k = 0; k < r.recorders.size(); ++k) {
            if (!r.recorders[k]) {
                slot = k;
                break;
            }
        }
        if (slot == r.recorders.size()) r.recorders.emplace_back();
        const std::string& name = r.names[size_t(index)];
        void* device = Backend().open(name.c_str(), kCaptureRate, kRingSamples);
        // Nothing has been stored yet, so a failed open leaves the slot empty for the next
        // attempt.
        if (!device) {
            RunnerConsole().Output("audio_start_recording : Unable to open recording device '%s'\n",
                                   name.c_str());
            return -1;
        }
        r.recorders[slot] = std::make_unique<SAudioRecorder>();
        recorder = r.recorders[slot].get();
        recorder->device = device;
        recorder->deviceName = name;
    }
    Backend().start(recorder->device);
    recorder->recording = true;
    // Looks the slot up by pointer, which also works for a recorder found by its device name.
    for (size_t k = 0; k < r.recorders.size(); ++k) {
        if (r.recorders[k].get() == recorder) return int(k);
    }
    RunnerConsole().Output("audio_start_recording: error finding recording device\n");
    return -1;
}

int Audio_StopRecording(int slot) {
    SRecording& r = Rec();
    if (slot < 0 || size_t(slot) >= r.recorders.size() || !r.recorders[size_t(slot)] ||
        !r.recorders[size_t(slot)]->recording) {
        RunnerConsole().Output("audio_stop_recording : recorder %d is not currently recording\n",
                               slot);
        return -1;
    }
    // Stopping closes the device and frees the slot. Samples still waiting in the ring are
    // dropped, not posted.
    FreeRecorder(r.recorders[size_t(slot)]);
    return 0;
}

// Passes on captured samples in batches, one buffer and one event per recorder at most in each
// call. A recorder's waiting samples stay on the device until there are enough.
void Audio_UpdateRecorders() {
    SRecording& r = Rec();
    for (size_t k = 0; k < r.recorders.size(); ++k) {
        SAudioRecorder* recorder = r.recorders[k].get();
        if (!recorder || !recorder->recording) continue;
        // The device never holds more than its ring; a larger count is not trusted, so the
        // capture never writes past the buffer made for it.
        const int samples = std::min(Backend().available(recorder->device), kRingSamples);
        // Waits for more than a tenth of a second. At 16000 that is over 1600 samples: exactly
        // 1600 still waits, 1601 go out.
        if (double(samples) / recorder->rate <= 0.1) continue;
        const int32_t bytes = samples * 2;
        const int32_t id = Buffer_Create(bytes, 3, 0);
        CBuffer* buffer = Buffer_Get(id);
        // Without a buffer nothing is captured, so the samples stay in the ring for a later frame.
        if (!buffer) continue;
        Backend().capture(recorder->device, buffer->GetData(), samples);
        // The samples were written straight into the memory, so the buffer has to be told how much
        // of it is filled.
        buffer->MarkUsed(std::min(bytes, buffer->Size()));
        // The channel index is the recorder's slot, the same number Audio_StartRecording returned,
        // so scripts can tell recorders apart. The data length is in bytes, two per sample.
        const SMapPair pairs[] = {{"buffer_id", double(id), nullptr},
                                  {"channel_index", double(k), nullptr},
                                  {"data_len", double(bytes), nullptr}};
        Async_PostEventWithBuffer(DS_CreateMapFromPairs(3, pairs), id, kAsyncEventRecording);
    }
}

void Audio_FreeRecorders() {
    SRecording& r = Rec();
    // Devices are closed one by one before the vector is cleared, since clearing alone would free
    // the recorders but leave their devices open.
    for (auto& recorder : r.recorders)
        FreeRecorder(recorder);
    r.recorders.clear();
    r.names.clear();
}
