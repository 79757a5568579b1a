#pragma once
// The upgrade tables: for each kind of upgrade an authored list of levels, and the current level
// of each kind kept in the player store. Consumers look the value of the current level up at the
// moment they need it, so a purchase takes effect at the next use without further wiring.
//
// The tables are loaded once from content/upgrade_configs.json and read-only afterwards. Levels
// live in the player store (PlayerStore()), not in the asset, so the level setters are const: a
// consumer holding a read-only asset can still buy a level. Setters write without saving; the
// store is saved at pause and quit. Main thread only.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "frame/upgrade_types.h"

namespace soiree {

class UpgradeConfigs {
public:
    // One level of a table.
    struct UpgradeItem {
        float upgradeValue = 0.0f;  // in effect while this level is current
        int32_t upgradeCost = 0;    // price of moving from this level to the next

        float UpgradeValue() const { return upgradeValue; }
        int32_t UpgradeCost() const { return upgradeCost; }
    };
    using Items = std::vector<UpgradeItem>;

    // Everything that belongs to one real kind: its table, the name of that table in the content
    // file, its store key and the analytics event sent when a level of it is bought.
    struct Kind {
        UpgradeTypes type;
        Items UpgradeConfigs::*table;
        std::string_view tableName;
        std::string_view storeKey;
        std::string_view analyticsName;
    };
    // The nine real kinds, in the order of the tables in the asset.
    static std::span<const Kind> Kinds();
    // The row of `type`, or null for None and for values outside the enumeration.
    static const Kind* FindKind(UpgradeTypes type);

    Items playerMoveSpeed;
    Items playerStack;
    Items playerStackGarbage;
    Items officerSpeed;
    Items officerStack;
    Items officerGarbageSpeed;
    Items officerGarbageStack;
    Items generatorValue;
    Items capsValue;

    const Items& PlayerMoveSpeed() const { return playerMoveSpeed; }
    const Items& PlayerStack() const { return playerStack; }
    const Items& PlayerStackGarbage() const { return playerStackGarbage; }
    const Items& OfficerSpeed() const { return officerSpeed; }
    const Items& OfficerStack() const { return officerStack; }
    const Items& OfficerGarbageSpeed() const { return officerGarbageSpeed; }
    const Items& OfficerGarbageStack() const { return officerGarbageStack; }
    const Items& GeneratorValue() const { return generatorValue; }
    const Items& CapsValue() const { return capsValue; }

    // Stored levels: the index of the current entry, 0 while the key is absent.
    int32_t PlayerMoveSpeedLevel() const { return Level(UpgradeTypes::PlayerSpeed); }
    int32_t PlayerStackLevel() const { return Level(UpgradeTypes::PlayerStack); }
    int32_t PlayerStackGarbageLevel() const { return Level(UpgradeTypes::PlayerGarbageStack); }
    int32_t OfficerSpeedLevel() const { return Level(UpgradeTypes::OfficerSpeed); }
    int32_t OfficerStackLevel() const { return Level(UpgradeTypes::OfficerStack); }
    int32_t OfficerGarbageSpeedLevel() const { return Level(UpgradeTypes::GarbageOfficerSpeed); }
    int32_t OfficerGarbageStackLevel() const { return Level(UpgradeTypes::GarbageOfficerStack); }
    int32_t GeneratorValueLevel() const { return Level(UpgradeTypes::DrinksValue); }
    int32_t CapsValueLevel() const { return Level(UpgradeTypes::CapsValue); }

    void SetPlayerMoveSpeedLevel(int32_t level) const { SetLevel(UpgradeTypes::PlayerSpeed, level); }
    void SetPlayerStackLevel(int32_t level) const { SetLevel(UpgradeTypes::PlayerStack, level); }
    void SetPlayerStackGarbageLevel(int32_t level) const {
        SetLevel(UpgradeTypes::PlayerGarbageStack, level);
    }
    void SetOfficerSpeedLevel(int32_t level) const { SetLevel(UpgradeTypes::OfficerSpeed, level); }
    void SetOfficerStackLevel(int32_t level) const { SetLevel(UpgradeTypes::OfficerStack, level); }
    void SetOfficerGarbageSpeedLevel(int32_t level) const {
        SetLevel(UpgradeTypes::GarbageOfficerSpeed, level);
    }
    void SetOfficerGarbageStackLevel(int32_t level) const {
        SetLevel(UpgradeTypes::GarbageOfficerStack, level);
    }
    void SetGeneratorValueLevel(int32_t level) const { SetLevel(UpgradeTypes::DrinksValue, level); }
    void SetCapsValueLevel(int32_t level) const { SetLevel(UpgradeTypes::CapsValue, level); }

    // Lookups by kind. For None or a value outside the enumeration each logs the error
    // "Wrong upgrade type!" and answers neutrally: an empty table, level 0, no store write, an
    // item of value 0 and cost 0.
    const Items& Table(UpgradeTypes type) const;
    int32_t Level(UpgradeTypes type) const;
    void SetLevel(UpgradeTypes type, int32_t level) const;
    // The entry of the current level. Room purchases raise the drinks level with no bound, so a
    // level past the last entry uses the last entry and a negative one the first. An empty table
    // (never loaded) logs an error and answers the neutral item.
    const UpgradeItem& Current(UpgradeTypes type) const;
    float CurrentValue(UpgradeTypes type) const { return Current(type).UpgradeValue(); }
};

}  // namespace soiree
