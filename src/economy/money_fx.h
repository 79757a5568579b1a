#pragma once
// Holder of a money effect object and its label for the scene's designers; the game reads
// neither.
#include "platform/scene.h"
#include "platform/ui.h"

namespace soiree {

class MoneyFx : public Component {
public:
    Ref<GameObject> moneyFxObject;
    Ref<TextLabel> moneyText;

    const Ref<GameObject>& MoneyFxObject() const { return moneyFxObject; }
    const Ref<TextLabel>& MoneyText() const { return moneyText; }
};

}  // namespace soiree
