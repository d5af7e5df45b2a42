/*
 * Names temporary folders from process id, counter and random number, so that test programs
 * running side by side get separate ones.
 */
#include "support/TestWorld.h"

#include <atomic>
#include <random>
#include <unistd.h>

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device device;
    m_path = std::filesystem::temp_directory_path() /
             ("tapcrawl-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
              std::to_string(device()));
    std::filesystem::create_directories(m_path);
}

TempDir::~TempDir() {
    // Taking the error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}
