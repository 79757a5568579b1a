/*
 * Drives the upgrade panel of the booted main scene as a player would: the avatar steps on the
 * spot, the panel opens, a row is clicked, and the tests then check labels, wallet, stored level,
 * signals and side effects. The rows take their values and prices from the configured tables and
 * their level from the store, so a test prepares these before it opens the panel. A second fixture
 * leaves the tutorial running and counts the open, close and tutorial signals, to check when the
 * spot may unlock the panel. Recorders hang on the bus of one session and are attached again after
 * a reboot when a test needs them.
 */
#include "economy/open_upgrades_point.h"
#include "economy/upgrade_button.h"
#include "economy/upgrade_manager.h"

#include <string>
#include <vector>

#include "app/shared/virtual_finger.h"
#include "frame/signals.h"
#include "platform/analytics.h"
#include "platform/haptics.h"
#include "platform/log.h"
#include "support/main_scene_fixture.h"
#include "support/tutorial_done.h"
#include "tutorial/tutorial_manager.h"

namespace soiree {
namespace {

using Items = UpgradeConfigs::Items;

constexpr const char* kPanel = "UI/Canvas/UpgradePanel";
// Where the avatar stands on the upgrade spot, and well away from it.
constexpr Vector3 kOnSpot{0.0f, 0.0f, 4.0f};
constexpr Vector3 kOffSpot{-3.0f, 0.0f, 2.0f};

// Gives "UI/Canvas/UpgradePanel/PlayerSpeed" for "PlayerSpeed". The rows are named after what they
// sell, and these names are not always the store keys.
std::string RowPath(const char* kind) {
    return std::string(kPanel) + "/" + kind;
}

// The main scene on a store that has finished the first-run tutorial, with the signals the panel
// sends recorded.
class UpgradePanelTest : public testing_support::MainSceneFixture {
protected:
    // The key has to be stored before the base set-up boots the game, and listening has to wait
    // for the session that it creates.
    void SetUp() override {
        store.SetInt(testing_support::TutorialDoneKey(), 1);
        MainSceneFixture::SetUp();
        Listen();
    }
    // Records the signals of the running game's bus.
    virtual void Listen() {
        // Drops what an earlier session recorded, so that a test which reboots with its own table
        // counts only the purchases made after that.
        upgrades.clear();
        payments.clear();
        SignalBus& bus = session->signalBus();
        bus.Subscribe<UpgradeSignal>([this](const UpgradeSignal& signal) { upgrades.push_back(signal); });
        bus.Subscribe<PayMoneySignal>(
            [this](const PayMoneySignal& signal) { payments.push_back(signal.Money); });
    }
    // Quits and boots again with `table` as the player-speed table.
    void RebootWithSpeedTable(Items table) {
        // The table has to be in place before the boot, so that the new session starts with it and
        // not with the shipped one.
        content.configs.upgradeConfigs.playerMoveSpeed = std::move(table);
        Reboot();
        Listen();
    }

    void StandAt(const Vector3& position) {
        scene().FindByPath("Player")->transform().SetPosition(position);
        Frames(3);
    }
    // A failed ASSERT only leaves this helper; the calling test goes on and its clicks then meet a
    // closed panel.
    void OpenPanel() {
        StandAt(kOnSpot);
        ASSERT_TRUE(panel().activeSelf()) << "the panel opens on the spot";
    }
    // Fires the difference to the present balance, negative when the target is lower. No frame is
    // run, as the rows react to the signal itself.
    void SetCoins(int32_t coins) {
        session->signalBus().Fire(EarnMoneySignal{coins - session->gameManager().PlayerCoins()});
    }
    int32_t Coins() { return session->gameManager().PlayerCoins(); }

    // The result is dereferenced unchecked, so the panel has to exist in the scene, though it may
    // be inactive.
    GameObject& panel() { return *scene().FindByPath(kPanel); }
    // The temporary path lives until the whole expression ends, so the pointer from c_str() stays
    // valid for the lookup. It must not be kept beyond that.
    UpgradeButton& Row(const char* kind) { return Find<UpgradeButton>(RowPath(kind).c_str()); }
    std::string Text(const char* kind, const char* label) {
        return Find<TextLabel>((RowPath(kind) + "/" + label).c_str()).text();
    }
    // The three labels of a row: description, price, level.
    std::vector<std::string> Shown(const char* kind) {
        return {Text(kind, "Description"), Text(kind, "Price/Text"), Text(kind, "Level")};
    }
    // The row object is itself the button. An empty result means the click arrived; otherwise the
    // text names the obstacle.
    std::string Click(const char* kind) { return VirtualFinger::Click(scene(), RowPath(kind)); }

