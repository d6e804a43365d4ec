// Skeletal sprites in the engine: the test skeleton packed into a SPRT record and read back,
// posed for an instance frame by frame (the arm half turned after 15 frames), drawn as golden
// images, queried and changed through the skeleton builtins, collided with by points and
// rectangles, and damaged texts refused.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/code/code_compiled.h"
#include "engine/code/code_object.h"
#include "engine/form/form_layout.h"
#include "engine/object/event.h"
#include "engine/object/object_table.h"
#include "engine/object/object_type.h"
#include "engine/room/collision.h"
#include "engine/support/ds_list.h"
#include "engine/support/ds_map.h"
#include "tests/animation/skeleton_sprite_fixture.h"
#include "tests/sprite/sprite_draw_sections.h"
#include "tests/support/file_area_fixture.h"
#include "tools/formpack/texture_pages.h"

namespace {

using namespace skeleton_test;

TEST_F(SkeletonSprite, TheArmIsHalfTurnedAfterFifteenFramesAndEachFrameDrawsItsGolden) {
    const CSprite* sprite = Sprite_Data(kSkeletal);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->kind, kSpriteSkeleton);
    EXPECT_EQ(sprite->frameCount, kSkeletonFrameCount);
    ASSERT_NE(sprite->Skeleton(), nullptr);
    ASSERT_TRUE(sprite->Skeleton()->IsValid());
    ASSERT_NE(instance_->GetSkeletonAnimation(), nullptr);
    EXPECT_EQ(instance_->GetImageNumber(), 30) << "1 s at the default 30 frames a second";
    for (int frame : {0, 15, 30}) {
        Draw_Clear(0);
        instance_->imageIndex = static_cast<float>(frame);
        F_DrawSelf_Direct(instance_.get());
        CheckGolden("skeleton_frame_" + std::to_string(frame), 40, 40);
        // The loop ends where it began.
        EXPECT_NEAR(Arm().WorldRotationX(), frame == 15 ? 45 : 0, 1e-3) << frame;
    }
    // The same through the bone state builtin.
    instance_->imageIndex = 15;
    F_DrawSelf_Direct(instance_.get());
    const int map = DS_CreateMapFromPairs(0, nullptr);
    EXPECT_EQ(Real("skeleton_bone_state_get", {Text("arm"), Number(map)}), 1);
    float angle = 0;
    VMValue key = Text("worldAngle");
    const SMapEntry* entry = DS_GetMap(map)->Find(&key);
    VMValue_Free(&key);
    ASSERT_NE(entry, nullptr);
    angle = static_cast<float>(entry->value.real);
    EXPECT_NEAR(angle, 45, 1e-3);
}

// The plain draw shows the skeleton as the full draw at the default transform does, timed as
// one plain draw, not a full draw inside it.
TEST_F(SkeletonSprite, ThePlainDrawIsTheDefaultFullDrawTimedOnce) {
    CSprite* sprite = Sprite_Data(kSkeletal);
    ASSERT_NE(sprite, nullptr);
    instance_->imageIndex = 15;
    F_DrawSelf_Direct(instance_.get());  // poses the skeleton
    const auto drawn = [&](bool plain) {
        Draw_Clear(0);
        if (plain)
            sprite->DrawSimple(15, 20, 20);
        else
            sprite->Draw(15, 20, 20, 1, 1, 0, 0xFFFFFFFF, 1);
        std::vector<uint32_t> pixels;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                pixels.push_back(TargetPixel(x, y));
        return pixels;
    };
    const std::vector<uint32_t> full = drawn(false);
    ASSERT_NE(std::count(full.begin(), full.end(), full[0]), std::ptrdiff_t(full.size()));
    std::vector<uint32_t> plain;
    {
        CSpriteDrawSections sections;
        plain = drawn(true);
        EXPECT_EQ(sections.Opened(), (std::vector<int>{kSectionSpriteDrawSimple}));
    }
    EXPECT_EQ(plain, full);
}

