// The replay file's fixed header and slot table: the check a reader makes of the first 16
// bytes, and the header and slot table a recording starts with.
#include <string>
#include <utility>
#include <vector>

#include "game/netplay/replay/replay.h"
#include "game/shared/game_code.h"

namespace replay {

namespace {

constexpr int kMagic[8] = {0, 'r', 'e', 'p', 'l', 'a', 'y', 0};

VMValue* CheckHeader(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                     VMValue** args) {
    const Value file = gm::Arg(argc, args, 0);
    if (Size(self, file) < kHeaderBytes) return gm::Return(result, -2);
    for (int expected : kMagic)
        if (!Real_CompiledEq(ReadByte(self, file), expected)) return gm::Return(result, -2);
    if (ReadU32(self, file) != Low32(np::R(self, "game_id"))) {
        ReadU32(self, file);
        return gm::Return(result, -3);
    }
    if (ReadU32(self, file) != Low32(np::R(self, "game_version"))) return gm::Return(result, -4);
    return gm::Return(result, 1);
}

}  // namespace

// The slot table's machine numbers: local slots 0, empty 255, the others 1, 2 ... by their
// (address, port) in the order first met.
void WriteHeader(CObjectInstance* dp, const Value& file) {
    for (int byte : kMagic)
        WriteByte(dp, file, byte);
    WriteU32(dp, file, gm::Get(dp, "game_id"));
    WriteU32(dp, file, gm::Get(dp, "game_version"));
    WriteU32(dp, file, 0);
    const double now = MinutesNow(dp);
    WriteU32(dp, file, now);
    WriteU32(dp, file, now);
    WriteU32(dp, file, gm::Get(dp, "seed"));
    WriteByte(dp, file, gm::Get(dp, "players"));
    std::vector<double> ports;
    for (int i = 0; Real_CompiledLt(i, np::R(dp, "players")); ++i) {
        if (!np::Flag(np::AtR(dp, "p_active", i))) {
            WriteByte(dp, file, kEmptySlot);
            continue;
        }
        if (np::Flag(np::AtR(dp, "p_local", i))) {
            WriteByte(dp, file, 0);
            continue;
        }
        const Value ip = np::At(dp, "p_ip", i);
        const double port = np::AtR(dp, "p_port", i);
        size_t j = 0;
        while (j < ports.size() &&
               !(VMValue_Equal(np::At(dp, "remote_ip", int(j)).Raw(), ip.Raw()) &&
                 Real_CompiledEq(ports[j], port)))
            ++j;
        if (j == ports.size()) {
            np::Put(dp, "remote_ip", ip, int(j));
            ports.push_back(port);
        }
        WriteByte(dp, file, double(j + 1));
    }
}

void RegisterFormat(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_replay_check_header", CheckHeader);
}

}  // namespace replay
