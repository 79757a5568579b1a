// The guest flow director in the booted main scene: the queue, the free-seat order, construction
// sites opening room by room, the money piles and their collection.
#include "venue/house_manager.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "production/resource.h"
#include "production/resource_position.h"
#include "venue/flow_fixture.h"
#include "venue/house_manager_collect_point.h"
#include "venue/tutorial_money_collect_point.h"

namespace soiree {
namespace {

using testing_support::FlowFixture;

constexpr const char* kSofa1 = "MainRoom/Sofa1";
constexpr const char* kSofa2 = "MainRoom/Sofa2";
constexpr const char* kSofa3 = "MainRoom/Sofa3";
// Standing here puts the avatar in the collecting volume of the paid pile, and the next constant
// does the same for the tutorial's.
const Vector3 kOnThePaidPile{6.0f, 0.0f, 2.0f};
const Vector3 kOnTheTutorialPile{-3.0f, 0.0f, 3.5f};

class HouseManagerTest : public FlowFixture {
protected:
    // Slots are numbered from 0, so ("MoneyPile", 7) reads House/MoneyPile/Slot7, the eighth and
    // last of a layer.
    Vector3 Slot(const char* pile, int index) {
        return Object((std::string("House/") + pile + "/Slot" + std::to_string(index)).c_str())
            .transform()
            .position();
    }
    // The index is the item's place in the list shared by both piles, in the order the items were
    // laid out.
    Vector3 Item(size_t index) { return house().Resources().at(index)->transform().position(); }
    // Puts a drink on a placement's first free table slot, as a delivery would.
    void PutDrinkOn(Collector& placement) {
        for (const Ref<ResourcePosition>& slot : placement.ResStickPoses) {
            if (slot->IsFilled())
                continue;
            // The three links of a delivery are made by hand: the slot is marked filled, so the
            // next call takes another one, the drink knows its slot, and the placement lists the
            // drink for its guests.
            slot->Fill(true);
            Resource& drink = Resource::Create(session->container(), scene(), Named("Drink"),
                                               &slot->transform(), slot->transform().position(), false);
            drink.ResourcePosition = slot;
            placement.ResourcesForStickmans.emplace_back(drink);
            return;
        }
        // Reached when each slot is filled; it marks the test as failed but does not stop it.
        ADD_FAILURE() << "no free slot";
    }
};

TEST_F(HouseManagerTest, TheFirstFrameQueuesSixGuestsAtTheirPlacesAndCountsOnlyBuiltSeats) {
    StartWith({Built(kSofa1)});
    Frames(20);
    const auto& queue = house().StickmansQueue();
    ASSERT_EQ(queue.size(), 6u);
    // The index a guest holds must match its position in the queue, counted from 0.
    for (size_t place = 0; place < queue.size(); ++place) EXPECT_EQ(queue[place]->QueueIndex(), int(place));
    ASSERT_EQ(house().MaxSeats().size(), 3u) << "Sofa1 only";
    ASSERT_EQ(house().AvailableSeats().size(), 3u);
    // Seats are compared by address, so this checks their order as well as their number.
    for (size_t index = 0; index < 3; ++index)
        EXPECT_EQ(house().AvailableSeats()[index].Get(), &seat(kSofa1, index));
}

TEST_F(HouseManagerTest, FreeSeatsAreOfferedInTurnAndASeatFreedLaterComesLast) {
    StartWith({Built(kSofa1), Built(kSofa2)});
    Frames(20);
    // This seat is used, served and freed before the others are offered, so it should move from
    // the front of the list to its end.
    Seat& x = seat(kSofa1, 0);
    house().QueueGo();
    ASSERT_EQ(SentSeats(), std::vector<Seat*>{&x});
    Stickman* guest = sent[0].Stickman.Get();
    StepsUntil([&] { return guest->IsSeat(); }, 1500);
    PutDrinkOn(collector(kSofa1));
    StepsUntil([&] { return !x.IsFilled(); }, 600);  // served: 1.2 s + the drinking time
    Steps(6);                                        // the seat is listed again 100 ms later

    // The five seats not used yet come first, in placement order, and the freed one last.
    const std::vector<Seat*> expected{&seat(kSofa1, 1), &seat(kSofa1, 2), &seat(kSofa2, 0),
                                      &seat(kSofa2, 1), &seat(kSofa2, 2), &x};
    for (size_t guests = 0; guests < expected.size(); ++guests) house().QueueGo();
    const std::vector<Seat*> seats = SentSeats();
    // The first entry is the guest sent before the loop, so it is skipped.
    EXPECT_EQ(std::vector<Seat*>(seats.begin() + 1, seats.end()), expected);
    EXPECT_TRUE(house().AvailableSeats().empty());
    // One guest before the loop and six in it. The count is 7 with six seats, so it did not drop
    // when the first seat was freed.
    EXPECT_EQ(house().StickCount(), 7);
}

TEST_F(HouseManagerTest, AGuestSentToASeatWithGarbageWalksToItsWaitPositionInstead) {
    StartWith({Built(kSofa1)});
    Frames(20);
    Seat& dirty = seat(kSofa1, 0);
    // Set before the guest is sent, because the signal already carries the goal and the garbage
    // flag.
    dirty.IsGarbage = true;
    house().QueueGo();
    house().QueueGo();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[0].IsGarbage);
    EXPECT_EQ(sent[0].Goal.Get(), dirty.StickWaitPos());
    EXPECT_FALSE(sent[1].IsGarbage);
    EXPECT_EQ(sent[1].Goal.Get(), &seat(kSofa1, 1).transform()) << "a clean seat is the goal itself";
    EXPECT_FALSE(sent[0].IsCapQueueEnd);

