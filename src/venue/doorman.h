#pragma once
// What the entrance needs of its doorman: whether he has been hired. The doorman implements it;
// until staff exist nothing in the scene does, the door's doorman references stay empty and the
// avatar lets every guest in.
#include "platform/scene.h"

namespace soiree {

class Doorman : public Component {
public:
    virtual bool IsUnlocked() const = 0;
};

}  // namespace soiree
