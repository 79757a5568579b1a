/*
 * Hides its panel on Start and replays the shared PopInRoomPanel animation on each activation,
 * passing its own chain and authored timings, so this panel's pop-in never stops one running on a
 * room 1 panel.
 */
#include "economy/unlock_room_panel2.h"

#include "economy/unlock_room_panel.h"
#include "platform/authoring.h"

namespace soiree {

void UnlockRoomPanel2::Start() {
    gameObject().SetActive(false);
}

void UnlockRoomPanel2::OnEnable() {
    PopInRoomPanel(gameObject(), _popIn, maxScale, endScale, maxScaleTime, endScaleTime);
}

SOIREE_AUTHORED(UnlockRoomPanel2, Field("maxScale", &UnlockRoomPanel2::maxScale, Positive),
                Field("endScale", &UnlockRoomPanel2::endScale, Positive),
                Field("maxScaleTime", &UnlockRoomPanel2::maxScaleTime, NotNegative),
                Field("endScaleTime", &UnlockRoomPanel2::endScaleTime, NotNegative))

}  // namespace soiree
