#pragma once
// What a bar needs of a waiter it serves: which of the bar's two points it stands at, its carried
// stack, and a way to send it off once the stack is full. The waiter implements it; until waiters
// exist, nothing in the shipped scene does, and the bars' waiter zones stay clear.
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
};

}  // namespace soiree
