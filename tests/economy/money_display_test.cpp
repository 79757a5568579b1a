#include "economy/money_counter.h"

#include "frame/signals.h"
#include "platform/ui.h"
#include "support/main_scene_fixture.h"

namespace soiree {
namespace {

class MoneyDisplayTest : public testing_support::MainSceneFixture {
protected:
    TextLabel& counterText() { return Find<TextLabel>("UI/Canvas/MoneyCounter/Amount/Text"); }
    TextLabel& popupText() { return Find<TextLabel>("UI/Canvas/EarnPopup/Panel/Text"); }
    GameObject& popupPanel() { return *scene().FindByPath("UI/Canvas/EarnPopup/Panel"); }
};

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
    Frames(32);
    EXPECT_FALSE(popupPanel().activeSelf());
    EXPECT_NEAR(popupText().alpha(), 0.0f, 1e-4f);
    EXPECT_NEAR(popupPanel().transform().localPosition().y, startY + 2.0f, 1e-3f);
}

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
        const int32_t expected = before + 5000 * (tap / 5);
        EXPECT_EQ(session->gameManager().PlayerCoins(), expected) << "tap " << tap;
    }
    EXPECT_EQ(counter.clickCount(), 0);
}

}  // namespace
}  // namespace soiree
