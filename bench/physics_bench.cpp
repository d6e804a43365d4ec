// Steps per second of 50, 500 and 5,000 boxes falling onto a floor: through our physics world
// (bodies bound to instances, positions written back, contacts gathered and delivered as
// Collision events) against the library stepped directly with the same bodies. The ratio is
// the cost of our layer. The first step, which finds every new pair, is timed apart from the
// later ones.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "engine/code/code_object.h"
#include "engine/form/chunk_records.h"
#include "engine/object/event.h"
#include "engine/object/instance_list.h"
#include "engine/object/instance_resources.h"
#include "engine/object/instance_table.h"
#include "engine/object/object_instance.h"
#include "engine/object/object_table.h"
#include "engine/object/object_type.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/room/event_lists.h"
#include "engine/room/room_data.h"
#include "engine/room/room_switch.h"

namespace {

constexpr int kColumns = 25;
constexpr int kStepsPerScene = 120;
// Metres per pixel: the 8-pixel box is 0.8 m wide in both worlds.
constexpr float kScale = 0.1f;
constexpr float kHalf = 4.0f;  // pixels
constexpr int kBoxObject = 0, kFloorObject = 1;

// Columns stand 10 pixels apart from x = 100 to 340, which leaves 2 pixels between boxes 8 wide.
// Box 27 is in column 2, at x = 120.
float BoxX(int i) {
    return 100.0f + static_cast<float>(i % kColumns) * 10.0f;
}
// y grows downwards, so later rows stack upwards; the integer division gives the row. Box 27 is in
// row 1, at y = 390. The bottom row's lower edge is at 404 and the floor's top at 410, so every
// box starts in the air.
float BoxY(int i) {
    return 400.0f - static_cast<float>(i / kColumns) * 10.0f;
}

class CBoxSprites : public IInstanceSprites {
public:
    // Sprite 0, which PhysicsObject gives to both objects, is the only one known here; any other
    // index is answered with false and out is left untouched.
    bool Facts(int32_t sprite, SSpriteFacts* out) override {
        if (sprite != 0) return false;
        *out = SSpriteFacts{0, 0, 7, 7, 4, 4, 8, 8, 1, false};
        return true;
    }
};

// Builds and registers an object with a rectangular shape. The half extents are in pixels, and the
// index must differ between objects, since the collision events name their partner by it.
CObjectType* PhysicsObject(int index, float density, float halfW, float halfH) {
    auto* object = new CObjectType(index);
    object->spriteIndex = 0;
    object->usesPhysics = true;
    object->density = density;
    object->friction = 0.5f;
    object->awake = true;
    object->collisionShape = 1;
    object->shapePointCount = 4;
    object->shapePoints =
        static_cast<SObjectShapePoint*>(std::calloc(4, sizeof(SObjectShapePoint)));
    // The corners go round the rectangle from its centre. For a box they are (-4,-4), (4,-4),
    // (4,4), (-4,4); their number must agree with shapePointCount and the allocation above.
    const SObjectShapePoint corners[4] = {
        {-halfW, -halfH}, {halfW, -halfH}, {halfW, halfH}, {-halfW, halfH}};
    std::copy(corners, corners + 4, object->shapePoints);
    Object_Insert(object);
    return object;
}

// Our world: a room with physics, the box object paired with itself and the floor.
class COurScene {
public:
    // The objects and their collision events are complete before ObjectLists_Build, and the room
    // is current before any instance is added to it.
    explicit COurScene(int boxes) {
        InstanceTable();
        Physics_InstallModuleHooks();
        previousSprites_ = Instance_SetSprites(&sprites_);
        CObjectType* box = PhysicsObject(kBoxObject, 1.0f, kHalf, kHalf);
        PhysicsObject(kFloorObject, 0.0f, 200.0f, 10.0f);
        // Empty handlers: the pairs make the categories, the events cost their dispatch.
        box->EventSlot(kEventCollision, kBoxObject)->SetCode(new CCode("", false), "");
        box->EventSlot(kEventCollision, kFloorObject)->SetCode(new CCode("", false), "");
        ObjectLists_Build();
        SRoomRecord definition;
        // These values mirror CDirectScene: the same scale, gravity of 10 downwards and 30 steps a
        // second. Changing one side alone would make the ratio compare different scenes.
        definition.physicsWorld = true;
        definition.pixelsToMetres = kScale;
        definition.gravityY = 10;
        definition.speed = 30;
        room_ = std::make_unique<CRoomData>();
        room_->CopyFrom(definition, false);
        SetCurrentRoom(room_.get());
        // The floor must go in before the boxes: FirstBoxY takes the second instance of the active
        // list as box 0.
        Room_AddInstance(&room_->lists, 220.0f, 420.0f, kFloorObject);
        for (int i = 0; i < boxes; ++i)
            Room_AddInstance(&room_->lists, BoxX(i), BoxY(i), kBoxObject);
    }
    ~COurScene() {
        // The room is released by hand while the object tables still exist; left to the member's
        // own destruction, it would go only after this body had freed them. The sprite source is
        // put back here because sprites_ dies with the scene.
        SetCurrentRoom(nullptr);
        room_.reset();
        ObjectLists_Free();
        Object_FreeAll();
        Instance_SetSprites(previousSprites_);
    }
    void Step() { Physics_CurrentWorld()->Update(30, false); }
    // The bottom-left box, in pixels: both scenes must end alike.
    float FirstBoxY() const { return room_->lists.active.first->next->y; }

private:
    CBoxSprites sprites_;
    IInstanceSprites* previousSprites_ = nullptr;
    std::unique_ptr<CRoomData> room_;
};

// The library alone with the same bodies and the same step.
class CDirectScene {
public:
    explicit CDirectScene(int boxes) : world_(b2Vec2(0.0f, 10.0f)) {
        // A b2BodyDef is static unless its type is set, so the floor stays where it is. Its centre
        // comes to (22, 42) metres.
        b2BodyDef floorDef;
        floorDef.position.Set(220.0f * kScale, 420.0f * kScale);
        b2PolygonShape floor;
        floor.SetAsBox(200.0f * kScale, 10.0f * kScale);
        world_.CreateBody(&floorDef)->CreateFixture(&floor, 0.0f);
        b2PolygonShape box;
        box.SetAsBox(kHalf * kScale, kHalf * kScale);
        // One fixture definition serves every box, because CreateFixture clones the shape it is
        // given; the local shapes need not outlive the constructor.
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.density = 1.0f;
        fixture.friction = 0.5f;
        for (int i = 0; i < boxes; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(BoxX(i) * kScale, BoxY(i) * kScale);
            b2Body* body = world_.CreateBody(&def);
            body->CreateFixture(&fixture);
            // Box 0 is the same bottom-left box that COurScene reports. The world owns the body,
            // so the pointer is valid as long as world_ is.
            if (i == 0) first_ = body;
        }
    }
    void Step() { world_.Step(1.0f / 30.0f, 10, 10); }
    // Converted back to pixels, so that the two scenes' counters can be compared as they stand.
    float FirstBoxY() const { return first_->GetPosition().y / kScale; }

private:
    b2World world_;
    b2Body* first_ = nullptr;
};

double Millis(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Scene needs a constructor taking the number of boxes, Step and FirstBoxY. As a template
// parameter it adds no virtual call to the timed loop.
template <class Scene>
void BM_BoxesOntoFloor(benchmark::State& state) {
    const int boxes = static_cast<int>(state.range(0));
    int64_t steps = 0;
    double first = 0, later = 0;
    for (auto _ : state) {
        // Building and tearing down the scene are kept out of the benchmark's time; the clock
        // readings below separate the first step from the rest.
        state.PauseTiming();
        auto scene = std::make_unique<Scene>(boxes);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        scene->Step();
        const auto afterFirst = std::chrono::steady_clock::now();
        // Starts at 1 because the first step has been taken, leaving 119 for the later figure.
        for (int i = 1; i < kStepsPerScene; ++i)
            scene->Step();
        first += Millis(afterFirst - start);
        later += Millis(std::chrono::steady_clock::now() - afterFirst);
        steps += kStepsPerScene;
        state.PauseTiming();
        state.counters["first box y"] = scene->FirstBoxY();
        // The old scene must be gone before the next is built: COurScene works through the global
        // object tables and current room, which its destructor clears.
        scene.reset();
        state.ResumeTiming();
    }
    const double scenes = static_cast<double>(state.iterations());
    state.counters["first_step_ms"] = first / scenes;
    // Averaged over scenes, then over the 119 later steps: 238 ms gathered in 2 scenes gives 1 ms
    // a step.
    state.counters["later_step_ms"] = later / scenes / (kStepsPerScene - 1);
    state.SetItemsProcessed(steps);
    state.counters["steps/s"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_BoxesOntoFloor<COurScene>)
    ->Name("PhysicsWorld/BoxesOntoFloor")
    ->Arg(50)
    ->Arg(500)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoxesOntoFloor<CDirectScene>)
    ->Name("LibraryDirect/BoxesOntoFloor")
    ->Arg(50)
    ->Arg(500)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