    // Holds copies of the signals, so the item in each can still be examined after later
    // purchases.
    std::vector<UpgradeSignal> upgrades;
    std::vector<int32_t> payments;
};

TEST_F(UpgradePanelTest, ARowWalksThroughItsTableFromTheFirstOfferToTheMaximum) {
    // An entry is a value and the price of leaving it for the next one: 100 leads from 1 to 1.5
    // and 250 from 1.5 to 2. The last entry leads nowhere, so its 0 is not charged.
    RebootWithSpeedTable({{1.0f, 100}, {1.5f, 250}, {2.0f, 0}});
    SetCoins(1000);
    OpenPanel();
    // Stored levels count from 0 and the label from 1, so a store without this level shows "Lvl 1"
    // and offers the second entry.
    EXPECT_EQ(Shown("PlayerSpeed"),
              (std::vector<std::string>{"Increase from\n1 to <color=#00ff00ff>1.5</color>",
                                        "100<sprite name=money>", "Lvl 1"}));

    ASSERT_EQ(Click("PlayerSpeed"), "");
    EXPECT_EQ(Coins(), 900);
    EXPECT_EQ(store.GetInt("PlayerMoveSpeed"), 1);
    EXPECT_EQ(Shown("PlayerSpeed"),
              (std::vector<std::string>{"Increase from\n1.5 to <color=#00ff00ff>2</color>",
                                        "250<sprite name=money>", "Lvl 2"}));

    ASSERT_EQ(Click("PlayerSpeed"), "");
    EXPECT_EQ(Coins(), 650);
    EXPECT_EQ(store.GetInt("PlayerMoveSpeed"), 2);
    EXPECT_EQ(Shown("PlayerSpeed"), (std::vector<std::string>{"Max level", "MAX", "Lvl 3"}));
    EXPECT_FALSE(Row("PlayerSpeed").IsClickable())
        << "the maximum is never clickable, whatever the wallet holds";
    EXPECT_NE(Click("PlayerSpeed"), "");
    // Calling the row directly goes around the button that just refused the click, so the row
    // itself has to stop at the last entry.
    Row("PlayerSpeed").Upgrade();
    EXPECT_EQ(Coins(), 650) << "nothing is sold past the last entry";
    EXPECT_EQ(store.GetInt("PlayerMoveSpeed"), 2);

    // Each purchase paid the entry it left and announced it, with the new level to analytics.
    EXPECT_EQ(payments, (std::vector<int32_t>{100, 250}));
    ASSERT_EQ(upgrades.size(), 2u);
    for (size_t index = 0; index < upgrades.size(); ++index) {
        EXPECT_EQ(upgrades[index].UpgradeType, UpgradeTypes::PlayerSpeed);
        ASSERT_TRUE(upgrades[index].UpgradeItem.has_value());
        EXPECT_EQ(upgrades[index].UpgradeItem->UpgradeCost(), index == 0 ? 100 : 250);
    }
    std::vector<std::pair<std::string, float>> events;
    for (const DesignEvent& event : Analytics::Events()) events.emplace_back(event.name, event.value);
    EXPECT_EQ(events, (std::vector<std::pair<std::string, float>>{{"PlayerMoveSpeedUprage", 1.0f},
                                                                  {"PlayerMoveSpeedUprage", 2.0f}}));
    int impacts = 0;
    // The comparison counts as 1 or 0, so only medium pulses are added up and other haptic
    // requests do not disturb the count.
    for (const HapticRequest& request : Haptics::Requests())
        impacts += request.pulse == HapticPulse::MediumImpact;
    EXPECT_EQ(impacts, 2);
    // Three clicks were tried and one direct call was made, but only the two purchases may be
    // heard and felt.
    EXPECT_EQ(Find<AudioSource>("UI/Canvas/UpgradePanel/ClickSound").playCount(), 2);
}

TEST_F(UpgradePanelTest, PricesAndValuesUseTheShortMoneyAndGeneralNumberFormats) {
    // The prices lie on both sides of a thousand: 1500 is shortened to 1.5K and 999 stays as it
    // is. The value 1234567 is below 2^24, so a float holds it exactly, and it has to appear in
    // full, without an exponent.
    RebootWithSpeedTable({{0.1f, 1500}, {1234567.0f, 999}, {2.25f, 0}});
    SetCoins(5000);
    OpenPanel();
    EXPECT_EQ(Text("PlayerSpeed", "Price/Text"), "1.5K<sprite name=money>");
    EXPECT_EQ(Text("PlayerSpeed", "Description"), "Increase from\n0.1 to <color=#00ff00ff>1234567</color>");
    ASSERT_EQ(Click("PlayerSpeed"), "");
    EXPECT_EQ(Text("PlayerSpeed", "Price/Text"), "999<sprite name=money>");
    EXPECT_EQ(Text("PlayerSpeed", "Description"), "Increase from\n1234567 to <color=#00ff00ff>2.25</color>");
}

TEST_F(UpgradePanelTest, TheRowIsClickableExactlyWhileTheWalletHoldsThePrice) {
    RebootWithSpeedTable({{1.0f, 100}, {1.5f, 250}, {2.0f, 0}});
    SetCoins(99);
    OpenPanel();
    UpgradeButton& row = Row("PlayerSpeed");
    EXPECT_FALSE(row.IsClickable()) << "99 of 100";
    // The reason is checked too, so that a click which failed for something else, such as a wrong
    // path, does not count as a refusal.
    EXPECT_NE(Click("PlayerSpeed").find("not interactable"), std::string::npos);

    // A purchase asked for without the money is refused, whoever asks.
    row.Upgrade();
    EXPECT_EQ(Coins(), 99);
    EXPECT_EQ(store.GetInt("PlayerMoveSpeed"), 0);
    EXPECT_TRUE(payments.empty());
    EXPECT_TRUE(upgrades.empty());
    EXPECT_TRUE(Analytics::Events().empty());

    // The balance is followed while the panel stays open, both ways.
    session->signalBus().Fire(EarnMoneySignal{1});
    // No frame passes between the signal and this check, so a row that looked at the wallet only
    // once per frame would fail.
    EXPECT_TRUE(row.IsClickable()) << "100 of 100";
    // Leaves 70 of the 100 needed. SetCoins() below earns the 30 back.
    session->signalBus().Fire(PayMoneySignal{30});
    EXPECT_FALSE(row.IsClickable()) << "a payment elsewhere is seen at once";
    SetCoins(100);
    ASSERT_EQ(Click("PlayerSpeed"), "");
    EXPECT_EQ(Coins(), 0);
    EXPECT_FALSE(row.IsClickable()) << "the next price, 250, is out of reach";
}

TEST_F(UpgradePanelTest, EveryRowSellsItsOwnKindFromTheShippedTables) {
    struct RowCase {
        const char* row;
        const char* storeKey;
        const char* event;
        const char* firstOffer;
        const char* price;
    };
    // Each row is listed with its own store key and event name because they can differ:
    // "DrinksValue" is stored as "GeneratorValue", and "GarbageOfficerSpeed" as
    // "OfficerGarbageSpeed".
    const RowCase rows[] = {
        {"PlayerSpeed", "PlayerMoveSpeed", "PlayerMoveSpeedUprage", "6 to <color=#00ff00ff>6.6</color>",
         "60"},
        {"PlayerStack", "PlayerStack", "PlayerStackUprage", "4 to <color=#00ff00ff>5</color>", "50"},
        {"PlayerGarbageStack", "PlayerStackGarbage", "PlayerStackGarbageUprage",
         "1 to <color=#00ff00ff>2</color>", "150"},
        {"OfficerSpeed", "OfficerSpeed", "OfficerSpeedUprage", "3.5 to <color=#00ff00ff>4</color>", "200"},
        {"OfficerStack", "OfficerStack", "OfficerStackUprage", "2 to <color=#00ff00ff>3</color>", "200"},
        {"GarbageOfficerSpeed", "OfficerGarbageSpeed", "OfficerGarbageSpeedUprage",
         "3.5 to <color=#00ff00ff>4</color>", "250"},
        {"GarbageOfficerStack", "OfficerGarbageStack", "OfficerGarbageStackUprage",
         "1 to <color=#00ff00ff>2</color>", "300"},
        {"DrinksValue", "GeneratorValue", "GeneratorValueUprage", "6 to <color=#00ff00ff>8</color>", "100"},
        {"CapsValue", "CapsValue", "CapsValueUprage", "4 to <color=#00ff00ff>5</color>", "150"},
    };
    // The nine first prices add up to 1460, so the wallet never decides whether a row can be
    // clicked.
    SetCoins(10000);
    OpenPanel();
    int32_t spent = 0;
    for (const RowCase& row : rows) {
        SCOPED_TRACE(row.row);
        EXPECT_EQ(Text(row.row, "Description"), std::string("Increase from\n") + row.firstOffer);
        EXPECT_EQ(Text(row.row, "Price/Text"), std::string(row.price) + "<sprite name=money>");
        EXPECT_EQ(Text(row.row, "Level"), "Lvl 1");
        ASSERT_EQ(Click(row.row), "");
        // This works because the first prices are all below a thousand and written as plain
        // digits. A shortened label such as "1.5K" would be read as 1.
        spent += std::stoi(row.price);
        EXPECT_EQ(Coins(), 10000 - spent);
        // A row that wrote to the key of another kind would either miss its own here or find the
        // other already raised in a later round.
        EXPECT_EQ(store.GetInt(row.storeKey), 1);
        EXPECT_EQ(Text(row.row, "Level"), "Lvl 2");
        ASSERT_FALSE(upgrades.empty());
        EXPECT_EQ(upgrades.back().UpgradeType, Row(row.row).upgradeTypes);
        ASSERT_FALSE(Analytics::Events().empty());
        EXPECT_EQ(Analytics::Events().back().name, row.event);
        EXPECT_EQ(Analytics::Events().back().value, 1.0f);
    }
    EXPECT_EQ(upgrades.size(), std::size(rows)) << "one purchase each, no level bought twice";
}

// Only the last entry of a table may cost nothing: the panel sells every entry but the last, and
// the wallet would take a coin for a price of 0.
TEST_F(UpgradePanelTest, ShippedTablesChargeForEveryLevelButTheLast) {
    const UpgradeConfigs& configs = content.configs.upgradeConfigs;
    for (const UpgradeConfigs::Kind& kind : UpgradeConfigs::Kinds()) {
        SCOPED_TRACE(kind.tableName);
        // `kind.table` is a pointer to the member that holds the table of this kind, so a kind
        // added to Kinds() is checked without a change here.
        const Items& table = configs.*(kind.table);
        ASSERT_FALSE(table.empty());
        // Written as `level + 1 < size` to leave out the last entry without subtracting from an
        // unsigned size.
        for (size_t level = 0; level + 1 < table.size(); ++level)
            EXPECT_GT(table[level].UpgradeCost(), 0) << level;
        EXPECT_EQ(table.back().UpgradeCost(), 0);
    }
}

TEST_F(UpgradePanelTest, RowsWithNoNextLevelShowTheMaximumAtOnce) {
    RebootWithSpeedTable({{5.0f, 0}});
    // Written after the reboot and before the panel opens, which is when the row has to pick it
    // up.
    store.SetInt("GeneratorValue", 10);  // two room purchases past the table's last entry
    SetCoins(100000);
    OpenPanel();
    // Level 0 is already the last entry of a table with one, so the row shows the maximum together
    // with "Lvl 1".
    EXPECT_EQ(Shown("PlayerSpeed"), (std::vector<std::string>{"Max level", "MAX", "Lvl 1"}));
    EXPECT_FALSE(Row("PlayerSpeed").IsClickable());
    EXPECT_EQ(store.GetInt("PlayerMoveSpeed"), 0) << "a one-entry table stays at level 0";
    // The stored level is shown as it is, 10 + 1, and not cut back to the length of the table.
    EXPECT_EQ(Shown("DrinksValue"), (std::vector<std::string>{"Max level", "MAX", "Lvl 11"}));
    EXPECT_FALSE(Row("DrinksValue").IsClickable());
}

TEST_F(UpgradePanelTest, APurchaseHidesTheTutorialOverlayOrTheFullNoticeOfItsKind) {
    GameObject& overlay = *scene().FindByPath("UI/Canvas/TutorialOverlay");
    GameObject& full = *scene().FindByPath("Player/FullFx/Full");
    SetCoins(1000);
    OpenPanel();
    // Both objects are switched on by hand, as nothing in this test would bring them up.
    overlay.SetActive(true);
    full.SetActive(true);
    // This purchase is the counter-check: it belongs to neither object, so both have to stay.
    // After it the speed row may hide only the overlay, and the garbage stack row only the notice.
    ASSERT_EQ(Click("PlayerStack"), "");
    EXPECT_TRUE(overlay.activeSelf());
    EXPECT_TRUE(full.activeSelf());
    ASSERT_EQ(Click("PlayerSpeed"), "");
    EXPECT_FALSE(overlay.activeSelf());
    EXPECT_TRUE(full.activeSelf());
    ASSERT_EQ(Click("PlayerGarbageStack"), "");
    EXPECT_FALSE(full.activeSelf());
}

TEST_F(UpgradePanelTest, ARowOfNoKindWarnsAndStaysAtTheUnclickableMaximum) {
    GameObject& row = scene().CreateObject("NoKind", &panel().transform());
    // Inactive while it is put together, so that the row does not wake before its labels are
    // assigned and its dependencies injected.
    row.SetActive(false);
    RectTransform::Ensure(row);
    row.AddComponent<Image>();
    row.AddComponent<Button>();
    UpgradeButton& button = row.AddComponent<UpgradeButton>();
    auto label = [&](const char* name) -> TextLabel& {
        return scene().CreateObject(name, &row.transform()).AddComponent<TextLabel>();
    };
    button.upgradeText = label("Text");
    button.upgradeCost = label("Cost");
    button.upgradeLevel = label("Level");
    // A row made by hand gets its dependencies from the session's container here, and this has to
    // happen before the row is activated.
    ASSERT_TRUE(session->container().Inject(row));
    SetCoins(1000);
    OpenPanel();
    // The capture starts only now, so that the count below covers the activation of this row and
    // nothing earlier.
    LogCapture log;
    row.SetActive(true);  // wakes, then is enabled: two refreshes
    // Two refreshes with two warnings each make four.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Wrong upgrade type!"), 4);
    EXPECT_EQ(button.upgradeCost->text(), "MAX");
    EXPECT_EQ(button.upgradeText->text(), "Max level");
    // A row with a real kind shows at least "Lvl 1", even at its maximum. Without a kind there is
    // no level to count from.
    EXPECT_EQ(button.upgradeLevel->text(), "Lvl 0");
    EXPECT_FALSE(button.IsClickable());
    button.Upgrade();
    EXPECT_EQ(Coins(), 1000);
    EXPECT_TRUE(upgrades.empty());
}

TEST_F(UpgradePanelTest, ANegativeStoredLevelIsReportedAndOffersTheFirstLevel) {
    store.SetInt("CapsValue", -4);
    SetCoins(1000);
    // The capture has to exist before the panel opens, since that is when the stored level is read
    // and reported.
    LogCapture log;
    OpenPanel();
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "UI/Canvas/UpgradePanel/CapsValue: stored level -4 is negative"));
    EXPECT_EQ(Shown("CapsValue"), (std::vector<std::string>{"Increase from\n4 to <color=#00ff00ff>5</color>",
                                                            "150<sprite name=money>", "Lvl 1"}));
    ASSERT_EQ(Click("CapsValue"), "");
    // The purchase counts from the level that was offered, 0, and stores 1. Adding one to the
    // stored value would have given -3.
    EXPECT_EQ(store.GetInt("CapsValue"), 1);
}

