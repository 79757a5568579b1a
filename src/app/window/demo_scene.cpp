/*
 * Builds a fixed showcase scene in code: a house with furniture, posed stick figures, music, a
 * particle effect and a sample UI. BuildDemoScene lays out the geometry through Shape and Sofa,
 * creates the figures from a table, then has BuildDemoUi assemble the canvas from Element,
 * AddImage and AddLabel. The scene is loaded only after everything has been created, and the
 * caller owns the result. StepDemoScene then moves the figures' animation clocks forward, and the
 * caller passes it the time step.
 */
#include "app/window/demo_scene.h"

#include <array>
#include <string>

#include "platform/audio.h"
#include "platform/cameras.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "presentation/stick_figure.h"

namespace soiree {

namespace {

// Returns the object so that a caller can adjust it further, as the floor planks do with their
// shadow. Without a parent it becomes a root object.
GameObject& Shape(Scene& scene, const std::string& name, MeshShape shape, const Vector3& position,
                  const Vector3& size, uint32_t color, Transform* parent = nullptr) {
    GameObject& object = scene.CreateObject(name, parent);
    object.transform().SetPosition(position);
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.shape = shape;
    renderer.size = size;
    renderer.color = Color::FromHex(color);
    return object;
}

// The parts get positions with `at` already added, not offsets from the root. The seat is 0.5 high
// and centred at 0.25, so it stands on the floor with its top at 0.5, the height at which the
// seated guests are placed. The back lies towards +z and the table 1.3 units towards -z, so the
// sofa faces -z.
void Sofa(Scene& scene, const std::string& name, const Vector3& at, uint32_t color) {
    GameObject& root = scene.CreateObject(name);
    root.transform().SetPosition(at);
    Shape(scene, "Seat", MeshShape::Box, at + Vector3(0.0f, 0.25f, 0.0f), {2.6f, 0.5f, 1.0f}, color,
          &root.transform());
    Shape(scene, "Back", MeshShape::Box, at + Vector3(0.0f, 0.6f, 0.42f), {2.6f, 0.7f, 0.25f}, color,
          &root.transform());
    Shape(scene, "Table", MeshShape::Cylinder, at + Vector3(0.0f, 0.25f, -1.3f), {1.0f, 0.5f, 1.0f},
          0xF5F0E6FF, &root.transform());
}

// One row of the figure table. `turn` is the angle about the vertical axis in degrees, and rows
// without an accessory leave its colour at 0.
struct DemoFigure {
    const char* name;
    Vector3 position;
    float turn;
    StickAction action;
    StickLoad load;
    uint32_t body;
    Accessory accessory;
    uint32_t accessoryColor;
};

constexpr uint32_t kWood = 0xD9A066FF;

// A UI element under `parent`: anchored at `anchor`, its pivot there too, of `size` canvas units.
GameObject& Element(Scene& scene, const std::string& name, Transform& parent, const Vector2& anchor,
                    const Vector2& position, const Vector2& size) {
    GameObject& object = scene.CreateObject(name, &parent);
    RectTransform& rect = RectTransform::Ensure(object);
    // Both anchors coincide, so the size delta is the element's full size, whatever the parent
    // measures. With the pivot at the same spot, `position` is the distance between matching
    // points: anchor (1, 1) with (-40, -60) puts the element's top right corner 40 units left of
    // and 60 below the parent's.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return object;
}

Image& AddImage(GameObject& object, uint32_t color, const std::string& sprite = "rounded") {
    auto& image = object.AddComponent<Image>();
    image.color = Color::FromHex(color);
    image.sprite = sprite;
    return image;
}

TextLabel& AddLabel(GameObject& object, const std::string& text, float size) {
    auto& label = object.AddComponent<TextLabel>();
    label.SetText(text);
    label.fontSize = size;
    // Labels sit on top of buttons here; if they took part in raycasts, they would catch the press
    // meant for the button below.
    label.raycastTarget = false;
    return label;
}

void BuildDemoUi(Scene& s) {
    GameObject& canvasObject = s.CreateObject("UI");
    RectTransform::Ensure(canvasObject);
    canvasObject.AddComponent<Canvas>();
    Transform& canvas = canvasObject.transform();

    GameObject& money = Element(s, "MoneyCounter", canvas, {1.0f, 1.0f}, {-40.0f, -60.0f}, {360.0f, 110.0f});
    AddImage(money, 0x00000088);
    // The text box is centred in its panel and a little smaller, 340 by 100 in 360 by 110, which
    // leaves margins of 10 at the sides and 5 above and below.
    GameObject& moneyText =
        Element(s, "Text", money.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {340.0f, 100.0f});
    AddLabel(moneyText, "<sprite=0> 1.2K", 64.0f);

    GameObject& people = Element(s, "PeopleCounter", canvas, {0.0f, 1.0f}, {40.0f, -60.0f}, {300.0f, 110.0f});
    AddImage(people, 0x00000088);
    AddLabel(Element(s, "Text", people.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {280.0f, 100.0f}),
             "<color=#7CFC00>12</color>/20", 56.0f);

    // The two buttons share the bottom centre anchor and are 400 wide, so offsets of -230 and 230
    // make them span -430 to -30 and 30 to 430, with a gap of 60 between them.
    GameObject& upgrade =
        Element(s, "UpgradeButton", canvas, {0.5f, 0.0f}, {-230.0f, 120.0f}, {400.0f, 150.0f});
    AddImage(upgrade, 0x43A047FF);
    upgrade.AddComponent<Button>();
    AddLabel(Element(s, "Text", upgrade.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {380.0f, 140.0f}), "UPGRADE",
             60.0f);

    GameObject& hire = Element(s, "HireButton", canvas, {0.5f, 0.0f}, {230.0f, 120.0f}, {400.0f, 150.0f});
    AddImage(hire, 0x43A047FF);
    // Disabled on purpose of the layout: the scene shows one button that can be pressed beside one
    // that cannot.
    hire.AddComponent<Button>().SetInteractable(false);
    AddLabel(Element(s, "Text", hire.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {380.0f, 140.0f}),
             "HIRE <sprite=0>300", 56.0f);

    GameObject& barBack = Element(s, "ProgressBack", canvas, {0.5f, 1.0f}, {0.0f, -230.0f}, {600.0f, 60.0f});
    AddImage(barBack, 0x00000099);
    // The fill has the same size as its background and is pinned to the left middle, so it covers
    // it exactly at a full amount. The fill amount and not the width sets the progress: 0.6 shows
    // 360 of the 600 units.
    Image& bar =
        AddImage(Element(s, "ProgressFill", barBack.transform(), {0.0f, 0.5f}, {0.0f, 0.0f}, {600.0f, 60.0f}),
                 0xFFB300FF, "");
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.SetFillAmount(0.6f);

    Image& timer = AddImage(Element(s, "Timer", canvas, {1.0f, 0.5f}, {-60.0f, 200.0f}, {160.0f, 160.0f}),
                            0x29B6F6FF, "circle");
    timer.type = ImageType::Filled;
    timer.fillMethod = FillMethod::Radial360;
    // A radial fill of 0.7 shows 252 of the 360 degrees.
    timer.SetFillAmount(0.7f);

    // This label has no canvas above it and stands in the world, so its font size is in world
    // units: 0.9 here against 56 to 64 on the canvas. At height 2.4 it floats over the bar, whose
    // top is at 1.1.
    GameObject& price = s.CreateObject("BarPrice");
    price.transform().SetPosition({7.0f, 2.4f, 14.0f});
    AddLabel(price, "<sprite=0>80", 0.9f);
}

}  // namespace

std::unique_ptr<Scene> BuildDemoScene() {
    auto scene = std::make_unique<Scene>("Demo");
    Scene& s = *scene;
    // The street spans z from -14 to 2 and the floor from 0 to 18, so they overlap. The small
    // height steps, -0.01 for the street, 0 for the floor and 0.002 for the planks, keep the
    // planes from flickering through each other.
    Shape(s, "Street", MeshShape::Plane, {0.0f, -0.01f, -6.0f}, {40.0f, 0.0f, 16.0f}, 0x8E9AAFFF);
    Shape(s, "Floor", MeshShape::Plane, {0.0f, 0.0f, 9.0f}, {24.0f, 0.0f, 18.0f}, kWood);
    // The strips run from x = -11 to 11 in steps of 2. Shape has just added the renderer, so the
    // lookup finds it; shadows are off because the strips lie almost flat on the floor.
    for (int plank = 0; plank < 12; ++plank) {
        Shape(s, "Plank" + std::to_string(plank), MeshShape::Plane,
              {-11.0f + 2.0f * static_cast<float>(plank), 0.002f, 9.0f}, {0.06f, 0.0f, 18.0f}, 0xC48A52FF)
            .GetComponent<MeshRenderer>()
            ->castsShadow = false;
    }
    Shape(s, "WallBack", MeshShape::Box, {0.0f, 0.6f, 18.0f}, {24.0f, 1.2f, 0.3f}, 0xF7B2C4FF);
    Shape(s, "WallLeft", MeshShape::Box, {-12.0f, 0.6f, 9.0f}, {0.3f, 1.2f, 18.0f}, 0xB9E4F5FF);
    Shape(s, "WallRight", MeshShape::Box, {12.0f, 0.6f, 9.0f}, {0.3f, 1.2f, 18.0f}, 0xB9E4F5FF);
    // The three front pieces cover x from -12 to -9, -7 to 7 and 9 to 12, leaving two doorways 2
    // units wide. The walking and queueing guests at x = -8 line up with the left one.
    Shape(s, "WallFrontLeft", MeshShape::Box, {-10.5f, 0.6f, 0.0f}, {3.0f, 1.2f, 0.3f}, 0xCBB8F0FF);
    Shape(s, "WallFrontMiddle", MeshShape::Box, {0.0f, 0.6f, 0.0f}, {14.0f, 1.2f, 0.3f}, 0xCBB8F0FF);
    Shape(s, "WallFrontRight", MeshShape::Box, {10.5f, 0.6f, 0.0f}, {3.0f, 1.2f, 0.3f}, 0xCBB8F0FF);
    Sofa(s, "Sofa1", {-6.0f, 0.0f, 9.0f}, 0x7E57C2FF);
    Sofa(s, "Sofa2", {2.0f, 0.0f, 11.0f}, 0x26A69AFF);
    Shape(s, "Bar", MeshShape::Box, {7.0f, 0.55f, 14.0f}, {4.0f, 1.1f, 1.0f}, 0x8D5A3BFF);
    // The bar's top is at 0.55 + 0.55 = 1.1, and a glass 0.3 high centred at 1.25 stands right on
    // it. The four x positions, 5.8 to 8.2, stay within the bar's 5 to 9.
    for (int glass = 0; glass < 4; ++glass) {
        Shape(s, "Glass" + std::to_string(glass), MeshShape::Cylinder,
              {5.8f + 0.8f * static_cast<float>(glass), 1.25f, 14.0f}, {0.25f, 0.3f, 0.25f}, 0xFFD54FFF);
    }
    Shape(s, "Dump", MeshShape::Cylinder, {10.0f, 0.5f, 6.0f}, {1.2f, 1.0f, 1.2f}, 0x607D8BFF);
    Shape(s, "Coin", MeshShape::Cylinder, {6.0f, 0.05f, 2.0f}, {0.6f, 0.1f, 0.6f}, 0xFFC107FF);
    Shape(s, "Ball", MeshShape::Sphere, {-2.0f, 0.3f, 5.0f}, {0.6f, 0.6f, 0.6f}, 0xEF5350FF);
    Shape(s, "Lamp", MeshShape::Capsule, {-9.0f, 0.9f, 15.0f}, {0.5f, 1.8f, 0.5f}, 0xFFF59DFF);

    // The array size must match the rows: an extra row does not compile, while a missing one
    // leaves an entry with a null name. Figures at height 0.5 are on a sofa seat, the others at 0
    // on the ground.
    const std::array<DemoFigure, 12> figures{{
        {"Avatar",
         {-3.0f, 0.0f, 3.0f},
         20.0f,
         StickAction::Run,
         StickLoad::Carry,
         0x1E88E5FF,
         Accessory::Cap,
         0xE53935FF},
        {"GuestSit1",
         {-6.8f, 0.5f, 9.1f},
         180.0f,
         StickAction::Sit,
         StickLoad::None,
         0xFF7043FF,
         Accessory::Bow,
         0xEC407AFF},
        {"GuestCheer",
         {-5.2f, 0.5f, 9.1f},
         180.0f,
         StickAction::Cheer,
         StickLoad::None,
         0x66BB6AFF,
         Accessory::Headphones,
         0x424242FF},
        {"GuestDance",
         {0.0f, 0.0f, 7.0f},
         160.0f,
         StickAction::Dance,
         StickLoad::None,
         0xAB47BCFF,
         Accessory::Hat,
         0x263238FF},
        {"GuestWave",
         {4.0f, 0.0f, 6.0f},
         200.0f,
         StickAction::Wave,
         StickLoad::None,
         0xFFCA28FF,
         Accessory::Crown,
         0xFFD700FF},
        {"GuestWalk",
         {-8.0f, 0.0f, -1.2f},
         0.0f,
         StickAction::Walk,
         StickLoad::None,
         0x29B6F6FF,
         Accessory::None,
         0},
        {"GuestQueue1",
         {-8.0f, 0.0f, -2.6f},
         0.0f,
         StickAction::Idle,
         StickLoad::None,
         0xEF5350FF,
         Accessory::Cap,
         0x43A047FF},
        {"GuestQueue2",
         {-8.0f, 0.0f, -4.0f},
         0.0f,
         StickAction::Point,
         StickLoad::None,
         0x8D6E63FF,
         Accessory::Bow,
         0xFFFFFFFF},
        {"GuestJump",
         {2.0f, 0.0f, 4.0f},
         180.0f,
         StickAction::Jump,
         StickLoad::None,
         0x26C6DAFF,
         Accessory::None,
         0},
        {"GuestStand",
         {1.2f, 0.5f, 11.1f},
         180.0f,
         StickAction::StandUp,
         StickLoad::None,
         0xD4E157FF,
         Accessory::Hat,
         0x6D4C41FF},
        {"Waiter",
         {6.0f, 0.0f, 12.5f},
         180.0f,
         StickAction::Walk,
         StickLoad::Carry,
         0x212121FF,
         Accessory::None,
         0},
        {"Cleaner",
         {9.0f, 0.0f, 4.5f},
         90.0f,
         StickAction::Walk,
         StickLoad::Garbage,
         0x00897BFF,
         Accessory::Cap,
         0xFFFFFFFF},
    }};
    for (const DemoFigure& spec : figures) {
        GameObject& object = s.CreateObject(spec.name);
        object.transform().SetPosition(spec.position);
        object.transform().SetEulerAngles({0.0f, spec.turn, 0.0f});
        auto& figure = object.AddComponent<StickFigure>();
        figure.bodyColor = Color::FromHex(spec.body);
        figure.accessory = spec.accessory;
        figure.accessoryColor = Color::FromHex(spec.accessoryColor);
        figure.state.action = spec.action;
        figure.state.load = spec.load;
        // Seated is a flag beside the action, so a figure can cheer while sitting; the Cheer row
        // is placed on a sofa. The other rows leave it false, the one with the Sit action
        // included.
        figure.state.seated = spec.action == StickAction::Cheer;
    }

    s.AddSystem<AudioPlayback>();
    GameObject& music = s.CreateObject("Music");
    auto& source = music.AddComponent<AudioSource>();
    source.clip = "music";
    source.loop = true;
    source.playOnAwake = true;
    source.SetVolume(0.6f);
    GameObject& sparkle = s.CreateObject("Sparkle");
    // Places the effect above the second sofa, which stands at (2, 0, 11).
    sparkle.transform().SetPosition({2.0f, 1.2f, 11.0f});
    auto& effect = sparkle.AddComponent<ParticleEffect>();
    effect.loop = true;
    effect.playOnAwake = true;
    effect.duration = 1.2f;
    effect.color = Color::FromHex(0xFFEB3BFF);
    effect.particleCount = 40;
    BuildDemoUi(s);

    GameObject& camera = s.CreateObject("Camera");
    // The camera stands 17 up and 15 in front of its target, so it looks down at about 49 degrees
    // and sees over the low walls into the house.
    camera.transform().SetPosition({0.0f, 17.0f, -9.0f});
    camera.transform().LookAt({0.0f, 0.0f, 6.0f});
    camera.AddComponent<Camera>().fieldOfView = 55.0f;
    // Loading comes last, so that the components are fully set up by then, the playOnAwake flags
    // included.
    s.Load(nullptr);
    return scene;
}

// Changes only the figures' clocks and does not run a frame of the scene.
void StepDemoScene(Scene& scene, float deltaTime) {
    for (StickFigure* figure : scene.FindObjectsOfType<StickFigure>()) {
        figure->state.time += deltaTime;
        // Standing up is a one-time movement, so its clock restarts once it passes 2 seconds to
        // show it again. The overshoot is dropped: 2.01 becomes 0, not 0.01. The other actions'
        // clocks just keep growing.
        if (figure->state.action == StickAction::StandUp && figure->state.time > 2.0f)
            figure->state.time = 0.0f;
    }
}

}  // namespace soiree
