/*
 * Divides the safe area's corners by the screen size and uses the results as anchors, writing them
 * only when they differ.
 */
#include "presentation/safe_area.h"

#include "platform/authoring.h"
#include "platform/ui.h"

namespace soiree {

void SafeArea::Fit() {
    RectTransform* rect = gameObject().GetComponent<RectTransform>();
    if (rect == nullptr)
        return;
    const Screen& screen = Screen::Of(scene());
    const Vector2 size = screen.size();
    const Rect& area = screen.safeArea();
    // On a screen 2000 high with a safe area from 100 to 1900, the vertical anchors become 0.05
    // and 0.95.
    const Vector2 min = area.min() / size;
    const Vector2 max = area.max() / size;
    if (rect->anchorMin() != min || rect->anchorMax() != max)
        rect->SetAnchors(min, max);
}

SOIREE_AUTHORED(SafeArea)

}  // namespace soiree
