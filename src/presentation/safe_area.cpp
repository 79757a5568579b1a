/*
 * Sets a RectTransform's anchors once from the screen's safe area.
 */
#include "presentation/safe_area.h"

#include "platform/authoring.h"
#include "platform/ui.h"

namespace soiree {

void SafeArea::Awake() {
    RectTransform* rect = gameObject().GetComponent<RectTransform>();
    if (rect == nullptr)
        return;
    const Screen& screen = Screen::Of(scene());
    const Vector2 size = screen.size();
    const Rect& area = screen.safeArea();
    // On a 1000 x 2000 screen with a safe area from (0, 100) to (1000, 1900), the anchors become
    // (0, 0.05) and (1, 0.95).
    rect->SetAnchors(area.min() / size, area.max() / size);
}

SOIREE_AUTHORED(SafeArea)

}  // namespace soiree
