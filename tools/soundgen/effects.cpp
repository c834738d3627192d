#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "soundgen/sound_catalog.h"

namespace soundgen {
namespace {

constexpr double EffectPeakDb = -3.0;

// Sounds are built sample by sample from the time since their start.
template <typename Voice>
Buffer Render(double seconds, Voice voice) {
    Buffer out(static_cast<std::size_t>(Frames(seconds)));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = voice(Seconds(static_cast<int>(i)));
    return out;
}

Sound Finish(const char* name, Buffer samples, double fadeIn, double fadeOut) {
    FadeEdges(samples, fadeIn, fadeOut);
    NormaliseTo(samples, EffectPeakDb);
    return {name, 1, std::move(samples)};
}

// Band-passed noise whose band and loudness swell and pass, like a blade
// cutting the air; a faint rising tone gives it a direction.
Buffer Whoosh(double seconds, std::uint64_t seed, double lowHz, double highHz, double toneHz) {
    Noise noise(seed);
    // Two poles on top so the air is not a hiss.
    OnePole top(lowHz);
    OnePole top2(lowHz);
    OnePole bottom(lowHz * 0.5);
    Oscillator tone;
    return Render(seconds, [&](double t) {
        const double along = t / seconds;
        // Peaks at 40% of the way, soft at both ends.
        const double swell = std::pow(std::sin(std::numbers::pi * std::pow(along, 0.75)), 2.0);
        const double centre = Glide(lowHz, highHz, along, 0.6);
        top.SetCutoff(centre * 1.6);
        top2.SetCutoff(centre * 1.6);
        bottom.SetCutoff(centre * 0.5);
        const double band = bottom.High(top2.Low(top.Low(noise.Next())));
        const double sweep = tone.Sine(Glide(toneHz, toneHz * 2.2, along, 1.0));
        return swell * (band + 0.08 * sweep);
    });
}

Sound Throw(const char* name, std::uint64_t seed, double seconds, double lowHz, double highHz) {
    return Finish(name, Whoosh(seconds, seed, lowHz, highHz, lowHz * 0.6), 0.004, 0.02);
}

// A low sine that drops in pitch and dies fast, an inharmonic overtone for
// the wood, and a short bright click of noise for the blade's tip.
Sound Thunk(const char* name, std::uint64_t seed, double seconds, double baseHz) {
    Noise noise(seed);
    OnePole clickTone(3500.0);
    Oscillator body;
    Oscillator grain;
    return Finish(name,
                  Render(seconds,
                         [&](double t) {
                             const double hz = Glide(baseHz * 2.0, baseHz, t, 0.03);
                             const double low = AttackDecay(t, 0.001, 0.045) * body.Sine(hz);
                             const double wood =
                                 0.35 * AttackDecay(t, 0.001, 0.018) * grain.Sine(hz * 2.7);
                             const double click =
                                 0.6 * AttackDecay(t, 0.0005, 0.004) * clickTone.Low(noise.Next());
                             return low + wood + click;
                         }),
                  0.001, 0.03);
}

// Steel on steel: partials at a struck bar's inharmonic ratios, the higher
// ones fading first, over a scrape of high noise.
Sound Clank() {
    constexpr double Base = 610.0;
    constexpr std::array Ratios{1.0, 2.76, 5.40, 8.93};
    constexpr std::array Levels{1.0, 0.7, 0.45, 0.3};
    constexpr std::array Decays{0.14, 0.09, 0.06, 0.035};
    std::array<Oscillator, Ratios.size()> partials{Oscillator(0.0), Oscillator(0.3),
                                                   Oscillator(0.6), Oscillator(0.1)};
    Noise noise(21);
    OnePole hiss(6000.0);
    return Finish("miss_shot",
                  Render(0.42,
                         [&](double t) {
                             double ring = 0.0;
                             for (std::size_t p = 0; p < Ratios.size(); ++p) {
                                 // A slight beat between the two lowest partials makes it ring.
                                 const double wobble =
                                     p == 1 ? 1.0 + 0.004 * std::sin(40.0 * t) : 1.0;
                                 ring += Levels[p] * AttackDecay(t, 0.0008, Decays[p]) *
                                         partials[p].Sine(Base * Ratios[p] * wobble);
                             }
                             const double scrape =
                                 0.5 * AttackDecay(t, 0.0005, 0.01) * hiss.High(noise.Next());
                             return ring + scrape;
                         }),
                  0.001, 0.04);
}

// A bell-like note: the fundamental with a quieter octave and twelfth.
double Chime(Oscillator& a, Oscillator& b, Oscillator& c, double hz, double t, double decay) {
    if (t < 0.0) return 0.0;
    const double env = AttackDecay(t, 0.003, decay);
    return env * (a.Sine(hz) + 0.4 * b.Sine(hz * 2.0) * std::exp(-t / (decay * 0.5)) +
                  0.2 * c.Sine(hz * 3.0) * std::exp(-t / (decay * 0.3)));
}

// Two chime notes; `second` is when the second one strikes.
Sound TwoNoteChime(const char* name, double seconds, double firstHz, double secondHz, double second,
                   double decay) {
    std::array<Oscillator, 6> osc{};
    return Finish(name,
                  Render(seconds,
                         [&](double t) {
                             return 0.8 * Chime(osc[0], osc[1], osc[2], firstHz, t, decay) +
                                    Chime(osc[3], osc[4], osc[5], secondHz, t - second, decay);
                         }),
                  0.002, 0.05);
}

// A few seeded bursts of crackling noise, each with its own colour, over a
// tone that falls as the pieces fly apart.
Sound Shatter() {
    struct Burst {
        double start, decay, cutoff, level;
    };
    Noise picker(77);
    std::array<Burst, 7> bursts{};
    double start = 0.0;
    for (Burst& burst : bursts) {
        burst = {start, picker.Between(0.015, 0.05), picker.Between(1500.0, 7000.0),
                 picker.Between(0.5, 1.0) * std::exp(-start / 0.35)};
        start += picker.Between(0.03, 0.11);
    }
    Noise noise(78);
    std::array<OnePole, bursts.size()> colours{OnePole(1), OnePole(1), OnePole(1), OnePole(1),
                                               OnePole(1), OnePole(1), OnePole(1)};
    for (std::size_t b = 0; b < bursts.size(); ++b) colours[b].SetCutoff(bursts[b].cutoff);
    Oscillator fall;
    return Finish("finish_state",
                  Render(0.8,
                         [&](double t) {
                             double crunch = 0.0;
                             const double grain = noise.Next();
                             // Crackle: the noise is squared-off so it sounds brittle, not smooth.
                             const double brittle = grain * grain * grain * 2.0;
                             for (std::size_t b = 0; b < bursts.size(); ++b) {
                                 const double env =
                                     AttackDecay(t - bursts[b].start, 0.001, bursts[b].decay);
                                 crunch += bursts[b].level * env * colours[b].High(brittle);
                             }
                             const double tone = 0.45 * AttackDecay(t, 0.004, 0.3) *
                                                 fall.Triangle(Glide(520.0, 90.0, t, 0.7));
                             return crunch + tone;
                         }),
                  0.001, 0.08);
}

// Three falling notes of a minor triad, the last held and wavering: a gentle
// "that's it".
Sound Sting() {
    constexpr std::array Notes{67.0, 63.0, 60.0};  // G4, E-flat 4, C4
    constexpr std::array Starts{0.0, 0.28, 0.56};
    constexpr std::array Lengths{0.26, 0.26, 0.7};
    std::array<Oscillator, 6> osc{};
    return Finish(
        "game_over",
        Render(1.35,
               [&](double t) {
                   double out = 0.0;
                   for (std::size_t n = 0; n < Notes.size(); ++n) {
                       const double local = t - Starts[n];
                       if (local < 0.0) continue;
                       const double hold = Lengths[n];
                       // Flat while held, then a short release.
                       const double env = std::min(local / 0.012, 1.0) *
                                          (local < hold ? std::exp(-local / 1.2)
                                                        : std::exp(-hold / 1.2) *
                                                              std::exp(-(local - hold) / 0.05));
                       const double vibrato =
                           n == 2 ? 1.0 + 0.006 * std::sin(2.0 * std::numbers::pi * 5.0 * local) *
                                              std::min(local, 1.0)
                                  : 1.0;
                       const double hz = MidiToHz(Notes[n]) * vibrato;
                       out += env *
                              (0.7 * osc[2 * n].Triangle(hz) + 0.3 * osc[2 * n + 1].Sine(hz * 2.0));
                   }
                   return out;
               }),
        0.002, 0.12);
}

// A plain, clear beep: a sine with a touch of its third harmonic so it cuts
// through the music.
Sound Beep() {
    Oscillator a;
    Oscillator b;
    return Finish("time_left",
                  Render(0.26, [&](double) { return a.Sine(988.0) + 0.15 * b.Sine(988.0 * 3.0); }),
                  0.006, 0.04);
}

// A soft tick: dull noise and a short high sine, both gone in a few ms.
Sound Click() {
    Noise noise(5);
    OnePole dull(2500.0);
    Oscillator tick;
    return Finish("button_click",
                  Render(0.07,
                         [&](double t) {
                             return 0.6 * AttackDecay(t, 0.0005, 0.005) * dull.Low(noise.Next()) *
                                        4.0 +
                                    0.5 * AttackDecay(t, 0.0005, 0.008) * tick.Sine(1400.0);
                         }),
                  0.0008, 0.02);
}

}  // namespace

std::vector<Sound> MakeEffects() {
    std::vector<Sound> effects;
    effects.push_back(Throw("throw_0", 101, 0.19, 700.0, 3800.0));
    effects.push_back(Throw("throw_1", 202, 0.22, 560.0, 3200.0));
    effects.push_back(Thunk("hit_target_0", 303, 0.22, 95.0));
    effects.push_back(Thunk("hit_target_1", 404, 0.25, 82.0));
    effects.push_back(Clank());
    effects.push_back(TwoNoteChime("hit_coin", 0.42, MidiToHz(83), MidiToHz(88), 0.075, 0.11));
    effects.push_back(Shatter());
    effects.push_back(Sting());
    effects.push_back(Beep());
    effects.push_back(Click());
    effects.push_back(Finish("whoosh", Whoosh(0.3, 505, 400.0, 2400.0, 300.0), 0.006, 0.03));
    effects.push_back(TwoNoteChime("game_start", 0.7, MidiToHz(72), MidiToHz(79), 0.15, 0.16));
    return effects;
}

std::vector<Sound> MakeSounds() {
    std::vector<Sound> sounds = MakeEffects();
    sounds.push_back(MakeMusicLoop());
    return sounds;
}

}  // namespace soundgen
