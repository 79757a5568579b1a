/*
 * Builds a project container from the two installers and checks that starting it copies the game
 * settings into the application settings, for the defaults and for custom values.
 */
#include "frame/game_setup.h"

#include <gtest/gtest.h>

#include "content/installers.h"
#include "platform/container.h"

namespace soiree {
namespace {

TEST(GameSetup, TheProjectModuleAppliesTheStartUpSettingsWhenTheProjectStarts) {
    struct Case {
        GameSettings settings;
        int expectedFps;
        bool expectedMultiTouch;
    };
    GameSettings custom;
    custom.targetFps = 30;
    custom.multiTouchEnable = true;
    const Case cases[] = {{GameSettings{}, 60, false}, {custom, 30, true}};
    for (const Case& c : cases) {
        // Declared before the container, so the bound objects outlive it.
        ApplicationSettings application;
        PlayerSettings player;
        UpgradeConfigs upgrades;
        PrefabsContainer prefabs;
        // A copy for each case, bound by address: Resolve must return this very object.
        GameSettings settings = c.settings;
        Container project;
        project.BindInstance(application);
        ProjectInstaller::InstallBindings(project);
        ProjectConfigsInstaller{&settings, &player, &upgrades, &prefabs}.InstallBindings(project);
        // Installing only binds. The frame rate must still be -1 here and change to 60 or 30 in
        // Initialize.
        EXPECT_EQ(application.targetFrameRate, -1) << "nothing is applied before the project starts";
        project.Initialize();
        EXPECT_EQ(application.targetFrameRate, c.expectedFps);
        EXPECT_EQ(application.multiTouchEnabled, c.expectedMultiTouch);
        EXPECT_EQ(application.vSyncCount, 0);
        EXPECT_TRUE(application.reuseCollisionCallbacks);
        EXPECT_EQ(&project.Resolve<GameSettings>(), &settings);
        EXPECT_EQ(&project.Resolve<PrefabsContainer>(), &prefabs);
    }
}

}  // namespace
}  // namespace soiree
