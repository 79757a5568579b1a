/*
 * Checks the JSON that DumpObject produces for objects carrying different components. The test
 * builds a button under a canvas, an animated figure and a camera with a virtual camera, loads the
 * scene, plays a sound and runs one frame before it dumps them. The expected values are mostly set
 * away from their starting state, so a dump that showed defaults would fail.
 */
#include <gtest/gtest.h>

#include "content/object_dump.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/cameras.h"
#include "platform/ui.h"

namespace soiree {
namespace {

TEST(ObjectDump, ShowsTheStateOfEveryComponentKindOnTheObject) {
    Scene scene("Test");
    Screen::Of(scene).SetSize(1080, 1920);
    CameraBrain::Of(scene);
    GameObject& canvasObject = scene.CreateObject("UI");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();
    GameObject& buy = scene.CreateObject("Buy", &canvasObject.transform());
    RectTransform::Ensure(buy).SetSizeDelta({200, 100});
    buy.AddComponent<Image>().SetFillAmount(0.5f);
    buy.AddComponent<TextLabel>().SetText("1.5K<sprite name=money>");
    buy.AddComponent<Button>().SetInteractable(false);
    AudioSource& click = buy.AddComponent<AudioSource>();
    click.clip = "click";

    GameObject& guest = scene.CreateObject("Guest");
    guest.transform().SetPosition({1, 2, 3});
    auto graph = std::make_shared<AnimatorGraph>();
    graph->name = "dump";
    // The last value is where the parameter starts. Idle keeps its 1, which the dump shows as true
    // because the type is Bool; Dance starts at 0 and is changed below.
    graph->parameters = {{"Idle", AnimatorParameterType::Bool, 1}, {"Dance", AnimatorParameterType::Int, 0}};
    graph->states = {{"Idle", 1.0f, true, 1.0f}};
    Animator& animator = guest.AddComponent<Animator>();
    animator.SetGraph(graph);
    // Follows SetGraph because Dance is a parameter that the graph declares.
    animator.SetInteger("Dance", 2);

    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.AddComponent<Camera>();
    scene.CreateObject("Vcam").AddComponent<VirtualCamera>();
    ASSERT_EQ(scene.Load(nullptr), "");
    click.Play();
    scene.RunFrame(1.0f / 60.0f);

    const nlohmann::json button = DumpObject(buy);
    EXPECT_EQ(button["path"], "UI/Buy");
    EXPECT_EQ(button["active"], true);
    // The position is the pivot in screen pixels, here the centre of the 1080 x 1920 screen.
    EXPECT_EQ(button["position"], nlohmann::json::array({540.0, 960.0, 0.0}));
    const nlohmann::json& parts = button["components"];
    EXPECT_EQ(parts["TextLabel"]["text"], "1.5K<sprite name=money>");
    EXPECT_EQ(parts["Image"]["fillAmount"], 0.5);
    EXPECT_EQ(parts["Image"]["color"], "#FFFFFFFF");
    EXPECT_EQ(parts["Button"]["interactable"], false);
    // Half of 200 x 100 taken off the centre (540, 960) gives the lower-left corner (440, 910).
    EXPECT_EQ(parts["RectTransform"]["screenRect"], nlohmann::json::array({440.0, 910.0, 200.0, 100.0}));
    EXPECT_EQ(parts["RectTransform"]["sizeDelta"], nlohmann::json::array({200.0, 100.0}));
    EXPECT_EQ(parts["AudioSource"]["plays"], 1);
    EXPECT_EQ(parts["AudioSource"]["clip"], "click");
    // A component the object does not have is left out of the dump altogether, with no empty
    // entry.
    EXPECT_FALSE(parts.contains("Animator"));

    const nlohmann::json figure = DumpObject(guest);
    EXPECT_EQ(figure["position"], nlohmann::json::array({1.0, 2.0, 3.0}));
    EXPECT_EQ(figure["components"]["Animator"]["graph"], "dump");
    EXPECT_EQ(figure["components"]["Animator"]["state"], "Idle");
    EXPECT_EQ(figure["components"]["Animator"]["parameters"], (nlohmann::json{{"Idle", true}, {"Dance", 2}}));

    // The camera's entry names the object that holds the virtual camera, which is a separate
    // object in the scene.
    EXPECT_EQ(DumpObject(cameraObject)["components"]["Camera"]["virtualCamera"], "Vcam");
}

}  // namespace
}  // namespace soiree
