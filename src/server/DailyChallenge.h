#pragma once

#include "rules/RuleContent.h"
#include "server/TokenSigner.h"

#include <cstdint>
#include <string>
#include <vector>

// The challenge of a UTC day, the same for every player: a seed derived from
// the day under the server secret, so every instance sharing the secret names
// the same one and nobody can learn a later day's in advance, and a hero
// chosen by that seed among the heroes of the content runs are replayed with.
class DailyChallenge {
public:
    struct Day {
        std::string date;  // "YYYY-MM-DD"
        std::uint64_t seed = 0;
        int hero = 0;
    };

    // Takes the heroes of `content`; throws std::runtime_error when it has none.
    DailyChallenge(const TokenSigner& signer, const rules::RuleContent& content);

    // The challenge of `date` ("YYYY-MM-DD", already checked).
    Day Of(const std::string& date) const;
    const std::vector<int>& Heroes() const { return m_heroes; }

private:
    const TokenSigner& m_signer;
    // The heroes' ids, ascending.
    std::vector<int> m_heroes;
};
