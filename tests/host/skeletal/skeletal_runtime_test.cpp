// The skeletal runtime on its own: damaged skeleton and atlas texts refused with a message,
// rotated atlas regions, world transforms with inheritance and flips, curves, timelines,
// mixing between animations, draw order, events, and attachment vertices.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/host/skeletal/skeletal.h"
#include "tests/animation/skeleton_fixture.h"

namespace {

using skeleton_test::kAtlasText;
using skeleton_test::kSkeletonText;

// Owns the atlas that skeleton texts are read against, and the message of the latest read. The
// reader gets a raw pointer to the atlas. Locals of a test body are destroyed before the fixture,
// so the atlas outlives the skeletons and data made there.
class SkeletalRuntime : public ::testing::Test {
protected:
    // The y direction is set through a free function and outlives a test, so it is put to false
    // both before and after each one. WorldTransformsInheritAndFlip ends with it on, and a failed
    // ASSERT may leave a test half way.
    void SetUp() override {
        skel::SetHost({});
        skel::SetYDown(false);
        // The length is passed apart from the text, so FromText is told where the text ends and
        // can be given one that is cut short.
        atlas_ = skel::Atlas::FromText(kAtlasText, std::strlen(kAtlasText), "", &error_);
        ASSERT_TRUE(atlas_) << error_;
    }
    void TearDown() override { skel::SetYDown(false); }

    // Uses a fresh reader for each text and copies its message whether the read worked or not.
    // error_ therefore speaks only of the latest call, and is empty after a good read.
    std::unique_ptr<skel::SkeletonData> Read(const std::string& text) {
        skel::SkeletonJson json(atlas_.get());
        auto data = json.ReadText(text.data(), text.size());
        error_ = json.Error();
        return data;
    }
    // The text with its first `from` put as `to`.
    static std::string Replace(std::string text, const std::string& from, const std::string& to) {
        // A missing `from` is reported here, yet the text still comes back unchanged. ASSERT
        // cannot be used in a function that returns a value, so the replacement is guarded by
        // hand.
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    }

    // The test skeleton with one more member in its top object.
    static std::string With(const std::string& member) {
        // The last '}' of the text is taken as the end of the top object, and the member goes in
        // just before it with a leading comma. The object must therefore hold a member already, or
        // the comma would make it malformed.
        std::string text = kSkeletonText;
        text.insert(text.rfind('}'), "," + member);
        return text;
    }

    std::unique_ptr<skel::Atlas> atlas_;
    std::string error_;
};

TEST_F(SkeletalRuntime, DamagedSkeletonTextsAreRefusedWithAMessage) {
    const std::string whole = kSkeletonText;
    // Each message is a fragment looked for inside the error, not the whole of it. In the mesh
    // cases six UV numbers make three vertices, 0 to 2, so triangle index 3 names none. Five
    // vertex numbers do not match the six UV numbers, and the refusal speaks of weighted data
    // instead of plain coordinates. Cutting one character from the whole text gives "ends early"
    // because that character closes the top object.
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"", "empty"},
        {whole.substr(0, whole.size() / 2), "ends early"},
        {whole.substr(0, whole.size() - 1), "ends early"},
        {whole + " }", "runs on"},
        {"[1, 2]", "an object was expected"},
        {R"({"bones": 3})", "bones: an array was expected"},
        {R"({"bones": []})", "needs a bone"},
        {R"({"bones": [{"name": 7}]})", "'name' must be a string"},
        {R"({"bones": [{"name": "a", "x": "1"}]})", "'x' must be a number"},
        {R"({"bones": [{"name": "a", "parent": "b"}]})", "parent bone 'b' not found"},
        {R"({"bones": [{"name": "a", "inheritScale": 1}]})",
         "'inheritScale' must be true or false"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "z"}]})",
         "bone 'z' not found"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "fff"}]})",
         "eight hex digits"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"default": {"s": {"x": {"type": "spline"}}}}})",
         "unknown attachment type"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"default": {"s": {"nothere": {}}}}})",
         "region 'nothere' not found"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"default": {"s": {"b": {"type": "boundingbox", "vertices": [0, 0, 1]}}}}})",
         "three or more"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"default": {"s": {"red": {"type": "mesh", "uvs": [0, 0, 1, 0, 1, 1],
             "vertices": [0, 0, 1, 0, 1, 1], "triangles": [0, 1, 3]}}}}})",
         "names no vertex"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"default": {"s": {"red": {"type": "mesh", "uvs": [0, 0, 1, 0, 1, 1],
             "vertices": [1, 5, 0, 0, 1], "triangles": [0, 1, 2]}}}}})",
         "weighted"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"q": {}}}}})",
         "bone not found"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"spin": []}}}}})",
         "unknown bone timeline"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"angle": 1}]}}}}})",
         "'time' is missing"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate":
             [{"time": 1}, {"time": 0.5}]}}}}})",
         "times must rise"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate":
             [{"time": 0, "curve": "bouncy"}]}}}}})",
         "unknown curve"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate":
             [{"time": 0, "curve": [0.5, 0]}]}}}}})",
         "four numbers"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"events": [{"time": 0, "name": "e"}]}}})",
         "event 'e' not found"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": "a"}}})",
         "an object was expected"},
    };
    // EXPECT rather than ASSERT, so one wrong message does not hide the cases after it. The text
    // is printed because the cases have no names.
    for (const auto& c : cases) {
        EXPECT_EQ(Read(c.text), nullptr) << c.text;
        EXPECT_NE(error_.find(c.message), std::string::npos) << c.text << "\n -> " << error_;
    }
    // The undamaged text is read last, with the same atlas. That shows the refusals came from the
    // damage, and that a good read clears the message left by the case before.
    ASSERT_NE(Read(whole), nullptr) << error_;
    EXPECT_TRUE(error_.empty());
}

