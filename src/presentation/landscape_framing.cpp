/*
 * Awake saves the camera's two authored offsets, and LateUpdate then writes both on every frame,
 * from the saved pair or the landscape pair. Because the write is unconditional, an offset set on
 * the camera by other code lasts only until the next LateUpdate here.
 */
#include "presentation/landscape_framing.h"

#include <string>

#include "platform/authoring.h"
#include "platform/cameras.h"
#include "platform/log.h"
#include "platform/ui_screen.h"

namespace soiree {

void LandscapeFraming::Awake() {
    _camera = gameObject().GetComponent<VirtualCamera>();
    if (!_camera) {
        Log::Error(gameObject().Path() + ": LandscapeFraming needs a VirtualCamera on its object");
        return;
    }
    _authoredFollowOffset = _camera->followOffset;
    _authoredLookAtOffset = _camera->lookAtOffset;
}

void LandscapeFraming::LateUpdate() {
    // Stays empty when Awake found no camera; the error was logged there, once.
    if (!_camera)
        return;
    const Screen& screen = Screen::Of(scene());
    // Being active in the hierarchy is what counts, so a room under a hidden parent is still
    // closed.
    const bool roomsOpen = (room && room->activeInHierarchy()) || (room2 && room2->activeInHierarchy());
    const bool wide = screen.width() > screen.height() && roomsOpen;
    _camera->followOffset = wide ? landscapeFollowOffset : _authoredFollowOffset;
    _camera->lookAtOffset = wide ? landscapeLookAtOffset : _authoredLookAtOffset;
}

SOIREE_AUTHORED(LandscapeFraming, Field("room", &LandscapeFraming::room),
                Field("room2", &LandscapeFraming::room2),
                Field("landscapeFollowOffset", &LandscapeFraming::landscapeFollowOffset),
                Field("landscapeLookAtOffset", &LandscapeFraming::landscapeLookAtOffset))

}  // namespace soiree
