// The skeletal sprite tests' fixture: the loader's small game with the test skeleton as
// sprite 5, a damaged copy (6), a precise sprite half solid (7), a two-colour strip (8) and
// the skeleton showing its box from the setup pose (9); one instance of no object showing the
// skeleton, and builtin calls on it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_functions.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/graphics/device/draw_state.h"
#include "engine/host/skeletal/skeletal.h"
#include "engine/loader/game_data.h"
#include "engine/loader/loader_services.h"
#include "engine/object/object_instance.h"
#include "engine/run/module_wiring.h"
#include "engine/sprite/sprite_services.h"
#include "engine/support/ds_tables.h"
#include "engine/texture/texture_table.h"
#include "tests/animation/skeleton_fixture.h"
#include "tests/code/builtin_call.h"
#include "tests/graphics/graphics_fixture.h"
#include "tests/loader/loader_fixture.h"
#include "tests/sprite/sprite_fixture.h"

namespace skeleton_test {

constexpr int kSkeletal = 5;     // the skeletal sprite's index
constexpr int kDamaged = 6;      // a skeletal sprite whose skeleton text is damaged
constexpr int kHalf = 7;         // 12 x 12, precise, only its right half (x 6-11) solid
constexpr int kStrip = 8;        // 8 x 4, frame 0 green, frame 1 yellow
constexpr int kGuarded = 9;      // the test skeleton with its box shown from the setup pose
constexpr int kNoObject = 9999;  // instances of no object: no mask, no events of their own

inline SPackSprite HalfSprite() {
    SPackSprite s;
    s.index = kHalf;
    s.name = "sHalf";
    s.width = s.height = 12;
    s.bboxRight = s.bboxBottom = 11;
    s.precise = true;
    SPackImage frame = loader_test::Solid(12, 12, 0);
    for (int y = 0; y < 12; ++y)
        for (int x = 6; x < 12; ++x)
            frame.pixels[size_t(y) * 12 + size_t(x)] = 0xFFFFFFFFu;
    s.frames = {frame};
    return s;
}

inline SPackSprite StripSprite() {
    SPackSprite s;
    s.index = kStrip;
    s.name = "sStrip";
    s.width = 8;
    s.height = 4;
    s.bboxRight = 7;
    s.bboxBottom = 3;
    s.frames = {loader_test::Solid(8, 4, 0xFF00FF00u), loader_test::Solid(8, 4, 0xFFFFFF00u)};
    return s;
}

inline SPackSprite GuardedSprite() {
    SPackSprite s = SkeletalSprite(kGuarded, "sGuard");
    std::string& text = s.skeleton->skeletonText;
    const std::string red = R"("attachment": "red")";
    text.replace(text.find(red), red.size(), R"("attachment": "box")");
    return s;
}

class SkeletonSprite : public GraphicsTest {
protected:
    void SetUp() override {
        StartDevice(40, 40);
        SpriteTables_Start();
        Animation_RegisterSkeletonFunctions();
        Loader_ResetServices();
        loader_test::InstallThrowingExit();
        Runner_InstallResourceServices();
        // The bitmap sprites' pages become textures, so their frames can be attachments.
        Loader_Services().textureLoadChunk = Texture_LoadChunk;
        Draw_ResetColourState();
        SPackGame game = loader_test::FixtureGame();
        game.sprites.push_back(skeleton_test::SkeletalSprite(kSkeletal, "sHero"));
        SPackSprite damaged = skeleton_test::SkeletalSprite(kDamaged, "sBroken");
        damaged.skeleton->skeletonText.resize(damaged.skeleton->skeletonText.size() / 2);
        game.sprites.push_back(damaged);
        game.sprites.push_back(HalfSprite());
        game.sprites.push_back(StripSprite());
        game.sprites.push_back(GuardedSprite());
        image_ = FormPack_Write(game);
        loader_test::CLogCapture log;
        ASSERT_TRUE(loader_test::Walk(image_));
        loadLog_ = log.Text();
        // The game's options turned the error dialog back on.
        Code_Error_Reset();
        Code_Error_SetDisplay(false);
        instance_ = std::make_unique<CObjectInstance>(20, 20, 100001, kNoObject, false);
        instance_->SetSpriteIndex(kSkeletal);
    }
    void TearDown() override {
        instance_.reset();
        DS_DestroyAll();
        SpriteTables_Stop();
        Loader_ResetServices();
        // The game data points into the image, which goes with the fixture.
        GameData_Clear();
        GameData().base = nullptr;
        GameData().size = 0;
        skel::SetYDown(false);
        GraphicsTest::TearDown();
    }
    VMValue Call(const char* name, std::vector<VMValue> args) {
        std::vector<VMValue*> pointers;
        for (VMValue& v : args)
            pointers.push_back(&v);
        VMValue result = CallBuiltin(name, pointers, instance_.get());
        for (VMValue& v : args)
            VMValue_Free(&v);
        last_ = result.Kind() == KIND_STRING ? std::string(result.str ? result.str : "") : "";
        const double real = result.Kind() == KIND_REAL ? result.real : -12345;
        VMValue_Free(&result);
        lastReal_ = real;
        return {};
    }
    static VMValue Text(const char* s) {
        VMValue v;
        VMValue_SetString(&v, s);
        return v;
    }
    static VMValue Number(double d) {
        VMValue v;
        VMValue_SetReal(&v, d);
        return v;
    }
    double Real(const char* name, std::vector<VMValue> args) {
        Call(name, std::move(args));
        return lastReal_;
    }
    std::string String(const char* name, std::vector<VMValue> args) {
        Call(name, std::move(args));
        return last_;
    }
    static bool Reported(const std::string& text) {
        return CodeErrorState.lastError.find(text) != std::string::npos;
    }
    const skel::Bone& Arm() {
        return *instance_->GetSkeletonAnimation()->Skeleton()->FindBone("arm");
    }

    std::vector<uint8_t> image_;
    std::string loadLog_;
    std::unique_ptr<CObjectInstance> instance_;
    std::string last_;
    double lastReal_ = 0;
};

}  // namespace skeleton_test
