#pragma once
// Builds the avatar: its body and trigger volume, its controls and animation, its model (tagged
// "Stickman") and its walking dust.
#include "content/game_content.h"
#include "platform/scene.h"

namespace soiree {

GameObject& BuildAvatar(Scene& scene, const GameContent& content);

}  // namespace soiree
