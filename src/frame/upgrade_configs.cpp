/*
 * Resolves an upgrade kind to its authored table and its stored level through one static list of
 * rows. Each lookup by kind first finds the row, then reaches the table through the row's member
 * pointer or the level through its store key. A kind without a row is logged and gets a neutral
 * answer, so callers need no check of their own.
 */
#include "frame/upgrade_configs.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/log.h"
#include "platform/store.h"

namespace soiree {
namespace {

using Kind = UpgradeConfigs::Kind;

// Store keys and analytics names are persisted or sent outside the game: never rename them.
const std::array<Kind, 9> kKinds{{
    {UpgradeTypes::PlayerSpeed, &UpgradeConfigs::playerMoveSpeed, "playerMoveSpeed", "PlayerMoveSpeed",
     "PlayerMoveSpeedUprage"},
    {UpgradeTypes::PlayerStack, &UpgradeConfigs::playerStack, "playerStack", "PlayerStack",
     "PlayerStackUprage"},
    {UpgradeTypes::PlayerGarbageStack, &UpgradeConfigs::playerStackGarbage, "playerStackGarbage",
     "PlayerStackGarbage", "PlayerStackGarbageUprage"},
    {UpgradeTypes::OfficerSpeed, &UpgradeConfigs::officerSpeed, "officerSpeed", "OfficerSpeed",
     "OfficerSpeedUprage"},
    {UpgradeTypes::OfficerStack, &UpgradeConfigs::officerStack, "officerStack", "OfficerStack",
     "OfficerStackUprage"},
    {UpgradeTypes::GarbageOfficerSpeed, &UpgradeConfigs::officerGarbageSpeed, "officerGarbageSpeed",
     "OfficerGarbageSpeed", "OfficerGarbageSpeedUprage"},
    {UpgradeTypes::GarbageOfficerStack, &UpgradeConfigs::officerGarbageStack, "officerGarbageStack",
     "OfficerGarbageStack", "OfficerGarbageStackUprage"},
    {UpgradeTypes::DrinksValue, &UpgradeConfigs::generatorValue, "generatorValue", "GeneratorValue",
     "GeneratorValueUprage"},
    {UpgradeTypes::CapsValue, &UpgradeConfigs::capsValue, "capsValue", "CapsValue", "CapsValueUprage"},
}};

// Table and Current return references, so their fallbacks must outlive the call; locals would
// dangle.
const UpgradeConfigs::Items kNoItems;
const UpgradeConfigs::UpgradeItem kNeutralItem;

const Kind* KindOrLogError(UpgradeTypes type) {
    const Kind* kind = UpgradeConfigs::FindKind(type);
    if (kind == nullptr) {
        Log::Error("Wrong upgrade type! (" + std::to_string(static_cast<int32_t>(type)) + ")");
    }
    return kind;
}

}  // namespace

std::span<const Kind> UpgradeConfigs::Kinds() {
    return kKinds;
}

const Kind* UpgradeConfigs::FindKind(UpgradeTypes type) {
    auto found =
        std::find_if(kKinds.begin(), kKinds.end(), [type](const Kind& kind) { return kind.type == type; });
    // The pointer leads into the static array, so callers may keep it.
    return found == kKinds.end() ? nullptr : &*found;
}

const UpgradeConfigs::Items& UpgradeConfigs::Table(UpgradeTypes type) const {
    const Kind* kind = KindOrLogError(type);
    // The row holds a pointer to member, so the same static row picks the matching list out of
    // whichever configuration object this is.
    return kind == nullptr ? kNoItems : this->*(kind->table);
}

int32_t UpgradeConfigs::Level(UpgradeTypes type) const {
    const Kind* kind = KindOrLogError(type);
    // The stored number is returned as it stands, possibly negative or past the table's end; only
    // Current clamps it.
    return kind == nullptr ? 0 : PlayerStore().GetInt(kind->storeKey, 0);
}

void UpgradeConfigs::SetLevel(UpgradeTypes type, int32_t level) const {
    const Kind* kind = KindOrLogError(type);
    // No range check is made here, so callers decide how far a level may rise.
    if (kind != nullptr)
        PlayerStore().SetInt(kind->storeKey, level);
}

const UpgradeConfigs::UpgradeItem& UpgradeConfigs::Current(UpgradeTypes type) const {
    const Kind* kind = KindOrLogError(type);
    if (kind == nullptr)
        return kNeutralItem;
    const Items& items = this->*(kind->table);
    // This test must come before the clamp: an empty table would make the upper bound -1, below
    // the lower bound 0, which std::clamp does not allow.
    if (items.empty()) {
        Log::Error("Upgrade table " + std::string(kind->tableName) + " is empty");
        return kNeutralItem;
    }
    const int32_t level = PlayerStore().GetInt(kind->storeKey, 0);
    // With five entries the bounds are 0 and 4, so level 7 reads entry 4 and level -2 reads entry
    // 0. The size is cast to a signed type so that the comparison with a negative level works.
    const size_t index = std::clamp<int64_t>(level, 0, static_cast<int64_t>(items.size()) - 1);
    return items[index];
}

}  // namespace soiree
