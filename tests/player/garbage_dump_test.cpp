// The garbage dump in the booted main scene: standing still in its volume throws the whole stack
// away.
#include "player/garbage.h"

#include <gtest/gtest.h>

#include "player/garbage_bag.h"
#include "player/player_progress_bar.h"
#include "player/stack_fixture.h"
#include "tutorial/tutorial_manager.h"

namespace soiree {
namespace {

class GarbageDumpTest : public testing_support::StackFixture {
protected:
    // Inside the dump's volume, and just outside it.
    static constexpr Vector3 kAtDump{8.4f, 0.0f, 6.0f};
    static constexpr Vector3 kBesideDump{8.4f, 0.0f, 9.0f};

    // Past the garbage tutorial, whose trash step would lock the controls at the first pick-up.
    void SetUp() override {
        // Stored before the base SetUp runs, so the value is already there when the scene boots.
        store.SetInt(TutorialManager::GarbageTutorialKey, 1);
        StackFixture::SetUp();
    }

    Garbage& dump() { return Find<Garbage>("MainRoom/Dump"); }
    // Waits for each piece to be packed before dropping the next. Keep the number at three or
    // below while there is a single bag, since a fourth piece is refused and the wait would run
    // out.
    void PickUp(int pieces) {
        Teleport(kInTheOpen);
        Steps(2);
        for (int piece = 0; piece < pieces; ++piece) {
            const size_t before = stack().Resources.size();
            DropGarbage(kInTheOpen);
            StepsUntil([&] { return stack().Resources.size() > before; }, 120);
            Steps(30);
        }
    }
};

TEST_F(GarbageDumpTest, StandingStillForDropTimeStepsThrowsTheGarbageAndBagsAway) {
    PickUp(3);
    ASSERT_TRUE(Shown("Player/FullFx/Full"));
    // Copies the references first, because the stack's own lists are empty after the throw. A
    // reference tests false once its object is destroyed, which the end of this test relies on.
    std::vector<Ref<GameObject>> thrown = stack().Resources;
    thrown.push_back(stack().GarbageBags[0]->gameObject());

    Teleport(kAtDump);
    StepsUntil([&] { return dump().Timer() == 1; }, 5);
    const PlayerProgressBar& full = Find<PlayerProgressBar>("Player/Bars/DumpFullBar");
    EXPECT_TRUE(Shown("Player/Bars/DumpFullBar")) << "the full bar while the full indicator shows";
    EXPECT_FALSE(Shown("Player/Bars/DumpBar"));
    Steps(10);
    // This is the 11th stay, and the bar shows the 10 counted before it: 10 / 40 = 0.25.
    EXPECT_NEAR(full.Fill(), 10.0f / 40.0f, 1e-5f) << "steps of 1/dropTime, the value before counting";

    // One step of movement starts the count again.
    Walk({0.0f, 1.0f}, 1);
    EXPECT_EQ(dump().Timer(), 0);
    EXPECT_FALSE(Shown("Player/Bars/DumpFullBar"));

    StepsUntil([&] { return dump().Timer() == 1; }, 5);
    // One count plus 38 makes 39, a single stay short of the throw.
    Steps(38);
    EXPECT_EQ(stack().Resources.size(), 3u);
    Steps(1);  // the 40th stay
    EXPECT_TRUE(stack().Resources.empty());
    EXPECT_TRUE(stack().GarbageBags.empty());
    EXPECT_FALSE(stack().IsGarbage);
    EXPECT_FALSE(Shown("Player/Bars/DumpFullBar"));
    EXPECT_FALSE(Shown("Player/FullFx/Full"));
    // The first bag had raised this to 5, and the throw puts it back down.
    EXPECT_NEAR(Object("Player/FullFx").transform().position().y, -10.0f, 1e-4f);
    // The stack lets go of the items at once, but they live on as children of the dump for a short
    // while before they are destroyed.
    for (const Ref<GameObject>& item : thrown) {
        ASSERT_TRUE(item);
        EXPECT_EQ(item->transform().parent(), &Object("MainRoom/Dump").transform());
    }
    Seconds(0.35f);
    for (const Ref<GameObject>& item : thrown) EXPECT_FALSE(item) << "destroyed once in the dump";
    // Longer than the 40 stays of a full count, so a bar would have had time to appear.
    Steps(60);
    EXPECT_FALSE(Shown("Player/Bars/DumpBar")) << "an empty stack shows no bar";
}

TEST_F(GarbageDumpTest, DrinksAreThrownAwayTooAndTheCarryFlagDrops) {
    FillAtBar1(4);
    Teleport(kAtDump);
    Steps(2);
    EXPECT_TRUE(Shown("Player/Bars/DumpBar")) << "the usual bar";
    StepsUntil([&] { return stack().Resources.empty(); }, 60);
    // The flag follows the stack one step late: it is still set in the step that empties the stack
    // and drops in the next.
    EXPECT_TRUE(player().Carry);
    Steps(1);
    EXPECT_FALSE(player().Carry);
    EXPECT_NEAR(Object("Player/FullFx").transform().position().y, -10.0f, 1e-4f) << "even if never raised";
}

TEST_F(GarbageDumpTest, AnyColliderLeavingTheVolumeRestartsTheCount) {
    PickUp(1);
    Teleport(kAtDump);
    StepsUntil([&] { return dump().Timer() > 5; }, 20);
    GameObject& guest = scene().CreateObject("Guest");
    // A bare collider that carries nothing and has no tie to the player, so only its leaving the
    // volume can disturb the count.
    guest.AddComponent<Collider>().shape = ColliderShape::Circle;
    guest.transform().SetPosition(kAtDump + Vector3(0.0f, 0.0f, 0.5f));
    // Lets the overlap register first, since a collider never seen inside could not be seen to
    // leave.
    Steps(3);
    guest.transform().SetPosition(kBesideDump + Vector3(0.0f, 0.0f, 3.0f));
    Steps(1);
    // The avatar still stands in the volume and may be counted again in the same step, so the
    // count can be 0 or 1. Without the restart it would be well above 5.
    EXPECT_LE(dump().Timer(), 1);
    EXPECT_EQ(stack().Resources.size(), 1u);
}

}  // namespace
}  // namespace soiree