TEST_F(SkeletalRuntime, DamagedAtlasTextsAreRefusedWithAMessage) {
    const std::string whole = kAtlasText;
    // A region is found incomplete only once it ends, by another name or by the end of the text.
    // The last case shows the second way: the atlas text is cut just before its first "size: 8,
    // 8", and the error names blue.
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"", "no pages"},
        {"page.png\n", "has no regions"},
        {"page.png\nformat: RGBA8888\nred\n  xy: 0, 0\n  size: 1, 1\n", "has no size"},
        {"size: 4, 4\n", "a page name was expected"},
        {"page.png\nsize: 4, four\n", "bad page size"},
        {"page.png\nsize: 4, 4\nred\n  xy: 0 0\n  size: 1, 1\n", "bad xy"},
        {"page.png\nsize: 4, 4\nred\n  size: 1, 1\n", "has no xy and size"},
        {"page.png\nsize: 4, 4\nred\n  xy: 0, 0\n  size: -1, 1\n", "negative size"},
        {"page.png\nsize: 4, 4\nred\n  xy: 0, 0\n  size: 1, 1\n  colour: red\n",
         "unknown region key"},
        {"page.png\nsize: 4, 4\nred\n  rotate: maybe\n", "bad rotate"},
        {whole.substr(0, whole.find("size: 8, 8")), "region 'blue' has no xy and size"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop, so a message from an earlier case cannot satisfy the search.
        std::string why;
        EXPECT_EQ(skel::Atlas::FromText(c.text.data(), c.text.size(), "", &why), nullptr) << c.text;
        EXPECT_NE(why.find(c.message), std::string::npos) << c.text << "\n -> " << why;
    }
}