TEST_F(UpgradePanelTest, ThePanelShowsWhileTheAvatarStandsOnTheSpotAndTheLevelsOutliveARestart) {
    SetCoins(1000);
    EXPECT_FALSE(panel().activeSelf());
    OpenPanel();
    ASSERT_EQ(Click("PlayerSpeed"), "");
    StandAt(kOffSpot);
    EXPECT_FALSE(panel().activeSelf());
    // Nothing listens after this boot, which is enough here: the checks read only the store and
    // the labels.
    Reboot();
    EXPECT_EQ(store.GetInt("PlayerMoveSpeed"), 1);
    OpenPanel();
    EXPECT_EQ(Text("PlayerSpeed", "Level"), "Lvl 2");
    EXPECT_EQ(Text("PlayerSpeed", "Price/Text"), "120<sprite name=money>");
}

TEST_F(UpgradePanelTest, TheSpotsMarkerHiddenByTheTutorialComesBackWhenThePanelCloses) {
    GameObject& marker = *scene().FindByPath("MainRoom/UpgradeSpot/Marker");
    marker.SetActive(false);  // as the tutorial's drinks step leaves it
    OpenPanel();
    EXPECT_FALSE(marker.activeSelf()) << "standing on the spot keeps it hidden";
    ASSERT_EQ(VirtualFinger::Click(scene(), "UI/Canvas/UpgradePanel/Close"), "");
    EXPECT_FALSE(panel().activeSelf()) << "the close button hides the panel";
    EXPECT_TRUE(marker.activeSelf()) << "and shows the marker";

    // The avatar still stands on the spot although the panel was closed by its button, so it has
    // to step off before it can enter again.
    StandAt(kOffSpot);
    marker.SetActive(false);
    OpenPanel();
    StandAt(kOffSpot);
    EXPECT_FALSE(panel().activeSelf());
    EXPECT_TRUE(marker.activeSelf()) << "stepping off the spot shows it too";
}

