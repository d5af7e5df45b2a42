/*
 * Holds one user's identity and its two tokens. The tokens are read and replaced under one lock,
 * and the getters return copies because a reference would be read after the lock is released.
 */
#include "online/CloudUser.h"

CloudUser::CloudUser(std::string userId, std::string displayName, std::string email, std::string refreshToken,
                     std::string token)
    : m_userId(std::move(userId)),
      m_displayName(std::move(displayName)),
      m_email(std::move(email)),
      m_token(std::move(token)),
      m_refreshToken(std::move(refreshToken)) {}

std::string CloudUser::Token() const {
    std::lock_guard guard(m_lock);
    return m_token;
}

std::string CloudUser::RefreshToken() const {
    std::lock_guard guard(m_lock);
    return m_refreshToken;
}

void CloudUser::SetTokens(std::string token, std::string refreshToken) {
    std::lock_guard guard(m_lock);
    m_token = std::move(token);
    // An empty refresh token means no new one was issued; storing it would leave nothing to renew
    // with.
    if (!refreshToken.empty()) {
        m_refreshToken = std::move(refreshToken);
    }
}
