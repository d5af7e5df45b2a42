#include "server/RunTicket.h"

std::string RunTicket::Sign(const TokenSigner& signer) const {
    return signer.SignClaims({{"kind", kKind}, {"sub", uid}, {"seed", seed}, {"hero", hero}, {"iat", issuedAt}});
}

std::optional<RunTicket> RunTicket::Verify(const TokenSigner& signer, const std::string& text) {
    const auto claims = signer.VerifyClaims(text);
    if (!claims || !claims->contains("kind") || (*claims)["kind"] != kKind) {
        return std::nullopt;
    }
    const auto sub = claims->find("sub");
    const auto seed = claims->find("seed");
    const auto hero = claims->find("hero");
    const auto iat = claims->find("iat");
    if (sub == claims->end() || !sub->is_string() || seed == claims->end() || !seed->is_number_unsigned() ||
        hero == claims->end() || !hero->is_number_integer() || iat == claims->end() || !iat->is_number_integer()) {
        return std::nullopt;
    }
    return RunTicket{sub->get<std::string>(), seed->get<std::uint64_t>(), hero->get<int>(), iat->get<std::int64_t>()};
}