// A fresh store: the first-run tutorial runs.
TEST_F(UpgradePanelTest, ThePurchaseConfettiBurstsAtTheBoughtRowAndARoomsWhereAuthored) {
    const RectTransform& burst = Find<RectTransform>("UI/Canvas/Celebration");
    // Read before the first purchase, because the burst is moved to the bought row and would no
    // longer show its authored place.
    const Vector2 authored = burst.ScreenRect().center();
    SetCoins(100000);
    OpenPanel();
    // Two different rows show that the burst moves again with each purchase and does not stay
    // where the first one put it.
    for (const char* kind : {"CapsValue", "PlayerSpeed"}) {
        SCOPED_TRACE(kind);
        ASSERT_EQ(Click(kind), "");
        const Vector2 row = Find<RectTransform>(RowPath(kind).c_str()).ScreenRect().center();
        EXPECT_LT(glm::length(burst.ScreenRect().center() - row), 1.0f);
    }
    StandAt(kOffSpot);
    // A signal without an item names no bought row, so the burst has to return to its authored
    // place and not stay at the last row.
    session->signalBus().Fire(UpgradeSignal{std::nullopt, UpgradeTypes::DrinksValue});  // as a room does
    EXPECT_LT(glm::length(burst.ScreenRect().center() - authored), 1.0f);
}