// The start-up texture step, as the loader runs it after the walk: the skeletal sprite's frame
// count of 2147483647 must not become that many texture ids, and it still draws afterwards.
TEST_F(SkeletonSprite, TheStartUpTextureStepGivesASkeletonNeitherTextureIdsNorEntries) {
    Sprite_InitTextures();
    CSprite* hero = Sprite_Data(kSkeletal);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->frameCount, kSkeletonFrameCount);
    EXPECT_FALSE(hero->HasEntries());
    EXPECT_EQ(hero->TextureId(0), -1);
    EXPECT_EQ(hero->GetTexture(0), -1);
    EXPECT_TRUE(Sprite_Data(kStrip)->HasDataEntries());  // the page sprites keep their entries
    Draw_Clear(0);
    hero->Draw(15, 20, 20, 1, 1, 0, 0xFFFFFFFF, 1);
    GR_D3D_FlushBatch();
    int drawn = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            drawn += TargetPixel(x, y) != TargetPixel(0, 0);
    EXPECT_GT(drawn, 0);
}
TEST_F(SkeletonSprite, QueriesGiveTheValuesTheTestSkeletonImplies) {
    loader_test::CLogCapture log;
    EXPECT_DOUBLE_EQ(Real("skeleton_animation_get_duration", {Text("turn")}), 1);
    EXPECT_DOUBLE_EQ(Real("skeleton_animation_get_duration", {Text("fade")}), 0.5);
    EXPECT_DOUBLE_EQ(Real("skeleton_animation_get_duration", {Text("jump")}), 0);
    EXPECT_TRUE(log.Has("WARNING: Could not find animation \"jump\"\n"));
    EXPECT_EQ(String("skeleton_animation_get", {}), "turn");
    EXPECT_EQ(String("skeleton_skin_get", {Number(0), Number(0)}), "default");

    // Tracks: fade on track 1 beside turn, then cleared; the set_ext count message names set.
    EXPECT_EQ(Real("skeleton_animation_set_ext", {Text("fade"), Number(1)}), 1);
    EXPECT_EQ(String("skeleton_animation_get_ext", {Number(1)}), "fade");
    EXPECT_EQ(String("skeleton_animation_get", {}), "turn");
    EXPECT_EQ(Real("skeleton_animation_clear", {Number(1)}), 0);
    EXPECT_EQ(String("skeleton_animation_get_ext", {Number(1)}), "");
    EXPECT_EQ(Real("skeleton_animation_set_ext", {Text("fade")}), -1);
    EXPECT_TRUE(Reported("skeleton_animation_set: Illegal argument count"));
    instance_->imageIndex = 7;
    EXPECT_EQ(Real("skeleton_animation_set", {Text("fade")}), 1);
    EXPECT_EQ(instance_->imageIndex, 0) << "the animation starts again";
    EXPECT_EQ(instance_->GetImageNumber(), 15);
    EXPECT_EQ(Real("skeleton_animation_set", {Number(3)}), -1);
    EXPECT_TRUE(Reported("skeleton_animation_set: Illegal argument type"));
    // A track or a draw flag must be a real: an integer value is refused by the kind check.
    VMValue integer;
    VMValue_SetInt64(&integer, 1);
    EXPECT_EQ(Real("skeleton_animation_set_ext", {Text("fade"), integer}), -1);
    EXPECT_TRUE(Reported("skeleton_animation_set_ext: Illegal argument type"));
    VMValue_SetInt32(&integer, 1);
    EXPECT_EQ(Real("skeleton_collision_draw_set", {integer}), -1);
    EXPECT_TRUE(Reported("skeleton_collision_draw_set: Illegal argument type"));
    EXPECT_EQ(String("skeleton_animation_get_ext", {Number(1)}), "")
        << "the refused call set no track";

    // Slots and attachments.
    EXPECT_EQ(String("skeleton_attachment_get", {Text("hand"), Number(0)}), "blue");
    EXPECT_EQ(Real("skeleton_attachment_set", {Text("body"), Text("box")}), 1);
    EXPECT_EQ(String("skeleton_attachment_get", {Text("body"), Number(0)}), "box");
    EXPECT_EQ(Real("skeleton_attachment_set", {Text("body"), Text("nowhere")}), 1);
    EXPECT_EQ(String("skeleton_attachment_get", {Text("body"), Number(0)}), "box") << "unchanged";
    EXPECT_EQ(Real("skeleton_attachment_set", {Text("body"), Number(999)}), 1);
    EXPECT_EQ(String("skeleton_attachment_get", {Text("body"), Number(0)}), "")
        << "a sprite that does not exist empties the slot";
    EXPECT_EQ(String("skeleton_attachment_get", {Text("tail"), Number(0)}), "");

    // Bones: the arm's setup values, and the root's parent as the empty name.
    const int map = DS_CreateMapFromPairs(0, nullptr);
    EXPECT_EQ(Real("skeleton_bone_data_get", {Text("arm"), Number(map)}), 1);
    EXPECT_EQ(Real("skeleton_bone_data_get", {Text("leg"), Number(map)}), 0);
    const auto value = [&](const char* name) {
        VMValue k = Text(name);
        const SMapEntry* e = DS_GetMap(map)->Find(&k);
        VMValue_Free(&k);
        return e;
    };
    ASSERT_NE(value("length"), nullptr);
    EXPECT_DOUBLE_EQ(value("length")->value.real, 20);
    EXPECT_STREQ(value("parent")->value.str, "root");
    EXPECT_EQ(Real("skeleton_bone_state_get", {Text("arm")}), -1);
    EXPECT_TRUE(Reported("skeleton_bone_data_get: Illegal argument count"));

    // The sprite's lists.
    const int list = DS_NewListSlot(new CDS_List);
    EXPECT_EQ(Real("skeleton_animation_list", {Number(kSkeletal), Number(list)}), -1);
    EXPECT_EQ(Real("skeleton_skin_list", {Number(kSkeletal), Number(list)}), -1);
    EXPECT_EQ(Real("skeleton_slot_data", {Number(kSkeletal), Number(list)}), -1);
    const CDS_List* items = DS_GetList(list);
    ASSERT_EQ(items->Size(), 5);
    EXPECT_STREQ(items->GetItem(0)->str, "turn");
    EXPECT_STREQ(items->GetItem(1)->str, "fade");
    EXPECT_STREQ(items->GetItem(2)->str, "default");
    const CDS_KeyMap* body = DS_GetMap(static_cast<int64_t>(items->GetItem(3)->real));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Size(), 3);
    Real("skeleton_slot_data", {Number(kSkeletal), Number(-1)});
    EXPECT_TRUE(Reported("Data structure with index does not exist."));
    Real("skeleton_skin_list", {Number(3), Number(list)});
    EXPECT_TRUE(Reported("skeleton_skin_list: Sprite is not a Skeleton"));

    // An instance whose sprite is not skeletal has no state: -1 and no error.
    CodeErrorState.lastError.clear();
    instance_->SetSpriteIndex(3);
    EXPECT_EQ(instance_->GetSkeletonAnimation(), nullptr);
    EXPECT_EQ(Real("skeleton_animation_set", {Text("turn")}), -1);
    EXPECT_EQ(String("skeleton_animation_get", {}), "");
    EXPECT_TRUE(CodeErrorState.lastError.empty());
}

