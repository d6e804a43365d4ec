// The replay defaults of a new controller, and the recovery at set-up of recordings an earlier
// run left unfinished: each becomes a crash file named after its last frame's minute.
#include <string>

#include "game/netplay/replay/replay.h"
#include "game/shared/game_code.h"

namespace replay {

namespace {

using np::F;

VMValue* OnCreate(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    gm::Set(self, "replay_in", 0);
    gm::Set(self, "replay_out", 0);
    gm::Set(self, "replay_ext", ".replay");
    // With this on, a recording saved as "run" is written to "run.replay.part", and
    // FinishRecording strips the last extension when the game ends.
    gm::Set(self, "replay_use_part", 1);
    gm::Set(self, "replay_ext_part", ".part");
    gm::Set(self, "replay_use_crash", 1);
    gm::Set(self, "replay_ext_crash", ".crash");
    gm::Set(self, "replay_save_default", "");
    // Headers store minutes counted from this date, 1440 being 6 November 1992, so changing it
    // would shift the dates read from existing replays.
    gm::Set(self, "replay_base_time",
            gm::Call(self, self, "date_create_datetime", {1992, 11, 5, 0, 0, 0}));
    return result;
}

std::string DatedName(CObjectInstance* dp, const Value& date) {
    std::string name;
    const char* parts[] = {"date_get_year", "date_get_month", "date_get_day", "date_get_hour",
                           "date_get_minute"};
    const char* after[] = {"-", "-", "_", "-", ""};
    // Numbers are not padded: 5 November 1992, 03:07 gives "1992-11-5_3-7.crash".
    for (int k = 0; k < 5; ++k)
        name += gm::Call(dp, dp, gm::Name(parts[k]), {date}).Str() + after[k];
    return name + gm::Get(dp, "replay_ext_crash").Str();
}

void Recover(CObjectInstance* dp, const std::string& found) {
    const std::string intermediate = found + gm::Get(dp, "replay_ext_crash").Str();
    // The added extension takes the file out of the "*.part" search, so a later set-up does not
    // pick it up again.
    if (!Rename(dp, found, intermediate)) return;
    const Value file = Open(dp, intermediate, 0);
    // Without a free handle the file waits under its intermediate name, intact.
    if (file.Real() < 0) return;
    // The header is written at the game's start, so a shorter file holds no end time to name it
    // by.
    if (Size(dp, file) < kHeaderBytes) {
        Close(dp, file);
        Delete(dp, intermediate);
        return;
    }
    Seek(dp, file, kEndTimeAt);
    const Value last = DateOf(dp, ReadU32(dp, file));
    Close(dp, file);
    // When the dated name is taken, the rename fails and the recording stays under its
    // intermediate name.
    Rename(dp, intermediate, DatedName(dp, last));
}

VMValue* OnSetup(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    if (!F(self, "replay_use_crash")) return result;
    const Value mask = Value("*" + gm::Get(self, "replay_ext_part").Str());
    // An open recording would match the mask too, so this has to run before dp_replay_save starts
    // one. An empty name ends the search.
    for (std::string found = gm::Call(self, self, "file_find_first", {mask, 0}).Str();
         !found.empty(); found = gm::Call(self, self, "file_find_next").Str())
        Recover(self, found);
    gm::Call(self, self, "file_find_close");
    return result;
}

}  // namespace

void RegisterSetup(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_replay_oncreate", OnCreate);
    table.AddScript("qvs_Script_dp_replay_onsetup", OnSetup);
}

}  // namespace replay