class UpgradePanelDuringTutorialTest : public UpgradePanelTest {
protected:
    // Skips the parent's SetUp(), which would store the tutorial as done, and goes straight to the
    // scene fixture.
    void SetUp() override {
        MainSceneFixture::SetUp();
        Listen();
    }
    // Extends the parent's recorder, so the set-up and a reboot with a speed table both attach the
    // tutorial counters as well.
    void Listen() override {
        UpgradePanelTest::Listen();
        SignalBus& bus = session->signalBus();
        bus.Subscribe<OpenUpgradePanelSignal>([this](const OpenUpgradePanelSignal&) { ++opens; });
        bus.Subscribe<CloseUpgradePanelSignal>([this](const CloseUpgradePanelSignal&) { ++closes; });
        bus.Subscribe<UpgradeTutorialSignal>([this](const UpgradeTutorialSignal&) { ++tutorialSteps; });
    }
    int opens = 0;
    int closes = 0;
    int tutorialSteps = 0;
};

TEST_F(UpgradePanelDuringTutorialTest, TheSpotWaitsForTheMoneyStepThenUnlocksThePanelOnce) {
    ASSERT_TRUE(Find<TutorialManager>("Tutorial").IsTutorial());
    UpgradeManager& manager = Find<UpgradeManager>("UI/Upgrades");
    StandAt(kOnSpot);
    EXPECT_FALSE(panel().activeSelf());
    EXPECT_EQ(opens, 0) << "before the money step the spot sends nothing";
    EXPECT_EQ(tutorialSteps, 0);
    StandAt(kOffSpot);
    EXPECT_EQ(closes, 1) << "leaving always closes, also when nothing opened";
    EXPECT_FALSE(manager.IsUpgradesUnlocked());

    // Stands in for the tutorial reaching its money step, so the test need not play through the
    // steps before it.
    session->signalBus().Fire(MoneyTutorialSignal{});
    StandAt(kOnSpot);
    EXPECT_EQ(tutorialSteps, 1);
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(panel().activeSelf());
    EXPECT_TRUE(manager.IsUpgradesUnlocked());
    EXPECT_EQ(store.GetInt(UpgradeManager::UnlockKey), 1);
    // The same visit has to arrive in three places: the manager in memory, the store for the next
    // start, and the flags of the tutorial.
    EXPECT_TRUE(Find<TutorialManager>("Tutorial").flags().upgrade);

    StandAt(kOffSpot);
    EXPECT_FALSE(panel().activeSelf());
    // The second visit opens the panel again but must not repeat the tutorial step, so only one of
    // the two counters may move.
    StandAt(kOnSpot);
    EXPECT_EQ(tutorialSteps, 1) << "the tutorial hears of the panel once";
    EXPECT_EQ(opens, 2);
    EXPECT_TRUE(panel().activeSelf());
}

