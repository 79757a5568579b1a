#include "economy/money_ui_fx.h"

#include "economy/money_converter.h"
#include "frame/signals.h"
#include "platform/tween.h"
#include "platform/authoring.h"

namespace soiree {
namespace {

constexpr float kRise = 2.0f;            // how far the panel rises, in its parent's units
constexpr float kPopupSeconds = 1.0f;    // rise and fade
constexpr float kInstantFade = 0.00001f;

}  // namespace

void MoneyUIFX::Awake() {
    if (panel) _vector3 = panel->transform().position();
    _signalBus->Subscribe<EarnMoneySignal>(*this, &MoneyUIFX::OnMoneyEarn);
}

void MoneyUIFX::OnMoneyEarn(const EarnMoneySignal& signal) { ShowPopup(signal.MoneyCount); }

Routine MoneyUIFX::ShowPopup(int32_t amount) {
    if (!panel || !textMeshProUGUI) co_return;
    Transform& panelTransform = panel->transform();
    panelTransform.SetPosition(_vector3);
    tween::Fade(*textMeshProUGUI, 1.0f, kInstantFade);
    std::string text = "+";
    text += MoneyConverter::MoneyConvertVoid(static_cast<float>(amount));
    text += "<sprite=0>";
    textMeshProUGUI->SetText(std::move(text));
    panel->SetActive(true);
    tween::MoveLocalY(panelTransform, panelTransform.localPosition().y + kRise, kPopupSeconds);
    tween::Fade(*textMeshProUGUI, 0.0f, kPopupSeconds);
    co_await Delay(1000);
    if (panel) panel->SetActive(false);
}

SOIREE_AUTHORED(MoneyUIFX, Field("textMeshProUGUI", &MoneyUIFX::textMeshProUGUI), Field("panel", &MoneyUIFX::panel))

}  // namespace soiree
