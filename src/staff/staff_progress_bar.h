#pragma once
// A progress bar over a staff member (the cap attendant serving, a cleaner unloading): a UI image
// whose filled child shows the progress, placed each fixed step at the screen point 2.1 units
// above the staff member among its ancestors. It hides itself on its first frame; callers hide it
// again by deactivating its object.
#include "platform/cameras.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace soiree {

namespace staff_progress_bar {

// Height above the staff member's origin the bar is drawn at.
constexpr float kHeightAboveStaff = 2.1f;

// The bar's filled image, or its own image when it has no filled one.
Image* FillImageOf(GameObject& bar);
// Puts `bar` at the screen point above `staff`.
void PlaceAbove(Transform& bar, const Transform& staff, const Camera& camera);

}  // namespace staff_progress_bar

// `Base` is the interface the bar's user reads it through; `Staff` the kind it follows.
template <class Base, class Staff>
class StaffProgressBar : public Base {
public:
    void Awake() override {
        _image = staff_progress_bar::FillImageOf(this->gameObject());
        _camera = this->scene().template FindObjectOfType<Camera>();
        _staff = this->gameObject().template GetComponentInParent<Staff>(true);
    }
    void Start() override { this->gameObject().SetActive(false); }
    void FixedUpdate() override { Place(); }

    // Shows the bar with `chealTime` (0 to 1) of it filled.
    void ShowProgress(float chealTime) {
        this->gameObject().SetActive(true);
        if (_image)
            _image->SetFillAmount(chealTime);
        Place();
    }
    float Fill() const { return _image ? _image->fillAmount() : 0.0f; }

private:
    void Place() {
        if (_staff && _camera)
            staff_progress_bar::PlaceAbove(this->transform(), _staff->transform(), *_camera);
    }

    Ref<Image> _image;
    Ref<Camera> _camera;
    Ref<Staff> _staff;
};

}  // namespace soiree
