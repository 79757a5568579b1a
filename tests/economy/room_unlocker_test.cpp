/*
 * Plays room purchases and staff arrivals through the booted main scene and checks what they
 * change in the scene, the wallet, the store and the navigation paths. The fixture sets the
 * balance through a signal, moves the avatar to a doorway and presses the button there, while a
 * recorder on the session's signal bus turns the resulting signals into short texts in arrival
 * order. The recorder belongs to one session, so it has to be attached again after a restart.
 * Timed effects are checked by running counted frames to just before and just after they are due.
 */
#include "economy/room_unlocker.h"

#include <string>
#include <vector>

#include "app/shared/virtual_finger.h"
#include "economy/money_converter.h"
#include "frame/camera_controller.h"
#include "frame/signals.h"
#include "platform/cameras.h"
#include "platform/navigation.h"
#include "platform/text_hash.h"
#include "production/generator.h"
#include "support/main_scene_fixture.h"
#include "support/tutorial_done.h"
#include "venue/collector.h"

namespace soiree {
namespace {

constexpr int kOneSecond = 60;  // frames
// Where the avatar stands in each entrance volume (just in front of the boarded doorway), and
// well away from every entrance.
constexpr Vector3 kAtRoomBDoor1{-9.0f, 0.0f, 17.3f};
constexpr Vector3 kAtRoomBDoor2{-3.0f, 0.0f, 17.3f};
constexpr Vector3 kAtRoomCDoor{6.0f, 0.0f, 17.3f};
constexpr Vector3 kInTheMainRoom{-3.0f, 0.0f, 10.0f};
// Points inside the rooms, clear of their furniture.
constexpr Vector3 kInRoomB{-6.5f, 0.0f, 24.5f};
constexpr Vector3 kInRoomC{5.5f, 0.0f, 24.5f};

// ShownButtons() reports in this order, and the tests compare its whole result, so a new room
// panel has to be added here to be noticed when it shows by mistake.
const char* const kRoomButtons[] = {"UI/Canvas/RoomBButton1", "UI/Canvas/RoomBButton2",
                                    "UI/Canvas/RoomCButton"};
const char* const kStaff[] = {"Staff/Waiter1",      "Staff/Waiter2",  "Staff/Waiter3",  "Staff/Doorman",
                              "Staff/CapAttendant", "Staff/Cleaner1", "Staff/Cleaner2", "Staff/CapUpgrade"};

// The main scene on a store that has finished the first-run tutorial, with the signals of a room
// purchase recorded in the order they came.
class RoomUnlockerTest : public testing_support::MainSceneFixture {
protected:
    // The order matters: the tutorial key must be in the store before the base set-up boots the
    // game, and Listen() needs the session which that boot creates.
    void SetUp() override {
        store.SetInt(testing_support::TutorialDoneKey(), 1);
        MainSceneFixture::SetUp();
        Listen();
    }
    // Listening starts only after the boot has finished, so signals sent while the scene wakes are
    // not in `events`.
    void Restart() {
        Reboot();
        Listen();
    }
    // One list takes all the recorded kinds, which lets a test check the order between different
    // signals and not just that each was sent.
    void Listen() {
        events.clear();
        SignalBus& bus = session->signalBus();
        bus.Subscribe<PayMoneySignal>(
            [this](const PayMoneySignal& s) { events.push_back("pay " + std::to_string(s.Money)); });
        // A signal without a collector is recorded as "free ?", so the comparison fails with a
        // readable text instead of a crash on a null reference.
        bus.Subscribe<UnlockNewCollectorSignal>([this](const UnlockNewCollectorSignal& s) {
            events.push_back("free " + (s.Collector ? s.Collector->gameObject().Path() : std::string("?")));
        });
        bus.Subscribe<UnlockOfficerSignal>([this](const UnlockOfficerSignal& s) {
            events.push_back("officer " +
                             (s.Collector ? s.Collector->gameObject().Path() : std::string("?")));
        });
        bus.Subscribe<OfficerAwake>([this](const OfficerAwake&) { events.push_back("awake"); });
        // A level that comes with a room carries no table item and reads "upgrade none drinks"; a
        // purchase from the upgrade panel carries one and would read "upgrade item ...".
        bus.Subscribe<UpgradeSignal>([this](const UpgradeSignal& s) {
            events.push_back(std::string("upgrade ") + (s.UpgradeItem ? "item" : "none") +
                             (s.UpgradeType == UpgradeTypes::DrinksValue ? " drinks" : " other"));
        });
    }

