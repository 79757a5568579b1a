/*
 * Each earn signal starts a routine that resets the panel, writes the amount, starts the rise and
 * the fade together and hides the panel a second later. The routines share one panel and one
 * label, and the start position read on wake is the common point they return to.
 */
#include "economy/money_ui_fx.h"

#include "economy/money_converter.h"
#include "frame/signals.h"
#include "platform/authoring.h"
#include "platform/log.h"
#include "platform/tween.h"

namespace soiree {
namespace {

constexpr float kPopupSeconds = 1.0f;  // rise and fade
constexpr float kInstantFade = 0.00001f;

}  // namespace

void MoneyUIFX::Awake() {
    if (panel) {
        _panelRect = panel->GetComponent<RectTransform>();
        if (_panelRect) {
            _startPosition = _panelRect->anchoredPosition();
        } else {
            Log::Error("MoneyUIFX on " + gameObject().Path() + ": its panel " + panel->Path() +
                       " is not a UI element (it has no RectTransform); no popup is shown");
        }
    }
    _signalBus->Subscribe<EarnMoneySignal>(*this, &MoneyUIFX::OnMoneyEarn);
}

void MoneyUIFX::OnMoneyEarn(const EarnMoneySignal& signal) {
    ShowPopup(signal.MoneyCount);
}

Routine MoneyUIFX::ShowPopup(int32_t amount) {
    if (!panel || !_panelRect || !textMeshProUGUI)
        co_return;
    _panelRect->SetAnchoredPosition(_startPosition);
    // The previous popup left the label at alpha 0, so this near-instant fade makes it opaque
    // again before the new text shows.
    tween::Fade(*textMeshProUGUI, 1.0f, kInstantFade);
    std::string text = "+";
    text += MoneyConverter::MoneyConvertVoid(static_cast<float>(amount));
    text += "<sprite=0>";
    textMeshProUGUI->SetText(std::move(text));
    panel->SetActive(true);
    Transform& panelTransform = panel->transform();
    tween::MoveLocalY(panelTransform, panelTransform.localPosition().y + riseDistance, kPopupSeconds);
    tween::Fade(*textMeshProUGUI, 0.0f, kPopupSeconds);
    // This wait in milliseconds equals kPopupSeconds; change them together, or the panel hides
    // before or after its fade ends.
    co_await Delay(1000);
    // The panel may have been destroyed during the wait, so it is checked again.
    if (panel)
        panel->SetActive(false);
}

SOIREE_AUTHORED(MoneyUIFX, Field("textMeshProUGUI", &MoneyUIFX::textMeshProUGUI),
                Field("panel", &MoneyUIFX::panel), Field("riseDistance", &MoneyUIFX::riseDistance))

}  // namespace soiree
