// Construction sites in the booted main scene: the payment steps, the cadence sound, the flying
// money, the price label, the stored remaining price and completion.
#include "economy/builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "app/shared/headless_systems.h"
#include "content/game_content.h"
#include "content/game_session.h"
#include "frame/signals.h"
#include "platform/analytics.h"
#include "platform/haptics.h"
#include "platform/log.h"
#include "platform/memory_store.h"
#include "player/stack_fixture.h"
#include "production/generator.h"
#include "production/resource.h"
#include "support/content_copy.h"
#include "tutorial/tutorial_manager.h"
#include "venue/collector.h"

namespace soiree {
namespace {

// Drives one building site in the running scene, Bar2's in most tests: the avatar is teleported
// onto it, fixed steps are run, and the wallet, the remaining price, the label, sounds, haptics
// and the store are read back. The helpers set the wallet through signals and pick out flying
// money by remembering which items were already seen. Tests that call Reboot() and expect stored
// values to survive first call MarkTutorialDone(). The closing test needs no fixture: it boots
// edited copies of the content and checks how bad data is reported.
class BuilderTest : public testing_support::StackFixture {
protected:
    // Bar2's site (price 80) covers the spot where the avatar will take drinks.
    static constexpr Vector3 kAtBar2Site{-8.0f, 0.0f, 12.4f};

    // Looked up afresh on each call, so tests can use it on both sides of a Reboot().
    Builder& bar2Site() { return Find<Builder>("MainRoom/Bar2/Site"); }
    const std::string& Label() { return Find<TextLabel>("MainRoom/Bar2/Site/Price").text(); }
    int32_t Wallet() { return session->gameManager().PlayerCoins(); }
    // Brings the wallet to exactly `coins` through the wallet's own signals.
    void SetWallet(int32_t coins) {
        // From 500 to 100 the change is -400, sent as a payment of 400, since the pay signal
        // carries a positive amount. When the wallet already matches, no signal is fired.
        // Subscribers of these signals hear the set-up too.
        const int32_t change = coins - Wallet();
        if (change > 0)
            session->signalBus().Fire(EarnMoneySignal{change});
        if (change < 0)
            session->signalBus().Fire(PayMoneySignal{-change});
        // A failed ASSERT in a helper only leaves the helper; the test that called it carries on.
        ASSERT_EQ(Wallet(), coins);
    }
    // Counts over the whole list of requests, so callers take a number beforehand and compare with
    // it.
    size_t Selections() {
        const auto& requests = Haptics::Requests();
        return static_cast<size_t>(std::count_if(
            requests.begin(), requests.end(),
            [](const HapticRequest& request) { return request.pulse == HapticPulse::Selection; }));
    }
    // Runs `steps` fixed steps and gives, for each flying money item that appeared, the step (1 =
    // the first of these) in which it did.
    std::vector<int> MoneySpawnSteps(int steps) {
        std::vector<int> spawned;
        // Marks the items already in the scene as seen, so that only those appearing during the
        // steps below are counted.
        NewMoney();
        for (int step = 1; step <= steps; ++step) {
            Steps(1);
            // Adds the step number once per new item: two items in step 4 give {4, 4}, and a step
            // without any adds nothing.
            spawned.insert(spawned.end(), NewMoney().size(), step);
        }
        return spawned;
    }
    // Money items no earlier call has seen.
    std::vector<Resource*> NewMoney() {
        std::vector<Resource*> found;
        for (Resource* item : scene().FindObjectsOfType<Resource>()) {
            if (item->ResourceType() != ResourceTypes::Money)
                continue;
            // insert().second is true only the first time an id comes up. Ids are kept rather than
            // pointers because items vanish after their flight and a later one could get the same
            // address.
            if (_seenMoney.insert(item->gameObject().GetInstanceID()).second)
                found.push_back(item);
        }
        return found;
    }
    // Leaves the site, comes back in with money and stands until the flying-money counter reads
    // `timer2`.
    void ReenterUntilTimer2(int32_t timer2) {
        Teleport(kInTheOpen);
        Steps(2);
        SetWallet(100);
        Teleport(kAtBar2Site);
        // IsTrig() has to hold as well, so the counter's value is accepted only while the site
        // counts the avatar as inside.
        StepsUntil([&] { return bar2Site().IsTrig() && bar2Site().Timer2() == timer2; }, 200);
    }
    // So that quitting keeps the store.
    void MarkTutorialDone() { Find<TutorialManager>("Tutorial").OnTutorialEnd(); }

