#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

class CloudUser;

// Keeps a signed-in user across launches: id, name, e-mail and the refresh
// credential (never the short-lived token), in a file only its owner can
// read. A file written for another server is ignored.
class CredentialFile {
public:
    CredentialFile(std::filesystem::path file, std::string server);

    std::shared_ptr<CloudUser> Load() const;
    void Save(const CloudUser& user) const;
    void Remove() const;

private:
    const std::filesystem::path m_file;
    const std::string m_server;
    // Saved from worker threads when a token is renewed.
    mutable std::mutex m_lock;
};
