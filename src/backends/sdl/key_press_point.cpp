/*
 * Starts from screen-based fallbacks and replaces them with the joystick's own rectangles as far
 * as the scene has them.
 */
#include "backends/sdl/key_press_point.h"

#include "platform/ui.h"
#include "platform/ui_screen.h"

namespace soiree::sdl {

Vector2 KeyPressPoint(const Scene& scene, float& reach) {
    const Screen* screen = scene.GetSystem<Screen>();
    const Vector2 size =
        screen != nullptr ? screen->size() : Vector2(kDefaultScreenWidth, kDefaultScreenHeight);
    // Fallback reach: a screen 1000 wide gives 120.
    reach = 0.12f * size.x;
    GameObject* joystick = scene.FindByPath(kJoystickPath);
    const RectTransform* area = joystick != nullptr ? joystick->GetComponent<RectTransform>() : nullptr;
    if (area == nullptr)
        return {size.x * 0.5f, size.y * 0.25f};
    const Rect touchArea = area->ScreenRect();
    const Transform& root = joystick->transform();
    if (root.childCount() > 0) {
        if (const auto* base = root.GetChild(0).gameObject().GetComponent<RectTransform>()) {
            const Rect baseRect = base->ScreenRect();
            // A base without width keeps the fallback, since a zero reach would leave every drag
            // on the press point. The reach taken here holds even when the touch area's centre is
            // returned below.
            if (baseRect.width > 0.0f)
                reach = baseRect.width * 0.5f;
            if (touchArea.Contains(baseRect.center()))
                return baseRect.center();
        }
    }
    return touchArea.center();
}

}  // namespace soiree::sdl
