// The table of the 84 tile codes: editor object and sprite, play placement, cursor sprite.
#include "game/editor/tile_codes.h"
#include "game/resource_index.h"

namespace {

namespace o = res::object;
namespace s = res::sprite;
using enum ETilePlay;

// Marks a row whose editor object keeps the sprite it was created with. CreateTile writes
// sprite_index only for values of 0 and up, so the marker must stay negative. Rows with a real
// sprite are those where the object's own picture is not enough: '|' and 'x' both place oTreeTile,
// and only sTreeTop tells the second apart.
constexpr int kOwn = -1;

// Fields follow STileCode: code, editor object, editor sprite, placement, play object, offset,
// cursor sprite. kCorner ignores the offset; kCentred and kItem place at x + 8, y + offset, so '$'
// in the cell at (32, 48) becomes a gold bar at (40, 60). For kSpecial, PlaySpecial picks by the
// code character and reads the play object and offset only for 'r' and 'j'; changing them in the
// other special rows has no effect in play. A new kSpecial row also needs its own case there,
// because the default builds the mega mouth's pool.
const STileCode kCodes[] = {
    // Blocks.
    {'@', o::oEntrance, kOwn, kCorner, o::oEntrance, 0, s::sEntrance},
    {'X', o::oExit, kOwn, kCorner, o::oExit, 0, s::sExit},
    {'I', o::oMsgSign, kOwn, kCorner, o::oMsgSign, 0, s::sMsgSign},
    {'1', o::oBrick, s::sBrick, kCorner, o::oBrick, 0, s::sBrick},
    {'2', o::oLush, s::sLush, kCorner, o::oLush, 0, s::sLush},
    {'w', o::oWaterTile, kOwn, kCorner, o::oWaterSwim, 0, s::sWater},
    {'3', o::oDark, s::sDark, kCorner, o::oDark, 0, s::sDark},
    {'i', o::oIceTile, kOwn, kSpecial, o::oIce, 0, s::sIce},
    {'d', o::oDarkFall, kOwn, kCorner, o::oDarkFall, 0, s::sDarkFall},
    {'4', o::oTemple, s::sTemple, kCorner, o::oTemple, 0, s::sTemple},
    {'l', o::oLavaTile, kOwn, kCorner, o::oLava, 0, s::sLava},
    {'L', o::oLadderOrange, kOwn, kCorner, o::oLadderOrange, 0, s::sLadder},
    {'P', o::oLadderTop, kOwn, kCorner, o::oLadderTop, 0, s::sLadderTop},
    {'v', o::oVine, kOwn, kCorner, o::oVine, 0, s::sVine},
    {'t', o::oVineTop, kOwn, kCorner, o::oVineTop, 0, s::sVineTop},
    {'|', o::oTreeTile, kOwn, kCorner, o::oTree, 0, s::sTreeTrunk},
    {'x', o::oTreeTile, s::sTreeTop, kCorner, o::oTree, 0, s::sTreeTop},
    {')', o::oLeavesTile, kOwn, kCorner, o::oLeaves, 0, s::sLeaves},
    {'q', o::oTreeBranchTile, kOwn, kCorner, o::oTreeBranch, 0, s::sTreeBranchLeft},
    {'B', o::oBlock, kOwn, kCorner, o::oPushBlock, 0, s::sBlock},
    {'&', o::oWebTile, kOwn, kCorner, o::oWeb, 0, s::sWeb},
    {'r', o::oRockTile, kOwn, kSpecial, o::oRock, 12, s::sRockTile},
    {'j', o::oJarTile, kOwn, kSpecial, o::oJar, 10, s::sJarTile},
    {'k', o::oBonesTile, kOwn, kSpecial, o::oBones, 0, s::sFakeBonesLeft},
    // Enemies.
    {'b', o::oBatTile, kOwn, kCorner, o::oBat, 0, s::sBatLeft},
    {'n', o::oSnakeTile, kOwn, kCorner, o::oSnake, 0, s::sSnakeLeft},
    {'s', o::oSpiderTile, kOwn, kCorner, o::oSpiderHang, 0, s::sSpider},
    {'S', o::oGiantSpiderTile, kOwn, kCorner, o::oGiantSpiderHang, 0, s::sGiantSpiderHang},
    {'K', o::oSkeletonTile, kOwn, kCorner, o::oSkeleton, 0, s::sSkeletonLeft},
    {'h', o::oCavemanTile, kOwn, kCorner, o::oCaveman, 0, s::sCavemanLeft},
    {'!', o::oShopkeeperTile, kOwn, kSpecial, o::oShopkeeper, 0, s::sShopLeftIco},
    {'f', o::oFrogTile, kOwn, kCorner, o::oFrog, 0, s::sFrogLeft},
    {'F', o::oFireFrogTile, kOwn, kCorner, o::oFireFrog, 0, s::sFireFrogLeft},
    {'z', o::oZombieTile, kOwn, kCorner, o::oZombie, 0, s::sZombieLeft},
    {'A', o::oVampireTile, kOwn, kCorner, o::oVampire, 0, s::sVampireLeft},
    {'p', o::oPiranhaTile, kOwn, kSpecial, o::oPiranha, 0, s::sPiranhaTile},
    {'{', o::oMegaMouthTile, kOwn, kSpecial, o::oJaws, 0, s::sMegaMouthTile},
    {'M', o::oManTrapTile, kOwn, kCorner, o::oManTrap, 0, s::sManTrapLeft},
    {'m', o::oMonkeyTile, kOwn, kCorner, o::oMonkey, 0, s::sMonkeyLeft},
    {'y', o::oYetiTile, kOwn, kCorner, o::oYeti, 0, s::sYetiLeft},
    {'Y', o::oYetiKingTile, kOwn, kCorner, o::oYetiKing, 0, s::sYetiKingLeft},
    {'a', o::oAlienTile, kOwn, kCorner, o::oAlien, 0, s::sAlien},
    {'U', o::oUFOTile, kOwn, kCorner, o::oUFO, 0, s::sUFO},
    {'E', o::oAlienBossTile, kOwn, kCorner, o::oAlienBoss, 0, s::sAlienBoss},
    {'H', o::oHawkmanTile, kOwn, kCorner, o::oHawkman, 0, s::sHawkLeft},
    {'T', o::oTombLordTile, kOwn, kCorner, o::oTombLord, 0, s::sTombLordLeft},
    // Traps.
    {'^', o::oSpikes, kOwn, kCorner, o::oSpikes, 0, s::sSpikes},
    {'<', o::oArrowTrapLeft, kOwn, kCorner, o::oArrowTrapLeft, 0, s::sArrowTrapLeft},
    {'>', o::oArrowTrapRight, kOwn, kCorner, o::oArrowTrapRight, 0, s::sArrowTrapRight},
    {']', o::oSpearTrapTileTop, kOwn, kCorner, o::oSpearTrapTop, 0, s::sSpearTrap1},
    {'[', o::oSpearTrapTileBot, kOwn, kCorner, o::oSpearTrapBottom, 0, s::sSpearTrap2},
    {'_', o::oSpringTrapTile, kOwn, kCorner, o::oSpringTrap, 0, s::sSpringTrap},
    {'+', o::oSmashTrapTile, kOwn, kCorner, o::oSmashTrap, 0, s::sSmashTrap},
    // Treasure, containers, the damsel and the pick-ups.
    {'$', o::oGoldBarTile, kOwn, kCentred, o::oGoldBar, 12, s::sGoldBarTile},
    {'*', o::oGoldBarsTile, kOwn, kCentred, o::oGoldBars, 8, s::sGoldBarsTile},
    {'#', o::oGoldIdolTile, kOwn, kCentred, o::oGoldIdol, 12, s::sGoldIdolTile},
    {'O', o::oCrystalSkullTile, kOwn, kCentred, o::oCrystalSkull, 12, s::sCrystalSkullTile},
    {'5', o::oEmeraldBigTile, kOwn, kCentred, o::oEmeraldBig, 12, s::sEmeraldBigTile},
    {'6', o::oSapphireBigTile, kOwn, kCentred, o::oSapphireBig, 12, s::sSapphireBigTile},
    {'7', o::oRubyBigTile, kOwn, kCentred, o::oRubyBig, 12, s::sRubyBigTile},
    {'8', o::oDiamondTile, kOwn, kCentred, o::oDiamond, 12, s::sDiamondTile},
    {'c', o::oChestTile, kOwn, kCentred, o::oChest, 8, s::sChestTile},
    {'C', o::oCrateTile, kOwn, kCentred, o::oCrate, 8, s::sCrateTile},
    {'D', o::oDamselTile, kOwn, kCentred, o::oDamsel, 8, s::sDamselLeftIco},
    {'.', o::oBombBagTile, kOwn, kItem, o::oBombBag, 10, s::sBombBagTile},
    {':', o::oBombBoxTile, kOwn, kItem, o::oBombBox, 8, s::sBombBoxTile},
    {'u', o::oBombPasteTile, kOwn, kItem, o::oPaste, 10, s::sBombPasteTile},
    {'R', o::oRopePileTile, kOwn, kItem, o::oRopePile, 11, s::sRopePileTile},
    {'`', o::oParachuteTile, kOwn, kItem, o::oParaPickup, 10, s::sParachuteTile},
    {'o', o::oCompassTile, kOwn, kItem, o::oCompass, 10, s::sCompassTile},
    {'/', o::oMacheteTile, kOwn, kItem, o::oMachete, 12, s::sMacheteTile},
    {'~', o::oSpringShoesTile, kOwn, kItem, o::oSpringShoes, 10, s::sSpringShoesTile},
    {'V', o::oSpikeShoesTile, kOwn, kItem, o::oSpikeShoes, 10, s::sSpikeShoesTile},
    {'}', o::oBowTile, kOwn, kItem, o::oBow, 12, s::sBowTile},
    {'-', o::oPistolTile, kOwn, kItem, o::oPistol, 12, s::sPistolTile},
    {'=', o::oShotgunTile, kOwn, kItem, o::oShotgun, 12, s::sShotgunTile},
    {'W', o::oWebCannonTile, kOwn, kItem, o::oWebCannon, 12, s::sWebCannonTile},
    {'%', o::oSpectaclesTile, kOwn, kItem, o::oSpectacles, 10, s::sSpectaclesTile},
    {'G', o::oGlovesTile, kOwn, kItem, o::oGloves, 8, s::sGlovesTile},
    {'g', o::oMittTile, kOwn, kItem, o::oMitt, 8, s::sMittTile},
    {'?', o::oTeleporterTile, kOwn, kItem, o::oTeleporter, 12, s::sTeleporterTile},
    {'(', o::oMattockTile, kOwn, kItem, o::oMattock, 10, s::sMattockTile},
    {'\\', o::oCapeTile, kOwn, kItem, o::oCapePickup, 10, s::sCapeTile},
    // The editor offers the jetpack, so in play it lies as a free pick-up like the others.
    {'J', o::oJetpackTile, kOwn, kItem, o::oJetpack, 10, s::sJetpackTile},
};

}  // namespace

// Returns a pointer into the constant table, valid for the whole run and not to be freed. Both
// tile scripts depend on the null result: CreateTile has already cleared the cell by then and so
// leaves it empty, while CreateTileObj creates nothing.
const STileCode* TileCode_Find(const gm::Value& code) {
    // Numbers are turned away rather than converted, so a cell holding the number 1 is not the
    // brick code "1". The check also comes before Text(), which is then asked only of strings.
    if (!code.IsString()) return nullptr;
    const char* text = code.Text();
    // The order matters: for an empty string the first test already ends the check, so the byte
    // after the terminator is not read. The second test refuses longer strings, so "ab" does not
    // pass as 'b' or as 'a'.
    if (text[0] == 0 || text[1] != 0) return nullptr;
    // The match is exact and case-sensitive: 's' is the hanging spider and 'S' the giant one. The
    // first hit wins, so codes must stay unique; a second row with the same character would never
    // be reached.
    for (const STileCode& entry : kCodes)
        if (entry.code == text[0]) return &entry;
    // Single characters without a row end here, '0' among them, and count as an empty cell.
    return nullptr;
}
