#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Where the key that signs tokens comes from. The key is never built in and
// never written to a log; a file holding it must be readable by its owner only.
class ServerSecret {
public:
    static constexpr const char* kEnvironmentVariable = "TAPCRAWL_SECRET";
    static constexpr std::size_t kMinimumLength = 16;

    // The secret in the environment variable; none when it is unset or empty.
    static std::optional<std::string> FromEnvironment();
    // The secret in `file` without its trailing line break. Throws
    // std::runtime_error when the file cannot be read, is empty, or is open to
    // other users than its owner.
    static std::string FromFile(const std::filesystem::path& file);
    // The secret in `file`; when the file does not exist, a new random secret
    // is made and written there first, readable by its owner only. For the
    // service embedded in the game, which makes its key once per install.
    static std::string LoadOrCreate(const std::filesystem::path& file);
};
