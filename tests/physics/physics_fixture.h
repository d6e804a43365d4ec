// A fixture for physics tests: the physics builtins and hooks installed, the object fixture's
// tables and recording handlers, a running room with a world of scale 0.1 and gravity
// (0, 10) made current, and every error report kept.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/form/chunk_records.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/console_log.h"
#include "engine/room/event_lists.h"
#include "engine/room/room_data.h"
#include "engine/room/room_switch.h"
#include "tests/code/builtin_call.h"
#include "tests/object/object_fixture.h"

class PhysicsTest : public ObjectTest {
protected:
    void SetUp() override {
        // Other suites empty the builtin table: the group is registered when missing, before
        // the fixture counts the memory-manager blocks.
        int id = -1;
        if (!Code_Function_Lookup("physics_world_create", &id) || id < 0) InitPhysicsFunctions();
        ObjectTest::SetUp();
        Physics_InstallModuleHooks();
        previousSink_ = DebugConsole().SetSink([this](std::string_view line) { errors_ += line; });
        previousRunnerSink_ =
            RunnerConsole().SetSink([this](std::string_view line) { log_ += line; });
        SSpriteFacts ball;
        ball.width = ball.height = 16;
        ball.xorigin = ball.yorigin = 8;
        ball.bboxRight = ball.bboxBottom = 15;
        ball.frameCount = 1;
        sprites.sprites[0] = ball;
    }
    void TearDown() override {
        SetCurrentRoom(nullptr);
        running_.reset();
        Physics_ForgetDefinitionWorld(&definition_);
        ObjectLists_Free();
        DebugConsole().SetSink(previousSink_);
        RunnerConsole().SetSink(previousRunnerSink_);
        ObjectTest::TearDown();
    }

    // The running room, made current, with a world when physics is on: its definition gets
    // its world as the game data's do when read, and the room a copy of it.
    CRoomData* StartRoom(bool physics = true, float scale = 0.1f, int gravityY = 10) {
        definition_ = SRoomRecord{};
        definition_.physicsWorld = physics;
        definition_.pixelsToMetres = scale;
        definition_.gravityY = gravityY;
        definition_.speed = 30;
        Physics_DefineWorld(&definition_);
        running_ = std::make_unique<CRoomData>();
        running_->CopyFrom(definition_, false);
        SetCurrentRoom(running_.get());
        return running_.get();
    }
    CPhysicsWorld* World() { return Physics_CurrentWorld(); }

    // An object that uses physics, with sprite 0: a circle of the radius or, with a zero
    // radius, a box of the half sizes; density 0 makes its bodies static.
    static CObjectType* MakePhysicsObject(int index, float density, float radius, float halfW = 0,
                                          float halfH = 0) {
        CObjectType* object = MakeObject(index);
        object->spriteIndex = 0;
        object->usesPhysics = true;
        object->density = density;
        object->friction = 0.2f;
        object->awake = true;
        std::vector<SObjectShapePoint> points;
        if (radius > 0) {
            object->collisionShape = 0;
            points = {{0, 0}, {radius, 0}};
        } else {
            object->collisionShape = 1;
            points = {{-halfW, -halfH}, {halfW, -halfH}, {halfW, halfH}, {-halfW, halfH}};
        }
        object->shapePointCount = static_cast<int32_t>(points.size());
        object->shapePoints =
            static_cast<SObjectShapePoint*>(std::calloc(points.size(), sizeof(SObjectShapePoint)));
        std::copy(points.begin(), points.end(), object->shapePoints);
        return object;
    }
    CObjectInstance* Place(int object, float x, float y) {
        return Room_AddInstance(&running_->lists, x, y, object);
    }
    // One game step's motion stage.
    void Step() { World()->Update(running_->speed, false); }

    static VMValue Call(const char* name, std::vector<double> values,
                        CObjectInstance* self = nullptr) {
        std::vector<VMValue> args(values.size());
        std::vector<VMValue*> pointers;
        for (size_t i = 0; i < values.size(); ++i) {
            VMValue_SetReal(&args[i], values[i]);
            pointers.push_back(&args[i]);
        }
        return CallBuiltin(name, pointers, self, self);
    }
    static double Real(const char* name, std::vector<double> values,
                       CObjectInstance* self = nullptr) {
        return Call(name, std::move(values), self).real;
    }
    // The error reports since the last call, emptied.
    std::string TakeErrors() { return std::exchange(errors_, ""); }
    std::string TakeLog() { return std::exchange(log_, ""); }

    SRoomRecord definition_;
    std::unique_ptr<CRoomData> running_;
    std::string errors_, log_;

private:
    TConsole::Sink previousSink_;
    TConsole::Sink previousRunnerSink_;
};