// Unit test of one state, posed by hand: the track advances by the frames between two poses
// of the 1 s loop (30 frames at the default speed), across the loop's end either way.
TEST_F(SkeletonSprite, PosingAdvancesTheTrackByTheFramesBetweenPosesAcrossTheLoop) {
    CSkeletonAnimationState state(*Skeleton_Of(*Sprite_Data(kGuarded)));
    int32_t box[4] = {};
    EXPECT_FALSE(state.GetBoundingBox(box, {0, 20, 20, 1, 1, 0})) << "never posed";
    struct SStep {
        int frame;
        float xscale;
        double seconds;  // the track's time after the pose
    };
    const SStep steps[] = {
        {29, 1, 29.0 / 30},  // from frame 0
        {31, 1, 31.0 / 30},  // 29 -> 31 is 2 frames over the loop's end
        {31, 1, 31.0 / 30},  // the same pose again: no time passes
        {29, 1, 59.0 / 30},  // 31 -> 29 is 28 frames, the long way round
    };
    for (const SStep& s : steps) {
        state.Update({s.frame, 20, 20, s.xscale, 1, 0}, nullptr);
        EXPECT_NEAR(state.Tracks()->GetCurrent(0)->time, s.seconds, 1e-5) << s.frame;
    }
    EXPECT_TRUE(state.GetBoundingBox(box, {29, 20, 20, 1, 1, 0}));
    // A negative scale flips the skeleton; the root bone's scale stays positive.
    state.Update({29, 20, 20, -2, 1, 0}, nullptr);
    EXPECT_TRUE(state.Skeleton()->flipX);
    EXPECT_FALSE(state.Skeleton()->flipY);
    EXPECT_FLOAT_EQ(state.Skeleton()->RootBone()->scaleX, 2);
    EXPECT_NEAR(state.Tracks()->GetCurrent(0)->time, 59.0 / 30, 1e-5) << "same frame";
}

