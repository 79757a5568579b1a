/*
 * Builds each clip as floating-point samples from a formula of time and turns them into 16-bit
 * samples at the very end. SynthesizeClip picks Music or Effect by name; both hand a per-sample
 * function to Render, which calls it in rising time order and fades the ends. That order matters,
 * because the noise source and the running low-pass filters carry state from one sample to the
 * next. Glide, Decay and NoteFrequency supply the pitch and loudness curves those functions
 * combine.
 */
#include "backends/sdl/clip_synth.h"

#include <algorithm>
#include <cmath>

namespace soiree::sdl {

namespace {

constexpr float kTwoPi = 6.283185307f;
constexpr float kRate = static_cast<float>(kClipSampleRate);

// A private noise source, so synthesising sounds never draws from the game's seeded sequence.
class Noise {
public:
    // Advances a linear congruential generator, relying on unsigned wrap-around at 32 bits. The
    // low 8 bits are dropped because the remaining 24 fit a float exactly, so the result stays in
    // [-1, 1).
    float Next() {
        _state = _state * 1664525u + 1013904223u;
        return static_cast<float>(_state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }

private:
    // The fixed start value gives every new Noise the same sequence, so a clip comes out the same
    // each time it is made.
    uint32_t _state = 0x5eed1234u;
};

// Fills `seconds` of sound from `sample(t)` and applies a short fade at both ends against clicks.
// A template, so each clip's sample formula is compiled into the loop rather than called per sample.
template <class Sample>
std::vector<float> Render(float seconds, Sample&& sample) {
    // The fraction is cut off: 0.5 s gives 22050 samples.
    const auto count = static_cast<size_t>(seconds * kRate);
    std::vector<float> out(count);
    for (size_t i = 0; i < count; ++i) out[i] = sample(static_cast<float>(i) / kRate);
    // 0.004 s is 176 samples. The cap at half the clip keeps the two ramps from overlapping, and a
    // clip of 0 or 1 samples gets no fade, so the division below never sees zero.
    const size_t fade = std::min<size_t>(count / 2, static_cast<size_t>(0.004f * kRate));
    for (size_t i = 0; i < fade; ++i) {
        // Starts at 0, so the first and last samples are silent and a looped clip meets itself at
        // zero.
        const float gain = static_cast<float>(i) / static_cast<float>(fade);
        out[i] *= gain;
        out[count - 1 - i] *= gain;
    }
    return out;
}

float Decay(float t, float rate) { return std::exp(-t * rate); }

// A pitched blip whose frequency glides from `from` to `to` Hz.
float Glide(float t, float seconds, float from, float to) {
    // The frequency follows from * exp(k * t), and the phase is its integral; multiplying the
    // current frequency by t would bend the pitch wrongly. For 1800 to 900 Hz in 0.06 s, k is
    // about -11.55 and the glide covers about 77.9 cycles. Both frequencies must be positive. Past
    // `seconds` the pitch keeps gliding at the same rate.
    const float k = std::log(to / from) / seconds;
    // With equal frequencies k is 0 and the integral would divide by zero, so a steady tone is
    // used.
    const float phase = std::abs(k) < 1e-6f ? from * t : from * (std::exp(k * t) - 1.0f) / k;
    return std::sin(kTwoPi * phase);
}

// Twelve semitones double the frequency: -21 gives 440 * 2^-1.75, about 130.8 Hz.
float NoteFrequency(int semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f); }

std::vector<float> Music() {
    // I - vi - IV - V in C major, two bars each, with a bass, an arpeggio and a soft beat.
    constexpr float kBeat = 60.0f / 112.0f;
    const int roots[4] = {-21, -12, -16, -14};  // C3, A3, F3, G3 relative to A4
    const int chords[4][3] = {{3, 7, 10}, {0, 3, 7}, {-4, 0, 3}, {-2, 2, 5}};
    // Worked out before the loop, so the power function runs 16 times rather than for every
    // sample.
    float rootFrequencies[4], arpFrequencies[4][3];
    for (int chord = 0; chord < 4; ++chord) {
        rootFrequencies[chord] = NoteFrequency(roots[chord]);
        // The 12 lifts the arpeggio an octave above the table: 3 becomes 15, about 1046.5 Hz.
        for (int note = 0; note < 3; ++note) arpFrequencies[chord][note] = NoteFrequency(chords[chord][note] + 12);
    }
    Noise noise;
    return Render(kMusicLoopSeconds, [&](float t) {
        // At t = 10 s, with beats of about 0.536 s, this is beat 18, so the chord index is 18 / 8
        // = 2; the eighth-note step is 37, which plays note 37 % 3 = 1.
        const int beat = static_cast<int>(t / kBeat);
        const float inBeat = t - static_cast<float>(beat) * kBeat;
        // The remainder keeps the index within the tables even if rounding puts the last sample on
        // beat 32.
        const int chord = (beat / 8) % 4;
        // The sine runs on absolute time while only the envelope restarts with each beat, so the
        // wave is not reset on every beat within a chord.
        const float bass = 0.22f * std::sin(kTwoPi * rootFrequencies[chord] * t) * Decay(inBeat, 3.0f);
        const float eighth = kBeat * 0.5f;
        const int step = static_cast<int>(t / eighth);
        const float inStep = t - static_cast<float>(step) * eighth;
        const float arpTone = std::sin(kTwoPi * arpFrequencies[chord][step % 3] * t);
        // The sign of the sine makes a square wave, which dies away faster than the plain sine
        // under it and so gives each note a brighter start.
        const float arp = 0.12f * (arpTone > 0.0f ? 1.0f : -1.0f) * 0.35f * Decay(inStep, 9.0f) +
                          0.1f * arpTone * Decay(inStep, 6.0f);
        const float kick = beat % 2 == 0 ? 0.3f * Glide(inBeat, 0.15f, 120.0f, 45.0f) * Decay(inBeat, 18.0f) : 0.0f;
        const float hat = 0.05f * noise.Next() * Decay(inStep, 60.0f);
        // The parts' peaks add up to at most about 0.71, so the clamp in SynthesizeClip never cuts
        // the music.
        return bass + arp + kick + hat;
    });
}

std::vector<float> Effect(std::string_view name) {
    Noise noise;
    if (name == "click") {
        return Render(0.06f, [&](float t) { return 0.6f * Glide(t, 0.06f, 1800.0f, 900.0f) * Decay(t, 70.0f); });
    }
    if (name == "coin") {
        const float b5 = NoteFrequency(14), e6 = NoteFrequency(19);
        return Render(0.35f, [&](float t) {
            const float f = t < 0.07f ? b5 : e6;
            // Time since the current note began, so the second note is struck afresh instead of
            // continuing the first one's decay.
            const float local = t < 0.07f ? t : t - 0.07f;
            return 0.45f * std::sin(kTwoPi * f * t) * Decay(local, 9.0f);
        });
    }
    if (name == "pour") {
        // Bubbling noise through a resonance that rises as the glass fills.
        float low = 0.0f;
        return Render(0.5f, [&](float t) {
            const float cutoff = 0.05f + 0.25f * t;
            // One-pole low-pass: `low` moves a fraction of the way to each new noise value. The
            // fraction grows from 0.05 to 0.175 over the clip, letting more high frequencies
            // through.
            low += cutoff * (noise.Next() - low);
            const float gurgle = 0.5f + 0.5f * std::sin(kTwoPi * (14.0f + 10.0f * t) * t);
            return 1.6f * low * gurgle * (1.0f - t / 0.5f * 0.5f);
        });
    }
    if (name == "collect") {
        return Render(0.25f, [&](float t) {
            // The second voice lies a fifth above the first (990 / 660 = 1.5), and both climb one
            // octave.
            return 0.4f * (Glide(t, 0.25f, 660.0f, 1320.0f) + 0.5f * Glide(t, 0.25f, 990.0f, 1980.0f)) *
                   Decay(t, 10.0f);
        });
    }
    if (name == "build") {
        // Two hammer knocks and a bright chime.
        const float chimeFrequency = NoteFrequency(15);
        return Render(0.7f, [&](float t) {
            float knock = 0.0f;
            for (float at : {0.0f, 0.16f}) {
                // Each knock runs on its own clock from `at`; by 0.16 s the first has decayed to
                // under 1%, so the two barely overlap.
                if (t >= at) knock += 0.5f * Glide(t - at, 0.1f, 220.0f, 110.0f) * Decay(t - at, 30.0f);
            }
            const float chime = t >= 0.32f ? 0.3f * std::sin(kTwoPi * chimeFrequency * t) * Decay(t - 0.32f, 5.0f)
                                           : 0.0f;
            return knock + chime;
        });
    }
    if (name == "trash") {
        return Render(0.4f, [&](float t) {
            // The glide outlasts its 0.2 s: by the end of the clip it has sunk to 24 Hz.
            const float thud = 0.5f * Glide(t, 0.2f, 150.0f, 60.0f) * Decay(t, 14.0f);
            return thud + 0.3f * noise.Next() * Decay(t, 12.0f);
        });
    }
    if (name == "door") {
        return Render(0.5f, [&](float t) {
            // The wobble sits inside the phase and is multiplied by t, so the pitch swings wider
            // as the door moves.
            const float creak = 0.2f * std::sin(kTwoPi * (300.0f + 80.0f * std::sin(kTwoPi * 7.0f * t)) * t);
            const float shut = t >= 0.35f ? 0.5f * Glide(t - 0.35f, 0.15f, 120.0f, 60.0f) * Decay(t - 0.35f, 25.0f)
                                          : 0.0f;
            return creak * (t < 0.35f ? 1.0f : 0.0f) + shut;
        });
    }
    if (name == "whoosh") {
        float low = 0.0f;
        return Render(0.45f, [&](float t) {
            // Half a sine period: 0 at both ends and 1 at 0.225 s. It drives the loudness and the
            // filter together, so the middle is both loudest and brightest.
            const float shape = std::sin(0.5f * kTwoPi * t / 0.45f);
            low += (0.05f + 0.3f * shape) * (noise.Next() - low);
            return 0.9f * low * shape;
        });
    }
    return {};
}

}  // namespace

std::vector<int16_t> SynthesizeClip(std::string_view name) {
    const std::vector<float> samples = name == "music" ? Music() : Effect(name);
    std::vector<int16_t> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(), [](float value) {
        // Clamping comes before scaling, so the result lies within -32000 to 32000 and always fits
        // 16 bits; 0.5 becomes 16000.
        return static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32000.0f));
    });
    return out;
}

std::vector<std::vector<int16_t>> SynthesizeAllClips() {
    std::vector<std::vector<int16_t>> clips;
    for (std::string_view name : kClipNames) clips.push_back(SynthesizeClip(name));
    return clips;
}

}  // namespace soiree::sdl
