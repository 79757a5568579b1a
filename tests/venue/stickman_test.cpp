// The guest's state machine driven by hand: the queue, the way to a seat, the pool table's jumps,
// sitting, cheering, paying and leaving.
#include "venue/stickman.h"

#include <gtest/gtest.h>

#include "venue/venue_fixture.h"

namespace soiree {
namespace {

using testing_support::VenueFixture;

constexpr float kNear = 1e-3f;

class StickmanTest : public VenueFixture {};

TEST_F(StickmanTest, TheHeadOfTheQueueStaysAndAGuestFurtherBackMovesUpFiftyMillisecondsAfterTheQueueMoves) {
    Stickman& head = SpawnGuest();
    Stickman& fourth = SpawnGuest();
    EnterQueue(head, 0);
    EnterQueue(fourth, 3);
    EXPECT_EQ(fourth.QueueIndex(), 3);
    EXPECT_TRUE(Agent(fourth).enabled());
    EXPECT_EQ(Agent(fourth).destination(), QueuePlace(3).position());

    // Reaching its own place stops a guest; a place that is not its own does not.
    Place(fourth, QueuePlace(2).position());
    EXPECT_TRUE(Agent(fourth).enabled()) << "place 2 is not its place yet";
    Place(head, QueuePlace(0).position());
    Place(fourth, QueuePlace(3).position());
    EXPECT_FALSE(Agent(head).enabled());
    EXPECT_FALSE(Agent(fourth).enabled());
    EXPECT_TRUE(Animation(fourth).IsIdle());

    // The index moves on inside the call, from 3 to 2, while the agent starts only after 50 ms.
    // The head keeps index 0 and stays put.
    bus.Fire(QueueNextSignal{});
    EXPECT_EQ(head.QueueIndex(), 0);
    EXPECT_EQ(fourth.QueueIndex(), 2);
    Frames(2);
    EXPECT_FALSE(Agent(fourth).enabled()) << "still waiting out the 50 ms";
    // The 33 ms are the two frames already waited. The end of the wait is noticed on a frame
    // boundary, so the sum may overshoot 50 ms by up to one frame of 17 ms.
    const int waited = 33 + MsUntil([&] { return Agent(fourth).enabled(); });
    EXPECT_GE(waited, 50);
    EXPECT_LE(waited, 50 + 17);
    Frames(2);
    EXPECT_EQ(Agent(fourth).destination(), QueuePlace(2).position())
        << "the fixed step re-sends the new place";
    EXPECT_FALSE(Animation(fourth).IsIdle());
    EXPECT_FALSE(Agent(head).enabled()) << "the head never moves on QueueNextSignal";

    Place(fourth, QueuePlace(2).position());
    EXPECT_FALSE(Agent(fourth).enabled());
}

TEST_F(StickmanTest, AGuestSentToASeatWalksToItsGoalWithoutAvoidingOthersAndTheSeatIsReservedAtOnce) {
    Stickman& guest = SpawnGuest();
    Stickman& other = SpawnGuest();
    EnterQueue(guest, 0);
    SendToSeat(guest, SofaSeat());
    // An index of -1 means the guest stands in no queue.
    EXPECT_EQ(guest.QueueIndex(), -1);
    EXPECT_EQ(guest.GetSeat(), &SofaSeat());
    EXPECT_TRUE(SofaSeat().IsFilled());
    EXPECT_EQ(SofaSeat().GetStickman(), &guest);
    EXPECT_TRUE(Agent(guest).enabled());
    EXPECT_EQ(Agent(guest).destination(), SofaSeat().transform().position());
    EXPECT_EQ(Agent(guest).obstacleAvoidance, ObstacleAvoidance::None);
    EXPECT_EQ(other.GetSeat(), nullptr) << "an order names one guest";

    // A goal with three or more children sends the guest to the first of them.
    GameObject& goal = scene.CreateObject("Goal");
    goal.transform().SetPosition({3.0f, 0.0f, 3.0f});
    for (int child = 0; child < 3; ++child) {
        // The spots sit at local x of 1, 2 and 3, so the first is at 3 + 1 = 4 in the world, the x
        // expected below.
        scene.CreateObject("Spot", &goal.transform())
            .transform()
            .SetLocalPosition({1.0f + child, 0.0f, 0.0f});
    }
    SendToSeat(other, SofaSeat(), &goal.transform());
    EXPECT_EQ(Agent(other).destination(), Vector3(4.0f, 0.0f, 3.0f));

    // A guest of the cap queue follows only the order that ends the cap queue.
    Stickman& capped = SpawnGuest();
    bus.Fire(CapQueueStartSignal{capped, nullptr, nullptr, 1});
    EXPECT_EQ(capped.QueueIndex(), 1);
    SendToSeat(capped, SofaSeat());
    EXPECT_EQ(capped.QueueIndex(), 1) << "ignored while it queues for a cap";
    // The last flag marks the end of the cap queue, and only with it does the guest drop its index
    // and take the seat.
    bus.Fire(StickmanGoSignal{SofaSeat().transform(), capped, SofaSeat(), false, true});
    EXPECT_EQ(capped.QueueIndex(), -1);
    EXPECT_EQ(capped.GetSeat(), &SofaSeat());
}

TEST_F(StickmanTest, APoolGuestJumpsOnAtTheJumpPointSitsOnTheTableAndJumpsOffOnItsWayOut) {
    Stickman& guest = SpawnGuest();
    Transform& jump = Marker("Pool/Jump");
    SendToSeat(guest, PoolSeat());
    EXPECT_EQ(Agent(guest).destination(), jump.position()) << "a pool guest heads for the jump point";

    // Half a unit off the marker is still inside the jump volume. The landing point is checked
    // closely, so it must not depend on where the guest entered.
    Place(guest, jump.position() + Vector3(-0.5f, 0.0f, 0.0f));
    EXPECT_FALSE(Agent(guest).enabled()) << "the agent is off for the jump";
    Ms(100);
    EXPECT_TRUE(Animation(guest).IsJump());
    MsUntil([&] { return Agent(guest).enabled(); }, 1300);
    const Vector3 onTable = Marker("Pool/Jump/OnTable").position();
    EXPECT_NEAR(guest.transform().position().x, onTable.x, kNear);
    EXPECT_NEAR(guest.transform().position().z, onTable.z, kNear);
    EXPECT_NEAR(guest.transform().position().y, 0.87f, kNear) << "it stands on the table top";
    EXPECT_FALSE(Animation(guest).IsJump());
    EXPECT_EQ(Agent(guest).destination(), PoolSeat().transform().position());

    Place(guest, Marker("Pool/Seat1/Sit").position());
    MsUntil([&] { return guest.IsSeat(); }, 200);
    EXPECT_FALSE(Agent(guest).enabled());

    // The same jump point is given as the exit: the guest first stands up on the table, then its
    // agent is enabled again and heads for the point.
    bus.Fire(StickmanExitSignal{jump, guest, PoolSeat()});
    EXPECT_TRUE(Animation(guest).IsStandUp());
    MsUntil([&] { return Agent(guest).enabled(); }, 1300);
    EXPECT_FALSE(guest.IsSeat());
    EXPECT_EQ(Agent(guest).obstacleAvoidance, ObstacleAvoidance::High);
    EXPECT_EQ(Agent(guest).destination(), jump.position());

    // Its second pass through the jump point takes it off the table and on to the final exit.
    Place(guest, jump.position() + Vector3(0.3f, 0.0f, 0.0f));
    EXPECT_FALSE(Agent(guest).enabled());
    // Being on its way out decides the direction: the same trigger that lifted the guest to 0.87
    // now brings it down to 0.
    MsUntil([&] { return Agent(guest).enabled(); }, 1300);
    const Vector3 offTable = Marker("Pool/Jump/OffTable").position();
    EXPECT_NEAR(guest.transform().position().x, offTable.x, kNear);
    EXPECT_NEAR(guest.transform().position().z, offTable.z, kNear);
    EXPECT_NEAR(guest.transform().position().y, 0.0f, kNear);
    EXPECT_EQ(Agent(guest).destination(), kFinalExitAt);
}

TEST_F(StickmanTest, AGuestOfAnotherPlacementWalksThroughAJumpPointWithoutJumping) {
    Stickman& guest = SpawnGuest();
    SendToSeat(guest, SofaSeat());
    Place(guest, Marker("Pool/Jump").position());
    EXPECT_TRUE(Agent(guest).enabled());
    // A pool guest was already jumping after 100 ms, so 300 ms without a jump shows that the seat
    // it was sent to matters, not the trigger alone.
    Ms(300);
    EXPECT_FALSE(Animation(guest).IsJump());
}

TEST_F(StickmanTest, ASofaGuestLeansBackWhileItCheersAndItsDrinkEmptiesAfterThreeSeconds) {
    Stickman& guest = SpawnGuest();
    SitDown(guest, SofaSeat());
    MsUntil([&] { return guest.IsSeat(); }, 400);
    Ms(400);  // the turn towards the facing marker is done
    EXPECT_NEAR(guest.transform().forward().z, -1.0f, kNear) << "seated guests face the camera";
    // The drink is put straight into the hand, so the cheer can be tested without a serving.
    Resource& drink = Resource::Create(container, scene, DrinkTemplate(), &guest.Hand()->transform(),
                                       guest.Hand()->transform().position(), false);
    const Vector3 seated = guest.transform().position();

    // The cheer lasts 3500 ms and the drink empties at 3000, checked at 2950 and 3050. The guest
    // must then sit back within 600 ms, that is by about 3650.
    bus.Fire(StickmanChealSignal{guest, SofaSeat(), 3500});
    EXPECT_NEAR(guest.transform().position().z, seated.z + 0.2f, kNear) << "0.2 back, away from the camera";
    EXPECT_TRUE(
        guest.gameObject().GetComponentInChildren<StickmanProgressBar>(true)->gameObject().activeSelf());
    Ms(2950);
    EXPECT_TRUE(drink.jija->activeSelf());
    Ms(100);
    EXPECT_FALSE(drink.jija->activeSelf());
    MsUntil([&] { return guest.transform().position().z < seated.z + 0.1f; }, 600);
    EXPECT_NEAR(guest.transform().position().z, seated.z, kNear);
}

class PaymentTest : public StickmanTest {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the value is in place when the
    // set-up code runs.
    PaymentTest() { drinkValue = 7.9f; }
};

TEST_F(PaymentTest, ASeatedGuestLearnsItsPaymentOneAndAHalfSecondsAfterSittingTruncatedToWholeCoins) {
    Stickman& guest = SpawnGuest();
    SitDown(guest, SofaSeat());
    EXPECT_FALSE(guest.IsSeat()) << "a sofa guest sits 300 ms after the order";
    MsUntil([&] { return guest.IsSeat(); }, 400);
    // The payment arrives 1500 ms after the guest sat down, so 1450 ms still shows 0 and 1550 ms
    // shows the 7.9 cut to 7, not rounded to 8.
    Ms(1450);
    EXPECT_EQ(guest.Money(), 0);
    Ms(100);
    EXPECT_EQ(guest.Money(), 7);
    EXPECT_TRUE(Animation(guest).IsIdle());
}

TEST_F(StickmanTest, AGuestLeavingASofaStandsForTwelveHundredMillisecondsThenWalksOutToTheFinalExit) {
    Stickman& guest = SpawnGuest();
    SitDown(guest, SofaSeat());
    MsUntil([&] { return guest.IsSeat(); }, 400);
    bus.Fire(StickmanExitSignal{Marker("ExitMarker"), guest, SofaSeat()});
    // 1150 and 1250 ms lie on either side of the 1200 ms; until then the guest still counts as
    // seated while it stands up.
    Ms(1150);
    EXPECT_TRUE(guest.IsSeat());
    EXPECT_TRUE(Animation(guest).IsStandUp());
    Ms(100);
    EXPECT_FALSE(guest.IsSeat());
    EXPECT_FALSE(Animation(guest).IsStandUp());
    EXPECT_TRUE(Agent(guest).enabled());
    EXPECT_EQ(Agent(guest).destination(), kExitAt);
    // Reaching the marker swaps the goal for the final exit by itself; the test fires no further
    // signal.
    Place(guest, kExitAt);
    EXPECT_EQ(Agent(guest).destination(), kFinalExitAt) << "the walk-out marker sends it on";

    // The end of the walk: gone, and deaf to the signals it listened to.
    guest.DestroyVoid();
    Frames(1);
    EXPECT_TRUE(scene.FindObjectsOfType<Stickman>().empty());
    // There is nothing to compare afterwards: the test passes if a signal fired after the removal
    // reaches no dead guest.
    bus.Fire(QueueNextSignal{});
}

}  // namespace
}  // namespace soiree
