// Placements: their built state, deliveries by the avatar and by waiters, the full-table watch
// (in the booted main scene), and the serving cadence (on the small venue).
#include "venue/collector.h"

#include <gtest/gtest.h>

#include "player/stack_fixture.h"
#include "production/waiter_stack.h"
#include "support/tutorial_done.h"
#include "venue/venue_fixture.h"

namespace soiree {
namespace {

// A waiter as a placement sees it: a stack and the three ways a placement sends it on.
class FakeWaiter : public WaiterStack {
public:
    // What the waiter answers when asked whether it is a second-choice one; such a waiter may fill
    // the table beyond officerMax.
    bool another = false;
    // Each call from the placement is only counted and moves nothing, so the waiter stays in the
    // zone and can be notified again on later steps.
    int toBar = 0, toOtherPlacement = 0, arrived = 0;
    std::vector<Ref<GameObject>> carried;
    std::vector<Ref<ResourcePosition>> bases;

    int32_t OfficerInt() const override { return 0; }
    std::vector<Ref<GameObject>>& Resources() override { return carried; }
    const std::vector<Ref<ResourcePosition>>& BaseBlockPos() const override { return bases; }
    void OnCollectorChoose() override { ++toOtherPlacement; }
    bool IsAnothercollector() const override { return another; }
    void OnGeneratorGo() override { ++toBar; }
    void AchieveCollector() override { ++arrived; }
};

class CollectorTest : public testing_support::StackFixture {
protected:
    static constexpr const char* kSofa1Key = "346520598";
    static constexpr Vector3 kInSofa1Zone{-2.0f, 0.0f, 6.2f};

    void SetUp() override {
        // Both keys go in before the base class boots the game, since the scene takes its state
        // from the store at start. The listener comes after, because the bus exists only with a
        // session.
        store.SetInt(testing_support::TutorialDoneKey(), 1);
        store.SetInt(kSofa1Key, 1);
        StackFixture::SetUp();
        bus().Subscribe<OfficerAwake>(
            [this](const OfficerAwake& wake) { wakes.push_back(wake.Collector.Get()); });
    }
    SignalBus& bus() { return session->container().Resolve<SignalBus>(); }
    Collector& sofa1() { return Find<Collector>("MainRoom/Sofa1"); }
    // Counts reserved slots. A slot is filled as soon as a drink is on its way, so this can run
    // ahead of ResourcesForStickmans, which holds the drinks already standing.
    size_t FilledSlots() {
        size_t filled = 0;
        for (const Ref<ResourcePosition>& slot : sofa1().ResStickPoses) filled += slot->IsFilled() ? 1 : 0;
        return filled;
    }
    Resource& MakeDrink() {
        return Resource::Create(session->container(), scene(), Named("Drink"), nullptr, kInTheOpen, false);
    }
    // A drink standing on the first free slot of Sofa1, as a delivery leaves it.
    void PutDrink() {
        // A delivery leaves three things in agreement: the slot's filled flag, the drink's link to
        // its slot and the placement's list. Setting only some of them would give the placement a
        // table that play does not produce. With no free slot this does nothing.
        for (const Ref<ResourcePosition>& slot : sofa1().ResStickPoses) {
            if (slot->IsFilled())
                continue;
            slot->Fill(true);
            Resource& drink = MakeDrink();
            drink.ResourcePosition = slot;
            sofa1().ResourcesForStickmans.emplace_back(drink);
            return;
        }
    }
    FakeWaiter& AddWaiter(size_t carrying, bool another) {
        GameObject& object = scene().CreateObject("Waiter");
        Collider& body = object.AddComponent<Collider>();
        body.shape = ColliderShape::Circle;
        body.radius = 0.3f;
        FakeWaiter& waiter = object.AddComponent<FakeWaiter>();
        waiter.another = another;
        for (size_t drink = 0; drink < carrying; ++drink)
            waiter.carried.emplace_back(MakeDrink().gameObject());
        // The waiter spends one step outside and is then moved in, so it enters the zone with its
        // load complete. No step runs after the move: the counters are still zero on return and
        // the first stay falls in the caller's steps.
        object.transform().SetPosition(kInTheOpen);
        Steps(1);
        object.transform().SetPosition(kInSofa1Zone);
        return waiter;
    }