TEST_F(SkeletalRuntime, AtlasRegionsAndRotatedRegions) {
    const skel::AtlasRegion* blue = atlas_->FindRegion("blue");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(atlas_->pages.size(), 1u);
    EXPECT_EQ(blue->page->width, 32);
    // UVs are fractions of the page. On a page 32 wide, 0.5 to 0.75 covers pixels 16 to 24.
    EXPECT_FLOAT_EQ(blue->u, 0.5f);
    EXPECT_FLOAT_EQ(blue->u2, 0.75f);
    EXPECT_FLOAT_EQ(blue->v2, 0.5f);
    // A region stored turned: its page rectangle is height x width, and the corners' UVs turn
    // with it (bottom-left of the image is the page rectangle's top-left).
    const char* text = "p.png\nsize: 64, 32\nr\n  rotate: true\n  xy: 8, 0\n  size: 16, 8\n";
    std::string why;
    auto rotated = skel::Atlas::FromText(text, std::strlen(text), "", &why);
    ASSERT_TRUE(rotated) << why;
    const skel::AtlasRegion& r = *rotated->regions[0];
    EXPECT_TRUE(r.rotate);
    // The region starts at (8, 0) and its 16 x 8 image lies turned, covering 8 across and 16 down.
    // So u2 is (8 + 8) / 64 = 0.25 and v2 is (0 + 16) / 32 = 0.5.
    EXPECT_FLOAT_EQ(r.u2, 16.0f / 64);  // 8 wide on the page
    EXPECT_FLOAT_EQ(r.v2, 16.0f / 32);  // 16 high on the page
    skel::RegionAttachment a("r");
    // The attachment is built by hand here, so its size is given by hand too. It is the size of
    // the upright image, 16 x 8, not that of the turned rectangle on the page.
    a.width = 16;
    a.height = 8;
    a.SetRegion(r);
    // The corners are worked out from the width and height, so this comes after both are set.
    a.UpdateOffset();
    EXPECT_FLOAT_EQ(a.uvs[0], r.u);  // bottom-left
    EXPECT_FLOAT_EQ(a.uvs[1], r.v);
    EXPECT_FLOAT_EQ(a.uvs[4], r.u2);  // top-right
    EXPECT_FLOAT_EQ(a.uvs[5], r.v2);
    // The corners: (-8, -4), (-8, 4), (8, 4), (8, -4).
    EXPECT_FLOAT_EQ(a.offset[0], -8);
    // Corners are stored as x, y pairs: index 3 is the y of the second corner and index 4 the x of
    // the third.
    EXPECT_FLOAT_EQ(a.offset[3], 4);
    EXPECT_FLOAT_EQ(a.offset[4], 8);
}

TEST_F(SkeletalRuntime, WorldTransformsInheritAndFlip) {
    auto data = Read(kSkeletonText);
    ASSERT_TRUE(data) << error_;
    skel::Skeleton skeleton(*data);
    // References into the skeleton's own bones: what is written through them is the pose that the
    // next UpdateWorldTransform reads. World values stay as they were until that call, which is
    // why it follows each group of changes.
    skel::Bone& root = *skeleton.RootBone();
    skel::Bone& arm = *skeleton.FindBone("arm");
    root.rotation = 90;
    root.scaleX = 2;
    arm.x = 10;
    skeleton.x = 100;
    skeleton.y = 50;
    skeleton.UpdateWorldTransform();
    // The arm sits 10 along the root's turned, doubled x axis: (100, 50 + 20).
    EXPECT_NEAR(arm.worldX, 100, 1e-4);
    EXPECT_NEAR(arm.worldY, 70, 1e-4);
    EXPECT_NEAR(arm.WorldRotationX(), 90, 1e-4);
    EXPECT_NEAR(arm.WorldScaleX(), 2, 1e-4);
    // Without inherited scale or rotation the arm keeps its own.
    arm.data.inheritScale = false;
    // Dropping the scale alone must leave the inherited 90 degrees in place, which shows that the
    // two flags act independently.
    skeleton.UpdateWorldTransform();
    EXPECT_NEAR(arm.WorldScaleX(), 1, 1e-4);
    EXPECT_NEAR(arm.WorldRotationX(), 90, 1e-4);
    arm.data.inheritRotation = false;
    skeleton.UpdateWorldTransform();
    // With neither flag the root's turn no longer reaches the arm, whose own rotation is 0.
    EXPECT_NEAR(arm.WorldRotationX(), 0, 1e-4);
    // Both flags go back on, so that the flip checks below start from ordinary inheritance.
    arm.data.inheritScale = arm.data.inheritRotation = true;
    // A horizontal flip mirrors x about the skeleton's position; y-down mirrors y.
    root.rotation = 0;
    root.scaleX = 1;
    skeleton.flipX = true;
    skeleton.UpdateWorldTransform();
    // The root is now unturned and unscaled, so the arm would stand at 100 + 10. Mirrored about
    // the skeleton's x it stands at 100 - 10 = 90.
    EXPECT_NEAR(arm.worldX, 90, 1e-4);
    skeleton.flipX = false;
    arm.y = 5;
    // Still on when the test ends; TearDown turns it off.
    skel::SetYDown(true);
    skeleton.UpdateWorldTransform();
    // With y down, the arm's 5 is taken from the skeleton's y: 50 - 5 = 45.
    EXPECT_NEAR(arm.worldY, 45, 1e-4);
    arm.rotation = 30;
    skeleton.UpdateWorldTransform();
    // Mirroring y would reverse the sense of a turn, but the getter allows for it and gives 30,
    // not -30.
    EXPECT_NEAR(arm.WorldRotationX(), 30, 1e-4) << "read in the skeleton's own sense";
}

