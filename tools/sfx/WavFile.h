#pragma once

#include <filesystem>
#include <vector>

// Writes mono 16-bit PCM WAV files.
class WavFile {
public:
    static bool Write(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate);
};
