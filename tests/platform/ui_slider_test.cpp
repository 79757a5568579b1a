// The slider: its value from a press and a drag through the event system, clamping, the fill that
// shows it and the value-changed handlers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/ui.h"
#include "platform/ui_event_system.h"

namespace soiree {
namespace {

// A 1000 x 1000 screen with an overlay canvas at scale 1 and a slider from x = 200 to x = 600.
class SliderTest : public ::testing::Test {
protected:
    // The slider's anchors and pivot all sit at the lower left corner, so its rect covers y = 100
    // to 150 in screen pixels, and a pointer x maps to (x - 200) / 400 of the range.
    SliderTest() : scene("Test") {
        Screen::Of(scene).SetSize(1000, 1000);
        GameObject& canvasObject = scene.CreateObject("Canvas");
        canvasObject.AddComponent<RectTransform>();
        canvasObject.AddComponent<Canvas>().scaleMode = CanvasScaleMode::ConstantPixelSize;
        GameObject& object = scene.CreateObject("Volume", &canvasObject.transform());
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({400, 50});
        rect.SetAnchoredPosition({200, 100});
        object.AddComponent<Image>();
        GameObject& fillObject = scene.CreateObject("Fill", &object.transform());
        RectTransform& fillRect = fillObject.AddComponent<RectTransform>();
        // Stretched anchors with a zero size delta make the fill exactly as large as the slider.
        fillRect.SetAnchors({0, 0}, {1, 1});
        fillRect.SetSizeDelta({0, 0});
        Image& fillImage = fillObject.AddComponent<Image>();
        fillImage.type = ImageType::Filled;
        // The fill lies over the slider; outside the hit test, it leaves presses to the slider's
        // own Image.
        fillImage.raycastTarget = false;
        slider = &object.AddComponent<Slider>();
        slider->fill = Ref<Image>(fillImage);
        // The handler captures `this`, so it is tied to `watch`, a member that ends with the
        // fixture.
        slider->AddListener([this](float value) { changes.push_back(value); }, watch.Watch());
    }

    // An empty string means the scene loaded. Tests set the range first, so that loading already
    // sees it.
    void Load() { ASSERT_EQ(scene.Load(nullptr), ""); }
    EventSystem& events() { return EventSystem::Of(scene); }

    Scene scene;
    Slider* slider = nullptr;
    Lifetime watch;
    std::vector<float> changes;
};

TEST_F(SliderTest, APressSetsTheValueUnderThePointerAndADragFollowsItClampedToTheEnds) {
    slider->minValue = 0.0f;
    slider->maxValue = 100.0f;
    Load();
    // (300 - 200) / 400 = 0.25, which is 25 in the range 0 to 100.
    events().PointerDown(0, {300, 120});
    EXPECT_FLOAT_EQ(slider->value(), 25.0f);
    EXPECT_FLOAT_EQ(slider->fill->fillAmount(), 0.25f);
    events().PointerMove(0, {500, 125});
    EXPECT_FLOAT_EQ(slider->value(), 75.0f);
    // The drag keeps the slider wherever the pointer goes, held at the ends.
    events().PointerMove(0, {900, 800});
    EXPECT_FLOAT_EQ(slider->value(), 100.0f);
    EXPECT_FLOAT_EQ(slider->fill->fillAmount(), 1.0f);
    // x = 950 is held at 100 again, so this move adds no entry to `changes`; x = 20 lies left of
    // the slider and gives 0.
    events().PointerMove(0, {950, 10});
    events().PointerMove(0, {20, 10});
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    events().PointerUp(0, {20, 10});
    EXPECT_EQ(changes, (std::vector<float>{25.0f, 75.0f, 100.0f, 0.0f}))
        << "an unchanged value notifies nobody";
    events().PointerMove(0, {400, 120});
    EXPECT_FLOAT_EQ(slider->value(), 0.0f) << "a move without a press does nothing";
}

TEST_F(SliderTest, SetValueClampsAndAnOffsetRangeMapsTheEdges) {
    slider->minValue = -1.0f;
    slider->maxValue = 3.0f;
    Load();
    struct Case {
        float set;
        float expected;
    };
    // NaN compares false with every number, so it needs its own case: it has to end at the
    // minimum. Being last, it also leaves the value at -1 for the empty fill checked below.
    for (const Case c : {Case{2.0f, 2.0f}, Case{7.0f, 3.0f}, Case{-5.0f, -1.0f}, Case{NAN, -1.0f}}) {
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.set;
    }
    EXPECT_FLOAT_EQ(slider->fill->fillAmount(), 0.0f);
    // Halfway along the slider: -1 + 0.5 * 4 = 1.
    events().PointerDown(0, {400, 110});
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);
}

TEST_F(SliderTest, ANonInteractableSliderKeepsItsValueAndAGoneOwnersHandlerIsDropped) {
    Load();
    slider->SetValue(0.5f);
    slider->SetInteractable(false);
    events().PointerDown(0, {590, 110});
    events().PointerMove(0, {210, 110});
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    // The press ends before the slider is interactable again, so no old drag can carry over.
    events().PointerUp(0, {210, 110});

    slider->SetInteractable(true);
    {
        // Both the handler's owner and the counter it writes to end with this block. The SetValue
        // after it would write to a dead variable if the handler were still called.
        Lifetime shortLived;
        int calls = 0;
        slider->AddListener([&calls](float) { ++calls; }, shortLived.Watch());
        slider->SetValue(0.25f);
        EXPECT_EQ(calls, 1);
    }
    slider->SetValue(0.75f);
    // Exact comparison works because these values have exact binary forms.
    EXPECT_EQ(changes, (std::vector<float>{0.5f, 0.25f, 0.75f}));
}

}  // namespace
}  // namespace soiree