// A skin name the skeleton does not know changes nothing: the attachment a script set stays,
// where a known skin puts the slots back to the setup pose.
TEST_F(SkeletonSprite, AnUnknownSkinKeepsTheSlotsAndAKnownOneResetsThem) {
    EXPECT_EQ(Real("skeleton_attachment_set", {Text("body"), Text("box")}), 1);
    struct SCase {
        const char* skin;
        const char* attachment;  // the body slot's afterwards
    };
    const SCase cases[] = {{"nowhere", "box"}, {"default", "red"}};
    for (const SCase& c : cases) {
        EXPECT_EQ(Real("skeleton_skin_set", {Text(c.skin)}), 1);
        EXPECT_EQ(String("skeleton_skin_get", {Number(0), Number(0)}), "default") << c.skin;
        EXPECT_EQ(String("skeleton_attachment_get", {Text("body"), Number(0)}), c.attachment)
            << c.skin;
    }
}

// Drawing poses the skeleton for its instance: the instance's Animation Update event runs at
// every pose, also one that changes nothing, and the bone it turns shows in the transforms.
TEST_F(SkeletonSprite, TheAnimationUpdateEventRunsAtEveryPoseBeforeTheTransforms) {
    static int updates;
    updates = 0;
    static const SCompiledCodeEntry kUpdate[] = {
        {"qvs_Object_oGuard_Other_58",
         [](CObjectInstance* self, CObjectInstance*) {
             ++updates;
             self->GetSkeletonAnimation()->Skeleton()->FindBone("arm")->rotation = 30;
         },
         nullptr}};
    const SCompiledCodeEntry* compiled = Code_CompiledEntry(0);
    const int compiledCount = Code_EntryCount();
    Code_SetCompiledTable(kUpdate, 1);
    const int object = Object_Add();
    Object_Lookup(object)->EventSlot(kEventOther, 58)->SetCode(new CCode(0, false), "");
    {
        CObjectInstance guard(20, 20, 100004, object, false);
        guard.SetSpriteIndex(kSkeletal);
        for (int draw = 1; draw <= 2; ++draw) {
            F_DrawSelf_Direct(&guard);  // frame 0 at (20, 20) both times
            EXPECT_EQ(updates, draw);
            const skel::Bone& arm = *guard.GetSkeletonAnimation()->Skeleton()->FindBone("arm");
            EXPECT_NEAR(arm.WorldRotationX(), 30, 1e-3) << draw;
        }
    }
    Object_Delete(object);
    Code_SetCompiledTable(compiled, compiledCount);
}