TEST_F(SkeletalRuntime, CurvesTimelinesAndLooping) {
    // With adds a second "animations" member at the end of the text. Replace then renames the
    // fixture's own one, found by its first animation "turn", to "unused", so that just one member
    // has the name the reader looks for. The renamed one does no harm: the text still reads
    // without an error.
    auto data = Read(Replace(With(R"("animations": {"t": {
        "bones": {"arm": {
            "rotate": [{"time": 0, "angle": 0, "curve": "stepped"}, {"time": 1, "angle": 90,
                        "curve": [0.25, 0, 0.75, 1]}, {"time": 2, "angle": 180}],
            "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 2, "x": 10, "y": -4}],
            "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 2, "x": 3, "y": 2}],
            "shear": [{"time": 0, "x": 0}, {"time": 2, "x": 20, "y": 10}]}},
        "slots": {"hand": {"attachment": [{"time": 0.5, "name": null}, {"time": 1.5, "name": "blue"}]}},
        "drawOrder": [{"time": 1, "offsets": [{"slot": "body", "offset": 1}]}]}})"),
                             R"("animations": {
    "turn")",
                             R"("unused": {
    "turn")"));
    ASSERT_TRUE(data) << error_;
    const skel::Animation* t = data->FindAnimation("t");
    ASSERT_NE(t, nullptr);
    // The duration is the time of the latest key, here 2 s.
    EXPECT_FLOAT_EQ(t->duration, 2);
    skel::Skeleton skeleton(*data);
    skel::Bone& arm = *skeleton.FindBone("arm");
    skel::Slot& hand = *skeleton.FindSlot("hand");
    // Apply writes straight into the bones, slots and draw order, so the results can be read
    // without UpdateWorldTransform. At 0.75 s the attachment key of 0.5 has already emptied the
    // hand, while the draw order key at 1 has not been reached.
    t->Apply(skeleton, -1, 0.75f, false, nullptr, 1);
    EXPECT_FLOAT_EQ(arm.rotation, 0) << "stepped holds the first value";
    EXPECT_EQ(hand.attachment, nullptr);
    EXPECT_EQ(skeleton.drawOrder[0]->data.name, "body");
    t->Apply(skeleton, -1, 1.5f, false, nullptr, 1);
    // The symmetric ease is half way at half time, and slower than linear before it.
    EXPECT_NEAR(arm.rotation, 135, 1e-3);
    // These keys have no curve and run linearly. 1.5 s of 2 s is three quarters of the way: x is
    // 7.5, y is -3, scaleX is 1 + 2 * 0.75 = 2.5. The first shear key leaves out y, which counts
    // as 0, so shearY is 10 * 0.75 = 7.5.
    EXPECT_NEAR(arm.x, 7.5f, 1e-4);
    EXPECT_NEAR(arm.y, -3, 1e-4);
    EXPECT_NEAR(arm.scaleX, 2.5f, 1e-4);
    EXPECT_NEAR(arm.shearY, 7.5f, 1e-4);
    ASSERT_NE(hand.attachment, nullptr);
    EXPECT_EQ(hand.attachment->name, "blue");
    // The key moves body by one place in the order body, hand, which brings hand to the front of
    // the list.
    EXPECT_EQ(skeleton.drawOrder[0]->data.name, "hand") << "body moved one place later";
    // Time goes backwards here, which is fine because the rotation is worked out from the given
    // time and not from the pose before. Linear motion would give 90 + 90 * 0.25 = 112.5 at this
    // point.
    t->Apply(skeleton, -1, 1.25f, false, nullptr, 1);
    EXPECT_LT(arm.rotation, 90 + 22.5f) << "eased in";
    // Looping: 2.75 s plays as 0.75 s; without looping the last frame holds.
    t->Apply(skeleton, -1, 2.75f, true, nullptr, 1);
    // Back between the first two rotate keys, where the stepped curve holds 0.
    EXPECT_FLOAT_EQ(arm.rotation, 0);
    t->Apply(skeleton, -1, 2.75f, false, nullptr, 1);
    EXPECT_FLOAT_EQ(arm.rotation, 180);
}

