// The carried stack in the booted main scene: the lean and settle passes of the drinks, and the
// garbage pick-up into bags.
#include "player/player_resource_collector.h"

#include <gtest/gtest.h>

#include "frame/signals.h"
#include "player/garbage_bag.h"
#include "player/player_progress_bar.h"
#include "player/stack_fixture.h"

namespace soiree {
namespace {

// Adds the level settings, pick-up and rest checks shared by the tests of drinks and of garbage.
// Both kinds travel in the one Resources list, in the order they were taken.
class CarriedStackTest : public testing_support::StackFixture {
protected:
    // A row behind the sofas where a walk of a few metres to the right crosses no volume.
    static constexpr Vector3 kOpenRow{-4.0f, 0.0f, 15.5f};
    // Uses at(), so a stack shorter than a test expects throws instead of reading past its end.
    Transform& Item(size_t index) { return stack().Resources.at(index)->transform(); }
    PlayerProgressBar& bar() { return Find<PlayerProgressBar>("Player/Bars/PickUpBar"); }
    // Both arguments are upgrade levels, not amounts: drinks level 4 gives room for 10, and bags
    // level 1 gives two bags.
    void SetLevels(int drinks, int bags) {
        const UpgradeConfigs& upgrades = session->container().Resolve<UpgradeConfigs>();
        upgrades.SetPlayerStackLevel(drinks);
        upgrades.SetPlayerStackGarbageLevel(bags);
    }
    // Puts a piece at the avatar's feet and waits until it is packed.
    void PickUpOneAt(const Vector3& at) {
        // Taken before the drop, because growth beyond this size is the sign that the piece was
        // packed.
        const size_t before = stack().Resources.size();
        DropGarbage(at);
        StepsUntil([&] { return stack().Resources.size() > before; }, 120);
        Steps(30);  // the packed piece stops counting once its collider is off
    }
    // Euler angles read back in [0, 360); tilts backwards are negative.
    static float Tilt(const Transform& item) {
        // Brings a backwards tilt to a negative number, so 358 becomes -2 and can be compared with
        // the expected lean.
        const float x = item.localEulerAngles().x;
        return x > 180.0f ? x - 360.0f : x;
    }
    // Items lie two to a floor, each floor 0.32 higher than the last. Item 9 is on floor 4 and
    // rests at 4 * 0.32 = 1.28.
    void ExpectAtRest(size_t count) {
        for (size_t index = 0; index < count; ++index) {
            // The whole-number division comes before the cast on purpose, so items 2 and 3 both
            // give floor 1.
            const float floor = static_cast<float>(index / 2);
            const Vector3 local = Item(index).localPosition();
            EXPECT_NEAR(local.x, 0.0f, 1e-4f) << index;
            EXPECT_NEAR(local.y, 0.32f * floor, 1e-4f) << index;
            EXPECT_NEAR(local.z, 0.0f, 1e-4f) << index;
            EXPECT_NEAR(Tilt(Item(index)), 0.0f, 1e-2f) << index;
        }
    }
};

TEST_F(CarriedStackTest, TenDrinksLeanOnceWhenWalkingStartsAndSettleToRestWhenTheAvatarStops) {
    SetLevels(4, 0);  // room for 10 drinks
    FillAtBar1(10);
    Teleport(kOpenRow);
    Steps(5);
    Seconds(1.0f);
    ASSERT_FALSE(stack().IsTwined());

    ASSERT_TRUE(finger.HoldStick(scene(), {1.0f, 0.0f}).empty());
    Steps(2);
    EXPECT_TRUE(stack().IsTwined());
    Seconds(0.4f);  // the lean (0.2 s after a delay of at most 0.012 s) is over
    // The worked example: floors 0 to 2 do not bend, floor 3 by 0.5, floor 4 by 1.5.
    struct Case {
        size_t item;
        Vector3 leaned;
        float tilt;
    };
    // Each floor leans 0.23 further back and tilts one degree more. A bend of b then lowers the
    // item by 0.07 * b and pushes it back by as much. Item 9 on floor 4 bends by 1.5, so y is 1.28
    // - 0.105 = 1.175 and z is -0.92 - 0.105 = -1.025.
    for (const Case& c : {Case{1, {0.0f, 0.0f, 0.0f}, 0.0f}, Case{4, {0.0f, 0.64f, -0.46f}, -2.0f},
                          Case{6, {0.0f, 0.925f, -0.725f}, -3.0f}, Case{9, {0.0f, 1.175f, -1.025f}, -4.0f}}) {
        const Vector3 local = Item(c.item).localPosition();
        EXPECT_NEAR(local.y, c.leaned.y, 1e-3f) << c.item;
        EXPECT_NEAR(local.z, c.leaned.z, 1e-3f) << c.item;
        EXPECT_NEAR(Tilt(Item(c.item)), c.tilt, 1e-2f) << c.item;
    }
    // Walking on starts no new pass: the items keep their leaned places.
    Seconds(0.3f);
    EXPECT_NEAR(Item(9).localPosition().z, -1.025f, 1e-3f);

    finger.ReleaseStick(scene());
    Steps(2);
    // The flag drops as soon as the stop is noticed, while the items still move, so it cannot be
    // used to tell that the stack is at rest.
    EXPECT_FALSE(stack().IsTwined());
    Seconds(0.3f);
    EXPECT_GT(std::abs(Item(9).localPosition().z), 1e-3f) << "still wobbling";
    Seconds(0.6f);
    ExpectAtRest(10);
}

// A bar's pick-up zone and a placement's delivery volume, each approached from 0.4 m short of it
// (the avatar's trigger reaches 0.6 m around it).
struct StationCase {
    const char* name;
    Vector3 approach;
    Vector2 towards;
};

class CarriedStackStationTest : public CarriedStackTest, public testing::WithParamInterface<StationCase> {};

TEST_P(CarriedStackStationTest, WalkingIntoTheVolumeCompletesTheLeanAtOnceAndNoPassRunsThere) {
    const StationCase& station = GetParam();
    FillAtBar1(4);
    Teleport(station.approach);
    Seconds(1.0f);
    ASSERT_FALSE(stack().IsStayGenerator());
    ASSERT_TRUE(finger.HoldStick(scene(), station.towards).empty());
    // The mark is set when the avatar enters the volume, soon after it starts walking and while
    // the lean would still be under way.
    StepsUntil([&] { return stack().IsStayGenerator(); }, 8);
    EXPECT_TRUE(stack().IsTwined());
    // Item 3 is on floor 1, whose full lean is 0.23 back and one degree.
    EXPECT_NEAR(Item(3).localPosition().z, -0.23f, 1e-5f) << "completed, not under way";
    EXPECT_NEAR(Tilt(Item(3)), -1.0f, 1e-3f);

    finger.ReleaseStick(scene());
    Steps(3);
    EXPECT_FALSE(stack().IsTwined());
    // Checked three steps after the release, with no time given for the wobble seen in the open.
    ExpectAtRest(4);  // the settle is completed by the volume too
    // Walks back the way it came, so the first steps are still inside the volume and the stack
    // must stay upright.
    ASSERT_TRUE(finger.HoldStick(scene(), {-station.towards.x, -station.towards.y}).empty());
    Steps(3);
    EXPECT_FALSE(stack().IsTwined()) << "no lean pass starts inside the volume";
    StepsUntil([&] { return !stack().IsStayGenerator(); }, 60);  // leaving the volume clears the mark
    finger.ReleaseStick(scene());
}

INSTANTIATE_TEST_SUITE_P(Stations, CarriedStackStationTest,
                         testing::Values(StationCase{"Bar1Zone", {-8.0f, 0.0f, 4.4f}, {0.0f, 1.0f}},
                                         StationCase{"Sofa2Zone", {3.0f, 0.0f, 4.1f}, {0.0f, 1.0f}}),
                         [](const testing::TestParamInfo<StationCase>& info) { return info.param.name; });

TEST_F(CarriedStackTest, APieceIsPackedOnThe46thStayAndLeavingEarlyStartsTheCountAgain) {
    std::vector<Ref<GameObject>> cleared;
    session->signalBus().Subscribe<ClearGarbageOnSeatSignal>(
        [&](const ClearGarbageOnSeatSignal& signal) { cleared.push_back(signal.Garbage); });
    Teleport(kInTheOpen);
    Steps(2);
    Resource& piece = DropGarbage(kInTheOpen);
    // Waits for the first count instead of assuming in which step the overlap is noticed, so the
    // step numbers below are exact.
    StepsUntil([&] { return stack().GarbageTimer() == 1; }, 5);
    Steps(20);
    EXPECT_EQ(stack().GarbageTimer(), 21)
        << "one count per step although the body and the trigger both overlap";
    EXPECT_TRUE(Shown("Player/Bars/PickUpBar"));
    // The count is 21 by now, but the bar was filled before the last increment, so it shows 20 of
    // 45.
    EXPECT_NEAR(bar().Fill(), 20.0f / 45.0f, 1e-5f) << "the value before counting";

    Teleport(kInTheOpen + Vector3(3.0f, 0.0f, 0.0f));
    Steps(2);
    // Leaving clears the count altogether, so the next visit starts from 1 and not from 21.
    EXPECT_EQ(stack().GarbageTimer(), 0);
    EXPECT_FALSE(Shown("Player/Bars/PickUpBar"));

    Teleport(kInTheOpen);
    StepsUntil([&] { return stack().GarbageTimer() == 1; }, 5);
    // One count plus 44 makes 45, which is still not enough. The next step is the 46th stay, which
    // packs the piece and clears the counter.
    Steps(44);
    EXPECT_EQ(stack().GarbageTimer(), 45);
    EXPECT_FALSE(stack().IsGarbage);
    Steps(1);
    ASSERT_TRUE(stack().IsGarbage);
    EXPECT_EQ(stack().GarbageTimer(), 0);
    EXPECT_FALSE(Shown("Player/Bars/PickUpBar"));
    ASSERT_EQ(stack().GarbageBags.size(), 1u);
    EXPECT_EQ(stack().GarbageBags[0]->FilledCounter, 1);
    EXPECT_EQ(stack().GarbageBags[0]->transform().parent(), &Object("Player/BagSlots/Slot1").transform());
    EXPECT_EQ(piece.transform().parent(), &Object("Player/BagSlots/Slot1").transform());
    EXPECT_TRUE(piece.Variants[0]->activeSelf()) << "looks like a bag once packed";
    ASSERT_EQ(cleared.size(), 1u);
    EXPECT_EQ(cleared[0].Get(), &piece.gameObject());
    EXPECT_NEAR(Object("Player/FullFx").transform().position().y, 5.0f, 1e-4f)
        << "raised by 15 with the first bag";
    // Gives the piece time to reach its place in the bag before that place is measured.
    Seconds(0.6f);
    EXPECT_FALSE(piece.IsCollectable());
    // The piece hangs under the slot, not under the bag, so the bag's marker is converted to the
    // slot's space before the two are compared.
    const Vector3 marker = Object("Player/BagSlots/Slot1")
                               .transform()
                               .InverseTransformPoint(stack().GarbageBags[0]->pos1->position());
    EXPECT_NEAR(glm::distance(piece.transform().localPosition(), marker), 0.0f, 1e-3f);
    Steps(2);
    EXPECT_TRUE(player().Garbage);
    EXPECT_FALSE(player().Carry);
}

TEST_F(CarriedStackTest, TwoOverlappingPiecesShareTheCountAndTheCompletingOneIsTaken) {
    Teleport(kInTheOpen);
    Steps(2);
    Resource& first = DropGarbage(kInTheOpen);
    Resource& second = DropGarbage(kInTheOpen + Vector3(0.2f, 0.0f, 0.0f));
    const int steps = StepsUntil([&] { return stack().IsGarbage; }, 60);
    // 46 counts at two a step take 46 / 2 = 23 steps.
    EXPECT_EQ(steps, 23) << "two counts per fixed step";
    ASSERT_EQ(stack().Resources.size(), 1u);
    // Each step counts the first piece, then the second: the second's count is the 46th.
    EXPECT_TRUE(stack().Resources[0] == &second.gameObject());
    EXPECT_EQ(first.transform().parent(), nullptr) << "the other piece stays on the floor";
}

TEST_F(CarriedStackTest, AFourthPieceOpensASecondBagAndAFullStackRefusesMore) {
    SetLevels(0, 1);  // two bags
    Teleport(kInTheOpen);
    Steps(2);
    // A bag holds three pieces, so the fourth goes into the second bag as its first. That leaves
    // room for two more, and the full sign stays hidden.
    for (int piece = 0; piece < 4; ++piece) PickUpOneAt(kInTheOpen);
    ASSERT_EQ(stack().GarbageBags.size(), 2u);
    EXPECT_EQ(stack().GarbageBags[1]->transform().parent(), &Object("Player/BagSlots/Slot2").transform());
    EXPECT_EQ(stack().GarbageBags[1]->FilledCounter, 1);
    EXPECT_EQ(stack().Resources.back()->transform().parent(), &Object("Player/BagSlots/Slot2").transform());
    EXPECT_FALSE(Shown("Player/FullFx/Full"));
}

TEST_F(CarriedStackTest, WithOneBagTheThirdPieceShowsFullAndTheFourthIsRefused) {
    Teleport(kInTheOpen);
    Steps(2);
    for (int piece = 0; piece < 3; ++piece) PickUpOneAt(kInTheOpen);
    EXPECT_TRUE(stack().IsFullForGarbage());
    EXPECT_TRUE(Shown("Player/FullFx/Full"));
    DropGarbage(kInTheOpen);
    // More than twice the 46 stays a pick-up needs, so the piece is refused and not merely late.
    Steps(100);
    EXPECT_EQ(stack().Resources.size(), 3u);
    EXPECT_EQ(stack().GarbageTimer(), 0);
    EXPECT_FALSE(Shown("Player/Bars/PickUpBar"));
}

TEST_F(CarriedStackTest, StandingOnGarbageWithDrinksDoesNothing) {
    FillAtBar1(1);
    Teleport(kInTheOpen);
    Steps(2);
    DropGarbage(kInTheOpen);
    // Also longer than a pick-up takes: a stack that holds a drink does not even start counting
    // garbage.
    Steps(80);
    EXPECT_EQ(stack().GarbageTimer(), 0);
    EXPECT_FALSE(Shown("Player/Bars/PickUpBar"));
    EXPECT_FALSE(stack().IsGarbage);
    EXPECT_TRUE(player().Carry);
}

}  // namespace
}  // namespace soiree
