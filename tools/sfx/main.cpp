// Writes the game's sound cues and music as WAV files into a folder, at a
// given sample rate: the native build makes them at its sound device's rate,
// so nothing is resampled when they load or play.
#include "SoundBook.h"
#include "Synth.h"
#include "WavFile.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    constexpr int kDefaultRate = 22050;
    int rate = kDefaultRate;
    if (argc == 3) {
        try {
            rate = std::stoi(argv[2]);
        } catch (const std::exception&) {
            rate = 0;
        }
    }
    if (argc < 2 || argc > 3 || rate < 8000 || rate > 192000) {
        std::cerr << "usage: tapcrawl-sfx OUTPUT_DIR [SAMPLE_RATE]  (8000 to 192000 Hz, " << kDefaultRate
                  << " when not given)\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (const SoundBook::Recipe& recipe : SoundBook::All()) {
        Synth synth(rate);
        recipe.build(synth);
        synth.Normalise(recipe.peak);
        const auto file = folder / (recipe.name + ".wav");
        if (!WavFile::Write(file, synth.Samples(), synth.SampleRate())) {
            std::cerr << "tapcrawl-sfx: cannot write " << file << "\n";
            return 1;
        }
    }
    return 0;
}
