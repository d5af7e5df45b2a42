/*
 * Stores one user as a JSON object and rebuilds it from there. The rebuilt user has no token, so
 * its first request through CloudSession has to renew. All three operations take the same lock, so
 * within one instance a load never overlaps a save or a removal.
 */
#include "online/CredentialFile.h"

#include "engine/JsonText.h"
#include "online/CloudUser.h"
#include "online/PrivateFile.h"

#include <nlohmann/json.hpp>

CredentialFile::CredentialFile(std::filesystem::path file, std::string server)
    : m_file(std::move(file)), m_server(std::move(server)) {}

std::shared_ptr<CloudUser> CredentialFile::Load() const {
    std::lock_guard guard(m_lock);
    const auto text = PrivateFile::Read(m_file);
    if (!text) {
        return nullptr;
    }
    const auto json = JsonText::Parse(*text);
    // The object test comes first because value() throws on any other JSON type. A missing key
    // reads as an empty string and counts as no stored user.
    if (!json.is_object() || json.value("server", "") != m_server || json.value("uid", "").empty() ||
        json.value("refresh_token", "").empty()) {
        return nullptr;
    }
    return std::make_shared<CloudUser>(json.value("uid", ""), json.value("display_name", ""), json.value("email", ""),
                                       json.value("refresh_token", ""));
}

void CredentialFile::Save(const CloudUser& user) const {
    // Built before the lock is taken, so only the file write happens under it.
    const nlohmann::json json = {{"server", m_server},
                                 {"uid", user.UserId()},
                                 {"display_name", user.DisplayName()},
                                 {"email", user.Email()},
                                 {"refresh_token", user.RefreshToken()}};
    std::lock_guard guard(m_lock);
    PrivateFile::Write(m_file, json.dump());
}

void CredentialFile::Remove() const {
    std::lock_guard guard(m_lock);
    PrivateFile::Remove(m_file);
}
