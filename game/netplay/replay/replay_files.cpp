// The replay scripts' access to files: binary file builtins, the byte scripts, names in the
// save area, and the header's minute clock.
#include "game/netplay/replay/replay.h"
#include "game/resource_index.h"

namespace replay {

double ReadByte(CObjectInstance* dp, const Value& file) {
    return gm::Call(dp, dp, "file_bin_read_byte", {file}).Real();
}
void WriteByte(CObjectInstance* dp, const Value& file, const Value& v) {
    gm::Call(dp, dp, "file_bin_write_byte", {file, v});
}
// The byte order lives in this script and its partner file_bin_write_u32, so header fields have to
// be read and written through the pair.
double ReadU32(CObjectInstance* dp, const Value& file) {
    return np::Run(dp, res::script::file_bin_read_u32, {file}).Real();
}
void WriteU32(CObjectInstance* dp, const Value& file, const Value& v) {
    np::Run(dp, res::script::file_bin_write_u32, {file, v});
}
double Size(CObjectInstance* dp, const Value& file) {
    return gm::Call(dp, dp, "file_bin_size", {file}).Real();
}
double Position(CObjectInstance* dp, const Value& file) {
    return gm::Call(dp, dp, "file_bin_position", {file}).Real();
}
void Seek(CObjectInstance* dp, const Value& file, double offset) {
    gm::Call(dp, dp, "file_bin_seek", {file, offset});
}
// Mode 0 opens for reading, 1 for writing and 2 for both. Callers take a negative handle as a
// failed open.
Value Open(CObjectInstance* dp, const Value& name, int mode) {
    return gm::Call(dp, dp, "file_bin_open", {name, mode});
}
void Close(CObjectInstance* dp, const Value& file) {
    gm::Call(dp, dp, "file_bin_close", {file});
}

bool Exists(CObjectInstance* dp, const Value& name) {
    return gm::Call(dp, dp, "file_exists", {name}).Truth();
}
bool Delete(CObjectInstance* dp, const Value& name) {
    return gm::Call(dp, dp, "file_delete", {name}).Truth();
}
bool Rename(CObjectInstance* dp, const Value& from, const Value& to) {
    // Recover counts on this check: when two crash files come out with the same dated name, the
    // second keeps the name it has.
    if (Exists(dp, to)) return false;
    return gm::Call(dp, dp, "file_rename", {from, to}).Truth();
}

double MinutesNow(CObjectInstance* dp) {
    const Value span =
        gm::Call(dp, dp, "date_minute_span",
                 {gm::Get(dp, "replay_base_time"), gm::Call(dp, dp, "date_current_datetime")});
    // The span carries a fraction: 90 seconds after the base time is 1.5, stored as 1.
    return gm::Call(dp, dp, "floor", {span}).Real();
}

// Undoes MinutesNow to the whole minute: a count of 60 gives the base time plus one hour.
Value DateOf(CObjectInstance* dp, double minutes) {
    return gm::Call(dp, dp, "date_inc_minute", {gm::Get(dp, "replay_base_time"), minutes});
}

double Low32(double v) {
    // The mask works on the integer's bits, so -1 becomes 4294967295 and 4294967298 becomes 2.
    return double(uint32_t(Real_ToInt64(v) & 0xffffffffll));
}

}  // namespace replay
