// The loading scene: its bar stays empty for the first two seconds, then the main scene loads
// behind it, the bar fills and the main scene takes its place; AwakeOnLoad shows its object from
// the first physics step after the main scene is loaded, and never before.
#include "frame/awake_on_load.h"

#include <gtest/gtest.h>

#include "e2e/sim_script.h"
#include "platform/scene_loading.h"

namespace soiree {
namespace {

float Fill(const nlohmann::json& dump) {
    return dump["components"]["Image"]["fillAmount"].get<float>();
}

TEST(LoadingScene, TheBarStaysEmptyForTwoSecondsThenTheMainSceneReplacesIt) {
    const e2e::ScriptRun run = e2e::RunSimScript(
        "frames 1\ndump UI/Canvas/Bar/Fill\nframes 118\ndump UI/Canvas/Bar/Fill\ndump\n"
        "frames 3\ndump\ndump UI/SettingsScript\n",
        {"--loading-scene"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 5u);
    EXPECT_EQ(Fill(run.dumps[0]), 0.0f);
    EXPECT_EQ(Fill(run.dumps[1]), 0.0f);
    EXPECT_LT(run.dumps[2]["time"].get<double>(), 2.0);
    // The main scene runs from its own first frame, a few frames after the two seconds.
    EXPECT_LE(run.dumps[3]["frame"].get<int64_t>(), 2);
    EXPECT_TRUE(run.dumps[4]["active"].get<bool>());
}

TEST(LoadingScene, WithoutTheOptionTheRunnerStartsOnTheMainScene) {
    const e2e::ScriptRun run = e2e::RunSimScript("frames 1\ndump UI/Canvas/Bar/Fill\n");
    EXPECT_EQ(run.code, 3);
    EXPECT_NE(run.err.find("no scene object at \"UI/Canvas/Bar/Fill\""), std::string::npos) << run.err;
}

TEST(SceneLoader, ProgressRisesOverTheStepsToNineTenthsAndReachesOneAtActivation) {
    SceneLoader loader;
    int activations = 0;
    loader.Define("MainScene", {[] { return std::string(); }, [] { return std::string(); }},
                  [&] { ++activations; });
    EXPECT_EQ(loader.LoadSceneAsync("Elsewhere"), nullptr);
    auto load = loader.LoadSceneAsync("MainScene");
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(loader.LoadSceneAsync("MainScene"), nullptr) << "one load at a time";
    EXPECT_EQ(load->progress(), 0.0f);
    ASSERT_TRUE(loader.Step());
    EXPECT_FLOAT_EQ(load->progress(), 0.45f);
    ASSERT_TRUE(loader.Step());
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_FALSE(loader.IsLoaded("MainScene"));
    ASSERT_TRUE(loader.Step());
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(loader.IsLoaded("MainScene"));
}

TEST(SceneLoader, AFailedStepStopsTheLoadWithItsReason) {
    SceneLoader loader;
    loader.Define("MainScene", {[] { return std::string("main_scene.json: bad"); }}, [] { FAIL(); });
    auto load = loader.LoadSceneAsync("MainScene");
    EXPECT_FALSE(loader.Step());
    EXPECT_FALSE(loader.Step());
    EXPECT_EQ(load->error(), "main_scene.json: bad");
    EXPECT_FALSE(load->isDone());
}

TEST(AwakeOnLoad, ShowsItsObjectFromTheFirstStepAfterTheMainSceneIsLoaded) {
    SceneLoader loader;
    Scene scene("Loading");
    scene.AddSystem<SceneLoaderLink>(loader);
    GameObject& shown = scene.CreateObject("Shown");
    shown.SetActive(false);
    auto& awake = scene.CreateObject("Waker").AddComponent<AwakeOnLoad>();
    awake.obj = shown;
    ASSERT_EQ(scene.Load(nullptr), "");
    for (int frame = 0; frame < 30; ++frame) scene.RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(shown.activeSelf());
    loader.SetLoaded("MainScene", true);
    scene.RunFrame(1.0f / 50.0f);
    EXPECT_TRUE(shown.activeSelf());
    shown.SetActive(false);
    scene.RunFrame(1.0f / 50.0f);
    EXPECT_TRUE(shown.activeSelf()) << "every step";
}

}  // namespace
}  // namespace soiree
