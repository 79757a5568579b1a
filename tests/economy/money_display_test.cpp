/*
 * Exercises the money counter's label, the popup that announces an earning and the bonus for
 * repeated taps, in the booted main scene. The tests fire signals on the session's bus, or call
 * the counter's click handler, and read the result back. Texts change within the call itself,
 * while the popup's rise, fade and hiding need frames to pass, at 60 to the second.
 * MoneyUpdateSignal drives the counter's text and EarnMoneySignal the popup.
 */
#include "economy/money_counter.h"
#include "economy/money_ui_fx.h"

#include "frame/signals.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "platform/ui_screen.h"
#include "support/main_scene_fixture.h"

namespace soiree {
namespace {

class MoneyDisplayTest : public testing_support::MainSceneFixture {
protected:
    TextLabel& counterText() { return Find<TextLabel>("UI/Canvas/MoneyCounter/Amount/Text"); }
    TextLabel& popupText() { return Find<TextLabel>("UI/Canvas/EarnPopup/Panel/Text"); }
    GameObject& popupPanel() { return *scene().FindByPath("UI/Canvas/EarnPopup/Panel"); }
    Rect popupScreenRect() { return Find<RectTransform>("UI/Canvas/EarnPopup/Panel").ScreenRect(); }
};

// A rectangle that touches an edge still counts as on screen; one that hangs over it does not.
bool OnScreen(const Rect& rect, const Screen& screen) {
    return rect.x >= 0.0f && rect.y >= 0.0f && rect.max().x <= screen.size().x &&
           rect.max().y <= screen.size().y;
}

TEST_F(MoneyDisplayTest, TheCounterShowsEveryBalanceInTheShortFormat) {
    struct Case {
        int32_t balance;
        const char* shown;
    };
    const Case cases[] = {{0, "0"}, {1500, "1.5K"}, {1099, "1.0K"}, {999, "999"}, {-5, "-5"}};
    for (const Case& c : cases) {
        session->signalBus().Fire(MoneyUpdateSignal{c.balance});
        EXPECT_EQ(counterText().text(), c.shown) << c.balance;
    }
}

TEST_F(MoneyDisplayTest, AnEarningPopsUpRisingAndFadingWithinASecond) {
    const float startY = popupPanel().transform().localPosition().y;
    session->signalBus().Fire(EarnMoneySignal{25});
    EXPECT_TRUE(popupPanel().activeSelf());
    EXPECT_EQ(popupText().text(), "+25<sprite=0>");
    Frames(30);
    EXPECT_GT(popupPanel().transform().localPosition().y, startY);
    EXPECT_GT(popupText().alpha(), 0.0f);
    EXPECT_LT(popupText().alpha(), 1.0f);
    // 30 + 32 = 62 frames, just past the one second after which the panel hides.
    Frames(32);
    EXPECT_FALSE(popupPanel().activeSelf());
    EXPECT_NEAR(popupText().alpha(), 0.0f, 1e-4f);
    const float rise = Find<MoneyUIFX>("UI/Canvas/EarnPopup").riseDistance;
    EXPECT_NEAR(popupPanel().transform().localPosition().y, startY + rise, 1e-3f);
}

// The screen is resized after the scene woke, as the window does: each popup still starts and ends
// on screen, and rises by more than its own height.
TEST_F(MoneyDisplayTest, ThePopupRisesVisiblyOnScreenAtEveryScreenSize) {
    struct Size {
        int width;
        int height;
    };
    const Size sizes[] = {{540, 960}, {360, 640}, {1920, 1080}, {1080, 1920}};
    Screen& screen = Screen::Of(scene());
    for (const Size& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        screen.SetSize(size.width, size.height);
        session->signalBus().Fire(EarnMoneySignal{500});
        const Rect start = popupScreenRect();
        Frames(59);  // the rise is all but over, the panel not yet hidden
        ASSERT_TRUE(popupPanel().activeSelf());
        const Rect end = popupScreenRect();
        EXPECT_TRUE(OnScreen(start, screen)) << start.x << ", " << start.y;
        EXPECT_TRUE(OnScreen(end, screen)) << end.x << ", " << end.y;
        // Screen y grows upwards here, so a rise makes end.y the larger one.
        EXPECT_GT(end.y - start.y, start.height);
        // 59 + 3 = 62 frames, so the panel is hidden again before the next size begins.
        Frames(3);
        EXPECT_FALSE(popupPanel().activeSelf());
    }
}

TEST_F(MoneyDisplayTest, APanelThatIsNoUIElementIsReportedAndShowsNoPopup) {
    GameObject& holder = scene().CreateObject("BadPopup");
    // Kept inactive while it is wired up, so that the panel is set and the injection done before
    // activation wakes the effect, by which time the log capture is listening as well.
    holder.SetActive(false);
    GameObject& plain = scene().CreateObject("Plain", &holder.transform());
    MoneyUIFX& effect = holder.AddComponent<MoneyUIFX>();
    effect.panel = plain;
    effect.textMeshProUGUI = popupText();
    ASSERT_TRUE(session->container().Inject(holder));
    // Hidden beforehand, so a popup shown in spite of the error would turn it active.
    plain.SetActive(false);
    LogCapture log;
    holder.SetActive(true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "its panel BadPopup/Plain is not a UI element"))
        << (log.Entries().empty() ? "" : log.Entries().front().message);
    session->signalBus().Fire(EarnMoneySignal{5});
    EXPECT_FALSE(plain.activeSelf());
}

// The second earning does not cancel the hiding begun by the first. At the last check 30 + 1 + 32
// = 63 frames have passed since the first earning but just 33 since the second, whose own second
// would end at frame 90.
TEST_F(MoneyDisplayTest, ALaterEarningRestartsThePopupWhileTheEarlierOneStillHidesIt) {
    session->signalBus().Fire(EarnMoneySignal{10});
    Frames(30);
    session->signalBus().Fire(EarnMoneySignal{2000});
    EXPECT_EQ(popupText().text(), "+2.0K<sprite=0>");
    Frames(1);
    EXPECT_GT(popupText().alpha(), 0.95f) << "the new popup starts opaque";
    Frames(32);
    EXPECT_FALSE(popupPanel().activeSelf()) << "the first popup's second is over";
}

TEST_F(MoneyDisplayTest, EveryFifthTapAddsFiveThousand) {
    MoneyCounter& counter = Find<MoneyCounter>("UI/Canvas/MoneyCounter");
    const int32_t before = session->gameManager().PlayerCoins();
    for (int tap = 1; tap <= 10; ++tap) {
        counter.OnPointerClick(PointerEventData{});
        // Integer division counts the full fives: taps 1 to 4 expect nothing extra, 5 to 9 expect
        // 5000 and tap 10 expects 10000.
        const int32_t expected = before + 5000 * (tap / 5);
        EXPECT_EQ(session->gameManager().PlayerCoins(), expected) << "tap " << tap;
    }
    EXPECT_EQ(counter.clickCount(), 0);
}

}  // namespace
}  // namespace soiree
