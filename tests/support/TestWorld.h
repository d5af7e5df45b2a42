#pragma once

#include "engine/ResourceStore.h"
#include "engine/World.h"
#include "platform/headless/HeadlessPlatform.h"

#include <filesystem>

// A headless world for a test: the real engine on the headless platform.
struct TestWorld {
    explicit TestWorld(std::filesystem::path root = ResourceStore::DefaultRoot())
        : resources(std::move(root)), world(platform, resources) {}

    void Step(int frames = 1) { platform.StepFrames(world, frames); }
    void StepSeconds(float seconds) { platform.StepSeconds(world, seconds); }

    HeadlessPlatform platform;
    ResourceStore resources;
    World world;
};

// A fresh, empty folder under the system's temp folder, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
