/*
 * Entering sets the flag and the craft pose and leaving clears both, with no test for standing
 * still as in GeneratorCollider.
 */
#include "production/generator_collider_pizza.h"

#include "platform/authoring.h"
#include "player/player_animation_controller.h"

namespace soiree {

void GeneratorColliderPizza::OnTriggerEnter(Collider& other) {
    auto* animation = other.gameObject().GetComponent<PlayerAnimationController>();
    if (animation == nullptr)
        return;
    _isGenerate = true;
    animation->SetCraft(true);
}

void GeneratorColliderPizza::OnTriggerExit(Collider& other) {
    auto* animation = other.gameObject().GetComponent<PlayerAnimationController>();
    if (animation == nullptr)
        return;
    // GeneratorPizza reads this on its next fixed step and stops counting, but keeps the steps
    // counted so far.
    _isGenerate = false;
    animation->SetCraft(false);
}

SOIREE_AUTHORED(GeneratorColliderPizza, Shown("IsGenerate", &GeneratorColliderPizza::IsGenerate))

}  // namespace soiree
