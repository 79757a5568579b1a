// The presentation helpers in the main scene: the MAX and FULL badges over the avatar's stack face
// the camera whichever way the avatar walks, so their plates are never seen edge-on; the level-up
// panels pop in each time they show; on a phone with a notch the screen's counters and buttons sit
// inside its safe area.
#include <gtest/gtest.h>

#include "platform/ui.h"
#include "player/stack_indicators.h"
#include "support/main_scene_fixture.h"
#include "support/tutorial_done.h"

namespace soiree {
namespace {

class PresentationInSceneTest : public testing_support::MainSceneFixture {
protected:
    void SetUp() override {
        store.SetInt(testing_support::TutorialDoneKey(), 1);
        MainSceneFixture::SetUp();
    }
    // How squarely the plate at `path` faces the scene camera: 1 face-on, 0 edge-on.
    float Facing(const char* path) {
        const Transform& plate = scene().FindByPath(path)->transform();
        const Vector3 camera = scene().FindByPath("Cameras/Brain")->transform().position();
        return glm::dot(plate.forward(), glm::normalize(camera - plate.position()));
    }
};

TEST_F(PresentationInSceneTest, TheBadgesFaceTheCameraWhileTheAvatarWalksSidewaysAndBack) {
    MaxFx::Toggle(scene(), true);
    FullFx::Toggle(scene(), true);
    const Transform& avatar = scene().FindByPath("Player")->transform();
    for (const Vector2 direction : {Vector2(1.0f, 0.0f), Vector2(-1.0f, 0.0f), Vector2(0.0f, -1.0f)}) {
        ASSERT_TRUE(finger.HoldStick(scene(), direction).empty());
        Frames(60);
        finger.ReleaseStick(scene());
        Frames(1);
        EXPECT_GT(glm::dot(Vector2(avatar.forward().x, avatar.forward().z), direction), 0.9f)
            << "the avatar turned to walk " << direction.x << ", " << direction.y;
        for (const char* badge : {"Player/MaxFx/Max/Facing", "Player/FullFx/Full/Facing"}) {
            EXPECT_GT(Facing(badge), 0.999f) << badge << " walking " << direction.x << ", " << direction.y;
        }
    }
}

TEST_F(PresentationInSceneTest, TheLevelUpPanelsPopInEachTimeTheyShow) {
    for (const char* path : {"UI/Canvas/LevelUp", "UI/Canvas/LevelUp2"}) {
        GameObject& panel = *scene().FindByPath(path);
        for (int showing = 0; showing < 2; ++showing) {
            panel.SetActive(true);
            EXPECT_FLOAT_EQ(panel.transform().localScale().x, 0.01f) << path;
            Frames(60);  // one second: still swelling on the sine-in timeline
            EXPECT_GT(panel.transform().localScale().x, 1.2f) << path;
            Frames(15);
            EXPECT_FLOAT_EQ(panel.transform().localScale().x, 1.0f) << path;
            panel.SetActive(false);
        }
    }
}

// A tall phone whose top 150 pixels (the notch) and bottom 60 (the home bar) are not safe.
TEST(SafeAreaInScene, TheCountersAndButtonsSitInsideANotchedScreensSafeArea) {
    GameContentLoadResult loaded = LoadGameContent(SOIREE_CONTENT_DIR);
    ASSERT_TRUE(loaded.Ok()) << loaded.error;
    MemoryStore store;
    store.SetInt(testing_support::TutorialDoneKey(), 1);
    const Rect safe{0.0f, 60.0f, 1080.0f, 2340.0f - 60.0f - 150.0f};
    const auto onNotchedPhone = [&safe](Scene& scene, const GameContent& content) {
        InstallHeadlessSystems(scene, content);
        Screen& screen = Screen::Of(scene);
        screen.SetSize(1080, 2340);
        screen.SetSafeArea(safe);
    };
    std::string error;
    auto session = GameSession::Boot(*loaded.content, {.store = &store}, onNotchedPhone, error);
    ASSERT_TRUE(session) << error;
    session->RunFrame(1.0f / 60.0f);
    for (const char* path : {"UI/Canvas/MoneyCounter", "UI/Canvas/PeopleCounter", "UI/Canvas/SettingsButton",
                             "UI/Canvas/EarnPopup", "UI/Canvas/CheatMoney"}) {
        const Rect shown = session->scene().FindByPath(path)->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_TRUE(shown.x >= safe.x && shown.y >= safe.y && shown.max().x <= safe.max().x &&
                    shown.max().y <= safe.max().y)
            << path << " at (" << shown.x << ", " << shown.y << ") to (" << shown.max().x << ", "
            << shown.max().y << ")";
    }
}

}  // namespace
}  // namespace soiree
