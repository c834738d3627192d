#pragma once

#include <cstdint>
#include <vector>

// The few building blocks every sound is made of. Everything is computed in
// double and seeded, so a run gives the same bytes as the last.
namespace soundgen {

inline constexpr int SampleRate = 44100;

using Buffer = std::vector<double>;

// xorshift64*: our own, so the noise does not change with the standard library.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed == 0 ? 0x9E3779B97F4A7C15ull : seed) {}

    // Uniform in [-1, 1).
    double Next();
    // Uniform in [low, high).
    double Between(double low, double high);

private:
    std::uint64_t state_;
};

// A one-pole low-pass; its high-pass is what the low-pass leaves out.
class OnePole {
public:
    explicit OnePole(double cutoffHz) { SetCutoff(cutoffHz); }

    void SetCutoff(double cutoffHz);
    double Low(double x);
    double High(double x) { return x - Low(x); }

private:
    double coefficient_ = 1.0;
    double state_ = 0.0;
};

// Keeps its phase when the frequency moves, so sweeps do not crackle.
class Oscillator {
public:
    Oscillator() = default;
    explicit Oscillator(double phase) : phase_(phase) {}

    double Sine(double hz);
    double Triangle(double hz);

private:
    double Advance(double hz);

    double phase_ = 0.0;  // in cycles
};

int Frames(double seconds);
double Seconds(int frame);
double DbToGain(double db);
double MidiToHz(double note);
// Exponential glide from `from` to `to` over `seconds`, held after.
double Glide(double from, double to, double t, double seconds);
// Rises linearly over `attack`, then falls with time constant `decay`.
double AttackDecay(double t, double attack, double decay);

double Peak(const Buffer& samples);
// Raised-cosine ramps at both ends so the sound starts and stops at zero.
void FadeEdges(Buffer& samples, double inSeconds, double outSeconds);
void NormaliseTo(Buffer& samples, double peakDb);
// Adds `source` into `target` at `offset`, wrapping past the end: used for the
// loop, whose tails must sound again at its start.
void MixWrapped(Buffer& target, const Buffer& source, int offset, double gain);

}  // namespace soundgen
