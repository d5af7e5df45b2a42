#include "server/DailyChallenge.h"

#include <stdexcept>

DailyChallenge::DailyChallenge(const TokenSigner& signer, const rules::RuleContent& content)
    : m_signer(signer), m_heroes(content.HeroIds()) {
    if (m_heroes.empty()) {
        throw std::runtime_error("the content has no heroes for the daily challenge (its Json/Heroes table is empty)");
    }
}

DailyChallenge::Day DailyChallenge::Of(const std::string& date) const {
    // The ':' keeps this text apart from every token payload the same key
    // signs (base64url, which has none).
    const std::uint64_t seed = m_signer.KeyedNumber("daily:" + date);
    return {date, seed, m_heroes[seed % m_heroes.size()]};
}
