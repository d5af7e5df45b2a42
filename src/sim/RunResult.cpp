/*
 * Converts the result of one run to JSON and back. ToJson writes the card counts as an object of
 * levels, each an object of kind names, and FromJson reads the same keys. The helpers for the
 * cards throw on bad input, and FromJson turns this and a missing key into none, so a caller gets
 * no half-read result.
 */
#include "sim/RunResult.h"

#include <stdexcept>

namespace {

// The kinds with a count, by name.
nlohmann::json CardsJson(const std::map<int, KindWaiting>& cards) {
    // Made an object at once, so that an empty map is written as {} and not as null.
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [level, counts] : cards) {
        nlohmann::json kinds = nlohmann::json::object();
        for (const auto& [kind, count] : counts) {
            if (count != 0) {
                kinds[ToString(kind)] = count;
            }
        }
        // A level whose counts are all zero still gets an empty object, so the level itself is
        // there when read back.
        json[std::to_string(level)] = std::move(kinds);
    }
    return json;
}

// Throws on a level that is no number or a name that is no counted kind
// (std::logic_error), and on a count that is no number (a json exception).
std::map<int, KindWaiting> CardsFromJson(const nlohmann::json& json) {
    std::map<int, KindWaiting> cards;
    for (const auto& [level, kinds] : json.items()) {
        KindWaiting& counts = cards[std::stoi(level)];
        for (const auto& [name, count] : kinds.items()) {
            const auto kind = ParseCardType(name);
            if (!kind) {
                throw std::invalid_argument("no card kind is called " + name);
            }
            counts[*kind] = count.get<int>();
        }
    }
    return cards;
}

}  // namespace

nlohmann::json RunResult::ToJson() const {
    nlohmann::json json = {{"seed", seed},          {"level", level},       {"turn", turn},       {"score", score},
                           {"kill", kill},          {"total_gold", totalGold}, {"commands", commands}, {"revived", revived},
                           {"cause", cause},        {"cards", CardsJson(cards)}};
    // The key is written even without an offer, as null, because FromJson looks it up with at(),
    // which throws on a missing key.
    json["first_offer"] = firstOffer ? nlohmann::json{{"gold", firstOffer->gold},
                                                      {"cheapest", firstOffer->cheapest},
                                                      {"affordable", firstOffer->affordable}}
                                     : nlohmann::json();
    return json;
}

std::optional<RunResult> RunResult::FromJson(const nlohmann::json& json) {
    try {
        RunResult result;
        result.seed = json.at("seed").get<std::uint64_t>();
        result.level = json.at("level").get<int>();
        result.turn = json.at("turn").get<int>();
        result.score = json.at("score").get<int>();
        result.kill = json.at("kill").get<int>();
        result.totalGold = json.at("total_gold").get<int>();
        result.commands = json.at("commands").get<int>();
        result.revived = json.at("revived").get<bool>();
        result.cause = json.at("cause").get<std::string>();
        result.cards = CardsFromJson(json.at("cards"));
        // Null leaves firstOffer unset.
        if (const nlohmann::json& offer = json.at("first_offer"); !offer.is_null()) {
            result.firstOffer = FirstOffer{offer.at("gold").get<int>(), offer.at("cheapest").get<int>(),
                                           offer.at("affordable").get<bool>()};
        }
        return result;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    } catch (const std::logic_error&) {
        // Catches what std::stoi throws (invalid_argument, out_of_range) and the unknown kind name
        // from CardsFromJson; the json exceptions do not derive from logic_error, hence the two
        // handlers.
        return std::nullopt;
    }
}
