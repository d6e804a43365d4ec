// Playing a replay back: opening a file and seating its recorded players, the frame records
// fed into the input cells frame by frame, and the question at the end of the stream.
#include <string>

#include "game/bindings/frame_records.h"
#include "game/netplay/replay/replay.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace replay {

namespace {

using np::F;
using np::R;

// Returns 1 when playback is set up, 0 for an empty name or absent file, -1 when the file does not
// open, -2 for a bad header or slot table, and passes on -3 or -4 when the game id or version
// differs.
VMValue* OpenReplay(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                    VMValue** args) {
    // The previous playback is dropped before the new path is looked at, so a failed open leaves
    // none running.
    if (F(self, "replay_in")) {
        if (R(self, "replay_in_file") >= 1) Close(self, gm::Get(self, "replay_in_file"));
        gm::Set(self, "replay_in", 0);
    }
    const Value path = gm::Arg(argc, args, 0);
    if (path.Str().empty() || !Exists(self, path)) return gm::Return(result, 0);
    const Value file = Open(self, path, 0);
    if (file.Real() < 0) return gm::Return(result, -1);
    const double check = np::Run(self, res::script::dp_replay_check_header, {file}).Real();
    if (Real_CompiledEq(check, -2)) {
        Close(self, file);
        return gm::Return(result, -2);
    }
    // The check has consumed exactly 16 bytes, also when it answers -3, since it then reads the
    // version without comparing it. The frame count, start, end and seed follow at 16, 20, 24 and
    // 28, so these reads must keep their order. They come before the test of `check`, which leaves
    // the details of a mismatched file available to the caller.
    gm::Set(self, "replay_in_frames", ReadU32(self, file));
    gm::Set(self, "replay_in_bytes", Size(self, file));
    gm::Set(self, "replay_in_time_start", DateOf(self, ReadU32(self, file)));
    gm::Set(self, "replay_in_time_end", DateOf(self, ReadU32(self, file)));
    gm::Set(self, "replay_in_seed", ReadU32(self, file));
    if (check < 0) {
        Close(self, file);
        return gm::Return(result, check);
    }
    // Reset only once the header has passed, so a file from another game or version does not
    // disturb the current seats.
    np::Run(self, res::script::dp_reset);
    gm::Set(self, "players", ReadByte(self, file));
    for (int i = 0; Real_CompiledLt(i, R(self, "players")); ++i) {
        const double b = ReadByte(self, file);
        if (Real_CompiledEq(b, kEmptySlot)) {
            np::Run(self, res::script::dp_player_set_empty, {i});
        } else if (Real_CompiledLt(b, R(self, "players"))) {
            // Recorded machine numbers count from 0 and the names from 1: slot bytes 0, 1 and 255
            // become "PC1", "PC2" and an empty seat. A number not below the player count, such as
            // 7 with four players, rejects the file.
            np::Run(self, res::script::dp_player_set_remote,
                    {i, -1, Value("PC" + Value(b + 1).Str()), 0});
        } else {
            Close(self, file);
            return gm::Return(result, -2);
        }
    }
    gm::Set(self, "replay_in_path", path);
    gm::Set(self, "replay_in_file", file);
    gm::Set(self, "replay_in_pos", 0);
    gm::Set(self, "replay_in", 1);
    gm::Set(self, "replay_in_online", 0);
    gm::Set(self, "mode", 1);
    gm::Set(self, "online", 0);
    // "PC1" is the machine that made the recording, so its players are the ones followed. One
    // active slot from elsewhere is enough to mark the recording as an online game.
    for (int i = 0; Real_CompiledLt(i, R(self, "players")); ++i) {
        const bool active = np::Flag(np::AtR(self, "p_active", i));
        const bool first = active && np::At(self, "p_ip", i).Is("PC1");
        np::Put(self, "p_follow", first ? 1 : 0, i);
        if (active && !first) gm::Set(self, "replay_in_online", 1);
    }
    // An empty name makes the save script close and delete the pending recording, unless a game is
    // running, when it refuses.
    if (F(self, "replay_out")) np::Run(self, res::script::dp_replay_save, {""});
    return gm::Return(result, 1);
}

// The followed players play on from here on this machine; the others leave.
void GoLive(CObjectInstance* dp) {
    // Each slot is either seated locally or emptied, so no recorded remote player remains to wait
    // for.
    for (int i = 0; Real_CompiledLt(i, R(dp, "players")); ++i) {
        if (np::Run(dp, res::script::dp_follow, {i}).Truth())
            np::Run(dp, res::script::dp_player_set_local,
                    {i, np::Run(dp, res::script::dp_scheme_next, {0})});
        else
            np::Run(dp, res::script::dp_player_set_empty, {i});
    }
    gm::Set(dp, "replay_in", 0);
    gm::Set(dp, "room_speed", R(dp, "framerate") * R(dp, "frequency"));
}

// Whether the slot's whole input record lies before `end`: the fixed fields, the flags, a
// text up to its zero byte and the extra data's length. The position is kept.
bool RecordFits(CObjectInstance* dp, const Value& file, double end) {
    // The sizes added up here must match what dp_input_read_bin consumes; a change to the record
    // layout has to be made in both.
    const double start = Position(dp, file);
    double fixed = 0, buttons = 0;
    for (int b = 0; Real_CompiledLt(b, R(dp, "buttons")); ++b)
        if (!FrameRecord_LocalOnly(dp, "button_async", b)) ++buttons;
    // One bit per recorded button, rounded up to whole bytes: 8 buttons take 1 byte, 9 take 2.
    fixed += double((int64_t(buttons) + 7) / 8);
    for (int a = 0; Real_CompiledLt(a, R(dp, "axes")); ++a) {
        if (FrameRecord_LocalOnly(dp, "axis_async", a)) continue;
        const int width = FrameRecord_AxisWidth(np::AtR(dp, "axis_steps", a));
        if (width <= 2) fixed += width;
    }
    for (int q = 0; Real_CompiledLt(q, R(dp, "posc")); ++q)
        if (!FrameRecord_LocalOnly(dp, "pos_async", q))
            fixed += FrameRecord_PosWidth(np::AtR(dp, "pos_size", q));
    // The extra byte is the flags. With start 100 and 5 fixed bytes, an end of 106 just fits and
    // 105 does not.
    bool fits = start + fixed + 1 <= end;
    if (fits) {
        Seek(dp, file, start + fixed);
        const int flags = int(ReadByte(dp, file));
        if (flags & 1) {
            // Flag 1 announces a text. Reaching `end` without its zero byte leaves `fits` false.
            fits = false;
            while (!fits && Position(dp, file) < end)
                fits = Real_CompiledEq(ReadByte(dp, file), 0);
        }
        if (fits && (flags & 2)) fits = Position(dp, file) + 4 <= end;
    }
    Seek(dp, file, start);
    return fits;
}

VMValue* OnFrame(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                 VMValue** args) {
    // The two halves take different frame numbers: playback the first argument, recording the
    // second.
    if (F(self, "replay_in")) PlayFrame(self, gm::Arg(argc, args, 0).Int());
    if (F(self, "replay_out")) RecordFrame(self, gm::Arg(argc, args, 1).Int());
    return result;
}

}  // namespace

