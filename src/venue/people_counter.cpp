/*
 * Keeps the last free-seat and total-seat counts received over the signal bus and redraws the
 * label as "taken/total" whenever either arrives. The two handlers share one Refresh, so the order
 * of the signals does not matter. Construct has to run before Awake, which subscribes through the
 * bus pointer.
 */
#include "venue/people_counter.h"

#include "frame/signals.h"
#include "platform/animation.h"
#include "platform/authoring.h"
#include "platform/log.h"

namespace soiree {

void PeopleCounter::Awake() {
    _text = gameObject().GetComponent<TextLabel>();
    if (!_text)
        Log::Error(gameObject().Path() + ": PeopleCounter needs a TextLabel on its own object");
    _signalBus->Subscribe<CurrentPeopleUpdateSignal>(*this, &PeopleCounter::OnCurrentPeopleUpdate);
    _signalBus->Subscribe<MaxPeopleUpdateSignal>(*this, &PeopleCounter::OnMaxPeopleUpdate);
}

void PeopleCounter::OnCurrentPeopleUpdate(const CurrentPeopleUpdateSignal& signal) {
    _currentPeople = signal.CurrentPeopleCount;
    Refresh();
}

void PeopleCounter::OnMaxPeopleUpdate(const MaxPeopleUpdateSignal& signal) {
    _maxPeople = signal.MaxPeopleCount;
    Refresh();
}

// The current count holds free seats, so it is subtracted: 12 seats with 5 free read "7/12". A
// total below 1 leaves the authored text untouched.
void PeopleCounter::Refresh() {
    if (_maxPeople < 1 || !_text)
        return;
    // Taken or reserved seats over all seats.
    _text->SetText(std::to_string(_maxPeople - _currentPeople) + "/" + std::to_string(_maxPeople));
    // The companion is found by position, as the parent's first child, so the sibling order in the
    // scene matters.
    if (Transform* parent = transform().parent(); parent != nullptr && parent->childCount() > 0) {
        parent->GetChild(0).gameObject().SetActive(true);
    }
    if (Animator* animator = gameObject().GetComponentInParent<Animator>(true))
        animator->SetEnabled(true);
}

SOIREE_AUTHORED(PeopleCounter, Shown("CurrentPeople", &PeopleCounter::CurrentPeople),
                Shown("MaxPeople", &PeopleCounter::MaxPeople), Shown("text", &PeopleCounter::Text))

}  // namespace soiree
