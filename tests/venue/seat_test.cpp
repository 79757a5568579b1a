// Seats driven by hand: reservation, serving and its timings, the garbage rule, the garbage
// trigger's wait, and guests that go away while a seat's routine waits.
#include "venue/seat.h"

#include <gtest/gtest.h>

#include "venue/venue_fixture.h"

namespace soiree {
namespace {

using testing_support::VenueFixture;

class SeatTest : public VenueFixture {
protected:
    void SetUp() override {
        VenueFixture::SetUp();
        bus.Subscribe<StickmanChealSignal>([this](const StickmanChealSignal& s) { cheers.push_back(s); });
        bus.Subscribe<StickmanExitSignal>([this](const StickmanExitSignal& s) { exits.push_back(s); });
        bus.Subscribe<StickmanGoSignal>([this](const StickmanGoSignal& s) { orders.push_back(s); });
        bus.Subscribe<StickmanSeatSignal>([this](const StickmanSeatSignal& s) { sits.push_back(s); });
    }
    // A new guest sits at `seat`, is served one drink and leaves; the seat's garbage, if any,
    // is then lying there.
    bool ServeOneGuest(Seat& seat, Collector& placement) {
        Stickman& guest = SpawnGuest();
        SitDown(guest, seat);
        MsUntil([&] { return guest.IsSeat(); }, 400);
        PutDrink(placement);
        // Serving works only on a guest already seated with a drink on the table, hence the wait
        // and the drink before this call.
        seat.CollectResource();
        MsUntil([&] { return !seat.IsFilled(); }, 3000);
        // The served guest is removed by hand, so that the next one finds nobody in the way; the
        // extra 250 ms give the garbage time to appear before the flag is read.
        guest.DestroyVoid();
        Ms(250);
        return seat.IsGarbage;
    }
    void ClearGarbage(Seat& seat) {
        // Fetched first, since the seat may let go of it on the signal, and destroyed last, since
        // the signal still names it.
        GameObject* garbage = seat.Garbage();
        bus.Fire(ClearGarbageOnSeatSignal{garbage});
        scene.Destroy(*garbage);
        Frames(1);
    }
    int OrdersFor(const Stickman& guest) const {
        int count = 0;
        for (const StickmanGoSignal& order : orders) count += order.Stickman == &guest ? 1 : 0;
        return count;
    }

