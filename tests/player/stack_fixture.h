#pragma once
// The booted main scene with helpers for the carried stack: moving the avatar, counting fixed
// steps, dropping items.
#include <string>

#include "frame/resource_manager.h"
#include "platform/text_hash.h"
#include "player/player.h"
#include "player/player_resource_collector.h"
#include "production/generator.h"
#include "production/resource.h"
#include "support/main_scene_fixture.h"

namespace soiree::testing_support {

class StackFixture : public MainSceneFixture {
protected:
    // Where the avatar stands in Bar1's player zone, and somewhere free of every volume.
    static constexpr Vector3 kAtBar1{-8.0f, 0.0f, 6.4f};
    static constexpr Vector3 kInTheOpen{0.0f, 0.0f, 9.3f};

    // Bar1 stands built, as after its construction site was paid (its built flag is stored under
    // its instance key). A store without the tutorial's completion cannot keep it (the start wipes
    // a tutorial's leftovers), so in a tutorial game the bar is built once the game runs.
    void SetUp() override {
        store.SetInt(std::to_string(TextHash("MainRoom/Bar1")), 1);
        MainSceneFixture::SetUp();
        if (Generator& bar = Find<Generator>("MainRoom/Bar1"); !bar.IsBuilded())
            bar.UnlockFree();
    }

    Player& player() { return Find<Player>("Player"); }
    PlayerResourceCollector& stack() { return Find<PlayerResourceCollector>("Player"); }
    GameObject& Object(const char* path) {
        GameObject* object = scene().FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    bool Shown(const char* path) { return Object(path).activeInHierarchy(); }

    // The game placing the avatar: its body jumps there at the next fixed step.
    void Teleport(const Vector3& position) { Object("Player").transform().SetPosition(position); }
    // Runs frames until `steps` more fixed steps have run (a frame of 1/60 s holds one at most).
    void Steps(int steps) {
        const int64_t target = scene().time().fixedStepCount + steps;
        while (scene().time().fixedStepCount < target) session->RunFrame(kFrame);
    }
    // Runs until `done` holds, at most `limit` fixed steps; returns the steps run.
    template <class Done>
    int StepsUntil(Done done, int limit = 2000) {
        int steps = 0;
        while (!done() && steps < limit) {
            Steps(1);
            ++steps;
        }
        EXPECT_LT(steps, limit) << "never happened";
        return steps;
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Steps the stick for `steps` fixed steps, then lets go.
    void Walk(const Vector2& direction, int steps) {
        ASSERT_TRUE(finger.HoldStick(scene(), direction).empty());
        Steps(steps);
        finger.ReleaseStick(scene());
    }

    const Template& Named(const std::string& name) {
        for (const Template& prefab : Find<ResourceManager>("Resources").Resources()) {
            if (prefab.name == name)
                return prefab;
        }
        ADD_FAILURE() << "no template " << name;
        static const Template none;
        return none;
    }
    Resource& DropGarbage(const Vector3& at) {
        return Resource::Create(session->container(), scene(), Named("Garbage"), nullptr, at, true);
    }
    // Fills the stack with `count` drinks at Bar1, then leaves the avatar standing there.
    void FillAtBar1(size_t count) {
        Teleport(kAtBar1);
        StepsUntil([&] { return stack().Resources.size() >= count; }, 60 * static_cast<int>(count) + 100);
    }
};

}  // namespace soiree::testing_support
