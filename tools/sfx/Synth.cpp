/*
 * Mixes tones and filtered noise into one buffer of floats. Each Add turns seconds into sample
 * positions, grows the buffer to fit, then adds its shaped wave to what is already there, so
 * sounds can overlap. SetLength and Normalise work on the buffer as it stands, so they belong
 * after the last Add.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTwoPi = 6.28318530718f;

float Wave(Synth::eWave wave, float phase, float duty) {
    // Keeps only the fraction of a period, so the caller can let the phase grow past 1.
    const float p = phase - std::floor(phase);
    switch (wave) {
        case Synth::eWave::Sine: return std::sin(kTwoPi * p);
        case Synth::eWave::Triangle: return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
        case Synth::eWave::Square: return p < duty ? 1.0f : -1.0f;
        case Synth::eWave::Saw: return 2.0f * p - 1.0f;
    }
    return 0.0f;
}

}  // namespace

float Synth::Envelope(float t, float length, float attack, float decay, float release) const {
    // A zero attack starts at full level and avoids dividing by zero.
    float level = attack > 0.0f && t < attack ? t / attack : 1.0f;
    if (decay > 0.0f && t > attack) {
        level *= std::exp(-(t - attack) / decay);
    }
    if (release > 0.0f && t > length - release) {
        // With length 0.2 and release 0.02, t = 0.19 gives a factor of 0.5.
        level *= std::max(0.0f, (length - t) / release);
    }
    return level;
}

// Only ever grows the buffer; a shorter or earlier sound must not cut off what is already mixed.
void Synth::Reserve(std::size_t end) {
    if (m_samples.size() < end) {
        m_samples.resize(end, 0.0f);
    }
}

void Synth::Add(const Tone& tone) {
    const auto first = static_cast<std::size_t>(tone.start * m_rate);
    const auto count = static_cast<std::size_t>(tone.length * m_rate);
    Reserve(first + count);
    const float ratio = tone.freqEnd / tone.freqStart;
    float phase = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / m_rate;
        // Equal steps in time give equal pitch ratios: 440 to 880 Hz passes about 622 Hz halfway.
        // Both frequencies must be above zero.
        float freq = tone.freqStart * std::pow(ratio, t / tone.length);
        if (tone.vibratoHz > 0.0f) {
            freq *= 1.0f + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
        }
        // Summing the phase sample by sample keeps the wave continuous while glide and vibrato
        // change the frequency.
        phase += freq / m_rate;
        m_samples[first + i] += tone.volume * Wave(tone.wave, phase, tone.duty) *
                                Envelope(t, tone.length, tone.attack, tone.decay, tone.release);
    }
}

void Synth::Add(const Noise& noise) {
    const auto first = static_cast<std::size_t>(noise.start * m_rate);
    const auto count = static_cast<std::size_t>(noise.length * m_rate);
    Reserve(first + count);
    const float ratio = noise.cutoffEnd / noise.cutoffStart;
    float filtered = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / m_rate;
        // xorshift32: the same noise on every build, so the files do not change.
        m_noiseState ^= m_noiseState << 13;
        m_noiseState ^= m_noiseState >> 17;
        m_noiseState ^= m_noiseState << 5;
        // Maps the 32-bit state to about -1 to 1. The state carries over between calls, so a
        // second burst differs from the first.
        const float white = static_cast<float>(m_noiseState) / 2147483648.0f - 1.0f;
        const float cutoff = noise.cutoffStart * std::pow(ratio, t / noise.length);
        // One-pole low-pass step: at 22050 Hz a 4000 Hz cutoff gives about 0.68, and lower cutoffs
        // follow the noise more slowly.
        const float alpha = 1.0f - std::exp(-kTwoPi * cutoff / m_rate);
        filtered += alpha * (white - filtered);
        m_samples[first + i] += noise.volume * filtered *
                                Envelope(t, noise.length, noise.attack, noise.decay, noise.release);
    }
}

void Synth::SetLength(float seconds) { m_samples.resize(static_cast<std::size_t>(seconds * m_rate), 0.0f); }

void Synth::Normalise(float peak) {
    float loudest = 0.0f;
    for (float sample : m_samples) {
        loudest = std::max(loudest, std::abs(sample));
    }
    // A silent or empty buffer stays as it is, which avoids dividing by zero.
    if (loudest > 0.0f) {
        for (float& sample : m_samples) {
            sample *= peak / loudest;
        }
    }
}
