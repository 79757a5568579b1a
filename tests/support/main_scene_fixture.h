#pragma once
// A booted main scene on an in-memory store, for tests of the game's components in place.
#include <gtest/gtest.h>

#include <memory>

#include "app/shared/headless_systems.h"
#include "app/shared/virtual_finger.h"
#include "content/game_session.h"
#include "platform/memory_store.h"

namespace soiree::testing_support {

class MainSceneFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr uint64_t kSeed = 1;

    void SetUp() override {
        GameContentLoadResult loaded = LoadGameContent(SOIREE_CONTENT_DIR);
        ASSERT_TRUE(loaded.Ok()) << loaded.error;
        content = std::move(*loaded.content);
        Boot();
    }
    // Quits as a player closing the game would, then starts again on the same store.
    void Reboot() {
        session->Quit();
        session.reset();
        Boot();
    }
    void TearDown() override { session.reset(); }

    void Boot() {
        std::string error;
        session = GameSession::Boot(content, {.store = &store, .seed = kSeed}, InstallHeadlessSystems, error);
        ASSERT_TRUE(session) << error;
        Frames(2);  // the wallet's start-up and every Start have run
    }

    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) session->RunFrame(kFrame);
    }
    Scene& scene() { return session->scene(); }
    template <class T>
    T& Find(const char* path) {
        GameObject* object = scene().FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        T* component = object ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }

    MemoryStore store;
    GameContent content;
    std::unique_ptr<GameSession> session;
    VirtualFinger finger;
};

}  // namespace soiree::testing_support
