/*
 * Registers the two authored references under their field names; there is no behaviour here.
 */
#include "economy/money_fx.h"

#include "platform/authoring.h"
#include "platform/ui.h"

namespace soiree {

SOIREE_AUTHORED(MoneyFx, Field("moneyFxObject", &MoneyFx::moneyFxObject),
                Field("moneyText", &MoneyFx::moneyText))

}  // namespace soiree
