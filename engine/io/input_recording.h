// The input recording file: one fixed record of the step's keyboard and mouse state per game
// step, written under -record and replayed under -playback.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct SIOStepState;

inline constexpr size_t kIORecordSize = 3034;

// Encodes the recorded fields of a step, little-endian, into exactly kIORecordSize bytes.
void IO_EncodeRecord(const SIOStepState& step, uint8_t* out);
// Decodes one record over the recorded fields; flags read as 0 or 1, the text terminated.
void IO_DecodeRecord(const uint8_t* in, SIOStepState* step);

// Opens the file for the run: playback wins over recording. A file that cannot be opened,
// or a playback file that is not whole records, leaves the run without either (logged).
void IO_OpenRecording(const std::string& file, bool record, bool playback);
void IO_CloseRecording();
bool IO_Recording();
bool IO_PlayingBack();
// Appends the step state as one record and flushes it.
void IO_RecordStep();
// Reads the next record over the step state; false at the end of the file. A damaged record
// ends the playback with a message and leaves the step state alone.
bool IO_PlaybackStep();
