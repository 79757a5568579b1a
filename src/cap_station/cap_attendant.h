#pragma once
// What the cap station's service zone needs of the cap attendant: whether he has been hired, and
// his progress bar. The attendant (OfficerType3) and his bar implement these; a zone whose
// attendant references are left empty is served by the avatar alone.
#include "platform/scene.h"

namespace soiree {

class CapAttendant : public Component {
public:
    virtual bool IsUnlocked() const = 0;
};

class CapAttendantProgressBar : public Component {
public:
    // Shows the bar with `fraction` (0 to 1) of it filled; callers hide it by deactivating its object.
    virtual void ChealProgress(float fraction) = 0;
};

}  // namespace soiree
