/*
 * Finds the secret in an environment variable or a file, or makes one and stores it in a new file.
 * FromFile holds the checks on a file, and LoadOrCreate goes through it whenever the file already
 * exists, so a secret made on an earlier start is checked like one written by hand. Failures
 * throw, except an unset or empty variable, which gives none.
 */
#include "server/ServerSecret.h"

#include "server/RandomId.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

std::optional<std::string> ServerSecret::FromEnvironment() {
    const char* value = std::getenv(kEnvironmentVariable);
    if (!value || !*value) {
        return std::nullopt;
    }
    return std::string(value);
}

std::string ServerSecret::FromFile(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        throw std::runtime_error("cannot read the secret file " + file.string());
    }
    // Refuses a file with any permission bit for group or others: 0640 & 0077 leaves 0040 and
    // throws, 0600 leaves 0.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        throw std::runtime_error("the secret file " + file.string() +
                                 " may be read by other users; make it readable by its owner only (chmod 600)");
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        throw std::runtime_error("cannot read the secret file " + file.string());
    }
    std::string secret = text.str();
    // Many editors end a file with a line break that is not part of the secret: "abc\r\n" becomes
    // "abc". Spaces stay.
    while (!secret.empty() && (secret.back() == '\n' || secret.back() == '\r')) {
        secret.pop_back();
    }
    if (secret.empty()) {
        throw std::runtime_error("the secret file " + file.string() + " is empty");
    }
    return secret;
}

std::string ServerSecret::LoadOrCreate(const std::filesystem::path& file) {
    std::error_code code;
    if (std::filesystem::exists(file, code)) {
        return FromFile(file);
    }
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), code);
    }
    const std::string secret = RandomId::Hex(32);
    // O_EXCL: when two processes race, one creates the file and the other fails and reads it.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        if (std::filesystem::exists(file, code)) {
            return FromFile(file);
        }
        throw std::runtime_error("cannot create the secret file " + file.string());
    }
    const bool written = ::write(fd, secret.data(), secret.size()) == static_cast<ssize_t>(secret.size()) &&
                         ::fsync(fd) == 0;
    ::close(fd);
    // A partly written file is removed, or the next start would take its short text for the
    // secret.
    if (!written) {
        std::filesystem::remove(file, code);
        throw std::runtime_error("cannot write the secret file " + file.string());
    }
    return secret;
}
