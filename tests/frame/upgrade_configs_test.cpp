/*
 * Checks that each upgrade kind ties together its own value table, store key, analytics name and
 * typed accessors. The fixture fills the tables with values that differ by kind and level, and
 * keeps levels in a memory store that the configs reach through the runtime. The tests then go
 * through the typed accessors and the lookups by kind and expect the same entry from both. The
 * rest covers the edges: no stored level, levels outside the table, unknown kinds and an empty
 * table.
 */
#include "frame/upgrade_configs.h"

#include <gtest/gtest.h>

#include "platform/game_runtime.h"
#include "platform/log.h"
#include "platform/memory_store.h"
#include "platform/store.h"

namespace soiree {
namespace {

using Items = UpgradeConfigs::Items;

// Each kind gets a table whose values tell the kinds apart: kind k, level l has value 10k + l.
class UpgradeConfigsTest : public testing::Test {
protected:
    UpgradeConfigsTest() {
        float kindNumber = 1;
        // Walks the kinds through their table member pointers, so a newly added kind is filled
        // without a change here. The first kind gets the values 10, 11, 12 and the second 20, 21,
        // 22; the costs are 100, 200, 300 for every kind.
        for (const UpgradeConfigs::Kind& kind : UpgradeConfigs::Kinds()) {
            Items& items = configs.*(kind.table);
            for (int level = 0; level < 3; ++level) {
                items.push_back({10 * kindNumber + level, 100 * (level + 1)});
            }
            ++kindNumber;
        }
    }