TEST_F(UpgradePanelDuringTutorialTest, AnUnlockLeftWithoutTheTutorialsCompletionIsWipedAtStart) {
    // An open signal alone is not enough: without the unlock the panel stays closed, whoever sends
    // it.
    session->signalBus().Fire(OpenUpgradePanelSignal{});
    EXPECT_FALSE(panel().activeSelf());
    // A killed game whose store kept the unlock but not the completion stored before it.
    session.reset();
    // Written while no session is alive, so the next boot finds the key as a leftover and nothing
    // of the old session can touch it.
    store.SetInt(UpgradeManager::UnlockKey, 1);
    Boot();
    ASSERT_TRUE(Find<TutorialManager>("Tutorial").IsTutorial());
    EXPECT_FALSE(store.HasKey(UpgradeManager::UnlockKey)) << "a tutorial's leftover";
    // Repeats the signal from the start of the test, now to show that the wiped unlock has no
    // effect left in memory either.
    session->signalBus().Fire(OpenUpgradePanelSignal{});
    EXPECT_FALSE(panel().activeSelf()) << "the tutorial starts clean and opens the panel at its last step";
}

// Counts the trigger volumes a body enters and leaves.
class TriggerProbe : public Component {
public:
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }
    int enters = 0;
    int exits = 0;
};