TEST_F(SkeletalRuntime, TracksMixAndFireEvents) {
    // The event is declared with its values at the top of the skeleton, and a key naming it is put
    // at 0.25 s into the fixture's "fade". The key carries no values of its own, so the event
    // fires with the declared 3 and "left".
    auto data =
        Read(Replace(With(R"("events": {"step": {"int": 3, "string": "left"}})"), R"("fade": {)",
                     R"("fade": {"events": [{"time": 0.25, "name": "step"}],)"));
    ASSERT_TRUE(data) << error_;
    skel::Skeleton skeleton(*data);
    skel::AnimationStateData mixes(*data);
    EXPECT_TRUE(mixes.SetMix("turn", "fade", 0.5f));
    // An unknown animation name is refused by the return value.
    EXPECT_FALSE(mixes.SetMix("turn", "nothing", 0.5f));
    skel::AnimationState state(mixes);
    std::vector<std::string> fired;
    // Each event is packed into one string of track, name, number and text, so a single comparison
    // checks all four.
    state.listener = [&](int track, const skel::Event& e) {
        fired.push_back(std::to_string(track) + e.data->name + std::to_string(e.intValue) +
                        e.stringValue);
    };
    ASSERT_TRUE(state.SetAnimation(0, "turn", true));
    state.Update(0.5f);
    state.Apply(skeleton);
    skel::Bone& arm = *skeleton.FindBone("arm");
    // 45 degrees at 0.5 s: "turn" moves 90 degrees a second here, the rate used for the sums
    // below.
    EXPECT_NEAR(arm.rotation, 45, 1e-4);
    // Mixing into "fade" (which keys no bones): the arm keeps turn's pose fully, and the body's
    // alpha goes a quarter of its way at a quarter of fade (0.125 of 0.5 s at mix 0.25).
    ASSERT_TRUE(state.SetAnimation(0, "fade", true));
    // While a mix runs, the animation being left stays reachable as previous; it is dropped once
    // the mix is over.
    ASSERT_NE(state.GetCurrent(0)->previous, nullptr);
    state.Update(0.125f);
    state.Apply(skeleton);
    // "turn" goes on playing while it is mixed out: 0.5 + 0.125 s at 90 degrees a second is 56.25.
    EXPECT_NEAR(arm.rotation, 45 + 11.25f, 1e-3);
    const skel::Slot& body = *skeleton.FindSlot("body");
    // "fade" takes alpha from 1 towards 128/255, so a quarter of the way is about 0.875. A quarter
    // of that change is then applied: 1 - 0.125 * 0.25, or about 0.969.
    const float faded = 1 - 0.25f * (1 - 128 / 255.0f);
    EXPECT_NEAR(body.a, 1 + (faded - 1) * 0.25f, 1e-4);
    // "fade" stands at 0.125 s, short of its event at 0.25.
    EXPECT_TRUE(fired.empty());
    // "fade" reaches 0.625 s. That is beyond the 0.5 s mix, so previous becomes null, and the
    // event is crossed once.
    state.Update(0.5f);  // past the event at 0.25 and through the end of the mix
    state.Apply(skeleton);
    EXPECT_EQ(state.GetCurrent(0)->previous, nullptr);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], "0step3left");
    // From 0.625 to 1.125 s the looping 0.5 s animation meets its event again at 0.5 + 0.25 =
    // 0.75.
    state.Update(0.5f);  // loops past it once more
    state.Apply(skeleton);
    EXPECT_EQ(fired.size(), 2u);
    state.ClearTrack(0);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
}

