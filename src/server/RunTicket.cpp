/*
 * Packs a ticket into signed claims and rebuilds it from them, checking each claim's presence and
 * type before reading it.
 */
#include "server/RunTicket.h"

std::string RunTicket::Sign(const TokenSigner& signer) const {
    nlohmann::json claims = {{"kind", kKind}, {"sub", uid}, {"seed", seed}, {"hero", hero}, {"iat", issuedAt}};
    // An ordinary run carries no daily claim; Verify reads its absence back as "".
    if (!daily.empty()) {
        claims["daily"] = daily;
    }
    return signer.SignClaims(claims);
}

std::optional<RunTicket> RunTicket::Verify(const TokenSigner& signer, const std::string& text) {
    const auto claims = signer.VerifyClaims(text);
    // The kind keeps other claims signed with the same secret from passing as a ticket.
    if (!claims || !claims->contains("kind") || (*claims)["kind"] != kKind) {
        return std::nullopt;
    }
    const auto sub = claims->find("sub");
    const auto seed = claims->find("seed");
    const auto hero = claims->find("hero");
    const auto iat = claims->find("iat");
    const auto daily = claims->find("daily");
    // Only types are checked here; judging the ticket's age is left to the caller.
    if (sub == claims->end() || !sub->is_string() || seed == claims->end() || !seed->is_number_unsigned() ||
        hero == claims->end() || !hero->is_number_integer() || iat == claims->end() || !iat->is_number_integer() ||
        (daily != claims->end() && !daily->is_string())) {
        return std::nullopt;
    }
    return RunTicket{sub->get<std::string>(), seed->get<std::uint64_t>(), hero->get<int>(), iat->get<std::int64_t>(),
                     daily == claims->end() ? "" : daily->get<std::string>()};
}
