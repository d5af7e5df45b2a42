#pragma once

#include "data/KindWaiting.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// What the first item offer of a run held, against the gold the hero had
// when it opened.
struct FirstOffer {
    int gold = 0;
    // The lowest price among the priced slots (the surprise slot is free and not counted).
    int cheapest = 0;
    // Some priced slot costs no more than the hero's gold.
    bool affordable = false;

    bool operator==(const FirstOffer&) const = default;
};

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
    // "counter-attack Monster", "counter-attack Boss", "poison", "skip turn"),
    // or why the run stopped without a death ("stuck", "command limit").
    std::string cause;
    // None when the run never cleared a level.
    std::optional<FirstOffer> firstOffer;
    // Per level played, the cards created while it was the run's level, by
    // kind: the dice draws, bosses, loot and what random boxes turned into.
    // The first board is not counted.
    std::map<int, KindWaiting> cards;

    nlohmann::json ToJson() const;
    static std::optional<RunResult> FromJson(const nlohmann::json& json);
};
