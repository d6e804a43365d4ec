// Setting up a platform character (its constants, parameters, box and rest), the state-group
// test and the motion reset.
#include <utility>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

// Assignments in the order the set-up makes them; later ones copy earlier ones.
constexpr std::pair<const char*, double> kConstants[] = {
    {"STANDING", 10},       {"RUNNING", 11},   {"DUCKING", 12},       {"LOOKING_UP", 13},
    {"CLIMBING", 14},       {"JUMPING", 15},   {"FALLING", 16},       {"DYING", 17},
    {"LEFT", 18},           {"RIGHT", 19},     {"ON_GROUND", 20},     {"IN_AIR", 21},
    {"ON_LADDER", 22},      {"HANGING", 23},   {"DUCKTOHANG", 24},    {"hangCount", 0},
    {"runHeld", 0},         {"UP", 101},       {"DOWN", 102},         {"blink", 0},
    {"blinkToggle", -1},    {"invincible", 0}, {"swimming", 0},       {"kLeft", 0},
    {"kRight", 0},          {"kUp", 0},        {"kDown", 0},          {"kJump", 0},
    {"kJumpPressed", 0},    {"kAttack", 0},    {"kAttackPressed", 0}, {"kMissile", 0},
    {"kMissilePressed", 0}, {"player", 1}};

// Applied after the constants. The create event copies grav and jumpTimeTotal into
// gravityIntensity and jumpTime, so a change to either here carries over to its working copy.
// Upward values such as initialJumpAcc and departLadderYVel are negative because y grows
// downwards.
constexpr std::pair<const char*, double> kParameters[] = {{"grav", 1},
                                                          {"gravNorm", 1},
                                                          {"xVelLimit", 16},
                                                          {"yVelLimit", 10},
                                                          {"xAccLimit", 9},
                                                          {"yAccLimit", 6},
                                                          {"runAcc", 3},
                                                          {"initialJumpAcc", -2},
                                                          {"jumpTimeTotal", 10},
                                                          {"climbAcc", 0.6},
                                                          {"climbAnimSpeed", 0.4},
                                                          {"departLadderXVel", 4},
                                                          {"departLadderYVel", -4},
                                                          {"maxSlope", 4},
                                                          {"maxDownSlope", 5},
                                                          {"canRun", 1},
                                                          {"canFly", 0},
                                                          {"canFlyJump", 0},
                                                          {"flyMaxJumps", 5},
                                                          {"frictionRunningX", 0.6},
                                                          {"frictionRunningFastX", 0.98},
                                                          {"frictionClimbingX", 0.6},
                                                          {"frictionClimbingY", 0.6},
                                                          {"frictionDuckingX", 0.8},
                                                          {"frictionFlyingX", 0.99},
                                                          {"runAnimSpeed", 0.1}};

// Button marks, counters and timers that start from 0; they carry no values of their own, so a
// variable with another start belongs in one of the tables above.
constexpr const char* kCleared[] = {"jumpButtonReleased", "ladderTimer",      "jumps",
                                    "flySpeed",           "flySpeedTimer",    "flyAccTimer",
                                    "flyAcc2Timer",       "flyJumpsTimer",    "flyJumpWasPressed",
                                    "kLeftPushedSteps",   "kRightPushedSteps"};

// Takes the value as it stands at the call and makes no lasting link, so the source must be set
// first.
void Copy(CObjectInstance* self, gm::Name to, gm::Name from) {
    gm::Set(self, to, gm::Get(self, from));
}

// Builds the character in a fixed order: constants, the state and facing that copy them,
// parameters, box, the copies of parameters, cleared counters, and last the motion reset. Moving a
// Copy above its source would read a variable that is not set yet. The result is handed back
// untouched.
VMValue* CharacterCreateEvent(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                              VMValue**) {
    for (const auto& [name, value] : kConstants)
        gm::Set(self, name, value);
    // State names are variables holding numbers, so state becomes 16 here, and facing becomes 19
    // on the next line.
    Copy(self, "state", "FALLING");  // a new character starts falling
    Copy(self, "facing", "RIGHT");
    for (const auto& [name, value] : kParameters)
        gm::Set(self, name, value);
    // The starting box reaches 8 pixels above the origin; the sprite stage sets its own box at the
    // end of each step, with the top at 6.
    gm::Script(self, other, res::script::setCollisionBounds, {-5, -8, 5, 8});
    // The order matters, as each line feeds the next. All three states end up as FALLING, which is
    // what characterSprite asks for before it shows the falling pose, so a new character in the
    // air has it from the start.
    Copy(self, "statePrev", "state");
    Copy(self, "statePrevPrev", "statePrev");
    Copy(self, "gravityIntensity", "grav");
    Copy(self, "jumpTime", "jumpTimeTotal");
    for (const char* name : kCleared)
        gm::Set(self, name, 0);
    // Gives the speeds and accelerations their first values; none of the tables above holds them.
    gm::Script(self, other, res::script::makeActive);
    return result;
}

bool Equal(const Value& a, const Value& b) {
    return VMValue_Equal(a.Raw(), b.Raw());
}

// The names are looked up on the instance, so the test follows the numbers stored there. It stops
// at the first match, and an empty list gives false.
bool StateAmong(CObjectInstance* self, const Value& state, std::initializer_list<gm::Name> names) {
    for (const gm::Name& name : names)
        if (Equal(state, gm::Get(self, name))) return true;
    return false;
}

// Tells whether a state belongs to a group, returning 1 or 0. With state 11 (RUNNING) and group 20
// (ON_GROUND) the answer is 1. HANGING, DUCKTOHANG and DYING are in none of the three groups, and
// an unknown group also gives 0.
VMValue* PlatformCharacterIs(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                             VMValue** args) {
    const Value group = gm::Arg(argc, args, 0);
    // The second argument is optional; without it the character's own current state is tested.
    const Value state = argc >= 2 ? gm::Arg(argc, args, 1) : gm::Get(self, "state");
    bool member = false;
    if (Equal(group, gm::Get(self, "ON_GROUND")))
        member = StateAmong(self, state, {"RUNNING", "STANDING", "DUCKING", "LOOKING_UP"});
    else if (Equal(group, gm::Get(self, "IN_AIR")))
        member = StateAmong(self, state, {"JUMPING", "FALLING"});
    else if (Equal(group, gm::Get(self, "ON_LADDER")))
        member = StateAmong(self, state, {"CLIMBING"});
    return gm::Return(result, member ? 1 : 0);
}

// Clears motion alone: position, state and timers stay as they are, so it can be called on a
// character already in play.
VMValue* MakeActive(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    for (const gm::SNamedReal& zero :
         {gm::SNamedReal{"xVel", 0}, {"yVel", 0}, {"xAcc", 0}, {"yAcc", 0}})
        gm::Set(self, zero.name, zero.value);
    return result;
}

}  // namespace

// The strings are the names the scripts are entered under. The create event reaches makeActive
// through its script id, not by calling the function directly.
void Character_RegisterCreate(CGameCodeTable& table) {
    table.AddScript("qvs_Script_characterCreateEvent", CharacterCreateEvent);
    table.AddScript("qvs_Script_platformCharacterIs", PlatformCharacterIs);
    table.AddScript("qvs_Script_makeActive", MakeActive);
}
