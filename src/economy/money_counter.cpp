/*
 * Rewrites its label from each balance update and counts taps on itself; a reward goes out as an
 * earn signal, so the balance is not touched here.
 */
#include "economy/money_counter.h"

#include "economy/money_converter.h"
#include "frame/signals.h"
#include "platform/authoring.h"

namespace soiree {
namespace {

// Taps that earn the reward, and the reward.
constexpr int32_t kTapsPerReward = 5;
constexpr int32_t kTapReward = 5000;

}  // namespace

void MoneyCounter::Awake() {
    _text = gameObject().GetComponentInChildren<TextLabel>(true);
    _signalBus->Subscribe<MoneyUpdateSignal>(*this, &MoneyCounter::OnMoneyUpdate);
}

void MoneyCounter::OnMoneyUpdate(const MoneyUpdateSignal& signal) {
    if (_text)
        _text->SetText(MoneyConverter::MoneyConvertVoid(static_cast<float>(signal.MoneyCount)));
}

void MoneyCounter::OnPointerClick(const PointerEventData&) {
    ++_clickCount;
    // The first four taps leave 1 to 4 here; the fifth makes 5 > 4, and the reset starts the next
    // round from 0.
    if (_clickCount > kTapsPerReward - 1) {
        _clickCount = 0;
        _signalBus->Fire(EarnMoneySignal{kTapReward});
    }
}

SOIREE_AUTHORED(MoneyCounter, Field("_image", &MoneyCounter::_image),
                Shown("clickCount", &MoneyCounter::clickCount))

}  // namespace soiree
