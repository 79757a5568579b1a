#include "presentation/fit_inside_parent.h"

#include <algorithm>

#include "platform/authoring.h"
#include "platform/ui.h"

namespace soiree {

namespace {

// Below this a panel would be unreadable anyway; a parent with no room at all stops here.
constexpr float kSmallestScale = 0.05f;

// Smallest scale below 1 that keeps [pivot - low, pivot + high] within [start, end].
float RoomScale(float pivot, float low, float high, float start, float end) {
    float scale = 1.0f;
    if (low > 0.0f)
        scale = std::min(scale, (pivot - start) / low);
    if (high > 0.0f)
        scale = std::min(scale, (end - pivot) / high);
    return scale;
}

}  // namespace

void FitInsideParent::Fit() {
    const RectTransform* rect = gameObject().GetComponent<RectTransform>();
    const RectTransform* parent = rect != nullptr ? rect->parentRect() : nullptr;
    if (parent == nullptr)
        return;
    rect->Resolve();
    const Rect own = rect->rect();  // about the pivot, before this object's scale
    const Rect room = parent->rect();
    const Vector3 pivot = transform().localPosition();
    const float scale =
        std::min(RoomScale(pivot.x, -own.x, own.max().x, room.x + margin, room.max().x - margin),
                 RoomScale(pivot.y, -own.y, own.max().y, room.y + margin, room.max().y - margin));
    const float fitted = std::clamp(scale, kSmallestScale, 1.0f);
    const Vector3 wanted{fitted, fitted, 1.0f};
    if (transform().localScale() != wanted)
        transform().SetLocalScale(wanted);
}

SOIREE_AUTHORED(FitInsideParent, Field("margin", &FitInsideParent::margin, NotNegative))

}  // namespace soiree
