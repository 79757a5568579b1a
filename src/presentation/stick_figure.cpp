/*
 * Translates what an Animator is playing into the small StickState that the pose code reads. Each
 * frame UpdateStickFigures finds a figure's animator and hands StickStateFor the figure's last
 * state, which is then replaced by the result. That last state matters only for staying seated;
 * the rest is read afresh from the animator. State names are matched by substring, so the order of
 * the tests in ActionNamed is part of the behaviour.
 */
#include "presentation/stick_figure.h"

#include <cctype>
#include <string>
#include "platform/authoring.h"

namespace soiree {

namespace {

bool NameHas(const std::string& lowerName, std::string_view word) {
    return lowerName.find(word) != std::string::npos;
}

// The first matching word wins: "SitToStand" gives StandUp because "stand" is tested before "sit",
// and "SeatedCheer" gives Sit, not Cheer. A new word has to be placed with such overlaps in mind.
StickAction ActionNamed(std::string name) {
    // std::tolower is undefined for negative values other than EOF, hence the detour through
    // unsigned char.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (NameHas(name, "stand"))
        return StickAction::StandUp;
    if (NameHas(name, "sit") || NameHas(name, "seat"))
        return StickAction::Sit;
    if (NameHas(name, "jump"))
        return StickAction::Jump;
    if (NameHas(name, "dance"))
        return StickAction::Dance;
    if (NameHas(name, "cheer") || NameHas(name, "cheal"))
        return StickAction::Cheer;
    if (NameHas(name, "wave"))
        return StickAction::Wave;
    if (NameHas(name, "point"))
        return StickAction::Point;
    if (NameHas(name, "run"))
        return StickAction::Run;
    if (NameHas(name, "walk"))
        return StickAction::Walk;
    return StickAction::Idle;
}

// The parameter is looked up first, so the animator is never asked for a bool its graph lacks.
bool ReadBool(const Animator& animator, std::string_view name) {
    const AnimatorGraph* graph = animator.graph();
    return graph != nullptr && graph->FindParameter(name) >= 0 && animator.GetBool(name);
}

int ReadInteger(const Animator& animator, std::string_view name) {
    const AnimatorGraph* graph = animator.graph();
    return graph != nullptr && graph->FindParameter(name) >= 0 ? animator.GetInteger(name) : 0;
}

const Animator* AnimatorOf(const GameObject& object) {
    if (const Animator* own = object.GetComponentInChildren<Animator>())
        return own;
    return object.GetComponentInParent<Animator>();
}

}  // namespace

StickState StickStateFor(const Animator& animator, const StickState& previous) {
    StickState state;
    state.action = animator.graph() != nullptr ? ActionNamed(animator.currentStateName()) : StickAction::Idle;
    state.time = animator.stateTime();
    // Garbage is tested first and so wins when both bools are set.
    if (ReadBool(animator, "Garbage")) {
        state.load = StickLoad::Garbage;
    } else if (ReadBool(animator, "Carry")) {
        state.load = StickLoad::Carry;
    }
    // Actions other than Dance all take "Pointing", but PoseStickFigure uses the variant just for
    // Dance and Point.
    state.variant = state.action == StickAction::Dance ? ReadInteger(animator, "Dance")
                                                       : ReadInteger(animator, "Pointing");
    const bool armsOnly = state.action == StickAction::Cheer || state.action == StickAction::Wave ||
                          state.action == StickAction::Point;
    // Seatedness is handed on from gesture to gesture: Sit, Cheer, Wave keeps the wave seated,
    // while Sit, Idle, Wave ends it at Idle and the wave is done standing.
    const bool wasSeated = previous.seated || previous.action == StickAction::Sit;
    state.seated = armsOnly && wasSeated;
    return state;
}

void UpdateStickFigures(const Scene& scene) {
    for (StickFigure* figure : scene.Active<StickFigure>()) {
        if (const Animator* animator = AnimatorOf(figure->gameObject())) {
            figure->state = StickStateFor(*animator, figure->state);
        }
    }
}

// A new Accessory needs a row here to have a name, and a case in AddAccessory to be drawn.
constexpr authored::ChoiceName<Accessory> kAccessoryNames[] = {{"none", Accessory::None},
                                                               {"cap", Accessory::Cap},
                                                               {"hat", Accessory::Hat},
                                                               {"bow", Accessory::Bow},
                                                               {"headphones", Accessory::Headphones},
                                                               {"crown", Accessory::Crown},
                                                               {"apron", Accessory::Apron},
                                                               {"bucket", Accessory::Bucket}};

SOIREE_AUTHORED(StickFigure, Field("bodyColor", &StickFigure::bodyColor),
                Field("headColor", &StickFigure::headColor),
                Choice("accessory", &StickFigure::accessory, kAccessoryNames),
                Field("accessoryColor", &StickFigure::accessoryColor),
                Field("height", &StickFigure::height, Positive))

}  // namespace soiree
