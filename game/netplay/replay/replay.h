// What the replay scripts share: the file builtins and byte scripts they go through, the
// header's minute clock, and the finishing of a recording that the game-end script runs.
#pragma once

#include "game/netplay/netplay.h"

namespace replay {

using np::Value;

inline constexpr int kHeaderBytes = 32;
inline constexpr int kFrameCountAt = 16, kEndTimeAt = 24;
inline constexpr int kEndOfFrame = 255, kEmptySlot = 255;

double ReadByte(CObjectInstance* dp, const Value& file);
void WriteByte(CObjectInstance* dp, const Value& file, const Value& v);
double ReadU32(CObjectInstance* dp, const Value& file);
void WriteU32(CObjectInstance* dp, const Value& file, const Value& v);
double Size(CObjectInstance* dp, const Value& file);
double Position(CObjectInstance* dp, const Value& file);
void Seek(CObjectInstance* dp, const Value& file, double offset);
Value Open(CObjectInstance* dp, const Value& name, int mode);
void Close(CObjectInstance* dp, const Value& file);

bool Exists(CObjectInstance* dp, const Value& name);
bool Delete(CObjectInstance* dp, const Value& name);
// The rename never replaces a file: a taken target is a failed rename.
bool Rename(CObjectInstance* dp, const Value& from, const Value& to);

// Whole minutes from `replay_base_time` to now, as the header's time fields count them.
double MinutesNow(CObjectInstance* dp);
// The date of a header's minute count.
Value DateOf(CObjectInstance* dp, double minutes);

// The low 32 bits of a real truncated toward zero, as a header field holds it.
double Low32(double v);

// Writes the fixed header, the slot count and the slot table of the session now seated.
void WriteHeader(CObjectInstance* dp, const Value& file);

// The recording half of a lockstep frame: frame `frame`'s records of the active slots.
void RecordFrame(CObjectInstance* dp, int frame);
// The playback half: the next frame record into frame `frame`'s input cells.
void PlayFrame(CObjectInstance* dp, int frame);

// The replay steps of the game end: an open recording is closed and takes its final name, or
// is deleted when its game never started.
void FinishRecording(CObjectInstance* dp);

}  // namespace replay

class CGameCodeTable;
namespace replay {
void RegisterFormat(CGameCodeTable& table);
void RegisterRecording(CGameCodeTable& table);
void RegisterSetup(CGameCodeTable& table);
void RegisterPlayback(CGameCodeTable& table);
}  // namespace replay
