// Recording a game into a replay file: choosing the file, the header at the game's start, one
// frame record per lockstep frame, and the final name at the game's end.
#include <string>

#include "engine/support/file_functions.h"

#include "game/netplay/replay/replay.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace replay {

namespace {

using np::F;

constexpr int kAttempts = 16;

// A name the file layer would resolve outside the save area (a parent step, a root or a
// drive) opens a file whose data is dropped; such a name is refused up front.
bool LeavesSaveArea(const std::string& name) {
    if (name.empty()) return false;
    if (name[0] == '/' || name[0] == '\\') return true;
    if (name.size() >= 2 && name[1] == ':') return true;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

std::string Ext(CObjectInstance* dp, const Value& name) {
    return gm::Call(dp, dp, "filename_ext", {name}).Str();
}

VMValue* Save(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    if (F(self, "ingame")) return gm::Return(result, -2);
    const Value given = gm::Arg(argc, args, 0);
    if (F(self, "replay_out")) {
        Close(self, gm::Get(self, "replay_out_file"));
        Delete(self, gm::Get(self, "replay_out_file_path"));
    }
    const std::string name = given.Str();
    if (name.empty()) {
        gm::Set(self, "replay_out", 0);
        return gm::Return(result, 1);
    }
    if (LeavesSaveArea(name)) {
        gm::Set(self, "replay_out", 0);
        return gm::Return(result, -3);
    }
    const std::string ext = Ext(self, given);
    const std::string replayExt = gm::Get(self, "replay_ext").Str();
    const std::string partExt = gm::Get(self, "replay_ext_part").Str();
    std::string onDisk = name;
    if (ext != replayExt && ext != partExt) onDisk += replayExt;
    if (F(self, "replay_use_part") && ext != partExt) onDisk += partExt;
    if (Exists(self, onDisk) && !Delete(self, onDisk)) {
        gm::Set(self, "replay_out", 0);
        return gm::Return(result, -1);
    }
    const Value file = Open(self, onDisk, 1);
    if (file.Real() < 0) {
        gm::Set(self, "replay_out", 0);
        return gm::Return(result, 0);
    }
    gm::Set(self, "replay_out", 1);
    gm::Set(self, "replay_out_path", given);
    gm::Set(self, "replay_out_name", np::Run(self, res::script::filename_name_plain, {given}));
    gm::Set(self, "replay_out_file", file);
    gm::Set(self, "replay_out_file_path", onDisk);
    gm::Set(self, "replay_out_started", 0);
    return gm::Return(result, 1);
}

VMValue* OnStart(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    if (F(self, "replay_in")) {
        gm::Call(self, self, "random_set_seed", {gm::Get(self, "replay_in_seed")});
        gm::Set(self, "replay_in_paused", 0);
        if (F(self, "replay_out")) np::Run(self, res::script::dp_replay_save, {""});
    }
    if (!F(self, "replay_out")) return result;
    if (F(self, "replay_out_started")) {
        Close(self, gm::Get(self, "replay_out_file"));
        gm::Set(self, "replay_out", 0);
        return result;
    }
    gm::Set(self, "replay_out_started", 1);
    WriteHeader(self, gm::Get(self, "replay_out_file"));
    gm::Set(self, "replay_out_frames", 0);
    return result;
}

// The final name with one more "+" before its extension.
Value NextTarget(CObjectInstance* dp, const Value& target) {
    const Value folder = np::Run(dp, res::script::filename_path_slash, {target});
    const Value plain = np::Run(dp, res::script::filename_name_plain, {target});
    return Value(folder.Str() + plain.Str() + "+" + Ext(dp, target));
}

}  // namespace

// The recording half of a lockstep frame: the count and end time first, then the record
// appended, and the whole file on disk once it is closed and opened again.
void RecordFrame(CObjectInstance* dp, int frame) {
    const Value file = gm::Get(dp, "replay_out_file");
    Seek(dp, file, kFrameCountAt);
    gm::Set(dp, "replay_out_frames", np::R(dp, "replay_out_frames") + 1);
    WriteU32(dp, file, gm::Get(dp, "replay_out_frames"));
    Seek(dp, file, kEndTimeAt);
    WriteU32(dp, file, MinutesNow(dp));
    Seek(dp, file, Size(dp, file));
    for (int i = 0; Real_CompiledLt(i, np::R(dp, "players")); ++i) {
        if (!np::Flag(np::AtR(dp, "p_active", i))) continue;
        WriteByte(dp, file, i);
        np::Run(dp, res::script::dp_input_write_bin, {i, frame, file});
    }
    WriteByte(dp, file, kEndOfFrame);
    // Closed and opened again in one call, so the name is not resolved again every frame.
    gm::Set(dp, "replay_out_file",
            File_BinReopen(file.Int(), gm::Get(dp, "replay_out_file_path").Str(), 2));
}

void FinishRecording(CObjectInstance* dp) {
    if (!F(dp, "replay_out")) return;
    Close(dp, gm::Get(dp, "replay_out_file"));
    const Value source = gm::Get(dp, "replay_out_file_path");
    if (!F(dp, "replay_out_started")) {
        Delete(dp, source);
    } else if (F(dp, "replay_use_part") &&
               Ext(dp, source) == gm::Get(dp, "replay_ext_part").Str()) {
        Value target = gm::Call(dp, dp, "filename_change_ext", {source, ""});
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            const bool cleared = !Exists(dp, target) || Delete(dp, target);
            if (cleared && Rename(dp, source, target)) break;
            target = NextTarget(dp, target);
        }
    }
    gm::Set(dp, "replay_out", 0);
}

void RegisterRecording(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_replay_save", Save);
    table.AddScript("qvs_Script_dp_replay_onstart", OnStart);
}

}  // namespace replay
