#pragma once
// Small vector pictures in the UI's sprite set, named "icon-..." by an Image's sprite: a shoe for
// speed, a glass for drinks carried, a bag for rubbish, a tray for the waiter's stack, a bottle
// with a coin for the drink price and a cap for the caps. Drawn with ImGui's anti-aliased shapes in
// the image's colour, with white details, so they stay sharp at any size.
//
// Ownership: stateless; draws into the caller's draw list. Main thread only.
#include <string_view>

#include <imgui.h>

namespace soiree {

enum class UiIcon { None, Shoe, Glass, Bag, Tray, Bottle, Cap };

// The icon a sprite name asks for: "icon-shoe", "icon-glass", "icon-bag", "icon-tray",
// "icon-bottle", "icon-cap" (in any case). None for every other name.
UiIcon IconNamed(std::string_view sprite);

// Draws `icon` centred on `centre` within a square of half-side `radius`, in `ink` at `alpha`.
void DrawIcon(ImDrawList& list, UiIcon icon, ImVec2 centre, float radius, ImU32 ink, float alpha);

}  // namespace soiree