    Stickman* waiting = sent[0].Stickman.Get();
    // Long enough for the walk; the guest must then be near the wait position and still not
    // seated.
    Seconds(10);
    EXPECT_FALSE(waiting->IsSeat());
    EXPECT_LT(Apart(waiting->transform().position(), dirty.StickWaitPos()->position()), 1.0f);
}

TEST_F(HouseManagerTest, WithoutAFreeSeatOrAQueuedGuestNobodyIsSent) {
    StartWith({});
    Frames(20);
    house().QueueGo();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(house().StickCount(), 0);
    // Guests are waiting, so the missing seat alone stops the sending, and the refused call takes
    // nobody out of the queue.
    EXPECT_EQ(house().StickmansQueue().size(), 6u);
}

TEST_F(HouseManagerTest, EachRoomShowsOneSiteAndBuildingOpensTheOneAfterTheLastOpened) {
    StartWith({});
    Frames(2);
    EXPECT_TRUE(collector(kSofa1).Builder()->activeSelf());
    for (const char* later : {kSofa2, kSofa3, "MainRoom/Sofa4"}) {
        EXPECT_FALSE(collector(later).Builder()->activeSelf()) << later;
        EXPECT_FALSE(collector(later).View()->activeSelf()) << later;
    }
    // The first placements of the bought rooms come with their rooms and have no site, so their
    // rooms show none until they are bought.
    EXPECT_EQ(collector("RoomB/BeerPong1").Builder(), nullptr);
    EXPECT_FALSE(collector("RoomB/BeerPong2").Builder()->activeSelf());
    EXPECT_EQ(collector("RoomC/Grill1").Builder(), nullptr);
    EXPECT_FALSE(collector("RoomC/Pool1").Builder()->activeSelf());

    // Sofa3 built out of turn still opens the site after the last opened one, Sofa1's.
    collector(kSofa3).UnlockFree();
    Frames(2);
    EXPECT_TRUE(collector(kSofa2).Builder()->activeSelf());
    // These three seats are Sofa3's; opening Sofa2's site adds none until it is built.
    EXPECT_EQ(house().MaxSeats().size(), 3u);
    EXPECT_EQ(house().AvailableSeats().size(), 3u);
}

TEST_F(HouseManagerTest, DuringTheTutorialTheNextSiteWaitsForTheDoorStep) {
    StartWith({}, /*tutorialDone=*/false);
    Frames(2);
    collector(kSofa1).UnlockFree();
    // Past the tutorial, two frames are enough for the next site to open, so thirty show that it
    // is being held back and not merely late.
    Frames(30);
    EXPECT_FALSE(collector(kSofa2).Builder()->activeSelf());
    bus().Fire(DoorTutorialSignal{});
    Frames(2);
    EXPECT_TRUE(collector(kSofa2).Builder()->activeSelf());
}

TEST_F(HouseManagerTest, MoneyIsLaidOutAsOneItemPerTwoCoinsOverEightSlotsInLayers) {
    StartWith({});
    Frames(2);
    // The money asked for and the number of items it should add to the pile.
    struct Case {
        int32_t money;
        size_t items;
    };
    size_t total = 0;
    // Halves are rounded down and nothing is laid for zero or less: 7 coins give 3 items, 1 gives
    // none, -4 gives none and 12 give 6. The running total goes 3, 3, 3, 3, 9.
    for (const Case& laid : {Case{7, 3}, Case{1, 0}, Case{0, 0}, Case{-4, 0}, Case{12, 6}}) {
        house().CreateResource(laid.money);
        total += laid.items;
        EXPECT_EQ(house().Resources().size(), total) << laid.money;
    }
    ASSERT_EQ(total, 9u);
    // An item's slot is its index modulo 8 and its layer the index divided by 8, each layer 0.1
    // higher. Index 7 is the last on the ground, and index 8 returns to slot 0 in layer 1.
    EXPECT_LT(Apart(Item(0), Slot("MoneyPile", 0)), 1e-4f);
    EXPECT_LT(Apart(Item(7), Slot("MoneyPile", 7)), 1e-4f);
    EXPECT_LT(Apart(Item(8), Slot("MoneyPile", 0) + Vector3(0.0f, 0.1f, 0.0f)), 1e-4f)
        << "the 9th item, one layer up";
    Steps(30);
    EXPECT_FALSE(house().Resources()[0]->IsCollectable()) << "no carrier picks money up";
}

TEST_F(HouseManagerTest, BanknotesLeftLyingAreLaidOutAgainAfterARestartAndADamagedCountIsRefused) {
    StartWith({});
    house().CreateResource(12);
    const std::string key = Object("House").InstanceKey();
    // The store keeps the number of items, not coins: 12 coins are 6 banknotes. It is written as
    // they are laid out, before any quit.
    EXPECT_EQ(store.GetInt(key), 6);
    Reboot();
    ASSERT_EQ(house().Resources().size(), 6u) << "the uncollected pay of the last game";
    EXPECT_LT(Apart(Item(5), Slot("MoneyPile", 5)), 1e-4f);

    Teleport(kOnThePaidPile);
    Steps(2);
    // Six kept items are worth two coins each, so the pay survives the restart in full.
    EXPECT_EQ(Coins(), 12);
    EXPECT_EQ(store.GetInt(key), 0) << "a collection empties the kept pile";

    // One value below zero and one just past the upper limit.
    for (const int32_t damaged : {-3, HouseManager::kMaxKeptItems + 1}) {
        session->Quit();
        // Written after the quit, so nothing saved on the way out can replace it, and before Boot,
        // which reads it.
        store.SetInt(key, damaged);
        session.reset();
        LogCapture log;  // around the next game, so its start-up lines reach it
        Boot();
        EXPECT_TRUE(house().Resources().empty()) << damaged;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "uncollected banknotes")) << damaged;
    }
}

