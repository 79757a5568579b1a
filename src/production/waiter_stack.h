#pragma once
// What a bar and a placement need of a waiter they serve: which of the bar's two points it stands
// at, its carried stack, and ways to send it on: to a placement once the stack is full, back to its
// bar once it is empty, or to another placement once this one's table has enough drinks. The waiter
// implements it; until waiters exist, nothing in the shipped scene does, and the bars' waiter zones stay
// clear.
#include <cstdint>
#include <vector>

#include "platform/scene.h"

namespace soiree {

class ResourcePosition;

class WaiterStack : public Component {
public:
    // 0 for a waiter of the first point, 1 for the second.
    virtual int32_t OfficerInt() const = 0;
    // The waiter's carried items, bottom first, shared with the bar that appends to it.
    virtual std::vector<Ref<GameObject>>& Resources() = 0;
    // The two column bases of the waiter's stack.
    virtual const std::vector<Ref<ResourcePosition>>& BaseBlockPos() const = 0;
    // Sends the waiter on to a placement.
    virtual void OnCollectorChoose() = 0;
    // Whether the waiter was sent to the placement it stands at as a second choice; such a waiter
    // may fill the table to its last slot.
    virtual bool IsAnothercollector() const = 0;
    // Sends the waiter back to its bar (its stack is empty).
    virtual void OnGeneratorGo() = 0;
    // Tells the waiter it has reached the placement it was sent to.
    virtual void AchieveCollector() = 0;
};

}  // namespace soiree