    std::vector<StickmanChealSignal> cheers;
    std::vector<StickmanExitSignal> exits;
    std::vector<StickmanGoSignal> orders;
    std::vector<StickmanSeatSignal> sits;
};

TEST_F(SeatTest, ServingFreesTheSlotAtOnceHandsTheDrinkOverAfter1250MsCheersAt1200MsAndSendsTheGuestOut) {
    Stickman& guest = SpawnGuest();
    Resource& drink = PutDrink(*sofa);
    SendToSeat(guest, SofaSeat());
    SofaSeat().CollectResource();
    EXPECT_FALSE(SofaSeat().IsStickmanChealed()) << "a reserved guest that has not arrived is not served";
    EXPECT_EQ(sofa->ResourcesForStickmans.size(), 1u);

    Place(guest, Marker("Sofa/Seat1/Sit").position());
    ASSERT_EQ(sits.size(), 1u);
    EXPECT_EQ(sits[0].Goal, &Marker("Sofa/Seat1/Facing"));
    MsUntil([&] { return guest.IsSeat(); }, 400);

    SofaSeat().CollectResource();
    EXPECT_TRUE(SofaSeat().IsStickmanChealed());
    EXPECT_TRUE(sofa->ResourcesForStickmans.empty());
    EXPECT_FALSE(sofa->ResStickPoses.front()->IsFilled()) << "the slot is free at once";

    // With frames of about 17 ms, 1183 ms stops just short of the cheer at 1200 ms, and 33 ms more
    // pass it at 1216 ms.
    Ms(1183);
    EXPECT_TRUE(cheers.empty());
    EXPECT_TRUE(drink.gameObject().activeSelf()) << "still on the table";
    Ms(33);
    ASSERT_EQ(cheers.size(), 1u);
    EXPECT_EQ(cheers[0].Stickman, &guest);
    EXPECT_EQ(cheers[0].ChealTime, 5000);
    // The drink is already a child of the hand but stays hidden until it is shown there about 50
    // ms later, at 1250 ms.
    EXPECT_FALSE(drink.gameObject().activeSelf()) << "on its way into the hand";
    EXPECT_EQ(drink.transform().parent(), &guest.Hand()->transform());
    MsUntil([&] { return drink.gameObject().activeSelf(); }, 100);
    EXPECT_EQ(drink.transform().localPosition(), Vector3(0.0f));

    // About 6150 ms after the serving, the 5000 ms cheer begun at 1200 ms is still running; it
    // ends near 6200 ms, and only then is the seat freed and the guest sent out.
    Ms(4900);
    EXPECT_TRUE(SofaSeat().IsFilled());
    EXPECT_TRUE(exits.empty());
    MsUntil([&] { return !exits.empty(); }, 200);
    EXPECT_FALSE(SofaSeat().IsFilled());
    EXPECT_FALSE(SofaSeat().IsStickmanChealed());
    EXPECT_EQ(exits[0].Goal, &Marker("ExitMarker"));
    EXPECT_EQ(exits[0].Stickman, &guest);
    EXPECT_EQ(SofaSeat().GetStickman(), nullptr);
    EXPECT_FALSE(SofaSeat().IsGarbage) << "two built seats are below the garbage threshold";
}

TEST_F(SeatTest, GarbageFallsOnlyPastTheSeatThresholdNeverAtAPoolTableAndWithTheDrawnChance) {
    // The cheering time is cut to almost nothing because the four cases serve 48 guests in all.
    sofa->stickmanChealTime = 0.02f;
    pool->stickmanChealTime = 0.02f;
    struct Case {
        const char* what;
        int32_t threshold;  // the director counts two built seats
        int32_t chance;
        bool atPool;
        int minDrops, maxDrops;
    };
    // Garbage needs more built seats than the threshold: with two seats a threshold of 2 gives
    // none and 1 allows it. One in two averages 6 drops in 12 servings, and the band of 2 to 10
    // leaves room for the draw.
    const Case cases[] = {
        {"as many seats as the threshold", 2, 2, false, 0, 0},
        {"past the threshold, one in two", 1, 2, false, 2, 10},
        {"a chance of 1 never draws 1", 1, 1, false, 0, 0},
        {"a pool seat", 1, 2, true, 0, 0},
    };
    // This lists the sofa's and the pool's seat with the director, whose count the garbage rule
    // compares with the threshold.
    house->AddMaxSeats();
    ASSERT_EQ(house->MaxSeats().size(), 2u);
    for (const Case& c : cases) {
        house->seatsForGarbage = c.threshold;
        Collector& placement = c.atPool ? *pool : *sofa;
        placement.garbageDropChange = c.chance;
        Seat& seat = *placement.Seats().front();
        int drops = 0;
        for (int serving = 0; serving < 12; ++serving) {
            if (!ServeOneGuest(seat, placement))
                continue;
            ++drops;
            // A dirty seat would keep the next guest from sitting down, so it is cleared before
            // the next serving.
            ClearGarbage(seat);
        }
        EXPECT_GE(drops, c.minDrops) << c.what;
        EXPECT_LE(drops, c.maxDrops) << c.what;
    }
    ASSERT_FALSE(exits.empty());
    EXPECT_EQ(exits.back().Goal, &Marker("Pool/Jump")) << "pool guests leave by the jump point";
}

TEST_F(SeatTest, AGuestHeldByGarbageWaitsPointingAndIsSentToTheSeatTwiceOnceTheGarbageIsPickedUp) {
    sofa->stickmanChealTime = 0.02f;
    house->seatsForGarbage = 0;
    sofa->garbageDropChange = 2;
    house->AddMaxSeats();
    // The draw is random, so guests are served until garbage falls, 31 at the most; the check
    // after the loop stops the test if none did.
    int servings = 0;
    while (!ServeOneGuest(SofaSeat(), *sofa) && servings < 30) ++servings;
    ASSERT_TRUE(SofaSeat().IsGarbage);
    GameObject* garbage = SofaSeat().Garbage();
    ASSERT_NE(garbage, nullptr);
    EXPECT_EQ(garbage->transform().position(), Marker("Sofa/Seat1/GarbagePos").position());

    Stickman& guest = SpawnGuest();
    SendToSeat(guest, SofaSeat(), SofaSeat().StickWaitPos());
    EXPECT_EQ(Agent(guest).destination(), SofaSeat().StickWaitPos()->position());
    Place(guest, Marker("Sofa/Seat1/Sit").position());
    EXPECT_TRUE(sits.empty() || sits.back().Stickman != &guest) << "nobody is told to sit down on garbage";
    Place(guest, SofaSeat().StickWaitPos()->position());
    EXPECT_FALSE(Agent(guest).enabled()) << "held at the garbage";
    EXPECT_TRUE(Animation(guest).IsIdle());
    const int pointing = AnimatorOf(guest).GetInteger("Pointing");
    EXPECT_TRUE(pointing == 0 || pointing == 1);

    const int before = OrdersFor(guest);
    GameObject& unrelated = scene.CreateObject("OtherGarbage");
    bus.Fire(ClearGarbageOnSeatSignal{unrelated});
    Frames(3);
    EXPECT_TRUE(SofaSeat().IsGarbage) << "another item picked up changes nothing here";
    EXPECT_EQ(OrdersFor(guest), before);

    // The seat answers inside the call to Fire with one order, and the garbage trigger's waiting
    // routine adds a second on a later frame. The last one names the seat itself as the goal, no
    // longer the wait position.
    bus.Fire(ClearGarbageOnSeatSignal{garbage});
    EXPECT_FALSE(SofaSeat().IsGarbage);
    EXPECT_EQ(OrdersFor(guest), before + 1) << "the clearing sends the guest at once";
    Frames(2);
    ASSERT_EQ(OrdersFor(guest), before + 2) << "and the trigger's wait ends a frame later";
    EXPECT_EQ(orders.back().Goal, &SofaSeat().transform());
    EXPECT_FALSE(orders.back().IsGarbage);
    EXPECT_TRUE(Agent(guest).enabled());
    EXPECT_EQ(Agent(guest).destination(), SofaSeat().transform().position());

    // Leaving the sit trigger and entering it again must not produce another order to sit.
    Place(guest, Marker("Sofa/Seat1/Sit").position());
    Place(guest, kFarAway);
    Place(guest, Marker("Sofa/Seat1/Sit").position());
    int told = 0;
    for (const StickmanSeatSignal& sit : sits) told += sit.Stickman == &guest ? 1 : 0;
    EXPECT_EQ(told, 1) << "the sit trigger tells each guest once";
}

TEST_F(SeatTest, AGuestThatGoesAwayWhileTheSeatServesItOrHoldsItLeavesNothingBrokenBehind) {
    Stickman& guest = SpawnGuest();
    SitDown(guest, SofaSeat());
    MsUntil([&] { return guest.IsSeat(); }, 400);
    // A checked reference, since the drink is destroyed before the test looks at it again.
    Ref<Resource> drink = PutDrink(*sofa);
    SofaSeat().CollectResource();
    // 500 ms falls within the 1200 ms before the cheer, so the guest vanishes while its drink is
    // still on the table. The routine runs on without it, frees the seat and still fires one exit
    // signal, with no guest in it.
    Ms(500);
    guest.DestroyVoid();
    Ms(6000);
    EXPECT_FALSE(drink) << "a drink nobody can hold any more is thrown away";
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].Stickman, nullptr);
    EXPECT_FALSE(SofaSeat().IsFilled());
    EXPECT_FALSE(SofaSeat().IsStickmanChealed());

    // A guest held by garbage that goes away is not sent anywhere when the garbage goes.
    sofa->stickmanChealTime = 0.02f;
    house->seatsForGarbage = 0;
    sofa->garbageDropChange = 2;
    house->AddMaxSeats();
    int servings = 0;
    while (!ServeOneGuest(SofaSeat(), *sofa) && servings < 30) ++servings;
    ASSERT_TRUE(SofaSeat().IsGarbage);
    Stickman& held = SpawnGuest();
    SendToSeat(held, SofaSeat(), SofaSeat().StickWaitPos());
    Place(held, SofaSeat().StickWaitPos()->position());
    const size_t ordersBefore = orders.size();
    held.DestroyVoid();
    Frames(1);
    ClearGarbage(SofaSeat());
    Frames(3);
    EXPECT_EQ(orders.size(), ordersBefore);
}

}  // namespace
}  // namespace soiree