void PlayFrame(CObjectInstance* dp, int frame) {
    bool live = false;
    // Both answers fall through to the code below, so this frame's cells are still filled, by
    // cleared input if no bytes are left.
    if (!Real_CompiledLt(R(dp, "replay_in_pos"), R(dp, "replay_in_frames"))) {
        if (gm::Call(dp, dp, "show_question", {"End of stream. Continue?"}).Truth()) {
            GoLive(dp);
            live = true;
        } else {
            gm::Call(dp, dp, "game_restart");
        }
    }
    const double players = R(dp, "players");
    for (int i = 0; Real_CompiledLt(i, players); ++i)
        np::Put2(dp, "f_ready", 0, i, frame);
    const Value file = gm::Get(dp, "replay_in_file");
    const double end = R(dp, "replay_in_bytes");
    while (Position(dp, file) < end) {
        const double b = ReadByte(dp, file);
        if (Real_CompiledEq(b, kEndOfFrame)) break;
        // The end marker is tested first because 255 would otherwise be passed over here as an
        // unknown slot.
        if (!Real_CompiledLt(b, players)) continue;
        // A record cut by the end of the file ends the stream before it.
        if (!RecordFits(dp, file, end)) {
            Seek(dp, file, end);
            break;
        }
        np::Run(dp, res::script::dp_input_read_bin, {b, frame, file});
        np::Put2(dp, "f_ready", 1, int(b), frame);
    }
    // A slot without a record gets cleared input, so nothing the cell held earlier is played as
    // this frame's.
    for (int i = 0; Real_CompiledLt(i, players); ++i)
        if (!np::Flag(np::CellR(dp, "f_ready", i, frame)))
            np::Run(dp, res::script::dp_input_clear, {i, frame});
    gm::Set(dp, "replay_in_pos", R(dp, "replay_in_pos") + 1);
    // RecordFrame raises the count before it appends the record, so a cut recording can promise
    // more than it holds. If the header says 100 but the bytes run out in the 40th frame, the
    // count drops to 40 and the next call asks the question.
    if (Real_CompiledLt(R(dp, "replay_in_pos"), R(dp, "replay_in_frames")) &&
        !(Position(dp, file) < end))
        gm::Set(dp, "replay_in_frames", gm::Get(dp, "replay_in_pos"));
    // Nothing reads the file after the stream went live.
    if (live) {
        // Closed only now, since the loop above still uses the handle in the frame that went live.
        Close(dp, file);
        gm::Set(dp, "replay_in_file", -1);
    }
}

void RegisterPlayback(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_replay_open", OpenReplay);
    table.AddScript("qvs_Script_dp_replay_onframe", OnFrame);
}

}  // namespace replay
