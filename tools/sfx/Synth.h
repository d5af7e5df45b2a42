#pragma once

#include <cstdint>
#include <vector>

// A tiny additive synthesiser: tones and noise bursts with their own
// envelopes are mixed into one mono buffer of float samples.
class Synth {
public:
    enum class eWave { Sine, Triangle, Square, Saw };

    // One note or sweep: the pitch glides from `freqStart` to `freqEnd` (exponentially).
    struct Tone {
        float start = 0.0f;      // seconds into the buffer
        float length = 0.2f;     // seconds, release included
        float freqStart = 440.0f;
        float freqEnd = 440.0f;
        eWave wave = eWave::Sine;
        float volume = 0.5f;
        float attack = 0.005f;   // seconds to full volume
        float decay = 0.0f;      // time constant of the fall after the attack; 0 holds
        float release = 0.02f;   // seconds of fade at the end
        float vibratoHz = 0.0f;
        float vibratoDepth = 0.0f;  // fraction of the pitch
        float duty = 0.5f;       // square waves: the high part of a period
    };

    // A burst of noise through a low-pass filter whose cutoff glides.
    struct Noise {
        float start = 0.0f;
        float length = 0.2f;
        float cutoffStart = 4000.0f;
        float cutoffEnd = 4000.0f;
        float volume = 0.3f;
        float attack = 0.002f;
        float decay = 0.0f;
        float release = 0.02f;
    };

    explicit Synth(int sampleRate = 22050) : m_rate(sampleRate) {}

    void Add(const Tone& tone);
    void Add(const Noise& noise);
    // Makes the buffer exactly `seconds` long (a loop keeps its length).
    void SetLength(float seconds);
    // Scales the mix so its loudest sample is `peak`.
    void Normalise(float peak);

    int SampleRate() const { return m_rate; }
    const std::vector<float>& Samples() const { return m_samples; }

private:
    float Envelope(float t, float length, float attack, float decay, float release) const;
    void Reserve(std::size_t end);

    int m_rate;
    std::vector<float> m_samples;
    std::uint32_t m_noiseState = 0x12345678u;
};
