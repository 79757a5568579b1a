/*
 * Checks how a scene's UI becomes a flat, ordered list of draw commands, reading the commands
 * themselves instead of drawn pixels. Outline and fade arithmetic is tested on plain numbers; the
 * rest runs through a small scene with a portrait screen, a canvas and a camera. Such a test adds
 * elements or world labels, loads the scene, calls Build and reads the order, corners, sizes and
 * colours that come back. Screen positions are pixels from the lower-left corner with y upwards.
 * Many tests change the scene and build again with the same builder, so each result has to reflect
 * the scene as it stands then.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "backends/imgui/ui_draw_list.h"
#include "platform/audio.h"
#include "platform/cameras.h"

namespace soiree::ui_draw {
namespace {

// Corners run lower left, upper left, upper right, lower right. The tests rely on this order:
// corner 0 is the minimum and corner 2 the maximum of an upright quad.
Quad Square(float x, float y, float side) {
    return {{{x, y}, {x, y + side}, {x + side, y + side}, {x + side, y}}};
}

TEST(FilledOutline, HorizontalAndVerticalFillsGrowFromTheirEdge) {
    const Quad quad = Square(100.0f, 200.0f, 40.0f);
    // A quarter of the 40 pixel width is 10, so the right side lands at x = 110 while the height
    // stays whole.
    const auto horizontal = FilledOutline(quad, FillMethod::Horizontal, 0.25f, false);
    ASSERT_EQ(horizontal.size(), 4u);
    EXPECT_EQ(horizontal[0], Vector2(100.0f, 200.0f));
    EXPECT_EQ(horizontal[2], Vector2(110.0f, 240.0f));
    // Half of the 40 pixel height is 20: the two upper corners come down to y = 220 and the lower
    // ones stay at 200.
    const auto vertical = FilledOutline(quad, FillMethod::Vertical, 0.5f, false);
    EXPECT_EQ(vertical[1], Vector2(100.0f, 220.0f));
    EXPECT_EQ(vertical[3], Vector2(140.0f, 200.0f));
    EXPECT_EQ(FilledOutline(quad, FillMethod::Horizontal, 3.0f, false)[2], Vector2(140.0f, 240.0f))
        << "fills above 1 are clamped";
}

TEST(FilledOutline, RadialFillsTurnClockwiseFromTheTop) {
    const Quad quad = Square(0.0f, 0.0f, 100.0f);
    // A radial outline is a fan: the centre first, then points along the rim from the middle of
    // the top edge to where the fill ends. That is why front, [1] and back are the points worth
    // checking.
    const auto quarter = FilledOutline(quad, FillMethod::Radial360, 0.25f, false);
    EXPECT_EQ(quarter.front(), Vector2(50.0f, 50.0f));  // the hub
    EXPECT_NEAR(quarter[1].x, 50.0f, 1e-3f);
    EXPECT_NEAR(quarter[1].y, 100.0f, 1e-3f);      // starts at the top edge
    EXPECT_NEAR(quarter.back().x, 100.0f, 1e-3f);  // a quarter turn ends at the right edge
    EXPECT_NEAR(quarter.back().y, 50.0f, 1e-3f);
    // Halfway between, a square fill reaches the corner and a round one stays on the circle.
    const auto squareEighth = FilledOutline(quad, FillMethod::Radial360, 0.125f, false);
    EXPECT_NEAR(squareEighth.back().x, 100.0f, 1e-3f);
    EXPECT_NEAR(squareEighth.back().y, 100.0f, 1e-3f);
    // An eighth of a turn points at the corner, about 70.7 from the centre of this square. The
    // round fill must stop at the radius, half the side, which is 50.
    const auto roundEighth = FilledOutline(quad, FillMethod::Radial360, 0.125f, true);
    EXPECT_NEAR(glm::length(roundEighth.back() - Vector2(50.0f)), 50.0f, 1e-3f);
}

// The scene that the builder tests share. World labels need the camera and flat elements need the
// canvas, so both are made up front.
struct UiScene {
    Scene scene{"Ui"};
    Transform* canvas = nullptr;
    UiDrawListBuilder drawList;

    UiScene() {
        // At this size one canvas unit is one pixel, which lets the tests below write expected
        // positions directly. The middle of the screen is (540, 960).
        Screen::Of(scene).SetSize(1080, 1920);
        GameObject& canvasObject = scene.CreateObject("Canvas");
        RectTransform::Ensure(canvasObject);
        canvasObject.AddComponent<Canvas>();
        canvas = &canvasObject.transform();
        GameObject& cameraObject = scene.CreateObject("Camera");
        // Ten up and ten back, looking down at 45 degrees. The world origin therefore projects to
        // the middle of the screen, and floor points with a larger z appear higher up.
        cameraObject.transform().SetPosition({0.0f, 10.0f, -10.0f});
        cameraObject.transform().LookAt({0.0f, 0.0f, 0.0f});
        cameraObject.AddComponent<Camera>();
    }

    // Adds an element under the canvas, or under `parent` when one is given. The position is the
    // offset of the element's centre from its parent's centre, so {0, 0} centres it.
    GameObject& Element(const std::string& name, const Vector2& position, const Vector2& size,
                        Transform* parent = nullptr) {
        GameObject& object = scene.CreateObject(name, parent != nullptr ? parent : canvas);
        RectTransform& rect = RectTransform::Ensure(object);
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return object;
    }
};

TEST(UiDrawListBuilder, PlacesCanvasGraphicsOnTheScreenInDrawOrder) {
    UiScene ui;
    GameObject& panel = ui.Element("Panel", {0.0f, 0.0f}, {200.0f, 100.0f});
    auto& image = panel.AddComponent<Image>();
    image.type = ImageType::Filled;
    image.SetFillAmount(0.5f);
    GameObject& text = ui.Element("Label", {0.0f, 0.0f}, {200.0f, 50.0f}, &panel.transform());
    text.AddComponent<TextLabel>().SetText("12 <sprite=0>");
    ui.Element("Empty", {0.0f, 0.0f}, {10.0f, 10.0f}).AddComponent<TextLabel>();  // nothing to draw
    ASSERT_EQ(ui.scene.Load(nullptr), "");

    const auto commands = ui.drawList.Build(ui.scene);
    // The panel and its label give one command each, and the label without text gives none. The
    // child comes after its parent, so the caption is painted over the panel.
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].kind, UiCommand::Kind::Image);
    EXPECT_FLOAT_EQ(commands[0].fillAmount, 0.5f);
    // The reference resolution matches this screen, so canvas units are pixels, centred.
    EXPECT_NEAR(commands[0].quad.corners[0].x, 440.0f, 1e-2f);
    // The panel is 200 by 100 around (540, 960), so it spans x from 440 to 640 and y from 910
    // upwards.
    EXPECT_NEAR(commands[0].quad.corners[0].y, 910.0f, 1e-2f);
    EXPECT_NEAR(commands[0].quad.corners[2].x, 640.0f, 1e-2f);
    EXPECT_EQ(commands[1].kind, UiCommand::Kind::Text);
    EXPECT_NEAR(commands[1].pixelSize, 36.0f, 1e-3f);

    // On half the screen the same label draws at half the pixels.
    Screen::Of(ui.scene).SetSize(540, 960);
    // The builder must read the screen size at each build: 540 of 1080 halves the scale, and 36
    // becomes 18.
    EXPECT_NEAR(ui.drawList.Build(ui.scene)[1].pixelSize, 18.0f, 1e-3f);
}

TEST(UiDrawListBuilder, ButtonsShadeTheirGraphicsByState) {
    UiScene ui;
    GameObject& button = ui.Element("Button", {0.0f, 0.0f}, {100.0f, 100.0f});
    auto& image = button.AddComponent<Image>();
    // Red and alpha are 1 so that, once multiplied, the dimmed values equal the shade and alpha
    // constants themselves.
    image.color = Color{1.0f, 0.5f, 0.2f, 1.0f};
    auto& control = button.AddComponent<Button>();
    // The caption is a child of the button and has no button of its own, so any dimming it shows
    // comes from its parent.
    GameObject& caption = ui.Element("Caption", {0.0f, 0.0f}, {100.0f, 40.0f}, &button.transform());
    caption.AddComponent<TextLabel>().SetText("GO");
    ASSERT_EQ(ui.scene.Load(nullptr), "");

    EXPECT_EQ(ui.drawList.Build(ui.scene)[0].color, image.color);
    control.SetInteractable(false);
    const auto dimmed = ui.drawList.Build(ui.scene);
    EXPECT_FLOAT_EQ(dimmed[0].color.r, kDisabledShade);
    EXPECT_FLOAT_EQ(dimmed[0].color.a, kDisabledAlpha);
    EXPECT_FLOAT_EQ(dimmed[1].color.g, kDisabledShade) << "the button's caption dims with it";
}

// A label in the house, of the size the game's prices have.
TextLabel& WorldLabel(UiScene& ui, const std::string& name, const Vector3& position,
                      const std::string& text) {
    // Created without a parent, so it is outside the canvas and is placed by its world position
    // through the camera.
    GameObject& object = ui.scene.CreateObject(name);
    object.transform().SetPosition(position);
    TextLabel& label = object.AddComponent<TextLabel>();
    label.fontSize = 0.6f;
    label.SetText(text);
    return label;
}

TEST(UiDrawListBuilder, WorldLabelsFollowTheCameraAndVanishBehindIt) {
    UiScene ui;
    GameObject& near = WorldLabel(ui, "Near", {0.0f, 0.0f, 0.0f}, "near").gameObject();
    WorldLabel(ui, "Far", {0.0f, 0.0f, 10.0f}, "far");
    // Seen from the camera this is 2 up and 4 back, against a view direction of equal parts down
    // and forward, so its depth is negative. Projecting it without a depth check could still give
    // a point on the screen.
    WorldLabel(ui, "Behind", {0.0f, 12.0f, -14.0f}, "behind");
    ASSERT_EQ(ui.scene.Load(nullptr), "");

    const auto commands = ui.drawList.Build(ui.scene);
    // Along the view, the near label is about 14.1 away and the far one about 21.2. Painting the
    // farther one first lets the nearer one cover it.
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].label->text(), "far") << "farthest first";
    EXPECT_EQ(commands[1].label->text(), "near");
    EXPECT_GT(commands[1].pixelSize, commands[0].pixelSize);
    EXPECT_NEAR(commands[1].quad.corners[0].x, 540.0f, 0.5f);  // the origin is in the middle of the view
    EXPECT_NEAR(commands[1].quad.corners[0].y, 960.0f, 0.5f);

    // The next build starts from nothing, though it reuses the buffers.
    near.SetActive(false);
    const auto rebuilt = ui.drawList.Build(ui.scene);
    ASSERT_EQ(rebuilt.size(), 1u);
    EXPECT_EQ(rebuilt[0].label->text(), "far");
}

TEST(UiDrawListBuilder, AUiEffectsBurstIsDrawnOverTheUiAroundItsElementUntilItIsOver) {
    UiScene ui;
    ui.Element("Panel", {0.0f, 0.0f}, {1000.0f, 1800.0f}).AddComponent<Image>();
    GameObject& burst = ui.Element("Celebration", {0.0f, 400.0f}, {600.0f, 400.0f});
    auto& confetti = burst.AddComponent<ParticleEffect>();
    confetti.style = ParticleStyle::Confetti;
    confetti.particleCount = 30;
    confetti.duration = 1.0f;
    auto& sparkles = ui.Element("Sparkles", {0.0f, 0.0f}, {600.0f, 400.0f}, &burst.transform())
                         .AddComponent<ParticleEffect>();
    sparkles.style = ParticleStyle::Sparkle;
    sparkles.particleCount = 8;
    ASSERT_EQ(ui.scene.Load(nullptr), "");
    // The one command is the panel: an effect that has not been played adds nothing.
    ASSERT_EQ(ui.drawList.Build(ui.scene).size(), 1u) << "nothing before the play";

    confetti.Play();
    // Six frames of 0.05 make 0.3 seconds, well inside the burst's one second.
    for (int frame = 0; frame < 6; ++frame) ui.scene.RunFrame(0.05f);
    const auto commands = ui.drawList.Build(ui.scene);
    // 31 is the panel plus the 30 pieces of confetti. The stars come on top of that and are not
    // counted on, since how many shine at this moment may vary.
    ASSERT_GE(commands.size(), 31u) << "every piece of confetti, and the stars shining by now";
    EXPECT_NEAR(commands.front().quad.corners[2].x - commands.front().quad.corners[0].x, 1000.0f, 1e-2f)
        << "the panel first, the burst over it";
    // The element is centred 400 above the middle of the screen and 400 tall.
    const Vector2 centre(540.0f, 1360.0f);
    for (size_t i = 1; i < commands.size(); ++i) {
        const Vector2 piece = commands[i].quad.corners[0];
        EXPECT_LT(glm::length(piece - centre), 800.0f) << "piece " << i << " flies near its element";
    }

    // Fifteen more frames bring the total to 1.05 seconds, just past the duration, and only the
    // panel is left.
    for (int frame = 0; frame < 15; ++frame) ui.scene.RunFrame(0.05f);
    EXPECT_EQ(ui.drawList.Build(ui.scene).size(), 1u) << "the burst is over";
}

TEST(UiDrawListBuilder, WorldLabelsKeepClearOfOverlayBoxesAndOfTheScreenOutsideTheSafeArea) {
    UiScene ui;
    Screen::Of(ui.scene).SetSafeArea({0.0f, 0.0f, 1080.0f, 1800.0f});  // a notch along the top
    // A box of the HUD over the middle of the view, where the origin projects; a faint image over
    // another label.
    ui.Element("Box", {0.0f, 0.0f}, {300.0f, 120.0f}).AddComponent<Image>();
    WorldLabel(ui, "Under", {0.0f, 0.0f, 0.0f}, "600");
    WorldLabel(ui, "Clear", {-2.5f, 0.0f, 3.0f}, "250");
    // The position is kept so that the faint image can be laid exactly over the place where this
    // label projects.
    const Vector3 faint = WorldLabel(ui, "UnderTheDim", {2.5f, 0.0f, -1.0f}, "80").transform().position();
    const Camera& camera = *ui.scene.FindByPath("Camera")->GetComponent<Camera>();
    const Vector3 faintOnScreen = camera.WorldToScreenPoint(faint);
    // Screen pixels start at the lower-left corner and element positions at the middle of the
    // canvas, so half the screen is subtracted.
    ui.Element("Dim", Vector2(faintOnScreen) - Vector2(540.0f, 960.0f), {200.0f, 200.0f})
        .AddComponent<Image>()
        .color = Color{0, 0, 0, 0.3f};
    ASSERT_EQ(ui.scene.Load(nullptr), "");

    // Builds again on each call and maps each drawn label's text to its alpha. A label that was
    // left out has no entry, which differs from one drawn with alpha 0.
    auto drawn = [&ui] {
        std::map<std::string, float> alphas;
        for (const UiCommand& command : ui.drawList.Build(ui.scene)) {
            if (command.kind == UiCommand::Kind::Text)
                alphas[command.label->text()] = command.color.a;
        }
        return alphas;
    };
    std::map<std::string, float> alphas = drawn();
    // This asks with count because operator[] would insert a zero for a missing label. In the two
    // checks below that zero works in their favour: a label wrongly left out reads 0 and fails
    // against 1.
    EXPECT_EQ(alphas.count("600"), 0u) << "hidden under the box";
    EXPECT_FLOAT_EQ(alphas["250"], 1.0f) << "far from every box";
    EXPECT_FLOAT_EQ(alphas["80"], 1.0f) << "a graphic seen through is no box";

    // On screen, but past the top of the safe area (behind the notch): not drawn either.
    Vector3 beyond{0.0f};
    // Walks a point away from the camera along the floor, 0.1 at a time, until it projects to 1860
    // or higher. The limit of 60 ends the search if that height is never reached, and the two
    // assertions then catch it.
    for (float z = 0.0f; z < 60.0f && camera.WorldToScreenPoint(beyond).y < 1860.0f; z += 0.1f) beyond.z = z;
    ASSERT_GT(camera.WorldToScreenPoint(beyond).y, 1850.0f);
    // Between 1850 and 1920 the point is above the safe area's top at 1800 but still on the
    // screen, so only the safe area can be the reason it is not drawn.
    ASSERT_LT(camera.WorldToScreenPoint(beyond).y, 1920.0f);
    WorldLabel(ui, "Beyond", beyond, "LOCKED 500");
    EXPECT_EQ(drawn().count("LOCKED 500"), 0u);
}

TEST(UiDrawListBuilder, ALabelNearABoxMovesClearSidewaysElseDownElseUpAndFadesOnlyWhenBoxedIn) {
    UiScene ui;
    TextLabel& label = WorldLabel(ui, "Hint", {-1.0f, 0.0f, 1.0f}, "Unlock bar");
    ASSERT_EQ(ui.scene.Load(nullptr), "");
    // Builds again and returns a copy of the hint's command, which stays valid across later
    // builds, or nothing when the label was left out.
    auto hint = [&ui]() -> std::optional<UiCommand> {
        for (const UiCommand& command : ui.drawList.Build(ui.scene))
            if (command.kind == UiCommand::Kind::Text && command.label->text() == "Unlock bar")
                return command;
        return std::nullopt;
    };
    const std::optional<UiCommand> alone = hint();
    ASSERT_TRUE(alone);
    // Where the label is drawn with nothing near it. All the boxes below are placed from this
    // block, not from wherever the label has moved since.
    const Rect block = TextBlockBounds(*alone);
    ASSERT_GT(block.center().y, 960.0f) << "in the upper half of the screen, as the hints by the counters";
    const float line = alone->pixelSize;
    // The clearance a label wants is half its line, so it follows the drawn size: 20 pixels for a
    // line of 40.
    const float margin = line * 0.5f;
    // A box of the screen, given by its lower-left corner and size in pixels.
    auto box = [&ui](const char* name, float x, float y, float width, float height) {
        // Turns a lower-left corner into a centre offset. A 100 by 100 box at (0, 0) gets the
        // position (-490, -910).
        ui.Element(name, {x + width * 0.5f - 540.0f, y + height * 0.5f - 960.0f}, {width, height})
            .AddComponent<Image>();
    };

    // A box a little to the left of the hint, within its fade margin.
    const float gearRight = block.x - line * 0.1f;
    box("Gear", gearRight - 100.0f, block.y, 100.0f, block.height);
    const std::optional<UiCommand> beside = hint();
    ASSERT_TRUE(beside);
    EXPECT_FLOAT_EQ(beside->color.a, 1.0f) << "moved aside instead of faded";
    EXPECT_GE(TextBlockBounds(*beside).x - gearRight, margin - 0.01f) << "clear of the box";
    EXPECT_FLOAT_EQ(label.drawnOpacity(), 1.0f);

    // Boxes on both sides, as the two counters at the top: it steps down below them, whole.
    box("Counter", block.max().x + line * 0.1f, block.y, 100.0f, block.height);
    const std::optional<UiCommand> under = hint();
    ASSERT_TRUE(under);
    EXPECT_FLOAT_EQ(under->color.a, 1.0f) << "moved down instead of faded";
    const Rect below = TextBlockBounds(*under);
    EXPECT_FLOAT_EQ(below.x, block.x) << "straight down";
    // Both boxes share the block's lower edge, so block.y is the line to clear. The step down has
    // to be the block's height plus the margin.
    EXPECT_LE(below.max().y, block.y - margin + 0.01f) << "clear of both boxes";
    EXPECT_LT(block.y - below.y, line * 2.5f) << "no farther than it needs";

    // Something under it too: it steps up instead.
    box("Panel", block.x - 200.0f, block.y - line * 0.1f - line * 4.0f, block.width + 400.0f, line * 4.0f);
    const std::optional<UiCommand> over = hint();
    ASSERT_TRUE(over);
    EXPECT_FLOAT_EQ(over->color.a, 1.0f);
    EXPECT_GE(TextBlockBounds(*over).y, block.max().y + margin - 0.01f) << "above the boxes beside it";

    // Boxed in on every side: no room within reach, so it fades where it belongs and says so.
    box("Banner", block.x - 200.0f, block.max().y + line * 0.1f, block.width + 400.0f, line * 4.0f);
    const std::optional<UiCommand> squeezed = hint();
    ASSERT_TRUE(squeezed);
    // Each gap is narrower than the margin, which costs opacity, but no box covers the label, so
    // its command is still in the list.
    EXPECT_LT(squeezed->color.a, 1.0f);
    EXPECT_FLOAT_EQ(TextBlockBounds(*squeezed).x, block.x) << "left where it belongs";
    EXPECT_FLOAT_EQ(TextBlockBounds(*squeezed).y, block.y);
    EXPECT_FLOAT_EQ(label.drawnOpacity(), squeezed->color.a);

    // Its middle under a box, it stays hidden there, even with room to move: left out, and told
    // so. Hidden, it reads as drawn again.
    box("Cover", block.center().x - 10.0f, block.center().y - 10.0f, 20.0f, 20.0f);
    ui.scene.Destroy(*ui.scene.FindByPath("Canvas/Banner"));
    ui.scene.RunFrame(0.02f);
    EXPECT_FALSE(hint());
    EXPECT_FLOAT_EQ(label.drawnOpacity(), 0.0f);
    label.gameObject().SetActive(false);
    // No build runs between switching the label off and this check, so the opacity must reset
    // without one.
    EXPECT_FLOAT_EQ(label.drawnOpacity(), 1.0f);
}

TEST(ClearanceAlpha, ALabelFadesOverTheMarginAsItComesToABox) {
    // The boxes span x from 100 to 300 and from 600 to 650, both with y from 100 to 150. The
    // nearer one decides the result.
    const std::vector<Rect> boxes{{100.0f, 100.0f, 200.0f, 50.0f}, {600.0f, 100.0f, 50.0f, 50.0f}};
    struct Case {
        Rect label;
        float alpha;
        const char* what;
    };
    const Case cases[] = {
        {{150.0f, 110.0f, 40.0f, 20.0f}, 0.0f, "inside a box"},
        {{280.0f, 140.0f, 40.0f, 20.0f}, 0.0f, "over a box's corner"},
        {{305.0f, 110.0f, 40.0f, 20.0f}, 0.5f, "half the margin right of a box"},
        {{400.0f, 110.0f, 40.0f, 20.0f}, 1.0f, "clear of both"},
        {{580.0f, 160.0f, 10.0f, 10.0f}, 1.0f, "diagonally off a corner by more than the margin"},
        {{645.0f, 95.0f, 30.0f, 10.0f}, 0.0f, "reaching over the second box"},
    };
    // With a margin of 10, alpha is the gap divided by 10, held between 0 and 1. A label starting
    // at x = 305 is 5 from the first box's edge at 300, giving 0.5; overlapping gives 0. The
    // diagonal case is 10 away on both axes, about 14.1 in all, so it stays whole.
    for (const Case& c : cases) EXPECT_FLOAT_EQ(ClearanceAlpha(c.label, boxes, 10.0f), c.alpha) << c.what;
}

}  // namespace
}  // namespace soiree::ui_draw