TEST_F(HouseManagerTest, TheTutorialPileAndThePaidPileShareOneCountAndOneCollection) {
    StartWith({}, /*tutorialDone=*/false);
    Frames(2);
    ASSERT_EQ(house().Resources().size(), 15u) << "30 coins on a first run";
    // Index 14 is slot 14 mod 8 = 6 in layer 14 / 8 = 1.
    EXPECT_LT(Apart(Item(14), Slot("TutorialPile", 6) + Vector3(0.0f, 0.1f, 0.0f)), 1e-4f);
    // One more item, laid on the other pile but numbered on from the tutorial's 15, so it starts
    // at slot 7 in the second layer although MoneyPile is empty.
    house().CreateResource(2);
    EXPECT_LT(Apart(Item(15), Slot("MoneyPile", 7) + Vector3(0.0f, 0.1f, 0.0f)), 1e-4f)
        << "15 mod 8, one layer up";

    Teleport(kOnThePaidPile);
    Steps(2);
    // 30 coins from the tutorial pile and 2 from the paid one.
    EXPECT_EQ(Coins(), 32) << "the paid point takes the tutorial items too";
    EXPECT_TRUE(house().Resources().empty());
}

TEST_F(HouseManagerTest, ACollectionCreditsAtOnceAndReenteringDuringTheFlightsCreditsNothingMore) {
    StartWith({});
    Frames(2);
    std::vector<int32_t> earned;
    bus().Subscribe<EarnMoneySignal>([&](const EarnMoneySignal& earn) { earned.push_back(earn.MoneyCount); });
    house().CreateResource(10);
    // A copy of the references, because the collection empties the director's own list; a
    // reference turns false once its item is destroyed, which the end of the test relies on.
    std::vector<Ref<Resource>> first = house().Resources();

    Teleport(kOnThePaidPile);
    Steps(2);
    EXPECT_EQ(Coins(), 10) << "credited before any item moves";
    EXPECT_TRUE(Find<HouseManagerCollectPoint>("House/MoneyPile/Collect").IsTrig());
    Steps(10);
    EXPECT_TRUE(first.front()) << "still rising";

    // The avatar has to leave the volume, with a few steps for the physics to notice, before
    // coming back can count as a new entry.
    Teleport(kInTheOpen);
    Steps(3);
    Teleport(kOnThePaidPile);
    Steps(3);
    EXPECT_EQ(earned, std::vector<int32_t>{10}) << "nothing left to collect";

    // Two new items make the third visit worth 4; if the spent ones were counted again, the second
    // signal would carry more.
    house().CreateResource(4);
    Teleport(kInTheOpen);
    Steps(3);
    Teleport(kOnThePaidPile);
    Steps(3);
    EXPECT_EQ(earned, (std::vector<int32_t>{10, 4})) << "only the newer pile";
    EXPECT_EQ(Coins(), 14);

    // Time for the flights to finish; until then the items exist although they have been paid for.
    Seconds(8);
    for (const Ref<Resource>& item : first) EXPECT_FALSE(item) << "spent items are destroyed";
}