TEST_F(SkeletonSprite, APointCollidesInsideTheBoundingBoxAttachmentOnly) {
    EXPECT_EQ(Real("skeleton_attachment_set", {Text("body"), Text("box")}), 1);
    // Before any pose the sprite's own box stands; the precise test poses the skeleton.
    EXPECT_TRUE(instance_->CollisionPoint(20, 20, true));
    EXPECT_TRUE(instance_->CollisionPoint(27.5, 12.5, true));
    EXPECT_FALSE(instance_->CollisionPoint(30, 20, true));
    EXPECT_FALSE(instance_->CollisionPoint(20, 29, true));
    // Once posed, the polygons' box is the instance's box.
    EXPECT_FALSE(instance_->CollisionPoint(35, 35, false));
    EXPECT_EQ(instance_->bboxLeft, 12);
    EXPECT_EQ(instance_->bboxBottom, 28);
    // Moved and scaled with the instance.
    instance_->SetPosition(60, 20);
    instance_->SetImageXScale(2);
    EXPECT_TRUE(instance_->CollisionPoint(45, 20, true));
    EXPECT_FALSE(instance_->CollisionPoint(20, 20, true));
    instance_->SetPosition(20, 20);
    instance_->SetImageXScale(1);
    // A rectangle around the whole polygon hits by its diagonal; one beside it does not.
    EXPECT_TRUE(instance_->CollisionRectangle(0, 0, 40, 40, true));
    EXPECT_FALSE(instance_->CollisionRectangle(0, 0, 10, 40, true));
    EXPECT_TRUE(instance_->CollisionLine(0, 20, 40, 20, true));
    // Without the box attachment there are no polygons once the instance is posed again (its
    // drawing does that): the precise point test finds nothing.
    EXPECT_EQ(Real("skeleton_attachment_set", {Text("body"), Text("red")}), 1);
    F_DrawSelf_Direct(instance_.get());
    EXPECT_FALSE(instance_->CollisionPoint(20, 20, true));
}

// An instance whose sprite turns skeletal after it took it (here through a replace) has no
// state yet: its first collision test makes one and collides by the polygons, not the mask.
TEST_F(SkeletonSprite, ASpriteReplacedBySkeletonCollidesByItsPolygons) {
    CFileAreas areas;
    const std::vector<uint8_t> png = Png_Encode(skeleton_test::PageImage());
    CFileAreas::Write(areas.Program("guard.json"), GuardedSprite().skeleton->skeletonText);
    CFileAreas::Write(areas.Program("guard.atlas"), skeleton_test::kAtlasText);
    CFileAreas::Write(areas.Program("skeleton.png"), std::string(png.begin(), png.end()));
    CObjectInstance guard(20, 20, 100003, kNoObject, false);
    guard.SetSpriteIndex(kHalf);
    ASSERT_EQ(guard.skeleton, nullptr);
    ASSERT_TRUE(Sprite_Replace(kHalf, "guard.json", 1, true, false, false, true, 0, 0));
    ASSERT_EQ(Sprite_Data(kHalf)->kind, kSpriteSkeleton);
    // The replaced sprite's own box is the one pixel at the origin, which stands until the
    // first precise test poses the skeleton; the polygon spans 12 to 28 about (20, 20).
    EXPECT_TRUE(guard.CollisionPoint(20, 20, true));
    EXPECT_TRUE(guard.CollisionPoint(14, 14, true));
    EXPECT_FALSE(guard.CollisionPoint(30, 20, true));
    EXPECT_NE(guard.skeleton, nullptr);
}

