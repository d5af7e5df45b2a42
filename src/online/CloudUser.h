#pragma once

#include <mutex>
#include <string>

// A user of the hosted authentication service. Its id, name and e-mail do not
// change; its tokens are renewed by worker threads, hence the lock.
class CloudUser {
public:
    CloudUser(std::string userId, std::string displayName, std::string email, std::string refreshToken,
              std::string token = "");

    const std::string& UserId() const { return m_userId; }
    const std::string& DisplayName() const { return m_displayName; }
    const std::string& Email() const { return m_email; }

    std::string Token() const;
    std::string RefreshToken() const;
    void SetTokens(std::string token, std::string refreshToken);

private:
    const std::string m_userId;
    const std::string m_displayName;
    const std::string m_email;
    mutable std::mutex m_lock;
    std::string m_token;
    std::string m_refreshToken;
};
