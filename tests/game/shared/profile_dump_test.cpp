// The profile dump of a busy room: every engine section with a site is listed with calls,
// and the sections that only have names are not.
#include <sstream>
#include <string>

#include "engine/debug/profiler.h"
#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "tests/game/game_harness.h"

namespace game_test {
namespace {

// A spare object is turned into a probe whose events keep the engine's sections busy while the
// profiler counts them. The events are registered first, because their indices go into the edited
// game's object table. The game then runs five frames in a plain room and five in a physics room,
// and the dump is written, read back and searched for each section's name.
constexpr int kProbe = res::object::oReserved460;

// Sets alarm 0 to one step, and starts a particle system and a sound so that those parts of the
// engine have work as well.
void ProbeCreate(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "alarm", 1, 0);
    gm::Call(self, self, "part_system_create");
    gm::Call(self, self, "audio_play_sound", {res::sound::snd_coin, 0, 0});
}
// An alarm runs out once, so it is set again here to fire in every frame.
void ProbeAlarm(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "alarm", 1, 0);
}
// Half a pixel per step keeps the probes moving.
void ProbeStep(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "x", gm::GetReal(self, "x") + 0.5);
}
// Does nothing, but having the event makes the engine dispatch it.
void ProbeQuiet(CObjectInstance*, CObjectInstance*) {}
void ProbeDraw(CObjectInstance* self, CObjectInstance*) {
    gm::Call(self, self, "draw_self");
    gm::Call(self, self, "draw_sprite", {res::sprite::sExplosion, 0, 0, 0});
    gm::Call(self, self, "draw_text", {0, 0, "profiled"});
}

// Calls per frame of the dump's line "[name]"; -1 when the line is missing.
double CallsPerFrame(const std::string& dump, const std::string& name) {
    std::istringstream lines(dump);
    std::string line;
    while (std::getline(lines, line)) {
        // Tests for a prefix; the closing bracket and space keep a name from matching a longer one
        // that begins alike.
        if (line.rfind("[" + name + "] ", 0) != 0) continue;
        // The calls per frame are the last number on the line, after the final space.
        return std::stod(line.substr(line.find_last_of(' ') + 1));
    }
    return -1;
}

class ProfileDump : public GameHarness {};

TEST_F(ProfileDump, EverySectionWithASiteIsListedAndTheNamedOnesAreNot) {
    const int create = AddEvent("test_oProfiled_Create", ProbeCreate);
    const int alarm = AddEvent("test_oProfiled_Alarm", ProbeAlarm);
    const int step = AddEvent("test_oProfiled_Step", ProbeStep);
    const int quiet = AddEvent("test_oProfiled_Quiet", ProbeQuiet);
    const int draw = AddEvent("test_oProfiled_Draw", ProbeDraw);
    int physicsRoom = -1;
    StartEdited([&](SPackGame& game) {
        SPackObject& probe = game.objects[size_t(kProbe)];
        probe.name = "oProfiled";
        probe.sprite = res::sprite::sExplosion;  // a precise mask
        probe.visible = true;
        // Each entry is event type, subtype and registered index. For the collision event, type 4,
        // the subtype is the other object: the probe itself, which is why two stand 4 px apart.
        probe.events = {{0, 0, create}, {2, 0, alarm}, {3, 0, step}, {4, kProbe, quiet},
                        {6, 3, quiet},  {7, 0, quiet}, {8, 0, draw}};
        SPackRoom room;
        // The index must equal the room's place in the list, so it is taken just before the room
        // is added.
        room.index = int(game.rooms.size());
        room.name = "rProfiled";
        room.width = 320;
        room.height = 240;
        room.instances = {{0, 0, res::object::dp, 200000},
                          {100, 100, kProbe, 200001},
                          {104, 100, kProbe, 200002}};
        game.rooms.push_back(room);
        // First in the order, so the game starts in this room.
        game.header.roomOrder.insert(game.header.roomOrder.begin(), room.index);
        // The list holds a copy by now, so the same variable is changed into the second room and
        // keeps its size. The index also goes to physicsRoom for the later room_goto.
        room.index = physicsRoom = int(game.rooms.size());
        room.name = "rProfiledPhysics";
        room.physicsWorld = true;
        room.instances = {{100, 100, kProbe, 200011}, {104, 100, kProbe, 200012}};
        game.rooms.push_back(room);
        game.header.roomOrder.push_back(room.index);
    });
    // Motion and collisions run in the plain room, the world's update in the physics one.
    Profiler::Init("profile.txt", 0);
    Frames(5);
    Call("room_goto", {double(physicsRoom)});
    Frames(5);
    // The file has to be written before ReadSaved can fetch it.
    Profiler::FinalDump();
    const std::string dump = ReadSaved("profile.txt");
    Profiler::Free();
    ASSERT_NE(dump.find("Frame Count:"), std::string::npos) << dump;
    for (int section = 0; section < kProfileSectionCount; ++section) {
        const std::string name = kProfileSectionNames[section];
        // These positions follow the order of kProfileSectionNames; moving or inserting a section
        // there means changing them too.
        const bool unopened = section == 18 || section == 19 || (section >= 22 && section <= 24);
        if (unopened)
            EXPECT_EQ(CallsPerFrame(dump, name), -1) << name << "\n" << dump;
        else
            EXPECT_GT(CallsPerFrame(dump, name), 0) << name << "\n" << dump;
    }
}

}  // namespace
}  // namespace game_test
