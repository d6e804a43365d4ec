// Trees: trunk pieces, branches and leaves that hold each other up, so a felled trunk brings
// down what it carried as soon as a view comes near; and the editor's three static look-alikes.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/instance_seen.h"
#include "game/shared/runtime.h"
#include "game/terrain/feature_debris.h"

namespace {

using namespace res::object;
using namespace res::sprite;

// The two trailing false flags ask for a bounding-box test, not a precise one, and leave the
// caller itself among the possible hits, so an offset must reach outside the caller's own box to
// tell anything about a neighbour.
bool At(CObjectInstance* self, CObjectInstance* other, double dx, double dy, int object) {
    return gm::Call(
               self, other, "collision_point",
               {gm::GetReal(self, "x") + dx, gm::GetReal(self, "y") + dy, object, false, false})
        .Truth();
}

// Trunks and leaves count alike here, so leaves can lean on other leaves; branches call At
// directly and accept a trunk alone.
bool TreeAt(CObjectInstance* self, CObjectInstance* other, double dx) {
    return At(self, other, dx, 0, oTree) || At(self, other, dx, 0, oLeaves);
}

bool Seen(CObjectInstance* self, CObjectInstance* other) {
    return Shared_Seen(self, other, 16);
}

void Destroy(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "instance_destroy");
}

int Sprite(CObjectInstance* self) {
    return gm::Get(self, "sprite_index").Int();
}

// The parent's Create runs first, so the two values set here win over whatever it stored under the
// same names.
void TrunkFields(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "type", "Tree");
    gm::Set(self, "burning", 0);
}

void TreeCreate(CObjectInstance* self, CObjectInstance* other) {
    TrunkFields(self, other);
    // Alarm 0 runs TreePrune two steps later, which keeps the terrain test out of the creation
    // step, when neighbours may not exist yet.
    gm::Set(self, "alarm", 2, 0);
}

// A trunk grown up against the jungle terrain is cut off there.
void TreePrune(CObjectInstance* self, CObjectInstance* other) {
    // A trunk at (160, 96) looks at (144, 80), (176, 80) and (160, 80); a single hit is enough.
    if (At(self, other, -16, -16, oLush) || At(self, other, 16, -16, oLush) ||
        At(self, other, 0, -16, oLush))
        Destroy(self, other);
}

// Any solid below holds a trunk piece up, another trunk piece or a push block alike.
void TreeStep(CObjectInstance* self, CObjectInstance* other) {
    // The view test comes first, so an unseen piece stays up even without support. The fall climbs
    // link by link: once the piece at y 80 is gone, the one at y 64 finds nothing 16 below it and
    // goes in its own step.
    if (Seen(self, other) && !At(self, other, 0, 16, oSolid)) Destroy(self, other);
}

void TreeDestroy(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    if (!Terrain_CleanRemoval(self)) Terrain_RubbleBurst(self, other, -1, -1);
}

void LeavesCreate(CObjectInstance* self, CObjectInstance* other) {
    const bool cemetery = gm::Global("cemetary").Truth();
    if (cemetery) gm::Set(self, "sprite_index", sLeavesDead);
    // Only a neighbour that already exists at creation counts. The sprite chosen here doubles as
    // state: LeavesStep reads from it which side has to hold.
    if (TreeAt(self, other, -16))
        gm::Set(self, "sprite_index", cemetery ? sLeavesDeadR : sLeavesRight);
}

void LeavesStep(CObjectInstance* self, CObjectInstance* other) {
    const bool left = TreeAt(self, other, -16), right = TreeAt(self, other, 16);
    // Promotion comes before the view test and before the sprite is read, and nothing here undoes
    // it: if the right neighbour later vanishes, held becomes false and the leaves fall although
    // the left one remains.
    if (left && right) gm::Set(self, "sprite_index", sLeavesTop);
    if (!Seen(self, other)) return;
    const int sprite = Sprite(self);
    // A sprite outside the five tested below keeps this true, so such leaves are not destroyed
    // here.
    bool held = true;
    if (sprite == sLeavesTop)
        held = left && right;
    else if (sprite == sLeaves || sprite == sLeavesDead)
        held = right;
    else if (sprite == sLeavesRight || sprite == sLeavesDeadR)
        held = left;
    if (!held) Destroy(self, other);
}

void LeavesDestroy(CObjectInstance* self, CObjectInstance* other) {
    const int sprite = Sprite(self);
    if (sprite == sLeavesDead || sprite == sLeavesDeadR) return;
    Terrain_CreateJittered(self, other, oLeaf);
    Terrain_CreateJittered(self, other, oLeaf);
}

void BranchCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    if (gm::Global("cemetary").Truth()) gm::Set(self, "sprite_index", sTreeBranchDeadR);
}

void BranchStep(CObjectInstance* self, CObjectInstance* other) {
    // A trunk on either side is enough, so a branch between two trunks falls only after both are
    // gone.
    if (Seen(self, other) && !At(self, other, -16, 0, oTree) && !At(self, other, 16, 0, oTree))
        Destroy(self, other);
}

void BranchDestroy(CObjectInstance* self, CObjectInstance* other) {
    const int sprite = Sprite(self);
    // Both dead sprites end without a leaf, although BranchCreate assigns only the R one.
    if (sprite == sTreeBranchDeadL || sprite == sTreeBranchDeadR) return;
    Terrain_CreateJittered(self, other, oLeaf);
}

// The editor's pieces: set up once, they never check their support.
void TreeTileCreate(CObjectInstance* self, CObjectInstance* other) {
    TrunkFields(self, other);
}

void LeavesTileCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "type", "Tree Leaves");
    if (At(self, other, -16, 0, oTree)) gm::Set(self, "sprite_index", sLeavesRight);
}

void BranchTileCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "type", "Tree Branch");
}

}  // namespace

void Terrain_RegisterTrees(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oTree_Create_0", TreeCreate);
    table.AddEvent("qvs_Object_oTree_Alarm_0", TreePrune);
    table.AddEvent("qvs_Object_oTree_Step_0", TreeStep);
    table.AddEvent("qvs_Object_oTree_Destroy_0", TreeDestroy);
    table.AddEvent("qvs_Object_oLeaves_Create_0", LeavesCreate);
    table.AddEvent("qvs_Object_oLeaves_Step_0", LeavesStep);
    table.AddEvent("qvs_Object_oLeaves_Destroy_0", LeavesDestroy);
    table.AddEvent("qvs_Object_oTreeBranch_Create_0", BranchCreate);
    table.AddEvent("qvs_Object_oTreeBranch_Step_0", BranchStep);
    table.AddEvent("qvs_Object_oTreeBranch_Destroy_0", BranchDestroy);
    // The three tile objects get a Create handler and no Step, which is what keeps them standing
    // without support.
    table.AddEvent("qvs_Object_oTreeTile_Create_0", TreeTileCreate);
    table.AddEvent("qvs_Object_oLeavesTile_Create_0", LeavesTileCreate);
    table.AddEvent("qvs_Object_oTreeBranchTile_Create_0", BranchTileCreate);
}