    // Declared before runtime, which is given its address.
    MemoryStore store;
    GameRuntime runtime{{.store = &store}};
    UpgradeConfigs configs;
};

// What the rest of the game and the saved games rely on for each kind.
struct KindExpectation {
    UpgradeTypes type;
    const char* storeKey;
    const char* analyticsName;
    // Member function pointers let one loop run the same checks on every kind's differently named
    // accessors.
    const Items& (UpgradeConfigs::*table)() const;
    int32_t (UpgradeConfigs::*level)() const;
    void (UpgradeConfigs::*setLevel)(int32_t) const;
};

// The strings are compared exactly as spelled, "Uprage" included. Store keys do not always follow
// the enumerator: DrinksValue is kept under "GeneratorValue" and GarbageOfficerSpeed under
// "OfficerGarbageSpeed". Changing a store key would leave levels saved under the old one unread.
const KindExpectation kKindExpectations[] = {
    {UpgradeTypes::PlayerSpeed, "PlayerMoveSpeed", "PlayerMoveSpeedUprage", &UpgradeConfigs::PlayerMoveSpeed,
     &UpgradeConfigs::PlayerMoveSpeedLevel, &UpgradeConfigs::SetPlayerMoveSpeedLevel},
    {UpgradeTypes::PlayerStack, "PlayerStack", "PlayerStackUprage", &UpgradeConfigs::PlayerStack,
     &UpgradeConfigs::PlayerStackLevel, &UpgradeConfigs::SetPlayerStackLevel},
    {UpgradeTypes::PlayerGarbageStack, "PlayerStackGarbage", "PlayerStackGarbageUprage",
     &UpgradeConfigs::PlayerStackGarbage, &UpgradeConfigs::PlayerStackGarbageLevel,
     &UpgradeConfigs::SetPlayerStackGarbageLevel},
    {UpgradeTypes::OfficerSpeed, "OfficerSpeed", "OfficerSpeedUprage", &UpgradeConfigs::OfficerSpeed,
     &UpgradeConfigs::OfficerSpeedLevel, &UpgradeConfigs::SetOfficerSpeedLevel},
    {UpgradeTypes::OfficerStack, "OfficerStack", "OfficerStackUprage", &UpgradeConfigs::OfficerStack,
     &UpgradeConfigs::OfficerStackLevel, &UpgradeConfigs::SetOfficerStackLevel},
    {UpgradeTypes::GarbageOfficerSpeed, "OfficerGarbageSpeed", "OfficerGarbageSpeedUprage",
     &UpgradeConfigs::OfficerGarbageSpeed, &UpgradeConfigs::OfficerGarbageSpeedLevel,
     &UpgradeConfigs::SetOfficerGarbageSpeedLevel},
    {UpgradeTypes::GarbageOfficerStack, "OfficerGarbageStack", "OfficerGarbageStackUprage",
     &UpgradeConfigs::OfficerGarbageStack, &UpgradeConfigs::OfficerGarbageStackLevel,
     &UpgradeConfigs::SetOfficerGarbageStackLevel},
    {UpgradeTypes::DrinksValue, "GeneratorValue", "GeneratorValueUprage", &UpgradeConfigs::GeneratorValue,
     &UpgradeConfigs::GeneratorValueLevel, &UpgradeConfigs::SetGeneratorValueLevel},
    {UpgradeTypes::CapsValue, "CapsValue", "CapsValueUprage", &UpgradeConfigs::CapsValue,
     &UpgradeConfigs::CapsValueLevel, &UpgradeConfigs::SetCapsValueLevel},
};

TEST_F(UpgradeConfigsTest, WithNoStoredLevelsEveryKindUsesItsFirstEntry) {
    for (const KindExpectation& kind : kKindExpectations) {
        SCOPED_TRACE(kind.storeKey);
        EXPECT_EQ((configs.*kind.level)(), 0);
        EXPECT_EQ(configs.Level(kind.type), 0);
        // Compares addresses, so Current must return the table's own entry and not an equal copy.
        EXPECT_EQ(&configs.Current(kind.type), &(configs.*kind.table)().front());
    }
    // Looking levels up must not write defaults into the store.
    EXPECT_TRUE(store.Entries().empty());
}

TEST_F(UpgradeConfigsTest, EachKindReadsItsOwnTableAndWritesItsOwnStoreKey) {
    // A kind added without a row in the expectations fails here instead of going untested.
    ASSERT_EQ(UpgradeConfigs::Kinds().size(), std::size(kKindExpectations));
    for (const KindExpectation& kind : kKindExpectations) {
        SCOPED_TRACE(kind.storeKey);
        const Items& table = (configs.*kind.table)();
        EXPECT_EQ(&configs.Table(kind.type), &table);
        const UpgradeConfigs::Kind* row = UpgradeConfigs::FindKind(kind.type);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->storeKey, kind.storeKey);
        EXPECT_EQ(row->analyticsName, kind.analyticsName);

        (configs.*kind.setLevel)(2);
        // The default of -1 tells a missing key from a stored level.
        EXPECT_EQ(store.GetInt(kind.storeKey, -1), 2);
        EXPECT_EQ((configs.*kind.level)(), 2);
        EXPECT_EQ(configs.CurrentValue(kind.type), table[2].UpgradeValue());

        // Now the other way round: set by kind, read through the typed accessor. Level 1 differs
        // from the 2 stored above, so a SetLevel that did nothing would show.
        configs.SetLevel(kind.type, 1);
        EXPECT_EQ((configs.*kind.level)(), 1);
        EXPECT_EQ(configs.Current(kind.type).UpgradeCost(), table[1].UpgradeCost());
    }
    // As many entries as kinds: no two kinds share a key, and no setter wrote a second one.
    EXPECT_EQ(store.Entries().size(), std::size(kKindExpectations));
}

TEST_F(UpgradeConfigsTest, LevelsAreReadFromTheStoreAtEachLookup) {
    // Written past the configs on purpose. The second change must show as well, which rules out a
    // level remembered from the first lookup.
    store.SetInt("GeneratorValue", 1);
    EXPECT_EQ(configs.CurrentValue(UpgradeTypes::DrinksValue), configs.GeneratorValue()[1].UpgradeValue());
    store.SetInt("GeneratorValue", 2);
    EXPECT_EQ(configs.CurrentValue(UpgradeTypes::DrinksValue), configs.GeneratorValue()[2].UpgradeValue());
}

TEST_F(UpgradeConfigsTest, LevelsOutsideTheTableUseTheNearestEnd) {
    const Items& drinks = configs.GeneratorValue();
    // The tables have three entries, so 2 is the last valid level and 3 the first one past the
    // end.
    for (int32_t level : {3, 4, INT32_MAX}) {
        configs.SetGeneratorValueLevel(level);
        EXPECT_EQ(&configs.Current(UpgradeTypes::DrinksValue), &drinks.back()) << "level " << level;
        EXPECT_EQ(configs.GeneratorValueLevel(), level) << "the stored level itself is kept";
    }
    // Negative levels go to the first entry; INT32_MIN is the far end of that range.
    for (int32_t level : {-1, INT32_MIN}) {
        configs.SetGeneratorValueLevel(level);
        EXPECT_EQ(&configs.Current(UpgradeTypes::DrinksValue), &drinks.front()) << "level " << level;
    }
}

TEST_F(UpgradeConfigsTest, NoneAndUnknownKindsLogAnErrorAndAnswerNeutrally) {
    for (UpgradeTypes type :
         {UpgradeTypes::None, static_cast<UpgradeTypes>(42), static_cast<UpgradeTypes>(-1)}) {
        SCOPED_TRACE(static_cast<int32_t>(type));
        LogCapture log;
        EXPECT_EQ(UpgradeConfigs::FindKind(type), nullptr);
        EXPECT_TRUE(configs.Table(type).empty());
        EXPECT_EQ(configs.Level(type), 0);
        configs.SetLevel(type, 3);
        EXPECT_EQ(configs.Current(type).UpgradeValue(), 0.0f);
        EXPECT_EQ(configs.Current(type).UpgradeCost(), 0);
        EXPECT_EQ(configs.CurrentValue(type), 0.0f);
        // Table, Level, SetLevel and CurrentValue account for one message each and the two Current
        // calls for two more, six in all; FindKind answers null without logging.
        EXPECT_EQ(log.Count(LogLevel::Error, "Wrong upgrade type!"), 6);
    }
    // The SetLevel calls above must not have created a key for a kind that does not exist.
    EXPECT_TRUE(store.Entries().empty());
}

TEST_F(UpgradeConfigsTest, AnEmptyTableLogsAnErrorAndAnswersTheNeutralItem) {
    configs.capsValue.clear();
    LogCapture log;
    EXPECT_EQ(configs.Current(UpgradeTypes::CapsValue).UpgradeCost(), 0);
    EXPECT_EQ(configs.CurrentValue(UpgradeTypes::CapsValue), 0.0f);
    // One error for each of the two lookups, naming the empty table.
    EXPECT_EQ(log.Count(LogLevel::Error, "capsValue"), 2);
}

}  // namespace
}  // namespace soiree
