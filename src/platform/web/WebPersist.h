#pragma once

#include <cstdint>
#include <filesystem>

// Keeps the player's data folder saved in the browser. The folder lives in an
// IndexedDB-backed file system that the page loads before the game starts;
// writes land in memory first, so after every frame in which a file under the
// folder changed (the settings store committed, the run log was rewritten)
// this asks the page to write the folder back to IndexedDB. Closing the tab
// then loses at most the frame in progress.
class WebPersist {
public:
    explicit WebPersist(std::filesystem::path folder);

    // Call once per frame, after the game's frame.
    void AfterFrame();
    // Writes the folder back now, whether or not anything changed.
    static void Flush();

    // A fingerprint of every file under `folder`: paths, sizes and change times.
    static std::uint64_t Fingerprint(const std::filesystem::path& folder);

private:
    std::filesystem::path m_folder;
    std::uint64_t m_fingerprint;
};
