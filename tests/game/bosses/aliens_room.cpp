// The alien, magma and tomb lord tests' room: sounds, tallies and the harm's answer.
#include "tests/game/bosses/aliens_room.h"

namespace game_test {

// The one static is shared by all tests of the fixture, so SetUp puts it back to true each time.
bool& AliensRoom::Harmable() {
    static bool harmable = true;
    return harmable;
}

void AliensRoom::SetUp() {
    Harmable() = true;
    // Reads the flag when called, so a test can change the answer between two touches.
    StubScript("scrPlayerHarm", [](const SStubCall&) { return Harmable() ? 1.0 : 0.0; });
    StubScript("scrCreateBlood");
    StubScript("scrShake");
    BeastsRoom::SetUp();
    const char* const sounds[] = {"sndAlien", "sndLaserCharge", "sndLaser", "sndExplosion",
                                  "sndFlame", "sndPsychic",     "sndHurt"};
    // Gives the sounds the distinct handles 501 to 507, which lets Played tell them apart.
    for (int k = 0; k < 7; ++k)
        gm::SetGlobal(sounds[k], 501 + k);
    for (int kind = 15; kind <= 21; ++kind)
        gm::SetGlobal("enemyKills", 0, kind);
    for (const char* tally : {"ufos", "aliens", "alienbosses", "tomblords"})
        gm::SetGlobal(tally, 0);
    gm::SetGlobal("currLevel", 1);
}

// Compares handles, not names: sndLaser is counted as 503.
int AliensRoom::Played(const char* sound) const {
    int n = 0;
    const double handle = gm::GlobalReal(sound);
    for (double played : Sounds("playSoundAt"))
        n += played == handle;
    return n;
}

}  // namespace game_test
