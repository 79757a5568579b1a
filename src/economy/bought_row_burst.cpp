/*
 * Places the burst element on each UpgradeSignal. Awake subscribes only if Construct has already
 * supplied the bus, and Start records the authored position. OnUpgrade goes back to that position
 * first, so a hidden panel or an upgrade without a row leaves the burst there, and otherwise moves
 * it to the first matching row.
 */
#include "economy/bought_row_burst.h"

#include "economy/upgrade_button.h"
#include "frame/signals.h"
#include "platform/authoring.h"
#include "platform/log.h"

namespace soiree {

void BoughtRowBurst::Construct(SignalBus& signalBus) {
    _signalBus = &signalBus;
}

void BoughtRowBurst::Awake() {
    _rect = gameObject().GetComponent<RectTransform>();
    if (!_rect || !panel)
        Log::Error(gameObject().Path() +
                   ": BoughtRowBurst needs a RectTransform on its object and its panel");
    if (_signalBus)
        _signalBus->Subscribe<UpgradeSignal>(*this, &BoughtRowBurst::OnUpgrade);
}

void BoughtRowBurst::Start() {
    if (_rect)
        _authored = _rect->anchoredPosition();
}

void BoughtRowBurst::OnUpgrade(const UpgradeSignal& signal) {
    if (!_rect)
        return;
    _rect->SetAnchoredPosition(_authored);
    if (!panel || !panel->activeInHierarchy())
        return;
    for (const UpgradeButton* row : panel->GetComponentsInChildren<UpgradeButton>()) {
        const auto* rowRect = row->gameObject().GetComponent<RectTransform>();
        if (row->upgradeTypes != signal.UpgradeType || rowRect == nullptr)
            continue;
        // The burst comes out of its element's centre: put that centre on the row's.
        const Vector2 shift = rowRect->ScreenRect().center() - _rect->ScreenRect().center();
        // With the row's centre at (300, 500) and the burst's at (200, 800), the element moves by
        // (100, -300); z is unchanged.
        transform().SetPosition(transform().position() + Vector3(shift.x, shift.y, 0.0f));
        return;
    }
}

SOIREE_AUTHORED(BoughtRowBurst, Field("panel", &BoughtRowBurst::panel))

}  // namespace soiree
