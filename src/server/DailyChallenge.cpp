#include "server/DailyChallenge.h"

#include "engine/JsonText.h"
#include "engine/ResourceStore.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr const char* kHeroTable = "Json/Heroes";

// The ids of the hero table's records, ascending and once each.
std::vector<int> HeroIds(const std::filesystem::path& content) {
    const ResourceStore resources(content);
    const auto text = resources.LoadText(kHeroTable);
    std::string error;
    const auto table = text ? JsonText::Parse(*text, error) : nlohmann::json();
    std::vector<int> ids;
    if (table.is_object() && table.contains("data") && table["data"].is_array()) {
        for (const auto& hero : table["data"]) {
            if (hero.is_object() && hero.contains("id") && hero["id"].is_number_integer()) {
                ids.push_back(hero["id"].get<int>());
            }
        }
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    if (ids.empty()) {
        throw std::runtime_error("the content has no heroes for the daily challenge: " +
                                 resources.TextFile(kHeroTable).string() + (error.empty() ? "" : ": " + error));
    }
    return ids;
}

}  // namespace

DailyChallenge::DailyChallenge(const TokenSigner& signer, const std::filesystem::path& content)
    : m_signer(signer), m_heroes(HeroIds(content)) {}

DailyChallenge::Day DailyChallenge::Of(const std::string& date) const {
    // The ':' keeps this text apart from every token payload the same key
    // signs (base64url, which has none).
    const std::uint64_t seed = m_signer.KeyedNumber("daily:" + date);
    return {date, seed, m_heroes[seed % m_heroes.size()]};
}