    std::vector<Collector*> wakes;
};

TEST_F(CollectorTest, APlacementIsBuiltFromItsStoredKeyOrForFreeAndARoomPlacementWaitsForItsRoom) {
    EXPECT_TRUE(sofa1().IsBuilded());
    EXPECT_TRUE(Shown("MainRoom/Sofa1/View"));
    Collector& sofa2 = Find<Collector>("MainRoom/Sofa2");
    EXPECT_FALSE(sofa2.IsBuilded());
    EXPECT_FALSE(Shown("MainRoom/Sofa2/View"));
    EXPECT_FALSE(Find<Collector>("RoomB/BeerPong1").IsBuilded()) << "its room is not bought";
    EXPECT_FALSE(Find<Collector>("RoomC/Grill1").IsBuilded());

    std::vector<std::string> heard;
    bus().Subscribe<UnlockNewCollectorSignal>([&](const UnlockNewCollectorSignal& built) {
        heard.push_back("unlock " + built.Collector->gameObject().name());
    });
    bus().Subscribe<OfficerAwake>([&](const OfficerAwake&) { heard.push_back("waiters"); });
    sofa2.UnlockFree();
    EXPECT_TRUE(sofa2.IsBuilded());
    EXPECT_TRUE(Shown("MainRoom/Sofa2/View"));
    EXPECT_FALSE(Shown("MainRoom/Sofa2/Site"));
    // The waiters are woken before the unlock is announced, and both happen inside UnlockFree, as
    // no frame runs before this check.
    EXPECT_EQ(heard, (std::vector<std::string>{"waiters", "unlock Sofa2"}));
    // The same key and value that SetUp stores for the first sofa, which is why the next boot
    // finds this one built.
    EXPECT_EQ(store.GetInt(sofa2.gameObject().InstanceKey()), 1);

    Reboot();
    EXPECT_TRUE(Find<Collector>("MainRoom/Sofa2").IsBuilded()) << "the build survives a restart";
}

TEST(CollectorRoomRule, APlacementComesWithItsRoomOnlyWhenThatRoomIsBought) {
    struct Case {
        bool isBought;
        int32_t room;
        bool unlocked, unlocked2, built;
    };
    // Room 3 goes by the first flag and room 4 by the second, so {true, 4, true, false} stays
    // unbuilt although a flag is set. Without isBought, or with a room that is neither 3 nor 4,
    // both flags together do not help.
    const Case cases[] = {{true, 3, true, false, true},  {true, 3, false, true, false},
                          {true, 4, false, true, true},  {true, 4, true, false, false},
                          {false, 3, true, true, false}, {true, 0, true, true, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(Collector::ComesWithRoom(c.isBought, c.room, c.unlocked, c.unlocked2), c.built)
            << "room " << c.room << " bought " << c.isBought << " flags " << c.unlocked << c.unlocked2;
    }
}

TEST_F(CollectorTest, TheAvatarPutsItsFirstDrinkDownAtOnceAndLaterOnesFasterOnceTheTableCountsToo) {
    // One drink more than the three slots, so the last one shows whether a full table still takes
    // drinks.
    FillAtBar1(4);
    Teleport(kInSofa1Zone);
    std::vector<int> reservedAt;
    int step = 0;
    // Advances one fixed step at a time and notes the step at which each slot is reserved, so the
    // differences are the gaps between deliveries. The cap of 200 steps ends the loop if
    // deliveries stop.
    while (reservedAt.size() < 3 && step < 200) {
        Steps(1);
        ++step;
        while (FilledSlots() > reservedAt.size()) reservedAt.push_back(step);
    }
    ASSERT_EQ(reservedAt.size(), 3u);
    EXPECT_LE(reservedAt[0], 2) << "the first drink at the first stay notification";
    // Until the first drink stands on the table (250 ms) only the stay notifications count; from
    // then on the serving count adds one per fixed step to the same counter.
    EXPECT_GT(reservedAt[1] - reservedAt[0], 12);
    // The second gap lies between the two pure cases: 20 steps if only the stays counted
    // throughout, 10 if both counts ran from the start.
    EXPECT_LT(reservedAt[1] - reservedAt[0], 20);
    // Two counts a step reach the twenty needed for a delivery in ten steps.
    EXPECT_EQ(reservedAt[2] - reservedAt[1], 10);
    EXPECT_EQ(stack().Resources.size(), 1u);
    Steps(60);
    EXPECT_EQ(stack().Resources.size(), 1u) << "a full table takes nothing more";
    EXPECT_EQ(sofa1().ResourcesForStickmans.size(), 3u);
    // The first drink hangs under the first slot, so slots are taken in list order and the drink
    // moves with its slot.
    const Transform& slot = sofa1().ResStickPoses.front()->transform();
    EXPECT_EQ(sofa1().ResourcesForStickmans.front()->transform().parent(), &slot);
}

TEST_F(CollectorTest, AnAvatarCarryingGarbagePutsNothingDown) {
    Teleport(kInTheOpen);
    DropGarbage(kInTheOpen);
    StepsUntil([&] { return stack().IsGarbage; }, 200);
    Teleport(kInSofa1Zone);
    Steps(5);
    const size_t carried = stack().Resources.size();
    // Guards the comparison below: with nothing in hand, an unchanged stack would prove nothing.
    ASSERT_GT(carried, 0u);
    // Three times the twenty stays between deliveries, so garbage that could be put down would
    // have left the stack by now.
    Steps(60);
    EXPECT_EQ(FilledSlots(), 0u);
    EXPECT_EQ(stack().Resources.size(), carried);
}

TEST_F(CollectorTest, WaitersAreSentBackEmptyOnAtTheLimitAndOtherwiseDeliverEveryTwentyStays) {
    // One below the three slots. With two drinks on the table the two kinds of waiter then behave
    // differently: the ordinary one is at its limit, the second-choice one still has a slot to
    // fill.
    sofa1().officerMax = 2;
    struct Case {
        const char* what;
        size_t carrying;
        bool another;
        int onTable;
        int toBar, toOther;
        bool delivers;
    };
    const Case cases[] = {
        {"empty hands go back to the bar", 0, false, 0, 1, 0, false},
        {"an ordinary waiter stops at officerMax", 2, false, 2, 0, 1, false},
        {"a second-choice waiter fills up to the last slot", 2, true, 2, 0, 0, true},
        {"a second-choice waiter stops at a full table", 2, true, 3, 0, 1, false},
        {"an ordinary waiter below officerMax delivers", 2, false, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        for (int drink = 0; drink < c.onTable; ++drink) PutDrink();
        FakeWaiter& waiter = AddWaiter(c.carrying, c.another);
        const size_t before = FilledSlots();
        Steps(2);
        EXPECT_GE(waiter.toBar, c.toBar) << c.what;
        // The placement may repeat a call on each stay, so only whether it came at all is
        // compared, not how often.
        EXPECT_EQ(waiter.toBar > 0, c.toBar > 0) << c.what;
        EXPECT_EQ(waiter.toOtherPlacement > 0, c.toOther > 0) << c.what;
        EXPECT_EQ(waiter.arrived > 0, c.delivers) << c.what;
        EXPECT_EQ(FilledSlots() > before, c.delivers) << c.what << ": the first delivery comes at once";
        if (c.delivers) {
            // The first stay delivered and reset the count; every later stay counts one.
            Steps(5);
            // Every stay counts as an arrival, and the first one left the count at zero. After
            // seven arrivals, for example, the count is six.
            EXPECT_EQ(sofa1().Timer2(), waiter.arrived - 1) << c.what;
        }
        // The waiter goes first and the scene steps on, so it cannot deliver onto the table while
        // that is being cleared. The list and the filled flags are separate state and both are
        // reset; a leftover in either would change the starting table of the next case.
        scene().Destroy(waiter.gameObject());
        Steps(3);
        for (auto& drink : sofa1().ResourcesForStickmans) scene().Destroy(drink->gameObject());
        sofa1().ResourcesForStickmans.clear();
        for (const Ref<ResourcePosition>& slot : sofa1().ResStickPoses) slot->Fill(false);
        Steps(1);
    }
}

TEST_F(CollectorTest, AFullTableWakesItsWaitersWithinHalfASecondOfASlotComingFree) {
    for (int drink = 0; drink < 3; ++drink) PutDrink();
    Steps(1);
    EXPECT_TRUE(sofa1().IsMax());
    // Drops the wake-ups sent while the game booted and the table filled, leaving only those the
    // watch sends from here on.
    wakes.clear();
    Seconds(1.5f);
    EXPECT_TRUE(wakes.empty()) << "no wake-up while the table stays full";
    // Only the list gets shorter; the slot's filled flag stays set. The watch therefore has to go
    // by the drinks standing on the table.
    sofa1().ResourcesForStickmans.pop_back();
    // Half a second for the watch to look again, plus a small margin. Exactly one wake-up is
    // expected within it.
    Seconds(0.52f);
    ASSERT_EQ(wakes.size(), 1u);
    EXPECT_EQ(wakes[0], &sofa1());
    EXPECT_FALSE(sofa1().IsMax());
}

class ServingTest : public testing_support::VenueFixture {};

TEST_F(ServingTest, DrinksWaitingOnTheTableGoToTheNextGuestThatSitsAtOnceAndTheTutorialHearsOfTheFirst) {
    int tutorialSignals = 0;
    bus.Subscribe<ServiceTutorialSignal>([&](const ServiceTutorialSignal&) { ++tutorialSignals; });
    PutDrink(*sofa);
    PutDrink(*sofa);
    Ms(1000);
    // The count is not reset while there is nobody to serve. It is already past its threshold when
    // a guest sits down, which is why that guest does not wait a full interval.
    EXPECT_GT(sofa->Timer(), 25) << "the serving count keeps growing with nobody to serve";
    Stickman& guest = SpawnGuest();
    SitDown(guest, SofaSeat());
    MsUntil([&] { return guest.IsSeat(); }, 400);
    EXPECT_FALSE(SofaSeat().IsStickmanChealed());
    Frames(2);
    EXPECT_TRUE(SofaSeat().IsStickmanChealed()) << "served at the next fixed step";
    EXPECT_EQ(sofa->ResourcesForStickmans.size(), 1u) << "one drink per guest";
    // Serving starts the count again, so the next drink has to wait; up to two may have been added
    // since.
    EXPECT_LE(sofa->Timer(), 2);
    EXPECT_EQ(tutorialSignals, 1);

    Stickman& second = SpawnGuest();
    SitDown(second, PoolSeat());
    Ms(8000);
    EXPECT_EQ(tutorialSignals, 1) << "only the first serving tells the tutorial";
}

}  // namespace
}  // namespace soiree
