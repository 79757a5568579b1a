/*
 * Links a slider, an audio source and a label. Awake subscribes to the slider, Start copies the
 * music's volume into it, and later slider changes reach the music through change().
 */
#include "presentation/test_sc.h"

#include <charconv>

#include "platform/authoring.h"
#include "platform/log.h"

namespace soiree {
namespace {

// The shortest text that reads back as the same float ("1", "0.5", "0.25").
std::string ShortestText(float value) {
    char buffer[32];
    // to_chars writes no terminating zero, so the string's end is taken from result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

void TestSC::Awake() {
    if (!Music || !Sliderads || !ValueTExt) {
        Log::Error(gameObject().Path() + ": TestSC needs ValueTExt, Music and Sliderads");
        return;
    }
    Sliderads->AddListener([this](float) { change(); }, Watch());
}

void TestSC::Start() {
    if (!Music || !Sliderads)
        return;
    // Fills the label directly, without relying on SetValue to call change().
    ShowVolume();
    Sliderads->SetValue(Music->volume());
}

void TestSC::change() {
    if (!Music || !Sliderads)
        return;
    Music->SetVolume(Sliderads->value());
    ShowVolume();
}

// Music is not checked here; both callers do so first.
void TestSC::ShowVolume() {
    if (ValueTExt)
        ValueTExt->SetText(ShortestText(Music->volume()));
}

SOIREE_AUTHORED(TestSC, Field("ValueTExt", &TestSC::ValueTExt), Field("Music", &TestSC::Music),
                Field("Sliderads", &TestSC::Sliderads))

}  // namespace soiree
