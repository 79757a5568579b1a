#pragma once
// Bursts on the screen: a ParticleEffect whose object is a UI element (it has a RectTransform on a
// canvas) is drawn over the whole UI, thrown out from its element's centre and sized by its
// element's height, instead of in the world, so a purchase made in a panel that covers the house
// still shows its confetti. The confetti and sparkle styles have screen looks; the others draw
// nothing here. Like the world's particles, every particle is a closed-form function of the
// effect's pattern, its index and the time since the play.
//
// Ownership: reads the scene, appends to the caller's list. Main thread only.
#include <vector>

#include "backends/imgui/ui_draw_list.h"
#include "platform/audio.h"

namespace soiree::ui_draw {

// Appends the screen particles of every playing UI effect of `scene` to `commands`.
void AppendUiParticles(const Scene& scene, std::vector<UiCommand>& commands);

}  // namespace soiree::ui_draw