TEST_F(SkeletonSprite, ACopyPlaysTheSameTracksInTheSamePose) {
    CSkeletonAnimationState* state = instance_->GetSkeletonAnimation();
    ASSERT_NE(state, nullptr);
    state->SetAnimationTrack("fade", 1);
    state->SetAttachment("body", "box");
    state->Update({12, 20, 20, 1, 1, 0}, nullptr);
    CObjectInstance copy(0, 0, 100002, kNoObject, false);
    copy.CopyFrom(*instance_, false);
    CSkeletonAnimationState* other = copy.GetSkeletonAnimation();
    ASSERT_NE(other, nullptr);
    ASSERT_NE(other, state);
    EXPECT_EQ(other->GetTrackAnimation(0), "turn");
    EXPECT_EQ(other->GetTrackAnimation(1), "fade");
    EXPECT_EQ(other->GetAttachment("body"), "box");
    EXPECT_NEAR(other->Skeleton()->FindBone("arm")->rotation, 36, 1e-3);
    EXPECT_EQ(other->Bounds().polygons.size(), 1u);
}

TEST_F(SkeletonSprite, DamagedTextsAreRefusedAndTheSpriteDrawsNothing) {
    // The packed sprite with half a skeleton text: reported, and left without a skeleton.
    EXPECT_NE(loadLog_.find("Error: the skeleton text ends early"), std::string::npos) << loadLog_;
    const CSprite* broken = Sprite_Data(kDamaged);
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->kind, kSpriteSkeleton);
    EXPECT_EQ(broken->Skeleton(), nullptr);
    instance_->SetSpriteIndex(kDamaged);
    EXPECT_EQ(instance_->GetSkeletonAnimation(), nullptr);
    EXPECT_EQ(Real("skeleton_animation_set", {Text("turn")}), -1);
    Draw_Clear(0);
    GR_D3D_FlushBatch();
    F_DrawSelf_Direct(instance_.get());
    EXPECT_EQ(Real("draw_skeleton",
                   {Number(kDamaged), Text("turn"), Text("default"), Number(0), Number(20),
                    Number(20), Number(1), Number(1), Number(0), Number(0xFFFFFF), Number(1)}),
              -1);
    int kind = -1;
    EXPECT_EQ(GR_D3D_PendingVertexCount(&kind), 0) << "nothing was drawn";

    // Records read straight: texts scrambled as the packer stores them, damaged in turn.
    const auto record = [](std::string skeleton, std::string atlas) {
        std::vector<uint8_t> bytes(skeleton.begin(), skeleton.end());
        form_layout::sprite::SkeletonScramble(bytes.data(), bytes.size(), false);
        std::vector<uint8_t> a(atlas.begin(), atlas.end());
        form_layout::sprite::SkeletonScramble(a.data(), a.size(), false);
        bytes.insert(bytes.end(), a.begin(), a.end());
        return std::make_pair(bytes, std::make_pair(skeleton.size(), atlas.size()));
    };
    const std::string skeleton = skeleton_test::kSkeletonText, atlas = skeleton_test::kAtlasText;
    const struct {
        std::string skeleton, atlas;
        const char* message;
    } cases[] = {
        {skeleton, atlas.substr(0, atlas.find("blue")), "region 'blue' not found"},
        {skeleton, "skeleton.png\n", "has no regions"},
        {skeleton.substr(0, 40), atlas, "ends early"},
        {R"({"bones": {"name": "root"}})", atlas, "bones: an array was expected"},
    };
    for (const auto& c : cases) {
        const auto [bytes, lengths] = record(c.skeleton, c.atlas);
        CSkeletonAnimationData data;
        loader_test::CLogCapture log;
        EXPECT_FALSE(data.LoadFromRecord(bytes.data(), uint32_t(lengths.first),
                                         uint32_t(lengths.second), 0, 0, 0));
        EXPECT_FALSE(data.IsValid());
        EXPECT_TRUE(log.Has("Error: ")) << c.message;
        EXPECT_NE(data.Error().find(c.message), std::string::npos) << data.Error();
    }
    const auto [bytes, lengths] = record(skeleton, atlas);
    CSkeletonAnimationData good;
    EXPECT_TRUE(good.LoadFromRecord(bytes.data(), uint32_t(lengths.first), uint32_t(lengths.second),
                                    0, 0, 0));
}

