/*
 * Generates and shapes audio one sample at a time. The noise, filter and oscillator objects carry
 * state between calls, so each sample drawn from them moves them on and call order shapes the
 * output. The free functions keep no state: they convert units, compute levels over time, or
 * measure and change whole buffers in place.
 */
#include "soundgen/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

double Noise::Next() {
    // Zero would stay zero through these shifts, so the state must never start there.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const std::uint64_t mixed = state_ * 0x2545F4914F6CDD1Dull;
    // The top 53 bits fill a double's mantissa exactly.
    return static_cast<double>(mixed >> 11) * (2.0 / 9007199254740992.0) - 1.0;
}

double Noise::Between(double low, double high) { return low + (Next() + 1.0) * 0.5 * (high - low); }

void OnePole::SetCutoff(double cutoffHz) {
    const double clamped = std::clamp(cutoffHz, 1.0, SampleRate * 0.49);
    // state_ is left alone, so the cutoff can move mid-sound without a jump.
    coefficient_ = 1.0 - std::exp(-2.0 * std::numbers::pi * clamped / SampleRate);
}

double OnePole::Low(double x) {
    state_ += coefficient_ * (x - state_);
    return state_;
}

double Oscillator::Advance(double hz) {
    const double now = phase_;
    phase_ += hz / SampleRate;
    // floor wraps negative steps too: -0.25 becomes 0.75.
    phase_ -= std::floor(phase_);
    return now;
}

double Oscillator::Sine(double hz) { return std::sin(2.0 * std::numbers::pi * Advance(hz)); }

double Oscillator::Triangle(double hz) {
    const double p = Advance(hz);
    // Phase 0 gives -1, 0.25 gives 0 and 0.5 gives 1.
    return 1.0 - 4.0 * std::abs(p - 0.5);
}

int Frames(double seconds) { return static_cast<int>(std::lround(seconds * SampleRate)); }
double Seconds(int frame) { return static_cast<double>(frame) / SampleRate; }
double DbToGain(double db) { return std::pow(10.0, db / 20.0); }
double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Both ends must be nonzero and share a sign; 880 to 220 passes 440 halfway.
double Glide(double from, double to, double t, double seconds) {
    const double along = std::clamp(t / seconds, 0.0, 1.0);
    return from * std::pow(to / from, along);
}

double AttackDecay(double t, double attack, double decay) {
    if (t < 0.0) return 0.0;
    // An attack of zero never reaches this division and starts at full level.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

double Peak(const Buffer& samples) {
    double peak = 0.0;
    for (const double s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

void FadeEdges(Buffer& samples, double inSeconds, double outSeconds) {
    const int size = static_cast<int>(samples.size());
    const int in = std::min(Frames(inSeconds), size);
    const int out = std::min(Frames(outSeconds), size);
    for (int i = 0; i < in; ++i) {
        samples[i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * i / in);
    }
    // The last sample lands exactly on zero.
    for (int i = 0; i < out; ++i) {
        samples[size - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * i / out);
    }
}

void NormaliseTo(Buffer& samples, double peakDb) {
    const double peak = Peak(samples);
    // Silence has no peak to scale, and dividing by it would fill the buffer with NaN.
    if (peak <= 0.0) return;
    const double gain = DbToGain(peakDb) / peak;
    for (double& s : samples) s *= gain;
}

void MixWrapped(Buffer& target, const Buffer& source, int offset, double gain) {
    if (target.empty()) return;
    const auto size = static_cast<long>(target.size());
    // The second modulo brings negative offsets into range: size 10 and offset -3 start at 7.
    long at = ((offset % size) + size) % size;
    for (const double s : source) {
        target[static_cast<std::size_t>(at)] += gain * s;
        if (++at == size) at = 0;
    }
}

}  // namespace soundgen
