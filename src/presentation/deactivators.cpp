/*
 * Gives small hide and show calls that act on the object, its parent or its first child, with both
 * parent variants sharing one helper.
 */
#include "presentation/deactivators.h"

#include "platform/authoring.h"

namespace soiree {
namespace {

void HideParentOf(GameObject& object) {
    if (Transform* parent = object.transform().parent())
        parent->gameObject().SetActive(false);
}

}  // namespace

void AnimDeactiver::aDeactive() {
    gameObject().SetActive(false);
}

void AnimDeactiver::ParentDeactive() {
    HideParentOf(gameObject());
}

void ParentDeactiver::Awake() {
    // GetChild(0) needs a child to exist, so an object without children is left as it is.
    if (transform().childCount() > 0)
        transform().GetChild(0).gameObject().SetActive(true);
}

void ParentDeactiver::ParentDisabled() {
    HideParentOf(gameObject());
}

SOIREE_AUTHORED(AnimDeactiver)
SOIREE_AUTHORED(ParentDeactiver)

}  // namespace soiree
