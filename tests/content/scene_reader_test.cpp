/*
 * Checks how authored JSON becomes scene objects and how mistakes in it are reported. Most tests
 * copy the content folder, change a piece of text in the copy, and then load and boot from it
 * through LoadAndBoot, comparing the returned error with the expected file, object and field.
 * Others feed JSON straight to BuildAuthoredObjects, or stop after LoadGameContent, to show at
 * which stage a mistake is caught. One test follows a template through to working clones in a
 * running session.
 */
#include "content/scene_reader.h"

#include <gtest/gtest.h>

#include "app/shared/headless_systems.h"
#include "content/game_content.h"
#include "content/game_session.h"
#include "economy/money_ui_fx.h"
#include "frame/resource_manager.h"
#include "frame/signals.h"
#include "platform/memory_store.h"
#include "platform/ui.h"
#include "support/content_copy.h"

namespace soiree {
namespace {

using testing_support::ContentCopy;

// Loads the content folder and boots the main scene from it on a fresh memory store; returns ""
// or the error.
std::string LoadAndBoot(const std::string& folder, std::unique_ptr<GameSession>* booted = nullptr,
                        GameContent* kept = nullptr) {
    // Static because a session handed out through booted goes on using the store after this
    // function returns. Clearing it gives each call an empty store.
    static MemoryStore store;
    store.DeleteAll();
    GameContentLoadResult loaded = LoadGameContent(folder);
    if (!loaded.Ok())
        return loaded.error;
    // Without kept, the content dies with loaded when this function returns. A caller that takes
    // the session therefore passes kept too, so that the content stays alive beside it.
    GameContent& content = kept != nullptr ? (*kept = std::move(*loaded.content)) : *loaded.content;
    std::string error;
    std::unique_ptr<GameSession> session =
        GameSession::Boot(content, {.store = &store}, InstallHeadlessSystems, error);
    // When nobody asks for the session it is destroyed here on return, ahead of the content it was
    // booted from, because it was declared later.
    if (booted != nullptr)
        *booted = std::move(session);
    return error;
}

TEST(SceneReader, BadContentStopsTheLoadNamingFileObjectAndField) {
    struct Case {
        std::string file;
        std::string from;
        std::string to;
        std::string expected;  // after "<content folder>/"
    };
    const Case cases[] = {
        {"scene/house.json", "\"NavFloorArea\"", "\"NavFloorAria\"",
         "scene/house.json: MainRoom/Floor: NavFloorAria: unknown component type"},
        {"scene/house.json", "\"color\": \"#D9A066FF\"", "\"color\": \"brown\"",
         "scene/house.json: MainRoom/Floor: MeshRenderer.color: must be a colour \"#RRGGBBAA\" (got "
         "\"brown\")"},
        {"scene/furniture.json", "\"shape\": \"box\"", "\"shape\": \"cube\"",
         "scene/furniture.json: MainRoom/Bar1: MeshRenderer.shape: must be one of box, cylinder, sphere, "
         "capsule, plane (got \"cube\")"},
        {"scene/avatar.json", "\"radius\": 0.4", "\"radius\": 0.4, \"speed\": 3",
         "scene/avatar.json: Player: Collider.speed: unknown field (known: shape, center, size, radius"},
        {"scene/avatar.json", "\"position\": [-3, 0, 2]", "\"position\": [-3, 0]",
         "scene/avatar.json: Player: position: must be an array of 3 numbers"},
        {"scene/avatar.json", "\"position\": [-3, 0, 2]", "\"position\": [-3, 0, 2], \"colour\": 1",
         "scene/avatar.json: Player: colour: unknown field"},
        {"scene/cameras.json", "\"fieldOfView\": 48}", "\"fieldOfView\": 200}",
         "scene/cameras.json: Cameras/Brain: Camera.fieldOfView: must be between 1 and 179 (got 200)"},
        {"scene/cameras.json", "\"mainCamera\": \"Cameras/Main\"", "\"mainCamera\": \"Player\"",
         "scene/cameras.json: Cameras: CameraController.mainCamera: \"Player\" has no VirtualCamera"},
        {"ui/joystick.json", "\"background\": \"UI/Canvas/Joystick/Background\"",
         "\"background\": \"UI/Canvas/Joystick/Base\"",
         "ui/joystick.json: UI/Canvas/Joystick: FloatingJoystick.background: no object at "
         "\"UI/Canvas/Joystick/Base\""},
        {"scene/house.json", "\"path\": \"Walls/West\"", "\"path\": \"Walls//West\"",
         "scene/house.json: path: must be a path such as \"MainRoom/Bar1\" (got \"Walls//West\")"},
        {"scene/house.json", "\"path\": \"Walls/West\"", "\"path\": \"Walls/East\"",
         "scene/house.json: Walls/East: path: this object is authored twice"},
        {"scene/furniture.json", "\"path\": \"Seat2\"", "\"path\": \"Seat1\"",
         "scene/furniture.json: MainRoom/Sofa1/Seat1: path: this object is authored twice"},
        {"scene/house.json", "\"resources\": [\"Drink\"", "\"resources\": [\"Drink\", \"Beer\"",
         "scene/house.json: Resources: ResourceManager.resources: [1]: no template named \"Beer\""},
        {"main_scene.json", "\"scene/places.json\"", "\"scene/nowhere.json\"",
         "scene/nowhere.json: file not found"},
        // An object authored twice, whatever the form: nested then by path, in another file, or as the child
        // of an entry that also names it.
        {"scene/avatar.json", "\"objects\": [", "\"objects\": [{\"path\": \"MainRoom/Sofa1/Seat1\"}, ",
         "scene/avatar.json: MainRoom/Sofa1/Seat1: path: this object is authored twice"},
        {"scene/avatar.json", "\"objects\": [", "\"objects\": [{\"path\": \"Walls/East\"}, ",
         "scene/avatar.json: Walls/East: path: this object is authored twice"},
        {"scene/avatar.json", "\"objects\": [", "\"objects\": [{\"path\": \"Player/Trigger\"}, ",
         "scene/avatar.json: Player/Trigger: path: this object is authored twice"},
        {"scene/house.json", "\"path\": \"Walls/West\"", "\"path\": \"Walls/We\\u0000st\"",
         "scene/house.json: path: must be a path such as \"MainRoom/Bar1\""},
        // Sizes whose arithmetic would turn positions into NaN.
        {"scene/avatar.json", "\"radius\": 0.4", "\"radius\": 3e38",
         "scene/avatar.json: Player: Collider.radius: must be between 0 and 1000 (got 3e+38)"},
        {"scene/house.json", "\"NavFloorArea\": {\"size\": [24, 18]}",
         "\"NavFloorArea\": {\"size\": [24, 1e30]}",
         "scene/house.json: MainRoom/Floor: NavFloorArea.size: [1]: must be more than 0 and at most 1000 "
         "(got 1e+30)"},
        // Checks of the whole scene once it is built.
        {"scene/avatar.json", "\"position\": [-3, 0, 2]", "\"position\": [-3, 0, 200]",
         "scene/avatar.json: Player: position: stands outside every NavFloorArea"},
        // Settings in range that still leave no walkable floor once the agent's margin is taken off.
        {"navigation.json", "\"agentRadius\": 0.3", "\"agentRadius\": 10",
         "navigation.json: navigation mesh: it is empty: no floor stays walkable"},
    };
    for (const Case& c : cases) {
        // A new copy for each case keeps the edits from adding up.
        ContentCopy content("scene-reader");
        // Replace reports whether it found the text. If the shipped content changes so that a case
        // no longer matches, the test stops here instead of booting unchanged content.
        ASSERT_TRUE(content.Replace(c.file, c.from, c.to)) << c.from;
        const std::string error = LoadAndBoot(content.folder());
        // Splits expected at its first colon and turns the part before it into a full path:
        // "scene/house.json: path: ..." becomes the copy's path of that file followed by ": path:
        // ...". The match is tied to the start of the error, so rows may stop early, as the one
        // ending in "size, radius" does.
        EXPECT_EQ(error.rfind(content.PathOf(c.expected.substr(0, c.expected.find(':'))) +
                                  c.expected.substr(c.expected.find(':')),
                              0),
                  0u)
            << error;
    }
}

TEST(SceneReader, TemplatesAreAuthoredTreesClonedThroughTheContainerWithTheirOwnReferences) {
    ContentCopy content("templates");
    // References inside a template are paths from its own root, so the label is "Panel/Text" and
    // not a path in the scene.
    content.Write("templates/popup.json", R"({
      "name": "Popup",
      "components": {"RectTransform": {}, "MoneyUIFX": {"panel": "Panel", "textMeshProUGUI": "Panel/Text"}},
      "children": [{"path": "Panel", "components": {"RectTransform": {}},
                    "children": [{"path": "Text", "components": {"RectTransform": {}, "TextLabel": {"fontSize": 40}}}]}]
    })");
    ASSERT_TRUE(
        content.Replace("main_scene.json", "\"templates\": [", "\"templates\": [\"templates/popup.json\", "));
    // Popup goes to the front of the list, which is why the test can pick it as entry 0 below.
    ASSERT_TRUE(content.Replace("scene/house.json", "\"resources\": [", "\"resources\": [\"Popup\", "));
    // Declared before the session so that it is destroyed after it.
    GameContent kept;
    std::unique_ptr<GameSession> session;
    ASSERT_EQ(LoadAndBoot(content.folder(), &session, &kept), "");
    session->RunFrame(1.0f / 60.0f);

