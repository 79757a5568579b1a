// The bars in the booted main scene: production per carrier, capacity, the stack-full indicator,
// the built state and the price label.
#include "production/generator.h"

#include <gtest/gtest.h>

#include "frame/signals.h"
#include "frame/tutorial_object.h"
#include "platform/haptics.h"
#include "player/stack_fixture.h"
#include "production/generator_collider.h"
#include "production/generator_money_view.h"
#include "production/resource_position.h"
#include "production/waiter_stack.h"
#include "production/waiter_zone.h"
#include "tutorial/tutorial_manager.h"

namespace soiree {
namespace {

// A waiter as a bar sees it, with a stack of its own.
class FakeWaiter : public WaiterStack {
public:
    // Returned as OfficerInt. The test gives it 0 for a waiter of a bar's first point and 1 for
    // one of the second.
    int32_t index = 0;
    int sentOn = 0;
    std::vector<Ref<GameObject>> carried;
    std::vector<Ref<ResourcePosition>> bases;

    int32_t OfficerInt() const override { return index; }
    // Hands out the list itself, so a drink the bar adds shows up in carried.
    std::vector<Ref<GameObject>>& Resources() override { return carried; }
    const std::vector<Ref<ResourcePosition>>& BaseBlockPos() const override { return bases; }
    // Only counts the call. The waiter stays where it is, which lets a test see whether the bar
    // calls it again.
    void OnCollectorChoose() override { ++sentOn; }
    bool IsAnothercollector() const override { return false; }
    void OnGeneratorGo() override {}
    void AchieveCollector() override {}
};

class GeneratorTest : public testing_support::StackFixture {
protected:
    Generator& bar1() { return Find<Generator>("MainRoom/Bar1"); }
    size_t Drinks() { return stack().Resources.size(); }
    bool MaxShown() { return Shown("Player/MaxFx/Max"); }

