#include "tools/sounds/effect_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zarn::sounds {

namespace {

constexpr double Pi = 3.14159265358979323846;

double NoteHz(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

Samples Silence(double seconds) { return Samples(size_t(seconds * SampleRate), 0.0); }

// A soft struck tone: a few harmonics, a short raised-cosine attack and an
// exponential decay. Partials above the fundamental die faster, as on a real bar.
void AddBell(Samples& out, double at, double hz, double level, double decay,
             double brightness = 0.35) {
    const size_t first = size_t(at * SampleRate);
    const double attack = 0.004;
    for (size_t i = first; i < out.size(); ++i) {
        double t = double(i - first) / SampleRate;
        double rise = t < attack ? 0.5 - 0.5 * std::cos(Pi * t / attack) : 1.0;
        double body = std::sin(2 * Pi * hz * t) * std::exp(-t / decay) +
                      brightness * std::sin(2 * Pi * 2 * hz * t) * std::exp(-t / (decay * 0.5)) +
                      0.1 * brightness * std::sin(2 * Pi * 3 * hz * t) * std::exp(-t / (decay * 0.3));
        out[i] += level * rise * body;
    }
}

// Brings the peak to `peak` and fades the last `fade` seconds to silence, so the
// sound neither clicks at its end nor differs in loudness from its neighbours.
void Finish(Samples& out, double peak, double fade) {
    double top = 0;
    for (double s : out) top = std::max(top, std::fabs(s));
    const size_t fadeLength = std::min(out.size(), size_t(fade * SampleRate));
    for (size_t i = 0; i < out.size(); ++i) {
        double gain = top > 0 ? peak / top : 0;
        size_t left = out.size() - i;
        if (left <= fadeLength) gain *= 0.5 - 0.5 * std::cos(Pi * double(left - 1) / fadeLength);
        out[i] *= gain;
    }
}

Samples StartSound() {
    Samples out = Silence(0.9);
    const int notes[] = {72, 76, 79, 84};  // a rising C major arpeggio
    for (int k = 0; k < 4; ++k) {
        AddBell(out, 0.08 * k, NoteHz(notes[k]), 1.0, k == 3 ? 0.35 : 0.18);
    }
    Finish(out, 0.5, 0.15);
    return out;
}

// Shorter than the 50 ms between two conveyor steps.
Samples SlideSound() {
    Samples out = Silence(0.035);
    uint32_t noise = 12345;
    double low = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / SampleRate;
        noise = noise * 1664525u + 1013904223u;
        double white = double(noise >> 8) / double(1u << 24) - 0.5;
        low += 0.15 * (white - low);  // a gentle low-pass: a brush, not a hiss
        double rise = t < 0.002 ? 0.5 - 0.5 * std::cos(Pi * t / 0.002) : 1.0;
        out[i] = rise * (0.6 * std::sin(2 * Pi * 660 * t) * std::exp(-t / 0.006) +
                         0.5 * std::sin(2 * Pi * 180 * t) * std::exp(-t / 0.012) +
                         1.2 * low * std::exp(-t / 0.008));
    }
    Finish(out, 0.25, 0.008);
    return out;
}

Samples EraseSound() {
    Samples out = Silence(0.55);
    const int notes[] = {88, 91, 96, 100};  // a quick sparkle upwards
    for (int k = 0; k < 4; ++k) AddBell(out, 0.045 * k, NoteHz(notes[k]), 0.8, 0.12, 0.2);
    // A soft shimmer underneath, with a slow tremolo, carries the blink.
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / SampleRate;
        double shape = std::sin(Pi * std::min(1.0, t / 0.45));
        double tremolo = 0.75 + 0.25 * std::sin(2 * Pi * 12 * t);
        out[i] += 0.25 * shape * tremolo *
                  (std::sin(2 * Pi * NoteHz(79) * t) + 0.6 * std::sin(2 * Pi * NoteHz(84) * t));
    }
    Finish(out, 0.45, 0.1);
    return out;
}

Samples OverSound() {
    Samples out = Silence(1.5);
    const int notes[] = {67, 63, 60};  // G, E flat, C: a gentle minor fall
    const double at[] = {0.0, 0.28, 0.56};
    for (int k = 0; k < 3; ++k) {
        const size_t first = size_t(at[k] * SampleRate);
        const double hz = NoteHz(notes[k]);
        const double decay = k == 2 ? 0.45 : 0.22;
        for (size_t i = first; i < out.size(); ++i) {
            double t = double(i - first) / SampleRate;
            double rise = t < 0.02 ? 0.5 - 0.5 * std::cos(Pi * t / 0.02) : 1.0;
            double vibrato = 0.004 * std::sin(2 * Pi * 5 * t) * std::min(1.0, t / 0.3);
            double phase = 2 * Pi * hz * t * (1 + vibrato);
            out[i] += rise * std::exp(-t / decay) *
                      (std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.08 * std::sin(3 * phase));
        }
    }
    Finish(out, 0.5, 0.3);
    return out;
}

}  // namespace

Samples SoundOf(Cue cue) {
    switch (cue) {
        case Cue::Start:
            return StartSound();
        case Cue::Slide:
            return SlideSound();
        case Cue::Erase:
            return EraseSound();
        case Cue::Over:
            return OverSound();
    }
    return {};
}

}  // namespace zarn::sounds