    Scene& scene = session->scene();
    const ResourceManager& resources = *scene.FindObjectOfType<ResourceManager>();
    ASSERT_FALSE(resources.Resources().empty());
    ASSERT_EQ(resources.Resources()[0].name, "Popup");
    Transform& canvas = scene.FindByPath("UI/Canvas")->transform();
    // Two clones of one template are needed to tell a reference to a clone's own part from one
    // shared between clones.
    GameObject& first = session->container().Instantiate(scene, resources.Resources()[0], {}, {}, &canvas);
    GameObject& second = session->container().Instantiate(scene, resources.Resources()[0], {}, {}, &canvas);
    const MoneyUIFX& popup = *second.GetComponent<MoneyUIFX>();
    // A reference copied unchanged would still point into the template or the other clone, not at
    // this clone's Panel.
    EXPECT_EQ(popup.panel.Get(), &second.transform().Find("Panel")->gameObject())
        << "each clone refers to its own parts";
    EXPECT_NE(first.GetComponent<MoneyUIFX>()->panel.Get(), popup.panel.Get());
    // The size 40 is set only on the template's Text, so this also proves that the label reference
    // reached the right object.
    EXPECT_EQ(popup.textMeshProUGUI->fontSize, 40.0f);

    // Injected: the clone hears the bus it was given and shows the earning.
    session->signalBus().Fire(EarnMoneySignal{25});
    session->RunFrame(1.0f / 60.0f);
    // The earning of 25 appears as "+25" in front of the sprite.
    EXPECT_EQ(popup.textMeshProUGUI->text(), "+25<sprite=0>");
}

// Renames an object consistently throughout the content, so that every reference still resolves
// and the only thing left to complain about is the path the game itself looks up.
TEST(SceneReader, AnObjectTheGameFindsByPathMustBeAuthored) {
    struct Case {
        std::string file;  // authors the object; the tutorial refers to it as well
        std::string path;
    };
    const Case cases[] = {{"scene/places.json", "House/Entrance"},
                          {"scene/furniture.json", "MainRoom/UpgradeSpot"}};
    for (const Case& c : cases) {
        ContentCopy content("required-paths");
        // Only the exact path matches because the closing quote is part of the search:
        // "House/Entrance" becomes "House/EntranceMoved", while longer paths below it are left for
        // the loop.
        ASSERT_TRUE(
            content.Replace(c.file, "\"path\": \"" + c.path + "\"", "\"path\": \"" + c.path + "Moved\""));
        ASSERT_TRUE(content.Replace("scene/tutorial.json", "\"" + c.path + "\"", "\"" + c.path + "Moved\""));
        // References to the object's parts (its own, the tutorial's, the upgrade panel's) move with it.
        for (const std::string& referrer :
             {c.file, std::string("scene/tutorial.json"), std::string("ui/upgrade_panel.json")}) {
            // Repeats until nothing is left to replace. It ends because the new text has "Moved"
            // before the slash and no longer matches the search. A reference left behind would
            // stop the load with a "no object at" error instead of the one expected here.
            while (content.Replace(referrer, "\"" + c.path + "/", "\"" + c.path + "Moved/")) {
            }
        }
        // The whole message is compared. It names main_scene.json and its parts list, since the
        // object is absent from all the parts together.
        EXPECT_EQ(LoadAndBoot(content.folder()), content.PathOf("main_scene.json") +
                                                     ": parts: no part authors \"" + c.path +
                                                     "\", which the game needs");
    }
}

// Works without a content folder: each case wraps its components in an object called Thing and
// builds that alone, so limits can be tested on values that the shipped content does not use.
TEST(SceneReader, SizesAndSpeedsThatWouldBreakTheSimulationAreRefused) {
    struct Case {
        const char* components;
        const char* expected;  // after "part.json: Thing: "
    };
    const Case cases[] = {
        {R"({"NavAgent": {"speed": 0}})", "NavAgent.speed: must be positive (got 0)"},
        {R"({"NavAgent": {"radius": 3e38}})",
         "NavAgent.radius: must be more than 0 and at most 1000 (got 3e+38)"},
        {R"({"NavAgent": {"height": 1001}})",
         "NavAgent.height: must be more than 0 and at most 1000 (got 1001)"},
        {R"({"Collider": {"size": [1, 3e38, 1]}})",
         "Collider.size: [1]: must be between 0 and 1000 (got 3e+38)"},
        {R"({"Collider": {"shape": "capsule", "height": 1e20}})",
         "Collider.height: must be between 0 and 1000 (got 1e+20)"},
        {R"({"NavObstacle": {"size": [0, 2]}})",
         "NavObstacle.size: [0]: must be more than 0 and at most 1000 (got 0)"},
        {R"({"Animator": {"speed": 1e30}})", "Animator.speed: must be between 0 and 100 (got 1e+30)"},
    };
    for (const Case& c : cases) {
        // For the first case this gives an objects list with one entry, whose path is Thing and
        // whose components hold a NavAgent with speed 0.
        const std::string text =
            std::string(R"({"objects": [{"path": "Thing", "components": )") + c.components + "}]}";
        const auto document = std::make_shared<const nlohmann::json>(nlohmann::json::parse(text));
        // The name is only a label for messages; the document comes from memory.
        const std::vector<AuthoredFile> parts = {{"part.json", document}};
        // A new scene for each case, as every case authors the same path again.
        Scene scene("Check");
        // The scene is never loaded, so the limits have to be enforced while the objects are
        // built. Full equality also means that one mistake gives exactly one message.
        EXPECT_EQ(BuildAuthoredObjects(scene, parts, AuthoredAssets()),
                  std::string("part.json: Thing: ") + c.expected);
    }
}

// Calls LoadGameContent alone, with no session, to show that templates are checked when content is
// loaded and not first when something clones them.
TEST(SceneReader, ABrokenTemplateStopsTheContentLoad) {
    ContentCopy content("bad-template");
    // The template has no children, so "Missing" cannot name any part of it.
    content.Write("templates/broken.json",
                  R"({"name": "Broken", "components": {"MoneyUIFX": {"panel": "Missing"}}})");
    ASSERT_TRUE(content.Replace("main_scene.json", "\"templates\": [",
                                "\"templates\": [\"templates/broken.json\", "));
    const GameContentLoadResult loaded = LoadGameContent(content.folder());
    ASSERT_FALSE(loaded.Ok());
    // A template has no scene path, so the message gives its name, Broken, where an object's path
    // would stand.
    EXPECT_EQ(loaded.error, content.PathOf("templates/broken.json") +
                                ": Broken: MoneyUIFX.panel: no object at \"Missing\"");
}

}  // namespace
}  // namespace soiree