    // Builds a waiter with a round collider and two columns for its drinks, then brings it to the
    // given place. It starts 4 units away and is moved after one step, so that it enters the zone
    // instead of being created inside it.
    FakeWaiter& AddWaiter(int32_t index, const Vector3& at) {
        GameObject& object = scene().CreateObject("Waiter" + std::to_string(index));
        object.AddComponent<Collider>().radius = 0.3f;
        object.GetComponent<Collider>()->shape = ColliderShape::Circle;
        FakeWaiter& waiter = object.AddComponent<FakeWaiter>();
        waiter.index = index;
        for (const char* column : {"Column1", "Column2"}) {
            GameObject& base = scene().CreateObject(column, &object.transform());
            scene().CreateObject("Marker", &base.transform());
            waiter.bases.emplace_back(base.AddComponent<ResourcePosition>());
        }
        object.transform().SetPosition(at + Vector3(0.0f, 0.0f, -4.0f));
        Steps(1);
        object.transform().SetPosition(at);  // a collider that has moved meets the fixed zones
        return waiter;
    }
};

TEST_F(GeneratorTest, TheAvatarGetsADrinkEveryFiftyStepsOnlyWhileStandingStillAndTheCounterWaitsMeanwhile) {
    EXPECT_EQ(bar1().CompareValue(), 50) << "one drink a second";
    FillAtBar1(1);
    // Fifty steps make a second, so one step is 20 ms. The count starts again with each drink: 49
    // steps after the first there is still one, and the fiftieth brings the second.
    Steps(49);
    EXPECT_EQ(Drinks(), 1u);
    Steps(1);
    ASSERT_EQ(Drinks(), 2u);

    Steps(20);
    ASSERT_TRUE(finger.HoldStick(scene(), {0.0f, -1.0f}).empty());  // a short shuffle inside the zone
    Steps(2);
    // Taken two steps into the move, once the counter has stopped. It holds the 20 steps spent
    // standing and any counted before the move was noticed.
    const int32_t kept = bar1().PlayerTimer();
    EXPECT_GE(kept, 20) << "moving does not reset the counter";
    Steps(3);
    EXPECT_FALSE(Find<GeneratorCollider>("MainRoom/Bar1/Zone").IsGenerate());
    EXPECT_EQ(bar1().PlayerTimer(), kept) << "no counting while moving";
    finger.ReleaseStick(scene());
    // The step after the release still sees the move; counting resumes with the next one.
    EXPECT_EQ(StepsUntil([&] { return Drinks() == 3; }), 51 - kept);

    // The drinks stand in two columns, each pair one changePerFloor above the last.
    const Transform& column1 = Object("Player/Stack/Column1").transform();
    const Transform& column2 = Object("Player/Stack/Column2").transform();
    // Drinks alternate between the columns by their place in the stack: the first and third go to
    // Column1 and the second to Column2.
    EXPECT_EQ(stack().Resources[0]->transform().parent(), &column1);
    EXPECT_EQ(stack().Resources[1]->transform().parent(), &column2);
    EXPECT_EQ(stack().Resources[2]->transform().parent(), &column1);
    EXPECT_FALSE(Haptics::Requests().empty());
    EXPECT_EQ(Haptics::Requests().back().pulse, HapticPulse::Selection);
}

TEST_F(GeneratorTest, AFullStackStopsProductionShowsTheIndicatorAndResumesAtOnceWhenADrinkIsSpent) {
    FillAtBar1(4);  // capacity 4 at level 0
    // Kept to show later that a full stack does not stop or reset the counter.
    const int32_t atFull = bar1().PlayerTimer();
    EXPECT_FALSE(MaxShown());
    Steps(5);  // 100 ms: the indicator waits 150 ms after the stack became full
    EXPECT_FALSE(MaxShown());
    // Now 10 steps, or 200 ms, have passed since the stack filled, which is beyond the 150 ms
    // wait.
    Steps(5);
    EXPECT_TRUE(MaxShown());
    // At 70 steps, 1.4 seconds after filling, the indicator's time is over: 150 ms of waiting and
    // one second of showing end at 1.15.
    Steps(60);
    EXPECT_EQ(Drinks(), 4u);
    EXPECT_GT(bar1().PlayerTimer(), atFull + 50) << "the counter goes on growing";
    EXPECT_FALSE(MaxShown()) << "hidden a second later";

    // Spend one drink: the next fixed step makes a new one.
    scene().Destroy(*stack().Resources.back());
    // The stack's size is the number of drinks, so the entry has to go along with the object. It
    // goes second, because the line above still reads it.
    stack().Resources.pop_back();
    // The counter has long passed 50, so the free place is filled on the very next step and not
    // after another second.
    Steps(1);
    EXPECT_EQ(Drinks(), 4u);
}

TEST_F(GeneratorTest, EnteringWithAFullStackShowsTheIndicatorAfter150MsForOneSecond) {
    FillAtBar1(4);
    Teleport(kInTheOpen);
    // Filling the stack started an indication of its own. These 1.6 seconds let it run out, so
    // that what shows later comes from entering the zone.
    Steps(80);
    ASSERT_FALSE(MaxShown());
    Teleport(kAtBar1);
    Steps(1);  // enter
    Steps(6);  // 120 ms
    EXPECT_FALSE(MaxShown());
    // Nine steps after entering make 180 ms, just past the wait.
    Steps(3);
    EXPECT_TRUE(MaxShown());
    EXPECT_TRUE(Find<GeneratorCollider>("MainRoom/Bar1/Zone").IsMax());
    // That makes 61 steps, or 1.22 seconds, since entering, and the showing ends at 1.15.
    Steps(52);
    EXPECT_FALSE(MaxShown());
    Teleport(kInTheOpen);
    Steps(2);
    EXPECT_FALSE(Find<GeneratorCollider>("MainRoom/Bar1/Zone").IsMax()) << "leaving clears the indication";
}

TEST_F(GeneratorTest, TheThirdDrinkTellsTheTutorialOncePerBar) {
    int crafted = 0;
    session->signalBus().Subscribe<CraftTutorialSignal>([&](const CraftTutorialSignal&) { ++crafted; });
    FillAtBar1(2);
    EXPECT_EQ(crafted, 0);
    FillAtBar1(3);
    EXPECT_EQ(crafted, 1);
    // Takes the stack back to two drinks, so the next fill passes the third one again. The bar
    // must not send its signal a second time.
    scene().Destroy(*stack().Resources.back());
    stack().Resources.pop_back();
    FillAtBar1(3);
    EXPECT_EQ(crafted, 1);
    EXPECT_TRUE(Find<TutorialManager>("Tutorial").flags().craft);
}

TEST_F(GeneratorTest, AnUnbuiltBarMakesNothingUntilUnlockedAndStaysBuiltAfterARestart) {
    Generator& bar2 = Find<Generator>("MainRoom/Bar2");
    EXPECT_FALSE(bar2.IsBuilded());
    EXPECT_FALSE(Shown("MainRoom/Bar2/View"));
    EXPECT_TRUE(Shown("MainRoom/Bar2/Site"));
    Teleport({-8.0f, 0.0f, 12.4f});
    // Long enough for two drinks at a working bar. The avatar does not move before the drink
    // further down appears, which shows that it stood within the bar's reach all along.
    Steps(120);
    EXPECT_EQ(Drinks(), 0u);

    int builtSignals = 0;
    session->signalBus().Subscribe<GeneratorTutorialSignal>(
        [&](const GeneratorTutorialSignal&) { ++builtSignals; });
    // Unlocking swaps the building site for the finished bar and at once stores a 1 under the
    // object's own key, which the restart below relies on.
    bar2.UnlockFree();
    EXPECT_EQ(builtSignals, 0) << "no tutorial marker on Bar2";
    EXPECT_TRUE(Shown("MainRoom/Bar2/View"));
    EXPECT_FALSE(Shown("MainRoom/Bar2/Site"));
    EXPECT_EQ(store.GetInt(Object("MainRoom/Bar2").InstanceKey()), 1);
    // Sixty steps are enough for one drink and too few for a second, which would need 100.
    Steps(60);
    EXPECT_EQ(Drinks(), 1u);

    // A bar marked for the tutorial tells it when built; the looks are the caller's.
    Generator& bar3 = Find<Generator>("RoomB/Bar3");
    bar3.gameObject().AddComponent<TutorialObject>();
    // Sets the built state and sends the signal but leaves the view hidden, unlike UnlockFree. The
    // state is stored as well, since the bar is still built after the restart.
    bar3.ToggleIsBuilded(true);
    EXPECT_EQ(builtSignals, 1);
    EXPECT_FALSE(Shown("RoomB/Bar3/View"));

    Find<TutorialManager>("Tutorial").OnTutorialEnd();  // so quitting keeps the store
    Reboot();
    // Looked up again by path, since bar2 and bar3 were found in the scene from before the
    // restart.
    EXPECT_TRUE(Find<Generator>("MainRoom/Bar2").IsBuilded());
    EXPECT_TRUE(Shown("MainRoom/Bar2/View"));
    EXPECT_TRUE(Find<Generator>("RoomB/Bar3").IsBuilded());
    EXPECT_FALSE(Find<Generator>("RoomC/Bar4").IsBuilded()) << "the second-room bar waits for its room";
}

TEST_F(GeneratorTest, WaitersAtTheirPointsAreServedOnTheirOwnCountersAndSentOnWhenFull) {
    FakeWaiter& first = AddWaiter(0, Object("MainRoom/Bar1/WaiterPoint1").transform().position());
    FakeWaiter& stranger = AddWaiter(1, Object("MainRoom/Bar2/WaiterPoint1").transform().position());
    bar1().officer = &first;
    // This waiter is entered as the bar's second officer but stands at the first point.
    Find<Generator>("MainRoom/Bar2").officer2 = &stranger;
    Steps(2);
    EXPECT_TRUE(Find<GeneratorColliderOfficer>("MainRoom/Bar1/WaiterZone1").IsGenerateOfficer());
    EXPECT_FALSE(Find<GeneratorColliderOfficer>("MainRoom/Bar2/WaiterZone1").IsGenerateOfficer())
        << "a waiter of the second point is not served at the first";

    // Waits for the first drink so that the 50 steps after it can be counted exactly.
    StepsUntil([&] { return first.carried.size() == 1; });
    Steps(49);
    EXPECT_EQ(first.carried.size(), 1u);
    Steps(1);
    ASSERT_EQ(first.carried.size(), 2u) << "capacity 2 at level 0";
    // The waiter's drinks alternate between its columns too: the second one goes under the second
    // base.
    EXPECT_EQ(first.carried[1]->transform().parent(), &first.bases[1]->transform());
    EXPECT_EQ(first.sentOn, 0);
    Steps(1);
    EXPECT_EQ(first.sentOn, 1) << "sent on at the next step";
    EXPECT_FALSE(Find<GeneratorColliderOfficer>("MainRoom/Bar1/WaiterZone1").IsGenerateOfficer());
    // Two more seconds with the full waiter still standing there. The zone was cleared when it was
    // sent on, so the call is not repeated at every step.
    Steps(100);
    EXPECT_EQ(first.sentOn, 1) << "a cleared zone waits for the waiter to come again";
    EXPECT_EQ(Drinks(), 0u) << "the avatar stood nowhere near";
}

TEST_F(GeneratorTest, ThePriceLabelShowsTheDrinkValueAndChangesOnlyOnADrinksUpgrade) {
    const TextLabel& label = Find<TextLabel>("MainRoom/Bar1/View/Price");
    EXPECT_EQ(label.text(), "= 6$");
    const UpgradeConfigs& upgrades = session->container().Resolve<UpgradeConfigs>();
    // Raises the level without telling anyone. The label does not watch the level and keeps its
    // old text.
    upgrades.SetGeneratorValueLevel(1);
    EXPECT_EQ(label.text(), "= 6$") << "nothing until the signal";
    // The new level is already in place here, so an unchanged label shows that it checks the
    // signal's type before it reads the value.
    session->signalBus().Fire(UpgradeSignal{std::nullopt, UpgradeTypes::PlayerStack});
    EXPECT_EQ(label.text(), "= 6$");
    session->signalBus().Fire(UpgradeSignal{std::nullopt, UpgradeTypes::DrinksValue});
    EXPECT_EQ(label.text(), "= 8$");

    struct Case {
        float value;
        const char* text;
    };
    // Whole values drop the decimal point, fractions keep only the digits they need, and 1200 gets
    // neither a separator nor an exponent.
    for (const Case& c :
         {Case{5.0f, "= 5$"}, Case{2.5f, "= 2.5$"}, Case{0.1f, "= 0.1$"}, Case{1200.0f, "= 1200$"}}) {
        EXPECT_EQ(GeneratorMoneyView::PriceText(c.value), c.text);
    }
}

}  // namespace
}  // namespace soiree