    // Ids stay here after their items are gone. GoogleTest builds a new fixture object for every
    // test, so nothing carries over between tests.
    std::set<int32_t> _seenMoney;
};

// The table holds both edges of each band: 15 from 2500 up, 12 from 1000, 8 from 500, 4 from 100,
// 2 from 50 and 1 below that.
TEST_F(BuilderTest, EachPaymentStepTakesTheStepOfTheRemainingPricesBand) {
    struct Case {
        int32_t remaining;
        int32_t step;
    };
    // Ends at 1, which completes the site.
    const Case cases[] = {{100000, 15}, {2500, 15}, {2499, 12}, {1000, 12}, {999, 8}, {500, 8},
                          {499, 4},     {100, 4},   {99, 2},    {50, 2},    {49, 1},  {1, 1}};
    // Large enough that the wallet never limits a step; a wallet smaller than the step would pay
    // by a different rule.
    SetWallet(1000000);
    Teleport(kAtBar2Site);
    // Waits for the first payment, so the drain is already running when the first case sets its
    // price.
    StepsUntil([&] { return Wallet() < 1000000; });
    for (const Case& c : cases) {
        // The price is overwritten between two payments while the avatar stays put, so each case
        // sees exactly one payment. With 2499 remaining, 12 is taken and 2487 is left and stored.
        bar2Site().buildMoneyCost = c.remaining;
        const int32_t before = Wallet();
        StepsUntil([&] { return Wallet() != before; }, 3);
        EXPECT_EQ(before - Wallet(), c.step) << "remaining " << c.remaining;
        EXPECT_EQ(bar2Site().buildMoneyCost, c.remaining - c.step) << "remaining " << c.remaining;
        // The default of -1 tells a missing key from the 0 that the last case stores.
        EXPECT_EQ(store.GetInt(bar2Site().MoneyKey(), -1), c.remaining - c.step) << "stored after every step";
    }
}

TEST_F(BuilderTest, WithAnEmptyWalletTheAvatarCanStandInTheSiteForeverAndNothingHappens) {
    ASSERT_EQ(Wallet(), 0);
    ASSERT_EQ(Label(), "80<sprite=0>");
    const AudioSource& coin = Find<AudioSource>("MainRoom/Bar2/Site/Coin");
    // Taken before the avatar arrives, so requests made earlier do not count against the site.
    const size_t selections = Selections();
    Teleport(kAtBar2Site);
    EXPECT_TRUE(MoneySpawnSteps(400).empty()) << "no flying money";
    // Shows that the avatar was noticed, so the silence comes from the empty wallet and not from
    // missing the site.
    EXPECT_TRUE(bar2Site().IsTrig());
    EXPECT_EQ(coin.playCount(), 0) << "nothing heard";
    EXPECT_EQ(Selections(), selections) << "nothing felt";
    EXPECT_EQ(Label(), "80<sprite=0>");
    EXPECT_EQ(bar2Site().buildMoneyCost, 80);
    // The key is written by a payment step, so its absence shows that not even a step of zero ran.
    EXPECT_FALSE(store.HasKey(bar2Site().MoneyKey())) << "no step was taken";
}

// When the wallet cannot cover the band's step, the payment falls back to 1 instead of stopping or
// taking what is there. With 700 remaining the step would be 8; a wallet of 3 pays 1, 1, 1 and
// leaves 697.
TEST_F(BuilderTest, AWalletBelowTheStepPaysOneAtATimeUntilItIsEmpty) {
    std::vector<int32_t> paid;
    session->signalBus().Subscribe<PayMoneySignal>(
        [&](const PayMoneySignal& signal) { paid.push_back(signal.Money); });
    bar2Site().buildMoneyCost = 700;  // a step of 8
    SetWallet(3);
    // SetWallet may itself fire a payment, which must not end up in the list.
    paid.clear();
    Teleport(kAtBar2Site);
    Steps(100);
    EXPECT_EQ(paid, (std::vector<int32_t>{1, 1, 1}));
    EXPECT_EQ(Wallet(), 0);
    EXPECT_EQ(bar2Site().buildMoneyCost, 697);
    EXPECT_EQ(Label(), "697<sprite=0>");
}

TEST_F(BuilderTest,
       TheCadenceSoundPlaysOnTheFirstStayWithMoneyThenEveryEighteenthAndAgainAtOnceAfterReentering) {
    const AudioSource& coin = Find<AudioSource>("MainRoom/Bar2/Site/Coin");
    SetWallet(1000);
    Teleport(kAtBar2Site);
    std::vector<int> heardAt;
    // The price has to outlast this loop because the re-entry below needs the site. Even if each
    // step paid once, 16 payments of 2 and 24 of 1 would take 56 of the 80.
    for (int step = 1; step <= 40; ++step) {
        const int before = coin.playCount();
        Steps(1);
        if (coin.playCount() != before)
            heardAt.push_back(step);
    }
    // 1, 1 + 18 and 19 + 18; the next one would be due at 55.
    EXPECT_EQ(heardAt, (std::vector<int>{1, 19, 37}));

    Teleport(kInTheOpen);
    Steps(5);
    // Read after leaving, so only sounds of the second visit count. Step 40 was just three stays
    // past the last sound, so an immediate one shows that re-entering starts the cadence anew.
    const int beforeReentry = coin.playCount();
    const size_t selections = Selections();
    Teleport(kAtBar2Site);
    Steps(1);
    EXPECT_EQ(coin.playCount(), beforeReentry + 1) << "heard on the first stay after re-entering";
    EXPECT_EQ(Selections(), selections + 1);
}

TEST_F(BuilderTest, MoneyFliesInBurstsOfThreeAtLowPricesOrAnAlmostEmptyWalletAndSinglyOtherwise) {
    // The decisive stay: the flying-money counter reaches 6 with these price and wallet.
    struct Case {
        int32_t price;
        int32_t wallet;
        bool burst;
    };
    // Each condition is tried on both sides of its limit: a price of 14 or less, or a wallet of 9
    // or less, starts a burst, while 15 and 10 do not. An empty wallet gives nothing even at a low
    // price.
    const Case cases[] = {{14, 100, true}, {15, 100, false}, {40, 9, true},
                          {40, 10, false}, {1000, 1, true},  {14, 0, false}};
    for (const Case& c : cases) {
        // Stops one stay short of the decision, so the price and wallet set next are the ones in
        // force when the counter reaches 6.
        ReenterUntilTimer2(5);
        bar2Site().buildMoneyCost = c.price;
        SetWallet(c.wallet);
        const std::vector<int> spawned = MoneySpawnSteps(1);
        // One item at most even for a burst, because its second and third items follow in later
        // frames.
        EXPECT_EQ(spawned.size(), c.burst ? 1u : 0u) << "price " << c.price << ", wallet " << c.wallet;
    }

    // A burst: three items one frame apart, then a pause while the counter climbs to 6 again.
    ReenterUntilTimer2(5);
    bar2Site().buildMoneyCost = 14;
    const std::vector<int> bursts = MoneySpawnSteps(20);
    ASSERT_GE(bursts.size(), 6u);
    // Items come a frame (1/60 s) apart but are noted by fixed step (1/50 s), so the spread is
    // given a bound instead of an exact value.
    EXPECT_LE(bursts[2] - bursts[0], 3) << "the first three come together";
    EXPECT_GE(bursts[3] - bursts[2], 4) << "then a pause";
    EXPECT_LE(bursts[5] - bursts[3], 3);

    // At prices above 14 with a wallet of 10 or more: one item every 8 stays.
    Teleport(kInTheOpen);
    Steps(2);
    bar2Site().buildMoneyCost = 40;
    SetWallet(100);
    Teleport(kAtBar2Site);
    // Counting from zero, items are due at stays 8, 16, 24 and 32, so 33 steps are just enough for
    // the four required below.
    const std::vector<int> singles = MoneySpawnSteps(33);
    ASSERT_GE(singles.size(), 4u);
    for (size_t index = 1; index < singles.size(); ++index) EXPECT_EQ(singles[index] - singles[index - 1], 8);
}

TEST_F(BuilderTest, AFlyingMoneyItemDropsToTheFloorNearTheAvatarAndVanishes) {
    bar2Site().buildMoneyCost = 40;
    SetWallet(100);
    Teleport(kAtBar2Site);
    NewMoney();
    // With a price of 40 and a wallet of 100 money comes singly, the first item on the eighth
    // stay.
    Steps(8);
    const std::vector<Resource*> spawned = NewMoney();
    ASSERT_EQ(spawned.size(), 1u);
    // The Ref turns empty once the object is destroyed, which is what ends the loop below; a plain
    // pointer would dangle.
    Ref<GameObject> flying(spawned.front()->gameObject());
    const Vector3 avatar = Object("Player").transform().position();
    EXPECT_EQ(flying->transform().parent(), nullptr);
    EXPECT_GT(flying->transform().position().y, 0.45f) << "it starts above the avatar's feet";
    Vector3 last = flying->transform().position();
    float lastScale = 1.0f;
    int frames = 0;
    for (; flying && frames < 120; ++frames) {
        // Position and scale are read before the frame runs, so after the loop they hold the last
        // values from before the item was destroyed.
        last = flying->transform().position();
        lastScale = flying->transform().localScale().x;
        Frames(1);
    }
    // At 60 frames a second, 1 s is 60 frames and 1.1 s is 66. The upper limit leaves a little
    // room and stays well below the loop's cap of 120.
    EXPECT_GE(frames, 60) << "a flight of one second";
    EXPECT_LE(frames, 70) << "destroyed once its chain ends at 1.1 s";
    EXPECT_NEAR(last.y, 0.0f, 1e-3f) << "landed on the floor";
    EXPECT_LE(std::abs(last.x - avatar.x), 1.0f + 1e-3f);
    EXPECT_LE(std::abs(last.z - avatar.z), 1.0f + 1e-3f);
    EXPECT_LT(lastScale, 0.2f) << "shrunk away";
}

TEST_F(BuilderTest, TheLabelShowsThePriceInTheShortMoneyFormatWithTheCoinSprite) {
    struct Case {
        int32_t stored;
        const char* text;
    };
    const Case cases[] = {
        {1000, "1.0K<sprite=0>"}, {999, "999<sprite=0>"}, {1599, "1.5K<sprite=0>"}, {0, "0<sprite=0>"}};
    for (const Case& c : cases) {
        bar2Site().buildMoneyCost = c.stored;
        // The price field is written directly here, without a payment step, so the label has to be
        // refreshed by hand.
        bar2Site().UpdateText();
        EXPECT_EQ(Label(), c.text);
    }
    // The remaining price is restored on wake and shown.
    MarkTutorialDone();
    store.SetInt(bar2Site().MoneyKey(), 57);
    Reboot();
    EXPECT_EQ(bar2Site().buildMoneyCost, 57);
    EXPECT_EQ(Label(), "57<sprite=0>");
    store.SetInt(bar2Site().MoneyKey(), 0);
    Reboot();
    // The coin is the label's inline sprite 0, drawn after the amount.
    const std::vector<TextRun>& runs = Find<TextLabel>("MainRoom/Bar2/Site/Price").Runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "0");
    EXPECT_EQ(runs[1].kind, TextRunKind::Sprite);
    EXPECT_EQ(runs[1].spriteIndex, 0);
}

TEST_F(BuilderTest, LeavingHalfwayKeepsTheRemainingPriceAlsoAcrossARestart) {
    MarkTutorialDone();
    SetWallet(500);
    Teleport(kAtBar2Site);
    // Tested with <= because payments in this band take 2 at a time and may step over a given
    // value.
    StepsUntil([&] { return bar2Site().buildMoneyCost <= 60; });
    Teleport(kInTheOpen);
    // Gives the site time to notice that the avatar has left; price and wallet are read only
    // afterwards, as the fixed points for the checks below.
    Steps(3);
    const int32_t remaining = bar2Site().buildMoneyCost;
    const int32_t wallet = Wallet();
    Steps(100);
    EXPECT_EQ(bar2Site().buildMoneyCost, remaining);
    EXPECT_EQ(Wallet(), wallet);

    Reboot();
    EXPECT_EQ(bar2Site().buildMoneyCost, remaining);
    EXPECT_EQ(Label(), std::to_string(remaining) + "<sprite=0>");
    EXPECT_EQ(Wallet(), wallet);
    EXPECT_TRUE(Shown("MainRoom/Bar2/Site"));
    EXPECT_FALSE(Shown("MainRoom/Bar2/View"));
    // A partly paid site must come back as a site: still shown, with the bar's view hidden and the
    // bar not built.
    EXPECT_FALSE(Find<Generator>("MainRoom/Bar2").IsBuilded());
}

TEST_F(BuilderTest, AnotherColliderLeavingStopsTheDrainUntilTheAvatarEntersAgain) {
    SetWallet(500);
    Teleport(kAtBar2Site);
    StepsUntil([&] { return Wallet() < 500; });

    // A passer-by: a collider that moves, so the fixed site meets it.
    GameObject& guest = scene().CreateObject("PasserBy");
    Collider& body = guest.AddComponent<Collider>();
    body.shape = ColliderShape::Circle;
    body.radius = 0.3f;
    guest.transform().SetPosition({-9.0f, 0.0f, 20.0f});
    // Lets the physics see the collider outside the site first, so that the next move counts as
    // entering and the one after as leaving.
    Steps(1);
    guest.transform().SetPosition({-9.0f, 0.0f, 12.4f});
    Steps(4);
    guest.transform().SetPosition({-9.0f, 0.0f, 20.0f});
    Steps(2);
    // The site keeps a single flag, not a count of who is inside, so any collider that leaves
    // clears it, even with the avatar still there.
    EXPECT_FALSE(bar2Site().IsTrig());
    const int32_t wallet = Wallet();
    Steps(60);
    EXPECT_EQ(Wallet(), wallet) << "the avatar still stands inside, but the drain has stopped";

    // Standing still brings no new entry, so the avatar has to go out and come back before the
    // drain resumes.
    Teleport(kInTheOpen);
    Steps(3);
    Teleport(kAtBar2Site);
    Steps(10);
    EXPECT_LT(Wallet(), wallet) << "entering again resumes it";
}

// Completion is checked only as part of a payment step, so a stored 0 waits for one. That step
// still takes its minimum of 1: the wallet goes from 5 to 4 and the price from 0 to -1.
TEST_F(BuilderTest, AStoredPriceOfZeroCompletesOnTheFirstStepTakingOne) {
    MarkTutorialDone();
    store.SetInt(bar2Site().MoneyKey(), 0);
    Reboot();
    EXPECT_EQ(Label(), "0<sprite=0>");
    EXPECT_TRUE(Shown("MainRoom/Bar2/Site")) << "a site never completes by itself at start";
    EXPECT_FALSE(Find<Generator>("MainRoom/Bar2").IsBuilded());

    SetWallet(5);
    Teleport(kAtBar2Site);
    StepsUntil([&] { return Wallet() != 5; }, 5);
    EXPECT_EQ(Wallet(), 4);
    // Here -1 is the stored price itself, not a default for a missing key.
    EXPECT_EQ(store.GetInt(bar2Site().MoneyKey()), -1);
    EXPECT_TRUE(Find<Generator>("MainRoom/Bar2").IsBuilded());
    EXPECT_FALSE(Shown("MainRoom/Bar2/Site"));
}

TEST_F(BuilderTest, PayingABarsSiteInFullBuildsTheBarOnceAndTellsNoPlacementListener) {
    int unlocks = 0;
    session->signalBus().Subscribe<UnlockNewCollectorSignal>(
        [&](const UnlockNewCollectorSignal&) { ++unlocks; });
    const ParticleEffect& effect = Find<ParticleEffect>("MainRoom/Bar2/BuildFx");
    const AudioSource& open = Find<AudioSource>("MainRoom/Bar2/BuildFx");
    MarkTutorialDone();
    SetWallet(500);
    Teleport(kAtBar2Site);
    StepsUntil([&] { return !Shown("MainRoom/Bar2/Site"); }, 400);
    // Runs on past completion, so a second payment, sound or build effect would show up in the
    // exact counts below.
    Steps(60);
    EXPECT_EQ(Wallet(), 420) << "exactly the price";
    EXPECT_EQ(unlocks, 0);
    EXPECT_TRUE(Find<Generator>("MainRoom/Bar2").IsBuilded());
    EXPECT_TRUE(Shown("MainRoom/Bar2/View"));
    EXPECT_EQ(effect.playCount(), 1);
    EXPECT_EQ(open.playCount(), 1);
    const auto& requests = Haptics::Requests();
    EXPECT_EQ(
        std::count_if(requests.begin(), requests.end(),
                      [](const HapticRequest& request) { return request.pulse == HapticPulse::Success; }),
        1);
    const auto& events = Analytics::Events();
    EXPECT_TRUE(std::none_of(events.begin(), events.end(), [](const DesignEvent& event) {
        return event.name == "Bar2";
    })) << "only placements report their completion";
    // The bar keeps its built state under its own key, apart from the site's price; the checks
    // after the reboot look at what that state restores.
    EXPECT_EQ(store.GetInt(Object("MainRoom/Bar2").InstanceKey()), 1);

    Reboot();
    EXPECT_TRUE(Find<Generator>("MainRoom/Bar2").IsBuilded());
    EXPECT_FALSE(Shown("MainRoom/Bar2/Site")) << "the bar hides its finished site";
    EXPECT_TRUE(Shown("MainRoom/Bar2/View"));
}

TEST_F(BuilderTest, PayingAPlacementsSiteBuildsItAndAnnouncesItExactlyOnce) {
    Collector& sofa1 = Find<Collector>("MainRoom/Sofa1");
    std::vector<Collector*> unlocked;
    session->signalBus().Subscribe<UnlockNewCollectorSignal>(
        [&](const UnlockNewCollectorSignal& signal) { unlocked.push_back(signal.Collector.Get()); });
    // Has to exist before the site is paid off, as it is what the count of the completion line is
    // taken from.
    LogCapture log;
    MarkTutorialDone();
    ASSERT_TRUE(Shown("MainRoom/Sofa1/Site"));
    ASSERT_FALSE(Shown("MainRoom/Sofa1/View"));
    SetWallet(100);
    Teleport({-2.0f, 0.0f, 6.2f});
    StepsUntil([&] { return !Shown("MainRoom/Sofa1/Site"); }, 200);
    Steps(60);

    // Comparing the whole list checks both that the signal came once and that it named this
    // placement.
    EXPECT_EQ(unlocked, std::vector<Collector*>{&sofa1});
    EXPECT_TRUE(sofa1.IsBuilded());
    EXPECT_TRUE(Shown("MainRoom/Sofa1/View"));
    EXPECT_EQ(Wallet(), 80);
    const auto& events = Analytics::Events();
    EXPECT_EQ(
        std::count_if(events.begin(), events.end(),
                      [](const DesignEvent& event) { return event.name == "Sofa1" && event.value == 1.0f; }),
        1);
    EXPECT_EQ(log.Count(LogLevel::Info, "Sofa1: 1 "), 1);

    Reboot();
    // Looked up again rather than read through `sofa1`, which refers to the object from before the
    // reboot.
    EXPECT_TRUE(Find<Collector>("MainRoom/Sofa1").IsBuilded());
    EXPECT_FALSE(Shown("MainRoom/Sofa1/Site")) << "the placement hides its finished site";
    EXPECT_TRUE(Shown("MainRoom/Sofa1/View"));
}

// Loads a content folder into `content` and boots it on `store`; the session, or null with `error` set.
std::unique_ptr<GameSession> BootContent(const std::string& folder, GameContent& content, MemoryStore& store,
                                         std::string& error) {
    GameContentLoadResult loaded = LoadGameContent(folder);
    if (!loaded.Ok()) {
        error = loaded.error;
        return nullptr;
    }
    // The load result is local and ends with this function, so the content moves into the caller's
    // object before the session boots on it.
    content = std::move(*loaded.content);
    return GameSession::Boot(content, {.store = &store}, InstallHeadlessSystems, error);
}

TEST(BuilderContent, ABadPriceStopsTheLoadAndAMissingLabelIsReportedWithTheSitesPath) {
    GameContent content;
    // Declared ahead of the session below, so it is destroyed after it; the session is given only
    // a pointer to the store.
    MemoryStore store;
    std::string error;
    const testing_support::ContentCopy badPrice("site-price");
    // Asserted, because if the text were not found the unchanged content would boot and the test
    // would check nothing.
    ASSERT_TRUE(badPrice.Replace("scene/sites.json", "\"buildMoneyCost\": 10", "\"buildMoneyCost\": 0"));
    EXPECT_EQ(BootContent(badPrice.folder(), content, store, error), nullptr);
    EXPECT_NE(error.find("scene/sites.json: MainRoom/Bar1/Site: Builder.buildMoneyCost: must be positive"),
              std::string::npos)
        << error;

    const testing_support::ContentCopy noLabel("site-label");
    // Unlike the bad price, a missing label does not stop the boot: the session comes up and the
    // problem appears only as a logged error, which is why the log is captured before booting.
    ASSERT_TRUE(noLabel.Replace("scene/sites.json", "\"text\": \"MainRoom/Bar1/Site/Price\",", ""));
    LogCapture log;
    error.clear();
    std::unique_ptr<GameSession> session = BootContent(noLabel.folder(), content, store, error);
    ASSERT_TRUE(session) << error;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "MainRoom/Bar1/Site: Builder.text: no price label is set"));
}

}  // namespace
}  // namespace soiree
