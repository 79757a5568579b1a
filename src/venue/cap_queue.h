#pragma once
// What the guest flow director needs of the cap station: whether it is built, how full its queue
// is, and a way to hand it a guest with the seat reserved for later. The cap station implements
// it; until the station exists nothing in the scene does, and every guest goes straight to a seat.
#include <cstddef>

#include "platform/scene.h"

namespace soiree {

class Seat;
class Stickman;

class CapQueue : public Component {
public:
    virtual bool IsBuilded() const = 0;
    // Guests in the cap queue, and the queue's places.
    virtual size_t QueueLength() const = 0;
    virtual size_t QueuePlaceCount() const = 0;
    // Takes the guest into the cap queue; `seat` stays reserved for it.
    virtual void AddStickmanToQueue(Seat& seat, Stickman& stickman) = 0;
};

}  // namespace soiree
