// Writes the game's sound cues and music as WAV files into a folder.
#include "SoundBook.h"
#include "Synth.h"
#include "WavFile.h"

#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tapcrawl-sfx OUTPUT_DIR\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    // With the error code this call does not throw; a folder that could not be made shows up when
    // the first file fails to open.
    std::filesystem::create_directories(folder, error);
    for (const SoundBook::Recipe& recipe : SoundBook::All()) {
        // A new Synth per recipe gives an empty buffer and the same starting noise state, so clips
        // do not affect each other.
        Synth synth;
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
