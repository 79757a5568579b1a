#include "backends/sdl/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/log.h"

namespace soiree::sdl {

namespace {

constexpr float kTwoPi = 6.283185307f;
constexpr float kRate = static_cast<float>(kClipSampleRate);

// A private noise source, so synthesising sounds never draws from the game's seeded sequence.
class Noise {
public:
    explicit Noise(uint32_t seed = 0x5eed1234u) : _state(seed) {}
    float Next() {
        _state = _state * 1664525u + 1013904223u;
        return static_cast<float>(_state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }
    // Noise with its lows taken out (the difference of two draws): hiss, rustle, hats.
    float NextBright() {
        const float next = Next();
        const float bright = 0.5f * (next - _last);
        _last = next;
        return bright;
    }

private:
    uint32_t _state;
    float _last = 0.0f;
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

// sin(2 pi cycles) from a polynomial on the quarter wave: exact to 16-bit sound and quicker than
// std::sin, which matters with dozens of partials per sample.
inline float SineOfCycles(float cycles) {
    // The whole cycles by truncation: std::floor is a library call without SSE 4.1.
    float whole = static_cast<float>(static_cast<int64_t>(cycles));
    if (whole > cycles)
        whole -= 1.0f;
    float x = cycles - whole;  // [0, 1)
    if (x >= 0.5f)
        x -= 1.0f;  // [-0.5, 0.5)
    if (x > 0.25f) {
        x = 0.5f - x;
    } else if (x < -0.25f) {
        x = -0.5f - x;
    }
    const float y = kTwoPi * x;  // [-pi/2, pi/2]
    const float y2 = y * y;
    return y * (1.0f + y2 * (-1.0f / 6.0f +
                             y2 * (1.0f / 120.0f + y2 * (-1.0f / 5040.0f + y2 * (1.0f / 362880.0f)))));
}

float Sine(float frequency, float t) {
    return SineOfCycles(frequency * t);
}
float Decay(float t, float rate) {
    return std::exp(-t * rate);
}
// Rises over `attack` seconds, then dies away at `rate`: a struck or plucked note, without the
// click of an instant onset.
float Pluck(float t, float attack, float rate) {
    return t < attack ? t / attack : Decay(t - attack, rate);
}
// Seconds since `onset`, or a negative number before it.
float Since(float t, float onset) {
    return t - onset;
}

// A pitched sweep whose frequency glides from `from` to `to` Hz over `seconds`.
float Glide(float t, float seconds, float from, float to) {
    const float k = std::log(to / from) / seconds;
    const float cycles = std::abs(k) < 1e-6f ? from * t : from * (std::exp(k * t) - 1.0f) / k;
    return SineOfCycles(cycles);
}

float NoteFrequency(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

// Timbres, `t` counted from the note's onset so every note starts at phase zero.
// A struck bell or coin: inharmonic partials that die away faster the higher they are.
float Bell(float frequency, float t) {
    return Sine(frequency, t) + 0.35f * Sine(2.76f * frequency, t) * Decay(t, 6.0f) +
           0.15f * Sine(5.40f * frequency, t) * Decay(t, 12.0f);
}
// A mallet on wood: the fundamental and a quickly fading fourth harmonic.
float Marimba(float frequency, float t) {
    return Sine(frequency, t) + 0.45f * Sine(4.0f * frequency, t) * Decay(t, 35.0f);
}
// A brassy tone: the first six harmonics at falling strength. Each harmonic follows from the two
// below it (sin nx = 2 cos x sin (n-1)x - sin (n-2)x), so the tone costs two sines, not six.
float Brass(float frequency, float t) {
    const float cycles = frequency * t;
    const float twiceCosine = 2.0f * SineOfCycles(cycles + 0.25f);
    float below = 0.0f, current = SineOfCycles(cycles), sum = current;
    for (int harmonic = 2; harmonic <= 6; ++harmonic) {
        const float next = twiceCosine * current - below;
        below = current;
        current = next;
        sum += current / static_cast<float>(harmonic);
    }
    return sum;
}
// A plain glassy tone with a hint of octave, for the soft chime.
float Glass(float frequency, float t) {
    return Sine(frequency, t) + 0.2f * Sine(2.0f * frequency, t);
}

// ---- effects ----

// A soft, high tock.
std::vector<float> Click() {
    return Render(0.05f, [](float t) {
        return Pluck(t, 0.001f, 80.0f) *
               (Glide(t, 0.05f, 1500.0f, 1100.0f) + 0.25f * Sine(3100.0f, t) * Decay(t, 150.0f));
    });
}

// Two bright coin strikes, the second higher: money in the wallet.
std::vector<float> Coin() {
    const float first = NoteFrequency(14), second = NoteFrequency(19);  // B5, E6
    constexpr float kSecondAt = 0.075f;
    return Render(0.45f, [=](float t) {
        const float later = Since(t, kSecondAt);
        float value = Bell(first, t) * Pluck(t, 0.002f, 14.0f) * (later < 0.0f ? 1.0f : Decay(later, 40.0f));
        if (later >= 0.0f)
            value += Bell(second, later) * Pluck(later, 0.002f, 8.0f);
        return value;
    });
}

// Liquid running into a glass: a low stream and bubbles whose pitch rises as the glass fills.
std::vector<float> Pour() {
    constexpr float kSeconds = 0.5f;
    struct Bubble {
        float at, frequency;
    };
    std::vector<Bubble> bubbles;
    Noise jitter(0x0b0bb1e5u);
    for (float at = 0.01f; at < kSeconds - 0.06f; at += 0.03f + 0.015f * (jitter.Next() + 1.0f)) {
        bubbles.push_back({at, (480.0f + 900.0f * at) * (1.0f + 0.12f * jitter.Next())});
    }
    Noise noise;
    float stream = 0.0f;
    return Render(kSeconds, [&](float t) {
        stream += 0.06f * (noise.Next() - stream);
        float value = 1.2f * stream * std::min(1.0f, t / 0.05f) * (1.0f - 0.6f * t / kSeconds);
        for (const Bubble& bubble : bubbles) {
            const float local = Since(t, bubble.at);
            if (local >= 0.0f && local < 0.06f) {
                value += 0.8f * Glide(local, 0.04f, bubble.frequency, 1.6f * bubble.frequency) *
                         Pluck(local, 0.002f, 70.0f);
            }
        }
        return value;
    });
}

// Two glasses clinking, "cheers": a drink put down for the guests.
std::vector<float> Serve() {
    const auto clink = [](float frequency, float t) {
        return Pluck(t, 0.0008f, 16.0f) *
               (Sine(frequency, t) + 0.6f * Sine(1.56f * frequency, t) * Decay(t, 10.0f) +
                0.3f * Sine(2.27f * frequency, t) * Decay(t, 20.0f));
    };
    constexpr float kSecondAt = 0.11f;
    return Render(0.5f, [=](float t) {
        float value = clink(2650.0f, t) + 0.35f * Glide(t, 0.08f, 220.0f, 140.0f) * Pluck(t, 0.001f, 40.0f);
        const float later = Since(t, kSecondAt);
        if (later >= 0.0f)
            value += 0.7f * clink(2810.0f, later);
        return value;
    });
}

// A short wooden tick, heard again and again while money goes into a site.
std::vector<float> BuildStep() {
    Noise noise;
    return Render(0.09f, [&](float t) {
        return Pluck(t, 0.0008f, 60.0f) *
                   (Glide(t, 0.09f, 760.0f, 520.0f) + 0.5f * Sine(1900.0f, t) * Decay(t, 120.0f)) +
               0.3f * noise.NextBright() * Decay(t, 200.0f);
    });
}

// A bright brass fanfare: C, E and G rise one after another into a full major chord with a
// sparkle on top.
std::vector<float> BuildDone() {
    struct Note {
        float at;
        int semitones;  // from A4
    };
    constexpr Note kNotes[] = {{0.0f, 3}, {0.09f, 7}, {0.18f, 10}, {0.27f, 15}};  // C5 E5 G5 C6
    float frequencies[4];
    for (int note = 0; note < 4; ++note) frequencies[note] = NoteFrequency(kNotes[note].semitones);
    const float sparkle = NoteFrequency(27);  // C7
    return Render(1.3f, [=](float t) {
        float value = 0.0f;
        for (int note = 0; note < 4; ++note) {
            const float local = Since(t, kNotes[note].at);
            if (local < 0.0f)
                continue;
            // Two voices a shade apart make the chord sound like a section, not one horn.
            value += 0.25f * Pluck(local, 0.02f, 2.4f) *
                     (Brass(frequencies[note], local) + Brass(frequencies[note] * 1.004f, local));
        }
        const float shine = Since(t, 0.27f);
        if (shine >= 0.0f)
            value += 0.25f * Bell(sparkle, shine) * Pluck(shine, 0.002f, 5.0f);
        return value;
    });
}

// A till's "cha" and three rising notes: something bought.
std::vector<float> Purchase() {
    struct Note {
        float at;
        int semitones;
    };
    constexpr Note kNotes[] = {{0.05f, 10}, {0.11f, 15}, {0.17f, 19}};  // G5 C6 E6
    float frequencies[3];
    for (int note = 0; note < 3; ++note) frequencies[note] = NoteFrequency(kNotes[note].semitones);
    Noise noise;
    return Render(0.6f, [&](float t) {
        float value = 0.9f * noise.NextBright() * Pluck(t, 0.002f, 45.0f);
        for (int note = 0; note < 3; ++note) {
            const float local = Since(t, kNotes[note].at);
            if (local >= 0.0f)
                value += 0.45f * Marimba(frequencies[note], local) *
                         Pluck(local, 0.002f, note == 2 ? 5.0f : 14.0f);
        }
        return value;
    });
}

// The leaf's soft swing and a friendly two-note "come in" on wood.
std::vector<float> Door() {
    const float low = NoteFrequency(-2), high = NoteFrequency(3);  // G4, C5
    constexpr float kSecondAt = 0.12f;
    return Render(0.55f, [=](float t) {
        float value = 0.4f * Glide(t, 0.12f, 110.0f, 70.0f) * Pluck(t, 0.004f, 25.0f);
        value += 0.5f * Marimba(low, t) * Pluck(t, 0.003f, 12.0f);
        const float later = Since(t, kSecondAt);
        if (later >= 0.0f)
            value += 0.55f * Marimba(high, later) * Pluck(later, 0.003f, 8.0f);
        return value;
    });
}

// A plastic bag's crinkle as it is lifted.
std::vector<float> Garbage() {
    constexpr float kSeconds = 0.3f;
    Noise noise(0x0ba65eedu);
    Noise crinkles(0x00c41c1eu);
    float crinkle = 0.0f;
    int segment = -1;
    float swoosh = 0.0f;
    return Render(kSeconds, [&](float t) {
        // Every 4 ms the crinkle takes a new, uneven strength.
        const int now = static_cast<int>(t / 0.004f);
        if (now != segment) {
            segment = now;
            const float draw = 0.5f * (crinkles.Next() + 1.0f);
            crinkle = draw * draw * draw;
        }
        const float shape = SineOfCycles(0.5f * t / kSeconds);
        swoosh += (0.02f + 0.1f * shape) * (noise.Next() - swoosh);
        return shape * (1.2f * crinkle * noise.NextBright() + 0.8f * swoosh);
    });
}

// The bag landing in the dump: a dull thud and the bin's lid rattling.
std::vector<float> Trash() {
    Noise noise;
    return Render(0.55f, [&](float t) {
        float value = 0.6f * Glide(t, 0.2f, 130.0f, 55.0f) * Pluck(t, 0.002f, 16.0f);
        value += 0.35f * noise.NextBright() * Pluck(t, 0.001f, 30.0f);
        const float lid = Since(t, 0.05f);
        if (lid >= 0.0f) {
            value += 0.3f * Pluck(lid, 0.001f, 1.0f) *
                     (Sine(523.0f, lid) * Decay(lid, 14.0f) + 0.8f * Sine(1247.0f, lid) * Decay(lid, 20.0f) +
                      0.6f * Sine(2104.0f, lid) * Decay(lid, 30.0f));
        }
        return value;
    });
}

// A quick rising "fwip" and a pop: a cap put on a guest's head.
std::vector<float> Cap() {
    return Render(0.24f, [](float t) {
        float value = t < 0.13f ? 0.6f * Glide(t, 0.13f, 350.0f, 1400.0f) * std::min(1.0f, t / 0.01f) *
                                      (1.0f - t / 0.14f)
                                : 0.0f;
        const float pop = Since(t, 0.12f);
        if (pop >= 0.0f)
            value += 0.6f * Sine(900.0f, pop) * Pluck(pop, 0.001f, 60.0f);
        return value;
    });
}

// A soft, ringing chime of three notes: there is something new to do.
std::vector<float> Hint() {
    struct Note {
        float at;
        int semitones;
    };
    constexpr Note kNotes[] = {{0.0f, 17}, {0.08f, 21}, {0.16f, 24}};  // D6 F#6 A6
    float frequencies[3];
    for (int note = 0; note < 3; ++note) frequencies[note] = NoteFrequency(kNotes[note].semitones);
    return Render(1.0f, [=](float t) {
        float value = 0.0f;
        for (int note = 0; note < 3; ++note) {
            const float local = Since(t, kNotes[note].at);
            if (local < 0.0f)
                continue;
            value += 0.3f * Pluck(local, 0.006f, 3.5f) *
                     (Glass(frequencies[note], local) + 0.5f * Sine(frequencies[note] * 1.003f, local));
        }
        return value;
    });
}

// ---- music ----

// A loop built from notes: each note is added where it starts and its tail runs on past the end
// into the loop's beginning, exactly as it would ring on when the loop plays again. So the loop
// joins itself without a seam and needs no fade.
class LoopTrack {
public:
    explicit LoopTrack(float seconds) : _samples(static_cast<size_t>(seconds * kRate)) {}

    template <class Sample>
    void Add(float onset, float seconds, Sample&& sample) {
        const auto count = static_cast<size_t>(seconds * kRate);
        size_t at = static_cast<size_t>(std::lround(onset * kRate)) % _samples.size();
        for (size_t i = 0; i < count; ++i) {
            _samples[at] += sample(static_cast<float>(i) / kRate);
            if (++at == _samples.size())
                at = 0;
        }
    }
    std::vector<float> Take() { return std::move(_samples); }

private:
    std::vector<float> _samples;
};

// I - vi - IV - V in C major, two bars each: kick and clap, off-beat hats, a plucked bass on every
// beat, an eighth-note arpeggio and a soft pad under it all.
std::vector<float> Music() {
    constexpr float kBeat = 60.0f / 112.0f;
    constexpr float kChordSeconds = 8.0f * kBeat;
    const int roots[4] = {-21, -24, -28, -26};                                 // C3, A2, F2, G2
    const int chords[4][3] = {{3, 7, 10}, {0, 3, 7}, {-4, 0, 3}, {-2, 2, 5}};  // around C5
    const int arpOrder[4] = {0, 1, 2, 1};

    LoopTrack track(kMusicLoopSeconds);
    for (int chord = 0; chord < 4; ++chord) {
        const float chordAt = static_cast<float>(chord) * kChordSeconds;
        for (int note = 0; note < 3; ++note) {
            const float frequency = NoteFrequency(chords[chord][note] - 12);
            track.Add(chordAt, kChordSeconds + 0.8f, [=](float t) {
                const float swell = t < 0.4f            ? t / 0.4f
                                    : t < kChordSeconds ? 1.0f
                                                        : Decay(t - kChordSeconds, 6.0f);
                return 0.06f * swell * (Sine(frequency, t) + Sine(frequency * 1.004f, t));
            });
        }
    }
    for (int beat = 0; beat < 32; ++beat) {
        const float beatAt = static_cast<float>(beat) * kBeat;
        const int chord = beat / 8;
        if (beat % 2 == 0) {
            track.Add(beatAt, 0.3f, [](float t) {
                return 0.5f * Glide(t, 0.12f, 130.0f, 48.0f) * Pluck(t, 0.002f, 14.0f);
            });
        } else {
            track.Add(beatAt, 0.2f,
                      [noise = Noise(0xc1a90000u + static_cast<uint32_t>(beat))](float t) mutable {
                          return 0.25f * noise.NextBright() * Pluck(t, 0.001f, 28.0f) +
                                 0.15f * Sine(190.0f, t) * Pluck(t, 0.001f, 30.0f);
                      });
        }
        track.Add(beatAt + 0.5f * kBeat, 0.06f,
                  [noise = Noise(0x4a7u + static_cast<uint32_t>(beat))](float t) mutable {
                      return 0.12f * noise.NextBright() * Pluck(t, 0.001f, 70.0f);
                  });
        // Harmonics from the fundamental's sine s and cosine c: sin 2x = 2sc, sin 3x = s(3 - 4s^2),
        // sin 5x = s(5 - 20s^2 + 16s^4).
        const float bass = NoteFrequency(roots[chord]);
        track.Add(beatAt, 0.45f, [=](float t) {
            const float s = Sine(bass, t), c = SineOfCycles(bass * t + 0.25f), s2 = s * s;
            return 0.35f * Pluck(t, 0.004f, 4.5f) *
                   (s + 0.5f * 2.0f * s * c + 0.25f * s * (3.0f - 4.0f * s2));
        });
        for (int half = 0; half < 2; ++half) {
            const int step = beat * 2 + half;
            const float arp = NoteFrequency(chords[chord][arpOrder[step % 4]]);
            track.Add(beatAt + 0.5f * kBeat * static_cast<float>(half), 0.35f, [=](float t) {
                const float s = Sine(arp, t), s2 = s * s;
                const float third = s * (3.0f - 4.0f * s2), fifth = s * (5.0f - 20.0f * s2 + 16.0f * s2 * s2);
                return 0.16f * Pluck(t, 0.003f, 7.0f) * (s + 0.3f * third + 0.12f * fifth);
            });
        }
    }
    return track.Take();
}

// ---- levels ----

struct Level {
    std::string_view name;
    std::vector<float> (*synthesize)();
    float loudnessDb;  // of the loudest window (kLoudnessWindowSeconds), below full scale
};

// Effects sit between -21 and -15 dBFS: the frequent small ones (clicks, ticks) lowest, the rare
// rewards (a finished site, a purchase) highest. The music sits well under the quietest effect.
constexpr Level kLevels[] = {
    {"click", Click, -21.0f},
    {"coin", Coin, -17.0f},
    {"pour", Pour, -19.0f},
    {"serve", Serve, -18.0f},
    {"build_step", BuildStep, -21.0f},
    {"build_done", BuildDone, -15.0f},
    {"purchase", Purchase, -16.0f},
    {"door", Door, -18.0f},
    {"garbage", Garbage, -20.0f},
    {"trash", Trash, -17.0f},
    {"cap", Cap, -19.0f},
    {"hint", Hint, -20.0f},
    {"music", Music, -28.0f},
};

float LoudestWindowRms(const std::vector<float>& samples) {
    const size_t window = std::min(samples.size(), static_cast<size_t>(kLoudnessWindowSeconds * kRate));
    if (window == 0)
        return 0.0f;
    double sum = 0.0, loudest = 0.0;
    for (size_t i = 0; i < samples.size(); ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
        if (i >= window)
            sum -= static_cast<double>(samples[i - window]) * samples[i - window];
        if (i + 1 >= window)
            loudest = std::max(loudest, sum);
    }
    return static_cast<float>(std::sqrt(loudest / static_cast<double>(window)));
}

// Scales `samples` to `loudnessDb`, or less where that would take a peak over the ceiling.
void Normalize(std::vector<float>& samples, float loudnessDb) {
    const float rms = LoudestWindowRms(samples);
    float peak = 0.0f;
    for (float sample : samples) peak = std::max(peak, std::abs(sample));
    if (rms <= 0.0f || peak <= 0.0f)
        return;
    const float gain = std::min(std::pow(10.0f, loudnessDb / 20.0f) / rms, kClipPeakCeiling / peak);
    for (float& sample : samples) sample *= gain;
}

}  // namespace

std::vector<int16_t> SynthesizeClip(std::string_view name) {
    const auto level = std::find_if(std::begin(kLevels), std::end(kLevels),
                                    [name](const Level& candidate) { return candidate.name == name; });
    if (level == std::end(kLevels))
        return {};
    std::vector<float> samples = level->synthesize();
    Normalize(samples, level->loudnessDb);
    std::vector<int16_t> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(), [](float value) {
        return static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    });
    return out;
}

std::vector<std::vector<int16_t>> SynthesizeAllClips() {
    std::vector<std::vector<int16_t>> clips;
    for (std::string_view name : kClipNames) clips.push_back(SynthesizeClip(name));
    return clips;
}

void WarnUnknownClip(const std::string& clip) {
    std::string known;
    for (std::string_view name : kClipNames) known += (known.empty() ? "" : ", ") + std::string(name);
    Log::WarningOnce("sound clip " + clip, "No sound clip named \"" + clip + "\"; known clips: " + known);
}

}  // namespace soiree::sdl
