#pragma once
// The occupancy label in the screen's corner: "taken/total" seats of the built placements, from
// the counts the guest flow director announces. It stays as authored until a placement with at
// least one seat is built; its first refresh shows the label's companion (the person icon) and
// switches on the label's animation, if it has one.
#include <cstdint>
#include <string>

#include "platform/scene.h"
#include "platform/signal_bus.h"
#include "platform/ui.h"

namespace soiree {

struct CurrentPeopleUpdateSignal;
struct MaxPeopleUpdateSignal;

class PeopleCounter : public Component {
public:
    void Construct(SignalBus& signalBus) { _signalBus = &signalBus; }
    void Awake() override;

    int32_t CurrentPeople() const { return _currentPeople; }
    int32_t MaxPeople() const { return _maxPeople; }
    std::string Text() const { return _text ? _text->text() : std::string(); }

private:
    void OnCurrentPeopleUpdate(const CurrentPeopleUpdateSignal& signal);
    void OnMaxPeopleUpdate(const MaxPeopleUpdateSignal& signal);
    void Refresh();

    SignalBus* _signalBus = nullptr;
    Ref<TextLabel> _text;
    int32_t _currentPeople = 0;
    int32_t _maxPeople = 0;
};

}  // namespace soiree
