// The next-goal line in the booted main scene: hidden through the tutorial, a "well done" banner
// when it ends, then the cheapest offer with its price, a tap that points at it for a while, and
// nothing at a fully bought house.
#include "economy/next_goal.h"

#include <gtest/gtest.h>

#include "economy/builder.h"
#include "frame/signals.h"
#include "support/full_house_store.h"
#include "support/main_scene_fixture.h"
#include "support/tutorial_done.h"
#include "tutorial/tutorial_manager.h"

namespace soiree {
namespace {

constexpr const char* kLine = "UI/Canvas/NextGoal/Line";

class NextGoalTest : public testing_support::MainSceneFixture {
protected:
    NextGoal& goal() { return Find<NextGoal>("UI/Canvas/NextGoal"); }
    bool Shown(const char* path) { return scene().FindByPath(path)->activeInHierarchy(); }
    std::string LineText() { return Find<TextLabel>("UI/Canvas/NextGoal/Line/Goal").text(); }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f) + 1); }
};

TEST(GoalNameTest, ReadsABuildingsObjectNameAsWords) {
    const std::pair<const char*, const char*> cases[] = {
        {"Sofa1", "SOFA"}, {"BeerPong2", "BEER PONG"}, {"CapStation", "CAP STATION"}, {"Pool", "POOL"}};
    for (const auto& [object, name] : cases) EXPECT_EQ(GoalName(object), name) << object;
}

TEST_F(NextGoalTest, TheEndOfTheTutorialSaysWellDoneThenNamesTheCheapestOffer) {
    Seconds(1.0f);
    EXPECT_FALSE(Shown(kLine)) << "not while the tutorial runs";
    Find<TutorialManager>("Tutorial").OnTutorialEnd();
    Frames(2);
    EXPECT_TRUE(Shown("UI/Canvas/NextGoal/WellDone"));
    EXPECT_FALSE(Shown(kLine));
    Seconds(goal().wellDoneSeconds + 1.0f);
    EXPECT_FALSE(Shown("UI/Canvas/NextGoal/WellDone"));
    ASSERT_TRUE(Shown(kLine));
    // Nothing built yet: the first bar's site is the cheapest thing on offer.
    const Builder& bar = Find<Builder>("MainRoom/Bar1/Site");
    EXPECT_EQ(goal().Current().place.Get(), &bar.gameObject());
    EXPECT_EQ(LineText(), "BAR\n<sprite=0>" + std::to_string(bar.buildMoneyCost));
}

TEST_F(NextGoalTest, ABuiltGoalMakesWayForTheNextAndATapPointsAtItForAWhile) {
    store.SetInt(testing_support::TutorialDoneKey(), 1);
    session.reset();  // killed, not quit: a quit during the tutorial would wipe the store
    Boot();
    Seconds(1.0f);
    EXPECT_FALSE(Shown("UI/Canvas/NextGoal/WellDone")) << "a later session is not congratulated";
    ASSERT_TRUE(goal().Current().place);
    GameObject* first = goal().Current().place.Get();
    session->signalBus().Fire(EarnMoneySignal{1000});
    Builder& site = *first->GetComponent<Builder>();
    site.OnMoneyTick(site.buildMoneyCost);  // paid off at once
    ASSERT_FALSE(first->activeSelf());
    Seconds(1.0f);
    ASSERT_TRUE(goal().Current().place);
    EXPECT_NE(goal().Current().place.Get(), first);
    EXPECT_GE(goal().Current().price, 1);

    const EdgePointer& pointer = Find<EdgePointer>("UI/Canvas/NextGoal/Pointer");
    EXPECT_FALSE(pointer.target);
    ASSERT_EQ(VirtualFinger::Click(scene(), kLine), "");
    EXPECT_EQ(pointer.target.Get(), goal().Current().place.Get());
    Seconds(goal().pointSeconds + 0.5f);
    EXPECT_FALSE(pointer.target) << "the pointer lets go after a while";
}

TEST_F(NextGoalTest, AFullyBoughtHouseShowsNoGoal) {
    testing_support::StoreFullHouse(store, testing_support::Bought::Everything);
    session.reset();
    Boot();
    Seconds(2.0f);
    EXPECT_FALSE(goal().Current().place);
    EXPECT_FALSE(Shown(kLine));
}

}  // namespace
}  // namespace soiree
