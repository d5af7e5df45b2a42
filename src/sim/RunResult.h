#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

// How one bot run ended.
struct RunResult {
    std::uint64_t seed = 0;
    int level = 0;
    int turn = 0;
    int score = 0;
    int kill = 0;
    int totalGold = 0;
    int commands = 0;
    bool revived = false;
    // What took the hero's last hit point ("fight Monster", "fight Boss",
    // "counter-attack", "poison", "skip turn"), or why the run stopped without
    // a death ("stuck", "command limit").
    std::string cause;

    nlohmann::json ToJson() const;
    static std::optional<RunResult> FromJson(const nlohmann::json& json);
};
