/*
 * Checks how SDL key and touch events become pointer presses, drags and releases, and how frames
 * are held to a steady rate. Hand-built SDL events go through SdlInput::Handle into a small UI
 * scene, where a recorder on the joystick area notes what arrives. Touches take effect within
 * Handle, while the key tests follow each key change with Step calls, because one step yields at
 * most one finger event. The key finger and the pacer are also driven directly, the pacer on a
 * simulated clock, so nothing here opens a window or really sleeps.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "backends/sdl/frame_pacer.h"
#include "backends/sdl/key_finger.h"
#include "backends/sdl/sdl_input.h"
#include "platform/ui.h"
#include "platform/ui_event_system.h"

namespace soiree::sdl {
namespace {

// Step turns the set of held keys into one finger event at a time: the press first, the tilt as a
// drag on the next step, then nothing until the target point moves. SetKey and ReleaseAllKeys only
// change the held set, so each change shows up at the following Step.
TEST(KeyFinger, PressesAtTheBaseDragsAFullTiltAndReleasesWhenAllKeysAreUp) {
    KeyFinger finger;
    const Vector2 base{300.0f, 400.0f};
    EXPECT_FALSE(finger.Step(base, 100.0f).has_value()) << "no key, no finger";

    finger.SetKey(SteerKey::Up, true);
    auto press = finger.Step(base, 100.0f);
    ASSERT_TRUE(press.has_value());
    EXPECT_EQ(press->kind, FingerEvent::Kind::Press);
    EXPECT_EQ(press->position, base);
    // A different base is passed on purpose: the drag must land at the stored press point plus the
    // reach, (300, 400) + (0, 100) = (300, 500), not at (0, 100).
    auto up = finger.Step({0.0f, 0.0f}, 100.0f);  // the press point stays where the press landed
    ASSERT_TRUE(up.has_value());
    EXPECT_EQ(up->kind, FingerEvent::Kind::Drag);
    EXPECT_EQ(up->position, Vector2(300.0f, 500.0f));
    EXPECT_FALSE(finger.Step(base, 100.0f).has_value()) << "no move, no drag";

    finger.SetKey(SteerKey::Right, true);
    // Up and right together would give an offset of (100, 100), about 141 long; it has to be
    // scaled back to 100, roughly 71 on each axis.
    auto diagonal = finger.Step(base, 100.0f);
    ASSERT_TRUE(diagonal.has_value());
    EXPECT_NEAR(glm::length(diagonal->position - base), 100.0f, 1e-3f)
        << "diagonals are no longer than a full tilt";

    finger.SetKey(SteerKey::Left, true);  // left and right cancel: straight up again
    EXPECT_EQ(finger.Step(base, 100.0f)->position, Vector2(300.0f, 500.0f));

    // The finger stays down until the next Step reports the release, so a caller that drops the
    // keys must still step once.
    finger.ReleaseAllKeys();
    auto release = finger.Step(base, 100.0f);
    ASSERT_TRUE(release.has_value());
    EXPECT_EQ(release->kind, FingerEvent::Kind::Release);
    EXPECT_FALSE(finger.IsDown());
}

// Records the pointer events that reach the joystick's touch area.
class PointerRecorder : public Component,
                        public PointerDownHandler,
                        public DragHandler,
                        public PointerUpHandler {
public:
    // Arrival order matters to the tests: 'd' is a press, 'm' a drag and 'u' a release, each with
    // its screen position.
    std::vector<std::pair<char, Vector2>> events;
    void OnPointerDown(const PointerEventData& e) override { events.emplace_back('d', e.position); }
    void OnDrag(const PointerEventData& e) override { events.emplace_back('m', e.position); }
    void OnPointerUp(const PointerEventData& e) override { events.emplace_back('u', e.position); }
};

// A 1080 x 1920 screen with a joystick area over its lower two thirds and a full-screen blocker
// that starts inactive. The canvas uses constant pixel size, so layout numbers can be compared
// directly with pointer positions. The scene owns the objects behind both raw pointers, so they
// are valid only as long as the fixture lives.
struct JoystickScene {
    Scene scene{"Input"};
    PointerRecorder* recorder = nullptr;
    GameObject* blocker = nullptr;

    JoystickScene() {
        Screen::Of(scene).SetSize(1080, 1920);
        GameObject& ui = scene.CreateObject("UI");
        GameObject& canvasObject = scene.CreateObject("Canvas", &ui.transform());
        RectTransform::Ensure(canvasObject);
        canvasObject.AddComponent<Canvas>().scaleMode = CanvasScaleMode::ConstantPixelSize;
        GameObject& joystick = scene.CreateObject("Joystick", &canvasObject.transform());
        RectTransform& area = RectTransform::Ensure(joystick);
        area.SetAnchors({0.0f, 0.0f}, {1.0f, 0.6667f});
        area.SetSizeDelta({0.0f, 0.0f});
        joystick.AddComponent<Image>().color = Color{1, 1, 1, 0};
        recorder = &joystick.AddComponent<PointerRecorder>();
        GameObject& base = scene.CreateObject("Background", &joystick.transform());
        RectTransform& baseRect = RectTransform::Ensure(base);
        baseRect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        baseRect.SetAnchoredPosition({540.0f, 500.0f});
        baseRect.SetSizeDelta({300.0f, 300.0f});
        // Created after the joystick under the same canvas, so once active it lies on top and
        // takes the pointer first.
        blocker = &scene.CreateObject("Blocker", &canvasObject.transform());
        RectTransform& cover = RectTransform::Ensure(*blocker);
        cover.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        cover.SetSizeDelta({0.0f, 0.0f});
        blocker->AddComponent<Image>();
        blocker->SetActive(false);
        // Load comes last, when the whole hierarchy exists. EXPECT is used because a fatal ASSERT
        // returns from the function, which a constructor does not allow.
        EXPECT_EQ(scene.Load(nullptr), "");
    }
};

SDL_Event KeyEvent(SDL_Keycode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    return event;
}

TEST(SdlInput, KeysPressOnTheJoystickBaseAndAreSwallowedByABlocker) {
    JoystickScene fixture;
    float reach = 0.0f;
    const Vector2 base = KeyPressPoint(fixture.scene, reach);
    // The press point is the centre of the joystick's Background, and the reach is half its 300
    // pixel width.
    EXPECT_EQ(base, Vector2(540.0f, 500.0f));
    EXPECT_FLOAT_EQ(reach, 150.0f);

    SdlInput input;
    const WindowGeometry noWindow;  // key events never read the window's size
    input.Handle(KeyEvent(SDLK_d, true), fixture.scene, noWindow);
    // The first step presses at the base, the second drags right by the full reach: 540 + 150 =
    // 690.
    input.Step(fixture.scene);
    input.Step(fixture.scene);
    input.Handle(KeyEvent(SDLK_d, false), fixture.scene, noWindow);
    input.Step(fixture.scene);
    const auto& events = fixture.recorder->events;
    // Guards the indexing below: size() - 2 would wrap around on an empty list.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front(), std::make_pair('d', base));
    EXPECT_EQ(events[events.size() - 2], std::make_pair('m', Vector2(690.0f, 500.0f)));
    EXPECT_EQ(events.back().first, 'u');

    fixture.recorder->events.clear();
    fixture.blocker->SetActive(true);
    input.Handle(KeyEvent(SDLK_UP, true), fixture.scene, noWindow);
    input.Step(fixture.scene);
    input.Step(fixture.scene);
    input.Handle(KeyEvent(SDLK_UP, false), fixture.scene, noWindow);
    input.Step(fixture.scene);
    EXPECT_TRUE(fixture.recorder->events.empty()) << "the blocker takes the key finger like a touch";
}

// SDL gives touch positions as fractions of the window with y growing downwards, so y = 0.8 on a
// 1920 pixel screen is 384 pixels above the bottom, inside the joystick area.
SDL_Event TouchEvent(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

TEST(SdlInput, EachTouchHoldsItsOwnPointerUntilItLiftsAndLosingFocusReleasesEveryHeldOne) {
    JoystickScene fixture;
    SdlInput input;
    std::vector<std::pair<int, sdl::FingerEvent::Kind>> heard;
    // The listener hears pointer ids, which the recorder does not keep.
    input.SetPointerListener(
        [&heard](int pointer, const sdl::FingerEvent& event) { heard.emplace_back(pointer, event.kind); });
    const WindowGeometry window{{1080, 1920}, {1080, 1920}};
    using Kind = sdl::FingerEvent::Kind;
    input.Handle(TouchEvent(SDL_FINGERDOWN, 10, 0.3f, 0.8f), fixture.scene, window);
    input.Handle(TouchEvent(SDL_FINGERDOWN, 20, 0.6f, 0.8f), fixture.scene, window);
    input.Handle(TouchEvent(SDL_FINGERMOTION, 99, 0.5f, 0.5f), fixture.scene, window);  // never went down
    input.Handle(TouchEvent(SDL_FINGERUP, 10, 0.3f, 0.8f), fixture.scene, window);
    // Finger 10's id is free by now, but finger 20 still holds the second one, so this touch gets
    // the third.
    input.Handle(TouchEvent(SDL_FINGERDOWN, 30, 0.5f, 0.9f), fixture.scene, window);
    const std::vector<std::pair<int, Kind>> touches{{kFirstTouchPointer, Kind::Press},
                                                    {kFirstTouchPointer + 1, Kind::Press},
                                                    {kFirstTouchPointer, Kind::Release},
                                                    {kFirstTouchPointer + 2, Kind::Press}};
    EXPECT_EQ(heard, touches) << "an id is not reused while another touch is held";

    heard.clear();
    input.Handle(TouchEvent(SDL_FINGERMOTION, 20, 0.7f, 0.75f), fixture.scene, window);
    input.ReleaseAll(fixture.scene);
    const std::vector<std::pair<int, Kind>> released{{kFirstTouchPointer + 1, Kind::Drag},
                                                     {kFirstTouchPointer + 1, Kind::Release},
                                                     {kFirstTouchPointer + 2, Kind::Release}};
    EXPECT_EQ(heard, released);
    ASSERT_FALSE(fixture.recorder->events.empty());
    // The expected point is left as arithmetic because the comparison is exact and (1 - 0.9f) *
    // 1920 in floats comes out slightly above 192.
    EXPECT_EQ(fixture.recorder->events.back(),
              std::make_pair('u', Vector2(0.5f * 1080.0f, (1.0f - 0.9f) * 1920.0f)))
        << "released where it last was";

    heard.clear();
    input.Handle(TouchEvent(SDL_FINGERUP, 20, 0.7f, 0.75f), fixture.scene, window);
    input.Handle(TouchEvent(SDL_FINGERDOWN, 40, 0.5f, 0.9f), fixture.scene, window);
    const std::vector<std::pair<int, Kind>> afresh{{kFirstTouchPointer, Kind::Press}};
    EXPECT_EQ(heard, afresh) << "the released touch's lift is ignored and ids start again";
}

TEST(FramePacer, KeepsTheRateOnASchedule) {
    // Simulated time in seconds; both callbacks capture it by reference, so adding to it stands
    // for work done in a frame.
    double now = 0.0;
    // Each reading of the clock costs a tenth of a millisecond, as spinning on a real clock does.
    FramePacer pacer(
        50, [&] { return now += 1e-4; }, [&](double seconds) { now += seconds; });
    EXPECT_DOUBLE_EQ(pacer.WaitForNextFrame(), 0.0);
    const double first = now;
    now += 0.005;  // a light frame waits out the rest of its 20 ms slot
    pacer.WaitForNextFrame();
    EXPECT_NEAR(now - first, 0.020, 5e-4);
    // Work ends at about 50 ms after the first frame, while the slot was due at 40 ms.
    now += 0.030;  // a frame 10 ms late: the next one starts at once
    const double late = now;
    pacer.WaitForNextFrame();
    EXPECT_NEAR(now, late, 5e-4);
    // At about 52 ms the wait runs to 60 ms, the third slot counted from the first frame, not to
    // 20 ms after the late one.
    now += 0.002;  // and the one after is back on the 20 ms grid
    pacer.WaitForNextFrame();
    EXPECT_NEAR(now - first, 0.060, 5e-4);
    now += 0.5;  // a long stall restarts the schedule instead of rushing through missed slots
    pacer.WaitForNextFrame();
    // Measured after the stalled frame's own wait: a pacer still catching up on the slots missed
    // in half a second would return at once from the next call, not 20 ms later.
    const double afterStall = now;
    pacer.WaitForNextFrame();
    EXPECT_NEAR(now - afterStall, 0.020, 5e-4);
}

}  // namespace
}  // namespace soiree::sdl