TEST_F(HouseManagerTest, TheTutorialPileIsCollectedOnceAndTellsTheTutorialBeforeTheWallet) {
    StartWith({}, /*tutorialDone=*/false);
    Frames(2);
    // Both handlers write to one list, so it records the order of the two signals as well as their
    // number.
    std::vector<std::string> heard;
    bus().Subscribe<StartTutorialSignal>([&](const StartTutorialSignal&) { heard.push_back("start"); });
    bus().Subscribe<EarnMoneySignal>(
        [&](const EarnMoneySignal& earn) { heard.push_back("earn " + std::to_string(earn.MoneyCount)); });
    EXPECT_TRUE(heard.empty()) << "the avatar starts beside the pile, not on it";

    Teleport(kOnTheTutorialPile);
    Steps(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"start", "earn 30"}));
    EXPECT_EQ(Coins(), 30);

    // Puts money back in the shared list; without it a second visit would have nothing to credit,
    // and the silence would not show that the point works once.
    house().CreateResource(2);
    Teleport(kInTheOpen);
    Steps(3);
    Teleport(kOnTheTutorialPile);
    Steps(3);
    EXPECT_EQ(heard.size(), 2u) << "once per run";
    EXPECT_TRUE(Find<HouseManagerCollectPoint2>("House/TutorialPile/Collect").IsUsed());
}

}  // namespace
}  // namespace soiree