    // Reaches the total by earning the difference, so the balance changes through the bus: with
    // 499 held, a target of 500 fires 1. A lower target fires a negative amount.
    void SetCoins(int32_t coins) {
        session->signalBus().Fire(EarnMoneySignal{coins - session->gameManager().PlayerCoins()});
        Frames(1);
    }
    int32_t Coins() { return session->gameManager().PlayerCoins(); }
    // The avatar is placed directly, without walking through what lies between. The three frames
    // give the entrance volumes time to notice that it arrived or left.
    void StandAt(const Vector3& position) {
        scene().FindByPath("Player")->transform().SetPosition(position);
        Frames(3);
    }
    // A missing object fails the test and also counts as hidden. Without the first check a
    // mistyped path would satisfy every EXPECT_FALSE(Shown(...)).
    bool Shown(const char* path) {
        GameObject* object = scene().FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        return object != nullptr && object->activeInHierarchy();
    }
    std::vector<std::string> ShownButtons() {
        std::vector<std::string> shown;
        for (const char* path : kRoomButtons) {
            if (Shown(path))
                shown.emplace_back(path);
        }
        return shown;
    }
    // An empty result means the click went through; otherwise the text says why it did not, which
    // is why the tests compare it with "".
    std::string Click(const char* path) { return VirtualFinger::Click(scene(), path); }
    // Opens room B through its first entrance's button.
    void BuyRoomB() {
        SetCoins(600);
        StandAt(kAtRoomBDoor1);
        // A failed ASSERT here leaves only this helper, not the calling test, so the checks after
        // BuyRoomB() still run and may fail as a consequence.
        ASSERT_EQ(Click("UI/Canvas/RoomBButton1/Button"), "");
    }
    // Only whether a route exists matters to the tests; the corners are required by the call and
    // then dropped.
    bool PathExists(const Vector3& from, const Vector3& to) {
        std::vector<Vector3> corners;
        return scene().GetSystem<NavigationWorld>()->CalculatePath(from, to, corners);
    }

    // Looked up on each call and not kept, because a restart replaces the scene and the component
    // with it.
    RoomUnlocker& unlocker() { return Find<RoomUnlocker>("Rooms"); }
    const UpgradeConfigs& configs() { return content.configs.upgradeConfigs; }
    int StoredInt(const std::string& key) { return store.GetInt(key); }

