#pragma once
// The notice that tells the player their progress is not being saved: a red label across the top
// of the game's canvas (UI/Canvas/SaveNotice), shown while the saver's last save failed and hidden
// once a save works again. It lets pointers through, so the game stays playable meanwhile.
//
// Call once per frame after the game's frame, outside any callback. The label is made on the first
// failure and owned by the scene.
#include "platform/progress_saver.h"
#include "platform/scene.h"

namespace soiree {

inline constexpr const char* kSaveNoticePath = "UI/Canvas/SaveNotice";

void UpdateSaveNotice(Scene& scene, const ProgressSaver& saver);

}  // namespace soiree
