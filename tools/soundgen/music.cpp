#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "soundgen/sound_catalog.h"

// Four bars of C major (C, G, A minor, F) at 90 beats a minute: a pad, a
// plucked melody and a bass. Every note is mixed in wrapped around the loop,
// so the tails of the last bar already sound at the start and the end joins
// the start with no seam.
namespace soundgen {
namespace {

constexpr int Bpm = 90;
constexpr int BeatsPerBar = 4;
constexpr int Bars = 4;
constexpr int BeatFrames = SampleRate * 60 / Bpm;  // exact: 29400
constexpr int LoopFrames = BeatFrames * BeatsPerBar * Bars;
constexpr double BeatSeconds = 60.0 / Bpm;
constexpr double MusicPeakDb = -10.0;

// Left and right parts of the mix, each LoopFrames long.
struct Stereo {
    Buffer left = Buffer(LoopFrames, 0.0);
    Buffer right = Buffer(LoopFrames, 0.0);

    // pan in -1 (left) .. 1 (right), equal power.
    void Add(const Buffer& voice, int offset, double gain, double pan) {
        const double angle = (pan + 1.0) * std::numbers::pi / 4.0;
        MixWrapped(left, voice, offset, gain * std::cos(angle));
        MixWrapped(right, voice, offset, gain * std::sin(angle));
    }
};

struct Chord {
    int root;                  // MIDI note of the bass
    std::array<int, 3> tones;  // MIDI notes of the pad
};
constexpr std::array<Chord, Bars> Progression{{
    {36, {60, 64, 67}},  // C
    {43, {59, 62, 67}},  // G, voiced close to C
    {45, {57, 60, 64}},  // A minor
    {41, {57, 60, 65}},  // F
}};

// Eighth notes, -1 a rest; pentatonic over each chord so nothing clashes.
constexpr std::array<std::array<int, 8>, Bars> Melody{{
    {72, -1, 76, 79, -1, 76, 74, -1},
    {74, -1, 71, 74, -1, 79, -1, -1},
    {76, -1, 72, 76, -1, 81, 79, -1},
    {77, -1, 76, 72, -1, 69, -1, -1},
}};

// Two slightly detuned, softened triangles that swell in and fade after
// the bar: a warm, still bed.
Buffer PadNote(double hz, double holdSeconds, double detuneCents) {
    const double attack = 0.6;
    const double release = 0.9;
    Buffer out(static_cast<std::size_t>(Frames(holdSeconds + release)));
    Oscillator a;
    Oscillator b(0.37);
    OnePole soften(900.0);
    const double ratio = std::pow(2.0, detuneCents / 1200.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(static_cast<int>(i));
        double env = std::min(t / attack, 1.0);
        if (t > holdSeconds)
            env *= 0.5 + 0.5 * std::cos(std::numbers::pi * (t - holdSeconds) / release);
        // Swell in with a curve so the entry is not heard as an edge.
        env = env * env * (3.0 - 2.0 * env);
        out[i] = env * soften.Low(0.5 * (a.Triangle(hz * ratio) + b.Triangle(hz / ratio)));
    }
    return out;
}

// A plucked string: harmonics that fade faster the higher they are, after a
// soft few-millisecond attack.
Buffer Pluck(double hz) {
    constexpr std::array Levels{1.0, 0.45, 0.22, 0.1};
    Buffer out(static_cast<std::size_t>(Frames(1.4)));
    std::array<Oscillator, Levels.size()> harmonics{};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(static_cast<int>(i));
        double sum = 0.0;
        for (std::size_t h = 0; h < Levels.size(); ++h) {
            sum += Levels[h] * std::exp(-t * (2.5 + 3.0 * static_cast<double>(h))) *
                   harmonics[h].Sine(hz * static_cast<double>(h + 1));
        }
        out[i] = std::min(t / 0.004, 1.0) * sum;
    }
    FadeEdges(out, 0.0, 0.2);
    return out;
}

// A round bass note: sine with a little triangle for presence on small speakers.
Buffer BassNote(double hz, double holdSeconds) {
    Buffer out(static_cast<std::size_t>(Frames(holdSeconds + 0.08)));
    Oscillator a;
    Oscillator b;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(static_cast<int>(i));
        const double env = std::min(t / 0.008, 1.0) * (0.55 + 0.45 * std::exp(-t / 0.25));
        out[i] = env * (0.8 * a.Sine(hz) + 0.2 * b.Triangle(hz));
    }
    FadeEdges(out, 0.0, 0.08);
    return out;
}

}  // namespace

Sound MakeMusicLoop() {
    Stereo mix;
    const int barFrames = BeatFrames * BeatsPerBar;
    const double barSeconds = BeatSeconds * BeatsPerBar;
    for (int bar = 0; bar < Bars; ++bar) {
        const Chord& chord = Progression[static_cast<std::size_t>(bar)];
        const int barStart = bar * barFrames;
        for (std::size_t n = 0; n < chord.tones.size(); ++n) {
            const double hz = MidiToHz(chord.tones[n]);
            const double pan = -0.5 + 0.5 * static_cast<double>(n);
            // The pad starts a little before the bar so it is full on the downbeat.
            const int early = Frames(0.3);
            mix.Add(PadNote(hz, barSeconds - 0.3, 6.0), barStart - early, 0.16, pan);
            mix.Add(PadNote(hz, barSeconds - 0.3, -6.0), barStart - early, 0.16, -pan);
        }
        // Bass on beats one and three, the fifth on three to keep it moving.
        const double root = MidiToHz(chord.root);
        mix.Add(BassNote(root, BeatSeconds * 1.8), barStart, 0.55, 0.0);
        mix.Add(BassNote(root * 1.5, BeatSeconds * 1.8), barStart + 2 * BeatFrames, 0.45, 0.0);
        const auto& phrase = Melody[static_cast<std::size_t>(bar)];
        for (std::size_t step = 0; step < phrase.size(); ++step) {
            if (phrase[step] < 0) continue;
            const double pan = step % 2 == 0 ? -0.25 : 0.25;
            mix.Add(Pluck(MidiToHz(phrase[step])),
                    barStart + static_cast<int>(step) * BeatFrames / 2, 0.32, pan);
        }
    }

    Sound music{"music_loop", 2, Buffer(static_cast<std::size_t>(LoopFrames) * 2), true};
    for (int i = 0; i < LoopFrames; ++i) {
        music.samples[2 * static_cast<std::size_t>(i)] = mix.left[static_cast<std::size_t>(i)];
        music.samples[2 * static_cast<std::size_t>(i) + 1] = mix.right[static_cast<std::size_t>(i)];
    }
    NormaliseTo(music.samples, MusicPeakDb);
    return music;
}

}  // namespace soundgen