TEST_F(UpgradePanelDuringTutorialTest, TheSpotIgnoresEverythingButTheAvatar) {
    // The money step is passed first, because before it the spot sends no open signal even for the
    // avatar and the silence would prove nothing.
    session->signalBus().Fire(MoneyTutorialSignal{});
    GameObject& stranger = scene().CreateObject("Stranger");
    // Starts two units beside the spot, so that the move below is a real entry and the move back a
    // real exit.
    stranger.transform().SetPosition({0.0f, 0.0f, 6.0f});
    stranger.AddComponent<Collider>().shape = ColliderShape::Circle;
    stranger.AddComponent<Rigidbody>();
    const TriggerProbe& probe = stranger.AddComponent<TriggerProbe>();
    Frames(3);
    stranger.transform().SetPosition(kOnSpot);
    Frames(3);
    stranger.transform().SetPosition({0.0f, 0.0f, 6.0f});
    Frames(3);
    ASSERT_GE(probe.enters, 1) << "the stranger did reach the spot";
    ASSERT_GE(probe.exits, 1);
    // The avatar leaving the spot always sends a close, so a zero here shows that the exit of the
    // stranger is ignored as well as its entry.
    EXPECT_EQ(opens + closes + tutorialSteps, 0);
    EXPECT_FALSE(Find<OpenUpgradesPoint>("MainRoom/UpgradeSpot").IsFirst());
}

}  // namespace
}  // namespace soiree
