// The pizza counter in the booted main scene: its shelf, its construction site and its stored built
// state.
#include "production/generator_pizza.h"

#include <gtest/gtest.h>

#include "frame/signals.h"
#include "player/stack_fixture.h"
#include "tutorial/tutorial_manager.h"

namespace soiree {
namespace {

class PizzaCounterTest : public testing_support::StackFixture {
protected:
    static constexpr Vector3 kAtCounter{10.5f, 0.0f, 20.7f};
    static constexpr Vector3 kOnSite{11.4f, 0.0f, 22.4f};
    GeneratorPizza& counter() { return Find<GeneratorPizza>("RoomC/PizzaCounter"); }
};

TEST_F(PizzaCounterTest, ABuiltCounterFillsItsShelfLayerByLayerUpToItsMaximum) {
    Teleport(kAtCounter);
    Steps(150);
    EXPECT_TRUE(counter().IsGenerate());
    EXPECT_TRUE(counter().Resources().empty()) << "not built";

    counter().ToggleIsBuilded(true);
    StepsUntil([&] { return counter().Resources().size() == 1; }, 120);
    Steps(99);
    EXPECT_EQ(counter().Resources().size(), 1u);
    Steps(1);
    EXPECT_EQ(counter().Resources().size(), 2u) << "one every 100 steps";
    StepsUntil([&] { return counter().Resources().size() == 6; }, 500);
    Steps(300);
    ASSERT_EQ(counter().Resources().size(), 6u) << "a shelf of six";

    // Three spots per layer: the fourth pizza lies over the first, one layer higher.
    const Vector3 first = counter().Resources()[0]->transform().position();
    const Vector3 fourth = counter().Resources()[3]->transform().position();
    EXPECT_NEAR(fourth.x, first.x, 1e-4f);
    EXPECT_NEAR(fourth.z, first.z, 1e-4f);
    EXPECT_NEAR(fourth.y - first.y, counter().changePerFloor, 1e-4f);
    EXPECT_TRUE(counter().Resources()[0]->IsCollectable());

    // The count went on while full: a freed place is filled at the next step.
    counter().DeleteResource(*counter().Resources()[5]);
    Steps(1);
    EXPECT_EQ(counter().Resources().size(), 6u);
}

TEST_F(PizzaCounterTest, LeavingStopsTheCountWithoutResettingIt) {
    counter().ToggleIsBuilded(true);
    Teleport(kAtCounter);
    Steps(60);
    Teleport(kInTheOpen);
    Steps(200);
    EXPECT_FALSE(counter().IsGenerate());
    EXPECT_TRUE(counter().Resources().empty());
    Teleport(kAtCounter);
    const int steps = StepsUntil([&] { return !counter().Resources().empty(); }, 120);
    EXPECT_LT(steps, 50) << "the count resumed where it stopped";
}

TEST_F(PizzaCounterTest, ABuiltCounterIsStillBuiltAfterARestart) {
    counter().ToggleIsBuilded(true);
    Find<TutorialManager>("Tutorial").OnTutorialEnd();  // so quitting keeps the store
    Reboot();
    EXPECT_TRUE(counter().IsBuilded());
    Teleport(kAtCounter);
    StepsUntil([&] { return !counter().Resources().empty(); }, 150);
}

// The site pays in as every site does; the counter it builds is kept built, so a restart opens it
// with its looks and without the site.
TEST_F(PizzaCounterTest, PayingItsSiteBuildsTheCounterAndARestartOpensItBuiltWithoutTheSite) {
    Find<TutorialManager>("Tutorial").OnTutorialEnd();
    ASSERT_TRUE(Shown("RoomC/PizzaCounter/Site"));
    ASSERT_FALSE(Shown("RoomC/PizzaCounter/View")) << "the looks wait for the site";
    session->signalBus().Fire(EarnMoneySignal{400});
    Teleport(kOnSite);
    StepsUntil([&] { return counter().IsBuilded(); }, 60 * 60);
    EXPECT_EQ(session->gameManager().PlayerCoins(), 50) << "the price of 350 paid";
    EXPECT_TRUE(Shown("RoomC/PizzaCounter/View"));
    EXPECT_FALSE(Shown("RoomC/PizzaCounter/Site"));

    Reboot();
    EXPECT_TRUE(counter().IsBuilded());
    EXPECT_TRUE(Shown("RoomC/PizzaCounter/View"));
    EXPECT_FALSE(Shown("RoomC/PizzaCounter/Site"));
}

}  // namespace
}  // namespace soiree
