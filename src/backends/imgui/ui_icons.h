#pragma once
// Small vector pictures in the UI's sprite set, named "icon-..." by an Image's sprite: a shoe for
// speed, a glass for drinks carried, a bag for rubbish, a tray for the waiter's stack, a bottle
// with a coin for the drink price and a cap for the caps; and the staff for hire: a waiter with a
// tray, a doorman at his door, a cap attendant holding out a cap, a cleaner with a broom. Drawn with
// ImGui's anti-aliased shapes in the image's colour, with white details, so they stay sharp at any
// size; inline in a label's text they take the label's colour and its dark outline.
//
// Ownership: stateless; draws into the caller's draw list. Main thread only.
#include <string_view>

#include <imgui.h>

namespace soiree {

enum class UiIcon { None, Shoe, Glass, Bag, Tray, Bottle, Cap, Waiter, Doorman, CapAttendant, Cleaner };

// The icon a sprite name asks for: "icon-shoe", "icon-glass", "icon-bag", "icon-tray",
// "icon-bottle", "icon-cap", "icon-waiter", "icon-doorman", "icon-cap-attendant", "icon-cleaner"
// (in any case). None for every other name.
UiIcon IconNamed(std::string_view sprite);

// Draws `icon` centred on `centre` within a square of half-side `radius`, in `ink` at `alpha`.
void DrawIcon(ImDrawList& list, UiIcon icon, ImVec2 centre, float radius, ImU32 ink, float alpha);

// Draws `icon` as text is drawn: ringed `outline` pixels wide in `rim`, then in `ink` (its alpha
// fades the whole icon), with details in `rim` on a light ink and white on a dark one.
void DrawOutlinedIcon(ImDrawList& list, UiIcon icon, ImVec2 centre, float radius, ImU32 ink, ImU32 rim,
                      float outline);

}  // namespace soiree
