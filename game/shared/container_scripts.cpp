// Opening the level's containers: a crate's item from its chain of chances, a chest's lit
// bomb or gems, and a flare crate's three flares.
#include <initializer_list>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using namespace res::object;

// Turns an opened container into instances placed at its position. Each script resolves the
// container from its first argument and creates the contents there; the chest and flare scripts
// also give what they create a velocity. Crates and flare crates then go through Vanish, which
// must come last because the earlier steps still read the container's position. A chest stays in
// the room, and its sprite records that it has been opened. Random draws decide the contents, so
// their order and number are part of the behaviour.
struct SCrateChance {
    double oneIn;
    int object;
};
// Tried in order; the first draw below 1 decides, the bomb bag is what is left.
constexpr SCrateChance kCrateChain[] = {
    {500, oJetpack}, {200, oCapePickup}, {100, oShotgun},   {100, oMattock}, {100, oTeleporter},
    {90, oGloves},   {90, oSpectacles},  {80, oWebCannon},  {80, oPistol},   {80, oMitt},
    {60, oPaste},    {60, oSpringShoes}, {60, oSpikeShoes}, {60, oMachete},  {40, oBombBox},
    {20, oCompass},  {10, oParaPickup},  {2, oRopePile},
};

bool OneIn(CObjectInstance* self, double n) {
    // random(n) gives a value from 0 up to but not including n, so it falls below 1 once in n
    // times: n of 12 gives 1 in 12.
    return Real_CompiledLt(gm::Call(self, self, "random", {n}).Real(), 1);
}

void PlayAt(CObjectInstance* self, CObjectInstance* other, const char* sound, CObjectInstance* at) {
    gm::Script(self, other, res::script::playSoundAt,
               {gm::Global(sound), gm::Get(at, "x"), gm::Get(at, "y")});
}

// The container leaves a puff behind and goes, its Destroy event run as itself.
void Vanish(CObjectInstance* container) {
    // The puff is created first, while the container's coordinates can still be read.
    gm::Call(container, container, "instance_create",
             {gm::Get(container, "x"), gm::Get(container, "y"), oPoof});
    gm::Call(container, container, "instance_destroy");
}

gm::Value CreateAt(CObjectInstance* self, CObjectInstance* other, CObjectInstance* at,
                   double object) {
    return gm::Call(self, other, "instance_create", {gm::Get(at, "x"), gm::Get(at, "y"), object});
}

VMValue* ScrCrateOpen(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                      VMValue** args) {
    CObjectInstance* crate = gm::Instance(gm::Arg(argc, args, 0).Int());
    if (!crate) return result;
    // Feeds the "CRATES OPENED" row of the statistics report, and only for levels that isRealLevel
    // accepts.
    if (gm::Script(self, other, res::script::isRealLevel).Truth()) gm::AddGlobal("totalCrates", 1);
    int object = oBombBag;
    // In the tutorial the chain is skipped without a draw, so the crate there gives the bomb bag.
    if (!Real_CompiledEq(gm::GetReal(self, "room"), res::room::rTutorial)) {
        // Each chance applies only if the earlier ones failed: the cape's true odds are 499/500 of
        // 1/200, and the rope pile takes half of the crates that get that far. Inserting or moving
        // an entry shifts the odds of those after it.
        for (const SCrateChance& chance : kCrateChain) {
            if (OneIn(self, chance.oneIn)) {
                object = chance.object;
                break;
            }
        }
    }
    const gm::Value item = CreateAt(self, other, crate, object);
    gm::Set(gm::Instance(item.Int()), "cost", 0);
    // Sound and item both take their place from the crate, so they come before Vanish.
    PlayAt(self, other, "sndPickup", crate);
    Vanish(crate);
    return gm::Return(result, item);
}

// Gems fly out from the chest's position with a random sideways speed.
void Spill(CObjectInstance* self, CObjectInstance* other, CObjectInstance* chest,
           std::initializer_list<gm::Value> kinds) {
    // Picks one of the listed kinds with equal chance.
    const double object = gm::Call(self, other, "choose", kinds).Real();
    const gm::Value gem = CreateAt(self, other, chest, object);
    CObjectInstance* made = gm::Instance(gem.Int());
    gm::Set(made, "xVel", gm::Call(self, other, "irandom_range", {-3, 3}));
    // Negative y is upward, so the gem hops out before it falls.
    gm::Set(made, "yVel", -2);
}

VMValue* ScrChestOpen(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                      VMValue** args) {
    CObjectInstance* chest = gm::Instance(gm::Arg(argc, args, 0).Int());
    // The closed sprite doubles as the "not yet opened" state. Once it is switched below, a second
    // call returns 0 and spills nothing.
    if (!chest || !Real_CompiledEq(gm::GetReal(chest, "sprite_index"), res::sprite::sChest))
        return gm::Return(result, 0);
    gm::Set(chest, "sprite_index", res::sprite::sChestOpen);
    // The chance is drawn first, whatever the level: the draw order is part of the game.
    const bool bomb = OneIn(self, 12);
    // At level 0 or below a drawn bomb is discarded and the chest gives gems as usual.
    if (bomb && Real_CompiledGt(gm::GlobalReal("currLevel"), 0)) {
        CObjectInstance* made = gm::Instance(CreateAt(self, other, chest, oBomb).Int());
        gm::Set(made, "xVel", gm::Call(self, other, "irandom_range", {-3, 3}));
        gm::Set(made, "yVel", -2);
        gm::Set(made, "sprite_index", res::sprite::sBombArmed);
        // Sets alarm 1 to fire 40 steps from now.
        gm::Set(made, "alarm", 40, 1);
        PlayAt(self, other, "sndTrap", chest);
        return gm::Return(result, 1);
    }
    PlayAt(self, other, "sndChestOpen", chest);
    // Both ends are included, so 3 or 4 small gems; the separate 1 in 4 draw below can add one big
    // gem, for 5 at most.
    const int64_t gems = Real_ToInt64(gm::Call(self, other, "irandom_range", {3, 4}).Real());
    for (int64_t k = 0; k < gems; ++k)
        Spill(self, other, chest, {oEmerald, oSapphire, oRuby});
    if (OneIn(self, 4)) Spill(self, other, chest, {oEmeraldBig, oSapphireBig, oRubyBig});
    return gm::Return(result, 1);
}

VMValue* ScrFlareOpen(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                      VMValue** args) {
    CObjectInstance* crate = gm::Instance(gm::Arg(argc, args, 0).Int());
    if (!crate) return result;
    for (int k = 0; k < 3; ++k) {
        CObjectInstance* flare = gm::Instance(CreateAt(self, other, crate, oFlare).Int());
        gm::Set(flare, "xVel", gm::Call(self, other, "irandom_range", {-3, 3}));
        // The upward speed varies from 1 to 3, unlike the gems' fixed 2, so the three flares tend
        // to spread apart.
        gm::Set(flare, "yVel", gm::Call(self, other, "irandom_range", {-3, -1}));
    }
    PlayAt(self, other, "sndPickup", crate);
    Vanish(crate);
    return result;
}

}  // namespace

void Shared_RegisterContainerScripts(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrCrateOpen", ScrCrateOpen);
    table.AddScript("qvs_Script_scrChestOpen", ScrChestOpen);
    table.AddScript("qvs_Script_scrFlareOpen", ScrFlareOpen);
}
