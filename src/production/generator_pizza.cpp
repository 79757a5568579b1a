/*
 * Counts fixed steps while the counter is built and occupied, and turns them into pizzas placed by
 * the number already on the shelf. Awake gathers the shelf spots, works out the step interval and
 * restores the built state, all of which FixedUpdate relies on. The list of pizzas is the shared
 * state: CreateResource adds to it, DeleteResource takes from it, and its size decides whether
 * there is room.
 */
#include "production/generator_pizza.h"

#include <algorithm>

#include "frame/player_settings.h"
#include "platform/authored_json.h"
#include "platform/log.h"
#include "production/generator_collider_pizza.h"
#include "production/resource.h"
#include "production/resource_position.h"

namespace soiree {

void GeneratorPizza::Construct(const PlayerSettings&, KeyValueStore& store, Container& container) {
    _store = &store;
    _container = &container;
}

void GeneratorPizza::Awake() {
    for (ResourcePosition* spot : gameObject().GetComponentsInChildren<ResourcePosition>(true)) {
        // The order found here is the order in which each layer is filled.
        _resourseSpawnPositions.emplace_back(spot);
    }
    if (static_cast<int32_t>(_resourseSpawnPositions.size()) < floors) {
        // Reported once here; CreateResource repeats the test silently, so the log does not fill
        // up while someone stands in the zone.
        Log::Error(
            gameObject().Path() + ": GeneratorPizza has " + std::to_string(_resourseSpawnPositions.size()) +
            " shelf spots (ResourcePosition) for floors " + std::to_string(floors) + "; it makes nothing");
    }
    _generatorCollider = gameObject().GetComponentInChildren<GeneratorColliderPizza>(true);
    // The default rate of 0.5 gives 100 steps between pizzas.
    _compareValue = static_cast<int32_t>(static_cast<float>(kFixedStepsPerSecond) / resourceCountInSec);
    _buildKey = gameObject().InstanceKey();
    _isBuilded = RestoreStoredInt(*_store, _buildKey, 0, 0, 1, gameObject().Path() + ": GeneratorPizza") == 1;
    if (!_isBuilded)
        return;
    if (openObject)
        openObject->SetActive(false);
    if (view)
        view->SetActive(true);
}

bool GeneratorPizza::IsGenerate() const {
    return _generatorCollider && _generatorCollider->IsGenerate();
}

void GeneratorPizza::FixedUpdate() {
    if (!_isBuilded || !IsGenerate())
        return;
    _timer += 1;
    // With a full shelf the counter keeps rising and is not reset, so after a pizza is taken the
    // next one can come on the following occupied step.
    if (_timer < _compareValue || maxResourceCount <= static_cast<float>(_resources.size()))
        return;
    CreateResource();
    _timer = 0;
}

void GeneratorPizza::CreateResource() {
    // Keeps the index below in range: count % floors is less than floors, so there must be at
    // least that many spots.
    if (static_cast<int32_t>(_resourseSpawnPositions.size()) < floors)
        return;
    const auto count = static_cast<int32_t>(_resources.size());
    // With floors at 3 and 7 pizzas held, the next goes to spot 1 on layer 2, raised by 0.6 at the
    // default spacing.
    Transform& spot = _resourseSpawnPositions[static_cast<size_t>(count % floors)]->transform();
    const Vector3 position =
        spot.position() + Vector3(0.0f, changePerFloor * static_cast<float>(count / floors), 0.0f);
    // The spot gives only the position; the parent is the counter itself.
    _resources.emplace_back(Resource::Create(*_container, scene(), resource, &transform(), position, true));
}

// Changes the flag and the stored value but not the looks, which are left to the caller.
void GeneratorPizza::ToggleIsBuilded(bool toggle) {
    _isBuilded = toggle;
    _store->SetInt(_buildKey, toggle ? 1 : 0);
}

void GeneratorPizza::DeleteResource(const Resource& res) {
    // Matches by address, so a resource that is not on the shelf changes nothing. The object
    // itself is not destroyed here.
    std::erase_if(_resources, [&res](const Ref<Resource>& held) { return held.Get() == &res; });
}

namespace {
AuthoredJson DescribeCount(const GeneratorPizza& counter) {
    return counter.Resources().size();
}
}  // namespace

SOIREE_AUTHORED(GeneratorPizza, Field("resource", &GeneratorPizza::resource),
                Field("resourceCountInSec", &GeneratorPizza::resourceCountInSec, Positive),
                Field("maxResourceCount", &GeneratorPizza::maxResourceCount, NotNegative),
                Field("floors", &GeneratorPizza::floors, Positive),
                Field("changePerFloor", &GeneratorPizza::changePerFloor),
                Field("view", &GeneratorPizza::view), Field("openObject", &GeneratorPizza::openObject),
                Shown("IsBuilded", &GeneratorPizza::IsBuilded), Shown("count", &DescribeCount))

}  // namespace soiree
