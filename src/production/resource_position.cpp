/*
 * Wakes a slot by hiding its first child; a slot without children is left as it is.
 */
#include "production/resource_position.h"

#include "platform/authoring.h"

namespace soiree {

void ResourcePosition::Awake() {
    if (transform().childCount() > 0)
        transform().GetChild(0).gameObject().SetActive(false);
}

SOIREE_AUTHORED(ResourcePosition, Shown("IsFilled", &ResourcePosition::IsFilled))
SOIREE_AUTHORED(ResourcePosition2)

}  // namespace soiree
