/*
 * Creates the items that bars, counters and other makers hand out, and switches their looks and
 * their readiness to be picked up. Create instantiates the template, starts the delayed
 * collectable switch and then records the components the item belongs to. Both toggles return at
 * once and take effect after a delay, so a caller cannot rely on the new state right away. For
 * garbage, Start shows a random variant and RespawnType goes back to the first, with RandomInt
 * linking the two.
 */
#include "production/resource.h"

#include "platform/authoring.h"
#include "platform/random.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "production/resource_position.h"

namespace soiree {
namespace {

// A banknote lies turned across the pile.
const Vector3 kMoneyRotation{0.0f, 90.0f, 0.0f};
constexpr float kMoneyTurnSeconds = 0.1f;

}  // namespace

Resource& Resource::Create(Container& container, Scene& scene, const Template& prefab, Transform* resParent,
                           const Vector3& pos, bool collectable, Component* generator, Component* collector,
                           Component* queueCollector) {
    GameObject& clone =
        container.Instantiate(scene, prefab, pos, Quaternion(1.0f, 0.0f, 0.0f, 0.0f), resParent);
    // The template must hold a Resource on its root, as the result is used without a test.
    Resource& resource = *clone.GetComponent<Resource>();
    // The flag changes only after kCollectableDelayMs; until then the clone keeps the value it
    // started with.
    resource.ToggleCollectable(collectable);
    if (resource.resourceType == ResourceTypes::Money) {
        tween::RotateLocal(clone.transform(), kMoneyRotation, kMoneyTurnSeconds);
    }
    // Set after instantiation, so code that runs inside Instantiate does not see these three yet.
    resource.Generator = generator;
    resource.Collector = collector;
    resource.QueueCollector = queueCollector;
    return resource;
}

void Resource::Awake() {
    _collider = gameObject().GetComponent<Collider>();
}

void Resource::Start() {
    if (resourceType != ResourceTypes::Garbage || Variants.empty())
        return;
    // The first variant is hidden before the draw, so that a draw of 0 shows it again; the other
    // way round it would end up hidden.
    if (Variants[0])
        Variants[0]->SetActive(false);
    RandomInt = RandomRange(0, static_cast<int32_t>(Variants.size()));
    if (Variants[static_cast<size_t>(RandomInt)])
        Variants[static_cast<size_t>(RandomInt)]->SetActive(true);
}

void Resource::ToggleCollectable(bool toggle) {
    SetCollectableLater(toggle);
}

void Resource::ToggleCollider(bool toggle) {
    SetColliderLater(toggle);
}

Routine Resource::SetCollectableLater(bool toggle) {
    co_await Delay(kCollectableDelayMs);
    _isCollectable = toggle;
}

// The collider is tested after the wait, so what counts is whether it is there at that moment.
Routine Resource::SetColliderLater(bool toggle) {
    co_await Delay(kColliderDelayMs);
    if (_collider)
        _collider->SetEnabled(toggle);
}

void Resource::RespawnType() {
    if (Variants.empty())
        return;
    // A negative number becomes huge in the cast, so it falls back to 0 like one past the end.
    // With 3 variants, 2 stays 2, while -1 and 3 both give 0.
    const size_t drawn =
        static_cast<size_t>(RandomInt) < Variants.size() ? static_cast<size_t>(RandomInt) : 0;
    if (Variants[drawn])
        Variants[drawn]->SetActive(false);
    // Comes after the hiding step, so the first variant ends up shown even if it was the one
    // drawn.
    if (Variants[0])
        Variants[0]->SetActive(true);
}

void Resource::Jija() {
    if (jija)
        jija->SetActive(false);
}

void Resource::GarbageOffImage() {
    // Hides the object holding the image, not the resource, which stays active.
    if (Image* image = gameObject().GetComponentInChildren<Image>())
        image->gameObject().SetActive(false);
}

// Pairs each authored name with its type; a type without an entry here has no name to be chosen
// by.
constexpr authored::ChoiceName<ResourceTypes> kResourceTypeNames[] = {{"None", ResourceTypes::None},
                                                                      {"Money", ResourceTypes::Money},
                                                                      {"Glass", ResourceTypes::Glass},
                                                                      {"Garbage", ResourceTypes::Garbage}};

SOIREE_AUTHORED(Resource, Choice("resourceType", &Resource::resourceType, kResourceTypeNames),
                Field("resourceValue", &Resource::resourceValue), Field("jija", &Resource::jija),
                Field("Variants", &Resource::Variants), Shown("IsCollectable", &Resource::IsCollectable),
                Shown("RandomInt", &Resource::RandomInt))

}  // namespace soiree
