/*
 * Boots the main scene headlessly and checks that the objects of the level plan stand under their
 * expected paths, with a few properties that matter at the start. The fixture loads the content
 * before each test, and Boot starts a session on the fixture's memory store. A second test boots
 * twice in a row and compares the instance ids of the root objects between the two runs.
 */
#include "content/main_scene.h"

#include <gtest/gtest.h>

#include <map>

#include "app/shared/headless_systems.h"
#include "content/game_session.h"
#include "platform/memory_store.h"
#include "platform/navigation.h"

namespace soiree {
namespace {

class MainSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameContentLoadResult loaded = LoadGameContent(SOIREE_CONTENT_DIR);
        ASSERT_TRUE(loaded.Ok()) << loaded.error;
        content = std::move(*loaded.content);
    }
    // Leaves the seed at its default, since these tests look only at authored objects. A failed
    // boot is reported here but returned as null, so the caller has to assert on it before using
    // the session.
    std::unique_ptr<GameSession> Boot() {
        std::string error;
        auto session = GameSession::Boot(content, {.store = &store}, InstallHeadlessSystems, error);
        EXPECT_TRUE(session) << error;
        return session;
    }

    // The session is given the store by address, so the store has to live longer than any session
    // of a test.
    GameContent content;
    MemoryStore store;
};

TEST_F(MainSceneTest, HoldsTheNamedPlacesOfTheLevelPlan) {
    auto session = Boot();
    ASSERT_TRUE(session);
    Scene& scene = session->scene();
    for (const char* path : {"House/Street/SpawnPoint",
                             "House/Street/Queue/Place0",
                             "House/Street/Queue/Place7",
                             "House/Street/ExitMarker",
                             "House/Street/FinalExit",
                             "House/Entrance",
                             "House/Exit",
                             "House/TutorialPile/Slot7",
                             "House/TutorialPile/Collect",
                             "House/MoneyPile/Collect",
                             "MainRoom/Sofa4",
                             "MainRoom/Sofa1/Seat3",
                             "MainRoom/Sofa1/Table/Slot3",
                             "MainRoom/Sofa1/Site",
                             "RoomB/BeerPong2/Seat4",
                             "RoomC/Pool2/Table/Slot4",
                             "MainRoom/Bar2",
                             "MainRoom/CapStation/Queue/Place4",
                             "MainRoom/CapStation/Pile/Slot7",
                             "MainRoom/Dump/CleanerZone2",
                             "MainRoom/UpgradeSpot",
                             "RoomB/BeerPong3",
                             "RoomB/Bar3",
                             "RoomB/Placeholder",
                             "RoomC/Grill1",
                             "RoomC/Pool2",
                             "RoomC/Bar4",
                             "Rooms/RoomBEntrance/2",
                             "Rooms/RoomCEntrance",
                             "Staff/Waiter3",
                             "Staff/Doorman",
                             "Staff/CapAttendant",
                             "Staff/Cleaner2",
                             "Tutorial",
                             "Player",
                             "Cameras/Main",
                             "Cameras/Side",
                             "Cameras/Tutorial",
                             "Cameras/Brain",
                             "UI/Canvas/MoneyCounter/Icon",
                             "UI/Canvas/CheatMoney",
                             "UI/Canvas/EarnPopup",
                             "UI/Canvas/Joystick"}) {
        // A missing path does not end the loop, so one run lists every object that has been lost
        // or renamed.
        EXPECT_NE(scene.FindByPath(path), nullptr) << path;
    }
    EXPECT_TRUE(scene.FindByPath("Player/Model")->CompareTag("Stickman"));
    // The side camera starts switched off, yet the list above finds it, so the search by path
    // covers inactive objects too.
    EXPECT_FALSE(scene.FindByPath("Cameras/Side")->activeSelf());
    // The test has run no frame by now, so navigation has to be ready as soon as the boot returns.
    EXPECT_TRUE(scene.GetSystem<NavigationWorld>()->IsBuilt());
    const Vector3 place1 = scene.FindByPath("House/Street/Queue/Place1")->transform().position();
    // The tolerance leaves room for float rounding when the position is worked out.
    EXPECT_NEAR(place1.z, -2.6f, 1e-5f) << "queue places every 1.4 m towards the spawn point";
}

TEST_F(MainSceneTest, AuthoredObjectsKeepTheirIdsFromRunToRun) {
    // Declared outside the block because the first session and its scene are gone before the
    // second boot, so ids must be copied out.
    std::map<std::string, int32_t> first;
    {
        auto session = Boot();
        ASSERT_TRUE(session);
        for (GameObject* root : session->scene().Roots()) {
            first[root->Path()] = root->GetInstanceID();
        }
    }
    auto again = Boot();
    ASSERT_TRUE(again);
    for (const auto& [path, id] : first) {
        EXPECT_EQ(again->scene().FindByPath(path)->GetInstanceID(), id) << path;
    }
    // Keeps the loop above from passing on an empty or nearly empty scene.
    EXPECT_GT(first.size(), 8u);
}

}  // namespace
}  // namespace soiree
