// Whole games driven by scripts with hired staff: the doorman bought at his spot and kept across a
// restart, the entrance letting guests in on his account while he waves, a waiter that stocks a
// placement, waits while none is built and is woken when one is, the cap attendant bought with
// exactly his price walking to his post, and a cleaner taking the seats' garbage to the dump once
// the house has more seats than the garbage threshold while leaving floor garbage alone. Then each
// kind left alone for ten minutes of play with the avatar standing still where it starts, and a
// restart of a house with all seven hired.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/past_tutorial_game.h"
#include "platform/scene.h"
#include "venue/door.h"

namespace soiree::e2e {
namespace {

using StaffGame = PastTutorialGame;
using testing_support::HouseStore;
using testing_support::Room;
using testing_support::Staff;

// The doorman letting guests in and Bar1's waiter serving the main room's first sofa.
HouseStore ServedHouse() {
    // The caller gets a house of its own, so what one test adds to it does not reach the next.
    return HouseStore()
        .Hired(Staff::Doorman)
        .Hired(Staff::Waiter1)
        .Built({"MainRoom/Bar1", "MainRoom/Sofa1"});
}

// As the lookup is const, a component the object lacks is not reported as an error. Pass the name
// of one that the dumped object is known to have.
const nlohmann::json& Part(const nlohmann::json& dump, const char* component) {
    return dump["components"][component];
}

TEST_F(StaffGame, TheDoormanIsHiredAtHisSpotAndARestartKeepsHimAtWork) {
    // He is on offer but not hired, and the 500 coins leave a remainder that shows what was taken:
    // 500 - 200 = 300.
    Store(HouseStore().Coins(500).Offered(Staff::Doorman));
    // The hire is dumped two frames after the click and again two frames after the restart. The
    // second pair of dumps can only agree with the first if the purchase was stored.
    const ScriptRun run =
        Run("frames 2\n"
            "dump Staff/Doorman/Spot/Price\n"
            "walk Staff/Doorman/Spot\nrelease\n"
            "seconds 1.5\n"  // the button has popped in
            "dump Staff/Doorman/Spot/Hire/Button\n"
            "click Staff/Doorman/Spot/Hire/Button\n"
            "frames 2\n"
            "dump\n"
            "dump Staff/Doorman\n"
            "dump Staff/Doorman/Spot\n"
            "restart\n"
            "frames 2\n"
            "dump Staff/Doorman\n"
            "dump Staff/Doorman/Spot\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 7u);
    EXPECT_EQ(Part(run.dumps[0], "TextLabel")["text"], "<sprite=0>200");
    EXPECT_EQ(run.dumps[1]["active"], true) << "the button shows while the avatar stands on the spot";
    EXPECT_EQ(run.dumps[2]["coins"], 300);
    // The hire is stored under the decimal text of his path's hash, so renaming the object would
    // lose it.
    EXPECT_EQ(run.dumps[2]["store"][KeyOf("Staff/Doorman")], 1);
    EXPECT_EQ(Part(run.dumps[3], "OfficerType2")["IsUnlocked"], true);
    EXPECT_EQ(Part(run.dumps[3], "OfficerType2")["Waving"], true);
    EXPECT_EQ(run.dumps[4]["active"], false) << "the hire panel goes";
    EXPECT_EQ(Part(run.dumps[5], "OfficerType2")["IsUnlocked"], true);
    EXPECT_EQ(Part(run.dumps[5], "OfficerType2")["Waving"], true) << "he waves from his first frame";
    EXPECT_EQ(run.dumps[6]["active"], false);
}

TEST_F(StaffGame, AHiredDoormanFillsTheSeatsAndStopsWavingOnceNoneIsFree) {
    // With no bar and no waiter the guests are never served, so the sofa's three seats stay taken
    // until the last dump.
    Store(HouseStore().Hired(Staff::Doorman).Built({"MainRoom/Sofa1"}));
    // Three guests at 26 stays each need 78 stays, which have to fit into the first three seconds.
    const ScriptRun run =
        Run("frames 2\n"
            "dump House\n"
            "seconds 3\n"  // three guests, one every 26 stays, with the avatar away from the door
            "dump House\n"
            "dump Staff/Doorman\n"
            "seconds 2\n"
            "dump Staff/Doorman\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 4u);
    EXPECT_EQ(Part(run.dumps[0], "HouseManager")["AvailableSeats"], 3);
    EXPECT_EQ(Part(run.dumps[1], "HouseManager")["AvailableSeats"], 0);
    // The next dump comes two seconds later, longer than the 1.5 s he may go on waving, so the
    // pair catches him before and after he stops.
    EXPECT_EQ(Part(run.dumps[2], "OfficerType2")["Waving"], true) << "within 1.5 s of the last seat";
    EXPECT_EQ(Part(run.dumps[3], "OfficerType2")["Waving"], false);
}

TEST_F(StaffGame, AHiredWaiterStocksASofaFromItsBar) {
    // Nobody lets guests in here: no doorman is hired and the avatar stays away from the entrance.
    // The drinks are therefore not consumed, and the count shows what the waiter delivered.
    Store(HouseStore().Hired(Staff::Waiter1).Built({"MainRoom/Bar1", "MainRoom/Sofa1"}));
    const ScriptRun run = Run("seconds 14\ndump MainRoom/Sofa1\ndump Staff/Waiter1\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_EQ(Part(run.dumps[0], "Collector")["drinks"], 3) << "up to the sofa's officerMax";
    EXPECT_EQ(Part(run.dumps[1], "Officer")["IsUnlocked"], true);
}

TEST_F(StaffGame, AWaiterWithNoPlacementGoesToItsWaitPointAndIsWokenWhenOneIsBuilt) {
    // Sofa1 is left unbuilt on purpose. The 100 coins are for the avatar to pay for it by standing
    // on its site later in the script.
    Store(HouseStore().Coins(100).Hired(Staff::Waiter1).Built({"MainRoom/Bar1"}));
    // Six seconds are enough for the waiter to load up and reach the wait point. That point is
    // dumped too, so the test follows the content if the point is moved.
    const ScriptRun run =
        Run("seconds 6\n"
            "dump Staff/Waiter1\n"
            "dump Staff/Waiter1Wait\n"
            "walk MainRoom/Sofa1/Site\nrelease\n"
            "seconds 10\n"
            "dump MainRoom/Sofa1\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 3u);
    const nlohmann::json& waiting = run.dumps[0];
    EXPECT_EQ(Part(waiting, "Officer")["Resources"], 2) << "full hands";
    EXPECT_NEAR(X(waiting), X(run.dumps[1]), 0.5f) << "at its wait point";
    EXPECT_NEAR(Z(waiting), Z(run.dumps[1]), 0.5f);
    EXPECT_EQ(Part(run.dumps[2], "Collector")["IsBuilded"], true);
    // He arrives with the two drinks he was holding and may have fetched more within the ten
    // seconds, so the check is a lower bound.
    EXPECT_GE(Part(run.dumps[2], "Collector")["drinks"].get<int>(), 2) << "the woken waiter stocked it";
}

TEST_F(StaffGame, TheCapAttendantHiredWithExactlyHisPriceWalksToHisPostAndARestartStandsHimThere) {
    // The coins equal the price, which tests the edge: 400 must be enough and must leave 0, not be
    // refused.
    Store(HouseStore().Coins(400).Offered(Staff::CapAttendant).CapStation(1));
    // The coins are read straight after the hire, and his position only after four more seconds,
    // because he has to walk to the station.
    const ScriptRun run =
        Run("frames 2\n"
            "dump Staff/CapAttendant/Spot/Price\n"
            "walk Staff/CapAttendant/Spot\nrelease\n"
            "seconds 1.5\n"
            "click Staff/CapAttendant/Spot/Hire/Button\n"
            "frames 2\n"
            "dump\n"
            "seconds 4\n"
            "dump Staff/CapAttendant\n"
            "dump MainRoom/CapStation/View/AttendantSpot\n"
            "dump Staff/CapAttendant/Marker\n"
            "restart\n"
            "frames 2\n"
            "dump Staff/CapAttendant\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 6u);
    EXPECT_EQ(Part(run.dumps[0], "TextLabel")["text"], "<sprite=0>400");
    EXPECT_EQ(run.dumps[1]["coins"], 0);
    EXPECT_EQ(run.dumps[1]["store"][KeyOf("Staff/CapAttendant")], 1);
    const nlohmann::json& atPost = run.dumps[2];
    EXPECT_EQ(Part(atPost, "OfficerType3")["IsUnlocked"], true);
    EXPECT_EQ(Part(atPost, "OfficerType3")["Waving"], true);
    // The walk may end slightly off the spot, so the tolerance is 0.1 here. After the restart he
    // is placed and not walked, hence the tighter 0.01 below.
    EXPECT_NEAR(X(atPost), X(run.dumps[3]), 0.1f) << "at the station's attendant spot";
    EXPECT_NEAR(Z(atPost), Z(run.dumps[3]), 0.1f);
    EXPECT_EQ(run.dumps[4]["active"], false) << "the marker is gone";
    const nlohmann::json& restarted = run.dumps[5];
    EXPECT_EQ(Part(restarted, "OfficerType3")["Waving"], true);
    // The spot's position from before the restart is used again. Two frames are too short for the
    // walk, so he can only be here if the restart put him here.
    EXPECT_NEAR(X(restarted), X(run.dumps[3]), 0.01f) << "standing at his post from the first frame";
    EXPECT_NEAR(Z(restarted), Z(run.dumps[3]), 0.01f);
}

// Guests let in by the doorman and served by Bar1's waiter; the cleaner sampled every second.
class CleanerGame : public StaffGame {
protected:
    // The main room's four sofas built (twelve seats, the garbage threshold), and RoomB's first
    // beer pong (four seats more) when `pastTheThreshold`.
    void StoreHouse(bool pastTheThreshold) {
        // Built adds to the sofa that is already in the house: four sofas of three seats make 12.
        HouseStore house = ServedHouse();
        house.Built({"MainRoom/Sofa2", "MainRoom/Sofa3", "MainRoom/Sofa4"}).Hired(Staff::Cleaner1);
        // The four extra seats make 16, which is over the threshold of 12; exactly 12 does not
        // count as over it.
        if (pastTheThreshold)
            house.Opened(Room::B).Built({"RoomB/BeerPong1"});
        // This replaces the whole progress file, so it has to come before the run.
        Store(house);
    }
    // The first dump comes after one second, so the script gives exactly `seconds` dumps and none
    // of the starting state.
    static std::string Sampled(int seconds) {
        std::string script;
        for (int second = 0; second < seconds; ++second) script += "seconds 1\ndump Staff/Cleaner1\n";
        return script;
    }
};

TEST_F(CleanerGame, PastTheSeatThresholdTheCleanerTakesTheSeatsGarbageToTheDump) {
    StoreHouse(true);
    // The house dump takes index 0, so the cleaner's dump at index n shows him n seconds into the
    // sampling.
    const ScriptRun run = Run("frames 2\ndump House\n" + Sampled(90));
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 91u);
    EXPECT_EQ(Part(run.dumps[0], "HouseManager")["MaxSeats"], 16);
    // Zero stands for "not found yet". It cannot be mistaken for a sample, because index 0 is the
    // house.
    size_t carried = 0;
    for (size_t sample = 1; sample < run.dumps.size() && carried == 0; ++sample)
        carried = Part(run.dumps[sample], "OfficerType4")["Resources"].get<int>() > 0 ? sample : 0;
    // Without this stop the search below would start at sample 1 and take a cleaner who has not
    // begun work for one who has unloaded.
    ASSERT_GT(carried, 0u) << "the cleaner never carried garbage";
    bool unloaded = false;
    for (size_t sample = carried + 1; sample < run.dumps.size() && !unloaded; ++sample) {
        const nlohmann::json& cleaner = Part(run.dumps[sample], "OfficerType4");
        // Both counts must be zero in the same sample, so garbage moved from his hands into a bag
        // does not pass as thrown away.
        unloaded = cleaner["Resources"] == 0 && cleaner["GarbageBags"] == 0;
    }
    EXPECT_TRUE(unloaded) << "what it carried went into the dump";
}

// Garbage dropped on the floor in the cleaner's own zone is the avatar's to pick up.
TEST_F(CleanerGame, AtTheSeatThresholdNoSeatDropsGarbageAndFloorGarbageIsLeftToTheAvatar) {
    StoreHouse(false);
    // There are 92 dumps: the house, 90 samples of the cleaner and the dropped garbage at the end.
    const ScriptRun run =
        Run("frames 2\ndump House\ndrop garbage 8.4 5.4\n" + Sampled(90) + "dump Garbage\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 92u);
    EXPECT_EQ(Part(run.dumps[0], "HouseManager")["MaxSeats"], 12);
    // The bound stops one short of the end, since the last dump is the garbage and has no
    // OfficerType4 to read.
    for (size_t sample = 1; sample + 1 < run.dumps.size(); ++sample)
        ASSERT_EQ(Part(run.dumps[sample], "OfficerType4")["Resources"], 0) << "second " << sample;
    const nlohmann::json& floor = run.dumps.back();
    // Still active and still at the dropped point: the cleaner neither took it nor moved it in 90
    // seconds.
    EXPECT_EQ(floor["active"], true);
    EXPECT_NEAR(X(floor), 8.4f, 0.01f);
    EXPECT_NEAR(Z(floor), 5.4f, 0.01f);
}

// Ten minutes of play sampled every minute, the avatar never touched.
constexpr int kMinutes = 10;

// One round is dumped at the start and one after each minute, always in the order of `paths`. Two
// paths give 2 * 11 = 22 dumps.
std::string EveryMinute(const std::vector<std::string>& paths) {
    std::string script = "frames 2\n";
    for (const std::string& path : paths) script += "dump " + path + "\n";
    for (int minute = 0; minute < kMinutes; ++minute) {
        script += "seconds 60\n";
        for (const std::string& path : paths) script += "dump " + path + "\n";
    }
    return script;
}

// The dumps of `paths` at sample `sample` (0 is the start) of an EveryMinute run.
const nlohmann::json& Sample(const ScriptRun& run, size_t pathCount, int sample, size_t path) {
    // Rounds lie one after another: with 3 paths, path 1 of sample 2 is at 2 * 3 + 1 = 7. The
    // index is not checked, so callers assert the number of dumps first.
    return run.dumps[static_cast<size_t>(sample) * pathCount + path];
}

int Flow(const nlohmann::json& house, const char* field) {
    return Part(house, "HouseManager")[field].get<int>();
}

TEST_F(StaffGame, LeftAloneForTenMinutesTheWaiterKeepsTheSofaStockedSoEveryMinuteGuestsPay) {
    // The doorman lets guests in; without the waiter they would sit at an empty sofa.
    for (const bool waiter : {true, false}) {
        SCOPED_TRACE(waiter ? "with the waiter" : "without the waiter");
        // The waiter is on offer in both cases, so the two houses differ only in whether he is
        // hired.
        HouseStore house;
        house.Hired(Staff::Doorman).Offered(Staff::Waiter1).Built({"MainRoom/Bar1", "MainRoom/Sofa1"});
        if (waiter)
            house.Hired(Staff::Waiter1);
        // The second pass starts from a new file, otherwise it would go on from the progress the
        // first one saved.
        Store(house);
        // The order fixes the last argument of Sample below: 0 is the house, 1 the avatar.
        const std::vector<std::string> paths{"House", "Player"};
        const ScriptRun run = Run(EveryMinute(paths));
        ASSERT_EQ(run.code, 0) << run.err;
        ASSERT_EQ(run.dumps.size(), paths.size() * (kMinutes + 1));
        const nlohmann::json& start = Sample(run, paths.size(), 0, 1);
        for (int minute = 1; minute <= kMinutes; ++minute) {
            // Nobody collects the money while the avatar stands still, so the pile grows with each
            // payment and a rise within the minute means a guest paid.
            const int before = Flow(Sample(run, paths.size(), minute - 1, 0), "Resources");
            const int after = Flow(Sample(run, paths.size(), minute, 0), "Resources");
            if (waiter)
                EXPECT_GT(after, before) << "no guest paid in minute " << minute;
            else
                EXPECT_EQ(after, 0) << "minute " << minute;
            const nlohmann::json& avatar = Sample(run, paths.size(), minute, 1);
            // A moving avatar could serve guests or pick up money itself, and the counts would
            // then say nothing about the waiter.
            EXPECT_NEAR(X(avatar), X(start), 0.01f) << "the avatar moved by minute " << minute;
            EXPECT_NEAR(Z(avatar), Z(start), 0.01f) << "the avatar moved by minute " << minute;
        }
    }
}

TEST_F(StaffGame, LeftAloneForTenMinutesTheDoormanAdmitsGuestsAllAlongButNoFasterThanHisRate) {
    Store(ServedHouse().Built({"MainRoom/Sofa2"}));
    // With a single path the index of a dump is simply its minute.
    const std::vector<std::string> paths{"House"};
    const ScriptRun run = Run(EveryMinute(paths));
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), kMinutes + 1u);
    // One guest per doorman's interval of fixed steps at most.
    constexpr int kMostPerMinute = 60 * kFixedStepsPerSecond / Door::kDoormanStaysPerGuest + 1;
    // The limit has one guest more than the rounded-down division, since a minute may begin just
    // as a guest is let in. With an interval of 26 steps, 27 steps can hold two guests: 27 / 26 +
    // 1 = 2.
    for (int minute = 1; minute <= kMinutes; ++minute) {
        const int admitted =
            Flow(run.dumps[minute], "stickCount") - Flow(run.dumps[minute - 1], "stickCount");
        EXPECT_GT(admitted, 0) << "nobody let in during minute " << minute;
        EXPECT_LE(admitted, kMostPerMinute) << "minute " << minute;
    }
    // Twenty guests are far more than the six seats of the two sofas, so seats must have been
    // freed and filled again.
    EXPECT_GE(Flow(run.dumps.back(), "stickCount"), 2 * kMinutes) << "guests kept coming as seats freed";
}

TEST_F(StaffGame, LeftAloneForTenMinutesTheCapAttendantServesCapsSoTheStationPileGrows) {
    Store(ServedHouse().Built({"MainRoom/Sofa2"}).CapStation(1).Hired(Staff::CapAttendant));
    // The attendant's spot is sampled along with him, so his place is compared with the station's
    // own data and not with written-down numbers.
    const std::vector<std::string> paths{"MainRoom/CapStation", "Staff/CapAttendant",
                                         "MainRoom/CapStation/View/AttendantSpot"};
    const ScriptRun run = Run(EveryMinute(paths));
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), paths.size() * (kMinutes + 1));
    int grewInMinutes = 0;
    for (int minute = 1; minute <= kMinutes; ++minute) {
        // Nobody empties the station's pile in this run, so a larger number than a minute ago
        // means caps were paid for.
        const auto pile = [&](int sample) {
            return Part(Sample(run, paths.size(), sample, 0), "QueueCollector")["Resources"].get<int>();
        };
        grewInMinutes += pile(minute) > pile(minute - 1) ? 1 : 0;
        const nlohmann::json& attendant = Sample(run, paths.size(), minute, 1);
        const nlohmann::json& post = Sample(run, paths.size(), minute, 2);
        EXPECT_NEAR(X(attendant), X(post), 0.1f) << "off his post at minute " << minute;
        EXPECT_NEAR(Z(attendant), Z(post), 0.1f) << "off his post at minute " << minute;
    }
    // One minute without growth is allowed, so 9 of the 10 have to show a rise.
    EXPECT_GE(grewInMinutes, kMinutes - 1) << "the cap pile stalled";
}

TEST_F(CleanerGame, LeftAloneForTenMinutesTheCleanerLeavesNoSeatWithGarbageForLong) {
    StoreHouse(true);
    // The list holds 4 * 3 sofa seats and 4 beer-pong seats, 16 in all, and its order is also the
    // order of the dumps within a sample.
    std::vector<std::string> seats;
    for (int sofa = 1; sofa <= 4; ++sofa)
        for (int seat = 1; seat <= 3; ++seat)
            seats.push_back("MainRoom/Sofa" + std::to_string(sofa) + "/Seat" + std::to_string(seat));
    for (int seat = 1; seat <= 4; ++seat) seats.push_back("RoomB/BeerPong1/Seat" + std::to_string(seat));
    constexpr int kSampleSeconds = 5;
    // 10 * 60 / 5 gives 120 samples, the first of them five seconds into the game and not at its
    // start.
    constexpr int kSamples = kMinutes * 60 / kSampleSeconds;
    std::string script;
    for (int sample = 0; sample < kSamples; ++sample) {
        script += "seconds " + std::to_string(kSampleSeconds) + "\n";
        for (const std::string& seat : seats) script += "dump " + seat + "\n";
    }
    const ScriptRun run = Run(script);
    ASSERT_EQ(run.code, 0) << run.err;
    // 16 seats over 120 samples make 1920 dumps.
    ASSERT_EQ(run.dumps.size(), seats.size() * kSamples);
    // A seat with garbage stays out of use until it is cleaned: a minute is plenty for one cleaner.
    constexpr int kLongestDirtySeconds = 60;
    int everDirty = 0;
    for (size_t seat = 0; seat < seats.size(); ++seat) {
        int dirtyFor = 0;
        int longest = 0;
        for (int sample = 0; sample < kSamples; ++sample) {
            // The dumps are grouped by sample and the loops run by seat, so the index jumps a
            // whole group at a time: sample 2 of seat 3 is at 2 * 16 + 3 = 35.
            const bool dirty = Part(run.dumps[sample * seats.size() + seat], "Seat")["IsGarbage"].get<bool>();
            // A clean sample ends the streak. Eleven dirty samples in a row count as 55 seconds
            // and pass; twelve make 60 and fail.
            dirtyFor = dirty ? dirtyFor + kSampleSeconds : 0;
            longest = std::max(longest, dirtyFor);
        }
        everDirty += longest > 0 ? 1 : 0;
        EXPECT_LT(longest, kLongestDirtySeconds) << seats[seat] << " kept its garbage";
    }
    // If no seat had ever been dirty, the check on the longest time would pass without the cleaner
    // doing anything.
    EXPECT_GT(everDirty, 0) << "no seat ever had garbage: nothing was left to clean";
}

TEST_F(StaffGame, ARestartOfAFullHouseBringsBackAllSevenHiredStaffAtTheirPosts) {
    HouseStore house;
    house.Opened(Room::B)
        .Opened(Room::C)
        .Built({"MainRoom/Bar1", "MainRoom/Sofa1", "MainRoom/Sofa2"})
        .CapStation(1);
    // Hiring from the shared list means a new kind of staff is stored here at once, but it is
    // checked only when added to the table below.
    for (Staff member : testing_support::kAllStaff) house.Hired(member);
    Store(house);
    struct Hired {
        const char* path;
        const char* kind;
    };
    // Keep this order: the doorman is read at index 3 and the attendant at index 4 further down.
    // The second column names the component that holds the hired state.
    const Hired staff[] = {{"Staff/Waiter1", "Officer"},           {"Staff/Waiter2", "Officer"},
                           {"Staff/Waiter3", "Officer"},           {"Staff/Doorman", "OfficerType2"},
                           {"Staff/CapAttendant", "OfficerType3"}, {"Staff/Cleaner1", "OfficerType4"},
                           {"Staff/Cleaner2", "OfficerType4"}};
    std::string dumps;
    for (const Hired& hired : staff) dumps += "dump " + std::string(hired.path) + "\n";
    // The attendant's spot goes last, so in each round it follows the seven staff at index 7.
    dumps += "dump " + std::string("MainRoom/CapStation/View/AttendantSpot") + "\n";
    // The same dumps are taken before and after the restart. The 30 seconds between give the staff
    // time to leave their places, so the second round shows where the restart puts them.
    const ScriptRun run = Run("frames 2\n" + dumps + "seconds 30\nrestart\nframes 2\n" + dumps);
    ASSERT_EQ(run.code, 0) << run.err;
    // Seven staff and the spot make 8 dumps a round and 16 in total.
    constexpr size_t kPerRound = std::size(staff) + 1;
    ASSERT_EQ(run.dumps.size(), 2 * kPerRound);
    for (size_t round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first start" : "after the restart");
        for (size_t member = 0; member < std::size(staff); ++member) {
            // The second round begins at index 8, so after the restart the doorman is at 8 + 3 =
            // 11.
            const nlohmann::json& dump = run.dumps[round * kPerRound + member];
            EXPECT_EQ(dump["active"], true) << staff[member].path;
            EXPECT_EQ(Part(dump, staff[member].kind)["IsUnlocked"], true) << staff[member].path;
        }
        const nlohmann::json& doorman = run.dumps[round * kPerRound + 3];
        // These are fixed coordinates, unlike the attendant's, so moving the doorman in the scene
        // means changing them here too.
        EXPECT_NEAR(X(doorman), -8.7f, 0.01f) << "the doorman stands at the door";
        EXPECT_NEAR(Z(doorman), 1.2f, 0.01f);
        const nlohmann::json& attendant = run.dumps[round * kPerRound + 4];
        const nlohmann::json& post = run.dumps[round * kPerRound + std::size(staff)];
        EXPECT_NEAR(X(attendant), X(post), 0.01f) << "the attendant stands at the station";
        EXPECT_NEAR(Z(attendant), Z(post), 0.01f);
    }
}

}  // namespace
}  // namespace soiree::e2e
