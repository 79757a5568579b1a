/*
 * Finds the notice by its path on every call and keeps no pointer to it, so a replaced scene
 * simply gets its own. Hiding only deactivates the object, and the next failure finds it and
 * reuses it.
 */
#include "app/shared/save_notice.h"

#include "platform/ui.h"

namespace soiree {
namespace {

constexpr Color kNoticeRed{1.0f, 0.35f, 0.3f, 1.0f};
constexpr float kNoticeHeight = 140.0f;  // canvas units, below the top edge

TextLabel* MakeNotice(Scene& scene) {
    GameObject* canvas = scene.FindByPath("UI/Canvas");
    if (canvas == nullptr)
        return nullptr;
    GameObject& object = scene.CreateObject("SaveNotice", &canvas->transform());
    RectTransform& rect = RectTransform::Ensure(object);
    // Anchored to both top corners, so the width follows the canvas: the -80 below leaves 40 units
    // free at each side.
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetAnchoredPosition({0.0f, -40.0f});
    rect.SetSizeDelta({-80.0f, kNoticeHeight});
    TextLabel& label = object.AddComponent<TextLabel>();
    label.color = kNoticeRed;
    label.raycastTarget = false;
    label.fontSize = 40.0f;
    return &label;
}

}  // namespace

void UpdateSaveNotice(Scene& scene, const ProgressSaver& saver) {
    GameObject* object = scene.FindByPath(kSaveNoticePath);
    if (!saver.failing()) {
        if (object != nullptr && object->activeSelf())
            object->SetActive(false);
        return;
    }
    TextLabel* label = object != nullptr ? object->GetComponent<TextLabel>() : MakeNotice(scene);
    // Without a canvas there is nowhere to show the notice; the next call tries again.
    if (label == nullptr)
        return;
    std::string text = "Your progress is not being saved: " + saver.lastError();
    // The text is set only when the error changes, not on every frame of a lasting failure.
    if (label->text() != text)
        label->SetText(std::move(text));
    label->gameObject().SetActive(true);
}

}  // namespace soiree
