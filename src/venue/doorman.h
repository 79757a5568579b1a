#pragma once
// What the entrance needs of its doorman: whether he has been hired. The doorman (staff/doorman.h)
// implements it; a door whose doorman references are left empty lets in only the guests the
// avatar lets in.
#include "platform/scene.h"

namespace soiree {

class Doorman : public Component {
public:
    virtual bool IsUnlocked() const = 0;
};

}  // namespace soiree
