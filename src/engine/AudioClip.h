#pragma once

#include <filesystem>
#include <memory>
#include <string>

// A sound clip: its resource path and, where it resolved, its file.
struct AudioClip {
    std::string path;
    std::filesystem::path file;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;
