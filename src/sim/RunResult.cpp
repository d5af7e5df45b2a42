/*
 * Writes a run's result as a flat JSON object and reads it back; both methods must use the same
 * keys, since forked batch jobs hand their results to the parent in this form.
 */
#include "sim/RunResult.h"

nlohmann::json RunResult::ToJson() const {
    return {{"seed", seed},          {"level", level},       {"turn", turn},       {"score", score},
            {"kill", kill},          {"total_gold", totalGold}, {"commands", commands}, {"revived", revived},
            {"cause", cause}};
}

std::optional<RunResult> RunResult::FromJson(const nlohmann::json& json) {
    // A missing key, a wrong type or a value that is no object throws here, so the caller gets
    // none rather than a half-filled result.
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
        return result;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}
