#pragma once
// The purchase spot below a staff member: while the avatar stands on it and the staff member is
// not hired, the hire button is shown. The button is hidden on the spot's first frame.
#include "platform/physics.h"
#include "platform/scene.h"
#include "player/player.h"
#include "staff/cap_attendant.h"
#include "staff/cleaner.h"
#include "staff/doorman.h"
#include "staff/waiter.h"

namespace soiree {

// `Staff` is the staff kind; it tells whether its stored key holds a hire.
template <class Staff>
class StaffUnlockPoint : public Component {
public:
    Ref<GameObject> _officerButton;  // authored: the hire button's object

    void Awake() override { _officer = gameObject().template GetComponentInParent<Staff>(true); }
    void Start() override {
        if (_officerButton)
            _officerButton->SetActive(false);
    }
    void OnTriggerEnter(Collider& other) override { ShowButtonFor(other, true); }
    void OnTriggerExit(Collider& other) override { ShowButtonFor(other, false); }

private:
    void ShowButtonFor(const Collider& other, bool shown) {
        if (other.gameObject().GetComponent<Player>() == nullptr || !_officer || !_officerButton)
            return;
        if (_officer->UnlockerOfficer() != 1)
            _officerButton->SetActive(shown);
    }

    Ref<Staff> _officer;
};

class OfficerUnlockPoint final : public StaffUnlockPoint<Officer> {};
class OfficerType2UnlockPoint final : public StaffUnlockPoint<OfficerType2> {};
class OfficerType3UnlockPoint final : public StaffUnlockPoint<OfficerType3> {};
class OfficerType4UnlockPoint final : public StaffUnlockPoint<OfficerType4> {};

}  // namespace soiree