    std::vector<std::string> events;
};

TEST_F(RoomUnlockerTest, AFirstStartShowsBothRoomsClosedWithTheirPricesAndNoStaff) {
    EXPECT_FALSE(unlocker().IsUnlocked);
    EXPECT_FALSE(unlocker().IsUnlocked2);
    for (const char* room : {"RoomB", "RoomC"}) {
        EXPECT_TRUE(Shown((std::string(room) + "/Placeholder").c_str())) << room;
        EXPECT_FALSE(Shown((std::string(room) + "/Look").c_str())) << room;
    }
    EXPECT_EQ(ShownButtons(), std::vector<std::string>{});
    for (const char* staff : kStaff) EXPECT_FALSE(Shown(staff)) << staff;
    // The buttons' labels come from the unlocker's prices; the boarded doorways' signs must agree.
    const std::string priceB = MoneyConverter::MoneyConvertVoid(static_cast<float>(unlocker().price));
    const std::string priceC = MoneyConverter::MoneyConvertVoid(static_cast<float>(unlocker().price2));
    // The literal texts pin the prices themselves. With only the comparisons below, labels and
    // unlocker could move to a wrong price together and still agree.
    EXPECT_EQ(priceB, "500");
    EXPECT_EQ(priceC, "1.5K");
    EXPECT_EQ(Find<TextLabel>("UI/Canvas/RoomBButton1/Button/Price").text(), priceB);
    EXPECT_EQ(Find<TextLabel>("UI/Canvas/RoomBButton2/Button/Price").text(), priceB);
    EXPECT_EQ(Find<TextLabel>("UI/Canvas/RoomCButton/Button/Price").text(), priceC);
    EXPECT_EQ(Find<TextLabel>("RoomB/Placeholder/Door1/Sign").text(), "LOCKED " + priceB);
    EXPECT_EQ(Find<TextLabel>("RoomB/Placeholder/Door2/Sign").text(), "LOCKED " + priceB);
    EXPECT_EQ(Find<TextLabel>("RoomC/Placeholder/Door/Sign").text(), "LOCKED " + priceC);
}

TEST_F(RoomUnlockerTest, EachEntranceShowsItsOwnPanelWhileTheAvatarStandsInIt) {
    const struct {
        Vector3 at;
        const char* panel;
    } cases[] = {{kAtRoomBDoor1, "UI/Canvas/RoomBButton1"},
                 {kAtRoomBDoor2, "UI/Canvas/RoomBButton2"},
                 {kAtRoomCDoor, "UI/Canvas/RoomCButton"}};
    for (const auto& entrance : cases) {
        StandAt(entrance.at);
        EXPECT_EQ(ShownButtons(), std::vector<std::string>{entrance.panel});
        // Leaving before the next entrance makes each case start with no panel shown, so a panel
        // left over from the previous doorway cannot pass unnoticed.
        StandAt(kInTheMainRoom);
        EXPECT_EQ(ShownButtons(), std::vector<std::string>{}) << "leaving hides " << entrance.panel;
    }
}

TEST_F(RoomUnlockerTest, TheRoomButtonsCanBeClickedExactlyFromTheirPrice) {
    // Each price is tried one coin short and exactly met: 499 and 500 for room B, 1499 and 1500
    // for room C. No doorway is visited, so the buttons have to follow the wallet even while their
    // panels are hidden.
    const struct {
        int32_t coins;
        bool roomB, roomC;
    } cases[] = {{499, false, false}, {500, true, false}, {1499, true, false}, {1500, true, true}};
    for (const auto& wallet : cases) {
        SetCoins(wallet.coins);
        for (const char* button : {"UI/Canvas/RoomBButton1/Button", "UI/Canvas/RoomBButton2/Button"})
            EXPECT_EQ(Find<Button>(button).interactable(), wallet.roomB) << button << " at " << wallet.coins;
        EXPECT_EQ(Find<Button>("UI/Canvas/RoomCButton/Button").interactable(), wallet.roomC) << wallet.coins;
    }
}

TEST_F(RoomUnlockerTest, BuyingRoomBBuildsItsBeerPongFreePaysOpensTheDoorsAndLevelsUpASecondLater) {
    const int32_t drinksLevel = configs().GeneratorValueLevel();
    // A placement is stored under the hash of its scene path, written as a decimal number. Moving
    // or renaming the object would therefore change its key.
    const std::string beerPongKey = std::to_string(TextHash("RoomB/BeerPong1"));
    EXPECT_FALSE(PathExists(kInTheMainRoom, kInRoomB)) << "the boarded doorways keep guests out";
    BuyRoomB();

    // The free placement's own signals come before the payment.
    EXPECT_EQ(events, (std::vector<std::string>{"awake", "free RoomB/BeerPong1", "pay 500"}));
    // 600 held less the price of 500. The test runs no frames of its own between the click and
    // these checks, so the payment, the placement and the doorways may not wait for a later
    // update.
    EXPECT_EQ(Coins(), 100);
    EXPECT_TRUE(Find<Collector>("RoomB/BeerPong1").IsBuilded());
    EXPECT_EQ(StoredInt(beerPongKey), 1);
    EXPECT_TRUE(unlocker().IsUnlocked);
    // The store numbers the rooms: "Room1" is room B and "Room2" is room C.
    EXPECT_EQ(StoredInt("Room1"), 1);
    EXPECT_TRUE(Shown("RoomB/Look"));
    EXPECT_FALSE(Shown("RoomB/Placeholder"));
    EXPECT_EQ(ShownButtons(), std::vector<std::string>{});
    EXPECT_TRUE(PathExists(kInTheMainRoom, kInRoomB)) << "the opened doorways lead in";
    EXPECT_FALSE(PathExists(kInTheMainRoom, kInRoomC)) << "room C stays closed";

    // For a second the controls are locked and nothing else happens.
    Frames(kOneSecond - 5);
    EXPECT_TRUE(Shown("UI/Canvas/Blocker"));
    EXPECT_FALSE(Shown("UI/Canvas/LevelUp"));
    EXPECT_EQ(configs().GeneratorValueLevel(), drinksLevel);
    // 55 frames have been run since the purchase and these make 65, so the level-up, due at 60,
    // falls between the two groups of checks with five frames to spare on either side.
    Frames(10);
    EXPECT_FALSE(Shown("UI/Canvas/Blocker"));
    EXPECT_TRUE(Shown("UI/Canvas/LevelUp"));
    EXPECT_FALSE(Shown("UI/Canvas/LevelUp2"));
    EXPECT_EQ(configs().GeneratorValueLevel(), drinksLevel + 1);
    // The fresh store starts at level 0, worth 6; the level that comes with the room moves it to
    // index 1, worth 8.
    EXPECT_EQ(configs().CurrentValue(UpgradeTypes::DrinksValue), 8.0f)
        << "the second entry of the drinks table";
    EXPECT_EQ(events.back(), "upgrade none drinks");

    // Standing at the entrance of the open room offers nothing any more.
    StandAt(kInTheMainRoom);
    // The purchase was made at the first doorway, so this one shows that it closed the offer at
    // both. Stepping into the main room first makes this a new entry.
    StandAt(kAtRoomBDoor2);
    EXPECT_EQ(ShownButtons(), std::vector<std::string>{});
    ASSERT_EQ(Click("UI/Canvas/LevelUp/Ok"), "");
    EXPECT_FALSE(Shown("UI/Canvas/LevelUp"));
}

TEST_F(RoomUnlockerTest, ARoomBoughtAtTheLargestDrinksLevelKeepsThatLevel) {
    // One more level would overflow the signed 32-bit value, so the room has to leave the level
    // alone while still showing its panel.
    configs().SetGeneratorValueLevel(std::numeric_limits<int32_t>::max());
    BuyRoomB();
    Frames(kOneSecond + 5);
    EXPECT_TRUE(Shown("UI/Canvas/LevelUp"));
    EXPECT_EQ(configs().GeneratorValueLevel(), std::numeric_limits<int32_t>::max());
}

TEST_F(RoomUnlockerTest, AClickWithTooLittleMoneyChangesNothing) {
    SetCoins(unlocker().price - 1);
    // Called directly because the button cannot be pressed at this balance. The unlocker has to
    // compare wallet and price itself.
    unlocker().UnlockRoom();
    // 1499 coins would pay for room B but not for room C, so a comparison with the wrong price
    // would show here.
    SetCoins(unlocker().price2 - 1);
    unlocker().UnlockRoom2();
    // Twice the delay of the level-up, so one scheduled by a refused purchase would have appeared
    // by now.
    Frames(2 * kOneSecond);
    EXPECT_EQ(Coins(), unlocker().price2 - 1);
    EXPECT_FALSE(unlocker().IsUnlocked);
    EXPECT_FALSE(unlocker().IsUnlocked2);
    EXPECT_FALSE(Find<Collector>("RoomB/BeerPong1").IsBuilded());
    EXPECT_FALSE(Find<Collector>("RoomC/Grill1").IsBuilded());
    EXPECT_TRUE(Shown("RoomB/Placeholder"));
    EXPECT_EQ(configs().GeneratorValueLevel(), 0);
    EXPECT_FALSE(Shown("UI/Canvas/LevelUp"));
    EXPECT_FALSE(store.HasKey("Room1"));
}

// Room C's bar comes built with the room: at the purchase, not only from the next start on.
TEST_F(RoomUnlockerTest, BuyingRoomCBuildsItsGrillAndItsBarAtOnce) {
    Generator& bar4 = Find<Generator>("RoomC/Bar4");
    // The bar counts as bought from the start and is unbuilt only because its room is closed. If
    // it were already built, the check after the purchase would prove nothing.
    ASSERT_TRUE(bar4.isBought);
    ASSERT_FALSE(bar4.IsBuilded());
    SetCoins(1600);
    StandAt(kAtRoomCDoor);
    ASSERT_EQ(Click("UI/Canvas/RoomCButton/Button"), "");

    EXPECT_TRUE(Find<Collector>("RoomC/Grill1").IsBuilded());
    EXPECT_TRUE(bar4.IsBuilded());
    EXPECT_TRUE(Shown("RoomC/Bar4/View"));
    EXPECT_FALSE(Find<Generator>("RoomB/Bar3").IsBuilded()) << "a bar of the other room keeps its site";
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(StoredInt("Room2"), 1);
    EXPECT_TRUE(PathExists(kInTheMainRoom, kInRoomC));
    Frames(kOneSecond + 5);
    EXPECT_TRUE(Shown("UI/Canvas/LevelUp2"));
    EXPECT_FALSE(Shown("UI/Canvas/LevelUp"));

    Restart();
    // `bar4` refers to an object of the scene before the restart, so the bar has to be found
    // again.
    EXPECT_TRUE(Find<Generator>("RoomC/Bar4").IsBuilded());
    EXPECT_TRUE(Find<Collector>("RoomC/Grill1").IsBuilded());
}

TEST_F(RoomUnlockerTest, EachStaffPlacementMakesItsStaffMemberAvailableAndPresentsIt) {
    // The rows share one session and their effects add up. Neither room is bought here: building
    // the placement is enough to bring the staff member.
    const struct {
        const char* placement;
        const char* staff;
        const char* key;
    } cases[] = {{"MainRoom/Sofa3", "Staff/Waiter1", "Officer1"},
                 {"RoomB/BeerPong2", "Staff/Waiter2", "Officer2"},
                 {"RoomC/Pool1", "Staff/Waiter3", "Officer3"},
                 {"MainRoom/Sofa2", "Staff/Doorman", "OfficerType2"},
                 {"MainRoom/Sofa4", "Staff/CapAttendant", "OfficerType3"},
                 {"RoomB/BeerPong3", "Staff/Cleaner1", "OfficerType4"},
                 {"RoomC/Pool2", "Staff/Cleaner2", "Officer2Type4"}};
    CameraController& cameras = Find<CameraController>("Cameras");
    for (const auto& row : cases) {
        SCOPED_TRACE(row.placement);
        events.clear();
        Find<Collector>(row.placement).ToggleIsBuilded(true);
        EXPECT_EQ(events, (std::vector<std::string>{std::string("officer ") + row.placement, "awake"}));
        EXPECT_TRUE(Shown(row.staff));
        EXPECT_EQ(StoredInt(row.key), 1);
        // The cap upgrade arrives with the cap attendant and stays, so this expects false for the
        // first four rows and true from the fifth on.
        EXPECT_EQ(Shown("Staff/CapUpgrade"),
                  std::string(row.staff) == "Staff/CapAttendant" || StoredInt("OfficerType3") == 1);

        // The side camera and the arrow show the newcomer for five seconds, the controls locked.
        Frames(1);
        const Vector3 staffAt = scene().FindByPath(row.staff)->transform().position();
        EXPECT_TRUE(cameras.SideCamera()->IsLive());
        EXPECT_FALSE(cameras.MainCamera()->IsLive());
        // The camera is tied to the transform and not to a fixed point, so it can keep a moving
        // staff member in view.
        EXPECT_EQ(cameras.SideCamera()->lookAt.Get(), &scene().FindByPath(row.staff)->transform());
        const Vector3 arrowAt = scene().FindByPath("Tutorial/Arrow")->transform().position();
        EXPECT_TRUE(Shown("Tutorial/Arrow"));
        // Only the ground position has to match; the height of the arrow is left open.
        EXPECT_FLOAT_EQ(arrowAt.x, staffAt.x);
        EXPECT_FLOAT_EQ(arrowAt.z, staffAt.z);
        EXPECT_TRUE(Shown("UI/Canvas/Blocker"));
        // With the frame above, 295 of the 300 frames of a presentation have now passed. The ten
        // that follow lead to 305, beyond its end and before the next row begins.
        Frames(5 * kOneSecond - 6);
        EXPECT_TRUE(cameras.SideCamera()->IsLive()) << "still presenting just before five seconds";
        Frames(10);
        EXPECT_TRUE(cameras.MainCamera()->IsLive());
        EXPECT_FALSE(cameras.SideCamera()->IsLive());
        EXPECT_FALSE(Shown("Tutorial/Arrow"));
        EXPECT_FALSE(Shown("UI/Canvas/Blocker"));
    }
    events.clear();
    // "awake" alone shows that this signal comes with building a placement, while "officer" needs
    // a staff member tied to it.
    Find<Collector>("MainRoom/Sofa1").ToggleIsBuilded(true);
    EXPECT_EQ(events, std::vector<std::string>{"awake"}) << "a placement tied to no staff member";
}

TEST_F(RoomUnlockerTest, ARestartShowsEverythingBoughtAndAvailableAtOnceWithoutAPresentation) {
    BuyRoomB();
    Frames(kOneSecond + 5);
    Find<Collector>("MainRoom/Sofa4").ToggleIsBuilded(true);
    Find<Collector>("MainRoom/Sofa2").ToggleIsBuilded(true);
    // Longer than one presentation of five seconds, so that the restart is not made in the middle
    // of it.
    Frames(6 * kOneSecond);
    const int32_t drinksLevel = configs().GeneratorValueLevel();
    Restart();

    EXPECT_TRUE(unlocker().IsUnlocked);
    EXPECT_FALSE(unlocker().IsUnlocked2);
    EXPECT_TRUE(unlocker().IsOfficerType3Unlocked());
    EXPECT_TRUE(unlocker().IsOfficerType2Unlocked());
    EXPECT_TRUE(Shown("RoomB/Look"));
    EXPECT_FALSE(Shown("RoomB/Placeholder"));
    EXPECT_TRUE(Shown("RoomC/Placeholder"));
    EXPECT_TRUE(Find<Collector>("RoomB/BeerPong1").IsBuilded());
    // Two placements account for three objects, because the cap upgrade comes along with the cap
    // attendant.
    for (const char* staff : {"Staff/CapAttendant", "Staff/CapUpgrade", "Staff/Doorman"})
        EXPECT_TRUE(Shown(staff)) << staff;
    for (const char* staff : {"Staff/Waiter1", "Staff/Waiter2", "Staff/Cleaner1"})
        EXPECT_FALSE(Shown(staff)) << staff;
    EXPECT_TRUE(PathExists(kInTheMainRoom, kInRoomB)) << "the mesh built at start leads into the open room";
    EXPECT_FALSE(PathExists(kInTheMainRoom, kInRoomC));

    // One frame was enough for the side camera to go live in the staff test, so a presentation
    // started by the boot would be visible here.
    Frames(1);
    CameraController& cameras = Find<CameraController>("Cameras");
    EXPECT_TRUE(cameras.MainCamera()->IsLive());
    EXPECT_FALSE(cameras.SideCamera()->IsLive());
    EXPECT_FALSE(Shown("UI/Canvas/Blocker"));
    Frames(2 * kOneSecond);
    EXPECT_FALSE(Shown("UI/Canvas/LevelUp"));
    EXPECT_EQ(configs().GeneratorValueLevel(), drinksLevel) << "a restart raises no level";
    // Covers the time since the boot ended, as the recorder was attached only then.
    EXPECT_EQ(events, std::vector<std::string>{});
}

// Bars and placements that come with a room read the room flags on their own wake, before the
// unlocker's object wakes: a store holding only the rooms still shows them built.
TEST_F(RoomUnlockerTest, TheRoomFlagsAreReadyBeforeTheRoomsPlacementsAndBarsWake) {
    // Only the room flags are written, with no key for a placement or a bar, so whatever stands
    // built after the restart was derived from the flags.
    store.SetInt("Room1", 1);
    store.SetInt("Room2", 1);
    Restart();
    for (const char* placement : {"RoomB/BeerPong1", "RoomC/Grill1"})
        EXPECT_TRUE(Find<Collector>(placement).IsBuilded()) << placement;
    EXPECT_TRUE(Find<Generator>("RoomC/Bar4").IsBuilded());
    EXPECT_FALSE(Find<Collector>("RoomB/BeerPong2").IsBuilded())
        << "only the placements that come with the room";
    EXPECT_FALSE(Find<Generator>("RoomB/Bar3").IsBuilded());
    EXPECT_FALSE(store.HasKey(std::to_string(TextHash("RoomC/Bar4"))))
        << "built by the room rule, not a stored key";
}

// A fresh store: the first-run tutorial runs.
class RoomUnlockerDuringTheTutorialTest : public RoomUnlockerTest {
protected:
    // Goes past the parent's SetUp() to the scene fixture on purpose: the parent would store the
    // tutorial as done.
    void SetUp() override {
        MainSceneFixture::SetUp();
        Listen();
    }
};

TEST_F(RoomUnlockerDuringTheTutorialTest, OnlyRoomCsPanelIsOffered) {
    // The same positions open a panel once the tutorial is done, so the running tutorial alone
    // makes the difference here.
    for (const Vector3& door : {kAtRoomBDoor1, kAtRoomBDoor2}) {
        StandAt(door);
        EXPECT_EQ(ShownButtons(), std::vector<std::string>{});
        StandAt(kInTheMainRoom);
    }
    StandAt(kAtRoomCDoor);
    EXPECT_EQ(ShownButtons(), std::vector<std::string>{"UI/Canvas/RoomCButton"});
}

}  // namespace
}  // namespace soiree
