/*
 * Apply does all the work: its first run records the rectangle's own placement, and later runs
 * compare the screen's orientation with the one last written and write only on a change.
 */
#include "presentation/landscape_rect.h"

#include "platform/authoring.h"
#include "platform/ui.h"

namespace soiree {

LandscapeRect::Placement LandscapeRect::Read(const RectTransform& rect) {
    return {rect.anchorMin(), rect.anchorMax(), rect.pivot(), rect.anchoredPosition(), rect.sizeDelta()};
}

void LandscapeRect::Write(const Placement& placement, RectTransform& rect) {
    rect.SetAnchors(placement.anchorMin, placement.anchorMax);
    rect.SetPivot(placement.pivot);
    rect.SetSizeDelta(placement.sizeDelta);
    rect.SetAnchoredPosition(placement.anchoredPosition);
}

void LandscapeRect::Apply() {
    RectTransform* rect = gameObject().GetComponent<RectTransform>();
    if (rect == nullptr)
        return;
    // Recording has to come before the first Write, or the landscape values would be saved as the
    // portrait ones.
    if (!_recorded) {
        _portrait = Read(*rect);
        _recorded = true;
    }
    const Screen& screen = Screen::Of(scene());
    const bool landscape = screen.width() > screen.height();
    // `_landscape` starts false, so a portrait start writes nothing. Between turns the rectangle
    // is left untouched, but a turn overwrites all five values.
    if (landscape == _landscape)
        return;
    _landscape = landscape;
    Write(landscape ? Placement{anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta} : _portrait, *rect);
}

SOIREE_AUTHORED(LandscapeRect, Field("anchorMin", &LandscapeRect::anchorMin),
                Field("anchorMax", &LandscapeRect::anchorMax), Field("pivot", &LandscapeRect::pivot),
                Field("anchoredPosition", &LandscapeRect::anchoredPosition),
                Field("sizeDelta", &LandscapeRect::sizeDelta))

}  // namespace soiree
