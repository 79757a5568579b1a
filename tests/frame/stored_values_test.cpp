// Stored values that make no sense to the part that restores itself from them: each is reported
// with its key and value and replaced by its default, and the game plays on.
#include <gtest/gtest.h>

#include <limits>

#include "economy/builder.h"
#include "frame/signals.h"
#include "support/full_house_store.h"
#include "support/main_scene_fixture.h"
#include "support/tutorial_done.h"
#include "tutorial/tutorial_manager.h"
#include "venue/collector.h"

namespace soiree {
namespace {

using testing_support::KeyOfPath;

class StoredValuesTest : public testing_support::MainSceneFixture {
protected:
    // Ends the game and leaves a store past the tutorial that holds `key` = `value` for the next.
    void StoreOnly(const std::string& key, int32_t value) {
        session.reset();
        store.DeleteAll();
        store.SetInt(testing_support::TutorialDoneKey(), 1);
        store.SetInt(key, value);
    }
};

TEST_F(StoredValuesTest, ABadValueIsLoggedWithItsKeyAndReplacedByItsDefault) {
    constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();
    constexpr int32_t kHighest = std::numeric_limits<int32_t>::max();
    const int32_t sitePrice = Find<Builder>("MainRoom/Sofa2/Site").buildMoneyCost;
    const std::string site = KeyOfPath("MainRoom/Sofa2/Site");
    struct Case {
        std::string key;
        int32_t value;
        int32_t replacement;
    };
    const Case cases[] = {
        {KeyOfPath("MainRoom/Sofa1"), -1000, 0},
        {KeyOfPath("MainRoom/Sofa2"), kHighest, 0},
        {KeyOfPath("MainRoom/Bar2"), 2, 0},
        {site, -1, sitePrice},
        {site, sitePrice + 1, sitePrice},
        {"Coins", kLowest, 0},
        {"Room1", 7, 0},
        {"Officer1", -3, 0},
        {KeyOfPath("Staff/Waiter1"), 5, 0},
        {"UpgradesUnlocks", 9, 0},
        {TutorialManager::GarbageTutorialKey, 2, 0},
        {"Sound", -1, 1},
    };
    for (const Case& c : cases) {
        StoreOnly(c.key, c.value);
        LogCapture log;  // after the last game ended: it hears the next one's start
        Boot();
        const std::string said = "holds " + std::to_string(c.value) + " under \"" + c.key + "\"";
        EXPECT_EQ(log.Count(LogLevel::Error, said), 1) << c.key << " = " << c.value;
        EXPECT_EQ(store.GetInt(c.key), c.replacement) << c.key << " = " << c.value;
    }
}

TEST_F(StoredValuesTest, TheReplacedValuesPlayAsTheirDefaults) {
    StoreOnly("Coins", std::numeric_limits<int32_t>::min());
    Boot();
    EXPECT_EQ(session->gameManager().PlayerCoins(), 0);
    session->signalBus().Fire(EarnMoneySignal{25});
    EXPECT_EQ(session->gameManager().PlayerCoins(), 25) << "earnings count from an empty wallet";

    StoreOnly(KeyOfPath("MainRoom/Sofa1"), -1000);
    Boot();
    EXPECT_FALSE(Find<Collector>("MainRoom/Sofa1").IsBuilded());
    EXPECT_TRUE(scene().FindByPath("MainRoom/Sofa1/Site")->activeInHierarchy()) << "its site can be paid";

    StoreOnly(KeyOfPath("MainRoom/Sofa2/Site"), -50);
    Boot();
    const Builder& site = Find<Builder>("MainRoom/Sofa2/Site");
    EXPECT_GT(site.buildMoneyCost, 0) << "the whole price is asked again";
    EXPECT_FALSE(site.IsBuilded());

    // Values in range are kept without a word.
    StoreOnly(KeyOfPath("MainRoom/Sofa2/Site"), 3);
    LogCapture quiet;
    Boot();
    EXPECT_EQ(Find<Builder>("MainRoom/Sofa2/Site").buildMoneyCost, 3);
    EXPECT_EQ(quiet.Count(LogLevel::Error, "under \""), 0);
}

}  // namespace
}  // namespace soiree
