#pragma once
// Avatar settings, authored in content/player_settings.json. Only the rotation speed drives play;
// the avatar's speed and carry limit come from the upgrade tables, so the other two fields are
// kept for the content format alone. Read-only to the game once loaded.
#include <cstdint>

namespace soiree {

class PlayerSettings {
public:
    float rotationSpeed = 10.0f;
    float moveSpeed = 10.0f;
    int32_t maxResourcestoCollect = 15;

    float RotationSpeed() const { return rotationSpeed; }
    float MoveSpeed() const { return moveSpeed; }
    int32_t MaxResourcesToCollect() const { return maxResourcestoCollect; }
};

}  // namespace soiree
