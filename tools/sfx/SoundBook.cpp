#include "SoundBook.h"

#include <cmath>

namespace {

using eWave = Synth::eWave;

// The pitch `semitones` away from A4 (440 Hz).
float Note(int semitones) { return 440.0f * std::pow(2.0f, semitones / 12.0f); }

// Semitones from A4 of a few notes the cues use.
constexpr int C5 = 3, E5 = 7, G5 = 10, A5 = 12, C6 = 15, E6 = 19, G6 = 22, C7 = 27, D7 = 29, E7 = 31, G7 = 34;

Synth::Tone Pluck(float start, float length, float freq, eWave wave, float volume, float decay) {
    Synth::Tone tone;
    tone.start = start;
    tone.length = length;
    tone.freqStart = tone.freqEnd = freq;
    tone.wave = wave;
    tone.volume = volume;
    tone.decay = decay;
    return tone;
}

Synth::Tone Sweep(float start, float length, float from, float to, eWave wave, float volume) {
    Synth::Tone tone = Pluck(start, length, from, wave, volume, 0.0f);
    tone.freqEnd = to;
    tone.release = length * 0.5f;
    return tone;
}

Synth::Noise Burst(float start, float length, float cutoffFrom, float cutoffTo, float volume, float decay) {
    Synth::Noise noise;
    noise.start = start;
    noise.length = length;
    noise.cutoffStart = cutoffFrom;
    noise.cutoffEnd = cutoffTo;
    noise.volume = volume;
    noise.decay = decay;
    return noise;
}

// A swing through the air and the hit behind it.
void Attack(Synth& s) {
    s.Add(Burst(0.0f, 0.12f, 6000.0f, 1500.0f, 0.6f, 0.05f));
    s.Add(Sweep(0.04f, 0.16f, 170.0f, 55.0f, eWave::Sine, 0.9f));
    s.Add(Burst(0.04f, 0.08f, 2500.0f, 400.0f, 0.5f, 0.02f));
}

// A low, detuned swell and a falling growl.
void Boss(Synth& s) {
    for (float detune : {55.0f, 55.8f, 82.4f}) {
        Synth::Tone drone = Pluck(0.0f, 1.4f, detune, eWave::Saw, 0.25f, 0.0f);
        drone.attack = 0.35f;
        drone.release = 0.6f;
        s.Add(drone);
    }
    Synth::Tone growl = Sweep(0.1f, 1.0f, 220.0f, 104.0f, eWave::Square, 0.15f);
    growl.vibratoHz = 7.0f;
    growl.vibratoDepth = 0.03f;
    s.Add(growl);
    s.Add(Burst(0.0f, 0.5f, 300.0f, 120.0f, 0.5f, 0.2f));
}

void Click(Synth& s) {
    s.Add(Pluck(0.0f, 0.04f, 1500.0f, eWave::Sine, 0.7f, 0.012f));
    s.Add(Burst(0.0f, 0.015f, 8000.0f, 8000.0f, 0.25f, 0.004f));
}

// Two bright notes, the second ringing.
void Coin(Synth& s) {
    s.Add(Pluck(0.0f, 0.08f, Note(14), eWave::Square, 0.35f, 0.0f));
    s.Add(Pluck(0.07f, 0.35f, Note(19), eWave::Square, 0.35f, 0.12f));
}

// A rushing whoosh that rises.
void Dash(Synth& s) {
    Synth::Noise rush = Burst(0.0f, 0.32f, 500.0f, 7000.0f, 0.7f, 0.0f);
    rush.attack = 0.08f;
    rush.release = 0.12f;
    s.Add(rush);
    s.Add(Sweep(0.0f, 0.3f, 250.0f, 900.0f, eWave::Triangle, 0.35f));
}

// A slow falling line with a wavering voice.
void Dead(Synth& s) {
    const int line[] = {0, -2, -4, -9};
    for (int i = 0; i < 4; ++i) {
        Synth::Tone note = Pluck(i * 0.28f, i == 3 ? 1.0f : 0.3f, Note(line[i] - 12), eWave::Triangle, 0.6f, 0.0f);
        note.attack = 0.02f;
        note.release = i == 3 ? 0.6f : 0.06f;
        note.vibratoHz = 5.0f;
        note.vibratoDepth = i == 3 ? 0.02f : 0.008f;
        s.Add(note);
    }
}

// A creaking hinge and the door swinging to.
void Door(Synth& s) {
    Synth::Tone creak = Sweep(0.0f, 0.45f, 95.0f, 70.0f, eWave::Saw, 0.3f);
    creak.vibratoHz = 23.0f;
    creak.vibratoDepth = 0.12f;
    creak.attack = 0.05f;
    s.Add(creak);
    s.Add(Burst(0.42f, 0.2f, 600.0f, 150.0f, 0.8f, 0.06f));
    s.Add(Sweep(0.42f, 0.2f, 110.0f, 60.0f, eWave::Sine, 0.7f));
}

// Three gulps.
void Eat(Synth& s) {
    for (int i = 0; i < 3; ++i) {
        s.Add(Sweep(i * 0.12f, 0.09f, 420.0f - i * 40.0f, 180.0f, eWave::Sine, 0.8f));
    }
}

// Metal settling into place.
void Equip(Synth& s) {
    s.Add(Burst(0.0f, 0.03f, 9000.0f, 4000.0f, 0.4f, 0.01f));
    for (float freq : {1800.0f, 2710.0f, 3930.0f}) {
        s.Add(Pluck(0.0f, 0.4f, freq, eWave::Sine, 0.25f, 0.09f));
    }
    s.Add(Pluck(0.1f, 0.3f, 2400.0f, eWave::Sine, 0.2f, 0.07f));
}

// A rising sparkle of a major chord.
void Heal(Synth& s) {
    const int notes[] = {C5, E5, G5, C6, E6};
    for (int i = 0; i < 5; ++i) {
        s.Add(Pluck(i * 0.07f, 0.45f, Note(notes[i]), eWave::Triangle, 0.4f, 0.15f));
        s.Add(Pluck(i * 0.07f, 0.3f, Note(notes[i] + 12), eWave::Sine, 0.12f, 0.08f));
    }
}

// A soft pop into the bag.
void Inventory(Synth& s) {
    s.Add(Sweep(0.0f, 0.08f, 500.0f, 850.0f, eWave::Sine, 0.7f));
    s.Add(Pluck(0.07f, 0.12f, 850.0f, eWave::Triangle, 0.4f, 0.04f));
    s.Add(Burst(0.06f, 0.05f, 2000.0f, 800.0f, 0.25f, 0.015f));
}

// A short low buzz: not allowed.
void Miss(Synth& s) {
    Synth::Tone buzz = Sweep(0.0f, 0.22f, 150.0f, 115.0f, eWave::Square, 0.35f);
    buzz.duty = 0.3f;
    buzz.release = 0.05f;
    s.Add(buzz);
    s.Add(Pluck(0.0f, 0.22f, 75.0f, eWave::Sine, 0.3f, 0.0f));
}

// Something heavy dragged away.
void Move(Synth& s) {
    Synth::Noise scrape = Burst(0.0f, 0.3f, 900.0f, 250.0f, 0.8f, 0.0f);
    scrape.attack = 0.04f;
    scrape.release = 0.15f;
    s.Add(scrape);
    s.Add(Sweep(0.0f, 0.25f, 120.0f, 70.0f, eWave::Sine, 0.5f));
}

// Sickly bubbles over a sagging tone.
void Poison(Synth& s) {
    const float bubbles[] = {420.0f, 560.0f, 380.0f, 610.0f, 450.0f};
    for (int i = 0; i < 5; ++i) {
        s.Add(Sweep(i * 0.08f, 0.07f, bubbles[i], bubbles[i] * 1.6f, eWave::Sine, 0.45f));
    }
    Synth::Tone sag = Sweep(0.0f, 0.5f, 330.0f, 220.0f, eWave::Saw, 0.12f);
    sag.vibratoHz = 9.0f;
    sag.vibratoDepth = 0.04f;
    s.Add(sag);
}

// Two notes up: good news.
void Positive(Synth& s) {
    s.Add(Pluck(0.0f, 0.12f, Note(G5), eWave::Triangle, 0.5f, 0.0f));
    s.Add(Pluck(0.1f, 0.3f, Note(C6), eWave::Triangle, 0.5f, 0.12f));
    s.Add(Pluck(0.1f, 0.3f, Note(E6), eWave::Sine, 0.2f, 0.1f));
}

// A struck shield: inharmonic ringing over a thud.
void ShieldBlock(Synth& s) {
    s.Add(Burst(0.0f, 0.06f, 5000.0f, 1200.0f, 0.6f, 0.02f));
    for (float freq : {610.0f, 1510.0f, 2230.0f, 3170.0f}) {
        s.Add(Pluck(0.0f, 0.55f, freq, eWave::Sine, 0.22f, 0.14f));
    }
    s.Add(Sweep(0.0f, 0.15f, 140.0f, 70.0f, eWave::Sine, 0.6f));
}

// Something flung: a falling whoosh.
void Throw(Synth& s) {
    Synth::Noise whoosh = Burst(0.0f, 0.28f, 6000.0f, 800.0f, 0.6f, 0.0f);
    whoosh.attack = 0.03f;
    whoosh.release = 0.15f;
    s.Add(whoosh);
    s.Add(Sweep(0.0f, 0.26f, 900.0f, 280.0f, eWave::Triangle, 0.3f));
}

// A quick climbing jingle: one more life.
void Up1(Synth& s) {
    const int notes[] = {E6, G6, E7, C7, D7, G7};
    for (int i = 0; i < 6; ++i) {
        Synth::Tone note = Pluck(i * 0.075f, i == 5 ? 0.3f : 0.08f, Note(notes[i]), eWave::Square, 0.25f, 0.0f);
        note.duty = 0.25f;
        s.Add(note);
    }
}

// A short fanfare ending on a held chord.
void Win(Synth& s) {
    const int notes[] = {C5, E5, G5};
    for (int i = 0; i < 3; ++i) {
        s.Add(Pluck(i * 0.13f, 0.14f, Note(notes[i]), eWave::Square, 0.22f, 0.0f));
        s.Add(Pluck(i * 0.13f, 0.14f, Note(notes[i]), eWave::Triangle, 0.35f, 0.0f));
    }
    for (int note : {C6, G5, E5, C5 - 12}) {
        Synth::Tone chord = Pluck(0.39f, 1.1f, Note(note), eWave::Triangle, 0.3f, 0.6f);
        chord.release = 0.4f;
        s.Add(chord);
    }
    Synth::Tone top = Pluck(0.39f, 1.1f, Note(C6), eWave::Square, 0.12f, 0.5f);
    top.vibratoHz = 5.5f;
    top.vibratoDepth = 0.01f;
    top.release = 0.4f;
    s.Add(top);
}

// Eight bars in A minor (Am F C G) at 100 beats a minute: a walking bass, a
// soft arpeggio and a slow lead. Every note ends inside the loop, so it repeats without a seam.
void Music(Synth& s) {
    constexpr float beat = 60.0f / 100.0f;
    constexpr int bars = 8;
    // Roots from A4 and the chord's three notes, per bar.
    const int roots[bars] = {-12, -16, -9, -14, -12, -16, -9, -14};
    const int chords[bars][3] = {{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5},
                                 {0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}};
    const int lead[bars * 2] = {12, 10, 8, 7, 7, 8, 10, 5, 12, 15, 12, 10, 8, 7, 5, 7};
    for (int bar = 0; bar < bars; ++bar) {
        const float barStart = bar * 4 * beat;
        for (int eighth = 0; eighth < 8; ++eighth) {
            const int step = eighth % 2 == 0 ? 0 : 12;
            Synth::Tone bass = Pluck(barStart + eighth * beat * 0.5f, beat * 0.45f, Note(roots[bar] - 12 + step),
                                     eWave::Triangle, 0.5f, 0.25f);
            bass.release = 0.05f;
            s.Add(bass);
        }
        for (int sixteenth = 0; sixteenth < 16; ++sixteenth) {
            const int note = chords[bar][sixteenth % 3] + (sixteenth / 8) * 12;
            Synth::Tone arp = Pluck(barStart + sixteenth * beat * 0.25f, beat * 0.22f, Note(note), eWave::Square, 0.06f,
                                    0.08f);
            arp.duty = 0.25f;
            s.Add(arp);
        }
        for (int half = 0; half < 2; ++half) {
            Synth::Tone voice = Pluck(barStart + half * 2 * beat, beat * 1.9f, Note(lead[bar * 2 + half]),
                                      eWave::Triangle, 0.22f, 0.0f);
            voice.attack = 0.08f;
            voice.release = 0.3f;
            voice.vibratoHz = 5.0f;
            voice.vibratoDepth = 0.006f;
            s.Add(voice);
        }
        // A soft brush on every beat.
        for (int b = 0; b < 4; ++b) {
            s.Add(Burst(barStart + b * beat, 0.06f, b % 2 ? 7000.0f : 3000.0f, 2000.0f, b % 2 ? 0.08f : 0.05f, 0.02f));
        }
    }
    s.SetLength(bars * 4 * beat);
}

}  // namespace

std::vector<SoundBook::Recipe> SoundBook::All() {
    return {
        {"BGM", Music, 0.6f},       {"Attack", Attack},   {"Boss", Boss},
        {"Click", Click, 0.6f},     {"Coin", Coin},       {"Dash", Dash},
        {"Dead", Dead},             {"Door", Door},       {"Eat", Eat},
        {"Equip", Equip},           {"Heal", Heal},       {"Inventory", Inventory},
        {"Miss", Miss, 0.6f},       {"Move", Move},       {"Poison", Poison},
        {"Positive", Positive},     {"ShieldBlock", ShieldBlock}, {"Throw", Throw},
        {"Up1", Up1, 0.6f},         {"Win", Win},
    };
}