TEST_F(SkeletonSprite, FilesLoadFromTheGameFoldersAndPagesStayBesideTheirAtlas) {
    CFileAreas areas;
    const std::vector<uint8_t> png = Png_Encode(skeleton_test::PageImage());
    const std::string page(png.begin(), png.end());
    CFileAreas::Write(areas.Program("art/hero.json"), skeleton_test::kSkeletonText);
    CFileAreas::Write(areas.Program("art/hero.atlas"), skeleton_test::kAtlasText);
    CFileAreas::Write(areas.Program("art/skeleton.png"), page);
    CSprite hero;
    ASSERT_TRUE(hero.LoadFromFile(areas.Program("art/hero.json").c_str(), 1, true, true, false,
                                  true, 0, 0, false));
    EXPECT_EQ(hero.kind, kSpriteSkeleton);
    ASSERT_NE(hero.Skeleton(), nullptr);
    EXPECT_TRUE(areas.Log().find("First region name: red, x: 0, y: 0\n") != std::string::npos);
    EXPECT_TRUE(areas.Log().find("First page name: skeleton.png, size: 32, 16\n") !=
                std::string::npos);
    EXPECT_TRUE(areas.Log().find("Default skin name: default\n") != std::string::npos);
    const auto* red = static_cast<const skel::RegionAttachment*>(
        Skeleton_Of(hero)->Data()->defaultSkin->Get(0, "red"));
    ASSERT_NE(red, nullptr);
    ASSERT_NE(red->region, nullptr);
    EXPECT_GE(red->region->page->texture, 0) << "the page was read beside the atlas";

    // A page named outside the atlas's folder is refused; the skeleton still loads, untextured.
    CFileAreas::Write(areas.Root("secret.png"), page);
    CFileAreas::Write(areas.Program("art/away.json"), skeleton_test::kSkeletonText);
    for (const char* name : {"../../secret.png", "/etc/secret.png"}) {
        std::string atlas = skeleton_test::kAtlasText;
        atlas.replace(0, std::strlen("skeleton.png"), name);
        CFileAreas::Write(areas.Program("art/away.atlas"), atlas);
        areas.ClearLog();
        CSprite away;
        ASSERT_TRUE(away.LoadFromFile(areas.Program("art/away.json").c_str(), 1, true, true, false,
                                      true, 0, 0, false));
        EXPECT_NE(areas.Log().find("refused"), std::string::npos) << name;
        EXPECT_EQ(Skeleton_Of(away)->Data()->bones.size(), 2u);
    }

    // A skeleton file that does not read is reported and then tried as an image, which fails.
    CFileAreas::Write(areas.Program("art/bad.json"), "{\"bones\": [");
    CFileAreas::Write(areas.Program("art/bad.atlas"), skeleton_test::kAtlasText);
    areas.ClearLog();
    CSprite bad;
    EXPECT_FALSE(bad.LoadFromFile(areas.Program("art/bad.json").c_str(), 1, true, true, false, true,
                                  0, 0, false));
    EXPECT_NE(areas.Log().find("Error: the skeleton text ends early"), std::string::npos)
        << areas.Log();
    EXPECT_NE(bad.kind, kSpriteSkeleton);

    // Without its atlas a skeleton file fails to load without a word of its own.
    CFileAreas::Write(areas.Program("art/lost.json"), skeleton_test::kSkeletonText);
    areas.ClearLog();
    CSprite lost;
    EXPECT_FALSE(lost.LoadFromFile(areas.Program("art/lost.json").c_str(), 1, true, true, false,
                                   true, 0, 0, false));
    EXPECT_EQ(areas.Log().find("Error: "), std::string::npos) << areas.Log();
    EXPECT_NE(lost.kind, kSpriteSkeleton);
}

}  // namespace
