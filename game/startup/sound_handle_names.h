// The 62 sound handles the game keeps in globals: the legacy file each is loaded from and the
// global that holds it, in the one order oMusic loads them and scrInit sets their volumes.
#pragma once

namespace startup {

// Pairs each sound file with the name of the global that keeps its handle, in two constant tables,
// one for music and one for effects. The tables hold only text: the handle itself is found by
// looking the global up by name, as the pause code does with its own list of tracks. Row order is
// part of the contract, because loading and volume setting both follow it.
struct SSoundHandleName {
    const char* file;
    const char* global;
};

// The global names are matched as text elsewhere: the first six are also spelled out in kTracks in
// screen_pause.cpp, so a rename here has to be made there too.
inline constexpr SSoundHandleName kMusicHandles[] = {
    {"sound/title.ogg", "musTitle"},     {"sound/cave.ogg", "musCave"},
    {"sound/lush.ogg", "musLush"},       {"sound/ice.ogg", "musIce"},
    {"sound/temple.ogg", "musTemple"},   {"sound/boss.ogg", "musBoss"},
    {"sound/victory.ogg", "musVictory"}, {"sound/credits.ogg", "musCredits"},
};

// The global cannot be worked out from the file name, since the capitals differ: bowpull.wav goes
// with sndBowPull and pfall.wav with sndPFall. Both are therefore written out.
inline constexpr SSoundHandleName kEffectHandles[] = {
    {"sound/ignite.wav", "sndIgnite"},
    {"sound/teleport.wav", "sndTeleport"},
    {"sound/jetpack.wav", "sndJetpack"},
    {"sound/whip.wav", "sndWhip"},
    {"sound/jump.wav", "sndJump"},
    {"sound/throw.wav", "sndThrow"},
    {"sound/climb1.wav", "sndClimb1"},
    {"sound/climb2.wav", "sndClimb2"},
    {"sound/shotgun.wav", "sndShotgun"},
    {"sound/bowpull.wav", "sndBowPull"},
    {"sound/steps.wav", "sndSteps"},
    {"sound/blink1.wav", "sndBlink1"},
    {"sound/blink2.wav", "sndBlink2"},
    {"sound/hit.wav", "sndHit"},
    {"sound/hurt.wav", "sndHurt"},
    {"sound/die.wav", "sndDie"},
    {"sound/coin.wav", "sndCoin"},
    {"sound/gem.wav", "sndGem"},
    {"sound/pickup.wav", "sndPickup"},
    {"sound/chestopen.wav", "sndChestOpen"},
    {"sound/push.wav", "sndPush"},
    {"sound/mattockbreak.wav", "sndMattockBreak"},
    {"sound/trap.wav", "sndTrap"},
    {"sound/click.wav", "sndClick"},
    {"sound/break.wav", "sndBreak"},
    {"sound/thud.wav", "sndThud"},
    {"sound/thump.wav", "sndThump"},
    {"sound/crunch.wav", "sndCrunch"},
    {"sound/splash.wav", "sndSplash"},
    {"sound/flame.wav", "sndFlame"},
    {"sound/explosion.wav", "sndExplosion"},
    {"sound/arrowtrap.wav", "sndArrowTrap"},
    {"sound/boing.wav", "sndBoing"},
    {"sound/damsel.wav", "sndDamsel"},
    {"sound/kiss.wav", "sndKiss"},
    {"sound/ghost.wav", "sndGhost"},
    {"sound/bat.wav", "sndBat"},
    {"sound/giantspider.wav", "sndGiantSpider"},
    {"sound/spiderjump.wav", "sndSpiderJump"},
    {"sound/frog.wav", "sndFrog"},
    {"sound/zombie.wav", "sndZombie"},
    {"sound/monkey.wav", "sndMonkey"},
    {"sound/alert.wav", "sndAlert"},
    {"sound/cavemandie.wav", "sndCavemanDie"},
    {"sound/alien.wav", "sndAlien"},
    {"sound/laser.wav", "sndLaser"},
    {"sound/lasercharge.wav", "sndLaserCharge"},
    {"sound/smallexplode.wav", "sndSmallExplode"},
    {"sound/psychic.wav", "sndPsychic"},
    {"sound/yetiyell.wav", "sndYetiYell"},
    {"sound/bigjump.wav", "sndBigJump"},
    {"sound/slam.wav", "sndSlam"},
    {"sound/pfall.wav", "sndPFall"},
    {"sound/tfall.wav", "sndTFall"},
};

// Together 8 and 54 make the 62 handles. A row added or dropped stops the build until the count
// here is changed as well.
static_assert(sizeof(kMusicHandles) / sizeof(kMusicHandles[0]) == 8);
static_assert(sizeof(kEffectHandles) / sizeof(kEffectHandles[0]) == 54);

}  // namespace startup
