#include "player/garbage_bag.h"

#include "platform/authoring.h"

namespace soiree {

Transform* GarbageBag::Marker(int32_t filled) const {
    switch (filled) {
        case 1: return pos1.Get();
        case 2: return pos2.Get();
        case 3: return pos3.Get();
        default: return nullptr;
    }
}

SOIREE_AUTHORED(GarbageBag, Field("pos1", &GarbageBag::pos1), Field("pos2", &GarbageBag::pos2),
                Field("pos3", &GarbageBag::pos3), Shown("FilledCounter", &GarbageBag::FilledCounter))
SOIREE_AUTHORED(GarbageResourcePosition)

}  // namespace soiree