TEST_F(SkeletalRuntime, AttachmentVerticesAndBounds) {
    // Adds two meshes to the hand's skin. Their names are not atlas regions, so "path" points both
    // at blue. "strip" has as many vertex numbers as UV numbers and is plain. "bent" has 14 for
    // two vertices and is weighted: a count of bones, then bone index, x, y and weight for each.
    // Its first vertex is 1, then 0, 1, 2, 1; its second is 2, then two groups of four.
    auto data =
        Read(Replace(kSkeletonText, R"("hand": {"blue": {"x": 12, "width": 8, "height": 8}})",
                     R"("hand": {"blue": {"x": 12, "width": 8, "height": 8},
                                      "strip": {"type": "mesh", "path": "blue",
                                        "uvs": [0, 0, 1, 0, 1, 1], "vertices": [0, 0, 4, 0, 4, 4],
                                        "triangles": [0, 1, 2]},
                                      "bent": {"type": "skinnedmesh", "path": "blue",
                                        "uvs": [0, 0, 1, 0],
                                        "vertices": [1, 0, 1, 2, 1, 2, 0, 2, 0, 0.5, 1, 2, 0, 0.5],
                                        "triangles": [0, 1, 1]}})"));
    ASSERT_TRUE(data) << error_;
    skel::Skeleton skeleton(*data);
    skeleton.x = 10;
    skeleton.FindBone("arm")->rotation = 90;
    // The vertices are computed from the bones' world transforms, so these must be current first.
    skeleton.UpdateWorldTransform();
    skel::Slot& hand = *skeleton.FindSlot("hand");
    float corners[8];
    // The cast is unchecked, so it holds only while the slot carries a region attachment. The mesh
    // casts below likewise rely on the SetAttachment just before them.
    static_cast<const skel::RegionAttachment*>(hand.attachment)
        ->ComputeWorldVertices(hand.bone, corners);
    // 12 along the turned arm: centre (10, 12); corner 1 (bottom-left in bone space) is at
    // bone (8, -4), which the quarter turn takes to (14, 8).
    EXPECT_NEAR(corners[0], 14, 1e-4);
    EXPECT_NEAR(corners[1], 8, 1e-4);
    ASSERT_TRUE(skeleton.SetAttachment("hand", "strip"));
    // The caller supplies the room, two floats per vertex: 8 for a region's corners, 6 for this
    // triangle and 4 for the two weighted vertices.
    float mesh[6];
    static_cast<const skel::MeshAttachment*>(hand.attachment)
        ->ComputeWorldVertices(skeleton, hand, mesh);
    // Vertex 1 is (4, 0) on the arm; the quarter turn makes it (0, 4), and the skeleton's x of 10
    // moves it to (10, 4).
    EXPECT_NEAR(mesh[2], 10, 1e-4);
    EXPECT_NEAR(mesh[3], 4, 1e-4);
    // Weighted: vertex 1 is half the root's (2, 0) and half the arm's (2, 0).
    ASSERT_TRUE(skeleton.SetAttachment("hand", "bent"));
    float bent[4];
    static_cast<const skel::MeshAttachment*>(hand.attachment)
        ->ComputeWorldVertices(skeleton, hand, bent);
    // Vertex 0 hangs wholly on the root, which is not turned: (10 + 1, 2).
    EXPECT_NEAR(bent[0], 11, 1e-4);
    EXPECT_NEAR(bent[1], 2, 1e-4);
    // The root places (2, 0) at (12, 0) and the turned arm places it at (10, 2). Half of each
    // gives (11, 1).
    EXPECT_NEAR(bent[2], 11, 1e-4);
    EXPECT_NEAR(bent[3], 1, 1e-4);
    // Both an unknown attachment and an unknown slot are answered with false.
    EXPECT_FALSE(skeleton.SetAttachment("hand", "missing"));
    EXPECT_FALSE(skeleton.SetAttachment("nobody", "blue"));
    // Bounds: the body's box, and points and segments against it.
    ASSERT_TRUE(skeleton.SetAttachment("body", "box"));
    skel::SkeletonBounds bounds;
    bounds.Update(skeleton, true);
    // The hand still carries its mesh, yet one polygon is found: only the bounding box counts.
    ASSERT_EQ(bounds.polygons.size(), 1u);
    // The skeleton stands at x 10, so the left edge lies 8 to its left.
    EXPECT_FLOAT_EQ(bounds.minX, 2);
    EXPECT_FLOAT_EQ(bounds.maxY, 8);
    EXPECT_TRUE(bounds.ContainsPoint(10, 0));
    EXPECT_FALSE(bounds.ContainsPoint(19, 0));
    EXPECT_TRUE(bounds.IntersectsSegment(0, 0, 30, 0));
    EXPECT_FALSE(bounds.IntersectsSegment(5, 1, 15, 1)) << "wholly inside crosses no edge";
    // At y 20 the segment passes above the box, whose top is at 8.
    EXPECT_FALSE(bounds.IntersectsSegment(0, 20, 30, 20));
}

}  // namespace
