/*
 * Finds the image that shows the progress and projects a point above the staff member onto the
 * screen.
 */
#include "staff/staff_progress_bar.h"

namespace soiree::staff_progress_bar {

Image* FillImageOf(GameObject& bar) {
    for (Image* image : bar.GetComponentsInChildren<Image>(true)) {
        if (image->type == ImageType::Filled)
            return image;
    }
    return bar.GetComponent<Image>();
}

void PlaceAbove(Transform& bar, const Transform& staff, const Camera& camera) {
    const Vector3 above = staff.position() + Vector3(0.0f, kHeightAboveStaff, 0.0f);
    const Vector3 screen = camera.WorldToScreenPoint(above);
    // Only the projected x and y are used; the depth is replaced by 0.
    bar.SetPosition({screen.x, screen.y, 0.0f});
}

}  // namespace soiree::staff_progress_bar
