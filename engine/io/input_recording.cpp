// Writing and replaying the input recording file, through a fixed-size, bounds-checked
// record codec.
#include "engine/io/input_recording.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/io/io_state.h"
#include "engine/platform/console_log.h"

namespace {

std::FILE* g_file = nullptr;
bool g_record = false;
bool g_playback = false;
std::string g_name;

class CRecordWriter {
public:
    explicit CRecordWriter(uint8_t* out) : out_(out) {}
    void U16(uint16_t v) { Bytes({static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)}, 2); }
    void I32(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        Bytes({static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
               static_cast<uint8_t>(u >> 24)},
              4);
    }
    void Flags(const uint8_t* flags, size_t count) {
        std::memcpy(out_ + at_, flags, count);
        at_ += count;
    }
    size_t Size() const { return at_; }

private:
    void Bytes(std::initializer_list<uint8_t> bytes, size_t count) {
        std::memcpy(out_ + at_, bytes.begin(), count);
        at_ += count;
    }
    uint8_t* out_;
    size_t at_ = 0;
};

// Reads within one record; every read is checked against its size.
class CRecordReader {
public:
    explicit CRecordReader(const uint8_t* in) : in_(in) {}
    uint16_t U16() {
        if (!Fits(2)) return 0;
        const uint16_t v = static_cast<uint16_t>(in_[at_] | in_[at_ + 1] << 8);
        at_ += 2;
        return v;
    }
    int32_t I32() {
        if (!Fits(4)) return 0;
        const uint32_t u =
            static_cast<uint32_t>(in_[at_]) | static_cast<uint32_t>(in_[at_ + 1]) << 8 |
            static_cast<uint32_t>(in_[at_ + 2]) << 16 | static_cast<uint32_t>(in_[at_ + 3]) << 24;
        at_ += 4;
        return static_cast<int32_t>(u);
    }
    void Flags(uint8_t* flags, size_t count) {
        if (!Fits(count)) return;
        for (size_t i = 0; i < count; ++i)
            flags[i] = in_[at_ + i] != 0;
        at_ += count;
    }

private:
    bool Fits(size_t count) const { return at_ + count <= kIORecordSize; }
    const uint8_t* in_;
    size_t at_ = 0;
};

void EncodeFields(CRecordWriter& w, const SIOStepState& s) {
    w.U16(s.lastChar);
    for (uint16_t unit : s.typed)
        w.U16(unit);
    w.I32(s.lastKey);
    w.I32(s.currentKey);
    w.Flags(s.keyHeld, sizeof s.keyHeld);
    w.Flags(s.keyReleased, sizeof s.keyReleased);
    w.Flags(s.keyPressed, sizeof s.keyPressed);
    for (int32_t b : s.lastButton)
        w.I32(b);
    for (int32_t b : s.currentButton)
        w.I32(b);
    w.Flags(s.buttonHeld, sizeof s.buttonHeld);
    w.Flags(s.buttonReleased, sizeof s.buttonReleased);
    w.Flags(s.buttonPressed, sizeof s.buttonPressed);
    w.Flags(s.wheelUp, sizeof s.wheelUp);
    w.Flags(s.wheelDown, sizeof s.wheelDown);
    w.I32(s.cursorScreenX);
    w.I32(s.cursorScreenY);
    w.I32(s.mouseX);
    w.I32(s.mouseY);
}

void DecodeFields(CRecordReader& r, SIOStepState* s) {
    s->lastChar = r.U16();
    for (uint16_t& unit : s->typed)
        unit = r.U16();
    s->typed[kIOTypedUnits - 1] = 0;
    s->lastKey = r.I32();
    s->currentKey = r.I32();
    r.Flags(s->keyHeld, sizeof s->keyHeld);
    r.Flags(s->keyReleased, sizeof s->keyReleased);
    r.Flags(s->keyPressed, sizeof s->keyPressed);
    for (int32_t& b : s->lastButton)
        b = r.I32();
    for (int32_t& b : s->currentButton)
        b = r.I32();
    r.Flags(s->buttonHeld, sizeof s->buttonHeld);
    r.Flags(s->buttonReleased, sizeof s->buttonReleased);
    r.Flags(s->buttonPressed, sizeof s->buttonPressed);
    r.Flags(s->wheelUp, sizeof s->wheelUp);
    r.Flags(s->wheelDown, sizeof s->wheelDown);
    s->cursorScreenX = r.I32();
    s->cursorScreenY = r.I32();
    s->mouseX = r.I32();
    s->mouseY = r.I32();
}

void StopPlayback(const char* why) {
    RunnerConsole().Output("Input playback of \"%s\" stopped: %s\n", g_name.c_str(), why);
    IO_CloseRecording();
}

// A playback file must be whole records; anything else was cut short or is not one.
bool WholeRecords(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) return false;
    const long size = std::ftell(file);
    if (std::fseek(file, 0, SEEK_SET) != 0) return false;
    return size >= 0 && static_cast<unsigned long>(size) % kIORecordSize == 0;
}

}  // namespace

void IO_EncodeRecord(const SIOStepState& step, uint8_t* out) {
    CRecordWriter writer(out);
    EncodeFields(writer, step);
}

void IO_DecodeRecord(const uint8_t* in, SIOStepState* step) {
    CRecordReader reader(in);
    DecodeFields(reader, step);
}

void IO_OpenRecording(const std::string& file, bool record, bool playback) {
    IO_CloseRecording();
    if (file.empty() || (!record && !playback)) return;
    g_name = file;
    // A folder, device or pipe opens (or fails) without saying so: refused by what it is.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        RunnerConsole().Output("Input %s file \"%s\" is not a regular file; playing without it\n",
                               playback ? "playback" : "recording", file.c_str());
        return;
    }
    std::FILE* opened = std::fopen(file.c_str(), playback ? "rb" : "w+b");
    if (!opened) {
        RunnerConsole().Output("Unable to open the input %s file \"%s\"\n",
                               playback ? "playback" : "recording", file.c_str());
        return;
    }
    if (playback && !WholeRecords(opened)) {
        std::fclose(opened);
        RunnerConsole().Output(
            "Input playback file \"%s\" is damaged: its size is not a whole number of "
            "%zu-byte records; playing without it\n",
            file.c_str(), kIORecordSize);
        return;
    }
    std::setvbuf(opened, nullptr, _IONBF, 0);
    g_file = opened;
    g_playback = playback;
    g_record = !playback;
}

void IO_CloseRecording() {
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
    g_record = g_playback = false;
}

bool IO_Recording() {
    return g_record;
}
bool IO_PlayingBack() {
    return g_playback;
}

void IO_RecordStep() {
    if (!g_record || !g_file) return;
    uint8_t record[kIORecordSize];
    IO_EncodeRecord(IO_State().step, record);
    if (std::fwrite(record, 1, kIORecordSize, g_file) != kIORecordSize) {
        RunnerConsole().Output("Input recording to \"%s\" stopped: the file cannot be written\n",
                               g_name.c_str());
        IO_CloseRecording();
        return;
    }
    std::fflush(g_file);
}

bool IO_PlaybackStep() {
    if (!g_playback || !g_file) return false;
    uint8_t record[kIORecordSize];
    const size_t got = std::fread(record, 1, kIORecordSize, g_file);
    if (got == 0) return false;  // the end: the input stays as it was
    if (got != kIORecordSize) {
        StopPlayback("the last record is cut short");
        return false;
    }
    IO_DecodeRecord(record, &IO_State().step);
    return true;
}
